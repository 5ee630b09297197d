// The accessibility bridge stays off, and costs nothing, where no accessibility bus answers:
// it never launches a bus of its own and never waits for one that is not there.

#include "qeledit/framework/host/AtSpiBridge.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or, with nullopt, removes) an environment variable for the test's length.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AtSpiBridgeTest, StaysOffWithoutAnAccessibilityBus) {
    struct Case {
        const char* what;
        std::optional<std::string> sessionBus;
        std::optional<std::string> accessibilityBus;
        std::optional<std::string> noBridge;
    };
    const Case cases[] = {
        {"no bus address at all", std::nullopt, std::nullopt, std::nullopt},
        {"a session bus that is not there", "unix:path=/nonexistent/qel-bus", std::nullopt,
         std::nullopt},
        {"an accessibility bus that is not there", std::nullopt,
         "unix:path=/nonexistent/qel-a11y-bus", std::nullopt},
        {"switched off", "unix:path=/nonexistent/qel-bus", std::nullopt, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScopedEnv session("DBUS_SESSION_BUS_ADDRESS", c.sessionBus);
        const ScopedEnv accessibility("AT_SPI_BUS_ADDRESS", c.accessibilityBus);
        const ScopedEnv off("NO_AT_BRIDGE", c.noBridge);
        const ScopedEnv display("DISPLAY", std::nullopt);
        EXPECT_EQ(fw::AtSpiBridge::Open(), nullptr);
    }
}

} // namespace
