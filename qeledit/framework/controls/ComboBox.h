#pragma once
// TComboBox: a line that shows one of its Items, with a drop button that opens the whole list in
// a popup below it. csDropDown puts an edit in the line (any text may be typed); csDropDownList
// has none: the line shows the chosen item, and typed characters find one. The list opens by the
// button, Alt+Down or F4, and closes by Enter or a click on an item (taking it), or by Esc, the
// button again or a press anywhere else (keeping what was chosen before). It is a popup by the
// rules every popup follows (PopupTracker): the wheel scrolls it while it is open. Closed, Up and
// Down (and the wheel) step through the items.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/controls/CustomControl.h"

#include <string>
#include <vector>

namespace fw {

class TCustomEdit;
class TListBox;

enum TComboBoxStyle { csDropDown, csDropDownList };

QEL_API const std::vector<std::string>& ComboBoxStyleNames();

class QEL_API TComboBox : public TCustomControl {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TComboBox, TCustomControl>("TComboBox");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TComboBox>& p);

    // csDropDown, 145 x 21, eight lines dropped down, a tab stop.
    explicit TComboBox(TComponent* AOwner);
    ~TComboBox() override;

    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle Value);
    TStrings* Items() const;
    void SetItems(TStrings* Value);
    // The chosen item, -1 for none (in csDropDown also when the text is no item).
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int Value);
    // csDropDown: the edit's text; csDropDownList: the chosen item's. Setting it chooses the
    // item of that text (csDropDownList: only an item's text is taken).
    std::string Text() const;
    void SetText(const std::string& Value);
    // How many lines the open list shows before it scrolls; at least 1.
    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int Value);
    bool Sorted() const;
    void SetSorted(bool Value);

    bool DroppedDown() const;
    void SetDroppedDown(bool Value);
    // The open list (for reading its state); it lives as long as the combo box.
    TListBox* DropList() const;
    // The line's edit in csDropDown, else nullptr.
    TCustomEdit* Edit() const;
    // The drop button, in client coordinates: one geometry for painting and pressing.
    RECT ButtonRect() const;

    // The text changed (typed, or an item chosen).
    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent Value) { onChange_ = std::move(Value); }
    // The user chose an item (from the list or with the keys); OnClick too when it is another.
    const TNotifyEvent& OnSelect() const { return onSelect_; }
    void SetOnSelect(TNotifyEvent Value) { onSelect_ = std::move(Value); }
    const TNotifyEvent& OnDropDown() const { return onDropDown_; }
    void SetOnDropDown(TNotifyEvent Value) { onDropDown_ = std::move(Value); }
    const TNotifyEvent& OnCloseUp() const { return onCloseUp_; }
    void SetOnCloseUp(TNotifyEvent Value) { onCloseUp_ = std::move(Value); }

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;

private:
    class TInnerEdit;
    class TDropList;

    // The keys every part of the combo box shares; true when Key was used.
    bool ComboKey(WORD Key, TShiftState Shift);
    void DropDown();
    // Closes the list; Take: its current line becomes the choice.
    void CloseUp(bool Take);
    // The user chose Index: the text follows, then OnChange and OnSelect.
    void Choose(int Index);
    void EditChanged();
    void LayOutEdit();

    TComboBoxStyle style_ = csDropDown;
    int itemIndex_ = -1;
    int dropDownCount_ = 8;
    std::string listText_;       // csDropDownList's shown text; csDropDown keeps it in the edit
    TInnerEdit* edit_ = nullptr; // owned as a component
    TDropList* list_ = nullptr;  // owned as a component
    bool choosing_ = false;      // the edit's change comes from Choose
    TNotifyEvent onChange_;
    TNotifyEvent onSelect_;
    TNotifyEvent onDropDown_;
    TNotifyEvent onCloseUp_;
};

} // namespace fw
