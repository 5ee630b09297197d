#pragma once
// TQelCustomEdit: a masked edit that carries buttons inside its client area. The buttons are the
// items of two collections, the custom buttons (published as QelButtons) and the fixed buttons
// that derived classes add. Each side's buttons stand in a panel of their own, a child window at
// that edge, and the edit's formatting rectangle runs between the two panels.
//
// Layout: Layout() works out the panels, the text band and each button's place in one pass;
// the text rectangle (set when the window is made and on every WM_SIZE and focus change), the
// panels and buttons (laid out on WM_SIZE and on focus changes) and the aligned paint all take
// them from there. Changing a button or a layout property recreates the window, which brings
// both up to date. The collections tell the edit of changes and clicks through their slots.
//
// The unit is split over several files: construction and layout (QelCustomEdit.cpp), keys and
// focus (QelCustomEditKeys.cpp), aligned painting (QelCustomEditPaint.cpp) and the popup
// window protocol (QelCustomEditPopup.cpp). TQelEdit publishes the properties.

#include "qeledit/components/QelEditLayout.h"
#include "qeledit/components/QelEditTypes.h"
#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/ControlCanvas.h"
#include "qeledit/framework/controls/MaskEdit.h"
#include "qeledit/framework/controls/Panel.h"

#include <array>
#include <memory>
#include <string>

class TQelEditButton;
class TQelEditButtons;
class TQelPopupBase;

class QEL_API TQelCustomEdit : public fw::TCustomMaskEdit {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TQelCustomEdit, fw::TCustomMaskEdit>("TQelCustomEdit");
    fw::TClass ClassType() const override { return &ClassInfo; }

    explicit TQelCustomEdit(fw::TComponent* AOwner);
    ~TQelCustomEdit() override;

    // The custom buttons, made on first use; the writer copies the given collection.
    TQelEditButtons* QelButtons() const { return Buttons(&TAttached::CustomButtons); }
    void SeTQELEditButtons(const TQelEditButtons* Value);
    // The fixed buttons of a derived class, made on first use; the writer copies the given
    // collection.
    TQelEditButtons* QelFixedEditButtonCollection() const {
        return Buttons(&TAttached::FixedButtons);
    }
    void SetQelFixedEditButtonCollection(const TQelEditButtons* Value);

    // Writers of layout properties recreate the window, also for the current value.
    bool QelFlat() const { return flat_; }
    void SetQELFlat(bool Value);
    bool Ctl3D() const { return GetCtl3d(); }
    bool GetCtl3d() const;
    void SetCtl3d(bool Value);
    bool QelFixedButtonsBeforeCustom() const { return fixedBeforeCustom_; }
    void SetQelFixedButtonsBeforeCustom(bool Value);
    // The alignment of the text while the edit has no focus; writing it only repaints.
    fw::TAlignment QelAlignment() const { return alignment_; }
    void SetQelAlignment(fw::TAlignment Value);

    // Fired after a button's own QelOnClick, with the edit as sender.
    const TQelButtonClickEvent& QelButtonOnClick() const { return Seen().ButtonOnClick; }
    void SetQelButtonOnClick(TQelButtonClickEvent Value) {
        Attached().ButtonOnClick = std::move(Value);
    }

    // All check buttons at once (custom buttons first): reads True when none is unchecked.
    bool QelChecked() const { return GetQelChecked(); }
    bool GetQelChecked() const;
    void SetQelChecked(bool Value);
    // Ignoring letter case, custom buttons first; Exception "Button <Name> does not exists".
    TQelEditButton* GetQelButtonByIdname(const std::string& Name) const;

    // Where the panels, the text band and the buttons stand now.
    TQelEditLayout Layout() const;
    // The summed widths of the currently visible buttons of each side, both collections.
    int QelGetLeftButtonsWidth() const;
    int QelGetRightButtonsWidth() const;
    // The edit focused flag, as QelSetFocused last set it.
    bool QelEditFocused() const { return focused_; }
    // The side panels; nullptr while a side has no button.
    fw::TPanel* QelLeftPanel() const { return Seen().LeftPanel; }
    fw::TPanel* QelRightPanel() const { return Seen().RightPanel; }

    // The popup window of a derived class and the button that opens it (both may be nullptr).
    TQelPopupBase* QelPopupWindow() const { return Seen().PopupWindow; }
    TQelEditButton* QelPopupButton() const { return Seen().PopupButton; }
    bool QelIsPopupVisible() const;
    // The listener the edit sets on its popup window at every showing.
    void HidePopupWindowEvent(fw::TObject* sender, bool UseNewValue);

    // Hooks for derived edits, in this order.
    virtual std::string QelGetDisplayText();
    virtual void QelUpdateButtonsFocusedStatus();
    virtual void QelCreatePopupWindow();
    virtual void QelShowPopupWindow();
    virtual bool QelCanSetValueFromPopup();
    virtual void QelSetFocused(bool Value);

    // Where the own paint starts the text: X the horizontal margin, Y the top offset.
    fw::POINT GetTextMargins();

    void Dispatch(fw::TMessage& Message) override;

protected:
    void CreateParams(fw::TCreateParams& Params) override;
    // The buttons' widths scale with the edit.
    void ChangeScale(int Multiplier, int Divider, const fw::RECT& Original) override;
    void KeyDown(fw::WORD& Key, fw::TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void DblClick() override;
    void DoEnter() override;
    void DoExit() override;
    // Forgets a popup window that goes away.
    void Notification(fw::TComponent* AComponent, fw::TOperation Operation) override;

    // Sends EM_SETRECTNP for the room between the side panels (makes the window if needed).
    void QelSetRectNP();
    // Makes, places and frees the side panels and places the buttons in them.
    void ResizeControls();

    void WMSize(fw::TMessage& Message);
    void WMPaint(fw::TMessage& Message);
    void CMEnter(fw::TMessage& Message);
    void CMExit(fw::TMessage& Message);
    void CMEnabledChanged(fw::TMessage& Message);
    void CMCancelMode(fw::TMessage& Message);

    // A derived edit sets both together in its QelCreatePopupWindow.
    void SetQelPopupWindow(TQelPopupBase* Value) { Attached().PopupWindow = Value; }
    void SetQelPopupButton(TQelEditButton* Value) { Attached().PopupButton = Value; }
    // The canvas of the own paint, made at its first use.
    fw::TControlCanvas* QelPaintCanvas() const { return Seen().PaintCanvas.get(); }

private:
    // Presses at most one button for Key with Shift, in the button search order.
    void InternalKeyDown(const fw::WORD& Key, fw::TShiftState Shift);
    // Makes the side's panel when needed and sets all its properties again.
    void PreparePanel(fw::TPanel*& Panel, const fw::RECT& Bounds);
    // The layout; without Places, only the panels and the text band (no list of buttons).
    TQelEditLayout Measure(bool Places) const;
    // The text band and the panels of one layout.
    void LayOut(const TQelEditLayout& Plan);
    void SetRectNP(fw::RECT TextBand);
    void ResizeControls(const TQelEditLayout& Plan);
    // What an edit holds once it has buttons, side panels, a popup or a paint of its own: most
    // edits of a large form have none of these.
    struct TAttached {
        std::unique_ptr<TQelEditButtons> CustomButtons;
        std::unique_ptr<TQelEditButtons> FixedButtons;
        fw::TPanel* LeftPanel = nullptr;  // owned by the edit as a component
        fw::TPanel* RightPanel = nullptr; // likewise
        TQelButtonClickEvent ButtonOnClick;
        std::unique_ptr<fw::TControlCanvas> PaintCanvas;
        TQelEditButton* PopupButton = nullptr;
        TQelPopupBase* PopupWindow = nullptr;
    };
    // Made on the first call.
    TAttached& Attached() const;
    // The made one, else one that holds nothing (for reading).
    const TAttached& Seen() const;
    // Makes the collection on first use (most edits of a form never have fixed buttons, many no
    // buttons at all); nullptr once the edit has freed its buttons.
    TQelEditButtons* Buttons(std::unique_ptr<TQelEditButtons> TAttached::*Slot) const;
    // The two collections in the button search order; nullptr for one not made yet, which holds
    // no buttons.
    TQelEditButtons* FirstSearched() const;
    TQelEditButtons* SecondSearched() const;
    // Both, custom first; nullptr for one not made yet.
    std::array<TQelEditButtons*, 2> BothCollections() const;

    mutable std::unique_ptr<TAttached> attached_;
    fw::TAlignment alignment_ = fw::taLeftJustify;
    bool buttonsFreed_ = false;
    bool fixedBeforeCustom_ = false;
    bool flat_ = false;
    bool focused_ = false;
};

// The edit with its properties published; it adds no operations of its own.
class QEL_API TQelEdit : public TQelCustomEdit {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TQelEdit, TQelCustomEdit>("TQelEdit");
    fw::TClass ClassType() const override { return &ClassInfo; }
    static void Publish(fw::TPropertyBuilder<TQelEdit>& p);

    explicit TQelEdit(fw::TComponent* AOwner) : TQelCustomEdit(AOwner) {}
};
