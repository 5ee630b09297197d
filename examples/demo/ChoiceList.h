#pragma once
// The list inside the demo's popup: one line per choice, at most VisibleLines of them shown at a
// time. One line is selected (highlighted): the pointer moving over a line selects it, Up and
// Down move the selection, the wheel scrolls; releasing the left button over a line picks it.

#include "qeledit/framework/controls/CustomControl.h"
#include "qeledit/framework/controls/ListPosition.h"

#include <functional>
#include <string>
#include <vector>

class TDemoChoiceList : public fw::TCustomControl {
public:
    static constexpr int ItemHeight = 18;
    static constexpr int VisibleLines = 6;

    explicit TDemoChoiceList(fw::TComponent* AOwner);

    const std::vector<std::string>& Items() const { return items_; }
    // Selects nothing and scrolls to the top.
    void SetItems(std::vector<std::string> Value);
    // The selected line, -1 for none; selecting scrolls it into view.
    int ItemIndex() const { return position_.ItemIndex(); }
    void SetItemIndex(int Value);
    // Moves the selection by Delta lines, staying inside the list.
    void MoveSelection(int Delta);
    // The first line shown.
    int TopIndex() const { return position_.TopIndex(); }
    void SetTopIndex(int Value);
    // The lines shown at once: the list's height in lines.
    int PageLines() const;

    std::function<void(int Index)> OnPick;

    void Dispatch(fw::TMessage& Message) override;

protected:
    void Paint() override;
    void MouseMove(fw::TShiftState Shift, int X, int Y) override;
    void MouseUp(fw::TMouseButton Button, fw::TShiftState Shift, int X, int Y) override;

private:
    int IndexAt(int Y) const;

    std::vector<std::string> items_;
    fw::TListPosition position_;
};
