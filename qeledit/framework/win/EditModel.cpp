/*
 * Keeps the text, selection, scroll offset and one undo step of a single-line edit. Positions
 * count characters while text_ is UTF-8 bytes, and Byte turns one into the other. Typing, deleting
 * and pasting check their own conditions and then go through ReplaceRange, which records the undo
 * step, changes text_ and brings the derived state (length, caret stops, known byte place, last
 * change) up to date, through Spliced for a local change or Replaced for a full recount. SetText
 * and Undo change text_ themselves and must do the same. The typing_ flag joins successive typed
 * characters into one undo step, so whatever else moves the caret or edits clears it.
 */
#include "qeledit/framework/win/EditModel.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace fw {

namespace {

bool IsBlank(char32_t c) {
    // Tab is named separately because it is a control character, not a space separator.
    return c == U'\t' || IsSpaceSeparator(c);
}

// Characters that are no input: C0, DEL and C1.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

// One password character stands for each character of the text, so positions mean the same in the
// shown text and in text_.
std::string EditModel::DisplayText() const {
    if (passwordChar_ == 0)
        return text_;
    return RepeatUtf8(passwordChar_, length_);
}

std::u32string EditModel::DisplayChars(int start, int end) const {
    start = Clamp(start);
    end = Clamp(end);
    if (end <= start)
        return {};
    if (passwordChar_ != 0) {
        const char32_t shown = DecodeUtf8(EncodeUtf8(passwordChar_), 0).codePoint;
        return std::u32string(static_cast<std::size_t>(end - start), shown);
    }
    const std::size_t from = Byte(start);
    return Utf8ToCodePoints(std::string_view(text_).substr(from, Byte(end) - from));
}

void EditModel::SetPasswordChar(char32_t c) {
    if (c == passwordChar_)
        return;
    // Everything shown may differ now although text_ does not, so the last local change no longer
    // describes the difference.
    passwordChar_ = c;
    lastChange_.reset();
}

// Rebuilds the derived state after a change that cannot be described as a splice. Character 0 at
// byte 0 is a known place that holds for whatever text_ now contains.
void EditModel::Replaced() {
    length_ = Utf8Length(text_);
    malformed_ = !IsValidUtf8(text_);
    stopsKnown_ = false;
    stops_.clear();
    knownChar_ = 0;
    knownByte_ = 0;
    lastChange_.reset();
}

bool EditModel::SetText(std::string_view text) {
    std::string converted = Convert(text);
    // Compared after case conversion, so setting text that converts to the present one keeps the
    // derived state. The selection, scroll offset, undo step and modified flag are reset either
    // way.
    const bool changed = converted != text_;
    text_ = std::move(converted);
    if (changed)
        Replaced();
    anchor_ = caret_ = 0;
    scrollX_ = 0;
    undo_.reset();
    typing_ = false;
    modified_ = false;
    return changed;
}

// Gives the real characters even when a password character is set; Cut and Copy test for that
// themselves.
std::string EditModel::SelText() const {
    const std::size_t start = Byte(SelStart());
    return text_.substr(start, Byte(SelEnd()) - start);
}

// A negative start collapses the selection onto the caret, and a negative end means the end of the
// text. A start beyond end is kept as it is, with the caret at the lower position. Positions are
// clamped but not moved to caret stops.
void EditModel::SetSel(int start, int end) {
    typing_ = false;
    if (start < 0) {
        anchor_ = caret_;
        return;
    }
    anchor_ = Clamp(start);
    caret_ = end < 0 ? Length() : Clamp(end);
}

void EditModel::SelectAll() {
    SetSel(0, -1);
}

void EditModel::MoveCaretTo(int pos, bool extend) {
    // The stop before pos + 1 is the last one at or before pos, so the caret never lands inside a
    // cluster: with stops 0, 1, 3, position 2 gives 1 and position 3 stays 3.
    Move(StopBefore(Clamp(pos) + 1), extend);
}

void EditModel::SelectWordAt(int pos) {
    typing_ = false;
    pos = Clamp(pos);
    if (text_.empty()) {
        anchor_ = caret_ = 0;
        return;
    }
    // Between a word and blanks, or at the end, the word before wins.
    if (pos == Length() || (pos > 0 && IsBlankAt(pos) && !IsBlankAt(pos - 1)))
        --pos;
    // Extends over the run of the same kind, blank or not. In "ab  cd" position 2 has stepped back
    // to 1 and selects 0 to 2, while position 3 selects the blanks, 2 to 4.
    const bool blank = IsBlankAt(pos);
    int start = pos;
    while (start > 0 && IsBlankAt(start - 1) == blank)
        --start;
    int end = pos;
    while (end < Length() && IsBlankAt(end) == blank)
        ++end;
    anchor_ = start;
    caret_ = end;
}

// Without extend or byWord, a selection only collapses to its left edge; the caret takes no
// further step. By word, the move starts from the caret even when there is a selection.
void EditModel::MoveLeft(bool extend, bool byWord) {
    if (!extend && !byWord && SelLength() > 0)
        Move(SelStart(), false);
    else
        Move(byWord ? WordLeft(caret_) : StopBefore(caret_), extend);
}

void EditModel::MoveRight(bool extend, bool byWord) {
    if (!extend && !byWord && SelLength() > 0)
        Move(SelEnd(), false);
    else
        Move(byWord ? WordRight(caret_) : StopAfter(caret_), extend);
}

void EditModel::MoveHome(bool extend) {
    Move(0, extend);
}

void EditModel::MoveEnd(bool extend) {
    Move(Length(), extend);
}

bool EditModel::TypeChar(char32_t c) {
    if (readOnly_ || IsControl(c) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        typing_ = false;
        return false;
    }
    // The selection is about to go, so it counts as room: with a limit of 5, a full text and 2
    // characters selected, 5 - 2 + 1 = 4 passes.
    if (Length() - SelLength() + 1 > limit_) {
        typing_ = false;
        return false;
    }
    const std::string text = Convert(EncodeUtf8(c));
    const bool changed =
        ReplaceRange(SelStart(), SelEnd(), text,
                     typing_ && SelLength() == 0 ? UndoMode::Continue : UndoMode::Record);
    // Only a recorded step can be continued.
    typing_ = changed;
    return changed;
}

bool EditModel::Backspace() {
    typing_ = false;
    if (readOnly_)
        return false;
    if (SelLength() > 0)
        return ReplaceRange(SelStart(), SelEnd(), {}, UndoMode::Record);
    if (caret_ == 0)
        return false;
    // Removes everything back to the previous stop, so a cluster of several characters goes as a
    // whole.
    return ReplaceRange(StopBefore(caret_), caret_, {}, UndoMode::Record);
}

bool EditModel::DeleteWordBack() {
    typing_ = false;
    if (readOnly_)
        return false;
    if (SelLength() > 0)
        return ReplaceRange(SelStart(), SelEnd(), {}, UndoMode::Record);
    const int start = WordLeft(caret_);
    if (start == caret_)
        return false;
    return ReplaceRange(start, caret_, {}, UndoMode::Record);
}

bool EditModel::DeleteForward() {
    typing_ = false;
    if (readOnly_)
        return false;
    if (SelLength() > 0)
        return ReplaceRange(SelStart(), SelEnd(), {}, UndoMode::Record);
    if (caret_ == Length())
        return false;
    return ReplaceRange(caret_, StopAfter(caret_), {}, UndoMode::Record);
}

// Does not look at readOnly_; Paste tests it before calling. The text is converted first and then
// cut to Room characters. When there is no room the insert is empty, and a selection is still
// deleted.
bool EditModel::ReplaceSel(std::string_view text, bool canUndo) {
    typing_ = false;
    const std::string converted = Convert(text);
    const std::string_view insert =
        std::string_view(converted).substr(0, Utf8Offset(converted, Room()));
    return ReplaceRange(SelStart(), SelEnd(), insert,
                        canUndo ? UndoMode::Record : UndoMode::Forget);
}

bool EditModel::Clear() {
    typing_ = false;
    if (readOnly_ || SelLength() == 0)
        return false;
    return ReplaceRange(SelStart(), SelEnd(), {}, UndoMode::Record);
}

// Read-only text is still copied; Clear then refuses and the result is false.
bool EditModel::Cut(EditClipboard& clipboard) {
    if (passwordChar_ != 0 || SelLength() == 0)
        return false;
    Copy(clipboard);
    return Clear();
}

void EditModel::Copy(EditClipboard& clipboard) const {
    // Returns before touching the clipboard, so an empty selection leaves its contents alone.
    if (passwordChar_ != 0 || SelLength() == 0)
        return;
    clipboard.SetText(SelText());
}

bool EditModel::Paste(EditClipboard& clipboard) {
    typing_ = false;
    if (readOnly_)
        return false;
    std::string text = clipboard.GetText();
    // A single-line edit takes the first line only.
    const std::size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd != std::string::npos)
        text.resize(lineEnd);
    // Nothing to insert, also when the text starts with a line break: the selection stays instead
    // of being replaced by nothing.
    if (text.empty())
        return false;
    return ReplaceSel(text, true);
}

// Swaps the step's range with the text it keeps and stores the reverse as the new step, so a
// second call redoes. After typing "ab" behind "x" the step covers bytes 1 to 3 and keeps "";
// undoing leaves a step covering 1 to 1 that keeps "ab".
bool EditModel::Undo() {
    typing_ = false;
    if (readOnly_ || !undo_)
        return false;
    UndoStep& step = *undo_;
    if (step.whole) {
        step.from = 0;
        step.to = text_.size();
    }
    // A view into text_, so the comparison and the copy into redo must come before the replace
    // below.
    const std::string_view now = std::string_view(text_).substr(step.from, step.to - step.from);
    const bool changed = now != step.other;
    UndoStep redo{
        step.from,        step.from + step.other.size(), step.start, step.start + step.otherLength,
        std::string(now), step.end - step.start,         anchor_,    caret_,
        step.whole};
    // Asked before the replace, because step.to is an offset into the text as it still stands.
    const bool local = !step.whole && CleanSeams(step.to, step.other);
    text_.replace(step.from, step.to - step.from, step.other);
    if (changed && local) {
        // A valid text stays valid unless what comes back is not; a text that may not be is
        // looked at again, as a change of the whole text is.
        malformed_ = malformed_ ? !IsValidUtf8(text_) : !IsValidUtf8(step.other);
        Spliced(step.start, step.end, step.from, step.otherLength);
    } else if (changed) {
        Replaced();
    }
    anchor_ = step.anchor;
    caret_ = step.caret;
    // step refers into undo_, so this assignment has to follow the last use of step.
    undo_ = std::move(redo);
    if (changed)
        modified_ = true;
    return changed;
}

void EditModel::EmptyUndo() {
    // With typing_ left set, the next character would try to continue a step that is gone and
    // would not be recorded.
    undo_.reset();
    typing_ = false;
}

void EditModel::SetLimit(std::size_t limit) {
    // The range test comes before the cast, so the value always fits an int. Text already longer
    // than the new limit is not cut.
    limit_ = limit == 0 || limit > static_cast<std::size_t>(DefaultLimit) ? DefaultLimit
                                                                          : static_cast<int>(limit);
}

void EditModel::ForgetCaretStops() const {
    stopsKnown_ = false;
    // Swapping with an empty vector gives the memory back, which clear() would not. The stops are
    // built again when CaretStops is next called.
    std::vector<int>().swap(stops_);
}

const std::vector<int>& EditModel::CaretStops() const {
    if (!stopsKnown_) {
        stops_ = GraphemeBoundaries(text_);
        stopsKnown_ = true;
    }
    return stops_;
}

// The stop before pos (0 at the start) and the one after it (the length at the end).
int EditModel::StopBefore(int pos) const {
    const std::vector<int>& stops = CaretStops();
    const auto it = std::lower_bound(stops.begin(), stops.end(), pos);
    return it == stops.begin() ? 0 : *(it - 1);
}

int EditModel::StopAfter(int pos) const {
    const std::vector<int>& stops = CaretStops();
    const auto it = std::upper_bound(stops.begin(), stops.end(), pos);
    return it == stops.end() ? Length() : *it;
}

void EditModel::ScrollToCaret(const EditLine& line, int width) {
    if (width < 1)
        width = 1;
    const int caretX = line.CaretX(caret_);
    // One pixel of the width is kept for the caret. With width 100 and the caret at 150 the offset
    // becomes 51, which puts the caret on the last pixel, 99.
    if (caretX < scrollX_)
        scrollX_ = caretX;
    else if (caretX > scrollX_ + width - 1)
        scrollX_ = caretX - width + 1;
    // Once the end of the text is in view, no empty room is kept to its right.
    const int widest = line.Width() + 1 - width > 0 ? line.Width() + 1 - width : 0;
    if (scrollX_ > widest)
        scrollX_ = widest;
}

int EditModel::Clamp(int pos) const {
    if (pos < 0)
        return 0;
    return pos > Length() ? Length() : pos;
}

// Const, yet it moves the known place, so that loops stepping one character at a time, as in
// WordLeft, decode about one character a call. With length 100, position 60 and 58 known, it walks
// 2 characters rather than 40 from the end.
std::size_t EditModel::Byte(int pos) const {
    if (pos <= 0)
        return 0;
    if (pos >= length_)
        return text_.size();
    // As many bytes as characters: every character is one byte.
    if (text_.size() == static_cast<std::size_t>(length_))
        return static_cast<std::size_t>(pos);
    // Walk from the nearest known place: the start, the end, or the last position found.
    int at = 0;
    std::size_t byte = 0;
    if (length_ - pos < pos) {
        at = length_;
        byte = text_.size();
    }
    if (std::abs(knownChar_ - pos) < std::abs(at - pos)) {
        at = knownChar_;
        byte = knownByte_;
    }
    for (; at < pos; ++at)
        byte += static_cast<std::size_t>(DecodeUtf8(text_, byte).length);
    for (; at > pos; --at)
        byte = PreviousUtf8Offset(text_, byte);
    knownChar_ = pos;
    knownByte_ = byte;
    return byte;
}

bool EditModel::IsBlankAt(int pos) const {
    return IsBlank(DecodeUtf8(text_, Byte(pos)).codePoint);
}

// SetText compares and ReplaceSel cuts the converted text, not what they were given.
std::string EditModel::Convert(std::string_view text) const {
    switch (charCase_) {
    case EditCharCase::Upper:
        return AnsiUpperCase(text);
    case EditCharCase::Lower:
        return AnsiLowerCase(text);
    case EditCharCase::Normal:
        break;
    }
    return std::string(text);
}

int EditModel::Room() const {
    const int room = limit_ - (Length() - SelLength());
    // SetText ignores the limit, so the text may already exceed it and the difference be negative.
    return room > 0 ? room : 0;
}

// Leaves the caret behind the insert even when the text turns out the same; then it returns false
// and the undo step stays untouched.
bool EditModel::ReplaceRange(int start, int end, std::string_view insert, UndoMode mode) {
    const std::size_t from = Byte(start);
    const std::size_t to = Byte(end);
    const int inserted = Utf8Length(insert);
    anchor_ = caret_ = start + inserted;
    if (std::string_view(text_).substr(from, to - from) == insert)
        return false;
    if (mode == UndoMode::Record) {
        // The range is that of the new text, the kept string that of the old. Replacing characters
        // 1 to 3 of "hello" with "XYZ" records 1 to 4 and "el"; undoing selects 1 to 3 again.
        undo_ = UndoStep{from,
                         from + insert.size(),
                         start,
                         start + inserted,
                         std::string(std::string_view(text_).substr(from, to - from)),
                         end - start,
                         start,
                         end};
    } else if (mode == UndoMode::Forget) {
        undo_.reset();
    } else if (undo_ && !undo_->whole) {
        // Typing goes on where the step's range ends.
        undo_->to += insert.size();
        // A step that keeps the whole text need not grow: Undo takes its range from the text's
        // size.
        undo_->end += inserted;
    }
    // Must precede the replace, since it reads the byte at to in the old text.
    const bool clean = CleanSeams(to, insert);
    text_.replace(from, to - from, insert);
    modified_ = true;
    if (!clean) {
        // The characters are counted again, so the undo step keeps the whole text.
        if (undo_ && !undo_->whole) {
            // text_ already holds the insert, so putting the kept string back over the step's
            // range gives the text from before the step.
            std::string before = text_;
            before.replace(undo_->from, undo_->to - undo_->from, undo_->other);
            undo_->otherLength = Utf8Length(before);
            undo_->other = std::move(before);
            undo_->whole = true;
        }
        Replaced();
        // The count may have come out smaller than the sum of the parts, so the caret is clamped
        // against the length Replaced has just set.
        anchor_ = caret_ = Clamp(anchor_);
        return true;
    }
    // The seam joins nothing (above), so the insert alone may bring a malformed byte.
    malformed_ = malformed_ || !IsValidUtf8(insert);
    Spliced(start, end, from, inserted);
    return true;
}

// A lone C3 followed by an inserted A9 would become one character, and lengths could no longer be
// added up; such a seam makes the callers recount.
bool EditModel::CleanSeams(std::size_t to, std::string_view insert) const {
    // Bytes on either side decode as before unless a stray continuation byte then follows
    // another character's bytes.
    return (insert.empty() || !IsContinuationByte(insert.front())) &&
           (to == text_.size() || !IsContinuationByte(text_[to]));
}

// Expects text_ already changed but length_ still old. start and end are old positions: replacing
// 2 to 5 of 10 characters with one gives length 8. The text before start is untouched, so start
// and from remain a matching pair.
void EditModel::Spliced(int start, int end, std::size_t from, int inserted) {
    length_ += inserted - (end - start);
    knownChar_ = start;
    knownByte_ = from;
    const int resume = stopsKnown_ ? UpdateGraphemeBoundaries(stops_, text_, start, from, end,
                                                              start + inserted, length_)
                                   : length_;
    lastChange_ = Change{start, end, start + inserted, resume};
}

// Does not clamp; callers pass a position inside the text.
void EditModel::Move(int pos, bool extend) {
    typing_ = false;
    caret_ = pos;
    if (!extend)
        anchor_ = pos;
}

// Skips blanks, then the word before them: from 4 in "ab  cd" it reaches 0. WordRight takes the
// word first and then the blanks, so from 0 it stops at 4, where the next word begins.
int EditModel::WordLeft(int pos) const {
    while (pos > 0 && IsBlankAt(pos - 1))
        --pos;
    while (pos > 0 && !IsBlankAt(pos - 1))
        --pos;
    return pos;
}

int EditModel::WordRight(int pos) const {
    while (pos < Length() && !IsBlankAt(pos))
        ++pos;
    while (pos < Length() && IsBlankAt(pos))
        ++pos;
    return pos;
}

} // namespace fw
