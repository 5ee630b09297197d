#include "qeledit/framework/base/ScopeGuard.h"

#include "qeledit/framework/base/Exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

// Runs Body inside a scope guarded by a step of the given kind; returns what happened, in order.
std::vector<std::string> RunGuarded(TGuardRun Kind, bool BodyThrows, bool StepThrows) {
    std::vector<std::string> log;
    try {
        const TScopeGuard guard(
            [&] {
                log.push_back("step");
                if (StepThrows)
                    throw Exception("step failed");
            },
            Kind);
        log.push_back("body");
        if (BodyThrows)
            throw Exception("body failed");
    } catch (const Exception& e) {
        log.push_back(std::string("caught: ") + e.what());
    }
    return log;
}

TEST(ScopeGuardTest, RunsItsStepAsAskedAndTheFirstErrorWins) {
    using V = std::vector<std::string>;
    struct Case {
        TGuardRun kind;
        bool bodyThrows;
        bool stepThrows;
        V log;
    };
    const Case cases[] = {
        {TGuardRun::Always, false, false, V{"body", "step"}},
        {TGuardRun::Always, true, false, V{"body", "step", "caught: body failed"}},
        {TGuardRun::OnFailure, false, false, V{"body"}},
        {TGuardRun::OnFailure, true, false, V{"body", "step", "caught: body failed"}},
        // A failing step on the way out of a failure gives way to the first error...
        {TGuardRun::Always, true, true, V{"body", "step", "caught: body failed"}},
        // ... and leaves the scope as its own on a normal exit.
        {TGuardRun::Always, false, true, V{"body", "step", "caught: step failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " " + std::to_string(c.bodyThrows) +
                     " " + std::to_string(c.stepThrows));
        EXPECT_EQ(RunGuarded(c.kind, c.bodyThrows, c.stepThrows), c.log);
    }
}

// A guard made while an exception is already in flight (in a handler's clean-up) counts only
// the exceptions that leave its own scope.
TEST(ScopeGuardTest, AGuardInsideAnUnwindingDestructorSeesANormalExit) {
    std::vector<std::string> log;
    struct TUnwinder {
        std::vector<std::string>& log;
        ~TUnwinder() {
            const TScopeGuard inner([this] { log.push_back("inner"); }, TGuardRun::OnFailure);
            log.push_back("cleanup");
        }
    };
    try {
        const TUnwinder unwinder{log};
        throw Exception("outer");
    } catch (const Exception&) {
        log.push_back("caught");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup", "caught"}));
}

} // namespace
