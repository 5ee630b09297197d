#pragma once
// TQelEditButton: one button of an edit (an item of a TQelEditButtons). The item keeps what
// decides where and when its button shows and how keys reach it; caption, glyph, hint, group,
// down and check state live in its inner speed button, which the item owns (its component owner
// is the edit) and which the edit's layout places into a side panel.
//
// The item knows its edit only as the component that owns its collection. A click of the inner
// speed button first fires QelOnClick with the edit as sender and then tells the collection
// (its TQelEditButtonHost slot), which passes it up to the edit's QelButtonOnClick; only then does
// a check button toggle, so both events still read the old QelChecked.
//
// Writers of layout data (QelIdName, QelWidth, QelPosition, QelVisible, QelAutoHide,
// QelCaption) notify the collection, which tells the edit to lay its buttons out again.

#include "qeledit/components/QelEditTypes.h"
#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/ShortCut.h"
#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/graphics/Bitmap.h"

#include <functional>
#include <memory>
#include <string>

class TQelEditButton;
class TQelSpeedbutton;

namespace fw {
class TComponent;
class TWinControl;
} // namespace fw

// Where an item's clicks go up: the collection that holds the items carries this slot, and the
// collection's owner (the edit) sets it.
class QEL_API TQelEditButtonHost {
public:
    using TButtonClick = std::function<void(TQelEditButton*)>;
    // Called after the item's own QelOnClick, while the item is still alive.
    const TButtonClick& OnButtonClick() const { return onButtonClick_; }
    void SetOnButtonClick(TButtonClick Value) { onButtonClick_ = std::move(Value); }

protected:
    ~TQelEditButtonHost() = default;

private:
    TButtonClick onButtonClick_;
};

class QEL_API TQelEditButton : public fw::TCollectionItem {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TQelEditButton, fw::TCollectionItem>("TQelEditButton");
    fw::TClass ClassType() const override { return &ClassInfo; }
    static void Publish(fw::TPropertyBuilder<TQelEditButton>& p);

    // Takes the owning edit from Collection's owner when that is a component.
    explicit TQelEditButton(fw::TCollection* Collection);
    ~TQelEditButton() override;

    // From another edit button: every published property (the click event among them).
    void Assign(const fw::TPersistent* Source) override;

    // The edit, as the owner of the inner speed button.
    fw::TComponent* QelEdit() const;
    TQelSpeedbutton* QelSpeedButton() const { return button_; }

    int QelGroupIndex() const;
    void SetQelGroupIndex(int Value);
    const std::string& QelIdName() const { return idName_; }
    void SetQelIdName(const std::string& Value);
    const fw::TNotifyEvent& QelOnClick() const;
    void SetQelOnClick(fw::TNotifyEvent Value);
    int QelWidth() const { return width_; }
    void SetQelWidth(int Value);
    TQelEditButtonPosition QelPosition() const { return position_; }
    void SetQelPosition(TQelEditButtonPosition Value);
    // The identifier follows the caption until it has a value of its own.
    std::string QelCaption() const { return GetQelCaption(); }
    std::string GetQelCaption() const;
    void SetQelCaption(const std::string& Value);
    fw::TBitmap* QelGlyph() const { return GetQelGlyph(); }
    fw::TBitmap* GetQelGlyph() const;
    // Copies Value and forgets the resource name.
    void SetQelGlyph(const fw::TBitmap* Value);
    int QelNumGlyphs() const { return GetQelNumGlyphs(); }
    int GetQelNumGlyphs() const;
    void SetQelNumGlyphs(int Value);
    std::string QelResBmpName() const { return GetQelResBmpName(); }
    std::string GetQelResBmpName() const;
    void SetQelResBmpName(const std::string& Value);
    fw::TShortCut QelShortCut() const { return shortCut_; }
    void SetQelShortCut(fw::TShortCut Value) { shortCut_ = Value; }
    bool QelDefault() const { return default_; }
    void SetQelDefault(bool Value) { default_ = Value; }
    bool QelEnabled() const { return enabled_; }
    void SetQelEnabled(bool Value);
    std::string QelHint() const { return GetQelHint(); }
    std::string GetQelHint() const;
    void SetQelHint(const std::string& Value);
    bool QelDown() const { return GetQelDown(); }
    bool GetQelDown() const;
    void SetQelDown(bool Value);
    bool QelAllowAllUp() const { return GetQelAllowAllUp(); }
    bool GetQelAllowAllUp() const;
    void SetQelAllowAllUp(bool Value);
    // A check button cycles "0"/"1" with the bitmaps "qelbmp_unchecked"/"qelbmp_checked" and
    // becomes 18 wide; a push button loses caption and glyph.
    TQelEditButtonType QelButtonType() const { return buttonType_; }
    void SetQelButtonType(TQelEditButtonType Value);
    // Only a check button has a state; for a push button reading gives False and writing
    // does nothing.
    bool QelChecked() const { return GetQelChecked(); }
    bool GetQelChecked() const;
    void SetQelChecked(bool Value);
    bool QelVisible() const { return visible_; }
    void SetQelVisible(bool Value);
    // Shown only while the edit has the focus.
    bool QelAutoHide() const { return autoHide_; }
    void SetQelAutoHide(bool Value);

    // "<no name> --> Right ": the identifier (or "<no name>") and the side.
    std::string GetdisplayName() const;
    // The inner speed button's OnClick.
    void OnClickHandler(fw::TObject* Sender);
    // Presses the button from code: the same events as a mouse click, then the value step.
    void QelDoClick();
    // The inner speed button is enabled when Enable and QelEnabled are both True.
    void QELEnableDisableButton(bool Enable);
    // Places the inner speed button and gives it the edit's flat look.
    void QelSetBounds(int ALeft, int ATop, int AWidth, int AHeight, fw::TWinControl* AParent,
                      bool Flat);
    // Takes room in the layout now: always in the designer, else QelVisible and, with
    // QelAutoHide, only while the edit has the focus.
    bool GetQelButtonCurrentlyVisible() const;
    bool QelEditFocused() const { return editFocused_; }
    void SetQelEditFocused(bool Value) { editFocused_ = Value; }
    // QelGlyph is stored only when it did not come from a resource.
    bool QelGlyphStored() const;

protected:
    std::string GetDisplayName() const override { return GetdisplayName(); }

private:
    bool EditEnabled() const;
    void Notify() { Changed(false); }

    // Ordered by size, so that the small ones share the padding (an edit may hold thousands).
    int width_ = 20;
    // Made when a handler is set: most buttons of a form leave the click to the edit.
    std::unique_ptr<fw::TNotifyEvent> onClick_;
    std::string idName_;
    TQelSpeedbutton* button_ = nullptr; // owned by this item; its component owner is the edit
    fw::TControlTracker buttonTracker_{nullptr};
    TQelEditButtonPosition position_ = ebp_right;
    TQelEditButtonType buttonType_ = ebt_normal;
    fw::TShortCut shortCut_ = 0;
    bool default_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    bool autoHide_ = false;
    bool editFocused_ = false;
};
