// Keys, focus, enabled state and access to the buttons as a whole.

#include "qeledit/components/QelCustomEdit.h"
#include "qeledit/components/QelEditButtons.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/Form.h"

using namespace fw;

// Focus and enabled state

void TQelCustomEdit::CMEnter(TMessage& Message) {
    const TControlTracker alive(this);
    QelSetFocused(true);
    if (alive.Deleted())
        return;
    TCustomMaskEdit::Dispatch(Message);
}

void TQelCustomEdit::CMExit(TMessage& Message) {
    const TControlTracker alive(this);
    QelSetFocused(false);
    if (alive.Deleted())
        return;
    TCustomMaskEdit::Dispatch(Message);
}

void TQelCustomEdit::CMEnabledChanged(TMessage& Message) {
    for (TQelEditButtons* buttons : BothCollections())
        if (buttons != nullptr)
            buttons->QELEnableDisableButtons(Enabled());
    TCustomMaskEdit::Dispatch(Message);
}

void TQelCustomEdit::DoEnter() {
    const TControlTracker alive(this);
    TCustomMaskEdit::DoEnter();
    // A multi-line EDIT window does not select itself on entry (ES_MULTILINE: CreateParams).
    if (alive.Alive() && AutoSelect())
        SelectAll();
}

// Keys

void TQelCustomEdit::KeyDown(WORD& Key, TShiftState Shift) {
    const TControlTracker alive(this);
    if (Key != 0)
        InternalKeyDown(Key, Shift);
    if (alive.Deleted())
        return;
    TCustomMaskEdit::KeyDown(Key, Shift);
}

void TQelCustomEdit::InternalKeyDown(const WORD& Key, TShiftState Shift) {
    const TShortCut shortCut = ShortCut(static_cast<TVirtualKey>(Key), Shift);
    const bool altDown = Key == VK_DOWN && Shift == TShiftState{ssAlt};
    TQelEditButton* firstEnabled = nullptr;
    TQelEditButton* found = nullptr;
    for (TQelEditButtons* buttons : {FirstSearched(), SecondSearched()}) {
        for (int i = 0; buttons != nullptr && i < buttons->Count() && found == nullptr; ++i) {
            TQelEditButton* button = buttons->GetQELEditButton(i);
            if (button == nullptr || !button->QelEnabled())
                continue;
            if (firstEnabled == nullptr)
                firstEnabled = button;
            if (button->QelShortCut() == shortCut || (button->QelDefault() && altDown))
                found = button;
        }
        if (found != nullptr)
            break;
    }
    if (found != nullptr)
        found->QelDoClick();
    else if (altDown && firstEnabled != nullptr)
        firstEnabled->QelDoClick();
}

void TQelCustomEdit::DblClick() {
    const TControlTracker alive(this);
    TCustomMaskEdit::DblClick();
    if (alive.Deleted())
        return;
    const WORD key = VK_DOWN;
    InternalKeyDown(key, TShiftState{ssAlt});
}

void TQelCustomEdit::KeyPress(char32_t& Key) {
    // A multi-line EDIT window keeps Enter and Esc from the form (ES_MULTILINE: CreateParams).
    if (Key == '\r' || Key == '\x1B') {
        if (TCustomForm* form = GetParentForm(this)) {
            const TControlTracker alive(this);
            form->Perform(CM_DIALOGKEY, static_cast<WPARAM>(Key), 0);
            if (alive.Deleted())
                return;
        }
        if (Key == '\r')
            Key = '\0';
    }
    TCustomMaskEdit::KeyPress(Key);
}

// Access to the buttons

TQelEditButton* TQelCustomEdit::GetQelButtonByIdname(const std::string& Name) const {
    for (const TQelEditButtons* buttons : BothCollections())
        for (int i = 0; buttons != nullptr && i < buttons->Count(); ++i)
            if (TQelEditButton* button = buttons->GetQELEditButton(i);
                button != nullptr && CompareText(button->QelIdName(), Name) == 0)
                return button;
    throw Exception("Button " + Name + " does not exists");
}

bool TQelCustomEdit::GetQelChecked() const {
    for (const TQelEditButtons* buttons : BothCollections())
        for (int i = 0; buttons != nullptr && i < buttons->Count(); ++i)
            if (const TQelEditButton* button = buttons->GetQELEditButton(i);
                button != nullptr && button->QelButtonType() == ebt_checked &&
                !button->QelChecked())
                return false;
    return true;
}

void TQelCustomEdit::SetQelChecked(bool Value) {
    for (TQelEditButtons* buttons : BothCollections())
        for (int i = 0; buttons != nullptr && i < buttons->Count(); ++i)
            if (TQelEditButton* button = buttons->GetQELEditButton(i);
                button != nullptr && button->QelButtonType() == ebt_checked)
                button->SetQelChecked(Value);
}
