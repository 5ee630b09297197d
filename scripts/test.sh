#!/usr/bin/env bash
# Builds and runs every test (with a private PostgreSQL server and private X servers that end
# with the run): the normal build with g++ (then installed into a temporary prefix,
# with the consumer example built and run against that copy, and the API reference built), then
# the whole suite again built with clang++ under AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer. Warnings are errors in both. Any failure fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

jobs=$(nproc)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

# The suites run against a private PostgreSQL server; a database or live test without its server
# or tool (Xvfb, xclip, fonts) fails.
run_suite() {
    scripts/with-postgres.sh \
        ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 300
}

echo "== normal build (g++) =="
configure_and_build build/normal -DCMAKE_CXX_COMPILER=g++
run_suite build/normal

echo "== installed package and the consumer example =="
cmake --install build/normal --prefix "$scratch/prefix" >/dev/null
cmake -S examples/consumer -B "$scratch/consumer" -DCMAKE_PREFIX_PATH="$scratch/prefix" \
    -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" >/dev/null
cmake --build "$scratch/consumer" -j "$jobs"
ctest --test-dir "$scratch/consumer" --output-on-failure

echo "== API reference =="
cmake --build build/normal --target docs

echo "== sanitizer build (clang++; address, leak, undefined) =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
configure_and_build build/sanitize -DCMAKE_CXX_COMPILER=clang++ -DQEL_SANITIZE=ON \
    -DQEL_BUILD_BENCHMARKS=OFF
run_suite build/sanitize

echo "All tests passed in both builds."
