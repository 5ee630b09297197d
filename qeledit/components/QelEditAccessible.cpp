#include "qeledit/components/QelEditAccessible.h"

#include "qeledit/components/QelCustomDBEdit.h"
#include "qeledit/components/QelCustomEdit.h"
#include "qeledit/components/QelEditButton.h"
#include "qeledit/components/QelEditButtons.h"
#include "qeledit/components/QelSpeedbutton.h"

#include "qeledit/framework/base/ShortCut.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/Accessible.h"

using namespace fw;

namespace {

template <typename Visit> void ForEachButton(const TQelCustomEdit& edit, Visit visit) {
    for (TQelEditButtons* buttons : {edit.QelButtons(), edit.QelFixedEditButtonCollection()})
        if (buttons)
            for (int i = 0; i < buttons->Count(); ++i)
                visit(*buttons->GetQELEditButton(i));
}

void DescribeEdit(TControl& control, TAccessibleInfo& info) {
    auto& edit = static_cast<TQelCustomEdit&>(control);
    info.Children.clear();
    ForEachButton(edit, [&](TQelEditButton& item) {
        if (item.QelSpeedButton())
            info.Children.push_back(item.QelSpeedButton());
    });
    // "open": what Alt+Down does, the popup's button (once the popup is made) or the default one.
    TQelEditButton* opener = edit.QelPopupButton();
    ForEachButton(edit, [&](TQelEditButton& item) {
        if (!opener && item.QelDefault())
            opener = &item;
    });
    if (opener && opener->QelEnabled())
        info.Actions.push_back({"open", ShortCutToText(ShortCut(VK_DOWN, {ssAlt})),
                                [opener] { opener->QelDoClick(); }});
}

// The edit control refuses input until the dataset edits, but typing starts the editing: what
// a user can do is what the link allows.
void DescribeDBEdit(TControl& control, TAccessibleInfo& info) {
    auto& edit = static_cast<TQelCustomDBEdit&>(control);
    const bool editable = edit.DataLink()->CanModify();
    info.States.Exclude(TAccessibleState::Editable).Exclude(TAccessibleState::ReadOnly);
    info.States.Include(editable ? TAccessibleState::Editable : TAccessibleState::ReadOnly);
}

// An inner button of an edit (the edit owns it) speaks for its item.
void DescribeInnerButton(TControl& control, TAccessibleInfo& info) {
    auto* edit = dynamic_cast<TQelCustomEdit*>(control.Owner());
    if (!edit)
        return;
    TQelEditButton* found = nullptr;
    ForEachButton(*edit, [&](TQelEditButton& item) {
        if (item.QelSpeedButton() == &control)
            found = &item;
    });
    if (!found)
        return;
    info.Name = found->QelCaption().empty() ? found->QelHint() : found->QelCaption();
    info.Description = found->QelHint();
    info.States.Exclude(TAccessibleState::Checked).Exclude(TAccessibleState::Pressed);
    if (found->QelButtonType() == ebt_checked) {
        info.Role = TAccessibleRole::ToggleButton;
        info.States.Include(TAccessibleState::Checkable);
        if (found->QelChecked())
            info.States.Include(TAccessibleState::Checked);
    } else {
        info.Role = TAccessibleRole::PushButton;
    }
    const std::string keys = found->QelShortCut() ? ShortCutToText(found->QelShortCut()) : "";
    info.Actions.clear();
    info.Actions.push_back({"click", keys, [found] { found->QelDoClick(); }});
}

} // namespace

void RegisterQelEditAccessible() {
    RegisterAccessibleDescriber(&TQelCustomEdit::ClassInfo, DescribeEdit);
    RegisterAccessibleDescriber(&TQelCustomDBEdit::ClassInfo, DescribeDBEdit);
    RegisterAccessibleDescriber(&TQelSpeedbutton::ClassInfo, DescribeInnerButton);
}
