# Sourced by the scripts: every build folder they use, each configured with one compiler and one
# set of options, always the same, so that no script reconfigures another's folder (CMake drops a
# cache when the compiler changes) and a second run rebuilds nothing.
#
#   build/demo             g++, shared libraries (the demo and qelform)
#   build/test-gcc         g++, shared libraries, every test, the Debian packages and the ABI check
#   build/test-clang-asan  clang++, static libraries, AddressSanitizer and UBSan, every test
#   build/bench            g++, benchmarks only
#   build/fuzz             clang++, libFuzzer targets
#
# QEL_JOBS (default: the number of cores) is how many jobs the build and the test runs use.

QEL_JOBS=${QEL_JOBS:-$(nproc)}

qel_build_options() {
    case $1 in
    demo)
        echo -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON
        ;;
    test-gcc)
        echo -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON \
            -DQEL_WERROR=ON
        ;;
    test-clang-asan)
        echo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=OFF \
            -DQEL_WERROR=ON -DQEL_SANITIZE=ON -DQEL_BUILD_BENCHMARKS=OFF
        ;;
    bench)
        echo -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=ON \
            -DQEL_BUILD_TESTS=OFF
        ;;
    fuzz)
        echo -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_SHARED_LIBS=OFF \
            -DQEL_FUZZ=ON -DQEL_BUILD_TESTS=OFF
        ;;
    *)
        echo "builds.sh: no build folder $1" >&2
        return 2
        ;;
    esac
}

# qel_configure NAME: configures build/NAME under the project root (the current folder).
qel_configure() {
    # shellcheck disable=SC2046 # the options are words on purpose
    cmake -S . -B "build/$1" $(qel_build_options "$1") >/dev/null
}
