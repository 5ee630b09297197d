#!/usr/bin/env bash
# Builds the project and runs its demo. Until the components' demo application exists, it shows
# the framework's own sample form: live with a display, else rendered to PNG files.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/normal -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/normal -j "$(nproc)"

if [ -x build/normal/examples/qeldemo ]; then
    exec build/normal/examples/qeldemo "$@"
fi

echo "The components' demo application is not there yet; showing the framework's sample form"
echo "(examples/framework/controls.dfm: a panel with speed buttons and the kinds of edit)."
qelform=build/normal/tools/qelform
form=examples/framework/controls.dfm

# A display counts only when its X server answers.
display_answers() {
    [ -n "${DISPLAY:-}" ] || return 1
    if command -v xdpyinfo >/dev/null; then
        xdpyinfo >/dev/null 2>&1
    fi
}

if display_answers; then
    echo "Opening it on $DISPLAY; close the window to end."
    exec "$qelform" run "$form"
fi

echo "No display answers, so the form is rendered headlessly:"
mkdir -p build/demo
"$qelform" render "$form" -o "$PWD/build/demo/controls.png"
"$qelform" render "$form" -o "$PWD/build/demo/controls-masked-focus.png" --focus MaskedEdit
