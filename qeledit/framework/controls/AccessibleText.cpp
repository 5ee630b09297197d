/*
 * Reads an edit's text, selection and character positions by offset, and changes them the way a
 * user would. Nothing is cached: each call asks the edit again, so the edit's own text and
 * selection are the only state. A change takes two steps, first placing the caret or selection and
 * then sending the message that acts on it, so even a copy leaves the selection moved. Offsets are
 * clamped before they reach the edit, so one out of range is no error.
 */
#include "qeledit/framework/controls/AccessibleText.h"

#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Messages.h"

#include <algorithm>

namespace fw {

namespace {

int Clamp(int offset, int count) {
    return std::clamp(offset, 0, count);
}

} // namespace

std::string TAccessibleText::Text() const {
    const std::string text = edit_.Text();
    if (edit_.PasswordChar() == 0)
        return text;
    // One mask character per code point keeps the offsets into the masked text equal to those of
    // the real text.
    return RepeatUtf8(static_cast<unsigned char>(edit_.PasswordChar()), Utf8Length(text));
}

int TAccessibleText::CharacterCount() const {
    return Utf8Length(edit_.Text());
}

std::string TAccessibleText::TextRange(int Start, int End) const {
    const std::string text = Text();
    const int count = Utf8Length(text);
    const int start = Clamp(Start, count);
    // Only End has a meaning when negative; a negative Start clamps to 0. With "hello", (1, -1)
    // gives "ello", while (4, 2) gives an empty string, as the ends are not swapped here.
    const int end = End < 0 ? count : Clamp(End, count);
    return end > start ? Utf8Substr(text, start, end - start) : std::string();
}

int TAccessibleText::CaretOffset() const {
    return edit_.SelStart() + edit_.SelLength();
}

void TAccessibleText::SetCaretOffset(int Offset) {
    edit_.SetSelStart(Clamp(Offset, CharacterCount()));
}

TTextRange TAccessibleText::Selection() const {
    const int start = edit_.SelStart();
    return {start, start + edit_.SelLength()};
}

// Takes the ends in either order: (5, 2) on four characters becomes start 2, end 4, length 2. The
// start is set first because the length counts from it.
void TAccessibleText::SetSelection(int Start, int End) {
    const int count = CharacterCount();
    const int start = Clamp(std::min(Start, End), count);
    const int end = Clamp(std::max(Start, End), count);
    edit_.SetSelStart(start);
    edit_.SetSelLength(end - start);
}

TTextRange TAccessibleText::UnitAt(TTextUnit Unit, int Offset) const {
    const std::u32string text = Utf8ToCodePoints(edit_.Text());
    const int count = static_cast<int>(text.size());
    const int at = Clamp(Offset, count);
    if (Unit == TTextUnit::Line)
        return {0, count};
    const std::vector<int> bounds = GraphemeBoundaries(text);
    // The cluster that starts at or before at.
    auto next = std::upper_bound(bounds.begin(), bounds.end(), at);
    // At the end of the text upper_bound has no later boundary to find, so this return has to come
    // before next is dereferenced.
    if (at == count)
        return {count, count};
    const int clusterStart = *(next - 1);
    const int clusterEnd = *next;
    if (Unit == TTextUnit::Character)
        return {clusterStart, clusterEnd};
    // A word is its letters and the spaces after it; spaces before the first word form one unit.
    auto isSpace = [&](int index) { return IsSpaceSeparator(text[index]) || text[index] == '\t'; };
    auto startsWord = [&](int index) {
        return index == 0 || (!isSpace(index) && isSpace(index - 1));
    };
    int start = clusterStart;
    // Index 0 counts as a word start, which ends this walk. In "ab  cd", offset 3 walks back to 0
    // and the end stops at 4, giving [0, 4).
    while (!startsWord(start))
        --start;
    int end = clusterEnd;
    while (end < count && !startsWord(end))
        ++end;
    // A mark after a space belongs to the space's cluster.
    end = *std::lower_bound(bounds.begin(), bounds.end(), end);
    return {start, end};
}

RECT TAccessibleText::CharacterBounds(int Offset) const {
    const TTextRange cell = UnitAt(TTextUnit::Character, Offset);
    HWND handle = edit_.Handle();
    auto position = [&](int index) {
        return static_cast<DWORD>(
            SendMessageA(handle, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0));
    };
    const DWORD start = position(cell.Start);
    const DWORD end = position(cell.End);
    const RECT client = edit_.ClientRect();
    // The coordinates are signed 16-bit halves of the result; without the cast to short, a
    // character scrolled off to the left would get a large positive x.
    const int top = static_cast<short>(HIWORD(start));
    // The bottom margin is taken to equal the top one: a client height of 20 with the text at 3
    // gives a bottom of 17.
    const int bottom = std::max(top, static_cast<int>(client.bottom) - top);
    const int left = static_cast<short>(LOWORD(start));
    const int right = static_cast<short>(LOWORD(end));
    return RECT{std::min(left, right), top, std::max(left, right), bottom};
}

int TAccessibleText::OffsetAtX(int X) const {
    const LRESULT at = SendMessageA(edit_.Handle(), EM_CHARFROMPOS, 0, MAKELPARAM(X, 0));
    return Clamp(static_cast<int>(LOWORD(static_cast<DWORD>(at))), CharacterCount());
}

// SendMessage returns once the message is handled, so each character is dealt with before the next
// is sent.
void TAccessibleText::Type(const std::string& Text) {
    HWND handle = edit_.Handle();
    for (char32_t c : Utf8ToCodePoints(Text))
        SendMessageA(handle, WM_CHAR, static_cast<WPARAM>(c), 0);
}

void TAccessibleText::SetContents(const std::string& Text) {
    Delete(0, CharacterCount());
    Insert(Text, 0);
}

void TAccessibleText::Insert(const std::string& Text, int Position) {
    SetCaretOffset(Position);
    Type(Text);
}

void TAccessibleText::Delete(int Start, int End) {
    SetSelection(Start, End);
    // With nothing selected, the Delete key would remove the character after the caret, so an
    // empty range must stop here.
    if (edit_.SelLength() == 0)
        return;
    HWND handle = edit_.Handle();
    SendMessageA(handle, WM_KEYDOWN, VK_DELETE, 0);
    SendMessageA(handle, WM_KEYUP, VK_DELETE, 0);
}

void TAccessibleText::Cut(int Start, int End) {
    SetSelection(Start, End);
    SendMessageA(edit_.Handle(), WM_CUT, 0, 0);
}

void TAccessibleText::Copy(int Start, int End) {
    SetSelection(Start, End);
    SendMessageA(edit_.Handle(), WM_COPY, 0, 0);
}

void TAccessibleText::Paste(int Position) {
    SetCaretOffset(Position);
    SendMessageA(edit_.Handle(), WM_PASTE, 0, 0);
}

} // namespace fw
