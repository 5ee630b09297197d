#!/usr/bin/env bash
# scripts/check-abi.sh BUILD: compares the ABI of BUILD's libqeledit.so.MAJOR with the description
# kept in abi/ for that major version. Added symbols pass; a removed symbol or a changed type or
# function fails, unless abi/ is updated in the same change (scripts/update-abi.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/abi.sh

if [ $# -ne 1 ]; then
    sed -n '2,4s/^# \{0,1\}//p' "$0" >&2
    exit 2
fi
library=$(qel_abi_library "$1")
major=${library##*.so.}
kept=$(qel_abi_file "$major")
if [ ! -f "$kept" ]; then
    echo "check-abi.sh: no ABI description $kept for major version $major; make it with scripts/update-abi.sh" >&2
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gzip -dc "$kept" >"$work/kept.abi"
qel_abi_dump "$library" "$work/built.abi"

# abidiff's status is a bit set: 1 error, 2 usage, 4 a change, 8 an incompatible change. Added
# symbols are left out of the report, so that any change it reports is to what existed.
status=0
abidiff --no-added-syms "$work/kept.abi" "$work/built.abi" >"$work/report" || status=$?
if [ "$status" -eq 0 ]; then
    echo "The ABI of $library keeps every symbol and type of $kept."
    exit 0
fi
cat "$work/report"
if [ $((status & 3)) -ne 0 ]; then
    echo "check-abi.sh: abidiff failed (status $status)" >&2
else
    echo "check-abi.sh: the ABI of $library changes what $kept describes; if that is meant, see" \
        "CONTRIBUTING.md (scripts/update-abi.sh, or a new major version)" >&2
fi
exit 1
