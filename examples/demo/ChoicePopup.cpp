#include "examples/demo/ChoicePopup.h"

#include "examples/demo/ChoiceList.h"

using namespace fw;

TDemoChoicePopup::TDemoChoicePopup(TComponent* AOwner) : TQelPopupBase(AOwner) {
    list_ = new TDemoChoiceList(this);
    list_->SetParent(this);
    list_->OnPick = [this](int Index) {
        chosen_ = Index;
        QelHidePopup(true);
    };
}

void TDemoChoicePopup::SetChoices(const std::vector<std::string>& Choices, int Width) {
    list_->SetItems(Choices);
    const int height = static_cast<int>(Choices.size()) * TDemoChoiceList::ItemHeight;
    // The list sits inside the popup's one-pixel border.
    SetBounds(Left(), Top(), Width, height + 2);
    list_->SetBounds(0, 0, Width - 2, height);
}

std::string TDemoChoicePopup::QelGetText() {
    if (chosen_ < 0 || chosen_ >= static_cast<int>(list_->Items().size()))
        return {};
    return list_->Items()[static_cast<std::size_t>(chosen_)];
}

Variant TDemoChoicePopup::QelGetId() {
    return chosen_ < 0 ? Variant::Null() : Variant(chosen_);
}
