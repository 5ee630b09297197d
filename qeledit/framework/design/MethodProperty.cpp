/*
 * Edits an event through two stores on the instance, the handler slot and the recorded handler
 * name, of which the name is what gets displayed. SetValue asks the designer for the method and
 * then updates them; Edit builds on it, making up a name where none is recorded before it shows
 * the code. Clearing works without a designer, while naming or showing a handler needs one.
 */
#include "qeledit/framework/design/MethodProperty.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/ClassErrors.h"
#include "qeledit/framework/classes/Persistent.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/design/DesignErrors.h"
#include "qeledit/framework/design/DesignNames.h"
#include "qeledit/framework/design/Designer.h"

namespace fw {

TPropertyAttributes TMethodProperty::GetAttributes() const {
    return {paMultiSelect, paRevertable};
}

std::string TMethodProperty::GetValue() const {
    // At design time a handler is a name first; the slot may stay empty.
    return Instance()->EventHandlerName(GetName());
}

void TMethodProperty::SetValue(const std::string& Value) {
    const std::string name = Trim(Value);
    if (name.empty()) {
        Apply([&] {
            PropInfo().SetHandler(*Instance(), std::any(), "");
            Instance()->SetEventHandlerName(GetName(), "");
        });
        return;
    }
    if (!IsValidIdent(name))
        RaiseInvalid(Value, "a valid method name");
    if (Designer() == nullptr)
        throw EDesignError("Event " + GetName() + " needs a designer to create its handler");
    // The method is obtained before Apply, so when its creation throws, neither slot nor name has
    // changed.
    const std::any handler = Designer()->CreateMethod(name, PropInfo());
    Apply([&] {
        if (handler.has_value())
            PropInfo().SetHandler(*Instance(), handler, name);
        Instance()->SetEventHandlerName(GetName(), name);
    });
}

std::string TMethodProperty::GetFormMethodName() const {
    // Without a designer there is no root to compare with, so even a form is named by its path.
    const TComponent* root = Designer() != nullptr ? Designer()->GetRoot() : nullptr;
    return HandlerNameFor(Instance(), root, GetName());
}

void TMethodProperty::Edit() {
    if (Designer() == nullptr)
        throw EDesignError("Event " + GetName() + " needs a designer to create its handler");
    std::string name = GetValue();
    if (name.empty()) {
        name = GetFormMethodName();
        if (name.empty())
            throw EPropertyError("Cannot create a handler for " + GetName() +
                                 " of an object without a name");
        // Going through SetValue has the designer create the method before ShowMethod asks for it.
        SetValue(name);
    }
    Designer()->ShowMethod(name);
}

} // namespace fw
