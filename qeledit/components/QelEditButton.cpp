#include "qeledit/components/QelEditButton.h"

#include "qeledit/components/QelSpeedbutton.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/PropList.h"

#include <algorithm>
#include <iterator>
#include <string_view>

using namespace fw;

void TQelEditButton::Publish(TPropertyBuilder<TQelEditButton>& p) {
    using B = TQelEditButton;
    p.Int("QelGroupIndex", &B::QelGroupIndex, &B::SetQelGroupIndex, 0)
        .Str("QelIdName", &B::QelIdName, &B::SetQelIdName, "")
        .Event("QelOnClick", &B::QelOnClick, &B::SetQelOnClick)
        .Int("QelWidth", &B::QelWidth, &B::SetQelWidth, 20)
        .Enum("QelPosition", &B::QelPosition, &B::SetQelPosition, QelEditButtonPositionNames(),
              ebp_right)
        .Str("QelCaption", &B::GetQelCaption, &B::SetQelCaption, "")
        .Object("QelGlyph", &B::GetQelGlyph, &B::SetQelGlyph)
        .Stored(&B::QelGlyphStored)
        .Int("QelNumGlyphs", &B::GetQelNumGlyphs, &B::SetQelNumGlyphs, 2)
        .Str("QelResBmpName", &B::GetQelResBmpName, &B::SetQelResBmpName, "")
        .Int("QelShortCut", &B::QelShortCut, &B::SetQelShortCut, 0)
        .Bool("QelDefault", &B::QelDefault, &B::SetQelDefault, false)
        .Bool("QelEnabled", &B::QelEnabled, &B::SetQelEnabled, true)
        .Str("QelHint", &B::GetQelHint, &B::SetQelHint, "")
        .Bool("QelDown", &B::GetQelDown, &B::SetQelDown, false)
        .Bool("QelAllowAllUp", &B::GetQelAllowAllUp, &B::SetQelAllowAllUp, false)
        .Enum("QelButtonType", &B::QelButtonType, &B::SetQelButtonType, QelEditButtonTypeNames(),
              ebt_normal)
        .Bool("QelChecked", &B::GetQelChecked, &B::SetQelChecked, false)
        .Bool("QelVisible", &B::QelVisible, &B::SetQelVisible, true)
        .Bool("QelAutoHide", &B::QelAutoHide, &B::SetQelAutoHide, false);
}

TQelEditButton::TQelEditButton(TCollection* Collection) : TCollectionItem(Collection) {
    button_ = new TQelSpeedbutton(
        ClassCast<TComponent>(Collection != nullptr ? Collection->GetOwner() : nullptr));
    buttonTracker_ = TControlTracker(button_);
    button_->SetWidth(20);
    button_->SetOnClick([this](TObject* Sender) { OnClickHandler(Sender); });
    button_->SetCursor(crHandPoint);
    button_->SetQelRepeatClick(true);
    button_->SetNumGlyphs(2);
    // A button added to a disabled edit is disabled with it.
    button_->SetEnabled(EditEnabled());
    // Not currently visible until the first layout places it into a panel (and gives it the
    // edit's flat look).
    button_->SetVisible(false);
}

TQelEditButton::~TQelEditButton() {
    // The edit owns the speed button as a component; it may already have freed it.
    if (buttonTracker_.Alive())
        delete button_;
    button_ = nullptr;
}

void TQelEditButton::Assign(const TPersistent* Source) {
    const auto* source = dynamic_cast<const TQelEditButton*>(Source);
    if (source == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    if (source == this)
        return;
    // One recreation of the edit's window for the whole copy.
    TCollection* collection = Collection();
    if (collection != nullptr)
        collection->BeginUpdate();
    const TScopeGuard update([collection] {
        if (collection != nullptr)
            collection->EndUpdate();
    });
    // Every published property, as a form file would carry it (a glyph that came from a
    // resource travels as its name), in the table's order, except that the writers which
    // reset or steer others go first: the type resets the value lists and the width, the
    // caption may take the identifier along, and the group and all-up state decide whether
    // QelDown may be cleared.
    static constexpr std::string_view First[] = {"QelButtonType", "QelCaption", "QelGroupIndex",
                                                 "QelAllowAllUp"};
    const TPropList& properties = ClassInfo.Properties();
    for (std::string_view name : First)
        properties.Find(name)->CopyValue(*source, *this);
    for (const auto& property : properties)
        if (std::find(std::begin(First), std::end(First), property->Name()) == std::end(First) &&
            property->IsStored(*source))
            property->CopyValue(*source, *this);
}

TComponent* TQelEditButton::QelEdit() const {
    return buttonTracker_.Alive() ? button_->Owner() : nullptr;
}

int TQelEditButton::QelGroupIndex() const {
    return button_->GroupIndex();
}

void TQelEditButton::SetQelGroupIndex(int Value) {
    button_->SetGroupIndex(Value);
}

const TNotifyEvent& TQelEditButton::QelOnClick() const {
    static const TNotifyEvent none;
    return onClick_ ? *onClick_ : none;
}

void TQelEditButton::SetQelOnClick(TNotifyEvent Value) {
    if (onClick_)
        *onClick_ = std::move(Value);
    else if (Value)
        onClick_ = std::make_unique<TNotifyEvent>(std::move(Value));
}

void TQelEditButton::SetQelIdName(const std::string& Value) {
    idName_ = Value;
    Notify();
}

void TQelEditButton::SetQelWidth(int Value) {
    // A negative width would turn the panels and the text rectangle inside out.
    if (Value < 0)
        throw EInvalidOperation("The width of an edit button cannot be negative (" +
                                std::to_string(Value) + ")");
    width_ = Value;
    Notify();
}

void TQelEditButton::SetQelPosition(TQelEditButtonPosition Value) {
    position_ = Value;
    Notify();
}

std::string TQelEditButton::GetQelCaption() const {
    return button_->Caption();
}

void TQelEditButton::SetQelCaption(const std::string& Value) {
    if (Trim(idName_).empty() || idName_ == button_->Caption())
        SetQelIdName(Value);
    button_->SetCaption(Value);
    Notify();
}

TBitmap* TQelEditButton::GetQelGlyph() const {
    return button_->GetGlyph();
}

void TQelEditButton::SetQelGlyph(const TBitmap* Value) {
    button_->GetGlyph()->Assign(Value);
    SetQelResBmpName("");
}

int TQelEditButton::GetQelNumGlyphs() const {
    return button_->NumGlyphs();
}

void TQelEditButton::SetQelNumGlyphs(int Value) {
    button_->SetNumGlyphs(Value);
}

std::string TQelEditButton::GetQelResBmpName() const {
    return button_->QelResBmpName();
}

void TQelEditButton::SetQelResBmpName(const std::string& Value) {
    button_->SetQelResBmpName(Value);
}

void TQelEditButton::SetQelEnabled(bool Value) {
    enabled_ = Value;
    button_->SetEnabled(Value);
}

bool TQelEditButton::EditEnabled() const {
    const auto* edit = dynamic_cast<const TControl*>(QelEdit());
    return edit == nullptr || edit->Enabled();
}

std::string TQelEditButton::GetQelHint() const {
    return button_->Hint();
}

void TQelEditButton::SetQelHint(const std::string& Value) {
    button_->SetHint(Value);
}

bool TQelEditButton::GetQelDown() const {
    return button_->Down();
}

void TQelEditButton::SetQelDown(bool Value) {
    button_->SetDown(Value);
}

bool TQelEditButton::GetQelAllowAllUp() const {
    return button_->AllowAllUp();
}

void TQelEditButton::SetQelAllowAllUp(bool Value) {
    button_->SetAllowAllUp(Value);
}

void TQelEditButton::SetQelButtonType(TQelEditButtonType Value) {
    buttonType_ = Value;
    button_->QelValues()->Clear();
    button_->QelResBmpNames()->Clear();
    if (Value == ebt_checked) {
        button_->QelValues()->Add("0");
        button_->QelValues()->Add("1");
        button_->QelResBmpNames()->Add("qelbmp_unchecked");
        button_->QelResBmpNames()->Add("qelbmp_checked");
        button_->SetQelValue("0");
        SetQelWidth(18);
    } else {
        button_->SetQelValue("");
        button_->SetQelResBmpName("");
        button_->GetGlyph()->Assign(nullptr);
    }
}

bool TQelEditButton::GetQelChecked() const {
    return buttonType_ == ebt_checked && button_->QelValue() == "1";
}

void TQelEditButton::SetQelChecked(bool Value) {
    if (buttonType_ == ebt_checked)
        button_->SetQelValue(Value ? "1" : "0");
}

void TQelEditButton::SetQelVisible(bool Value) {
    visible_ = Value;
    Notify();
}

void TQelEditButton::SetQelAutoHide(bool Value) {
    autoHide_ = Value;
    Notify();
}

std::string TQelEditButton::GetdisplayName() const {
    std::string name = Trim(idName_).empty() ? std::string("<no name>") : idName_;
    return name + (position_ == ebp_left ? " --> Left " : " --> Right ");
}

void TQelEditButton::OnClickHandler(TObject*) {
    // A handler may free the edit or this item; the item goes with its speed button.
    const TControlTracker alive(button_);
    TComponent* edit = QelEdit();
    // A copy: a handler may also replace the slot it runs from.
    if (const TNotifyEvent onClick = QelOnClick())
        onClick(edit);
    if (alive.Deleted() || edit == nullptr)
        return;
    // A copy: the handler may free the edit, and the slot with it.
    if (auto* host = dynamic_cast<TQelEditButtonHost*>(Collection()))
        if (const TQelEditButtonHost::TButtonClick onButtonClick = host->OnButtonClick())
            onButtonClick(this);
}

void TQelEditButton::QelDoClick() {
    button_->Click();
}

void TQelEditButton::QELEnableDisableButton(bool Enable) {
    button_->SetEnabled(enabled_ && Enable);
}

void TQelEditButton::QelSetBounds(int ALeft, int ATop, int AWidth, int AHeight,
                                  TWinControl* AParent, bool Flat) {
    button_->SetBounds(ALeft, ATop, AWidth, AHeight);
    button_->SetParent(AParent);
    // The layout repaints the panels: a look that stays needs no repaint of its own.
    if (button_->Flat() != Flat)
        button_->SetFlat(Flat);
}

bool TQelEditButton::GetQelButtonCurrentlyVisible() const {
    const TComponent* edit = QelEdit();
    if (edit != nullptr && edit->ComponentState().Contains(csDesigning))
        return true;
    if (!autoHide_)
        return visible_;
    return visible_ && editFocused_;
}

bool TQelEditButton::QelGlyphStored() const {
    return Trim(button_->QelResBmpName()).empty();
}
