#pragma once
// The demo's drop-down: a list of choices on a popup window. Picking a line hides the popup
// with its value taken over.

#include "qeledit/components/QelPopupBase.h"

#include <string>
#include <vector>

class TDemoChoiceList;

class TDemoChoicePopup : public TQelPopupBase {
public:
    explicit TDemoChoicePopup(fw::TComponent* AOwner);

    // Sizes the popup to show every line, Width wide.
    void SetChoices(const std::vector<std::string>& Choices, int Width);
    TDemoChoiceList* List() const { return list_; }
    // The index last picked, -1 before the first pick.
    int Chosen() const { return chosen_; }

    std::string QelGetText() override;
    fw::Variant QelGetId() override;

private:
    TDemoChoiceList* list_ = nullptr; // owned as a component of the popup
    int chosen_ = -1;
};
