#!/usr/bin/env bash
# Builds the project and runs its demo. Until the demo form exists this only says what there is.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/normal -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/normal -j "$(nproc)"

if [ -x build/normal/examples/qeldemo ]; then
    exec build/normal/examples/qeldemo "$@"
fi
echo "There is no demo application yet: the framework layers are built, the components are not."
echo "Run scripts/test.sh to build and run the test suites of what exists."
