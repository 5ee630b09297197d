#!/usr/bin/env bash
# Builds the project and runs its demo, qeldemo: live in a window when an X display answers,
# else rendered headlessly to PNG files in build/demo/pictures (their paths are printed).
# Arguments are passed on to qeldemo (see qeldemo --help). The build is build/demo (see
# scripts/lib/builds.sh); QEL_JOBS says how many jobs build it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/builds.sh

scripts/install-deps.sh
qel_configure demo
# Only what the demo needs: the demo itself, qelform and the package module qelform loads.
cmake --build build/demo -j "$QEL_JOBS" --target qeldemo qelform QelEditD4

qeldemo=build/demo/examples/qeldemo
pictures=$PWD/build/demo/pictures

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
"$qeldemo" --headless "$pictures"
# The edit with buttons in its other looks: aligned, checked, flat, Ctl3D off, disabled.
states=examples/states/edit-states.dfm
build/demo/tools/qelform render "$states" -o "$pictures/edit-states.png"
build/demo/tools/qelform render "$states" --focus AutoHide -o "$pictures/edit-states-focused.png"

