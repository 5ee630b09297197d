#include "qeledit/components/QelSpecialEdit.h"

#include "qeledit/components/QelEditButtons.h"
#include "qeledit/framework/base/ShortCut.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/classes/PropertyBuilder.h"
#include "qeledit/framework/controls/ControlsTracker.h"

using namespace fw;

void TQelSpecialEdit::Publish(TPropertyBuilder<TQelSpecialEdit>& p) {
    using E = TQelSpecialEdit;
    p.Bool("QelFixedButtonsBeforeCustom", &E::QelFixedButtonsBeforeCustom,
           &E::SetQelFixedButtonsBeforeCustom, false);
}

TQelSpecialEdit::TQelSpecialEdit(TComponent* AOwner) : TQelEdit(AOwner) {
    TQelEditButton* button = QelFixedEditButtonCollection()->Add();
    searchButtonId_ = button->ID();
    button->SetQelDefault(true);
    // The item's events may be copied into another edit's button; the copy must not call
    // into this edit once it is gone.
    const TControlTracker alive(this);
    button->SetQelOnClick([this, alive](TObject* Sender) {
        if (alive.Alive())
            SearchButtonClick(Sender);
    });
    button->SetQelResBmpName("QelBmp_Search");
    button->SetQelShortCut(ShortCut(VK_F3, {}));
    button->SetQelHint("search");
}

TQelEditButton* TQelSpecialEdit::QelSearchButton() const {
    return static_cast<TQelEditButton*>(
        QelFixedEditButtonCollection()->FindItemID(searchButtonId_));
}

void TQelSpecialEdit::SearchButtonClick(TObject*) {
    QelDoSearchButtonClick();
}

void TQelSpecialEdit::QelDoSearchButtonClick() {}
