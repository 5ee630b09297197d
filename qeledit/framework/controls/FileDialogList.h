#pragma once
// The list of the framework's own open dialog: folders first, then files, one line each with a
// small folder or page symbol. One line is current; a click makes it current (and takes the
// focus), Up, Down, Home, End, Page Up and Page Down move it, the wheel scrolls, a double click
// opens. The current line is the selection; with MultiSelect, Ctrl+click adds or removes a
// line and Shift (click or keys) selects the run from the line where the selection started.
// The selection shows in the highlight colours while the list has the focus.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/CustomControl.h"
#include "qeledit/framework/controls/ListPosition.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

struct QEL_API TFileDialogEntry {
    std::string Name;
    bool Folder = false;
    bool operator==(const TFileDialogEntry&) const = default;
};

class QEL_API TFileDialogList : public TCustomControl {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TFileDialogList, TCustomControl>("TFileDialogList");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TFileDialogList(TComponent* AOwner);

    const std::vector<TFileDialogEntry>& Entries() const { return entries_; }
    // Selects nothing and scrolls to the top.
    void SetEntries(std::vector<TFileDialogEntry> Value);
    // -1 for none; selecting scrolls the line into view and calls OnSelect.
    int ItemIndex() const { return position_.ItemIndex(); }
    void SetItemIndex(int Value);
    const TFileDialogEntry* Selected() const;
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool Value);
    bool IsMarked(int Index) const;
    // The selected files, in list order (folders do not count).
    std::vector<std::string> MarkedFiles() const;
    int TopIndex() const { return position_.TopIndex(); }
    void SetTopIndex(int Value);
    int PageLines() const;
    int ItemHeight() const;

    std::function<void()> OnSelect;
    // A double click on a line, or Enter in the list.
    std::function<void()> OnOpen;

    void Dispatch(TMessage& Message) override;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;

private:
    int IndexAt(int Y) const;
    // Makes Index current: alone, toggled in the selection (Ctrl) or with the run from the
    // anchor (Shift); the latter two only with MultiSelect.
    void Select(int Index, TShiftState Shift);
    void PaintSymbol(TCanvas& Canvas, const RECT& Line, bool Folder);

    std::vector<TFileDialogEntry> entries_;
    TListPosition position_;
    bool multiSelect_ = false;
    std::vector<bool> marked_; // with MultiSelect, per entry
    int anchor_ = -1;
};

} // namespace fw
