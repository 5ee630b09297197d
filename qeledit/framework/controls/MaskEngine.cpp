/*
 * Parses a mask string into a list of positions, then formats values, reads them back and edits
 * text against that list. Parsing happens in the constructor and the later methods are const, so
 * an edit hands back a new text and caret instead of changing the engine. The editing methods
 * share one path: clamp the selection, fit the text to the mask, change single code points, and
 * let Result compare the outcome with the text that came in. Accept decides whether a position
 * takes a character, for formatting, typing, pasting and validation alike.
 */
#include "qeledit/framework/controls/MaskEngine.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"

namespace fw {

namespace {

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

std::string Quoted(std::string_view s) {
    std::string out = "\"";
    out.append(s);
    out += '"';
    return out;
}

} // namespace

MaskEngine::MaskEngine(std::string_view editMask) : editMask_(editMask) {
    Parse();
}

// Reads the mask up to the first ';', then the two optional fields. With ">L0;0;*", '>' adds no
// position and sets the case, 'L' and '0' become two required positions, "0" drops the literals
// and '*' becomes the blank. A throw here leaves the constructor, so no half-parsed engine exists.
void MaskEngine::Parse() {
    const std::string_view whole = editMask_;
    const std::u32string all = Utf8ToCodePoints(whole);
    Case charCase = Case::None;
    std::size_t i = 0;
    for (; i < all.size() && all[i] != U';'; ++i) {
        const char32_t c = all[i];
        Position p;
        p.charCase = charCase;
        switch (c) {
        case '\\':
            if (i + 1 >= all.size())
                throw EInvalidMask("Invalid edit mask " + Quoted(whole) +
                                   ": the '\\' at its end has no character to make literal");
            // Steps over the escaped character, so "\;" gives a literal ';' and does not end the
            // mask.
            p.literal = all[++i];
            positions_.push_back(p);
            continue;
        case '!':
            rightAligned_ = true;
            continue;
        case '>':
            charCase = Case::Upper;
            continue;
        case '<':
            // "<>" is one token: the '>' is consumed here, or the next turn would read it as the
            // start of uppercase.
            if (i + 1 < all.size() && all[i + 1] == U'>') {
                charCase = Case::None;
                ++i;
            } else {
                charCase = Case::Lower;
            }
            continue;
        case 'L':
        case 'l':
            p.kind = Kind::Letter;
            break;
        case 'A':
        case 'a':
            p.kind = Kind::LetterOrDigit;
            break;
        case 'C':
        case 'c':
            p.kind = Kind::AnyChar;
            break;
        case '0':
        case '9':
            p.kind = Kind::Digit;
            break;
        case '#':
            p.kind = Kind::DigitOrSign;
            break;
        default:
            p.literal = c;
            positions_.push_back(p);
            continue;
        }
        // Reached by input positions alone, as literals and directives have already continued the
        // loop. Lowercase letters, '9' and '#' stay optional.
        p.required = c == 'L' || c == 'A' || c == 'C' || c == '0';
        positions_.push_back(p);
    }
    if (i >= all.size())
        return;

    // The fields after the mask: ';' is ASCII, so the byte offset of the i-th character works.
    const std::string_view rest = whole.substr(Utf8Offset(whole, static_cast<int>(i)) + 1);
    // Without a second ';' this is npos, and substr then takes all of the rest as the keep field.
    const std::size_t split = rest.find(';');
    const std::string_view keep = rest.substr(0, split);
    if (keep == "0")
        keepLiterals_ = false;
    else if (!keep.empty() && keep != "1")
        throw EInvalidMask("Invalid edit mask " + Quoted(whole) +
                           ": the field after the first ';' must be 0 (literals left out of the "
                           "text) or 1 (literals kept), not " +
                           Quoted(keep));
    if (split == std::string_view::npos)
        return;
    // Everything after the second ';' counts as the blank, further semicolons included, so
    // "00;1;;" makes ';' the blank.
    const std::string_view blank = rest.substr(split + 1);
    if (Utf8Length(blank) > 1)
        throw EInvalidMask("Invalid edit mask " + Quoted(whole) +
                           ": the blank field must be a single character, not " + Quoted(blank));
    if (!blank.empty())
        blank_ = DecodeUtf8(blank, 0).codePoint;
}

const MaskEngine::Position& MaskEngine::At(int pos) const {
    if (pos < 0 || pos >= MaxLength())
        throw EListError("Mask position " + IntToStr(pos) + " is outside the mask " +
                         Quoted(editMask_) + " of " + IntToStr(MaxLength()) + " positions");
    return positions_[static_cast<std::size_t>(pos)];
}

// False outside the mask as well, so callers may pass the -1 that a failed search gives them.
bool MaskEngine::IsEditable(int pos) const {
    return pos >= 0 && pos < MaxLength() &&
           positions_[static_cast<std::size_t>(pos)].kind != Kind::Literal;
}

// Result always has MaxLength characters, as it starts out all blanks. Mask "00/00" gives "12/34"
// for both "12/34" and "1234": the '/' in the first value is stepped over, while '3' in the second
// does not match the literal and waits for the next position. Right-aligned "!999" turns "5" into
// "__5".
std::string MaskEngine::EditText(std::string_view value) const {
    if (Empty())
        return std::string(value);
    const int n = MaxLength();
    const std::u32string chars = Utf8ToCodePoints(value);
    const int length = static_cast<int>(chars.size());
    std::u32string out(static_cast<std::size_t>(n), blank_);
    // Walk the mask and the value together, from the end when the value is right-aligned.
    const int step = rightAligned_ ? -1 : 1;
    int i = rightAligned_ ? n - 1 : 0;
    int j = rightAligned_ ? length - 1 : 0;
    for (; i >= 0 && i < n; i += step) {
        const Position& p = positions_[static_cast<std::size_t>(i)];
        const bool more = j >= 0 && j < length;
        if (p.kind == Kind::Literal) {
            out[static_cast<std::size_t>(i)] = p.literal;
            // A kept literal is in the value too; one that is missing there takes nothing.
            if (keepLiterals_ && more && chars[static_cast<std::size_t>(j)] == p.literal)
                j += step;
            continue;
        }
        if (!more)
            continue;
        // A refused character is used up and leaves a blank, so those after it keep their places:
        // "a5" in mask "00" becomes "_5".
        const std::optional<char32_t> c = Accept(i, chars[static_cast<std::size_t>(j)]);
        out[static_cast<std::size_t>(i)] = c ? *c : blank_;
        j += step;
    }
    return CodePointsToUtf8(out);
}

// Blanks inside the value stay as spaces, so the characters after them keep their positions when
// the value is formatted again: "1_3" in mask "999" reads as "1 3". Just the side that alignment
// pads is trimmed, so the right-aligned "__5" reads as "5".
std::string MaskEngine::Text(std::string_view editText) const {
    if (Empty())
        return std::string(editText);
    const std::u32string fitted = Fit(editText);
    std::string out;
    for (int i = 0; i < MaxLength(); ++i) {
        const Position& p = positions_[static_cast<std::size_t>(i)];
        const char32_t c = fitted[static_cast<std::size_t>(i)];
        if (p.kind == Kind::Literal) {
            if (keepLiterals_)
                AppendUtf8(out, c);
        } else {
            AppendUtf8(out, c == blank_ ? U' ' : c);
        }
    }
    if (rightAligned_) {
        const std::size_t first = out.find_first_not_of(' ');
        out.erase(0, first == std::string::npos ? out.size() : first);
    } else {
        const std::size_t last = out.find_last_not_of(' ');
        out.erase(last == std::string::npos ? 0 : last + 1);
    }
    return out;
}

std::optional<char32_t> MaskEngine::Accept(int pos, char32_t c) const {
    if (!IsEditable(pos))
        return std::nullopt;
    const Position& p = positions_[static_cast<std::size_t>(pos)];
    // Taken before the case conversion, to tell a typed blank from one that the conversion
    // produces.
    const bool typedBlank = c == U' ' || c == blank_;
    if (p.charCase == Case::Upper)
        c = ToUpper(c);
    else if (p.charCase == Case::Lower)
        c = ToLower(c);
    // Compared after the case: a character that its case turns into the blank would read back
    // as an empty position, so only the blank itself (or a space) clears one.
    if (typedBlank || c == blank_) {
        // With mask ">a;1;X", a typed 'x' becomes 'X', the blank, and is refused, while a typed
        // 'X' or a space clears the position. A required position refuses all three.
        if (p.required || !typedBlank)
            return std::nullopt;
        return blank_;
    }
    bool ok = false;
    switch (p.kind) {
    case Kind::Letter:
        ok = IsLetter(c);
        break;
    case Kind::LetterOrDigit:
        ok = IsLetter(c) || IsDigit(c);
        break;
    case Kind::AnyChar:
        // Any character but the control ranges: below 0x20, 0x7F, and 0x80 to 0x9F.
        ok = c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
        break;
    case Kind::Digit:
        ok = IsDigit(c);
        break;
    case Kind::DigitOrSign:
        ok = IsDigit(c) || c == U'+' || c == U'-';
        break;
    case Kind::Literal:
        break;
    }
    if (!ok)
        return std::nullopt;
    return c;
}

int MaskEngine::NextEditable(int pos) const {
    for (int i = pos < 0 ? 0 : pos; i < MaxLength(); ++i)
        if (IsEditable(i))
            return i;
    return -1;
}

// A pos of -1, as Backspace passes with the caret at 0, skips the loop and gives -1.
int MaskEngine::PrevEditable(int pos) const {
    for (int i = pos >= MaxLength() ? MaxLength() - 1 : pos; i >= 0; --i)
        if (IsEditable(i))
            return i;
    return -1;
}

// The character is tested before the selection is blanked, so a refused one leaves the selected
// text alone. With mask "00/00" and "12/__", typing '3' at caret 2 skips the '/', gives "12/3_"
// and puts the caret at 4.
MaskEngine::Edit MaskEngine::InsertChar(std::string_view editText, int selStart, int selLength,
                                        char32_t c) const {
    ClampSelection(selStart, selLength);
    const int pos = NextEditable(selStart);
    // When no editable position is left, pos is -1 and Accept returns nothing, so the indexing
    // below is not reached.
    const std::optional<char32_t> stored = Accept(pos, c);
    if (!stored)
        return Result(editText, Fit(editText), selStart, false);
    std::u32string text = Fit(editText);
    Blank(text, selStart, selLength);
    text[static_cast<std::size_t>(pos)] = *stored;
    return Result(editText, std::move(text), CaretAfter(pos), true);
}

// A caret behind a literal steps over it: at 3 in mask "00/00" the search starts at 2, finds 1,
// blanks it and leaves the caret there. A selection counts as accepted even if it covers nothing
// but literals; changed then tells whether the text differs.
MaskEngine::Edit MaskEngine::Backspace(std::string_view editText, int selStart,
                                       int selLength) const {
    ClampSelection(selStart, selLength);
    std::u32string text = Fit(editText);
    if (selLength > 0) {
        Blank(text, selStart, selLength);
        return Result(editText, std::move(text), selStart, true);
    }
    const int pos = PrevEditable(selStart - 1);
    if (pos < 0)
        return Result(editText, std::move(text), selStart, false);
    text[static_cast<std::size_t>(pos)] = blank_;
    return Result(editText, std::move(text), pos, true);
}

// Nothing moves up to fill the gap, since each position has its own rule. Required positions may
// be blanked too; Validate reports them later.
MaskEngine::Edit MaskEngine::Delete(std::string_view editText, int selStart, int selLength) const {
    ClampSelection(selStart, selLength);
    std::u32string text = Fit(editText);
    if (selLength > 0) {
        Blank(text, selStart, selLength);
        return Result(editText, std::move(text), selStart, true);
    }
    const int pos = NextEditable(selStart);
    if (pos < 0)
        return Result(editText, std::move(text), selStart, false);
    text[static_cast<std::size_t>(pos)] = blank_;
    return Result(editText, std::move(text), pos, true);
}

// A refused character does not use up the position, which is how separators in the source drop
// out: "12-34" into mask "00/00" loses its '-' at position 3 and becomes "12/34" with the caret at
// 5. Pasting over a selection counts as accepted even if no character fits, because the selection
// has been blanked.
MaskEngine::Edit MaskEngine::Paste(std::string_view editText, int selStart, int selLength,
                                   std::string_view pasted) const {
    ClampSelection(selStart, selLength);
    std::u32string text = Fit(editText);
    Blank(text, selStart, selLength);
    bool placed = false;
    int caret = selStart;
    int next = NextEditable(selStart);
    for (char32_t c : Utf8ToCodePoints(pasted)) {
        if (next < 0)
            break;
        const std::optional<char32_t> stored = Accept(next, c);
        if (!stored)
            continue;
        text[static_cast<std::size_t>(next)] = *stored;
        placed = true;
        caret = CaretAfter(next);
        next = NextEditable(next + 1);
    }
    return Result(editText, std::move(text), caret, placed || selLength > 0);
}

// Relies on Accept refusing the blank at required positions. Characters in optional positions are
// not checked.
int MaskEngine::Validate(std::string_view editText) const {
    const std::u32string text = Fit(editText);
    for (int i = 0; i < MaxLength(); ++i) {
        if (!positions_[static_cast<std::size_t>(i)].required)
            continue;
        if (!Accept(i, text[static_cast<std::size_t>(i)]))
            return i;
    }
    return -1;
}

std::string MaskEngine::Fitted(std::string_view editText) const {
    return CodePointsToUtf8(Fit(editText));
}

// Characters at editable positions are kept unchecked; length and literals are all this
// guarantees. The result matches positions_ one to one, which the indexing in the callers depends
// on.
std::u32string MaskEngine::Fit(std::string_view editText) const {
    std::u32string text = Utf8ToCodePoints(editText);
    text.resize(positions_.size(), blank_);
    for (std::size_t i = 0; i < positions_.size(); ++i)
        if (positions_[i].kind == Kind::Literal)
            text[i] = positions_[i].literal;
    return text;
}

// The start is settled first because the room for the length depends on it: with 5 positions,
// start 3 and length 10 become 3 and 2.
void MaskEngine::ClampSelection(int& selStart, int& selLength) const {
    if (selStart < 0)
        selStart = 0;
    if (selStart > MaxLength())
        selStart = MaxLength();
    if (selLength < 0)
        selLength = 0;
    if (selLength > MaxLength() - selStart)
        selLength = MaxLength() - selStart;
}

void MaskEngine::Blank(std::u32string& text, int start, int length) const {
    for (int i = start; i < start + length; ++i)
        if (IsEditable(i))
            text[static_cast<std::size_t>(i)] = blank_;
}

// The end of the mask, one past its last position, is the caret when nothing editable follows.
int MaskEngine::CaretAfter(int pos) const {
    const int next = NextEditable(pos + 1);
    return next < 0 ? MaxLength() : next;
}

// Compares with the text as it was passed in, not its fitted form, so changed can be true for a
// refused character when fitting alone altered the text.
MaskEngine::Edit MaskEngine::Result(std::string_view before, const std::u32string& after, int caret,
                                    bool accepted) const {
    Edit edit;
    edit.editText = CodePointsToUtf8(after);
    edit.changed = edit.editText != before;
    edit.caret = caret;
    edit.accepted = accepted;
    return edit;
}

} // namespace fw
