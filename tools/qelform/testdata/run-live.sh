#!/usr/bin/env bash
# run-live.sh QELFORM FORM.dfm TITLE: starts a private Xvfb, opens the form with "qelform run",
# checks that it keeps running, closes its window as a window manager would and checks that
# qelform then ends with status 0. Exits 77 (skipped) when Xvfb is not installed.
set -uo pipefail
qelform=$1 form=$2 title=$3

command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }
number=
for n in $(seq 70 99); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then number=$n; break; fi
done
[ -n "$number" ] || { echo "no free display number"; exit 1; }

Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
app=
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null
    kill "$server" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$number" ] && break
    sleep 0.1
done
export DISPLAY=":$number"

"$qelform" run "$form" &
app=$!
sleep 2
kill -0 "$app" 2>/dev/null || { wait "$app"; echo "qelform run ended early with status $?"; app=; exit 1; }
"$QELFORM_PROBE" close "$title" || exit 1
for _ in $(seq 50); do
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
