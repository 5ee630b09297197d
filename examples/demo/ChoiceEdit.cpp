#include "examples/demo/ChoiceEdit.h"

#include "examples/demo/ChoicePopup.h"

using namespace fw;

TDemoChoiceEdit::TDemoChoiceEdit(TComponent* AOwner)
    : TQelEdit(AOwner), choices_{"Apple", "Banana", "Cherry", "Damson", "Elderberry"} {
    TQelEditButton* button = QelFixedEditButtonCollection()->Add();
    button->SetQelIdName("drop");
    button->SetQelCaption("v");
    button->SetQelWidth(18);
    button->SetQelDefault(true);
    button->SetQelHint("Open the list of choices");
    button->SetQelOnClick([this](TObject*) { DropButtonClick(); });
    dropButtonId_ = button->ID();
}

void TDemoChoiceEdit::SetChoices(std::vector<std::string> Value) {
    choices_ = std::move(Value);
}

TDemoChoicePopup* TDemoChoiceEdit::Popup() const {
    return dynamic_cast<TDemoChoicePopup*>(QelPopupWindow());
}

TQelEditButton* TDemoChoiceEdit::DropButton() const {
    return static_cast<TQelEditButton*>(QelFixedEditButtonCollection()->FindItemID(dropButtonId_));
}

void TDemoChoiceEdit::QelCreatePopupWindow() {
    if (QelPopupWindow() == nullptr) {
        SetQelPopupWindow(new TDemoChoicePopup(this));
        SetQelPopupButton(DropButton());
    }
    Popup()->SetChoices(choices_, Width());
}

void TDemoChoiceEdit::DropButtonClick() {
    if (QelIsPopupVisible())
        QelPopupWindow()->QelHidePopup(false);
    else
        QelShowPopupWindow();
}
