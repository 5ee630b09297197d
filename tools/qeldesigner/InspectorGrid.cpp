/*
 * Paints the rows of a TInspectorModel and turns mouse and keyboard input into calls on that
 * model. selected_ and top_ are indexes into the model's rows; a change made through the model
 * rebuilds those rows, so Reload has to follow to bring the indexes back into range and repaint.
 * Typed text goes from StartEdit through FinishEdit and Apply to the model, whose error message
 * lands in status_. Painting and hit-testing both take their rectangles from Layout, which keeps
 * them in step.
 */
#include "tools/qeldesigner/InspectorGrid.h"

#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/controls/MenuItem.h"
#include "qeledit/framework/controls/MenuWindow.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/StdCtrlPaint.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/win/Input.h"

#include <algorithm>

namespace qeldesigner {

using namespace fw;

namespace {

constexpr int kSelectorHeight = 22;
constexpr int kTabHeight = 20;
constexpr int kIndent = 12;
// Strip at the right of a value for its arrow or dots. Paint, StartEdit and MouseDown all count on
// this width.
constexpr int kArrowWidth = 16;
// In the order of TInspectorModel::TPage, since Paint and MouseDown convert between the index and
// the page by a cast.
const char* const kPageNames[2] = {"Properties", "Events"};

void ClearMenu(TPopupMenu& Menu) {
    // Deleting an item also takes it out of its parent, so the next one becomes item 0 and the
    // loop ends.
    while (Menu.Items()->Count() > 0)
        delete Menu.Items()->Items(0);
}

// Right and bottom edges are outside, so the pixel column where the two tabs meet belongs to the
// second one alone.
bool Inside(const RECT& R, int X, int Y) {
    return X >= R.left && X < R.right && Y >= R.top && Y < R.bottom;
}

void DrawText(TCanvas& Canvas, RECT R, const std::string& Text, UINT Format = DT_LEFT) {
    // DT_NOPREFIX keeps an ampersand in a value visible instead of underlining the letter after
    // it.
    DrawControlText(Canvas, R, Text, Format | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, true);
}

// What the selector shows for the inspected instance.
std::string InstanceTitle(const TPersistent* Instance) {
    if (Instance == nullptr)
        return "";
    if (const auto* c = dynamic_cast<const TComponent*>(Instance))
        return c->Name() + ": " + c->ClassType()->ClassName();
    // Something that is not a component, such as a collection item, has no Name and is shown by
    // its name path.
    return Instance->GetNamePath() + ": " + Instance->ClassType()->ClassName();
}

} // namespace

// --- the in-place editor ------------------------------------------------------------------

void TInplaceEdit::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_WANTSPECIALKEY &&
        (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE)) {
        // A result of 1 claims the key for this control, so it reaches KeyDown below rather than
        // the form's default or cancel button.
        Message.Result = 1;
        return;
    }
    TEdit::Dispatch(Message);
}

void TInplaceEdit::KeyDown(WORD& Key, TShiftState Shift) {
    if ((Key == VK_RETURN || Key == VK_ESCAPE) && OnDone) {
        const bool accept = Key == VK_RETURN;
        // Zeroed before the callback so that the key counts as handled.
        Key = 0;
        OnDone(accept);
        return;
    }
    TEdit::KeyDown(Key, Shift);
}

// --- the grid -----------------------------------------------------------------------------

TInspectorGrid::TInspectorGrid(TComponent* AOwner, TInspectorModel& Model)
    : TKeyboardControl(AOwner), model_(Model) {
    // Lets the second press of a double click arrive in MouseDown with ssDouble set.
    SetControlStyle(ControlStyle() + TControlStyle{csDoubleClicks});
    // One menu serves both the value list and the selector; each opening empties and refills it.
    menu_ = new TPopupMenu(this);
}

// Worked out from the client size on each call, nothing is cached. For a client area of 200 by 300
// the selector spans y 2 to 24, the tabs 28 to 48, the rows 49 to 280 and the status line the
// rest; the name column is 200 * 9 / 20 = 90 wide.
TInspectorGrid::TLayout TInspectorGrid::Layout() const {
    TLayout l;
    const int w = ClientWidth(), h = ClientHeight();
    l.Selector = RECT{2, 2, w - 2, 2 + kSelectorHeight};
    const int tabsTop = l.Selector.bottom + 4;
    l.Tabs[0] = RECT{2, tabsTop, 2 + 80, tabsTop + kTabHeight};
    l.Tabs[1] = RECT{l.Tabs[0].right, tabsTop, l.Tabs[0].right + 70, tabsTop + kTabHeight};
    l.Status = RECT{0, h - RowHeight - 2, w, h};
    l.Rows = RECT{0, tabsTop + kTabHeight + 1, w, l.Status.top};
    l.NameWidth = std::max(60, w * 9 / 20);
    return l;
}

RECT TInspectorGrid::ValueRect(int Row) const {
    const TLayout l = Layout();
    // The rectangle stops one pixel short of the row's height and starts one to the right of the
    // name column, which leaves room for the grid lines. With rows starting at 49 and top_ 0, row
    // 2 begins at y = 49 + 2 * 18 = 85. A row scrolled out of view gets a rectangle outside the
    // rows area.
    const int y = l.Rows.top + (Row - top_) * RowHeight;
    return RECT{l.NameWidth + 1, y, l.Rows.right, y + RowHeight - 1};
}

int TInspectorGrid::RowAt(int Y) const {
    const TLayout l = Layout();
    if (Y < l.Rows.top || Y >= l.Rows.bottom)
        return -1;
    // With rows starting at 49 and top_ 0, Y = 90 gives (90 - 49) / 18 = 2.
    const int row = top_ + (Y - l.Rows.top) / RowHeight;
    return row < static_cast<int>(model_.Rows().size()) ? row : -1;
}

void TInspectorGrid::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.SetFont(*Font());
    const TLayout l = Layout();
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(ClientRect());

    // The selector: a sunken box with the inspected instance and a drop arrow.
    RECT box = l.Selector;
    Frame3D(canvas, box, clBtnShadow, clBtnHighlight, 1);
    canvas.Brush().SetColor(clWindow);
    canvas.FillRect(box);
    RECT title = box;
    title.left += 4;
    title.right -= kArrowWidth;
    DrawText(canvas, title, InstanceTitle(model_.Instance()));
    DrawText(canvas, RECT{box.right - kArrowWidth, box.top, box.right, box.bottom}, "\u25BE",
             DT_CENTER);

    for (int i = 0; i < 2; ++i) {
        RECT tab = l.Tabs[i];
        const bool active = static_cast<int>(model_.Page()) == i;
        // The inactive tab is drawn two pixels lower so that the active one stands out; clicks
        // still use the full rectangle.
        if (!active)
            tab.top += 2;
        Frame3D(canvas, tab, clBtnHighlight, clBtnShadow, 1);
        DrawText(canvas, tab, kPageNames[i], DT_CENTER);
    }

    canvas.Brush().SetColor(clWindow);
    canvas.FillRect(l.Rows);
    const auto& rows = model_.Rows();
    for (int i = top_; i < static_cast<int>(rows.size()); ++i) {
        const int y = l.Rows.top + (i - top_) * RowHeight;
        // A row that does not fit whole is not drawn. ScrollToSelected counts whole rows too, so
        // the selected row is not the one cut off.
        if (y + RowHeight > l.Rows.bottom)
            break;
        const TInspectorRow& row = rows[static_cast<std::size_t>(i)];
        const RECT nameCell{0, y, l.NameWidth, y + RowHeight - 1};
        const bool selected = i == selected_;
        canvas.Brush().SetColor(selected ? clHighlight : clWindow);
        canvas.FillRect(nameCell);
        canvas.Font().SetColor(selected ? clHighlightText : clWindowText);
        // The fold sign takes kIndent pixels from here and the name follows it: at depth 0 the
        // sign is at 2 and the name at 14, at depth 1 they are at 14 and 26. MouseDown repeats
        // this formula to find clicks on the sign, so change both together.
        const int indent = 2 + row.Depth * kIndent;
        if (row.Expandable)
            DrawText(canvas, RECT{indent, y, indent + kIndent, y + RowHeight - 1},
                     row.Expanded ? "\u2212" : "+", DT_CENTER);
        DrawText(canvas, RECT{indent + kIndent, y, l.NameWidth - 2, y + RowHeight - 1}, row.Name);
        canvas.Font().SetColor(row.ReadOnly ? clGrayText : clWindowText);
        RECT value = ValueRect(i);
        value.left += 3;
        if (row.HasValueList || row.HasDialog)
            value.right -= kArrowWidth;
        DrawText(canvas, value, row.Value);
        if (row.HasValueList || row.HasDialog) {
            RECT arrow{value.right, y, l.Rows.right, y + RowHeight - 1};
            // A row with both a list and a dialog shows the list's arrow, and a click there
            // likewise prefers the list.
            DrawText(canvas, arrow, row.HasValueList ? "\u25BE" : "\u2026", DT_CENTER);
        }
        // The grid lines.
        canvas.Brush().SetColor(clBtnFace);
        canvas.FillRect(RECT{0, y + RowHeight - 1, l.Rows.right, y + RowHeight});
        canvas.FillRect(RECT{l.NameWidth, y, l.NameWidth + 1, y + RowHeight - 1});
    }
    canvas.Font().SetColor(clWindowText);
    // With no rows selected_ is still 0, hence the test against the row count.
    if (Focused() && !Editing() && selected_ < static_cast<int>(rows.size())) {
        const int y = l.Rows.top + (selected_ - top_) * RowHeight;
        DrawFocusFrame(canvas, RECT{0, y, l.NameWidth, y + RowHeight - 1});
    }
    RECT status = l.Status;
    status.left += 4;
    canvas.Font().SetColor(clMaroon);
    DrawText(canvas, status, status_);
    canvas.Font().SetColor(clWindowText);
}

void TInspectorGrid::Reload() {
    // Typed text is dropped here, not applied: the rows may already have changed, and selected_
    // could now point at another property.
    if (Editing())
        FinishEdit(false);
    const int count = static_cast<int>(model_.Rows().size());
    // The inner max keeps the upper bound from falling below the lower one when there are no rows;
    // selected_ is then 0.
    selected_ = std::clamp(selected_, 0, std::max(0, count - 1));
    ScrollToSelected();
    Invalidate();
}

void TInspectorGrid::SetSelected(int Row) {
    const int count = static_cast<int>(model_.Rows().size());
    if (count == 0)
        return;
    // Leaving a row takes the typed text as Enter would. This must come before selected_ changes,
    // because Apply writes to the selected row.
    if (Editing())
        FinishEdit(true);
    selected_ = std::clamp(Row, 0, count - 1);
    ScrollToSelected();
    Invalidate();
}

void TInspectorGrid::ScrollToSelected() {
    const TLayout l = Layout();
    // With 231 pixels for rows, 231 / 18 = 12 fit. Selecting row 15 from top_ 0 then sets top_ to
    // 15 - 12 + 1 = 4, so rows 4 to 15 show. At least one row is assumed, however low the window.
    const int visible = std::max(1, (l.Rows.bottom - l.Rows.top) / RowHeight);
    if (selected_ < top_)
        top_ = selected_;
    else if (selected_ >= top_ + visible)
        top_ = selected_ - visible + 1;
    top_ = std::max(0, top_);
}

void TInspectorGrid::Resize() {
    TKeyboardControl::Resize();
    // A lower window may have pushed the selected row out of view.
    ScrollToSelected();
}

void TInspectorGrid::StartEdit() {
    const auto& rows = model_.Rows();
    if (selected_ >= static_cast<int>(rows.size()))
        return;
    const TInspectorRow& row = rows[static_cast<std::size_t>(selected_)];
    if (row.ReadOnly)
        return;
    // Made on first use, then hidden and shown again; its visibility is what Editing() reports.
    if (editor_ == nullptr) {
        editor_ = new TInplaceEdit(this);
        editor_->SetBorderStyle(bsNone);
        editor_->OnDone = [this](bool accept) { FinishEdit(accept); };
        editor_->SetParent(this);
    }
    const RECT r = ValueRect(selected_);
    editor_->SetBounds(r.left + 2, r.top + 1, r.right - r.left - 2 - kArrowWidth,
                       r.bottom - r.top - 1);
    editor_->SetText(row.Value);
    editor_->Show();
    editor_->SetFocus();
    editor_->SelectAll();
}

void TInspectorGrid::FinishEdit(bool Accept) {
    if (!Editing())
        return;
    // The text is read and the editor hidden before Apply, since Apply calls Reload, which would
    // otherwise find an edit still running and come back here.
    const std::string text = editor_->Text();
    editor_->Hide();
    if (CanFocus())
        SetFocus();
    if (Accept)
        Apply(text);
}

void TInspectorGrid::Apply(const std::string& Text) {
    // The message replaces the old one, so an accepted value clears an earlier error.
    status_ = model_.SetValue(selected_, Text);
    Reload();
}

void TInspectorGrid::DropDown() {
    const std::vector<std::string> values = model_.Values(selected_);
    if (values.empty())
        return;
    ClearMenu(*menu_);
    const std::string current = model_.Rows()[static_cast<std::size_t>(selected_)].Value;
    TMenuItem* currentItem = nullptr;
    for (const std::string& value : values) {
        auto* item = new TMenuItem(menu_);
        item->SetCaption(value);
        item->SetChecked(value == current);
        // The click comes after this function's locals are gone, so the value is captured by copy.
        // It is applied to the row selected at that moment.
        item->SetOnClick([this, value](TObject*) { Apply(value); });
        menu_->Items()->Add(item);
        if (value == current)
            currentItem = item;
    }
    const RECT r = ValueRect(selected_);
    const POINT p = ClientToScreen(POINT{r.left, r.bottom});
    menu_->Popup(p.x, p.y);
    // The arrows step from the value the row holds, as in a combo box's list.
    const std::vector<TMenuWindow*> open = OpenMenuWindows();
    if (currentItem != nullptr && !open.empty())
        open.back()->SetSelected(currentItem);
}

void TInspectorGrid::OpenSelector() {
    ClearMenu(*menu_);
    for (const std::string& entry : model_.ComponentNames()) {
        auto* item = new TMenuItem(menu_);
        item->SetCaption(entry);
        // Cuts the class off the entry: "Button1: TButton" gives "Button1".
        const std::string name = entry.substr(0, entry.find(':'));
        item->SetOnClick([this, name](TObject*) {
            if (OnSelectComponent)
                OnSelectComponent(name);
        });
        menu_->Items()->Add(item);
    }
    const RECT r = Layout().Selector;
    const POINT p = ClientToScreen(POINT{r.left, r.bottom});
    menu_->Popup(p.x, p.y);
}

void TInspectorGrid::ToggleRow(int Row, bool Open) {
    const auto& rows = model_.Rows();
    if (Row < 0 || Row >= static_cast<int>(rows.size()))
        return;
    const TInspectorRow& row = rows[static_cast<std::size_t>(Row)];
    // Asking for the state a row already has does nothing, so Right on an unfolded row does not
    // rebuild the list.
    if (!row.Expandable || row.Expanded == Open)
        return;
    Open ? model_.Expand(Row) : model_.Collapse(Row);
    Reload();
}

void TInspectorGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKeyboardControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    if (CanFocus() && !Editing())
        SetFocus();
    const TLayout l = Layout();
    if (Inside(l.Selector, X, Y))
        return OpenSelector();
    for (int i = 0; i < 2; ++i)
        if (Inside(l.Tabs[i], X, Y)) {
            model_.SetPage(static_cast<TInspectorModel::TPage>(i));
            // The old indexes belonged to the other page's rows.
            selected_ = top_ = 0;
            status_.clear();
            return Reload();
        }
    const int row = RowAt(Y);
    if (row < 0)
        return;
    const TInspectorRow& r = model_.Rows()[static_cast<std::size_t>(row)];
    const int indent = 2 + r.Depth * kIndent;
    // The first press of the pair has already selected the row. The second runs the dialog when it
    // falls on a value that has one, and otherwise folds or unfolds.
    if (Shift.Contains(ssDouble)) {
        if (X > l.NameWidth && r.HasDialog) {
            status_ = model_.Edit(row);
            Reload();
        } else if (r.Expandable) {
            ToggleRow(row, !r.Expanded);
        }
        return;
    }
    // Must be read before SetSelected, which would make it true for any row. The first click on a
    // value selects its row, a further one starts editing.
    const bool wasSelected = row == selected_;
    SetSelected(row);
    if (r.Expandable && X >= indent && X < indent + kIndent)
        return ToggleRow(row, !r.Expanded);
    if (X > l.NameWidth) {
        if ((r.HasValueList || r.HasDialog) && X >= l.Rows.right - kArrowWidth) {
            if (r.HasValueList)
                return DropDown();
            status_ = model_.Edit(row);
            return Reload();
        }
        if (wasSelected)
            StartEdit();
    }
}

void TInspectorGrid::KeyDown(WORD& Key, TShiftState Shift) {
    // If the base class handles the key and zeroes it, the switch falls to its default and does
    // nothing more.
    TKeyboardControl::KeyDown(Key, Shift);
    const int count = static_cast<int>(model_.Rows().size());
    const bool alt = Shift.Contains(ssAlt), ctrl = Shift.Contains(ssCtrl);
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
        if (alt && Key == VK_DOWN)
            DropDown();
        else
            SetSelected(selected_ + (Key == VK_DOWN ? 1 : -1));
        break;
    case VK_HOME:
        SetSelected(0);
        break;
    case VK_END:
        // With no rows this passes -1, but SetSelected returns before using it.
        SetSelected(count - 1);
        break;
    case VK_RIGHT:
    case VK_ADD:
        ToggleRow(selected_, true);
        break;
    case VK_LEFT:
    case VK_SUBTRACT:
        ToggleRow(selected_, false);
        break;
    case VK_RETURN:
        if (ctrl && count > 0) {
            status_ = model_.Edit(selected_);
            Reload();
        } else {
            StartEdit();
        }
        break;
    case VK_F2:
        StartEdit();
        break;
    case VK_F3:
        OpenSelector();
        break;
    case VK_F4:
        DropDown();
        break;
    case VK_TAB:
        // Plain Tab leaves with Key untouched, so it is not swallowed here.
        if (!ctrl)
            return;
        model_.SetPage(model_.Page() == TInspectorModel::TPage::Properties
                           ? TInspectorModel::TPage::Events
                           : TInspectorModel::TPage::Properties);
        selected_ = top_ = 0;
        Reload();
        break;
    default:
        return;
    }
    // Reached by the handled keys alone; zero tells the caller that the key has been used.
    Key = 0;
}

void TInspectorGrid::Dispatch(TMessage& Message) {
    // Enter edits the row instead of pressing the form's default button.
    if (Message.Msg == CM_WANTSPECIALKEY && Message.WParam == VK_RETURN) {
        Message.Result = 1;
        return;
    }
    TKeyboardControl::Dispatch(Message);
}

} // namespace qeldesigner
