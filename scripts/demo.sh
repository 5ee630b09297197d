#!/usr/bin/env bash
# Builds the project and runs its demo, qeldemo: live in a window when an X display answers,
# else rendered headlessly to PNG files in build/demo (their paths are printed). Arguments are
# passed on to qeldemo (see qeldemo --help).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/normal -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only what the demo needs: the demo itself, qelform and the package module qelform loads.
cmake --build build/normal -j "$(nproc)" --target qeldemo qelform QelEditD4

qeldemo=build/normal/examples/qeldemo

# A display counts only when its X server answers.
display_answers() {
    [ -n "${DISPLAY:-}" ] || return 1
    if command -v xdpyinfo >/dev/null; then
        xdpyinfo >/dev/null 2>&1
    fi
}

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

