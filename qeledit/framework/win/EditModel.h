#pragma once
// The text and editing logic of a single-line edit, kept apart from any window so that it can be
// tested alone; the EDIT window class forwards its messages to it and paints what it holds.
//
// The text is UTF-8; positions count characters (Utf8.h), 0..Length(). The caret keys, clicks,
// Backspace and Delete work on grapheme clusters, so a combining mark stays with its base. The
// selection runs from the anchor (where it was started) to the caret (where it is extended).
// Every call that may change the text returns true exactly when the text is different
// afterwards, so that the window sends one change notification per change. Words are runs of
// characters other than blanks (tab and the space separators).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/EditLine.h"

namespace fw {

enum class EditCharCase { Normal, Upper, Lower };

class QEL_API EditModel {
public:
    // The limit when none is set (EM_LIMITTEXT with 0).
    static constexpr int DefaultLimit = 0x7FFFFFFE;

    const std::string& Text() const { return text_; }
    // In characters.
    int Length() const { return length_; }
    // The text as painted: one password character per character when one is set.
    std::string DisplayText() const;
    // The characters [start, end) of the display text, as code points.
    std::u32string DisplayChars(int start, int end) const;

    // The last change of the display text, when it replaced one range: characters [start,
    // oldEnd) of the old text are [start, newEnd) now. None after a change of the whole text or
    // of the password character. Whoever keeps the display text shaped reads it right after each
    // change, which is reshaped around the range alone.
    struct Change {
        int start = 0;
        int oldEnd = 0;
        int newEnd = 0;
        // From here on the caret stops are the old ones moved by the change (the end when the
        // stops were not kept).
        int resume = 0;
    };
    const std::optional<Change>& LastChange() const { return lastChange_; }
    // WM_SETTEXT: applies the char case but not the limit, puts the caret at the start, empties
    // the undo step and clears the modified flag.
    bool SetText(std::string_view text);

    int Caret() const { return caret_; }
    int Anchor() const { return anchor_; }
    int SelStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int SelEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    int SelLength() const { return SelEnd() - SelStart(); }
    std::string SelText() const;
    // EM_SETSEL: a negative start removes the selection and keeps the caret; a negative end means
    // the end of the text; start may exceed end. The caret goes to end.
    void SetSel(int start, int end);
    void SelectAll();
    // A click (extend false) or a drag or Shift+click (extend true); pos is clamped to the text.
    void MoveCaretTo(int pos, bool extend);
    // A double-click: selects the word, or the run of blanks, at pos; a word touching pos wins
    // over blanks.
    void SelectWordAt(int pos);

    // The caret keys; byWord is Ctrl. Without extend, Left and Right first collapse a selection
    // to its edge.
    void MoveLeft(bool extend, bool byWord);
    void MoveRight(bool extend, bool byWord);
    void MoveHome(bool extend);
    void MoveEnd(bool extend);

    // A typed character (a code point) replaces the selection. Refused for control characters,
    // when read-only and when the text would exceed the limit. Consecutive typing is undone as
    // one step.
    bool TypeChar(char32_t c);
    bool Backspace();
    // Ctrl+Backspace: the selection, else back to where Ctrl+Left would go.
    bool DeleteWordBack();
    bool DeleteForward();
    // EM_REPLACESEL: works also when read-only; truncated to the limit; with canUndo false the
    // undo step is emptied.
    bool ReplaceSel(std::string_view text, bool canUndo = true);
    // WM_CLEAR: deletes the selection.
    bool Clear();
    // Cut and copy do nothing for a password edit; a read-only cut only copies. Paste takes the
    // clipboard's first line, truncated to the limit.
    bool Cut(EditClipboard& clipboard);
    void Copy(EditClipboard& clipboard) const;
    bool Paste(EditClipboard& clipboard);
    // Swaps the text with the one before the last change, so a second undo redoes it.
    bool Undo();
    bool CanUndo() const { return undo_.has_value(); }
    void EmptyUndo();

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }
    int Limit() const { return limit_; }
    // EM_LIMITTEXT, in characters: 0, or anything above DefaultLimit, means DefaultLimit. Text
    // already longer stays; only input is refused.
    void SetLimit(std::size_t limit);
    char32_t PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char32_t c);
    EditCharCase CharCase() const { return charCase_; }
    // Applies to text entered from now on; the current text stays as it is.
    void SetCharCase(EditCharCase value) { charCase_ = value; }
    bool Modified() const { return modified_; }
    void SetModified(bool value) { modified_ = value; }

    // The positions a caret may take: the grapheme boundaries of the text, 0 and Length()
    // included. Found at first use, then kept up to date by each change around it. The one copy
    // of them: the shaped line of the text reads them from here.
    const std::vector<int>& CaretStops() const;
    // False when the text has no malformed byte; true when it may have one (found at each change
    // of the whole text, then kept, so deleting one does not clear it). A malformed byte shows as
    // U+FFFD, which a mark after it joins, while a caret still stops between the two.
    bool MayHoldMalformedBytes() const { return malformed_; }
    // Frees the kept stops; the next CaretStops finds them again. For an edit at rest.
    void ForgetCaretStops() const;
    // Horizontal scrolling, in pixels of the display text from its left end.
    int ScrollX() const { return scrollX_; }
    // Scrolls as little as needed so that the caret (one pixel wide) lies inside a view of the
    // given width, and no wider than needed to show the end of the text. line is the display
    // text's geometry.
    void ScrollToCaret(const EditLine& line, int width);

private:
    // What undoing the last change puts back: bytes [from, to) of the text, characters [start,
    // end), were other (otherLength characters) with the selection anchor..caret. Only the
    // changed range is kept, so that a change of a long text costs what it changes. whole: the
    // range is the whole text (a change made the characters be counted again).
    struct UndoStep {
        std::size_t from = 0;
        std::size_t to = 0;
        int start = 0;
        int end = 0;
        std::string other;
        int otherLength = 0;
        int anchor = 0;
        int caret = 0;
        bool whole = false;
    };
    enum class UndoMode { Record, Continue, Forget };

    int Clamp(int pos) const;
    std::size_t Byte(int pos) const;
    // A change of the whole text: nothing of the old one is kept.
    void Replaced();
    int StopBefore(int pos) const;
    int StopAfter(int pos) const;
    bool IsBlankAt(int pos) const;
    std::string Convert(std::string_view text) const;
    int Room() const;
    bool ReplaceRange(int start, int end, std::string_view insert, UndoMode mode);
    // Bytes from.. (characters start..end) were replaced by inserted characters, with seams that
    // join nothing: the count, the stops and the last change follow.
    void Spliced(int start, int end, std::size_t from, int inserted);
    // Whether bytes [from, to) can be replaced by insert without a seam that joins a stray
    // continuation byte to another character.
    bool CleanSeams(std::size_t to, std::string_view insert) const;
    void Move(int pos, bool extend);
    int WordLeft(int pos) const;
    int WordRight(int pos) const;

    std::string text_;
    int length_ = 0; // characters in text_
    int anchor_ = 0;
    int caret_ = 0;
    bool readOnly_ = false;
    bool modified_ = false;
    bool malformed_ = false;
    int limit_ = DefaultLimit;
    char32_t passwordChar_ = 0;
    EditCharCase charCase_ = EditCharCase::Normal;
    int scrollX_ = 0;
    std::optional<UndoStep> undo_;
    // True right after a typed character, so the next one joins its undo step.
    bool typing_ = false;
    std::optional<Change> lastChange_;
    mutable std::vector<int> stops_;
    mutable bool stopsKnown_ = false;
    // A character whose byte offset is known: positions near the last one asked for are found
    // from it instead of from the start.
    mutable int knownChar_ = 0;
    mutable std::size_t knownByte_ = 0;
};

} // namespace fw
