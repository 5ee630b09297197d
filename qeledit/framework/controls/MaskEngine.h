#pragma once
// The classic edit mask, "mask;keepLiterals;blank", as a model without a window: it formats a
// value into the edit text (literals shown, empty positions as the blank character), reads the
// value back, and edits the edit text through the mask. The masked edit control forwards to it.
//
// Mask characters: ! right-aligns the value (leading blanks are trimmed instead of trailing);
// > uppercase from here, < lowercase from here, <> no case conversion; \ makes the next character
// a literal; L letter, l optional letter, A letter or digit, a optional letter or digit, C any
// character, c optional any character, 0 digit, 9 optional digit, # optional digit or sign; every
// other character (':' and '/' included) is a literal. A letter is any Unicode letter, a digit is
// 0-9. Positions count characters (UTF-8 sequences), as the edit's caret does.
//
// Nearly every string is a valid mask. EInvalidMask is raised only for: a '\' with nothing after
// it, a second field other than empty, 0 or 1, and a blank field longer than one character.
// Edit texts handed in are first fitted to the mask: cut or padded to MaxLength characters, with
// the mask's literals at their positions.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Export.h"

namespace fw {

class QEL_API EInvalidMask : public Exception {
public:
    using Exception::Exception;
};

class QEL_API MaskEngine {
public:
    enum class Kind { Literal, Letter, LetterOrDigit, AnyChar, Digit, DigitOrSign };
    enum class Case { None, Upper, Lower };
    struct Position {
        Kind kind = Kind::Literal;
        bool required = false;
        Case charCase = Case::None;
        char32_t literal = 0;
    };
    // The outcome of an edit: the new edit text, where the caret goes, whether the input was
    // taken (a refused character leaves everything as it was) and whether the text changed.
    struct Edit {
        std::string editText;
        int caret = 0;
        bool accepted = false;
        bool changed = false;
    };

    static constexpr char32_t DefaultBlank = U'_';

    // No mask: EditText and Text pass values through; there is no editable position.
    MaskEngine() = default;
    explicit MaskEngine(std::string_view editMask);

    const std::string& EditMask() const { return editMask_; }
    bool Empty() const { return positions_.empty(); }
    bool KeepLiterals() const { return keepLiterals_; }
    char32_t BlankChar() const { return blank_; }
    bool RightAligned() const { return rightAligned_; }
    // The number of positions, which is the length of every edit text.
    int MaxLength() const { return static_cast<int>(positions_.size()); }
    // Raises EListError outside 0..MaxLength()-1.
    const Position& At(int pos) const;
    bool IsEditable(int pos) const;

    std::string EditText(std::string_view value) const;
    std::string Text(std::string_view editText) const;
    // The edit text cut or padded to the mask, with its literals in place.
    std::string Fitted(std::string_view editText) const;

    // The character as stored at pos (after case conversion), or nothing when pos refuses it.
    // A space or the blank character is taken by optional positions, and stored as the blank;
    // a character that only its case conversion would turn into the blank is refused.
    std::optional<char32_t> Accept(int pos, char32_t c) const;
    // The first editable position at or after pos, or -1.
    int NextEditable(int pos) const;
    // The last editable position at or before pos, or -1.
    int PrevEditable(int pos) const;

    // Typing: clears the selection, fills the next editable position and puts the caret after
    // the literals that follow it.
    Edit InsertChar(std::string_view editText, int selStart, int selLength, char32_t c) const;
    // Backspace and Delete blank the selection, or the editable position before (Backspace) or at
    // (Delete) the caret; literals stay.
    Edit Backspace(std::string_view editText, int selStart, int selLength) const;
    Edit Delete(std::string_view editText, int selStart, int selLength) const;
    // Each character goes to the next position that accepts it; refused ones are skipped.
    Edit Paste(std::string_view editText, int selStart, int selLength, std::string_view text) const;
    // The first required position that is blank or holds a character it refuses, or -1.
    int Validate(std::string_view editText) const;

private:
    void Parse();
    std::u32string Fit(std::string_view editText) const;
    void ClampSelection(int& selStart, int& selLength) const;
    void Blank(std::u32string& text, int start, int length) const;
    int CaretAfter(int pos) const;
    Edit Result(std::string_view before, const std::u32string& after, int caret,
                bool accepted) const;

    std::string editMask_;
    std::vector<Position> positions_;
    bool keepLiterals_ = true;
    char32_t blank_ = DefaultBlank;
    bool rightAligned_ = false;
};

} // namespace fw
