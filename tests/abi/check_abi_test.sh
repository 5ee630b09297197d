#!/usr/bin/env bash
# tests/abi/check_abi_test.sh SOURCE_DIR CXX: scripts/check-abi.sh judges a small stand-in for
# libqeledit.so.1. Its ABI description is made from the first version; each later version must
# pass (nothing changed, a symbol added) or fail (a symbol removed, a parameter or a layout
# changed) as the table says.
set -euo pipefail
source_dir=$1
cxx=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A tree shaped like the project's: the scripts, the public headers under qeledit/, abi/.
mkdir -p "$work/tree/scripts/lib" "$work/tree/qeledit" "$work/tree/abi"
cp "$source_dir/scripts/check-abi.sh" "$work/tree/scripts/"
cp "$source_dir/scripts/lib/abi.sh" "$work/tree/scripts/lib/"

# build NAME HEADER SOURCE: libqeledit.so.1 of one version, in $work/NAME.
build() {
    mkdir -p "$work/$1"
    printf '%s\n' "$2" >"$work/tree/qeledit/Probe.h"
    printf '#include "qeledit/Probe.h"\n%s\n' "$3" >"$work/$1/Probe.cpp"
    "$cxx" -std=c++20 -g -O0 -fPIC -shared -fvisibility=hidden -I"$work/tree" \
        -Wl,-soname,libqeledit.so.1 -o "$work/$1/libqeledit.so.1" "$work/$1/Probe.cpp"
}

export_mark='#define QEL_API __attribute__((visibility("default")))'
base_header="$export_mark
struct QEL_API TProbe { int Left; int Top; };
QEL_API int ProbeWidth(const TProbe* Probe);
QEL_API int ProbeHeight(const TProbe* Probe);"
base_source='int ProbeWidth(const TProbe* p) { return p->Left; }
int ProbeHeight(const TProbe* p) { return p->Top; }'

build base "$base_header" "$base_source"
(cd "$work/tree" && . scripts/lib/abi.sh && qel_abi_dump "$work/base/libqeledit.so.1" "$work/base.abi")
gzip -9nc "$work/base.abi" >"$work/tree/abi/libqeledit.so.1.abi.gz"

# name | expected status of check-abi.sh | header | source
cases=(
    "unchanged|0|$base_header|$base_source"
    "function added|0|$base_header
QEL_API int ProbeArea(const TProbe* Probe);|$base_source
int ProbeArea(const TProbe* p) { return p->Left * p->Top; }"
    "function removed|1|$export_mark
struct QEL_API TProbe { int Left; int Top; };
QEL_API int ProbeWidth(const TProbe* Probe);|int ProbeWidth(const TProbe* p) { return p->Left; }"
    "parameter changed|1|$export_mark
struct QEL_API TProbe { int Left; int Top; };
QEL_API int ProbeWidth(const TProbe* Probe);
QEL_API int ProbeHeight(const TProbe* Probe, int Scale);|int ProbeWidth(const TProbe* p) { return p->Left; }
int ProbeHeight(const TProbe* p, int s) { return p->Top * s; }"
    "member added|1|$export_mark
struct QEL_API TProbe { int Left; int Top; int Width; };
QEL_API int ProbeWidth(const TProbe* Probe);
QEL_API int ProbeHeight(const TProbe* Probe);|$base_source"
)

failures=0
index=0
for entry in "${cases[@]}"; do
    IFS='|' read -r -d '' name expected header source <<<"$entry" || true
    source=${source%$'\n'}
    index=$((index + 1))
    build "case$index" "$header" "$source"
    status=0
    "$work/tree/scripts/check-abi.sh" "$work/case$index" >"$work/case$index.out" 2>&1 || status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "FAILED: $name: check-abi.sh exited $status, expected $expected" >&2
        cat "$work/case$index.out" >&2
        failures=$((failures + 1))
    else
        echo "ok: $name (exit $status)"
    fi
done
exit "$failures"
