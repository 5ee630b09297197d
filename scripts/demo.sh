#!/usr/bin/env bash
# Builds the project and runs its demo, qeldemo: live in a window when an X display answers,
# else rendered headlessly to PNG files in build/demo (their paths are printed). Arguments are
# passed on to qeldemo (see qeldemo --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/normal -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/normal -j "$(nproc)"

qeldemo=build/normal/examples/qeldemo

# A display counts only when its X server answers.
display_answers() {
    [ -n "${DISPLAY:-}" ] || return 1
    if command -v xdpyinfo >/dev/null; then
        xdpyinfo >/dev/null 2>&1
    fi
}

if [ -x "$qeldemo" ]; then
    if [ $# -gt 0 ]; then
        exec "$qeldemo" "$@"
    fi
    if display_answers; then
        echo "Opening the demo on $DISPLAY; close the window to end."
        exec "$qeldemo"
    fi
    echo "No display answers, so the demo is rendered headlessly:"
    "$qeldemo" --headless "$PWD/build/demo"
    # The edit with buttons in its other looks: aligned, checked, flat, Ctl3D off, disabled.
    states=examples/states/edit-states.dfm
    build/normal/tools/qelform render "$states" -o "$PWD/build/demo/edit-states.png"
    build/normal/tools/qelform render "$states" --focus AutoHide \
        -o "$PWD/build/demo/edit-states-focused.png"
    exit 0
fi

# Only when qeldemo could not be built (the components are missing): the framework's sample.
echo "qeldemo is not there; showing the framework's sample form (examples/framework/controls.dfm)."
qelform=build/normal/tools/qelform
form=examples/framework/controls.dfm
if display_answers; then
    exec "$qelform" run "$form"
fi
mkdir -p build/demo
"$qelform" render "$form" -o "$PWD/build/demo/controls.png"
