/*
 * Translates an integer property between the number it stores and the name shown for it. IdentsOf
 * finds the name table for the property, and GetValue, SetValue and GetValues work from that
 * table. Properties that IsColor recognises by their name use the colour functions for display and
 * for the list.
 */
#include "tools/qeldesigner/IdentProperty.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/Persistent.h"
#include "qeledit/framework/classes/PropInfo.h"
#include "qeledit/framework/graphics/Color.h"

namespace qeldesigner {

using namespace fw;

const TIntegerIdents* TIdentProperty::IdentsOf(const TPropertyEditor& Editor) {
    if (Editor.PropInfo().Kind() != TPropertyKind::Integer)
        return nullptr;
    return FindIntegerIdents(Editor.Instance()->ClassType(), Editor.PropInfo().Name());
}

bool TIdentProperty::IsColor() const {
    // The size test comes first because substr needs a start inside the string: "Col" would make
    // size() - 5 wrap around. "BrushColor" passes with its last five letters.
    const std::string& name = PropInfo().Name();
    return name.size() >= 5 && CompareText(name.substr(name.size() - 5), "Color") == 0;
}

TPropertyAttributes TIdentProperty::GetAttributes() const {
    return TPropertyAttributes{paValueList, paMultiSelect};
}

std::string TIdentProperty::GetValue() const {
    const long long value = GetOrdValue();
    if (IsColor())
        return ColorToString(static_cast<TColor>(value));
    std::string ident;
    const TIntegerIdents* idents = IdentsOf(*this);
    // A value without a name is shown as its plain number.
    return idents != nullptr && idents->ToIdent(value, ident) ? ident : IntToStr(value);
}

void TIdentProperty::SetValue(const std::string& Value) {
    const std::string text = Trim(Value);
    long long number = 0;
    const TIntegerIdents* idents = IdentsOf(*this);
    // The name table is tried first; text it does not know is then read as a colour or a number. A
    // conversion error is reported with a hint of what would be accepted.
    if (idents == nullptr || !idents->ToInt(text, number)) {
        try {
            number = IsColor() ? StringToColor(text) : StrToInt64(text);
        } catch (const EConvertError&) {
            RaiseInvalid(Value, IsColor() ? "a colour name or number" : "a name or a number");
        }
    }
    SetOrdValue(number);
}

void TIdentProperty::GetValues(std::vector<std::string>& Values) const {
    std::string ident;
    if (IsColor()) {
        // The sixteen basic colours, then the system colours: each one that has a name.
        static constexpr TColor basic[] = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                           clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                           clBlue,  clFuchsia, clAqua,   clWhite};
        for (TColor c : basic)
            if (ColorToIdent(c, ident))
                Values.push_back(ident);
        for (int i = 0; i <= 24; ++i)
            if (ColorToIdent(SystemColor(i), ident))
                Values.push_back(ident);
        return;
    }
    // Named values lie near zero (the cursors from crDefault down); the names tell which.
    const TIntegerIdents* idents = IdentsOf(*this);
    // The table is probed value by value: 0 down to -64, then 1 to 64. A named value outside that
    // range is missing from the list but can still be typed. Without a table both loops end at
    // once.
    for (long long v = 0; idents != nullptr && v >= -64; --v)
        if (idents->ToIdent(v, ident))
            Values.push_back(ident);
    for (long long v = 1; idents != nullptr && v <= 64; ++v)
        if (idents->ToIdent(v, ident))
            Values.push_back(ident);
}

} // namespace qeldesigner
