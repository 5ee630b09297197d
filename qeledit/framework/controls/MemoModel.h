#pragma once
// The text and caret of a multi-line edit, apart from any window so that it can be tested
// alone: lines of UTF-8 without their breaks, and a caret at a line and a character column.
// The caret keys and the deleting keys step over grapheme clusters; a line break counts as one
// character towards the limit. Every call that may change the text returns whether it did.
// The selection runs from an anchor to the caret: a move with Extend keeps the anchor, any
// other move brings it along; typing and the deleting keys take the selection first.
// One step can be undone, as in the platform's edit: every edit is a step of its own, except
// that characters typed one after another (no move, no selection, no other edit between) make
// one step; undoing again brings the step back.

#include "qeledit/framework/base/Export.h"

#include <algorithm>
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class QEL_API TMemoModel {
public:
    const std::vector<std::string>& Lines() const { return lines_; }
    // Never empty: an empty text is one empty line.
    void SetLines(std::vector<std::string> Lines);
    // The lines joined by "\n"; SetText splits at "\n", "\r\n" or "\r".
    std::string Text() const;
    void SetText(std::string_view Value);
    // In characters, each line break one.
    int Length() const;
    // 0: no limit. Typing stops at the limit; a longer text set in code stays.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int Value) { maxLength_ = Value; }

    struct Pos {
        int Line = 0;
        int Column = 0;
        bool operator==(const Pos&) const = default;
        auto operator<=>(const Pos&) const = default;
    };
    int CaretLine() const { return line_; }
    int CaretColumn() const { return column_; }
    Pos Caret() const { return Pos{line_, column_}; }
    Pos Anchor() const { return anchor_; }
    Pos SelStart() const { return std::min(Caret(), anchor_); }
    Pos SelEnd() const { return std::max(Caret(), anchor_); }
    bool HasSelection() const { return anchor_ != Caret(); }
    std::string SelText() const;
    // Clamped into the text, the column onto a grapheme boundary.
    void MoveTo(int Line, int Column, bool Extend = false);
    void SelectAll();
    bool DeleteSelection();

    // Words and the blanks between them are runs to select; between a word and blanks, or at
    // the end of the line, the word before wins.
    void SelectWordAt(int Line, int Column);
    // The position as a count of characters from the start, each line break one, and back.
    int Offset(Pos At) const;
    Pos PosAt(int Offset) const;

    // Text pasted or set at the caret ("\n", "\r\n" or "\r" break the line), cut at the limit.
    bool Insert(std::string_view Value);
    // The same for text typed, which continues the typing step before it.
    bool Type(std::string_view Value);
    bool Backspace();
    bool Delete();

    bool CanUndo() const { return undo_.has_value(); }
    bool Undo();
    void EmptyUndo();

    void Left(bool Extend = false);
    void Right(bool Extend = false);
    void LineEnd(bool Extend = false);
    void DocumentStart(bool Extend = false) { MoveTo(0, 0, Extend); }
    void DocumentEnd(bool Extend = false);

private:
    struct Step {
        std::vector<std::string> Lines;
        Pos Caret;
        Pos Anchor;
    };
    std::vector<std::string> lines_{std::string()};
    void Moved(bool Extend);
    // Runs Change and, when it changed the text, makes the text before it the undo step (or,
    // when Continue and a step is kept, leaves that step as it is).
    template <class F> bool Recorded(bool Continue, F Change);
    bool EraseSelection();
    bool InsertText(std::string_view Value);
    bool BackspaceText();
    bool DeleteText();

    int line_ = 0;
    int column_ = 0;
    Pos anchor_;
    int maxLength_ = 0;
    std::optional<Step> undo_;
    bool typing_ = false; // the undo step is a typing run that may go on
};

} // namespace fw
