/*
 * Shows the items of a component's collection in a list, with buttons to add, delete and reorder
 * them. The list only draws and reports: a click or arrow key raises OnSelect, the window passes
 * the index to the model, and the model's state is then put back into the list. Buttons go through
 * Run, which makes each edit inside a designer change. Since such a change can replace the
 * components, the window remembers names and the designer's generation and rebuilds its model when
 * the generation differs.
 */
#include "tools/qeldesigner/CollectionEditorWindow.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/controls/StdCtrlPaint.h"
#include "qeledit/framework/draw/GdiFont.h"

#include <algorithm>

namespace qeldesigner {

using namespace fw;

// --- the list -----------------------------------------------------------------------------

TItemList::TItemList(TComponent* AOwner) : TKeyboardControl(AOwner) {}

// Replaces rows and selection together without raising OnSelect, so a refresh cannot start another
// selection; -1 selects no row.
void TItemList::SetItems(std::vector<std::string> Items, int Selected) {
    items_ = std::move(Items);
    selected_ = Selected;
    Invalidate();
}

void TItemList::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.SetFont(*Font());
    RECT client = ClientRect();
    canvas.Brush().SetColor(clWindow);
    canvas.FillRect(client);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const int y = 2 + static_cast<int>(i) * RowHeight;
        const RECT row{2, y, client.right - 2, y + RowHeight};
        const bool selected = static_cast<int>(i) == selected_;
        canvas.Brush().SetColor(selected ? clHighlight : clWindow);
        canvas.FillRect(row);
        canvas.Font().SetColor(selected ? clHighlightText : clWindowText);
        RECT text = row;
        text.left += 4;
        DrawControlText(canvas, text, items_[i], DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX,
                        true);
        if (selected && Focused())
            DrawFocusFrame(canvas, row);
    }
    canvas.Font().SetColor(clWindowText);
}

void TItemList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKeyboardControl::MouseDown(Button, Shift, X, Y);
    if (CanFocus())
        SetFocus();
    // Division rounds toward zero, so Y = 0 or 1 would also give row 0; the test for Y >= 2 keeps
    // the top margin from selecting it.
    const int row = (Y - 2) / RowHeight;
    if (Button == mbLeft && Y >= 2 && row < static_cast<int>(items_.size()) && OnSelect)
        OnSelect(row);
}

void TItemList::KeyDown(WORD& Key, TShiftState Shift) {
    TKeyboardControl::KeyDown(Key, Shift);
    if ((Key != VK_UP && Key != VK_DOWN) || items_.empty())
        return;
    // Clamping stops at both ends and also covers no selection: from -1, Down gives 0 and Up gives
    // -2, raised to 0.
    const int next =
        std::clamp(selected_ + (Key == VK_DOWN ? 1 : -1), 0, static_cast<int>(items_.size()) - 1);
    // Marks the key as handled, even at an end of the list where the selection stays put.
    Key = 0;
    if (OnSelect)
        OnSelect(next);
}

// --- the window ---------------------------------------------------------------------------

TCollectionEditorWindow::TCollectionEditorWindow(TComponent* AOwner, TFormDesigner& Designer)
    : TForm(AOwner), designer_(Designer) {
    SetBorderStyle(bsSizeable);
    SetBounds(0, 0, 300, 220);
    list_ = new TItemList(this);
    list_->SetParent(this);
    list_->SetBounds(8, 8, 180, ClientHeight() - 16);
    list_->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    list_->OnSelect = [this](int index) {
        if (model_ != nullptr) {
            model_->SelectItem(index);
            ShowSelection();
        }
    };
    // The commands reach model_ through the window when clicked, so they use the current model
    // after a rebuild; Run has already checked that there is one.
    add_ = MakeButton("&Add", 8, [this] { model_->Add(); });
    delete_ = MakeButton("&Delete", 40, [this] {
        if (model_->Selected() >= 0)
            model_->Delete(model_->Selected());
    });
    up_ = MakeButton("Move &up", 72, [this] {
        if (model_->Selected() > 0)
            model_->Move(model_->Selected(), model_->Selected() - 1);
    });
    down_ = MakeButton("Move d&own", 104, [this] {
        const int s = model_->Selected();
        if (s >= 0 && s + 1 < model_->Count())
            model_->Move(s, s + 1);
    });
}

TButton* TCollectionEditorWindow::MakeButton(const std::string& Caption, int Top,
                                             std::function<void()> Command) {
    auto* button = new TButton(this);
    button->SetParent(this);
    button->SetCaption(Caption);
    button->SetBounds(ClientWidth() - 100, Top, 92, 25);
    button->SetAnchors(TAnchors{akTop, akRight});
    // Command is captured by value because the handler outlives this call.
    button->SetOnClick([this, Command](TObject*) { Run(Command); });
    return button;
}

void TCollectionEditorWindow::Open(TComponent* Component, const std::string& PropertyName) {
    model_ = std::make_unique<TCollectionEditorModel>(&designer_, Component, PropertyName);
    // The name is kept, not the pointer, as a rebuilt component is a different object.
    componentName_ = Component->Name();
    propertyName_ = PropertyName;
    generation_ = designer_.Generation();
    SetCaption(model_->Caption());
    Reload();
}

void TCollectionEditorWindow::Run(const std::function<void()>& Command) {
    if (model_ == nullptr)
        return;
    // Read before the change, which can alter the selection or cause the model to be replaced.
    const int selected = model_->Selected();
    designer_.Change(Command);
    // The designer's change may have made the components anew; keep the item chosen.
    Reload();
    // If nothing is selected any more, the nearest remaining item is taken: with item 2 of three
    // deleted, min(2, 1) selects item 1.
    if (model_ != nullptr && model_->Selected() < 0 && selected >= 0 && model_->Count() > 0)
        model_->SelectItem(std::min(selected, model_->Count() - 1));
    ShowSelection();
}

void TCollectionEditorWindow::Reload() {
    if (model_ != nullptr && generation_ != designer_.Generation()) {
        // Saved before the old model goes, since the new one is built from scratch.
        const int selected = model_->Selected();
        model_.reset();
        // Looks the component up by name under the present root. If it is gone, the window hides
        // and the listener is told that nothing is selected.
        TComponent* component = designer_.GetRoot()->FindComponent(componentName_);
        if (component == nullptr) {
            Hide();
            if (OnSelectItem)
                OnSelectItem(nullptr, nullptr);
            return;
        }
        model_ = std::make_unique<TCollectionEditorModel>(&designer_, component, propertyName_);
        generation_ = designer_.Generation();
        // An index beyond the new count is dropped here; Run then picks the nearest item.
        if (selected >= 0 && selected < model_->Count())
            model_->SelectItem(selected);
    }
    if (model_ != nullptr)
        list_->SetItems(model_->Items(), model_->Selected());
}

// Sends the model's state to the list first, then tells the listener which item and component are
// current.
void TCollectionEditorWindow::ShowSelection() {
    list_->SetItems(model_->Items(), model_->Selected());
    if (OnSelectItem)
        OnSelectItem(model_->SelectedItem(), model_->Component());
}

} // namespace qeldesigner
