#pragma once
// A test whose tool (Xvfb, xclip, a font) is missing skips in a plain ctest run, but fails under
// the project's test command, which installs every tool and sets QEL_REQUIRE_LIVE=1, so that a
// lost tool cannot pass unseen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace fw::test {

inline bool ToolsRequired() {
    const char* required = std::getenv("QEL_REQUIRE_LIVE");
    return required != nullptr && std::strcmp(required, "1") == 0;
}

} // namespace fw::test

// Ends the calling test: a failure when tools are required, else a skip.
#define QEL_TOOL_MISSING(what)                                                                    \
    do {                                                                                          \
        if (::fw::test::ToolsRequired())                                                          \
            FAIL() << (what) << ", and QEL_REQUIRE_LIVE=1 requires it";                           \
        GTEST_SKIP() << (what);                                                                   \
    } while (false)
