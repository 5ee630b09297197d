#pragma once
// The text and caret of a multi-line edit, apart from any window so that it can be tested
// alone: lines of UTF-8 without their breaks, and a caret at a line and a character column.
// The caret keys and the deleting keys step over grapheme clusters; a line break counts as one
// character towards the limit. Every call that may change the text returns whether it did.
// The selection runs from an anchor to the caret: a move with Extend keeps the anchor, any
// other move brings it along; typing and the deleting keys take the selection first.

#include "qeledit/framework/base/Export.h"

#include <algorithm>
#include <compare>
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

    // Text typed or pasted at the caret ("\n" breaks the line), cut at the limit.
    bool Insert(std::string_view Value);
    bool Backspace();
    bool Delete();

    void Left(bool Extend = false);
    void Right(bool Extend = false);
    void LineEnd(bool Extend = false);
    void DocumentStart(bool Extend = false) { MoveTo(0, 0, Extend); }
    void DocumentEnd(bool Extend = false);

private:
    std::vector<std::string> lines_{std::string()};
    void Moved(bool Extend);

    int line_ = 0;
    int column_ = 0;
    Pos anchor_;
    int maxLength_ = 0;
};

} // namespace fw
