#pragma once
// A user's callback may free the object that called it. Such an object holds a TLifeToken;
// the code after the callback takes a TLifeTracker from it first and returns at once when the
// tracker says the object is gone.
//
//   const TLifeTracker alive(this); // this->LifeToken() is the object's token
//   onChange_(this);
//   if (alive.Deleted())
//       return;

#include "qeledit/framework/base/Export.h"

#include <concepts>
#include <cstddef>
#include <memory>

namespace fw {

// Lives and dies with its holder; a holder is not copied with its token.
class QEL_API TLifeToken {
public:
    TLifeToken() = default;
    TLifeToken(const TLifeToken&) = delete;
    TLifeToken& operator=(const TLifeToken&) = delete;

private:
    friend class TLifeTracker;
    // Made when the first tracker asks: most holders are never tracked.
    const std::shared_ptr<const char>& Life() const {
        if (life_ == nullptr)
            life_ = std::make_shared<const char>(0);
        return life_;
    }

    mutable std::shared_ptr<const char> life_;
};

class QEL_API TLifeTracker {
public:
    // Tracks nothing: Deleted from the start.
    TLifeTracker() = default;
    TLifeTracker(std::nullptr_t) {}
    explicit TLifeTracker(const TLifeToken& Token) : life_(Token.Life()) {}
    // The token of Object, which hands it out as LifeToken(); nothing for nullptr.
    template <class T>
    requires requires(const T& object) {
        { object.LifeToken() } -> std::same_as<const TLifeToken&>;
    }
    explicit TLifeTracker(const T* Object) {
        if (Object != nullptr)
            life_ = Object->LifeToken().Life();
    }

    bool Alive() const { return !life_.expired(); }
    bool Deleted() const { return life_.expired(); }

private:
    std::weak_ptr<const char> life_;
};

} // namespace fw
