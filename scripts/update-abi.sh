#!/usr/bin/env bash
# Writes the ABI description of the shared library, abi/libqeledit.so.MAJOR.abi.gz, from the
# build/test-gcc build (built here first; see scripts/lib/builds.sh). Run it, and commit the file
# with the change, when a change adds to the ABI on purpose, or breaks it together with a new major
# version (CONTRIBUTING.md).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/builds.sh
. scripts/lib/abi.sh

qel_configure test-gcc
cmake --build build/test-gcc -j "$QEL_JOBS" --target qeledit
library=$(qel_abi_library build/test-gcc)
major=${library##*.so.}
out=$(qel_abi_file "$major")
dump=$(mktemp)
trap 'rm -f "$dump"' EXIT
qel_abi_dump "$library" "$dump"
mkdir -p abi
gzip -9nc "$dump" >"$out"
echo "wrote $out"
