#pragma once
// The demo's drop-down: a list of choices on a popup window, at most a page of them shown at a
// time. Picking a line (a click, or Enter through the edit) hides the popup with its value
// taken over; the wheel scrolls the list.

#include "qeledit/components/QelPopupBase.h"

#include <string>
#include <vector>

class TDemoChoiceList;

class TDemoChoicePopup : public TQelPopupBase {
public:
    explicit TDemoChoicePopup(fw::TComponent* AOwner);

    // Sizes the popup to show up to a page of lines, Width wide, with Current selected (and
    // scrolled into view) when it is one of them.
    void SetChoices(const std::vector<std::string>& Choices, int Width, const std::string& Current);
    // Hides the popup with the selected line taken over; nothing when no line is selected.
    void PickSelected();
    TDemoChoiceList* List() const { return list_; }
    // The index last picked, -1 before the first pick.
    int Chosen() const { return chosen_; }

    std::string QelGetText() override;
    fw::Variant QelGetId() override;

    void Dispatch(fw::TMessage& Message) override;

private:
    TDemoChoiceList* list_ = nullptr; // owned as a component of the popup
    int chosen_ = -1;
};
