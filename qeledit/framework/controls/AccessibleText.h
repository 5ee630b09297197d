#pragma once
// The text of an edit as assistive technology reads and changes it. Offsets count characters
// (code points), as the edit's SelStart does; the character, word and line units are grapheme
// clusters. Every change goes in through the edit's own messages (WM_CHAR per character, the
// Delete key, WM_CUT / WM_COPY / WM_PASTE), so the mask, MaxLength, ReadOnly and a data-aware
// edit's rules apply to it as they do to typing: a read-only edit stays as it is.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"

#include <string>

namespace fw {

class TCustomEdit;

enum class TTextUnit { Character, Word, Line };

struct QEL_API TTextRange {
    int Start = 0;
    int End = 0;
    bool operator==(const TTextRange&) const = default;
};

class QEL_API TAccessibleText {
public:
    explicit TAccessibleText(TCustomEdit& Edit) : edit_(Edit) {}

    // As shown: a password edit gives one PasswordChar per character.
    std::string Text() const;
    int CharacterCount() const;
    // Characters [Start, End) of Text(), clamped to it; End -1: to the end.
    std::string TextRange(int Start, int End) const;
    int CaretOffset() const;
    void SetCaretOffset(int Offset);
    // Empty (Start == End == caret) when nothing is selected.
    TTextRange Selection() const;
    void SetSelection(int Start, int End);
    // The unit that holds Offset: a grapheme cluster, a word with the spaces that follow it, or
    // the whole line. Offset at the end gives an empty range there.
    TTextRange UnitAt(TTextUnit Unit, int Offset) const;
    // Where the character at Offset is drawn, in the edit's client coordinates (its grapheme
    // cluster's cell; at the end, a zero-wide cell at the caret), and the character at a client
    // x (EM_POSFROMCHAR / EM_CHARFROMPOS).
    RECT CharacterBounds(int Offset) const;
    int OffsetAtX(int X) const;

    void SetContents(const std::string& Text);
    void Insert(const std::string& Text, int Position);
    void Delete(int Start, int End);
    void Cut(int Start, int End);
    void Copy(int Start, int End);
    void Paste(int Position);

private:
    void Type(const std::string& Text);
    TCustomEdit& edit_;
};

} // namespace fw
