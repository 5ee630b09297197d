/*
 * Keeps a multi-line text as UTF-8 lines without their breaks, plus a caret and an anchor whose
 * columns count code points, not bytes; the selection is the span between the two. Edits run
 * through Recorded, which snapshots the whole state first and keeps that snapshot as the one undo
 * step if the edit reports a change. Caret moves end in Moved, which drops or extends the
 * selection and closes the current run of typing. Replacing the whole text with SetText or
 * SetLines bypasses this and empties the undo step. The list must hold at least one line, since
 * the caret indexes it unchecked.
 */
#include "qeledit/framework/controls/MemoModel.h"

#include "qeledit/framework/base/Utf8.h"

#include <algorithm>

namespace fw {

void TMemoModel::SetLines(std::vector<std::string> Lines) {
    lines_ = std::move(Lines);
    if (lines_.empty())
        lines_.emplace_back();
    EmptyUndo();
    // The old caret may lie beyond the new text; MoveTo clamps both it and the anchor.
    MoveTo(line_, column_);
}

std::string TMemoModel::SelText() const {
    const Pos from = SelStart();
    const Pos to = SelEnd();
    std::string text;
    for (int l = from.Line; l <= to.Line; ++l) {
        const std::string& line = lines_[static_cast<std::size_t>(l)];
        const int start = l == from.Line ? from.Column : 0;
        const int end = l == to.Line ? to.Column : Utf8Length(line);
        // A break goes before each line but the first, so selecting from column 1 of "abc" to
        // column 1 of a following "de" gives "bc\nd".
        if (l > from.Line)
            text += '\n';
        text += Utf8Substr(line, start, end - start);
    }
    return text;
}

void TMemoModel::SelectAll() {
    anchor_ = Pos{};
    DocumentEnd(true);
}

// Runs Change and returns whether it altered anything. With Continue, an unbroken run of typing
// shares one step: typing a, b, c snapshots only before a, so a single Undo removes all three. A
// selection about to be replaced starts a new step. When Change returns false, the earlier undo
// step stays.
template <class F> bool TMemoModel::Recorded(bool Continue, F Change) {
    const bool keep = Continue && typing_ && undo_ && !HasSelection();
    std::optional<Step> before;
    if (!keep)
        before = Step{lines_, Caret(), anchor_};
    if (!Change())
        return false;
    if (!keep)
        undo_ = std::move(before);
    typing_ = Continue;
    return true;
}

bool TMemoModel::DeleteSelection() {
    return Recorded(false, [this] { return EraseSelection(); });
}

bool TMemoModel::EraseSelection() {
    if (!HasSelection())
        return false;
    const Pos from = SelStart();
    const Pos to = SelEnd();
    std::string& first = lines_[static_cast<std::size_t>(from.Line)];
    const std::string& last = lines_[static_cast<std::size_t>(to.Line)];
    // Built apart before being stored, because first and last are the same string when the
    // selection lies in one line. From column 1 of "abc" to column 2 of "fgh" leaves "ah".
    std::string joined =
        first.substr(0, Utf8Offset(first, from.Column)) + last.substr(Utf8Offset(last, to.Column));
    first = std::move(joined);
    // Removes the lines after the first up to and including the last; the range is empty for a
    // selection within one line.
    lines_.erase(lines_.begin() + from.Line + 1, lines_.begin() + to.Line + 1);
    line_ = from.Line;
    column_ = from.Column;
    anchor_ = from;
    return true;
}

void TMemoModel::Moved(bool Extend) {
    typing_ = false;
    if (!Extend)
        anchor_ = Caret();
}

std::string TMemoModel::Text() const {
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines_[i];
    }
    return text;
}

void TMemoModel::SetText(std::string_view Value) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < Value.size(); ++i) {
        const char c = Value[i];
        if (c == '\r' || c == '\n') {
            // "\r\n" counts as one break, while a lone "\r" or "\n" is also one: "a\r\nb\n" gives
            // "a", "b" and an empty last line.
            if (c == '\r' && i + 1 < Value.size() && Value[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    lines_ = std::move(lines);
    line_ = 0;
    column_ = 0;
    anchor_ = Pos{};
    EmptyUndo();
}

int TMemoModel::Length() const {
    // Each break counts as one character, so "ab" and "c" make 4.
    int length = static_cast<int>(lines_.size()) - 1;
    for (const std::string& line : lines_)
        length += Utf8Length(line);
    return length;
}

void TMemoModel::MoveTo(int Line, int Column, bool Extend) {
    line_ = std::clamp(Line, 0, static_cast<int>(lines_.size()) - 1);
    const std::string& text = lines_[static_cast<std::size_t>(line_)];
    // The column is limited to the line already clamped above, then pulled back so that the caret
    // never lands inside a grapheme.
    column_ = GraphemeBoundaryAtOrBefore(text, std::clamp(Column, 0, Utf8Length(text)));
    // After the lines changed under it, the anchor too is kept inside the text.
    anchor_.Line = std::clamp(anchor_.Line, 0, static_cast<int>(lines_.size()) - 1);
    anchor_.Column =
        std::clamp(anchor_.Column, 0, Utf8Length(lines_[static_cast<std::size_t>(anchor_.Line)]));
    Moved(Extend);
}

bool TMemoModel::Insert(std::string_view Value) {
    return Recorded(false, [&] { return InsertText(Value); });
}

bool TMemoModel::Type(std::string_view Value) {
    return Recorded(true, [&] { return InsertText(Value); });
}

bool TMemoModel::InsertText(std::string_view Value) {
    // Erasing comes first so that the freed characters count as room under the maximum length.
    // With a limit of 5, four characters and two of them selected, three new ones fit. If none
    // fit, the erasure alone is still reported as a change.
    const bool replaced = EraseSelection();
    std::u32string chars;
    for (std::size_t i = 0; i < Value.size(); ++i) {
        if (Value[i] == '\r') {
            if (i + 1 < Value.size() && Value[i + 1] == '\n')
                continue; // the "\n" breaks the line
            chars += U'\n';
            continue;
        }
        const std::size_t next = std::min(Value.find('\r', i), Value.size());
        chars += Utf8ToCodePoints(Value.substr(i, next - i));
        // The loop's own increment then lands on the "\r" or the end.
        i = next - 1;
    }
    if (maxLength_ > 0) {
        const int room = std::max(maxLength_ - Length(), 0);
        if (static_cast<int>(chars.size()) > room)
            chars.resize(static_cast<std::size_t>(room));
    }
    if (chars.empty())
        return replaced;
    for (const char32_t c : chars) {
        // Fetched anew for each character, since inserting a line below may move the strings in
        // memory.
        std::string& line = lines_[static_cast<std::size_t>(line_)];
        const std::size_t at = Utf8Offset(line, column_);
        if (c == U'\n') {
            std::string rest = line.substr(at);
            line.erase(at);
            lines_.insert(lines_.begin() + line_ + 1, std::move(rest));
            ++line_;
            column_ = 0;
        } else {
            line.insert(at, EncodeUtf8(c));
            ++column_;
        }
    }
    anchor_ = Caret();
    return true;
}

bool TMemoModel::Backspace() {
    return Recorded(false, [this] { return BackspaceText(); });
}

bool TMemoModel::BackspaceText() {
    if (EraseSelection())
        return true;
    if (column_ == 0 && line_ == 0)
        return false;
    if (column_ == 0) {
        // Joins this line to the one above.
        const std::string tail = lines_[static_cast<std::size_t>(line_)];
        lines_.erase(lines_.begin() + line_);
        --line_;
        std::string& line = lines_[static_cast<std::size_t>(line_)];
        // Taken before the tail is appended, so the caret stays at the seam: joining "ab" and "cd"
        // leaves it at column 2.
        column_ = Utf8Length(line);
        line += tail;
        anchor_ = Caret();
        return true;
    }
    std::string& line = lines_[static_cast<std::size_t>(line_)];
    // Removes a whole grapheme, which may be several code points.
    const int from = PreviousGraphemeBoundary(line, column_);
    const std::size_t start = Utf8Offset(line, from);
    line.erase(start, Utf8Offset(line, column_) - start);
    column_ = from;
    anchor_ = Caret();
    return true;
}

bool TMemoModel::Delete() {
    return Recorded(false, [this] { return DeleteText(); });
}

bool TMemoModel::DeleteText() {
    if (EraseSelection())
        return true;
    std::string& line = lines_[static_cast<std::size_t>(line_)];
    // At the end of a line the next one is joined on; at the end of the text nothing changes and
    // no undo step is recorded. The caret stays put, as only text after it goes.
    if (column_ == Utf8Length(line)) {
        if (line_ + 1 >= static_cast<int>(lines_.size()))
            return false;
        line += lines_[static_cast<std::size_t>(line_ + 1)];
        lines_.erase(lines_.begin() + line_ + 1);
        return true;
    }
    const std::size_t start = Utf8Offset(line, column_);
    line.erase(start, Utf8Offset(line, NextGraphemeBoundary(line, column_)) - start);
    return true;
}

bool TMemoModel::Undo() {
    typing_ = false;
    if (!undo_)
        return false;
    // The current state takes the place of the step being restored, so a second Undo brings the
    // change back.
    Step redo{lines_, Caret(), anchor_};
    lines_ = std::move(undo_->Lines);
    line_ = undo_->Caret.Line;
    column_ = undo_->Caret.Column;
    anchor_ = undo_->Anchor;
    undo_ = std::move(redo);
    return true;
}

void TMemoModel::EmptyUndo() {
    undo_.reset();
    typing_ = false;
}

// Selects the run of blanks or non-blanks around a position; only space and tab are blanks, so
// punctuation belongs to the word. An empty line just gets the caret.
void TMemoModel::SelectWordAt(int Line, int Column) {
    MoveTo(Line, Column);
    const std::u32string chars = Utf8ToCodePoints(lines_[static_cast<std::size_t>(line_)]);
    const int length = static_cast<int>(chars.size());
    if (length == 0)
        return;
    const auto blankAt = [&](int i) {
        const char32_t c = chars[static_cast<std::size_t>(i)];
        return c == U' ' || c == U'\t';
    };
    int pos = column_;
    // At the line's end, or on the first blank after a word, the character before decides: in "ab
    // cd", column 2 selects "ab" but column 3 selects the two blanks. Testing for the end first
    // keeps blankAt inside the string.
    if (pos == length || (pos > 0 && blankAt(pos) && !blankAt(pos - 1)))
        --pos;
    const bool blank = blankAt(pos);
    int start = pos;
    while (start > 0 && blankAt(start - 1) == blank)
        --start;
    int end = pos;
    while (end < length && blankAt(end) == blank)
        ++end;
    anchor_ = Pos{line_, start};
    column_ = end;
}

int TMemoModel::Offset(Pos At) const {
    int offset = 0;
    for (int l = 0; l < At.Line && l < static_cast<int>(lines_.size()); ++l)
        offset += Utf8Length(lines_[static_cast<std::size_t>(l)]) + 1;
    return offset + At.Column;
}

TMemoModel::Pos TMemoModel::PosAt(int Offset) const {
    int line = 0;
    int rest = std::max(Offset, 0);
    while (line + 1 < static_cast<int>(lines_.size())) {
        const int length = Utf8Length(lines_[static_cast<std::size_t>(line)]);
        if (rest <= length)
            break;
        rest -= length + 1;
        ++line;
    }
    return Pos{line, std::min(rest, Utf8Length(lines_[static_cast<std::size_t>(line)]))};
}

void TMemoModel::Left(bool Extend) {
    if (column_ > 0)
        column_ = PreviousGraphemeBoundary(lines_[static_cast<std::size_t>(line_)], column_);
    else if (line_ > 0)
        MoveTo(line_ - 1, Utf8Length(lines_[static_cast<std::size_t>(line_ - 1)]), Extend);
    // Runs even when the caret could not move, so a plain Left at the start of the text still
    // drops the selection.
    Moved(Extend);
}

void TMemoModel::Right(bool Extend) {
    const std::string& line = lines_[static_cast<std::size_t>(line_)];
    if (column_ < Utf8Length(line))
        column_ = NextGraphemeBoundary(line, column_);
    else if (line_ + 1 < static_cast<int>(lines_.size()))
        MoveTo(line_ + 1, 0, Extend);
    Moved(Extend);
}

void TMemoModel::LineEnd(bool Extend) {
    column_ = Utf8Length(lines_[static_cast<std::size_t>(line_)]);
    Moved(Extend);
}

void TMemoModel::DocumentEnd(bool Extend) {
    MoveTo(static_cast<int>(lines_.size()) - 1, Utf8Length(lines_.back()), Extend);
}

} // namespace fw
