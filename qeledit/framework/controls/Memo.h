#pragma once
// TMemo: a framed multi-line edit. Its Lines are its text, line by line, kept in step both ways:
// what is typed shows in Lines at once, and a change to Lines in code shows in the memo. With
// WordWrap, long lines wrap at blanks to the width; the caret keys move by shown row (Up, Down,
// PgUp, PgDn keep the caret's x), Home/End by row, Ctrl+Home/Ctrl+End to the ends of the text.
// Enter breaks the line when WantReturns (else it is the form's), Tab is typed when WantTabs.
// ScrollBars adds real scroll bars; the wheel scrolls three rows a notch.
//
// The multi-line text lives in TMemoModel (the platform EDIT class here is single-line), this
// control paints it. Shift with the caret keys or a click selects, as does dragging with the
// left button; a double click selects a word, Ctrl+A all; typing replaces the selection.
// Ctrl+C/X/V (and Ctrl+Ins, Shift+Del, Shift+Ins) copy, cut and paste through the process
// clipboard, Ctrl+Z undoes the last step and a second Ctrl+Z brings it back, as in the edit
// class; WM_COPY, WM_CUT, WM_PASTE, WM_CLEAR, WM_UNDO, EM_CANUNDO, EM_GETSEL and EM_SETSEL work
// as they do on an edit. Without a PopupMenu, the right button, Shift+F10 and the Menu key show
// the standard edit menu.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/controls/CustomControl.h"
#include "qeledit/framework/controls/MemoModel.h"

#include <memory>
#include <string>
#include <vector>

namespace fw {

class TScrollBar;

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

QEL_API const std::vector<std::string>& ScrollStyleNames();

class QEL_API TMemo : public TCustomControl {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TMemo, TCustomControl>("TMemo");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TMemo>& p);

    // 185 x 89, framed, white, word wrapping, a tab stop.
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;

    TStrings* Lines() const { return lines_.get(); }
    void SetLines(TStrings* Value);
    // The lines joined by "\n".
    std::string Text() const { return model_.Text(); }
    void SetText(const std::string& Value);

    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle Value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool Value);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool Value) { wantReturns_ = Value; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool Value) { wantTabs_ = Value; }
    bool ReadOnly() const { return readOnly_; }
    // A read-only memo selects and copies; it is not cut, pasted into or undone.
    void SetReadOnly(bool Value);
    // In characters, a line break one; 0: no limit. Negative values raise EInvalidOperation.
    int MaxLength() const { return model_.MaxLength(); }
    void SetMaxLength(int Value);

    // The caret: a line of Lines and a character in it.
    POINT CaretPos() const { return POINT{model_.CaretColumn(), model_.CaretLine()}; }
    void SetCaretPos(POINT Value);
    std::string SelText() const;
    void SelectAll();
    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    void ClearSelection();
    bool CanUndo() const { return model_.CanUndo(); }
    void Undo();
    // The first shown row and how many rows there are (wrapped lines count each row).
    int TopRow() const { return topRow_; }
    int RowCount();
    // The bars shown by ScrollBars (for reading their state); nullptr when not shown.
    TScrollBar* VertScrollBar() const;
    TScrollBar* HorzScrollBar() const;

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent Value) { onChange_ = std::move(Value); }

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(char32_t& Key) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) override;
    // With a horizontal bar, the horizontal wheel moves the text sideways.
    bool DoMouseHWheel(TShiftState Shift, int WheelDelta, POINT MousePos) override;
    void DoEnter() override;
    void DoExit() override;
    void Resize() override;
    virtual void Change();

private:
    // A shown row: characters [Start, End) of line Line.
    struct Row {
        int Line;
        int Start;
        int End;
    };
    RECT TextRect() const;
    int RowHeight();
    int PageRows();
    const std::vector<Row>& Rows();
    int CaretRow();
    int XOfColumn(const Row& R, int Column);
    int ColumnAtX(const Row& R, int X);
    void MoveToRow(int RowIndex, int X, bool Extend);
    // The row under a point of the client area (clamped into the rows) and the x in it.
    int RowAtY(int Y);
    void Edited(bool Changed);
    void TextChanged();
    void LinesChanged();
    void Relayout();
    void ScrollToCaret();
    void UpdateScrollBars();
    void SetTopRow(int Value);

    TMemoModel model_;
    std::unique_ptr<TStringList> lines_;
    bool syncing_ = false; // Lines is being written from the model
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool wantReturns_ = true;
    bool wantTabs_ = false;
    bool readOnly_ = false;
    bool dragging_ = false; // the left button selects as it moves
    std::vector<Row> rows_;
    bool rowsValid_ = false;
    int topRow_ = 0;
    int leftX_ = 0;              // pixels scrolled to the left, without WordWrap
    int caretX_ = -1;            // the x Up and Down keep; -1: the caret's own
    TScrollBar* vert_ = nullptr; // children, owned as components
    TScrollBar* horz_ = nullptr;
    TNotifyEvent onChange_;
};

} // namespace fw
