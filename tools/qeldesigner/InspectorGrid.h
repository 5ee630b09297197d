#pragma once
// The object inspector's window content, owner-painted from TInspectorModel: the component
// selector on top, the Properties and Events tabs, then one row per property (name | value),
// and a status line that shows why a value was refused.
//
// Keys: Up / Down / Home / End choose a row, Right and Left (or + and -) unfold and fold it,
// Enter or F2 edits its value in place (Enter takes it, Esc leaves it), Alt+Down or F4 drops its
// values down, Ctrl+Enter runs its dialog, Ctrl+Tab changes the page, F3 opens the selector.

#include "tools/qeldesigner/InspectorModel.h"
#include "tools/qeldesigner/KeyboardControl.h"

#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/PopupMenu.h"

#include <functional>
#include <memory>
#include <string>

namespace qeldesigner {

// The value being typed: Enter and Esc stay with it instead of going to the form.
class TInplaceEdit : public fw::TEdit {
public:
    explicit TInplaceEdit(fw::TComponent* AOwner) : TEdit(AOwner) {}
    std::function<void(bool Accept)> OnDone;

protected:
    void Dispatch(fw::TMessage& Message) override;
    void KeyDown(fw::WORD& Key, fw::TShiftState Shift) override;
};

class TInspectorGrid : public TKeyboardControl {
public:
    TInspectorGrid(fw::TComponent* AOwner, TInspectorModel& Model);

    TInspectorModel& Model() const { return model_; }
    int Selected() const { return selected_; }
    void SetSelected(int Row);
    const std::string& Status() const { return status_; }
    // Reads the model's rows again (after a change of the form or of what is inspected).
    void Reload();
    void StartEdit();
    bool Editing() const { return editor_ != nullptr && editor_->Visible(); }
    TInplaceEdit* Editor() const { return editor_; }
    // The row's value list as a menu under its value with the current value highlighted
    // (Alt+Down or F4 open it); choosing one sets it, Esc keeps the value.
    void DropDown();

    // The selector chose a component by name.
    std::function<void(const std::string& Name)> OnSelectComponent;

    struct TLayout {
        fw::RECT Selector;
        fw::RECT Tabs[2];
        fw::RECT Rows; // where the rows lie
        int NameWidth;
        fw::RECT Status;
    };
    TLayout Layout() const;
    // The rectangle of a row's value (for the in-place editor and the drop-down).
    fw::RECT ValueRect(int Row) const;
    static constexpr int RowHeight = 18;

protected:
    void Paint() override;
    void MouseDown(fw::TMouseButton Button, fw::TShiftState Shift, int X, int Y) override;
    void KeyDown(fw::WORD& Key, fw::TShiftState Shift) override;
    void Dispatch(fw::TMessage& Message) override;
    void Resize() override;

private:
    void FinishEdit(bool Accept);
    void Apply(const std::string& Text);
    void OpenSelector();
    void ToggleRow(int Row, bool Open);
    int RowAt(int Y) const;
    void ScrollToSelected();

    TInspectorModel& model_;
    int selected_ = 0;
    int top_ = 0; // the first row shown
    std::string status_;
    TInplaceEdit* editor_ = nullptr; // owned as a component
    fw::TPopupMenu* menu_ = nullptr; // owned as a component
};

} // namespace qeldesigner
