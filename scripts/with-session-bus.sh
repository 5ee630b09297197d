#!/usr/bin/env bash
# with-session-bus.sh CMD...: runs CMD on a private D-Bus session bus that has its own
# accessibility bus (at-spi-bus-launcher, whose bus starts the registry at-spi2-registryd when
# first asked). The buses and the registry end with this script however it ends; CMD's status
# is returned. Fails when dbus-run-session or at-spi2-core is missing.
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 CMD [ARGS...]" >&2
    exit 2
fi

find_libexec() {
    local name=$1 dir
    for dir in /usr/libexec /usr/lib/at-spi2-core /usr/lib/at-spi2; do
        [ -x "$dir/$name" ] && { echo "$dir/$name"; return 0; }
    done
    return 1
}

if [ "${QEL_SESSION_BUS_INSIDE:-}" != 1 ]; then
    missing=()
    command -v dbus-run-session >/dev/null || missing+=("dbus-run-session (package dbus-bin)")
    command -v dbus-send >/dev/null || missing+=("dbus-send (package dbus-bin)")
    find_libexec at-spi-bus-launcher >/dev/null || missing+=("at-spi-bus-launcher (package at-spi2-core)")
    find_libexec at-spi2-registryd >/dev/null || missing+=("at-spi2-registryd (package at-spi2-core)")
    if [ ${#missing[@]} -gt 0 ]; then
        echo "with-session-bus: missing ${missing[*]}; scripts/install-deps.sh installs them" >&2
        exit 1
    fi
    # dbus-run-session stops the session bus when the inner run ends.
    export QEL_SESSION_BUS_INSIDE=1
    exec dbus-run-session -- "$0" "$@"
fi
unset QEL_SESSION_BUS_INSIDE

launcher=
# The accessibility bus's socket lives under XDG_RUNTIME_DIR: a folder of our own keeps it
# apart from the desktop's and from other runs.
runtime=$(mktemp -d "${TMPDIR:-/tmp}/qel-bus-XXXXXX")
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
cleanup() {
    local status=$?
    trap - EXIT INT TERM
    # The launcher takes its accessibility bus down with it; the registry ends with that bus.
    if [ -n "$launcher" ]; then
        kill "$launcher" 2>/dev/null || true
        wait "$launcher" 2>/dev/null || true
    fi
    rm -rf "$runtime"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

"$(find_libexec at-spi-bus-launcher)" --launch-immediately 2>/dev/null &
launcher=$!
# Asking the bus for its address before the launcher owns the name would start a second one.
for _ in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"; then
        break
    fi
    kill -0 "$launcher" 2>/dev/null || { echo "with-session-bus: at-spi-bus-launcher ended" >&2; exit 1; }
    sleep 0.1
done
"$@"
