/*
 * Runs an edit control's input through a MaskEngine, which decides what each change makes of the
 * text. Keys, cut, paste and deletions are taken from the inherited edit, handed to the engine
 * with the shown text and the selection, and written back by ApplyEdit. There are two texts: the
 * edit text as shown in the window, and Text(), the value the mask reads from it. oldValue_ holds
 * the edit text that Escape restores, and leaving the control or pressing Enter validates. Without
 * a mask nearly everything falls through to TCustomEdit.
 */
#include "qeledit/framework/controls/MaskEdit.h"

#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/MessageBeep.h"
#include "qeledit/framework/win/MessageQueue.h"

namespace fw {

namespace {

constexpr const char* kMaskEditError = "Invalid input value.  Use escape key to abandon changes";

// Sets a control's flag for the length of a scope, also when the scope is left by an
// exception, and leaves it alone when a handler freed the control meanwhile.
class FlagScope {
public:
    FlagScope(bool& Flag, const TControl* Owner) : flag_(Flag), owner_(Owner) { flag_ = true; }
    ~FlagScope() {
        if (owner_.Alive())
            flag_ = false;
    }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
    TControlTracker owner_;
};

} // namespace

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}

// The mask and the texts

void TCustomMaskEdit::SetEditMask(const std::string& Value) {
    // The new engine is built before anything changes, so an exception from it leaves the old mask
    // and text in place. The value must be read through the old mask before that is replaced;
    // SetText then formats it with the new one.
    if (Value == mask_.EditMask())
        return;
    MaskEngine next(Value);
    const std::string value = Text();
    mask_ = std::move(next);
    TCustomEdit::SetMaxLength(mask_.MaxLength());
    SetText(value);
}

std::string TCustomMaskEdit::GetEditText() const {
    return TCustomEdit::Text();
}

void TCustomMaskEdit::SetEditText(const std::string& Value) {
    // TCustomEdit::SetText reaches Dispatch as WM_SETTEXT. The flag makes it pass there unchanged
    // instead of being put through the mask a second time.
    FlagScope scope(settingEditText_, this);
    // Shown as it is (a data-aware edit shows a field's display text so): only Text formats
    // through the mask, and editing fits the text to it.
    TCustomEdit::SetText(Value);
}

std::string TCustomMaskEdit::Text() const {
    return IsMasked() ? mask_.Text(GetEditText()) : TCustomEdit::Text();
}

void TCustomMaskEdit::SetText(const std::string& Value) {
    if (IsMasked())
        SetEditText(mask_.EditText(Value));
    else
        TCustomEdit::SetText(Value);
}

void TCustomMaskEdit::SetMaxLength(int Value) {
    // The mask fixes the length, so Value is ignored while there is one.
    TCustomEdit::SetMaxLength(IsMasked() ? mask_.MaxLength() : Value);
}

// Validation and reset

void TCustomMaskEdit::ValidateEdit() {
    // Returns quietly when there is nothing to check or the text fits, and then makes that text
    // the one Reset goes back to. Otherwise it brings the focus back if it was lost, puts the
    // caret on the position the engine reported and leaves by ValidateError's exception.
    if (!IsMasked() || !Modified())
        return;
    const std::string text = GetEditText();
    const int pos = mask_.Validate(text);
    if (pos < 0) {
        oldValue_ = text;
        return;
    }
    if (!ComponentState().Contains(csDesigning) && HandleAllocated() && !Focused() && CanFocus()) {
        // Tells the CM_ENTER case that the focus returns after a failed check, so that it doesn't
        // record the invalid text as oldValue_.
        reEnter_ = true;
        // OnEnter may free the edit.
        const TControlTracker alive(this);
        SetFocus();
        if (alive.Deleted())
            return;
    }
    SetCursor(pos);
    ValidateError();
}

void TCustomMaskEdit::ValidateError() {
    MessageBeep(0);
    throw EDBEditError(kMaskEditError);
}

// CanEdit asks this before every change through the mask, together with ReadOnly.
bool TCustomMaskEdit::EditCanModify() {
    return true;
}

void TCustomMaskEdit::Reset() {
    if (!Modified())
        return;
    const TControlTracker alive(this);
    // oldValue_ is an edit text, literals included, so it goes back as it is and not through
    // SetText.
    SetEditText(oldValue_);
    if (alive.Alive())
        SetModified(false);
}

// The caret

void TCustomMaskEdit::GetSel(int& Start, int& Length) const {
    Start = SelStart();
    Length = SelLength();
}

// The caret is shown as a selection of the one character at Pos, and as a plain caret at the end
// of the mask. That is why the other methods treat a length of 1 as no selection.
void TCustomMaskEdit::SetCursor(int Pos) {
    if (!HandleAllocated())
        return;
    const int end = mask_.MaxLength();
    if (Pos < 0)
        Pos = 0;
    // The start is given past the end so that the caret itself sits before the character: Pos 3
    // sends 4 and 3.
    if (Pos >= end)
        SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
    else
        SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(Pos + 1), static_cast<LPARAM>(Pos));
}

void TCustomMaskEdit::CheckCursor() {
    if (!HandleAllocated() || !IsMasked())
        return;
    int start = 0;
    int length = 0;
    GetSel(start, length);
    if (length > 1)
        return; // a selection of the user's stays
    // A position on a literal moves on to the next one that takes input: in a mask of two digits,
    // a slash and two digits, 2 becomes 3. With none left, the caret goes to the end.
    const int pos = mask_.NextEditable(start);
    SetCursor(pos < 0 ? mask_.MaxLength() : pos);
}

// Steps over literals by asking the engine from the neighbouring position. In a mask of two
// digits, a slash and two digits, Right from 1 asks from 2 and lands on 3, and Left from 3 asks
// from 2 and lands on 1. At the first input position, Left stays.
void TCustomMaskEdit::ArrowKey(WORD Key) {
    int start = 0;
    int length = 0;
    GetSel(start, length);
    if (Key == VK_LEFT) {
        // A wider selection collapses to its start.
        const int prev = length > 1 ? mask_.NextEditable(start) : mask_.PrevEditable(start - 1);
        SetCursor(prev < 0 ? start : prev);
    } else {
        const int next = length > 1 ? start + length : mask_.NextEditable(start + 1);
        SetCursor(next < 0 ? mask_.MaxLength() : next);
        // The end of the old selection may be a literal, so the caret is checked once more.
        if (length > 1)
            CheckCursor();
    }
}

// Editing through the mask

bool TCustomMaskEdit::CanEdit() {
    return EditCanModify() && !ReadOnly();
}

// Replaces only the characters that differ, then sets the caret the engine chose. From 12/34 to
// 12/94 the run is 3 to 4 and the insert is 9. When the lengths differ, the whole text is
// replaced.
void TCustomMaskEdit::ApplyEdit(const MaskEngine::Edit& Edit) {
    const std::string beforeText = GetEditText();
    if (Edit.editText != beforeText) {
        // The changed run of characters, since the window's positions count characters.
        const std::u32string before = Utf8ToCodePoints(beforeText);
        const std::u32string after = Utf8ToCodePoints(Edit.editText);
        std::size_t first = 0;
        std::size_t last = before.size();
        std::size_t lastAfter = after.size();
        if (before.size() == after.size()) {
            // Neither loop has a bound of its own; they end because the two texts are known to
            // differ.
            while (before[first] == after[first])
                ++first;
            while (before[last - 1] == after[last - 1])
                --last;
            lastAfter = last;
        } else {
            first = 0;
        }
        const std::string insert = CodePointsToUtf8(after.substr(first, lastAfter - first));
        SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(first), static_cast<LPARAM>(last));
        // OnChange runs in here and may free the edit.
        const TControlTracker tracker(this);
        // TRUE lets the edit control undo the replacement.
        SendMessageA(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(insert.c_str()));
        if (tracker.Deleted() || !HandleAllocated())
            return;
    }
    // Comes after the replacement, which leaves the caret behind the inserted text.
    SetCursor(Edit.caret);
}

void TCustomMaskEdit::CharKey(char32_t Key) {
    // Escape comes before the CanEdit test, so it restores the old text even where editing is
    // refused.
    if (Key == '\x1B') {
        Reset();
        return;
    }
    if (!CanEdit())
        return;
    if (Key == '\r') {
        ValidateEdit();
        return;
    }
    // Backspace came as its key already; other control characters are no input.
    if (Key < 0x20 || Key == 0x7F)
        return;
    int start = 0;
    int length = 0;
    GetSel(start, length);
    const MaskEngine::Edit edit =
        mask_.InsertChar(GetEditText(), start, length > 1 ? length : 0, Key);
    // A refused character leaves both the text and the caret alone.
    if (!edit.accepted) {
        MessageBeep(0);
        return;
    }
    ApplyEdit(edit);
}

// Callers have asked CanEdit already. If the engine refuses, setting the caret again restores the
// one-character selection at the same place.
void TCustomMaskEdit::DeleteKey(WORD Key) {
    int start = 0;
    int length = 0;
    GetSel(start, length);
    // The one selected character is the caret's, not a selection.
    if (length <= 1)
        length = 0;
    const std::string text = GetEditText();
    const MaskEngine::Edit edit =
        Key == VK_BACK ? mask_.Backspace(text, start, length) : mask_.Delete(text, start, length);
    if (edit.accepted)
        ApplyEdit(edit);
    else
        SetCursor(start);
}

// The copy comes before the CanEdit test, so cutting from a read-only edit still copies.
void TCustomMaskEdit::CutMasked() {
    CallEditProc(WM_COPY, 0, 0);
    if (!CanEdit())
        return;
    int start = 0;
    int length = 0;
    GetSel(start, length);
    // A length of 1 counts here, unlike in DeleteKey: the character under the caret was just
    // copied, so it is removed as well.
    if (length > 0)
        ApplyEdit(mask_.Delete(GetEditText(), start, length));
}

void TCustomMaskEdit::PasteMasked(EditClipboard& Source) {
    if (!CanEdit())
        return;
    std::string pasted = Source.GetText();
    // Only the first line is pasted. Without a line break find_first_of gives npos, and substr
    // keeps the whole text.
    pasted = pasted.substr(0, pasted.find_first_of("\r\n"));
    int start = 0;
    int length = 0;
    GetSel(start, length);
    const MaskEngine::Edit edit =
        mask_.Paste(GetEditText(), start, length > 1 ? length : 0, pasted);
    if (!edit.accepted) {
        MessageBeep(0);
        return;
    }
    ApplyEdit(edit);
}

// Keys

void TCustomMaskEdit::KeyDown(WORD& Key, TShiftState Shift) {
    // The inherited call runs OnKeyDown, which may free the edit or set Key to 0 to claim the key.
    // Below, setting Key to 0 keeps the edit control from also acting on it.
    const TControlTracker tracker(this);
    TCustomEdit::KeyDown(Key, Shift);
    if (tracker.Deleted() || !IsMasked() || Key == 0 || Shift.Contains(ssAlt))
        return;
    const bool shift = Shift.Contains(ssShift);
    const bool ctrl = Shift.Contains(ssCtrl);
    switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
        // Shift extends and Ctrl moves by word in the class; KeyUp then checks the caret.
        if (shift || ctrl)
            return;
        ArrowKey(Key);
        Key = 0;
        return;
    case VK_UP:
    case VK_DOWN:
        // In a single-line edit these keys would move the caret by one character, onto literals
        // too.
        Key = 0;
        return;
    case VK_HOME:
    case VK_END:
        if (shift)
            return;
        SetCursor(Key == VK_HOME ? mask_.NextEditable(0) : mask_.MaxLength());
        Key = 0;
        return;
    case VK_DELETE:
        Key = 0;
        // CutMasked tests CanEdit itself, after copying, so the test must not stand in front of it
        // here.
        if (shift)
            CutMasked();
        else if (CanEdit())
            DeleteKey(VK_DELETE);
        return;
    case VK_BACK:
        Key = 0;
        if (CanEdit())
            DeleteKey(VK_BACK);
        return;
    case VK_INSERT:
        // Ctrl+Insert, the copy key, is left to the edit control.
        if (shift && !ctrl) {
            Key = 0;
            PasteMasked(ProcessClipboard());
        }
        return;
    default:
        return;
    }
}

void TCustomMaskEdit::KeyUp(WORD& Key, TShiftState Shift) {
    const TControlTracker tracker(this);
    TCustomEdit::KeyUp(Key, Shift);
    // A move by word knows nothing of the mask and can stop on a literal, so the caret is put
    // right once the arrow key is released.
    if (tracker.Alive() && IsMasked() && (Key == VK_LEFT || Key == VK_RIGHT) &&
        Shift.Contains(ssCtrl))
        CheckCursor();
}

void TCustomMaskEdit::KeyPress(char32_t& Key) {
    const TControlTracker tracker(this);
    TCustomEdit::KeyPress(Key);
    if (tracker.Deleted() || !IsMasked() || Key == 0)
        return;
    switch (Key) {
    case '\x01': // Ctrl+A, Ctrl+C and Ctrl+Z: the class's own
    case '\x03':
    case '\x1A':
        return;
    case '\x16': // Ctrl+V
        Key = 0;
        PasteMasked(ProcessClipboard());
        return;
    case '\x18': // Ctrl+X
        Key = 0;
        CutMasked();
        return;
    default: {
        const char32_t c = Key;
        // Cleared before CharKey, because Enter can leave it by ValidateEdit's exception and the
        // character must count as used then too.
        Key = 0;
        CharKey(c);
        return;
    }
    }
}

// Messages

void TCustomMaskEdit::Dispatch(TMessage& Message) {
    if (!IsMasked()) {
        TCustomEdit::Dispatch(Message);
        return;
    }
    const bool designing = ComponentState().Contains(csDesigning);
    switch (Message.Msg) {
    case WM_SETTEXT: {
        if (settingEditText_) {
            TCustomEdit::Dispatch(Message);
            return;
        }
        // Text from outside is a value: it goes through the mask.
        const char* text = reinterpret_cast<const char*>(Message.LParam);
        const std::string formatted = mask_.EditText(text ? text : "");
        // A copy carries the formatted text, so the sender's message keeps its own pointer and
        // gets only the result back. The string lives until the inherited handler has returned.
        TMessage copy = Message;
        copy.LParam = reinterpret_cast<LPARAM>(formatted.c_str());
        TCustomEdit::Dispatch(copy);
        Message.Result = copy.Result;
        return;
    }
    case CM_TEXTCHANGED:
        TCustomEdit::Dispatch(Message);
        // A newly set text becomes the one Escape goes back to.
        oldValue_ = GetEditText();
        CheckCursor();
        return;
    // Cut and paste also arrive as messages, not only as keys, and take the same way through the
    // mask.
    case WM_CUT:
        CutMasked();
        return;
    case WM_PASTE:
        PasteMasked(ProcessClipboard());
        return;
    case WM_MBUTTONDOWN: {
        // The middle button's paste goes through the mask too.
        const TControlTracker tracker(this);
        SetFocus();
        if (tracker.Deleted())
            return;
        const int at = LOWORD(CallEditProc(EM_CHARFROMPOS, 0, Message.LParam));
        // The caret moves to the clicked character first, since PasteMasked inserts at the current
        // selection.
        CallEditProc(EM_SETSEL, static_cast<WPARAM>(at), at);
        PasteMasked(ProcessPrimarySelection());
        return;
    }
    case WM_LBUTTONUP: {
        const TControlTracker tracker(this);
        TCustomEdit::Dispatch(Message);
        if (tracker.Alive())
            CheckCursor();
        return;
    }
    case CM_ENTER:
        if (designing) {
            TCustomEdit::Dispatch(Message);
            return;
        }
        // After a failed check, ValidateEdit has set reEnter_: the focus merely comes back, so
        // oldValue_ stays and the inherited entry handling is left out. The flag serves for one
        // entry only.
        if (!reEnter_) {
            oldValue_ = GetEditText();
            const TControlTracker tracker(this);
            TCustomEdit::Dispatch(Message);
            if (tracker.Deleted())
                return;
        }
        reEnter_ = false;
        CheckCursor();
        return;
    case CM_EXIT:
        if (!designing) {
            const TControlTracker tracker(this);
            // An invalid text throws here, so the inherited exit handling below isn't reached.
            ValidateEdit();
            if (tracker.Deleted())
                return;
            CheckCursor();
        }
        TCustomEdit::Dispatch(Message);
        return;
    default:
        TCustomEdit::Dispatch(Message);
        return;
    }
}

void TMaskEdit::Publish(TPropertyBuilder<TMaskEdit>& p) {
    PublishEditLead(p);
    p.Str("EditMask", &TMaskEdit::EditMask, &TMaskEdit::SetEditMask, "");
    PublishEditTail(p, TEditTail{.HideSelection = false});
}

} // namespace fw
