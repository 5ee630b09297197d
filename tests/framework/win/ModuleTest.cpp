/*
 * Exercises the module table in both directions: a registered file name yields a handle, the
 * handle gives back the name, and the name finds the handle until it is unregistered. Each test
 * takes out the modules it registered, so that later lookups do not find them.
 */
#include "qeledit/framework/win/Module.h"

#include "qeledit/framework/base/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

using namespace fw;

namespace {

TEST(Module, FileNameIsCopiedWhole) {
    HINSTANCE module = RegisterModule("/opt/qel/QelEditD4.so");
    char buffer[64];
    // The result counts characters without the terminating null.
    EXPECT_EQ(GetModuleFileNameA(module, buffer, sizeof buffer), 21u);
    EXPECT_STREQ(buffer, "/opt/qel/QelEditD4.so");
    UnregisterModule(module);
}

TEST(Module, FileNameIsTruncatedToTheBuffer) {
    HINSTANCE module = RegisterModule("abcdef");
    struct Case {
        DWORD size;
        DWORD result;
        const char* text;
    };
    // The name needs 7 bytes with its null. At size 6 one character is lost and the result is 6,
    // the size itself, which is how a caller can tell that the name was cut.
    const Case cases[] = {{7, 6, "abcdef"}, {6, 6, "abcde"}, {3, 3, "ab"}, {1, 1, ""}};
    for (const Case& c : cases) {
        char buffer[8];
        std::fill(std::begin(buffer), std::end(buffer), 'X');
        EXPECT_EQ(GetModuleFileNameA(module, buffer, c.size), c.result) << c.size;
        EXPECT_STREQ(buffer, c.text) << c.size;
        // Nothing is written past the given size.
        EXPECT_EQ(buffer[c.size], 'X') << c.size;
    }
    char untouched = 'X';
    EXPECT_EQ(GetModuleFileNameA(module, &untouched, 0), 0u);
    EXPECT_EQ(untouched, 'X');
    UnregisterModule(module);
}

TEST(Module, ApplicationModuleIsTheNullName) {
    HMODULE app = GetModuleHandleA(nullptr);
    ASSERT_NE(app, nullptr);
    char viaHandle[512];
    char viaNull[512];
    ASSERT_GT(GetModuleFileNameA(app, viaHandle, sizeof viaHandle), 0u);
    ASSERT_GT(GetModuleFileNameA(nullptr, viaNull, sizeof viaNull), 0u);
    EXPECT_STREQ(viaHandle, viaNull);
    EXPECT_TRUE(std::filesystem::is_regular_file(viaNull)) << viaNull; // the running program
    // The application's own module cannot be taken out, and its handle stays valid after the
    // attempt.
    EXPECT_EQ(UnregisterModule(app), FALSE);
    EXPECT_EQ(GetModuleHandleA(nullptr), app);
}

TEST(Module, HandleIsFoundByFileNameOrBaseNameIgnoringCase) {
    HINSTANCE module = RegisterModule("/usr/lib/QelEditD4.so");
    EXPECT_EQ(GetModuleHandleA("qeleditd4.so"), module);
    EXPECT_EQ(GetModuleHandleA("/USR/LIB/QELEDITD4.SO"), module);
    // The extension is part of the base name, so leaving it off finds nothing.
    EXPECT_EQ(GetModuleHandleA("QelEditD4"), nullptr);
    UnregisterModule(module);
    EXPECT_EQ(GetModuleHandleA("qeleditd4.so"), nullptr);
}

TEST(Module, UnregisteredHandleIsUnknownAndNeverReused) {
    HINSTANCE first = RegisterModule("one");
    EXPECT_EQ(UnregisterModule(first), TRUE);
    EXPECT_EQ(UnregisterModule(first), FALSE);
    HINSTANCE second = RegisterModule("two");
    // A stale handle therefore fails instead of naming some later module.
    EXPECT_NE(second, first);
    char buffer[16] = "unchanged";
    EXPECT_EQ(GetModuleFileNameA(first, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "unchanged");
    UnregisterModule(second);
}

TEST(Module, EmptyFileNameIsRefused) {
    EXPECT_THROW(RegisterModule(""), EInvalidOperation);
}

} // namespace
