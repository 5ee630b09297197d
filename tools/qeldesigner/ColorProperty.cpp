/*
 * Lets the inspector treat an integer property as a colour. The stored value stays an integer:
 * reading runs it through ColorToString, writing parses the text with StringToColor and stores the
 * number. IsColor is the separate test by which a caller picks this editor for a property.
 */
#include "tools/qeldesigner/ColorProperty.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/graphics/Color.h"

namespace qeldesigner {

using namespace fw;

// The name must have at least five characters before its tail is cut off, since size() - 5 would
// wrap round on a shorter one and substr would throw. CompareText ignores case, so "Color" alone
// passes as well as "BackColor".
bool TColorProperty::IsColor(const TPropertyEditor& Editor) {
    const std::string name = Editor.PropInfo().Name();
    return Editor.PropInfo().Kind() == TPropertyKind::Integer && name.size() >= 5 &&
           CompareText(name.substr(name.size() - 5), "Color") == 0;
}

TPropertyAttributes TColorProperty::GetAttributes() const {
    return TPropertyAttributes{paValueList, paMultiSelect};
}

std::string TColorProperty::GetValue() const {
    return ColorToString(static_cast<TColor>(GetOrdValue()));
}

void TColorProperty::SetValue(const std::string& Value) {
    TColor color = 0;
    try {
        color = StringToColor(Trim(Value));
    } catch (const EConvertError&) {
        RaiseInvalid(Value, "a colour name or number");
    }
    SetOrdValue(color);
}

void TColorProperty::GetValues(std::vector<std::string>& Values) const {
    // The sixteen basic colours, then the system colours: every one that has a name.
    static constexpr TColor basic[] = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                       clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                       clBlue,  clFuchsia, clAqua,   clWhite};
    std::string ident;
    for (TColor c : basic)
        if (ColorToIdent(c, ident))
            Values.push_back(ident);
    // ColorToIdent is the filter here: an index without a named system colour adds nothing to the
    // list.
    for (int i = 0; i <= 24; ++i)
        if (ColorToIdent(SystemColor(i), ident))
            Values.push_back(ident);
}

} // namespace qeldesigner
