#include "qeledit/framework/win/EditClass.h"
#include "qeledit/framework/win/InputCursor.h"

#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/ShapedTextOut.h"
#include "qeledit/framework/draw/Style.h"
#include "qeledit/framework/text/ShapedLine.h"
#include "qeledit/framework/win/EditModel.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/PaintGuard.h"
#include "qeledit/framework/win/ScreenFontMetrics.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/WindowDcGuard.h"
#include "qeledit/framework/win/WindowPos.h"
#include "qeledit/framework/win/WindowTimers.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fw {

namespace {

// Sections: per-window state; measuring and geometry; notifications; painting; the procedure.

struct EditState {
    EditModel model;
    HFONT font = nullptr; // WM_SETFONT; 0 is the system font
    int leftMargin = 1;
    int rightMargin = 1;
    std::optional<RECT> rect; // EM_SETRECT, used only with ES_MULTILINE
    bool focused = false;
    bool caretOn = true; // the blinking caret's phase while focused
    bool dragging = false;
    // The last double click, so that a third press close to it in time and place selects the
    // line.
    std::optional<MSG> doubleClick;
    // The selection last offered as the primary selection; -1 when none is.
    int offeredStart = -1;
    int offeredEnd = -1;
    UINT reading = 0; // WS_EX_RTLREADING as ETO_RTLREADING, as of the last message
    // The display text shaped with the font and reading order above: painting, the caret and
    // hit-testing all use it. Made when first read; from then on every change of what it shows
    // updates it where the change is made (TextChanged, WM_SETFONT, EM_SETPASSWORDCHAR, Sync),
    // a change of the text reshaping only around the change, so a read finds it current.
    struct ShownLine {
        ShapedLine shaped;
        // The display's grapheme boundaries where they are not the caret stops (DisplayIsText);
        // empty where they are.
        std::vector<int> ownStops;
        std::vector<CharPlace> unplaced; // without a font: every character at 0
        EditLine line;
        // The glyphs of a long line that the last paint drew, kept so that their room is reused.
        ShapedText drawn;
    };
    // Held apart, so that the many edits that have dropped theirs do not keep its room.
    mutable std::unique_ptr<ShownLine> shown;
};

// Only the focused edit is typed into: the others drop what they keep of their line once it is
// painted, which a form of many edits would otherwise hold for each. A long line is kept, as
// shaping it again at every paint would cost far more than what it holds.
constexpr int kLongLine = 4096;

void ForgetLine(const EditState& s) {
    if (s.model.Length() >= kLongLine)
        return;
    s.shown.reset();
    s.model.ForgetCaretStops();
}

// Glyphs are drawn from this far outside the formatting rectangle, which holds the ink of any
// glyph: four times the largest size the font engine draws.
constexpr int kInkMargin = 4 * 1024;

// The caret blinks on the window system's clock: on, then off, GetCaretBlinkTime each.
constexpr UINT_PTR kCaretTimer = 0xCA7E;

void StartBlink(HWND hwnd, EditState& s) {
    s.caretOn = true;
    KillTimer(hwnd, kCaretTimer);
    if (s.focused && GetCaretBlinkTime() != INFINITE)
        SetTimer(hwnd, kCaretTimer, GetCaretBlinkTime(), nullptr);
}

// Handles are never reused, so a handle is a safe key until WM_NCDESTROY removes it.
std::unordered_map<HWND, std::unique_ptr<EditState>>& States() {
    static std::unordered_map<HWND, std::unique_ptr<EditState>> states;
    return states;
}

EditState* Find(HWND hwnd) {
    const auto it = States().find(hwnd);
    return it == States().end() ? nullptr : it->second.get();
}

DWORD Style(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
}

void SetStyleBit(HWND hwnd, DWORD bit, bool on) {
    const DWORD style = Style(hwnd);
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(on ? style | bit : style & ~bit));
}

// The styles that may change after creation take effect at the next message.
void Sync(HWND hwnd, EditState& s) {
    const DWORD style = Style(hwnd);
    s.model.SetReadOnly((style & ES_READONLY) != 0);
    s.model.SetCharCase((style & ES_UPPERCASE)   ? EditCharCase::Upper
                        : (style & ES_LOWERCASE) ? EditCharCase::Lower
                                                 : EditCharCase::Normal);
    // WS_EX_RTLREADING makes the paragraph right-to-left for the bidirectional ordering.
    const UINT reading = (static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)) & WS_EX_RTLREADING)
                             ? ETO_RTLREADING
                             : 0;
    if (reading != s.reading) {
        s.reading = reading;
        s.shown.reset();
    }
}

HFONT FontOf(const EditState& s) {
    return s.font ? s.font : GetStockObject(SYSTEM_FONT);
}

// A DC with the edit's font selected, for measuring (the screen DC) or painting.
class FontDc {
public:
    FontDc(HDC dc, HFONT font) : dc_(dc), old_(SelectObject(dc, font)) {}
    ~FontDc() {
        if (old_)
            SelectObject(dc_, old_);
    }
    FontDc(const FontDc&) = delete;
    FontDc& operator=(const FontDc&) = delete;

    TEXTMETRICA Metrics() const {
        TEXTMETRICA tm;
        GetTextMetricsA(dc_, &tm);
        return tm;
    }
    HDC Dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

int FontMargin(HFONT font) {
    return std::max(ScreenFontMetrics(font).tmAveCharWidth / 4, 1);
}

RECT FormattingRect(HWND hwnd, const EditState& s) {
    RECT r;
    if (s.rect && (Style(hwnd) & ES_MULTILINE))
        r = *s.rect;
    else
        GetClientRect(hwnd, &r);
    // The window shows one line whatever its style (ES_MULTILINE only lets EM_SETRECT place it).
    const TStyle& style = CurrentStyle();
    r.left += style.EditSidePadding(s.leftMargin);
    r.right -= style.EditSidePadding(s.rightMargin);
    if (style.CentresEditText()) {
        const int room = (r.bottom - r.top) - ScreenFontMetrics(FontOf(s)).tmHeight;
        r.top += std::max(room / 2, 0);
    }
    if (r.right < r.left)
        r.right = r.left;
    return r;
}

// Where the display is the text itself, its grapheme boundaries are the model's caret stops,
// kept once. A password shows other characters, and a malformed byte shows as U+FFFD, which a
// mark after it joins; then the kept line keeps the display's boundaries of its own.
bool DisplayIsText(const EditModel& m) {
    return m.PasswordChar() == 0 && !m.MayHoldMalformedBytes();
}

// The kept line, made now if it is not there. dc has the edit's font selected.
EditState::ShownLine& LineOf(const EditState& s, const FontDc& dc) {
    if (s.shown)
        return *s.shown;
    s.shown = std::make_unique<EditState::ShownLine>();
    EditState::ShownLine& made = *s.shown;
    const EditModel& m = s.model;
    bool rightToLeft = false;
    if (RealizedFont* font = ShapingFontOf(dc.Dc(), s.reading, &rightToLeft)) {
        std::u32string display = m.DisplayChars(0, m.Length());
        if (!DisplayIsText(m))
            made.ownStops = GraphemeBoundaries(display);
        made.shaped.Reset(*font, std::move(display), rightToLeft,
                          DisplayIsText(m) ? m.CaretStops() : made.ownStops);
        made.line = EditLine(made.shaped.PlaceView(), m.CaretStops(), made.shaped.Extent());
    } else {
        made.unplaced.assign(static_cast<std::size_t>(m.Length()), CharPlace{});
        made.line = EditLine(made.unplaced, m.CaretStops());
    }
    return made;
}

// The one place the kept line learns of a change of the text: the range the model last
// replaced is shaped again around it; a change of the whole text drops the line.
void TextChanged(EditState& s) {
    if (!s.shown)
        return;
    const EditModel& m = s.model;
    EditState::ShownLine& kept = *s.shown;
    if (!m.LastChange() || !kept.shaped.Font()) {
        s.shown.reset();
        return;
    }
    const EditModel::Change& change = *m.LastChange();
    const auto start = static_cast<std::size_t>(change.start);
    const auto oldEnd = static_cast<std::size_t>(change.oldEnd);
    const std::u32string insert = m.DisplayChars(change.start, change.newEnd);
    if (DisplayIsText(m)) {
        kept.shaped.Replace(start, oldEnd, insert, m.CaretStops(),
                            static_cast<std::size_t>(change.resume));
    } else if (kept.ownStops.empty()) {
        // A malformed byte came in: the line was made with the caret stops.
        s.shown.reset();
        return;
    } else {
        std::u32string display = kept.shaped.Text();
        display.replace(start, oldEnd - start, insert);
        const int resume = UpdateGraphemeBoundaries(kept.ownStops, display, change.start,
                                                    change.oldEnd, change.newEnd);
        kept.shaped.Replace(start, oldEnd, insert, kept.ownStops, static_cast<std::size_t>(resume));
    }
    kept.line = EditLine(kept.shaped.PlaceView(), m.CaretStops(), kept.shaped.Extent());
}

// The display's grapheme boundaries, which the places of the kept line follow.
const std::vector<int>& DisplayStops(const EditState& s) {
    return s.shown && !s.shown->ownStops.empty() ? s.shown->ownStops : s.model.CaretStops();
}

// Characters [first, last) of the kept line, rounded out to whole graphemes, that hold every
// character drawn between line x fromX and toX.
std::pair<int, int> CharsBetween(const EditState& s, std::int64_t fromX, std::int64_t toX) {
    const EditState::ShownLine& kept = *s.shown;
    if (!kept.shaped.Font())
        return {0, s.model.Length()};
    const ShapedLine::Stretch stretch = kept.shaped.Between(fromX, toX);
    const std::vector<int>& stops = DisplayStops(s);
    const auto first =
        std::upper_bound(stops.begin(), stops.end(), static_cast<int>(stretch.firstChar));
    const auto last =
        std::lower_bound(stops.begin(), stops.end(), static_cast<int>(stretch.lastChar));
    return {first == stops.begin() ? 0 : *(first - 1),
            last == stops.end() ? s.model.Length() : *last};
}

// The one geometry of the text, used by painting, hit-testing and scrolling alike.
struct Layout {
    RECT area;
    EditState::ShownLine* shown = nullptr;
    EditLine line;
    int originX = 0; // client x of the text's left end
};

Layout GetLayout(HWND hwnd, const EditState& s, const FontDc& dc) {
    Layout layout;
    layout.area = FormattingRect(hwnd, s);
    layout.shown = &LineOf(s, dc);
    layout.line = layout.shown->line;
    const int width = layout.area.right - layout.area.left;
    const int textWidth = layout.line.Width();
    // WS_EX_RIGHT right-aligns as ES_RIGHT does.
    DWORD align = Style(hwnd) & (ES_CENTER | ES_RIGHT);
    if (static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)) & WS_EX_RIGHT)
        align = ES_RIGHT;
    // Alignment applies while the text and the caret after it fit; otherwise the text scrolls.
    const int room = width - 1 - textWidth;
    if (room >= 0 && align == ES_RIGHT)
        layout.originX = layout.area.left + room;
    else if (room >= 0 && align == ES_CENTER)
        layout.originX = layout.area.left + room / 2;
    else
        layout.originX = layout.area.left - s.model.ScrollX();
    return layout;
}

// Whether the caret stands at the left end of a left-to-right line that is not scrolled: the
// scroll then stays 0 whatever the line measures, and the line need not be shaped for it. A new
// edit's window gets WM_SIZE and WM_SETFONT before its first paint, which shapes it once.
bool CaretAtUnscrolledStart(const EditState& s) {
    const EditModel& m = s.model;
    if (m.Caret() != 0 || m.ScrollX() != 0 || s.reading != 0)
        return false;
    // Without strong right-to-left characters the first one starts at 0: ASCII has none.
    if (m.PasswordChar() != 0)
        return m.PasswordChar() < 0x80;
    return AsciiRunEnd(m.Text()) == m.Text().size();
}

void ScrollToCaret(HWND hwnd, EditState& s) {
    const RECT area = FormattingRect(hwnd, s);
    if (s.shown) {
        s.model.ScrollToCaret(s.shown->line, area.right - area.left);
        return;
    }
    if (CaretAtUnscrolledStart(s))
        return;
    WindowDcGuard screen(nullptr);
    const FontDc dc(screen.Dc(), FontOf(s));
    s.model.ScrollToCaret(LineOf(s, dc).line, area.right - area.left);
}

int PositionAtClientX(HWND hwnd, const EditState& s, int x) {
    WindowDcGuard screen(nullptr);
    const FontDc dc(screen.Dc(), FontOf(s));
    const Layout layout = GetLayout(hwnd, s, dc);
    const int lineX = x - layout.originX;
    return layout.line.PositionAt(lineX, CharsBetween(s, lineX, lineX));
}

void Notify(HWND hwnd, WORD code) {
    const HWND parent = GetParent(hwnd);
    if (parent)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code),
                     reinterpret_cast<LPARAM>(hwnd));
}

// After a caret move or an edit. The parent's handler may destroy the edit, so nothing of the
// edit's state is used once the notifications start.
// Selected text is offered to other programs (X's PRIMARY), a password never.
void OfferSelection(EditState& s, bool textChanged) {
    const EditModel& m = s.model;
    if (m.SelLength() == 0 || m.PasswordChar() != 0) {
        s.offeredStart = s.offeredEnd = -1;
        return;
    }
    if (!textChanged && m.SelStart() == s.offeredStart && m.SelEnd() == s.offeredEnd)
        return;
    s.offeredStart = m.SelStart();
    s.offeredEnd = m.SelEnd();
    ProcessPrimarySelection().SetText(m.SelText());
}

void Refresh(HWND hwnd, EditState& s, bool textChanged) {
    if (textChanged)
        TextChanged(s);
    // A caret that moves shows at once and starts its blink anew.
    StartBlink(hwnd, s);
    ScrollToCaret(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
    OfferSelection(s, textChanged);
    if (!textChanged)
        return;
    Notify(hwnd, EN_UPDATE);
    if (IsWindow(hwnd))
        Notify(hwnd, EN_CHANGE);
}

void Paint(HWND hwnd, EditState& s) {
    PaintGuard paint(hwnd);
    const HDC dc = paint.Dc();
    if (!dc)
        return;
    const DWORD style = Style(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    const bool face = !enabled || (style & ES_READONLY);
    const int saved = SaveDC(dc);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(face ? COLOR_BTNFACE : COLOR_WINDOW));
    HBRUSH background = GetSysColorBrush(face ? COLOR_BTNFACE : COLOR_WINDOW);
    if (const HWND parent = GetParent(hwnd)) {
        const LRESULT brush =
            SendMessageA(parent, face ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                         reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
        if (!IsWindow(hwnd))
            return;
        if (brush)
            background = reinterpret_cast<HBRUSH>(brush);
    }
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const COLORREF textColor = GetTextColor(dc);

    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, background);

    const FontDc font(dc, FontOf(s));
    const Layout layout = GetLayout(hwnd, s, font);
    const int top = layout.area.top;
    const int lineHeight = font.Metrics().tmHeight;
    IntersectClipRect(dc, layout.area.left, layout.area.top, layout.area.right, layout.area.bottom);
    SetBkMode(dc, TRANSPARENT);
    // Without a font the text functions draw nothing.
    const ShapedLine& line = layout.shown->shaped;
    const ShapedText* shown = nullptr;
    const UINT reading = s.reading;
    // Of a long line only the glyphs around the formatting rectangle are drawn, and only the
    // characters there are selected; the text's alignment must not need the whole line's width.
    int shownX = layout.originX;
    std::pair<int, int> chars{0, s.model.Length()};
    std::optional<std::pair<int, int>> visible;
    if (line.Font() && (GetTextAlign(dc) & (TA_UPDATECP | TA_CENTER)) == 0) {
        const std::int64_t fromX = std::int64_t{layout.area.left} - layout.originX - kInkMargin;
        const std::int64_t toX = std::int64_t{layout.area.right} - layout.originX + kInkMargin;
        const ShapedLine::Stretch stretch = line.Between(fromX, toX);
        if (stretch.first > 0 || stretch.last < line.GlyphCount()) {
            ShapedText& drawn = layout.shown->drawn;
            line.CopyGlyphs(stretch.first, stretch.last, drawn.glyphs);
            drawn.width = 0;
            for (const ShapedGlyph& glyph : drawn.glyphs)
                drawn.width += glyph.advance;
            shown = &drawn;
            shownX = static_cast<int>(layout.originX + stretch.pen);
            chars = CharsBetween(s, fromX, toX);
            visible = std::pair{static_cast<int>(std::max<std::int64_t>(fromX, -EditLine::kAll)),
                                static_cast<int>(std::min<std::int64_t>(toX, EditLine::kAll))};
        }
    }
    if (line.Font() && !shown)
        shown = &line.Shaped();
    if (shown)
        ExtTextOutShaped(dc, shownX, top, reading, nullptr, *shown);

    const EditModel& m = s.model;
    if ((s.focused || (style & ES_NOHIDESEL)) && m.SelLength() > 0) {
        // A selection in mixed text covers several stretches of the line.
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        const int selStart = std::max(m.SelStart(), chars.first);
        const int selEnd = std::min(m.SelEnd(), chars.second);
        for (const auto& [left, right] : layout.line.Spans(selStart, selEnd, visible)) {
            const RECT selection{layout.originX + left, top, layout.originX + right,
                                 top + lineHeight};
            FillRect(dc, &selection, GetSysColorBrush(COLOR_HIGHLIGHT));
            // The whole line again, clipped to the selection, so that its shaping keeps the
            // same context (joined Arabic letters stay joined across the selection's edge).
            const int beforeSelection = SaveDC(dc);
            IntersectClipRect(dc, selection.left, selection.top, selection.right, selection.bottom);
            if (shown)
                ExtTextOutShaped(dc, shownX, top, reading, nullptr, *shown);
            RestoreDC(dc, beforeSelection);
        }
    }
    if (s.focused && s.caretOn) {
        const int x = layout.originX + layout.line.CaretX(m.Caret());
        const RECT caret{x, top, x + 1, top + lineHeight};
        const HBRUSH brush = CreateSolidBrush(textColor);
        FillRect(dc, &caret, brush);
        DeleteObject(brush);
    }
    RestoreDC(dc, saved);
    if (!s.focused)
        ForgetLine(s);
}

LRESULT GetText(const EditState& s, WPARAM size, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0)
        return 0;
    const std::string& text = s.model.Text();
    std::size_t count = text.size() < size - 1 ? text.size() : size - 1;
    // A short buffer ends at a whole character.
    if (count < text.size())
        count = Utf8Offset(text, Utf8Index(text, count));
    text.copy(out, count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

LRESULT GetSel(const EditState& s, WPARAM startOut, LPARAM endOut) {
    const auto start = static_cast<DWORD>(s.model.SelStart());
    const auto end = static_cast<DWORD>(s.model.SelEnd());
    if (startOut)
        *reinterpret_cast<DWORD*>(startOut) = start;
    if (endOut)
        *reinterpret_cast<DWORD*>(endOut) = end;
    if (start > 0xFFFF || end > 0xFFFF)
        return -1;
    return MAKELPARAM(static_cast<int>(start), static_cast<int>(end));
}

void SetMargins(EditState& s, WPARAM flags, LPARAM value) {
    const int fontMargin = FontMargin(FontOf(s));
    if (flags == EC_USEFONTINFO) {
        s.leftMargin = s.rightMargin = fontMargin;
        return;
    }
    if (flags & EC_LEFTMARGIN)
        s.leftMargin = LOWORD(static_cast<std::uintptr_t>(value)) == EC_USEFONTINFO
                           ? fontMargin
                           : LOWORD(static_cast<std::uintptr_t>(value));
    if (flags & EC_RIGHTMARGIN)
        s.rightMargin = HIWORD(static_cast<std::uintptr_t>(value)) == EC_USEFONTINFO
                            ? fontMargin
                            : HIWORD(static_cast<std::uintptr_t>(value));
}

LRESULT KeyDown(HWND hwnd, EditState& s, WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    EditModel& m = s.model;
    bool changed = false;
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        m.MoveLeft(shift, ctrl);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        m.MoveRight(shift, ctrl);
        break;
    case VK_HOME:
        m.MoveHome(shift);
        break;
    case VK_END:
        m.MoveEnd(shift);
        break;
    case VK_DELETE:
        changed = shift ? m.Cut(ProcessClipboard()) : m.DeleteForward();
        break;
    case VK_INSERT:
        if (shift && !ctrl)
            changed = m.Paste(ProcessClipboard());
        else if (ctrl && !shift)
            m.Copy(ProcessClipboard());
        break;
    default:
        return 0;
    }
    Refresh(hwnd, s, changed);
    return 0;
}

// WM_CHAR carries a code point. Backspace and the Ctrl+letter shortcuts come as control
// characters, as the keyboard gives them.
LRESULT Char(HWND hwnd, EditState& s, WPARAM code) {
    EditModel& m = s.model;
    const auto c = static_cast<char32_t>(code);
    bool changed = false;
    switch (c) {
    case '\x01': // Ctrl+A
        m.SelectAll();
        break;
    case '\x03': // Ctrl+C
        m.Copy(ProcessClipboard());
        break;
    case '\x08':
        changed = m.Backspace();
        break;
    case '\x7F': // Ctrl+Backspace
        changed = m.DeleteWordBack();
        break;
    case '\x16': // Ctrl+V
        changed = m.Paste(ProcessClipboard());
        break;
    case '\x18': // Ctrl+X
        changed = m.Cut(ProcessClipboard());
        break;
    case '\x1A': // Ctrl+Z
        changed = m.Undo();
        break;
    default: {
        if (c < 0x20 || c == 0x7F)
            return 0;
        changed = m.TypeChar(c);
        if (!changed && !m.ReadOnly() && m.Length() - m.SelLength() + 1 > m.Limit()) {
            Refresh(hwnd, s, false);
            Notify(hwnd, EN_MAXTEXT);
            return 0;
        }
    }
    }
    Refresh(hwnd, s, changed);
    return 0;
}

// A press within the double-click time and distance of the last double click, on the window
// system's clock and screen points, as the double click itself is found.
bool IsTripleClick(const EditState& s) {
    if (!s.doubleClick)
        return false;
    const DWORD pos = GetMessagePos();
    const int x = GET_X_LPARAM(pos);
    const int y = GET_Y_LPARAM(pos);
    return GetMessageTime() - s.doubleClick->time <= GetDoubleClickTime() &&
           std::abs(x - s.doubleClick->pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(y - s.doubleClick->pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

LRESULT MouseDown(HWND hwnd, WPARAM keys, LPARAM point) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // Taking the focus runs other windows' handlers, which may have destroyed this one.
    EditState* s = Find(hwnd);
    if (!s)
        return 0;
    if (IsTripleClick(*s)) {
        s->doubleClick.reset();
        s->model.SelectAll();
        Refresh(hwnd, *s, false);
        return 0;
    }
    s->model.MoveCaretTo(PositionAtClientX(hwnd, *s, GET_X_LPARAM(point)), (keys & MK_SHIFT) != 0);
    SetCapture(hwnd);
    s->dragging = true;
    Refresh(hwnd, *s, false);
    return 0;
}

// The middle button pastes the primary selection where it is pressed.
LRESULT MiddleDown(HWND hwnd, LPARAM point) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    EditState* s = Find(hwnd);
    if (!s)
        return 0;
    s->model.MoveCaretTo(PositionAtClientX(hwnd, *s, GET_X_LPARAM(point)), false);
    const bool changed = s->model.Paste(ProcessPrimarySelection());
    Refresh(hwnd, *s, changed);
    return 0;
}

LRESULT Create(HWND hwnd, LPARAM lParam) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    auto state = std::make_unique<EditState>();
    EditState& s = *state;
    States()[hwnd] = std::move(state);
    s.leftMargin = s.rightMargin = FontMargin(FontOf(s));
    if (cs && (static_cast<DWORD>(cs->style) & ES_PASSWORD))
        s.model.SetPasswordChar('*');
    if (cs && cs->lpszName)
        s.model.SetText(cs->lpszName);
    return DefWindowProcA(hwnd, WM_NCCREATE, 0, lParam);
}

LRESULT Dispatch(HWND hwnd, EditState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    EditModel& m = s.model;
    switch (message) {
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        const bool changed = m.SetText(text ? text : "");
        Refresh(hwnd, s, changed);
        return TRUE;
    }
    case WM_GETTEXT:
        return GetText(s, wParam, lParam);
    case WM_GETTEXTLENGTH:
        // Bytes, the size of the buffer WM_GETTEXT needs; positions count characters.
        return static_cast<LRESULT>(m.Text().size());
    case WM_SETFONT:
        s.font = reinterpret_cast<HFONT>(wParam);
        s.shown.reset();
        s.leftMargin = s.rightMargin = FontMargin(FontOf(s));
        ScrollToCaret(hwnd, s);
        if (lParam)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(s.font);
    case WM_GETDLGCODE: {
        // A multiline edit keeps Enter, Esc and Tab for itself, as the platform's does.
        const LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (GetWindowLongA(hwnd, GWL_STYLE) & ES_MULTILINE)
            return code | DLGC_WANTALLKEYS;
        return code;
    }
    case WM_KEYDOWN:
        return KeyDown(hwnd, s, wParam);
    case WM_CHAR:
        return Char(hwnd, s, wParam);
    case WM_CUT:
        Refresh(hwnd, s, m.Cut(ProcessClipboard()));
        return 0;
    case WM_COPY:
        m.Copy(ProcessClipboard());
        return 0;
    case WM_PASTE:
        Refresh(hwnd, s, m.Paste(ProcessClipboard()));
        return 0;
    case WM_CLEAR:
        Refresh(hwnd, s, m.Clear());
        return 0;
    case WM_UNDO:
    case EM_UNDO: {
        const bool changed = m.Undo();
        Refresh(hwnd, s, changed);
        return changed ? TRUE : FALSE;
    }
    case EM_CANUNDO:
        return m.CanUndo() ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
        m.EmptyUndo();
        return 0;
    case EM_GETSEL:
        return GetSel(s, wParam, lParam);
    case EM_SETSEL:
        m.SetSel(static_cast<int>(static_cast<LONG>(wParam)),
                 static_cast<int>(static_cast<LONG>(lParam)));
        Refresh(hwnd, s, false);
        return 0;
    case EM_SCROLLCARET:
        Refresh(hwnd, s, false);
        return TRUE;
    case EM_REPLACESEL: {
        const char* text = reinterpret_cast<const char*>(lParam);
        Refresh(hwnd, s, m.ReplaceSel(text ? text : "", wParam != 0));
        return 0;
    }
    case EM_SETREADONLY:
        SetStyleBit(hwnd, ES_READONLY, wParam != 0);
        m.SetReadOnly(wParam != 0);
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    case EM_SETPASSWORDCHAR:
        // A code point, as WM_CHAR carries.
        if (static_cast<char32_t>(wParam) != m.PasswordChar())
            s.shown.reset();
        m.SetPasswordChar(static_cast<char32_t>(wParam));
        SetStyleBit(hwnd, ES_PASSWORD, wParam != 0);
        Refresh(hwnd, s, false);
        return 0;
    case EM_GETPASSWORDCHAR:
        return static_cast<LRESULT>(m.PasswordChar());
    case EM_LIMITTEXT:
        m.SetLimit(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return m.Limit();
    case EM_GETMODIFY:
        return m.Modified() ? TRUE : FALSE;
    case EM_SETMODIFY:
        m.SetModified(wParam != 0);
        return 0;
    case EM_SETMARGINS:
        SetMargins(s, wParam, lParam);
        Refresh(hwnd, s, false);
        return 0;
    case EM_GETMARGINS:
        return MAKELPARAM(s.leftMargin, s.rightMargin);
    case EM_GETRECT:
        if (lParam)
            *reinterpret_cast<RECT*>(lParam) = FormattingRect(hwnd, s);
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        if (!(Style(hwnd) & ES_MULTILINE))
            return 0;
        if (lParam)
            s.rect = *reinterpret_cast<const RECT*>(lParam);
        else
            s.rect.reset();
        ScrollToCaret(hwnd, s);
        if (message == EM_SETRECT)
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case EM_GETLINECOUNT:
        return 1;
    case EM_GETFIRSTVISIBLELINE:
        return 0;
    case EM_POSFROMCHAR: {
        if (wParam > static_cast<WPARAM>(m.Length()))
            return -1;
        WindowDcGuard screen(nullptr);
        const FontDc dc(screen.Dc(), FontOf(s));
        const Layout layout = GetLayout(hwnd, s, dc);
        return MAKELPARAM(layout.originX + layout.line.CaretX(static_cast<int>(wParam)),
                          layout.area.top);
    }
    case EM_CHARFROMPOS:
        return MAKELPARAM(PositionAtClientX(hwnd, s, GET_X_LPARAM(lParam)), 0);
    case WM_SETFOCUS:
        s.focused = true;
        StartBlink(hwnd, s);
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        s.focused = false;
        ForgetLine(s);
        KillTimer(hwnd, kCaretTimer);
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
        return MouseDown(hwnd, wParam, lParam);
    case WM_MBUTTONDOWN:
        return MiddleDown(hwnd, lParam);
    case WM_MOUSEMOVE:
        if (s.dragging) {
            m.MoveCaretTo(PositionAtClientX(hwnd, s, GET_X_LPARAM(lParam)), true);
            Refresh(hwnd, s, false);
        }
        return 0;
    case WM_LBUTTONUP:
        if (s.dragging) {
            s.dragging = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        s.dragging = false;
        return 0;
    case WM_LBUTTONDBLCLK: {
        MSG click{};
        click.time = GetMessageTime();
        const DWORD pos = GetMessagePos();
        click.pt = POINT{GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
        s.doubleClick = click;
        m.SelectWordAt(PositionAtClientX(hwnd, s, GET_X_LPARAM(lParam)));
        Refresh(hwnd, s, false);
        return 0;
    }
    case WM_SIZE:
        ScrollToCaret(hwnd, s);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_TIMER:
        if (wParam != kCaretTimer)
            return DefWindowProcA(hwnd, message, wParam, lParam);
        s.caretOn = !s.caretOn;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT fills the whole client area
    case WM_PAINT:
        Paint(hwnd, s);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT EditWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        return Create(hwnd, lParam);
    EditState* s = Find(hwnd);
    if (!s)
        return DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        States().erase(hwnd);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    Sync(hwnd, *s);
    return Dispatch(hwnd, *s, message, wParam, lParam);
}

ATOM RegisterEditClass() {
    static ATOM atom = 0;
    WNDCLASSA existing;
    if (atom != 0 && GetClassInfoA(nullptr, WC_EDITA, &existing))
        return atom;
    WNDCLASSA wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = EditWindowProc;
    wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    wc.lpszClassName = WC_EDITA;
    atom = RegisterClassA(&wc);
    return atom;
}

} // namespace fw
