/*
 * Wraps the choice list in a popup and remembers which line was picked. Both ways to pick, the
 * list's OnPick and PickSelected, store the index in chosen_ before hiding the popup with true,
 * because QelGetText and QelGetId answer from it. SetChoices refills and resizes the list but
 * leaves chosen_ alone.
 */
#include "examples/demo/ChoicePopup.h"

#include "examples/demo/ChoiceList.h"

#include <algorithm>

using namespace fw;

TDemoChoicePopup::TDemoChoicePopup(TComponent* AOwner) : TQelPopupBase(AOwner) {
    list_ = new TDemoChoiceList(this);
    list_->SetParent(this);
    list_->OnPick = [this](int Index) {
        chosen_ = Index;
        QelHidePopup(true);
    };
}

void TDemoChoicePopup::SetChoices(const std::vector<std::string>& Choices, int Width,
                                  const std::string& Current) {
    list_->SetItems(Choices);
    const int lines = std::min(static_cast<int>(Choices.size()), TDemoChoiceList::VisibleLines);
    // Eight choices give 6 lines, 6 * 18 = 108 pixels, and a popup 110 high.
    const int height = lines * TDemoChoiceList::ItemHeight;
    // The list sits inside the popup's one-pixel border.
    SetBounds(Left(), Top(), Width, height + 2);
    list_->SetBounds(0, 0, Width - 2, height);
    const auto found = std::find(Choices.begin(), Choices.end(), Current);
    // Comes last, since SetItems clears the selection and scrolling into view needs the new
    // height. Of equal choices the first is selected.
    list_->SetItemIndex(found == Choices.end() ? -1 : static_cast<int>(found - Choices.begin()));
}

void TDemoChoicePopup::PickSelected() {
    if (list_->ItemIndex() < 0)
        return;
    chosen_ = list_->ItemIndex();
    QelHidePopup(true);
}

void TDemoChoicePopup::Dispatch(TMessage& Message) {
    // The wheel comes to the popup while it is open, wherever the focus is.
    if (Message.Msg == WM_MOUSEWHEEL) {
        Message.Result = list_->Perform(Message.Msg, Message.WParam, Message.LParam);
        return;
    }
    TQelPopupBase::Dispatch(Message);
}

// chosen_ may date from an earlier, longer list, so the upper bound is checked as well; out of
// range gives an empty text.
std::string TDemoChoicePopup::QelGetText() {
    if (chosen_ < 0 || chosen_ >= static_cast<int>(list_->Items().size()))
        return {};
    return list_->Items()[static_cast<std::size_t>(chosen_)];
}

Variant TDemoChoicePopup::QelGetId() {
    return chosen_ < 0 ? Variant::Null() : Variant(chosen_);
}
