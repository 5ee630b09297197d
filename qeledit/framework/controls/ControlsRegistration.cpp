/*
 * Registers, by name, what reading and writing forms needs for the controls layer.
 * RegisterControlsClasses runs the registrations of the two layers below, hands over its own
 * classes in groups, then ties colour and cursor names to three properties of TControl.
 * CursorIdents builds the cursor converters, one for each direction, and both scan the same
 * constant table, so a name added there is known to reading and writing alike.
 */
#include "qeledit/framework/controls/ControlsRegistration.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/controls/Button.h"
#include "qeledit/framework/controls/CheckBox.h"
#include "qeledit/framework/controls/ComboBox.h"
#include "qeledit/framework/controls/Control.h"
#include "qeledit/framework/controls/Controls.h"
#include "qeledit/framework/controls/ControlsSizeConstraints.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/Dialogs.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/GroupBox.h"
#include "qeledit/framework/controls/Label.h"
#include "qeledit/framework/controls/ListBox.h"
#include "qeledit/framework/controls/MaskEdit.h"
#include "qeledit/framework/controls/Memo.h"
#include "qeledit/framework/controls/MenuItem.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/PopupMenu.h"
#include "qeledit/framework/controls/RadioButton.h"
#include "qeledit/framework/controls/ScrollBar.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/controls/Timer.h"
#include "qeledit/framework/graphics/GraphicsClasses.h"

#include <array>
#include <utility>

namespace fw {

namespace {

// One cursor value and its spelling. Name points to a string literal, so an entry owns nothing and
// the whole table can be constexpr.
struct TCursorName {
    TCursor Value;
    const char* Name;
};

// In value order; the first name of a value is the one written.
constexpr std::array<TCursorName, 23> kCursorNames = {{
    {crDefault, "crDefault"},
    {crNone, "crNone"},
    {crArrow, "crArrow"},
    {crCross, "crCross"},
    {crIBeam, "crIBeam"},
    {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},
    {crSizeNWSE, "crSizeNWSE"},
    {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},
    {crHourGlass, "crHourGlass"},
    {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},
    {crHSplit, "crHSplit"},
    {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"},
    {crSQLWait, "crSQLWait"},
    {crNo, "crNo"},
    {crAppStart, "crAppStart"},
    {crHelp, "crHelp"},
    {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
    // The old name of crSizeAll, still read.
    {crSize, "crSize"},
}};

} // namespace

TIntegerIdents CursorIdents() {
    // Neither lambda captures anything: the table has static storage, so the converters stay valid
    // after this function returns and however often they are copied.
    TIntegerIdents idents;
    idents.ToInt = [](const std::string& Ident, long long& Value) {
        for (const TCursorName& entry : kCursorNames) {
            if (SameText(Ident, entry.Name)) {
                Value = entry.Value;
                return true;
            }
        }
        // An unknown name leaves Value as it was, so the caller must test the result before using
        // it.
        return false;
    };
    idents.ToIdent = [](long long Value, std::string& Ident) {
        for (const TCursorName& entry : kCursorNames) {
            // The scan stops at the first match, which is why crSize has to stay behind crSizeAll:
            // moved in front of it, the old name would be the one written.
            if (entry.Value == Value) {
                Ident = entry.Name;
                return true;
            }
        }
        // A number outside the table has no name; Ident keeps its old content and false tells the
        // caller so.
        return false;
    };
    return idents;
}

void RegisterControlsClasses() {
    RegisterClassesClasses();
    RegisterGraphicsClasses();
    // Each class registers its ancestors too (TControl, TWinControl, TCustomControl,
    // TGraphicControl, TCustomForm): form files find them all by name.
    RegisterClasses({&TSizeConstraints::ClassInfo, &TForm::ClassInfo, &TPanel::ClassInfo,
                     &TSpeedButton::ClassInfo, &TTimer::ClassInfo, &TEdit::ClassInfo,
                     &TMaskEdit::ClassInfo, &TOpenDialog::ClassInfo});
    // Each ClassInfo is a static constexpr member, so the addresses handed over here stay valid
    // for the whole run.
    RegisterClasses({&TButton::ClassInfo, &TCheckBox::ClassInfo, &TRadioButton::ClassInfo,
                     &TLabel::ClassInfo, &TGroupBox::ClassInfo});
    RegisterClasses({&TMainMenu::ClassInfo, &TPopupMenu::ClassInfo, &TMenuItem::ClassInfo});
    RegisterClasses({&TScrollBar::ClassInfo});
    RegisterClasses({&TListBox::ClassInfo});
    RegisterClasses({&TComboBox::ClassInfo});
    RegisterClasses({&TMemo::ClassInfo});
    // The names are attached once, to TControl, and not to each control. The edits, for example,
    // publish Color and DragCursor as plain integers, and no names are given there.
    RegisterIntegerIdents(&TControl::ClassInfo, "Color", ColorIdents());
    RegisterIntegerIdents(&TControl::ClassInfo, "Cursor", CursorIdents());
    RegisterIntegerIdents(&TControl::ClassInfo, "DragCursor", CursorIdents());
}

} // namespace fw
