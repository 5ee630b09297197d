/*
 * Derives default names from class names, name paths and event names. A component name is checked
 * against the root, a handler name against nothing, and neither is reserved: a caller that asks
 * twice without assigning the first result gets the same name again.
 */
#include "qeledit/framework/design/DesignNames.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/Component.h"

#include <cctype>

namespace fw {

namespace {

std::string WithoutT(std::string_view ClassName) {
    // A lone "T" is kept, so a non-empty class name never gives an empty base.
    if (ClassName.size() > 1 && (ClassName[0] == 'T' || ClassName[0] == 't'))
        ClassName.remove_prefix(1);
    return std::string(ClassName);
}

bool IsIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

} // namespace

std::string UniqueComponentName(const TComponent* Root, std::string_view ClassName) {
    const std::string base = WithoutT(ClassName);
    // Counting restarts at 1, so gaps are filled: with QelEdit1 and QelEdit3 taken, the result is
    // QelEdit2.
    for (int number = 1;; ++number) {
        const std::string candidate = base + std::to_string(number);
        if (Root == nullptr ||
            (Root->FindComponent(candidate) == nullptr && !SameText(Root->Name(), candidate)))
            return candidate;
    }
}

std::string HandlerNameFor(const TPersistent* Instance, const TComponent* Root,
                           std::string_view EventName) {
    if (Instance == nullptr)
        return "";
    std::string prefix;
    if (Instance == Root) {
        prefix = WithoutT(Instance->ClassName());
        while (prefix.size() > 1 && std::isdigit(static_cast<unsigned char>(prefix.back())))
            prefix.pop_back();
    } else {
        // A path such as "Edit1.Items[0]" gives "Edit1Items0".
        for (char c : Instance->GetNamePath()) {
            if (IsIdentChar(c))
                prefix += c;
        }
    }
    if (prefix.empty())
        return "";
    if (EventName.size() > 2 && SameText(EventName.substr(0, 2), "On"))
        EventName.remove_prefix(2);
    return prefix + std::string(EventName);
}

} // namespace fw
