#!/usr/bin/env bash
# Builds and runs every test (with a private PostgreSQL server and private X servers that end
# with the run), in both kinds of library, with warnings as errors:
#   1. build/test-gcc: g++, the shared library. Every test; the ABI of libqeledit.so against
#      abi/ (scripts/check-abi.sh); the API reference; the Debian packages, checked by lintian,
#      unpacked into a scratch root, and the consumer example built and run against them (with
#      its CMake package and with its pkg-config file).
#   2. build/test-clang-asan: clang++, the static libraries, under AddressSanitizer (leaks
#      included) and UndefinedBehaviorSanitizer. Every test; then installed into a scratch prefix
#      and the consumer example built and run against that copy.
# QEL_JOBS (default: the number of cores) jobs build and test. Any failure fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/builds.sh

scripts/install-deps.sh

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

build() {
    qel_configure "$1"
    cmake --build "build/$1" -j "$QEL_JOBS"
}

# The suites run against a private PostgreSQL server; a database or live test without its server
# or tool (Xvfb, xclip, fonts) fails.
run_suite() {
    scripts/with-postgres.sh \
        ctest --test-dir "build/$1" --output-on-failure -j "$QEL_JOBS" --timeout 300
}

# consumer NAME PREFIX [CMAKE OPTIONS...]: examples/consumer built against the QelEdit installed
# under PREFIX, and its tests run.
consumer() {
    local dir=$scratch/consumer-$1 prefix=$2
    shift 2
    cmake -S examples/consumer -B "$dir" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
    cmake --build "$dir" -j "$QEL_JOBS"
    ctest --test-dir "$dir" --output-on-failure
}

echo "== shared library (g++): build/test-gcc =="
build test-gcc
run_suite test-gcc

echo "== ABI of libqeledit.so =="
scripts/check-abi.sh build/test-gcc

echo "== API reference =="
cmake --build build/test-gcc --target qeledit_docs

echo "== Debian packages =="
packages=$scratch/packages
(cd build/test-gcc && cpack -G DEB -B "$packages" >/dev/null)
debs=("$packages"/*.deb)
for deb in "${debs[@]}"; do
    echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"
done
# lintian's errors fail the run; its warnings are shown.
lintian --fail-on error --tag-display-limit 0 "${debs[@]}"
root=$scratch/root
for deb in "${debs[@]}"; do
    dpkg -x "$deb" "$root"
done
libdir=$(dirname "$(find "$root/usr/lib" -name 'libqeledit.so.1' | head -n 1)")
export LD_LIBRARY_PATH=$libdir
consumer deb "$root/usr" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror"
# The installed qelform finds the installed package module beside it.
"$root/usr/bin/qelform" render examples/states/edit-states.dfm -o "$scratch/edit-states.png"
# pkg-config, as a Makefile would use it.
PKG_CONFIG_PATH=$libdir/pkgconfig g++ -Wall -Wextra -Werror -o "$scratch/greeter-pc" \
    examples/consumer/main.cpp examples/consumer/GreeterForm.cpp \
    $(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags --libs qeledit)
"$scratch/greeter-pc" "$scratch/greeter-pc.png"
unset LD_LIBRARY_PATH

echo "== static libraries under the sanitizers (clang++): build/test-clang-asan =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build test-clang-asan
run_suite test-clang-asan
cmake --install build/test-clang-asan --prefix "$scratch/prefix" >/dev/null
sanitize="-fsanitize=address,undefined -fno-sanitize-recover=all"
consumer static "$scratch/prefix" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror $sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize"

echo "All tests passed in both builds."
