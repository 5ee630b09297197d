#pragma once
// What a control says about itself to assistive technology (screen readers): a role, a name, a
// description, states and actions. The host's accessibility bridge (host/AtSpiBridge.h) asks
// DescribeAccessible for every control it shows and publishes the answer.
//
// The answer is built from a table of describers by class, so that a class extends it without
// a virtual on TControl and a layer above (the package's edits) adds its own:
//   1. the common part: name = caption, description = hint, the states every control has;
//   2. every describer registered for the control's class or an ancestor, ancestors first, each
//      refining what the one before wrote (RegisterAccessibleDescriber);
// Children are the control's child controls unless a describer lists others (an edit with
// buttons lists its buttons, not the panels that hold them), then its Items: parts that are no
// controls (a list's lines, a menu's items), each described by a record of its own.
// The standard controls' describers are in the table from the first call on.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Set.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/classes/ClassInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class TControl;
class TWinControl;

// The AT-SPI roles the framework's controls take; the bridge maps each to its ATK role.
enum class TAccessibleRole {
    Unknown,
    Application,
    Frame,
    Dialog,
    Panel,
    PushButton,
    ToggleButton,
    CheckBox,
    RadioButton,
    Label,
    Text,
    PasswordText,
    ComboBox,
    List,
    ListItem,
    MenuBar,
    Menu,
    MenuItem,
    ScrollBar,
    ToolTip,
};

enum class TAccessibleState {
    Enabled,
    Sensitive,
    Focusable,
    Focused,
    Showing,
    Visible,
    Checkable,
    Checked,
    Pressed,
    Editable,
    ReadOnly,
    SingleLine,
    MultiLine,
    Modal,
    Active,
    Selectable,
    Selected,
};
using TAccessibleStates = TSet<TAccessibleState>;

// One thing a user can do to the object: its name ("click", "toggle", "open"), the keys that
// do it from the keyboard (as ShortCutToText writes them; empty when none) and the doing.
struct QEL_API TAccessibleAction {
    std::string Name;
    std::string KeyBinding;
    std::function<void()> Run;
};

// A value within a range that a user sets (a scroll bar's position). Set moves the control the
// way the user would, so that its events fire; the bridge keeps it within Minimum..Maximum.
struct QEL_API TAccessibleValue {
    double Current = 0;
    double Minimum = 0;
    double Maximum = 0;
    double MinimumIncrement = 0;
    std::function<void(double)> Set;
};

// Choosing among the Items (a list's lines) by their index. Which are chosen, and how many,
// the Items tell by their Selected state.
struct QEL_API TAccessibleSelection {
    std::function<void(int)> Select;
    std::function<void(int)> Deselect;
    std::function<void()> Clear;
};

struct QEL_API TAccessibleInfo {
    TAccessibleRole Role = TAccessibleRole::Panel;
    std::string Name;
    std::string Description;
    TAccessibleStates States;
    std::vector<TAccessibleAction> Actions;
    // The object is an edit whose text the bridge reads and writes (AccessibleText.h).
    bool HasText = false;
    std::optional<TAccessibleValue> Value;
    std::vector<TControl*> Children;
    std::vector<TAccessibleInfo> Items;
    // An item's place, in its control's client coordinates; empty when it is not drawn.
    RECT Bounds{};
    std::optional<TAccessibleSelection> Selection;
};

using TAccessibleDescriber = std::function<void(TControl& Control, TAccessibleInfo& Info)>;

// Replaces what was registered for the class before.
QEL_API void RegisterAccessibleDescriber(TClass Class, TAccessibleDescriber Describer);

QEL_API TAccessibleInfo DescribeAccessible(TControl& Control);

// Visible and every parent visible (a form: shown).
QEL_API bool IsAccessibleShowing(const TControl& Control);
// The caption of the label whose FocusControl is Control, in Control's form; empty when none.
QEL_API std::string LabelledByCaption(const TWinControl& Control);
// A caption without its mnemonic marks: "&Save && exit" reads "Save & exit".
QEL_API std::string StripMnemonic(const std::string& Caption);

} // namespace fw
