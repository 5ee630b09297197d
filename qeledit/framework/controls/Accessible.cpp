/*
 * Turns a live control into a TAccessibleInfo record. DescribeAccessible fills the common fields,
 * runs the table's describers over the same record from the root class down to the control's own,
 * and adds the focus states last because they depend on the final role. The record's states and
 * texts are a snapshot, but its actions, value setter and selection functions hold references to
 * the control or menu item and act on it when called, so they must not outlive it. Names taken
 * from labels come back already stripped of mnemonics; names taken from captions are stripped by
 * the describers.
 */
#include "qeledit/framework/controls/Accessible.h"

#include "qeledit/framework/base/ShortCut.h"
#include "qeledit/framework/controls/Button.h"
#include "qeledit/framework/controls/CheckBox.h"
#include "qeledit/framework/controls/ComboBox.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/GroupBox.h"
#include "qeledit/framework/controls/HintWindow.h"
#include "qeledit/framework/controls/Label.h"
#include "qeledit/framework/controls/ListBox.h"
#include "qeledit/framework/controls/Memo.h"
#include "qeledit/framework/controls/MenuItem.h"
#include "qeledit/framework/controls/RadioButton.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/controls/ScrollBar.h"
#include "qeledit/framework/controls/ScrollBarPaint.h"
#include "qeledit/framework/controls/SpeedButton.h"

#include <cmath>
#include <map>

namespace fw {

namespace {

using State = TAccessibleState;
using Role = TAccessibleRole;

// Keyed by the address of a class's ClassInfo, with one describer per class. A class without an
// entry is still described by those of its ancestors.
struct DescriberTable {
    std::map<TClass, TAccessibleDescriber> own;
};

// The visible items under item, lines left out: a sub-menu is a menu, the others menu items
// that a click chooses, with their shortcut as the action's keys.
void DescribeMenuItems(TMenuItem& parent, TAccessibleStates shown, TAccessibleInfo& info) {
    for (int i = 0; i < parent.Count(); ++i) {
        TMenuItem& item = *parent.Items(i);
        if (!item.Visible() || item.IsLine())
            continue;
        TAccessibleInfo child;
        child.Name = StripMnemonic(item.Caption());
        child.Description = item.Hint();
        // The caller decides whether the items count as showing. For a bar holding File with Open
        // under it, File gets the bar's Showing and Visible, while Open gets neither from the
        // empty set passed in the recursion.
        child.States = shown;
        if (item.Enabled())
            child.States += TAccessibleStates{State::Enabled, State::Sensitive};
        // Checkable comes together with Checked, so an item without a tick carries neither state.
        if (item.Checked())
            child.States += TAccessibleStates{State::Checkable, State::Checked};
        if (item.Count() > 0) {
            child.Role = Role::Menu;
            // What a sub-menu holds shows only while it is open.
            DescribeMenuItems(item, {}, child);
        } else {
            child.Role = Role::MenuItem;
            // The action keeps a reference to the menu item, not a copy, and the shortcut text is
            // fixed at the time of the description.
            child.Actions.push_back(
                {"click", ShortCutToText(item.ShortCut()), [&item] { item.Click(); }});
        }
        // Moved in last, once the recursion has filled the child's own Items.
        info.Items.push_back(std::move(child));
    }
}

void DescribeForm(TControl& control, TAccessibleInfo& info) {
    auto& form = static_cast<TCustomForm&>(control);
    // A modal form is a dialog whatever its border; a form that is not modal needs the dialog
    // border to be one.
    info.Role = form.BorderStyle() == bsDialog || form.Modal() ? Role::Dialog : Role::Frame;
    if (form.Modal())
        info.States.Include(State::Modal);
    if (Screen && Screen->ActiveForm() == &form)
        info.States.Include(State::Active);
    if (TMainMenu* menu = form.Menu()) {
        TAccessibleInfo bar;
        bar.Role = Role::MenuBar;
        // The intersection passes on just these four states, so that the form's Modal and Active
        // do not show up on its menu bar.
        bar.States = info.States * TAccessibleStates{State::Enabled, State::Sensitive,
                                                     State::Showing, State::Visible};
        // Enabled and Sensitive are cut here because each item sets them from its own Enabled().
        DescribeMenuItems(*menu->Items(),
                          bar.States * TAccessibleStates{State::Showing, State::Visible}, bar);
        info.Items.push_back(std::move(bar));
    }
}

void DescribeButton(TControl& control, TAccessibleInfo& info) {
    auto& button = static_cast<TButton&>(control);
    info.Role = Role::PushButton;
    info.Name = StripMnemonic(info.Name);
    info.Actions.push_back({"click", "", [&button] { button.Click(); }});
}

void DescribeCheckable(TAccessibleInfo& info, Role role, bool checked) {
    info.Role = role;
    info.Name = StripMnemonic(info.Name);
    // Set even when unchecked, so that a reader can tell an empty box from a control that has no
    // check at all.
    info.States.Include(State::Checkable);
    if (checked)
        info.States.Include(State::Checked);
}

void DescribeCheckBox(TControl& control, TAccessibleInfo& info) {
    auto& box = static_cast<TCheckBox&>(control);
    DescribeCheckable(info, Role::CheckBox, box.Checked());
    info.Actions.push_back({"toggle", "", [&box] { box.Toggle(); }});
}

void DescribeRadioButton(TControl& control, TAccessibleInfo& info) {
    auto& radio = static_cast<TRadioButton&>(control);
    DescribeCheckable(info, Role::RadioButton, radio.Checked());
    // Sets the button instead of toggling it: a second click on a chosen radio button leaves it
    // chosen.
    info.Actions.push_back({"click", "", [&radio] { radio.SetChecked(true); }});
}

void DescribeSpeedButton(TControl& control, TAccessibleInfo& info) {
    auto& button = static_cast<TSpeedButton&>(control);
    info.Name = StripMnemonic(info.Name);
    // A button in a group keeps a state, so it is a toggle with Checked following Down. With
    // GroupIndex 0 it is a plain push button, and Down shows as Pressed alone.
    if (button.GroupIndex() != 0) {
        info.Role = Role::ToggleButton;
        info.States.Include(State::Checkable);
        if (button.Down())
            info.States.Include(State::Checked);
    } else {
        info.Role = Role::PushButton;
    }
    if (button.Down())
        info.States.Include(State::Pressed);
    info.Actions.push_back({"click", "", [&button] { button.Click(); }});
}

// The name of a control whose text is its value: its label's caption, else its hint.
std::string NameFromLabelOrHint(const TWinControl& control) {
    std::string name = LabelledByCaption(control);
    return name.empty() ? control.Hint() : name;
}

void DescribeEdit(TControl& control, TAccessibleInfo& info) {
    auto& edit = static_cast<TCustomEdit&>(control);
    info.Role = edit.PasswordChar() != 0 ? Role::PasswordText : Role::Text;
    info.HasText = true;
    // The text is the value, not the name: the name comes from the label, else the hint.
    info.Name = NameFromLabelOrHint(edit);
    info.States.Include(State::SingleLine);
    info.States.Include(edit.ReadOnly() ? State::ReadOnly : State::Editable);
}

void DescribeComboBox(TControl& control, TAccessibleInfo& info) {
    auto& combo = static_cast<TComboBox&>(control);
    info.Role = Role::ComboBox;
    info.Name = NameFromLabelOrHint(combo);
    // What it shows is read with the name, as a screen reader reads "Level: High".
    info.Description = combo.Text();
    // In the drop-down list style the text can be chosen but not typed, hence ReadOnly.
    info.States.Include(combo.Style() == csDropDownList ? State::ReadOnly : State::Editable);
}

void DescribeMemo(TControl& control, TAccessibleInfo& info) {
    auto& memo = static_cast<TMemo&>(control);
    info.Role = Role::Text;
    info.Name = NameFromLabelOrHint(memo);
    info.States.Include(State::MultiLine);
    info.States.Include(memo.ReadOnly() ? State::ReadOnly : State::Editable);
}

void DescribeListBox(TControl& control, TAccessibleInfo& info) {
    auto& list = static_cast<TListBox&>(control);
    info.Role = Role::List;
    info.Name = NameFromLabelOrHint(list);
    // Its scroll bar is a part of its frame, not a control of the form's.
    info.Children.clear();
    const RECT client = list.ClientRect();
    // Lines scrolled out of view get a record too, which keeps the records in step with the list's
    // indexes that the Selection functions take.
    for (int i = 0; i < list.Items()->Count(); ++i) {
        TAccessibleInfo item;
        item.Role = Role::ListItem;
        item.Name = list.Items()->Strings(i);
        item.States = info.States * TAccessibleStates{State::Enabled, State::Sensitive};
        item.States.Include(State::Selectable);
        if (list.Selected(i))
            item.States.Include(State::Selected);
        RECT shown{};
        const RECT r = list.ItemRect(i);
        // Only the result counts; the overlap itself is not used. With a client area from 0 to 100
        // high, a row from 90 to 110 is showing and keeps its full, unclipped Bounds, whereas a
        // row from 100 to 120 merely touches the edge and keeps empty Bounds.
        if (IntersectRect(&shown, &r, &client)) {
            item.Bounds = r;
            if (info.States.Contains(State::Showing))
                item.States += TAccessibleStates{State::Showing, State::Visible};
        }
        info.Items.push_back(std::move(item));
    }
    TAccessibleSelection selection;
    selection.Select = [&list](int index) {
        if (list.MultiSelect())
            list.SetSelected(index, true);
        else
            list.SetItemIndex(index);
    };
    selection.Deselect = [&list](int index) {
        if (list.MultiSelect())
            list.SetSelected(index, false);
        else if (list.ItemIndex() == index)
            list.SetItemIndex(-1);
    };
    selection.Clear = [&list] {
        if (list.MultiSelect())
            for (int i = 0; i < list.Items()->Count(); ++i)
                list.SetSelected(i, false);
        // Reached in both modes: -1 means no current line, and with multiple selection it follows
        // the clearing of every line's own flag.
        list.SetItemIndex(-1);
    };
    info.Selection = std::move(selection);
}

// Scroll is the bar's own path for a move to a position (OnScroll, then OnChange), as a drag
// of the thumb takes it; the bridge is no scroll bar, so it reaches it through this opening.
struct ScrollBarMover : TScrollBar {
    using TScrollBar::Scroll;
};

void DescribeScrollBar(TControl& control, TAccessibleInfo& info) {
    auto& bar = static_cast<TScrollBar&>(control);
    info.Role = Role::ScrollBar;
    info.Name = NameFromLabelOrHint(bar);
    TAccessibleValue value;
    value.Current = bar.Position();
    value.Minimum = bar.Min();
    // The upper end is the last position the range yields for this page size, not Max() itself, so
    // that a value set through Set is one the bar can reach.
    value.Maximum = TScrollBarRange{bar.Kind() == sbVertical, bar.Min(), bar.Max(), bar.Position(),
                                    bar.PageSize()}
                        .LastPosition();
    value.MinimumIncrement = bar.SmallChange();
    value.Set = [&bar](double to) {
        // Rounds to the nearest whole position, halves away from zero: 2.5 becomes 3. A plain cast
        // would cut it to 2.
        const int position = static_cast<int>(std::lround(to));
        // Naming Scroll through ScrollBarMover gives access to it, yet the pointer's type is that
        // of a TScrollBar member, so it applies to any bar without casting it. The second call
        // ends the move and reads Position() again, because a handler run by the first may have
        // changed it.
        constexpr auto scroll = &ScrollBarMover::Scroll;
        (bar.*scroll)(scPosition, position);
        (bar.*scroll)(scEndScroll, bar.Position());
    };
    info.Value = std::move(value);
}

void DescribeLabel(TControl& control, TAccessibleInfo& info) {
    info.Role = Role::Label;
    // Without ShowAccelChar the label shows its '&' as it is.
    if (static_cast<TCustomLabel&>(control).ShowAccelChar())
        info.Name = StripMnemonic(info.Name);
}

void DescribeGroupBox(TControl&, TAccessibleInfo& info) {
    // The group box is a container: its child controls stay in Children as DescribeCommon listed
    // them.
    info.Role = Role::Panel;
    info.Name = StripMnemonic(info.Name);
}

void DescribeHintWindow(TControl&, TAccessibleInfo& info) {
    info.Role = Role::ToolTip;
}

DescriberTable& Table() {
    // Built on the first call, whether that comes from a description or a registration. The
    // standard entries are therefore in place before any registration is stored, and cannot
    // overwrite one.
    static DescriberTable table = [] {
        DescriberTable t;
        // An entry for a base class such as TCustomForm or TCustomEdit serves its descendants as
        // well, through the walk in DescribeAccessible.
        t.own[&TCustomForm::ClassInfo] = DescribeForm;
        t.own[&TButton::ClassInfo] = DescribeButton;
        t.own[&TCheckBox::ClassInfo] = DescribeCheckBox;
        t.own[&TRadioButton::ClassInfo] = DescribeRadioButton;
        t.own[&TSpeedButton::ClassInfo] = DescribeSpeedButton;
        t.own[&TCustomEdit::ClassInfo] = DescribeEdit;
        t.own[&TCustomLabel::ClassInfo] = DescribeLabel;
        t.own[&TComboBox::ClassInfo] = DescribeComboBox;
        t.own[&TListBox::ClassInfo] = DescribeListBox;
        t.own[&TMemo::ClassInfo] = DescribeMemo;
        t.own[&TScrollBar::ClassInfo] = DescribeScrollBar;
        t.own[&TCustomGroupBox::ClassInfo] = DescribeGroupBox;
        t.own[&THintWindow::ClassInfo] = DescribeHintWindow;
        return t;
    }();
    return table;
}

// The focusable ones: windowed controls that take the focus from the keyboard.
bool TakesFocus(const TAccessibleInfo& info) {
    // Goes by role, not class, so a describer added from elsewhere gets the focus states by
    // choosing one of these roles.
    switch (info.Role) {
    case Role::PushButton:
    case Role::CheckBox:
    case Role::RadioButton:
    case Role::Text:
    case Role::PasswordText:
    case Role::ComboBox:
    case Role::List:
    case Role::ScrollBar:
        return true;
    default:
        return false;
    }
}

void DescribeCommon(TControl& control, TAccessibleInfo& info) {
    info.Name = control.Caption();
    info.Description = control.Hint();
    if (control.Enabled()) {
        info.States.Include(State::Enabled);
        info.States.Include(State::Sensitive);
    }
    // Visible is the control's own flag, while Showing needs every parent visible too: a visible
    // button on a hidden panel has the first without the second.
    if (control.Visible())
        info.States.Include(State::Visible);
    if (IsAccessibleShowing(control))
        info.States.Include(State::Showing);
    if (auto* windowed = dynamic_cast<TWinControl*>(&control))
        for (int i = 0; i < windowed->ControlCount(); ++i)
            info.Children.push_back(windowed->Controls(i));
}

void DescribeFocus(TControl& control, TAccessibleInfo& info) {
    auto* windowed = dynamic_cast<TWinControl*>(&control);
    // The window test keeps out controls that have no window but share a role with one that does.
    if (!windowed || !TakesFocus(info))
        return;
    info.States.Include(State::Focusable);
    if (windowed->Focused())
        info.States.Include(State::Focused);
}

} // namespace

void RegisterAccessibleDescriber(TClass Class, TAccessibleDescriber Describer) {
    // Describer must be callable: an empty std::function would be stored, and throw
    // std::bad_function_call once a control of the class is described.
    Table().own[Class] = std::move(Describer);
}

TAccessibleInfo DescribeAccessible(TControl& Control) {
    TAccessibleInfo info;
    DescribeCommon(Control, info);
    const DescriberTable& table = Table();
    std::vector<TClass> chain;
    // Collected from the control's class up to the root, then walked in reverse. For a class
    // derived from TButton, DescribeButton runs first, and the class's own describer can then
    // replace the role or add actions.
    for (TClass c = Control.ClassType(); c; c = c->Parent)
        chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (auto found = table.own.find(*it); found != table.own.end())
            found->second(Control, info);
    // Must follow the describers, since TakesFocus reads the role they settled on.
    DescribeFocus(Control, info);
    return info;
}

bool IsAccessibleShowing(const TControl& Control) {
    // Starts at the control itself, so a hidden control is not showing even on a visible form.
    for (const TControl* c = &Control; c; c = c->Parent())
        if (!c->Visible())
            return false;
    return true;
}

namespace {

// Searches depth first in the order of Controls, and the first label linked to the target wins. A
// label is not searched further; other windowed children are, so the label may sit in a different
// panel from its control.
const TCustomLabel* FindLabelFor(const TWinControl& parent, const TWinControl& target) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* child = parent.Controls(i);
        if (auto* label = dynamic_cast<const TCustomLabel*>(child)) {
            if (label->FocusControl() == &target)
                return label;
        } else if (auto* windowed = dynamic_cast<const TWinControl*>(child)) {
            if (const TCustomLabel* found = FindLabelFor(*windowed, target))
                return found;
        }
    }
    return nullptr;
}

} // namespace

std::string LabelledByCaption(const TWinControl& Control) {
    // Climbs to the topmost parent so that the whole tree is searched. Nothing is remembered
    // between calls, so each one walks the tree again and sees labels linked since.
    const TWinControl* top = &Control;
    while (top->Parent())
        top = top->Parent();
    const TCustomLabel* label = FindLabelFor(*top, Control);
    if (!label)
        return std::string();
    return label->ShowAccelChar() ? StripMnemonic(label->Caption()) : label->Caption();
}

// Strip a caption only once: "R&&D" becomes "R&D", and a second pass would make it "RD". Callers
// that take a name from LabelledByCaption must not strip it again.
std::string StripMnemonic(const std::string& Caption) {
    std::string out;
    out.reserve(Caption.size());
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        if (Caption[i] == '&') {
            // A pair gives one '&' and the extra step skips its second half, while a single one is
            // dropped, even at the end. "&&&X" reads "&X": the pair is kept as one and the third
            // marks the X.
            if (i + 1 < Caption.size() && Caption[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += Caption[i];
    }
    return out;
}

} // namespace fw
