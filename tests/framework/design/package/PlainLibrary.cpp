// A shared library that is not a package.

extern "C" int qel_test_plain_answer() {
    return 42;
}
