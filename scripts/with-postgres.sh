#!/usr/bin/env bash
# with-postgres.sh CMD...: runs CMD with a private PostgreSQL server and QEL_TEST_PG_URI naming
# a fresh test database on it. The cluster lives in a temporary folder (unix socket there, a
# free loopback port) and is stopped and removed however this script ends. Returns CMD's status.
set -euo pipefail

if [ $# -eq 0 ]; then
    echo "usage: $0 CMD [ARGS...]" >&2
    exit 2
fi

pg_bin=${QEL_PG_BIN:-}
if [ -z "$pg_bin" ]; then
    for candidate in /usr/lib/postgresql/*/bin; do
        [ -x "$candidate/initdb" ] && pg_bin=$candidate
    done
fi
if [ -z "$pg_bin" ] || [ ! -x "$pg_bin/initdb" ]; then
    echo "with-postgres: no PostgreSQL server found (install the postgresql package)" >&2
    exit 1
fi

# The server refuses to run as root; it runs as postgres then, and as the caller otherwise.
run_as=()
if [ "$(id -u)" -eq 0 ]; then
    if ! id postgres >/dev/null 2>&1; then
        echo "with-postgres: running as root needs the postgres user" >&2
        exit 1
    fi
    run_as=(runuser -u postgres --)
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/qel-pg-XXXXXX")
data="$dir/data"
log="$dir/server.log"
started=0

cleanup() {
    local status=$?
    trap - EXIT INT TERM
    if [ "$started" -eq 1 ]; then
        "${run_as[@]}" "$pg_bin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

chmod 700 "$dir"
if [ ${#run_as[@]} -gt 0 ]; then
    chown postgres: "$dir"
fi

"${run_as[@]}" "$pg_bin/initdb" -D "$data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 \
    >"$dir/initdb.log" 2>&1 || {
    cat "$dir/initdb.log" >&2
    exit 1
}

free_port() {
    python3 - <<'EOF' 2>/dev/null || echo $((20000 + RANDOM % 20000))
import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()
EOF
}

# Another program may take the port between the probe and the bind: try again with another.
port=
for _ in 1 2 3 4 5 6 7 8 9 10; do
    candidate=$(free_port)
    if "${run_as[@]}" "$pg_bin/pg_ctl" -D "$data" -l "$log" -w -t 30 \
        -o "-c listen_addresses=127.0.0.1 -p $candidate -k $dir -c max_connections=200 -c fsync=off" \
        start >/dev/null 2>&1; then
        started=1
        port=$candidate
        break
    fi
done
if [ -z "$port" ]; then
    echo "with-postgres: the server did not start" >&2
    [ -f "$log" ] && cat "$log" >&2
    exit 1
fi

for _ in $(seq 1 100); do
    "$pg_bin/pg_isready" -q -h "$dir" -p "$port" -U postgres && break
    sleep 0.1
done
"$pg_bin/pg_isready" -q -h "$dir" -p "$port" -U postgres || {
    echo "with-postgres: the server does not answer" >&2
    exit 1
}

"$pg_bin/createdb" -h "$dir" -p "$port" -U postgres qeltest

export QEL_TEST_PG_URI="postgresql://postgres@/qeltest?host=$dir&port=$port"
set +e
"$@"
status=$?
set -e
exit "$status"
