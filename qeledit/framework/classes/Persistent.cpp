/*
 * Implements copying between persistent objects by asking first the target and then the source,
 * builds their name paths, and keeps the handler names recorded for events.
 */
#include "qeledit/framework/classes/Persistent.h"

#include "qeledit/framework/base/StringUtils.h"

namespace fw {

void TPersistent::Assign(const TPersistent* Source) {
    if (Source == nullptr)
        AssignError(nullptr);
    Source->AssignTo(this);
}

// Raised on Dest so that the message names this object as the source and Dest as the target.
void TPersistent::AssignTo(TPersistent* Dest) const {
    Dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* Source) const {
    const std::string source = Source != nullptr ? Source->ClassName() : "nil";
    throw EConvertError("Cannot assign a " + source + " to a " + ClassName());
}

TPersistent* TPersistent::GetOwner() const {
    return nullptr;
}

std::string TPersistent::GetNamePath() const {
    std::string path = ClassName();
    if (const TPersistent* owner = GetOwner()) {
        const std::string ownerPath = owner->GetNamePath();
        // Without this test an owner with an empty path would leave a leading dot.
        if (!ownerPath.empty())
            path = ownerPath + "." + path;
    }
    return path;
}

std::string TPersistent::EventHandlerName(std::string_view Event) const {
    for (const auto& [event, handler] : handlerNames_) {
        if (SameText(event, Event))
            return handler;
    }
    return "";
}

void TPersistent::SetEventHandlerName(std::string_view Event, std::string Handler) {
    for (auto it = handlerNames_.begin(); it != handlerNames_.end(); ++it) {
        if (SameText(it->first, Event)) {
            // An empty name removes the entry, so an empty string from EventHandlerName can only
            // mean that none is recorded.
            if (Handler.empty())
                handlerNames_.erase(it);
            else
                it->second = std::move(Handler);
            return;
        }
    }
    if (!Handler.empty())
        handlerNames_.emplace_back(std::string(Event), std::move(Handler));
}

} // namespace fw
