#pragma once
// TScopeGuard: a step that must run when a scope is left, also when an exception leaves it
// (restore a flag, release a DC, end a paint). With TGuardRun::OnFailure it runs only when an
// exception leaves, for undoing a step that the normal path keeps.
//
//   const TScopeGuard restore([&] { busy_ = false; });
//
// A step that throws while an exception is already leaving gives up its own: the first one
// goes on to the caller. On a normal exit its exception leaves the scope as usual.

#include <exception>
#include <utility>

namespace fw {

enum class TGuardRun { Always, OnFailure };

template <class F> class TScopeGuard {
public:
    explicit TScopeGuard(F Step, TGuardRun Run = TGuardRun::Always)
        : step_(std::move(Step)), run_(Run), exceptions_(std::uncaught_exceptions()) {}
    ~TScopeGuard() noexcept(false) {
        const bool failing = std::uncaught_exceptions() > exceptions_;
        if (!failing) {
            if (run_ == TGuardRun::Always)
                step_();
            return;
        }
        try {
            step_();
        } catch (...) {
        }
    }
    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;

private:
    F step_;
    TGuardRun run_;
    int exceptions_;
};

} // namespace fw
