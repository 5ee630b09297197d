/*
 * Wraps the platform's EDIT window class in a control whose settings outlive its window. Setters
 * store a value, then either send it to the existing window or recreate the window; CreateParams
 * and CreateWnd apply the stored values to each new one. Selection and clipboard operations are
 * messages to the window. Its notifications arrive in Dispatch, where EN_CHANGE becomes Change
 * unless creating_ is set. Changes of font, border or 3D look lead to UpdateHeight or
 * AdjustHeight, which keep the height in step with the text.
 */
#include "qeledit/framework/controls/CustomEdit.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/controls/EditContextMenu.h"
#include "qeledit/framework/controls/Globals.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/win/EditClass.h"
#include "qeledit/framework/win/Imm.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/ScreenFontMetrics.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/WindowDcGuard.h"

namespace fw {

namespace {

DWORD CharCaseStyle(TEditCharCase Value) {
    switch (Value) {
    case ecUpperCase:
        return ES_UPPERCASE;
    case ecLowerCase:
        return ES_LOWERCASE;
    case ecNormal:
        break;
    }
    return 0;
}

} // namespace

const std::vector<std::string>& EditCharCaseNames() {
    // The names stand in the order of the enum, so a name's index is its value. A new enumerator
    // needs its name at the same place.
    static const std::vector<std::string> names = {"ecNormal", "ecUpperCase", "ecLowerCase"};
    return names;
}

const std::vector<std::string>& ImeModeNames() {
    static const std::vector<std::string> names = {
        "imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha",   "imAlpha",
        "imHira",    "imSKata", "imKata", "imChinese",  "imSHanguel", "imHanguel"};
    return names;
}

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    // csFixedHeight is set from the start because autoSize_ and borderStyle_ begin as true and
    // bsSingle, the pair for which UpdateHeight sets it.
    SetControlStyle(TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight});
    SetWidth(121);
    SetHeight(25);
    // TabStop, ParentColor and Color must agree with the defaults named in PublishEditLead and
    // PublishEditTail, so a change here needs one there.
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    // Replaces the height of 25 with one worked out from the font.
    AdjustHeight();
}

// Properties kept by the control

void TCustomEdit::SetAutoSize(bool Value) {
    if (autoSize_ == Value)
        return;
    autoSize_ = Value;
    UpdateHeight();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    if (Value != bsNone && Value != bsSingle)
        throw EInvalidOperation("An edit's BorderStyle is bsNone or bsSingle");
    if (borderStyle_ == Value)
        return;
    borderStyle_ = Value;
    UpdateHeight();
    RecreateWnd();
}

void TCustomEdit::SetCharCase(TEditCharCase Value) {
    if (Value < ecNormal || Value > ecLowerCase)
        throw EInvalidOperation("CharCase must be ecNormal, ecUpperCase or ecLowerCase");
    if (charCase_ == Value)
        return;
    charCase_ = Value;
    // The new window gets the case style from CreateParams, and CreateWnd converts the text that
    // is already there.
    RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool Value) {
    if (hideSelection_ == Value)
        return;
    hideSelection_ = Value;
    RecreateWnd();
}

void TCustomEdit::SetMaxLength(int Value) {
    if (Value < 0)
        throw EInvalidOperation("MaxLength cannot be negative (" + IntToStr(Value) + ")");
    maxLength_ = Value;
    if (HandleAllocated())
        SendMessageA(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(Value), 0);
}

bool TCustomEdit::Modified() const {
    // While there is a window its own flag counts, since typing sets it without touching
    // modified_. The field answers only when there is none.
    return SendIfAllocated(EM_GETMODIFY, 0, 0, modified_ ? TRUE : FALSE) != 0;
}

void TCustomEdit::SetModified(bool Value) {
    modified_ = Value;
    if (HandleAllocated())
        SendMessageA(Handle(), EM_SETMODIFY, Value ? TRUE : FALSE, 0);
}

void TCustomEdit::SetPasswordChar(char Value) {
    if (passwordChar_ == Value)
        return;
    passwordChar_ = Value;
    // char may be signed, so the byte goes through unsigned char: '\xB7' is sent as 183 and not as
    // a huge sign-extended number.
    if (HandleAllocated())
        SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(Value), 0);
}

void TCustomEdit::SetReadOnly(bool Value) {
    if (readOnly_ == Value)
        return;
    readOnly_ = Value;
    if (HandleAllocated())
        SendMessageA(Handle(), EM_SETREADONLY, Value ? TRUE : FALSE, 0);
}

// Selection and editing, through the window

LRESULT TCustomEdit::SendIfAllocated(UINT Msg, WPARAM WParam, LPARAM LParam,
                                     LRESULT Default) const {
    if (!HandleAllocated())
        return Default;
    return SendMessageA(const_cast<TCustomEdit*>(this)->Handle(), Msg, WParam, LParam);
}

LRESULT TCustomEdit::CallEditProc(UINT Msg, WPARAM WParam, LPARAM LParam) {
    // The handler called below needs a window to pass the message to. The qualified call also
    // skips any override of DefaultHandler in a derived class.
    HandleNeeded();
    TMessage message{Msg, WParam, LParam, 0};
    TWinControl::DefaultHandler(message);
    return message.Result;
}

int TCustomEdit::SelStart() const {
    // Stays 0 when there is no window, because then nothing is sent to fill it in.
    DWORD start = 0;
    SendIfAllocated(EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0, 0);
    return static_cast<int>(start);
}

void TCustomEdit::SetSelStart(int Value) {
    SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(Value), static_cast<LPARAM>(Value));
}

int TCustomEdit::SelLength() const {
    DWORD start = 0;
    DWORD end = 0;
    SendIfAllocated(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end), 0);
    return static_cast<int>(end - start);
}

void TCustomEdit::SetSelLength(int Value) {
    // Read before the selection is replaced: with a start of 3 and a Value of 4 the selection runs
    // from 3 to 7. Without a window the start is 0, and Handle() below then makes one.
    const int start = SelStart();
    SendMessageA(Handle(), EM_SETSEL, static_cast<WPARAM>(start),
                 static_cast<LPARAM>(start + Value));
    SendMessageA(Handle(), EM_SCROLLCARET, 0, 0);
}

std::string TCustomEdit::SelText() const {
    if (!HandleAllocated())
        return {};
    // Positions count characters, not bytes, so a plain substr could cut through a multi-byte
    // UTF-8 sequence.
    return Utf8Substr(GetText(), SelStart(), SelLength());
}

void TCustomEdit::SetSelText(const std::string& Value) {
    // The zero WPARAM asks for a replacement that cannot be undone.
    SendMessageA(Handle(), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(Value.c_str()));
}

void TCustomEdit::SelectAll() {
    // A start of 0 with an end of -1 is the platform's way to select the whole text, so its length
    // is not needed.
    SendMessageA(Handle(), EM_SETSEL, 0, -1);
}

void TCustomEdit::Clear() {
    SetText("");
}

void TCustomEdit::ClearSelection() {
    SendMessageA(Handle(), WM_CLEAR, 0, 0);
}

void TCustomEdit::CopyToClipboard() {
    SendMessageA(Handle(), WM_COPY, 0, 0);
}

void TCustomEdit::CutToClipboard() {
    SendMessageA(Handle(), WM_CUT, 0, 0);
}

void TCustomEdit::PasteFromClipboard() {
    SendMessageA(Handle(), WM_PASTE, 0, 0);
}

bool TCustomEdit::CanUndo() const {
    return SendIfAllocated(EM_CANUNDO, 0, 0, FALSE) != 0;
}

void TCustomEdit::Undo() {
    SendMessageA(Handle(), WM_UNDO, 0, 0);
}

void TCustomEdit::ClearUndo() {
    SendMessageA(Handle(), EM_EMPTYUNDOBUFFER, 0, 0);
}

void TCustomEdit::Change() {
    Changed();
    if (onChange_)
        onChange_(this);
}

// The window

void TCustomEdit::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    // The class is registered before CreateSubClass bases the window's own class on it.
    RegisterEditClass();
    CreateSubClass(Params, WC_EDITA);
    Params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL | CharCaseStyle(charCase_);
    if (borderStyle_ == bsSingle)
        Params.Style |= WS_BORDER;
    if (passwordChar_ != 0)
        Params.Style |= ES_PASSWORD;
    if (readOnly_)
        Params.Style |= ES_READONLY;
    if (!hideSelection_)
        Params.Style |= ES_NOHIDESEL;
    // The sunken edge takes the place of the WS_BORDER set above; with both styles the edit would
    // have two frames.
    if (NewStyleControls && Ctl3D() && borderStyle_ == bsSingle) {
        Params.Style &= ~WS_BORDER;
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
    // The EDIT class orders right-to-left reading text from the right and aligns it there.
    if (UseRightToLeftReading())
        Params.ExStyle |= WS_EX_RTLREADING;
    if (UseRightToLeftAlignment())
        Params.ExStyle |= WS_EX_RIGHT;
}

void TCustomEdit::SetImeMode(TImeMode Value) {
    imeMode_ = Value;
    if (HandleAllocated())
        ApplyImeMode();
}

// The window keeps the input method's context unless the mode turns it off.
void TCustomEdit::ApplyImeMode() {
    // A null context detaches the window from the input method; IACE_DEFAULT gives it back the
    // default context, also after an earlier imDisable.
    if (imeMode_ == imDisable)
        ImmAssociateContext(Handle(), nullptr);
    else
        ImmAssociateContextEx(Handle(), nullptr, IACE_DEFAULT);
}

void TCustomEdit::CreateWnd() {
    {
        // The guard clears the flag even if creation throws. The block covers the conversion too,
        // whose WM_SETTEXT would otherwise be reported as a change by the user or by code.
        creating_ = true;
        const TScopeGuard created([this] { creating_ = false; });
        TWinControl::CreateWnd();
        // The class takes the caption as it is; a char case applies to it as to typed text.
        if (charCase_ != ecNormal) {
            const std::string text = GetText();
            const std::string converted =
                charCase_ == ecUpperCase ? AnsiUpperCase(text) : AnsiLowerCase(text);
            // After a switch to ecUpperCase, "Abc" is sent again as "ABC", while a text already in
            // capitals causes no message.
            if (converted != text)
                CallEditProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(converted.c_str()));
        }
    }
    // A maxLength_ of 0 makes the class use its own largest length, which is how "no limit" is
    // expressed.
    SendMessageA(Handle(), EM_LIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
    ApplyImeMode();
    // A new window starts with the flag clear, so the state saved by DestroyWnd is put back, after
    // the text is in place.
    SendMessageA(Handle(), EM_SETMODIFY, modified_ ? TRUE : FALSE, 0);
    if (passwordChar_ != 0)
        SendMessageA(Handle(), EM_SETPASSWORDCHAR, static_cast<unsigned char>(passwordChar_), 0);
    UpdateHeight();
}

void TCustomEdit::DestroyWnd() {
    // Has to be read while the window still exists; later Modified() could only return the old
    // field.
    modified_ = Modified();
    creating_ = true;
    const TScopeGuard destroyed([this] { creating_ = false; });
    TWinControl::DestroyWnd();
}

void TCustomEdit::UpdateHeight() {
    TControlStyle style = ControlStyle();
    // Height follows the font only with AutoSize and a single border. Otherwise the style flag is
    // dropped, the present height stays and SetHeight by others is left standing.
    if (autoSize_ && borderStyle_ == bsSingle) {
        style += TControlStyle{csFixedHeight};
        SetControlStyle(style);
        AdjustHeight();
    } else {
        style -= TControlStyle{csFixedHeight};
        SetControlStyle(style);
    }
}

void TCustomEdit::AdjustHeight() {
    const TEXTMETRICA metrics = ScreenFontMetrics(Font()->Handle());
    int border;
    if (NewStyleControls) {
        // With a border metric of 1 and a text height of 13, the edit becomes 21 high with the 3D
        // look and 19 without it.
        border = GetSystemMetrics(SM_CYBORDER) * (Ctl3D() ? 8 : 6);
    } else {
        WindowDcGuard screen(nullptr);
        TEXTMETRICA system;
        GetTextMetricsA(screen.Dc(), &system);
        // The older look adds a quarter of the smaller of the two text heights. System 16 and font
        // 13 give 13 / 4 = 3, plus 4 border lines of 1, so 7 is added and the height is 20.
        const int smaller = system.tmHeight < metrics.tmHeight ? system.tmHeight : metrics.tmHeight;
        border = smaller / 4 + GetSystemMetrics(SM_CYBORDER) * 4;
    }
    SetHeight(metrics.tmHeight + border);
}

void TCustomEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_CONTEXTMENU:
        // The standard menu unless the edit has a menu of its own.
        if (PopupMenu() != nullptr)
            TWinControl::Dispatch(Message);
        else
            ShowEditContextMenu(this,
                                POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        return;
    case CN_COMMAND:
        // The notification code is in the high word. The message ends here whatever the code, so
        // other notifications do not reach the base class.
        if (HIWORD(Message.WParam) == EN_CHANGE && !creating_)
            Change();
        return;
    case CN_CTLCOLOREDIT:
    case CN_BASE + WM_CTLCOLORSTATIC: {
        // Read-only and disabled edits too show Color, with the font's colour.
        const HDC dc = reinterpret_cast<HDC>(Message.WParam);
        SetTextColor(dc, ColorToRGB(Font()->Color()));
        // The background colour lies behind the characters and the brush returned below fills the
        // rest. Both come from Brush(), or the text would stand in a box of another colour.
        SetBkColor(dc, ColorToRGB(Brush()->Color()));
        Message.Result = reinterpret_cast<LRESULT>(Brush()->Handle());
        return;
    }
    case CM_ENTER:
        // A click places the caret itself; only the keyboard selects everything.
        if (autoSelect_ && !ControlState().Contains(csLButtonDown) &&
            (GetWindowLongA(Handle(), GWL_STYLE) & ES_MULTILINE) == 0)
            SelectAll();
        TWinControl::Dispatch(Message);
        return;
    case WM_SETFONT:
        TWinControl::Dispatch(Message);
        // The border gives the text its room; the class's own margins would add to it.
        if (NewStyleControls && HandleAllocated() &&
            (GetWindowLongA(Handle(), GWL_STYLE) & ES_MULTILINE) == 0)
            SendMessageA(Handle(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
        return;
    case CM_FONTCHANGED:
        TWinControl::Dispatch(Message);
        // The height is left alone only when the control is both designing and loading, so there
        // the height read from the form stands. Loading in a running program still adjusts it.
        if (ControlStyle().Contains(csFixedHeight) &&
            !(ComponentState().Contains(csDesigning) && ComponentState().Contains(csLoading)))
            AdjustHeight();
        return;
    case CM_CTL3DCHANGED:
        // Ctl3D chooses between the frame styles in CreateParams and between the factors in
        // AdjustHeight, so height and window are both redone. Without a border CreateParams picks
        // no frame, and nothing needs redoing.
        if (NewStyleControls && borderStyle_ == bsSingle) {
            UpdateHeight();
            RecreateWnd();
        }
        TWinControl::Dispatch(Message);
        return;
    default:
        TWinControl::Dispatch(Message);
        return;
    }
}

void TEdit::Publish(TPropertyBuilder<TEdit>& p) {
    // Nothing comes between lead and tail here. The default TEditTail has all three flags true, so
    // HideSelection, ReadOnly and Text are published too, and the events follow last.
    PublishEditLead(p);
    PublishEditTail(p, TEditTail{});
}

} // namespace fw
