#!/usr/bin/env bash
# run-live.sh QELFORM FORM.dfm TITLE: starts a private Xvfb, opens the form with "qelform run",
# checks that it keeps running, closes its window as a window manager would and checks that
# qelform then ends with status 0. Fails when Xvfb is not installed.
set -uo pipefail
qelform=$1 form=$2 title=$3

command -v Xvfb >/dev/null || { echo "Xvfb is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }
work=$(mktemp -d)
# Xvfb picks a free display itself and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
server=$!
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    kill "$server" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 300); do
    grep -q . "$work/display" 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
number=$(head -n1 "$work/display")
[ -n "$number" ] || { echo "Xvfb did not report a display"; exit 1; }
export DISPLAY=":$number"

"$qelform" run "$form" &
app=$!
# close waits for the window to appear first.
if ! "$QELFORM_PROBE" close "$title"; then
    kill -0 "$app" 2>/dev/null || { wait "$app"; echo "qelform run ended with status $?"; app=; }
    exit 1
fi
for _ in $(seq 300); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$app" 2>/dev/null; then
    echo "qelform run is still running after its window was closed"
    exit 1
fi
wait "$app"
status=$?
app=
[ "$status" -eq 0 ] || { echo "qelform run ended with status $status"; exit 1; }
echo "qelform run showed the form and ended when it was closed"
