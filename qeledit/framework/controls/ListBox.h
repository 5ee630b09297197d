#pragma once
// TListBox: a framed list of lines, one selected (ItemIndex) or, with MultiSelect, any number
// (Selected[i]): a click toggles a line, or with ExtendedSelect selects it alone, Shift reaching
// from the anchor and Ctrl toggling. The keys move the current line (arrows, PgUp/PgDn,
// Home/End, Shift extending), typed characters find the next line that starts with what was
// typed within a second; the wheel scrolls three lines a notch. When the lines overflow, a real
// vertical scroll bar sits at the right. Style lbOwnerDrawFixed hands each line to OnDrawItem.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/controls/CustomControl.h"
#include "qeledit/framework/controls/ListPosition.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class TScrollBar;

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed };
enum TOwnerDrawStateItem { odSelected, odFocused, odDisabled };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
using TDrawItemEvent =
    std::function<void(TWinControl* Control, int Index, RECT Rect, TOwnerDrawState State)>;

QEL_API const std::vector<std::string>& ListBoxStyleNames();

class QEL_API TListBox : public TCustomControl {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TListBox, TCustomControl>("TListBox");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TListBox>& p);

    // 121 x 97, framed, white, a tab stop.
    explicit TListBox(TComponent* AOwner);
    ~TListBox() override;

    TStrings* Items() const { return items_.get(); }
    void SetItems(TStrings* Value);
    // The current line (-1: none). Setting it selects that line alone and scrolls it into view.
    int ItemIndex() const { return position_.ItemIndex(); }
    void SetItemIndex(int Value);
    int TopIndex() const { return position_.TopIndex(); }
    void SetTopIndex(int Value);
    // With MultiSelect, whether line Index is selected; without, whether it is ItemIndex.
    // EListError for an index outside the list.
    bool Selected(int Index) const;
    void SetSelected(int Index, bool Value);
    int SelCount() const;
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool Value);
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool Value) { extendedSelect_ = Value; }
    bool Sorted() const { return items_->Sorted(); }
    void SetSorted(bool Value) { items_->SetSorted(Value); }
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle Value);
    // At least 1 (EInvalidOperation otherwise).
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int Value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);

    // The line at Y in client coordinates, -1 below the last one.
    int ItemAtPos(POINT Pos, bool Existing) const;
    RECT ItemRect(int Index) const;
    // How many whole lines the area beside the scroll bar shows (at least one).
    int PageLines() const;
    // The bar shown while the lines overflow (for reading its state).
    TScrollBar* ScrollBar() const { return scrollBar_; }

    const TDrawItemEvent& OnDrawItem() const { return onDrawItem_; }
    void SetOnDrawItem(TDrawItemEvent Value) { onDrawItem_ = std::move(Value); }

    void Dispatch(TMessage& Message) override;

protected:
    // The line height scales with the control, as its font does.
    void ChangeScale(int Multiplier, int Divider, const RECT& Original) override;
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    // Paints line Index in Rect: the owner-draw event, or the text on its selection colours.
    virtual void DrawItem(int Index, RECT Rect, TOwnerDrawState State);
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;

private:
    void ItemsChanged();
    void UpdateScrollBar();
    // The user moved to line Index (Shift and Ctrl as held): the selection follows, then OnClick.
    void UserSelect(int Index, TShiftState Shift, bool Toggle);
    void SelectRange(int From, int To);

    std::unique_ptr<TStringList> items_;
    TListPosition position_;
    std::vector<bool> selected_; // MultiSelect only, one a line
    int anchor_ = -1;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
    TListBoxStyle style_ = lbStandard;
    int itemHeight_ = 16;
    TBorderStyle borderStyle_ = bsSingle;
    TScrollBar* scrollBar_ = nullptr; // a child, owned as a component
    TDrawItemEvent onDrawItem_;
    std::string typed_;     // what type-to-find has so far
    DWORD lastTypedMs_ = 0; // when its last character came
};

} // namespace fw
