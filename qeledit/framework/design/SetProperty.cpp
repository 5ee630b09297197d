/*
 * Converts a set property between its bit mask and a bracketed list of element names, where bit i
 * stands for ValueNames()[i]. SetValue parses the complete text before it stores anything, so a
 * bad element leaves the property unchanged. Reading, parsing and unfolding all stop at 32
 * elements, the same bound that TSetElementProperty enforces.
 */
#include "qeledit/framework/design/SetProperty.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/design/SetElementProperty.h"

#include <algorithm>

namespace fw {

TPropertyAttributes TSetProperty::GetAttributes() const {
    TPropertyAttributes attributes = TOrdinalProperty::GetAttributes();
    attributes.Include(paSubProperties);
    return attributes;
}

std::string TSetProperty::GetValue() const {
    const std::vector<std::string>& names = PropInfo().ValueNames();
    const long long bits = GetOrdValue();
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < 32; ++i) {
        if ((bits >> i) & 1) {
            // With the names a, b, c and a bit value of 5 this builds "[a,c]"; no bits at all give
            // "[]".
            if (!text.empty())
                text += ',';
            text += names[i];
        }
    }
    return "[" + text + "]";
}

void TSetProperty::SetValue(const std::string& Value) {
    std::string text = Trim(Value);
    if (!text.empty() && text.front() == '[') {
        if (text.size() < 2 || text.back() != ']')
            RaiseInvalid(Value, "a set such as [a,b]");
        text = text.substr(1, text.size() - 2);
    }
    const std::vector<std::string>& names = PropInfo().ValueNames();
    long long bits = 0;
    // Blank text or "[]" skips the loop and stores the empty set. Inside the loop an empty
    // element, as in "a,,b" or "a,", is refused.
    if (!Trim(text).empty()) {
        std::size_t start = 0;
        for (;;) {
            // When no comma is left, find returns npos and min turns it into the end of the text,
            // which is also what ends the loop below.
            const std::size_t comma = std::min(text.find(',', start), text.size());
            const std::string element = Trim(std::string_view(text).substr(start, comma - start));
            if (element.empty())
                RaiseInvalid(Value, "a set such as [a,b]");
            std::size_t i = 0;
            while (i < names.size() && !SameText(names[i], element))
                ++i;
            if (i == names.size() || i >= 32)
                RaiseInvalid(element, "an element of the set");
            // Or-ing makes a repeated name harmless: [a,a] gives the same value as [a].
            bits |= 1LL << i;
            if (comma == text.size())
                break;
            start = comma + 1;
        }
    }
    SetOrdValue(bits);
}

void TSetProperty::GetProperties(TPropertyEditorList& Editors) const {
    const int count = static_cast<int>(std::min<std::size_t>(PropInfo().ValueNames().size(), 32));
    for (int i = 0; i < count; ++i) {
        Editors.push_back(std::make_unique<TSetElementProperty>(Designer(), Instance(), PropInfo(),
                                                                i, Component()));
    }
}

} // namespace fw
