#pragma once
// The demo's derived edit: a TQelEdit whose default button (the arrow; also Alt+Down) opens a
// list of choices below it, with the current text selected, and closes it again. While the list
// is open, Up and Down move its selection and Enter takes it; Esc, a click elsewhere or a focus
// change close it without a value. A picked choice becomes the text.

#include "qeledit/components/QelEdit.h"

#include <string>
#include <vector>

class TDemoChoicePopup;

class TDemoChoiceEdit : public TQelEdit {
public:
    static constexpr fw::TClassInfo ClassInfo =
        fw::DescribeClass<TDemoChoiceEdit, TQelEdit>("TDemoChoiceEdit");
    fw::TClass ClassType() const override { return &ClassInfo; }

    explicit TDemoChoiceEdit(fw::TComponent* AOwner);

    const std::vector<std::string>& Choices() const { return choices_; }
    void SetChoices(std::vector<std::string> Value);
    // nullptr until the list was opened once.
    TDemoChoicePopup* Popup() const;
    TQelEditButton* DropButton() const;

protected:
    void QelCreatePopupWindow() override;
    void KeyDown(fw::WORD& Key, fw::TShiftState Shift) override;

private:
    void DropButtonClick();

    std::vector<std::string> choices_;
    int dropButtonId_ = -1; // by ID: a copied collection frees its items
};
