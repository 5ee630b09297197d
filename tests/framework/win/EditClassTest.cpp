/*
 * Drives the edit control from outside, as the child of a window that writes down the
 * notifications it gets. A test makes an edit with Make, acts on it by messages or by injected
 * keys and mouse events, and reads back its text, selection, caret places and painted pixels.
 * Injected input has to be followed by ProcessPendingMessages before a result is read. The
 * notices, the code to destroy on and both clipboards are shared by the tests and reset in SetUp.
 * Expected geometry comes from font widths or from a second edit newly made with the same text.
 */
#include "qeledit/framework/win/EditClass.h"
#include "qeledit/framework/base/Utf8.h"

#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/win/ClockManual.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/WindowDcGuard.h"
#include "qeledit/framework/win/WindowPos.h"
#include "tests/framework/ScriptSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

constexpr int kEditId = 7;

// What the parent was told, in order.
struct Notice {
    WORD code;
    HWND from;
};
// Global because the window procedure has no fixture to write to; SetUp clears it.
std::vector<Notice> notices;
// When set, the parent destroys the edit on the first notification with this code.
WORD destroyOn = 0;

// Records the notification before acting on it, so a test can still see the one that led to the
// destruction. wParam holds the code in its high word and the control's id in its low word, lParam
// the edit's handle. DestroyWindow runs while the edit is still waiting for its notification to
// return, the case that ParentMayDestroyTheEditInItsNotice checks.
LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        const HWND from = reinterpret_cast<HWND>(lParam);
        notices.push_back({HIWORD(wParam), from});
        EXPECT_EQ(LOWORD(wParam), kEditId);
        if (destroyOn != 0 && HIWORD(wParam) == destroyOn)
            DestroyWindow(from);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Gives each test a visible parent, a font and empty clipboards, and holds the helpers that act on
// an edit and read it back. The parent is a top-level window, so the pixels of its child edits can
// be read from its surface.
class EditClassTest : public testing::Test {
protected:
    void SetUp() override {
        // The class must exist before an edit can be made; the assertion ends the test here, since
        // what follows would work on null handles.
        ASSERT_NE(RegisterEditClass(), 0);
        WNDCLASSA wc;
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "EditTestParent";
        RegisterClassA(&wc); // fails harmlessly when an earlier test registered it
        parent_ = CreateWindowExA(0, "EditTestParent", "", WS_VISIBLE, 0, 0, 320, 120, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        // Without smoothing a glyph's pixels have exactly the text colour, which FirstColumnOf and
        // CaretColumn compare for equality.
        font_ = CreateFontA(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0,
                            NONANTIALIASED_QUALITY, 0, "DejaVu Sans");
        notices.clear();
        destroyOn = 0;
        // Both texts belong to the process, not to a window, so what an earlier test copied would
        // still be there.
        ProcessClipboard().SetText("");
        ProcessPrimarySelection().SetText("");
    }
    // The windows go first, since the edits still use the font. The messages left in the queue are
    // then handled, so that they do not reach the next test.
    void TearDown() override {
        DestroyAllWindows();
        DeleteObject(font_);
        ProcessPendingMessages();
    }

    // Creates the edit in the parent's client coordinates and gives it font_, whose margins and
    // widths the tests reckon with. The default place is 200 by 30 pixels; tests that read the
    // pixels of several edits give them places apart, so that they do not cover one another.
    HWND Make(DWORD style, const char* text = "", RECT at = {10, 10, 210, 40}, DWORD exStyle = 0) {
        const HWND edit =
            CreateWindowExA(exStyle, WC_EDITA, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top,
                            at.right - at.left, at.bottom - at.top, parent_,
                            reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
        EXPECT_NE(edit, nullptr);
        SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        return edit;
    }

    int Count(WORD code) const {
        int n = 0;
        for (const Notice& notice : notices)
            n += notice.code == code;
        return n;
    }

    // Plain characters are typed; {..} are keys with an optional S- (Shift), C- (Ctrl) or CS-
    // prefix: L R H E BS DEL INS or a letter.
    static void Play(std::string_view script) {
        for (std::size_t i = 0; i < script.size(); ++i) {
            if (script[i] != '{') {
                const Utf8Char c = DecodeUtf8(script, i);
                InjectChar(c.codePoint);
                // Skips the bytes of the character but one, which the loop's own step takes: for
                // ł, two bytes long, i moves on by 1 here and by 1 there.
                i += static_cast<std::size_t>(c.length) - 1;
                continue;
            }
            // An opening brace needs its closing one and cannot itself be typed as text.
            const std::size_t close = script.find('}', i);
            std::string key(script.substr(i + 1, close - i - 1));
            i = close;
            const bool shift = key.starts_with("S-") || key.starts_with("CS-");
            const bool ctrl = key.starts_with("C-") || key.starts_with("CS-");
            // Cuts off the prefix up to the hyphen: CS-L has it at 2 and leaves L; DEL has none
            // and stays whole.
            key = key.substr(key.find('-') == std::string::npos ? 0 : key.find('-') + 1);
            TVirtualKey vk = 0;
            // A letter's virtual key code is its upper-case ASCII code, so the last branch takes
            // A, C, V, X and Z as they are.
            if (key == "L")
                vk = VK_LEFT;
            else if (key == "R")
                vk = VK_RIGHT;
            else if (key == "H")
                vk = VK_HOME;
            else if (key == "E")
                vk = VK_END;
            else if (key == "BS")
                vk = VK_BACK;
            else if (key == "DEL")
                vk = VK_DELETE;
            else if (key == "INS")
                vk = VK_INSERT;
            else
                vk = static_cast<TVirtualKey>(key[0]);
            // The modifiers are held around the key, as on a keyboard, and let go in the reverse
            // order, so that the keys after it do not find them down.
            if (shift)
                InjectKeyDown(VK_SHIFT);
            if (ctrl)
                InjectKeyDown(VK_CONTROL);
            InjectKeyPress(vk);
            if (ctrl)
                InjectKeyUp(VK_CONTROL);
            if (shift)
                InjectKeyUp(VK_SHIFT);
        }
        ProcessPendingMessages();
    }

    static std::pair<int, int> Sel(HWND edit) {
        // 99 is no answer that a test expects, so a message that wrote nothing would show up.
        DWORD start = 99, end = 99;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }

    static RECT GetRect(HWND edit) {
        RECT r;
        SendMessageA(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
        return r;
    }

    // The height of a text line in font_, ascent and descent together. The old font goes back into
    // the DC before the guard gives the DC up.
    int LineHeight() const {
        WindowDcGuard screen(nullptr);
        const HGDIOBJ old = SelectObject(screen.Dc(), font_);
        TEXTMETRICA tm;
        GetTextMetricsA(screen.Dc(), &tm);
        SelectObject(screen.Dc(), old);
        return tm.tmHeight;
    }

    static POINT ClientOrigin(HWND edit) {
        POINT origin{0, 0};
        ClientToScreen(edit, &origin);
        return origin;
    }

    // The message packs x and y into one value. GET_X_LPARAM reads x with its sign, so a character
    // scrolled out on the left has a negative x.
    static int PosX(HWND edit, int index) {
        return GET_X_LPARAM(SendMessageA(edit, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0));
    }

    // The edit's client pixel, read from the top-level window's backing store.
    COLORREF Pixel(HWND edit, int x, int y) const {
        // Reads what was last painted, so a test has to let the windows paint first, with
        // UpdateAllWindows or ProcessPendingMessages.
        POINT p{x, y};
        MapWindowPoints(edit, parent_, &p, 1);
        return GetWindowSurface(parent_)->PixelColor(p.x, p.y);
    }

    // The leftmost column of the edit's client area that holds a pixel of the given colour, -1
    // for none.
    int FirstColumnOf(HWND edit, COLORREF color) const {
        // Goes column by column, so the first match is the leftmost even when it lies low in the
        // client area.
        RECT client;
        GetClientRect(edit, &client);
        for (int x = 0; x < client.right; ++x)
            for (int y = 0; y < client.bottom; ++y)
                if (Pixel(edit, x, y) == color)
                    return x;
        return -1;
    }

    // The caret's x for every position, from the one at 0, so that scrolling does not count.
    static std::vector<int> CaretPlaces(HWND edit) {
        const int origin = PosX(edit, 0);
        std::vector<int> places;
        // EM_POSFROMCHAR answers -1 past the end of the text.
        for (WPARAM i = 0;; ++i) {
            const LRESULT at = SendMessageA(edit, EM_POSFROMCHAR, i, 0);
            if (at == -1)
                return places;
            places.push_back(GET_X_LPARAM(at) - origin);
        }
    }

    // The position a click means, for clicks every two pixels across the text.
    static std::vector<int> ClickPositions(HWND edit) {
        const int origin = PosX(edit, 0);
        std::vector<int> positions;
        // The offsets reach left of the caret at 0 as well, since right-to-left text runs that
        // way, and past the end of short text. The low word of the answer is the character
        // position.
        for (int dx = -120; dx <= 240; dx += 2)
            positions.push_back(LOWORD(static_cast<DWORD>(
                SendMessageA(edit, EM_CHARFROMPOS, 0, MAKELPARAM(origin + dx, 5)))));
        return positions;
    }

    // The edit's client pixels, painted while it has the focus (its caret at 0).
    std::vector<COLORREF> Picture(HWND edit) const { return Shown(edit, 0, 0); }

    // The same with the selection start..end.
    std::vector<COLORREF> Shown(HWND edit, int start, int end) const {
        // The focus comes first because the highlight and the caret are painted in a focused edit.
        // The selection also settles how far the line is scrolled. The pixels come back row by
        // row, 260 x 30 = 7800 of them for the edits that are compared.
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(start), end);
        InvalidateRect(edit, nullptr, FALSE);
        ProcessPendingMessages();
        RECT client;
        GetClientRect(edit, &client);
        std::vector<COLORREF> pixels;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                pixels.push_back(Pixel(edit, x, y));
        return pixels;
    }

    HWND parent_ = nullptr;
    HFONT font_ = nullptr;
    // The caret blinks on the clock: a manual one keeps the pictures still.
    ManualClock clock_{1000};
};

TEST_F(EditClassTest, RegisteringTwiceKeepsTheClass) {
    const ATOM atom = RegisterEditClass();
    EXPECT_EQ(RegisterEditClass(), atom);
    WNDCLASSA wc;
    ASSERT_TRUE(GetClassInfoA(nullptr, "edit", &wc));
    // Without CS_DBLCLKS a window gets no double-click messages, and a double click could not
    // select a word.
    EXPECT_TRUE(wc.style & CS_DBLCLKS);
}

TEST_F(EditClassTest, WindowTextThroughMessages) {
    const HWND edit = Make(0, "start");
    EXPECT_EQ(GetWindowTextString(edit), "start");
    EXPECT_TRUE(SetWindowTextA(edit, "hello"));
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0), 5);
    // Room for 4 bytes: three characters and the terminating null, which the returned length
    // leaves out.
    char small[4];
    EXPECT_EQ(SendMessageA(edit, WM_GETTEXT, sizeof small, reinterpret_cast<LPARAM>(small)), 3);
    EXPECT_STREQ(small, "hel");
    EXPECT_EQ(Sel(edit), std::make_pair(0, 0));
}

// One typing script: the text to start from with the caret at 0, what Play is given, and the text
// and selection that must result.
struct KeyCase {
    const char* start;
    const char* script;
    const char* text;
    int selStart, selEnd;
};

class EditClassKeys : public EditClassTest, public testing::WithParamInterface<KeyCase> {};

// googletest calls this to show the case in its messages instead of the bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.start << " " << c.script;
}

TEST_P(EditClassKeys, EditsThroughInjectedInput) {
    const KeyCase& c = GetParam();
    const HWND edit = Make(0, c.start);
    SetFocus(edit);
    Play(c.script);
    EXPECT_EQ(GetWindowTextString(edit), c.text);
    EXPECT_EQ(Sel(edit), std::make_pair(c.selStart, c.selEnd));
}

// In the second case the caret goes to 5, then left twice with Shift held, so 3..5 is selected;
// the third case types X over that and gets helX with the caret at 4. The case with Ctrl+Z shows
// that d and e, typed in a row, are undone in one step.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditClassKeys,
    testing::Values(KeyCase{"", "hello", "hello", 5, 5},
                    KeyCase{"hello", "{E}{S-L}{S-L}", "hello", 3, 5},
                    KeyCase{"hello", "{E}{S-L}{S-L}X", "helX", 4, 4},
                    KeyCase{"hello", "{S-E}{DEL}", "", 0, 0},
                    KeyCase{"hello", "{R}{S-R}{S-R}{L}", "hello", 1, 1},
                    KeyCase{"one two", "{E}{CS-L}", "one two", 4, 7},
                    KeyCase{"one two", "{C-R}{C-R}", "one two", 7, 7},
                    KeyCase{"abc", "{E}{BS}", "ab", 2, 2}, KeyCase{"abc", "{DEL}", "bc", 0, 0},
                    KeyCase{"abc", "{C-A}x", "x", 1, 1}, KeyCase{"abc", "{E}de{C-Z}", "abc", 3, 3},
                    // Clipboard keys: Ctrl+C/X/V, Ctrl+Insert, Shift+Delete, Shift+Insert.
                    KeyCase{"abc", "{S-R}{C-C}{E}{C-V}", "abca", 4, 4},
                    KeyCase{"abc", "{S-R}{C-X}{E}{C-V}", "bca", 3, 3},
                    KeyCase{"abc", "{S-R}{C-INS}{E}{S-INS}", "abca", 4, 4},
                    KeyCase{"abc", "{S-R}{S-DEL}{E}{S-INS}{S-INS}", "bcaa", 4, 4}));

TEST_F(EditClassTest, ClipboardMessages) {
    const HWND edit = Make(0, "hello");
    // From character 1 up to, but not including, 3 hello has "el"; cutting that leaves hlo, and
    // pasting it at 0 gives elhlo.
    SendMessageA(edit, EM_SETSEL, 1, 3);
    SendMessageA(edit, WM_COPY, 0, 0);
    EXPECT_EQ(ProcessClipboard().GetText(), "el");
    SendMessageA(edit, WM_CUT, 0, 0);
    EXPECT_EQ(GetWindowTextString(edit), "hlo");
    SendMessageA(edit, EM_SETSEL, 0, 0);
    SendMessageA(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(GetWindowTextString(edit), "elhlo");
    // 0 and -1 select the whole text. Clearing it must leave a step to undo, which then brings
    // elhlo back.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, WM_CLEAR, 0, 0);
    EXPECT_EQ(GetWindowTextString(edit), "");
    EXPECT_TRUE(SendMessageA(edit, EM_CANUNDO, 0, 0));
    SendMessageA(edit, WM_UNDO, 0, 0);
    EXPECT_EQ(GetWindowTextString(edit), "elhlo");
}

TEST_F(EditClassTest, ReadOnlyRefusesInput) {
    // The style may be given at creation or set later by message; both ways must act the same.
    for (const bool byStyle : {true, false}) {
        const HWND edit = Make(byStyle ? ES_READONLY : 0, "fixed");
        if (!byStyle) {
            EXPECT_TRUE(SendMessageA(edit, EM_SETREADONLY, TRUE, 0));
        }
        EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
        ProcessClipboard().SetText("clip");
        notices.clear();
        SetFocus(edit);
        // Covers typing, deleting and both paste keys; the two messages after it go straight to
        // the edit, past the key handling. None of them may change the text or tell the parent of
        // a change.
        Play("x{BS}{DEL}{C-V}{S-INS}");
        SendMessageA(edit, WM_PASTE, 0, 0);
        SendMessageA(edit, WM_CLEAR, 0, 0);
        EXPECT_EQ(GetWindowTextString(edit), "fixed");
        EXPECT_EQ(Count(EN_CHANGE), 0);
        SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
        EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
        // With the style gone the caret still stands at 0, so x lands before the text.
        Play("x");
        EXPECT_EQ(GetWindowTextString(edit), "xfixed");
        DestroyWindow(edit);
    }
}

TEST_F(EditClassTest, LimitRefusesTypingWithMaxTextNotice) {
    const HWND edit = Make(0);
    // The limit of an edit that was given none. Setting 0 further down brings it back instead of
    // forbidding text.
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    SendMessageA(edit, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 3);
    SetFocus(edit);
    Play("abcd");
    EXPECT_EQ(GetWindowTextString(edit), "abc");
    // The first three letters change the text; the fourth is refused with EN_MAXTEXT and gives no
    // change notice.
    EXPECT_EQ(Count(EN_CHANGE), 3);
    EXPECT_EQ(Count(EN_MAXTEXT), 1);
    SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(EditClassTest, ChangeNoticesOncePerChange) {
    // Messages that leave the text as it was must stay silent: setting the same text again,
    // putting nothing in place of an empty selection, clearing with nothing selected.
    struct Case {
        UINT message;
        WPARAM wParam;
        const char* text; // lParam
        int changes;
    } cases[] = {
        {WM_SETTEXT, 0, "other", 1},   {WM_SETTEXT, 0, "same", 0}, {EM_REPLACESEL, 1, "xy", 1},
        {EM_REPLACESEL, 1, "", 0},     {EM_SETSEL, 0, nullptr, 0}, {WM_CLEAR, 0, nullptr, 0},
        {EM_SETMODIFY, 1, nullptr, 0},
    };
    for (const Case& c : cases) {
        const HWND edit = Make(0, "same");
        // Notices from making the edit do not count.
        notices.clear();
        SendMessageA(edit, c.message, c.wParam, reinterpret_cast<LPARAM>(c.text));
        EXPECT_EQ(Count(EN_CHANGE), c.changes) << c.message;
        EXPECT_EQ(Count(EN_UPDATE), c.changes) << c.message;
        for (const Notice& n : notices)
            EXPECT_EQ(n.from, edit);
        DestroyWindow(edit);
    }
}

TEST_F(EditClassTest, UpdateComesBeforeChange) {
    const HWND edit = Make(0);
    SetFocus(edit);
    notices.clear();
    Play("a");
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].code, EN_UPDATE);
    EXPECT_EQ(notices[1].code, EN_CHANGE);
}

TEST_F(EditClassTest, FocusNotices) {
    const HWND edit = Make(0);
    SetFocus(edit);
    EXPECT_EQ(Count(EN_SETFOCUS), 1);
    SetFocus(parent_);
    EXPECT_EQ(Count(EN_KILLFOCUS), 1);
}

TEST_F(EditClassTest, ParentMayDestroyTheEditInItsNotice) {
    const HWND edit = Make(0);
    SetFocus(edit);
    // The first letter brings EN_UPDATE, on which the parent destroys the edit. The control has to
    // notice that its window is gone when the notification returns and send no EN_CHANGE; the
    // second letter finds no edit.
    destroyOn = EN_UPDATE;
    Play("ab");
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(Count(EN_CHANGE), 0);
}

TEST_F(EditClassTest, SelectionMessages) {
    const HWND edit = Make(0, "hello world");
    // The two ends may come in either order, so 4, 1 reads back as 1..4; an end of -1 means the
    // end of the text, and 50 is cut to the length, 11.
    struct Case {
        LPARAM start, end;
        int selStart, selEnd;
    } cases[] = {{1, 4, 1, 4}, {4, 1, 1, 4}, {0, -1, 0, 11}, {3, 50, 3, 11}};
    for (const Case& c : cases) {
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        EXPECT_EQ(Sel(edit), std::make_pair(c.selStart, c.selEnd));
        // Without pointers the message gives the two positions packed in its result.
        EXPECT_EQ(SendMessageA(edit, EM_GETSEL, 0, 0), MAKELPARAM(c.selStart, c.selEnd));
    }
    SendMessageA(edit, EM_SETSEL, 2, 5);
    // Characters 2..5, "llo", give way to LL, which also marks the text as modified.
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("LL"));
    EXPECT_EQ(GetWindowTextString(edit), "heLL world");
    EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
    SendMessageA(edit, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
}

TEST_F(EditClassTest, PasswordCharFollowsStyle) {
    const HWND edit = Make(ES_PASSWORD, "secret");
    EXPECT_EQ(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0), '*');
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // The clipboard gets a known text first: a copy that the password style refuses must leave it
    // as it is.
    ProcessClipboard().SetText("keep");
    SendMessageA(edit, WM_COPY, 0, 0);
    EXPECT_EQ(ProcessClipboard().GetText(), "keep");
    SendMessageA(edit, EM_SETPASSWORDCHAR, '#', 0);
    EXPECT_EQ(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0), '#');
    // A password character of 0 ends the masking and takes the style away; the selection is still
    // there, so the same copy now works.
    SendMessageA(edit, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & ES_PASSWORD);
    SendMessageA(edit, WM_COPY, 0, 0);
    EXPECT_EQ(ProcessClipboard().GetText(), "secret");
}

TEST_F(EditClassTest, CaseStylesConvertInput) {
    // Accented Latin, Cyrillic and Greek letters need Unicode case mapping, not a shift of ASCII
    // codes. Both ways into the edit, typing and setting the text, must convert.
    struct Case {
        DWORD style;
        const char* typed;
        const char* text;
    } cases[] = {{ES_UPPERCASE, "abé łódź київ", "ABÉ ŁÓDŹ КИЇВ"},
                 {ES_LOWERCASE, "ABÉ ŁÓDŹ ΣΟΦΊΑ", "abé łódź σοφία"}};
    for (const Case& c : cases) {
        const HWND edit = Make(c.style);
        SetFocus(edit);
        Play(c.typed);
        EXPECT_EQ(GetWindowTextString(edit), c.text);
        SetWindowTextA(edit, c.typed);
        EXPECT_EQ(GetWindowTextString(edit), c.text);
        DestroyWindow(edit);
    }
}

TEST_F(EditClassTest, DialogCode) {
    const HWND edit = Make(0);
    const LRESULT code = SendMessageA(edit, WM_GETDLGCODE, 0, 0);
    // Asking for characters and arrows keeps a dialog from using them to move the focus; Tab is
    // not asked for, so it can still move between controls.
    EXPECT_EQ(code & (DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS),
              DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    EXPECT_FALSE(code & DLGC_WANTTAB);
    EXPECT_FALSE(code & DLGC_WANTALLKEYS);

    // A multiline edit asks for the remaining keys too, Enter among them.
    const HWND multiline = Make(ES_MULTILINE);
    EXPECT_TRUE(SendMessageA(multiline, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
}

TEST_F(EditClassTest, Margins) {
    const HWND edit = Make(0);
    EXPECT_EQ(SendMessageA(edit, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(font_));
    const LRESULT fromFont = SendMessageA(edit, EM_GETMARGINS, 0, 0);
    EXPECT_GE(LOWORD(fromFont), 1);
    EXPECT_EQ(LOWORD(fromFont), HIWORD(fromFont));
    // The cases build on one another: after 5 and 7, setting the left margin alone to 9 leaves 7
    // on the right, whatever the high word says. EC_USEFONTINFO in the left margin's word takes
    // that margin from the font; as the flag it does so for both sides, and the 30s are ignored.
    struct Case {
        WPARAM flags;
        LPARAM value;
        int left, right;
    } cases[] = {
        {EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(5, 7), 5, 7},
        {EC_LEFTMARGIN, MAKELPARAM(9, 99), 9, 7},
        {EC_RIGHTMARGIN, MAKELPARAM(99, 2), 9, 2},
        {EC_LEFTMARGIN, MAKELPARAM(EC_USEFONTINFO, 0), LOWORD(fromFont), 2},
        {EC_USEFONTINFO, MAKELPARAM(30, 30), LOWORD(fromFont), LOWORD(fromFont)},
    };
    for (const Case& c : cases) {
        SendMessageA(edit, EM_SETMARGINS, c.flags, c.value);
        const LRESULT margins = SendMessageA(edit, EM_GETMARGINS, 0, 0);
        EXPECT_EQ(LOWORD(margins), c.left) << c.flags;
        EXPECT_EQ(HIWORD(margins), c.right) << c.flags;
    }
    // A new font brings margins of its own.
    SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(20, 20));
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    EXPECT_EQ(SendMessageA(edit, EM_GETMARGINS, 0, 0), fromFont);
}

TEST_F(EditClassTest, FormattingRectNeedsMultilineStyle) {
    const RECT wanted{30, 2, 150, 25};
    // A single-line edit ignores the rectangle and keeps 4..194, its client width of 200 less the
    // margins. A multiline one takes it and sets the margins inside it: 30 + 4 = 34 and 150 - 6 =
    // 144.
    struct Case {
        DWORD style;
        UINT message;
        RECT expected; // for a 200 x 30 edit with margins 4 and 6
    } cases[] = {
        {0, EM_SETRECT, {4, 0, 194, 30}},
        {0, EM_SETRECTNP, {4, 0, 194, 30}},
        {ES_MULTILINE, EM_SETRECT, {34, 2, 144, 25}},
        {ES_MULTILINE, EM_SETRECTNP, {34, 2, 144, 25}},
    };
    for (const Case& c : cases) {
        const HWND edit = Make(c.style);
        SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(4, 6));
        EXPECT_EQ(GetRect(edit), (RECT{4, 0, 194, 30}));
        SendMessageA(edit, c.message, 0, reinterpret_cast<LPARAM>(&wanted));
        EXPECT_EQ(GetRect(edit), c.expected) << c.style << " " << c.message;
        // A null rectangle brings back the one made from the client area and the margins.
        SendMessageA(edit, c.message, 0, 0);
        EXPECT_EQ(GetRect(edit), (RECT{4, 0, 194, 30}));
        DestroyWindow(edit);
    }
}

TEST_F(EditClassTest, AlignmentWhileTheTextFits) {
    for (const DWORD style : {ES_LEFT, ES_RIGHT, ES_CENTER}) {
        const HWND edit = Make(style, "abc");
        const RECT r = GetRect(edit);
        const int before = PosX(edit, 0) - r.left;     // room left of the text
        // The caret after the last character needs a column of its own, so the last place it can
        // stand is right - 1, and a right-aligned line ends there.
        const int after = r.right - 1 - PosX(edit, 3); // room right of the caret after it
        // Without spare room the three alignments would look alike and the checks below would say
        // nothing.
        ASSERT_GT(before + after, 10) << style;
        if (style == ES_LEFT)
            EXPECT_EQ(before, 0);
        else if (style == ES_RIGHT)
            EXPECT_EQ(after, 0);
        else
            EXPECT_LE(std::abs(before - after), 1);
        DestroyWindow(edit);
    }
}

TEST_F(EditClassTest, ScrollingKeepsTheCaretInView) {
    // 60 pixels are too few for the 25 characters, so the line must scroll while it is typed.
    const HWND edit = Make(0, "", {10, 10, 70, 30});
    SetFocus(edit);
    Play("the quick brown fox jumps");
    const RECT r = GetRect(edit);
    const int caretX = PosX(edit, 25);
    EXPECT_GE(caretX, r.left);
    EXPECT_LT(caretX, r.right);
    EXPECT_LT(PosX(edit, 0), r.left); // the start scrolled out
    Play("{H}");
    EXPECT_EQ(PosX(edit, 0), r.left);
}

// A new edit's caret stands before the first character, which must be in view whether the
// line starts at its left end (left-to-right text, not shaped for it) or elsewhere.
TEST_F(EditClassTest, ANewNarrowEditShowsTheCaretAtTheStartOfItsText) {
    struct Case {
        const char* name;
        const char* text;
        DWORD style;
        DWORD exStyle;
        bool startsAtLeft; // the caret at 0 stands at the left end of the formatting rectangle
    };
    // Hebrew begins at the right end of its line, which is wider than the edit, so its caret at 0
    // shows once the view has moved there. Where startsAtLeft is false the test asks merely that
    // the caret be inside the rectangle.
    const Case cases[] = {
        {"Latin", "the quick brown fox jumps over", 0, 0, true},
        {"password", "the quick brown fox jumps over", ES_PASSWORD, 0, true},
        {"Hebrew", "שלום עולם שלום עולם שלום", 0, 0, false},
        {"Hebrew after Latin", "ab שלום עולם שלום עולם", 0, 0, true},
        {"Latin, right-to-left reading", "the quick brown fox jumps over", 0, WS_EX_RTLREADING,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND edit = Make(c.style, c.text, {10, 10, 70, 30}, c.exStyle);
        const RECT r = GetRect(edit);
        const int caretX = PosX(edit, 0);
        EXPECT_GE(caretX, r.left);
        EXPECT_LT(caretX, r.right);
        if (c.startsAtLeft) {
            EXPECT_EQ(caretX, r.left);
        }
        DestroyWindow(edit);
    }
}

TEST_F(EditClassTest, MouseClickDragAndDoubleClick) {
    const HWND edit = Make(0, "one two three");
    POINT origin{0, 0};
    ClientToScreen(edit, &origin);
    const int y = origin.y + 8;
    // Injected mouse input takes screen coordinates. The x is asked for at the moment of use,
    // since the line may have scrolled in between.
    auto screenX = [&](int index) { return origin.x + PosX(edit, index); };

    InjectMouseDown(MouseButton::Left, screenX(4), y);
    ProcessPendingMessages();
    EXPECT_EQ(GetFocus(), edit);
    // The capture brings mouse moves to the edit even when they leave it; letting it go ends the
    // drag.
    EXPECT_EQ(GetCapture(), edit);
    EXPECT_EQ(Sel(edit), std::make_pair(4, 4));
    InjectMouseMove(screenX(7), y);
    ProcessPendingMessages();
    EXPECT_EQ(Sel(edit), std::make_pair(4, 7));
    InjectMouseUp(MouseButton::Left, screenX(7), y);
    ProcessPendingMessages();
    EXPECT_EQ(GetCapture(), nullptr);
    InjectMouseMove(screenX(1), y); // no longer dragging
    ProcessPendingMessages();
    EXPECT_EQ(Sel(edit), std::make_pair(4, 7));

    // Two pixels into the second letter of three, so the word meant is 8..13 whichever edge of the
    // letter is nearer.
    InjectDoubleClick(MouseButton::Left, screenX(9) + 2, y);
    ProcessPendingMessages();
    EXPECT_EQ(Sel(edit), std::make_pair(8, 13));
}

TEST_F(EditClassTest, CtrlBackspaceDeletesTheWordBeforeTheCaretOrTheSelection) {
    // Positions count characters, not bytes: the last text has 11 characters in 13 bytes, and
    // going back from 11 to 5 takes six of them, the combining mark included. In the third case
    // the caret stands inside "two", and the part of the word before it goes, "tw", 4..6.
    struct Case {
        const char* text;
        int selStart, selEnd;
        bool readOnly;
        const char* after;
        int caret;
    } cases[] = {
        {"one two three", 13, 13, false, "one two ", 8},
        {"one two three", 8, 8, false, "one three", 4}, // blanks go with the word before them
        {"one two three", 6, 6, false, "one o three", 4},
        {"one two three", 0, 0, false, "one two three", 0},
        {"   ", 3, 3, false, "", 0},
        {"one two three", 2, 9, false, "onhree", 2},
        {"one two three", 13, 13, true, "one two three", 13},
        {"caf\u00e9 na\u0308ive", 11, 11, false, "caf\u00e9 ", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" at ") + std::to_string(c.selStart));
        const HWND edit = Make(c.readOnly ? ES_READONLY : 0, c.text);
        SetFocus(edit);
        SendMessageA(edit, EM_SETSEL, c.selStart, c.selEnd);
        Play("{C-BS}");
        EXPECT_EQ(GetWindowTextString(edit), c.after);
        EXPECT_EQ(Sel(edit), std::make_pair(c.caret, c.caret));
        // Where the text changed, a single undo must bring it back whole.
        if (!c.readOnly && std::string(c.text) != c.after) {
            SendMessageA(edit, WM_UNDO, 0, 0);
            EXPECT_EQ(GetWindowTextString(edit), c.text);
        }
        DestroyWindow(edit);
    }
}

TEST_F(EditClassTest, ThirdPressCloseAfterADoubleClickSelectsTheLine) {
    // The third press counts when it comes no later than the double-click time after the double
    // click and close enough to it. The allowed box is SM_CXDOUBLECLK wide around the point, so
    // half of that plus one pixel is outside.
    struct Case {
        const char* name;
        int delayMs; // from the double click to the third press
        int dx;      // its distance from the double click
        bool selectsLine;
    } cases[] = {
        {"at once, same place", 0, 0, true},
        {"within the time", static_cast<int>(GetDoubleClickTime()), 1, true},
        {"too late", static_cast<int>(GetDoubleClickTime()) + 1, 0, false},
        {"too far", 0, GetSystemMetrics(SM_CXDOUBLECLK) / 2 + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HWND edit = Make(0, "one two three");
        const POINT origin = ClientOrigin(edit);
        const int x = origin.x + PosX(edit, 5);
        const int y = origin.y + 8;
        // Time passes so that the presses below are not taken together with those of the case
        // before.
        clock_.Advance(GetDoubleClickTime() + 1);
        InjectDoubleClick(MouseButton::Left, x, y);
        ProcessPendingMessages();
        ASSERT_EQ(Sel(edit), std::make_pair(4, 7));
        clock_.Advance(static_cast<std::uint64_t>(c.delayMs));
        InjectMouseDown(MouseButton::Left, x + c.dx, y);
        InjectMouseUp(MouseButton::Left, x + c.dx, y);
        ProcessPendingMessages();
        // A third press that does not count is a plain click and puts the caret where it was made;
        // the edit itself is asked which position that is.
        const int caret = static_cast<int>(
            LOWORD(SendMessageA(edit, EM_CHARFROMPOS, 0, MAKELPARAM(x + c.dx - origin.x, 8))));
        EXPECT_EQ(Sel(edit), c.selectsLine ? std::make_pair(0, 13) : std::make_pair(caret, caret));
        DestroyWindow(edit);
    }
}

TEST_F(EditClassTest, SelectedTextIsThePrimarySelectionAndTheMiddleButtonPastesIt) {
    const HWND edit = Make(0, "one two three");
    POINT origin{0, 0};
    ClientToScreen(edit, &origin);
    const int y = origin.y + 8;
    InjectMouseDown(MouseButton::Left, origin.x + PosX(edit, 4), y);
    InjectMouseMove(origin.x + PosX(edit, 7), y);
    InjectMouseUp(MouseButton::Left, origin.x + PosX(edit, 7), y);
    ProcessPendingMessages();
    EXPECT_EQ(ProcessPrimarySelection().GetText(), "two");
    // A selection made by message is offered as well as one made by dragging.
    SendMessageA(edit, EM_SETSEL, 8, 13);
    EXPECT_EQ(ProcessPrimarySelection().GetText(), "three");
    // Taking the selection away leaves the last one offered; the clipboard is another thing.
    SendMessageA(edit, EM_SETSEL, 0, 0);
    EXPECT_EQ(ProcessPrimarySelection().GetText(), "three");
    EXPECT_EQ(ProcessClipboard().GetText(), "");

    const HWND secret = Make(ES_PASSWORD, "hidden", RECT{10, 50, 210, 80});
    SendMessageA(secret, EM_SETSEL, 0, -1);
    EXPECT_EQ(ProcessPrimarySelection().GetText(), "three") << "a password was offered";

    // The middle button puts the caret where it is pressed and pastes there.
    ProcessPrimarySelection().SetText("new ");
    InjectMouseDown(MouseButton::Middle, origin.x + PosX(edit, 4), y);
    InjectMouseUp(MouseButton::Middle, origin.x + PosX(edit, 4), y);
    ProcessPendingMessages();
    EXPECT_EQ(GetWindowTextString(edit), "one new two three");
    EXPECT_EQ(GetFocus(), edit);
    SendMessageA(edit, EM_SETREADONLY, TRUE, 0);
    InjectMouseDown(MouseButton::Middle, origin.x + PosX(edit, 0), y);
    ProcessPendingMessages();
    EXPECT_EQ(GetWindowTextString(edit), "one new two three");
}

TEST_F(EditClassTest, PaintedTextStartsAtRectPlusMargin) {
    // The ink offset of the first glyph, from an edit whose text starts at client x 0.
    const HWND reference = Make(0, "Hq", {10, 50, 210, 80});
    SendMessageA(reference, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    const HWND edit = Make(ES_MULTILINE, "Hq");
    SendMessageA(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(5, 3));
    const RECT base{30, 4, 180, 28};
    SendMessageA(edit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&base));
    UpdateAllWindows();
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    // The first column of ink in the reference edit is the gap the font leaves before H. In the
    // other edit the ink must start at 30 + 5 plus that gap.
    const int bearing = FirstColumnOf(reference, text);
    ASSERT_GE(bearing, 0);
    EXPECT_LE(bearing, 2);
    EXPECT_EQ(FirstColumnOf(edit, text), base.left + 5 + bearing);
    EXPECT_EQ(Pixel(edit, 2, 2), GetSysColor(COLOR_WINDOW));
}

TEST_F(EditClassTest, SelectionIsHighlightedWhileFocused) {
    const HWND edit = Make(0, "WWWW");
    // The caret is at 3, the selection's right end, so it does not cover the left edge that is
    // measured below.
    SendMessageA(edit, EM_SETSEL, 1, 3);
    const int x = (PosX(edit, 1) + PosX(edit, 3)) / 2;
    const int y = GetRect(edit).top + 1;
    UpdateAllWindows();
    // Without the focus the selection is kept but not shown.
    EXPECT_EQ(Pixel(edit, x, y), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(FirstColumnOf(edit, GetSysColor(COLOR_HIGHLIGHT)), -1);
    SetFocus(edit);
    UpdateAllWindows();
    EXPECT_EQ(Pixel(edit, x, y), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(FirstColumnOf(edit, GetSysColor(COLOR_HIGHLIGHT)), PosX(edit, 1));
    EXPECT_EQ(Pixel(edit, PosX(edit, 0) - 1, y), GetSysColor(COLOR_WINDOW));
}

// In every script the caret stands at cluster boundaries that advance by the width of each
// cluster (leftwards in a right-to-left script), the whole text is as wide as the font measures
// it, and a full selection is highlighted over that width with the text painted in it.
TEST_F(EditClassTest, EveryScriptIsPaintedAndMeasuredByCharacter) {
    for (const test::TScriptSample& sample : test::ScriptSamples()) {
        SCOPED_TRACE(sample.Name);
        const HWND edit = Make(0, sample.Word.c_str());
        SetFocus(edit);
        WindowDcGuard screen(nullptr);
        SelectObject(screen.Dc(), font_);
        // Measures with the same font as the edit, so the caret places can be compared with what
        // the font itself says.
        auto width = [&](const std::string& text) {
            SIZE size{};
            GetTextExtentPoint32A(screen.Dc(), text.data(), static_cast<int>(text.size()), &size);
            return static_cast<int>(size.cx);
        };
        const int length = Utf8Length(sample.Word);
        // In a right-to-left script the caret at the end stands left of the one at 0, so the
        // distances are negative.
        const int direction = sample.RightToLeft ? -1 : 1;
        EXPECT_EQ(PosX(edit, length) - PosX(edit, 0), direction * width(sample.Word));
        int at = 0;
        std::string prefix;
        for (const std::string& cluster : sample.Clusters) {
            // The right arrow goes to the next cluster of the text, not to the right on the
            // screen: the position grows in right-to-left scripts too, while x falls. A base with
            // its marks is passed in one step.
            SendMessageA(edit, WM_KEYDOWN, VK_RIGHT, 0);
            at += Utf8Length(cluster);
            prefix += cluster;
            DWORD start = 0;
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
            EXPECT_EQ(static_cast<int>(start), at);
            if (std::string(sample.Name) != "Arabic") { // joined forms are not prefix widths
                EXPECT_EQ(PosX(edit, at) - PosX(edit, 0), direction * width(prefix));
            }
        }
        // The caret ends at the selection's right edge, outside the highlight.
        if (sample.RightToLeft)
            SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(length), 0);
        else
            SendMessageA(edit, EM_SETSEL, 0, -1);
        UpdateAllWindows();
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        const int y = GetRect(edit).top + 1;
        const int left = std::min(PosX(edit, 0), PosX(edit, length));
        const int right = std::max(PosX(edit, 0), PosX(edit, length));
        EXPECT_EQ(FirstColumnOf(edit, highlight), left);
        // The highlight covers the columns from left to right - 1; column right holds the caret
        // and is left out of the checks.
        EXPECT_EQ(Pixel(edit, right - 1, y), highlight);
        EXPECT_EQ(Pixel(edit, right + 1, y), GetSysColor(COLOR_WINDOW));
        // The text is painted inside the highlight.
        int inked = 0;
        // The caret stands outside this stretch, so a pixel in another colour belongs to a glyph.
        for (int x = left; x < right; ++x)
            for (int row = y; row < y + 14; ++row)
                inked += Pixel(edit, x, row) != highlight;
        EXPECT_GT(inked, 0);
        SelectObject(screen.Dc(), GetStockObject(SYSTEM_FONT));
        DestroyWindow(edit);
    }
}

// Right-to-left and mixed text: the caret, clicks and the selection follow the visual order.
// Each case lists its runs in visual order, left to right; the expected geometry comes from the
// font's widths of the runs and their prefixes.
struct BidiRun {
    // Half open: end is one past the last character. The runs of a case together hold its
    // characters once each; RunIndex reports a character that is in none.
    int start, end; // logical characters
    bool rightToLeft;
};
struct BidiCase {
    const char* name;
    const char* text;
    DWORD exStyle;
    std::vector<BidiRun> runs;
    // Joined Arabic forms are not the widths of prefixes: inside such a run only the order of
    // the carets is known.
    bool prefixWidths;
};

// A space goes with the direction of its paragraph: with the Latin runs in the third case, with
// the Hebrew run 0..5 in the last one, whose Latin run 5..8 is listed first because it stands
// leftmost.
const std::vector<BidiCase>& BidiCases() {
    static const std::vector<BidiCase> cases = {
        {"Hebrew", "שלום", 0, {{0, 4, true}}, true},
        {"Arabic", "سلام", 0, {{0, 4, true}}, false},
        {"Hebrew in Latin", "abc שלום def", 0, {{0, 4, false}, {4, 8, true}, {8, 12, false}}, true},
        {"Latin in a right-to-left paragraph",
         "שלום abc",
         WS_EX_RTLREADING,
         {{5, 8, false}, {0, 5, true}},
         true},
    };
    return cases;
}

// Works out where the characters and carets of a line must be from the font's text widths, without
// asking the edit. The constructor adds up the run widths from the left, since a case lists its
// runs in visual order; Box places a character within its run, and CaretX picks a side of that
// box. x is counted from the text's left end, so a test has to add where that end is in the edit.
class BidiGeometry {
public:
    BidiGeometry(HFONT font, const BidiCase& c) : case_(c), text_(c.text) {
        SelectObject(screen_.Dc(), font);
        int left = 0;
        for (const BidiRun& run : c.runs) {
            lefts_.push_back(left);
            left += Width(run.start, run.end);
        }
    }
    // The font belongs to the fixture, so it is taken out of the DC before the guard lets the DC
    // go.
    ~BidiGeometry() { SelectObject(screen_.Dc(), GetStockObject(SYSTEM_FONT)); }
    BidiGeometry(const BidiGeometry&) = delete;
    BidiGeometry& operator=(const BidiGeometry&) = delete;

    int Length() const { return Utf8Length(text_); }
    // x from the text's left end where the caret for pos stands: after the character before
    // it, on the side where that character's run goes on; at 0, where the first one begins.
    int CaretX(int pos) const {
        // In "abc שלום def" position 4 comes after the space, character 3, and stands at its
        // right. Position 5 comes after the first Hebrew letter, the rightmost of its run, so the
        // caret is on that letter's left side. Position 8 has the same x as 4, the left end of the
        // Hebrew run.
        const int c = pos == 0 ? 0 : pos - 1;
        const auto [left, right] = Box(c);
        const bool rtl = RunOf(c).rightToLeft;
        if (pos == 0)
            return rtl ? right : left;
        return rtl ? left : right;
    }
    // The x range of character c.
    std::pair<int, int> Box(int c) const {
        const std::size_t r = RunIndex(c);
        const BidiRun& run = case_.runs[r];
        // The widths of the run's text before the character and through it give the two edges. A
        // right-to-left run starts at its right end, so there they are taken off the run's width:
        // with four letters of 10 pixels, character 1 has before 10 and through 20 and covers 40 -
        // 20 = 20 to 40 - 10 = 30.
        const int before = Width(run.start, c);
        const int through = Width(run.start, c + 1);
        if (!run.rightToLeft)
            return {lefts_[r] + before, lefts_[r] + through};
        const int width = Width(run.start, run.end);
        return {lefts_[r] + width - through, lefts_[r] + width - before};
    }
    const BidiRun& RunOf(int c) const { return case_.runs[RunIndex(c)]; }

private:
    std::size_t RunIndex(int c) const {
        for (std::size_t r = 0; r < case_.runs.size(); ++r)
            if (case_.runs[r].start <= c && c < case_.runs[r].end)
                return r;
        // A gap in the case's runs fails the test without stopping it; run 0 is returned so that
        // the caller has something to index.
        ADD_FAILURE() << "no run holds " << c;
        return 0;
    }
    int Width(int start, int end) const {
        // Positions are characters and the font call takes bytes, so both ends are converted
        // first.
        const std::size_t from = Utf8Offset(text_, start);
        const std::size_t to = Utf8Offset(text_, end);
        SIZE size{};
        GetTextExtentPoint32A(screen_.Dc(), text_.data() + from, static_cast<int>(to - from),
                              &size);
        return static_cast<int>(size.cx);
    }

    // A reference, so the case must outlive the object; those of BidiCases are static.
    const BidiCase& case_;
    std::string text_;
    WindowDcGuard screen_{nullptr};
    std::vector<int> lefts_;
};

// The column of the painted caret: the one whose whole line height is the text colour.
int CaretColumn(const std::function<COLORREF(int, int)>& pixel, int width, int top, int height) {
    for (int x = 0; x < width; ++x) {
        // One pixel of another colour rules the column out, which tells the caret from a letter's
        // stem that is shorter than the line.
        bool full = true;
        for (int y = top; y < top + height && full; ++y)
            full = pixel(x, y) == GetSysColor(COLOR_WINDOWTEXT);
        if (full)
            return x;
    }
    return -1;
}

TEST_F(EditClassTest, BidiCaretStandsAtTheVisualEdgeOfEachCharacter) {
    for (const BidiCase& c : BidiCases()) {
        SCOPED_TRACE(c.name);
        const HWND edit = Make(0, c.text, {10, 10, 210, 40}, c.exStyle);
        SetFocus(edit);
        const BidiGeometry expected(font_, c);
        const int length = expected.Length();
        // The text's left end, from the caret at the start.
        const int origin = PosX(edit, 0) - expected.CaretX(0);
        const int height = LineHeight();
        RECT client;
        GetClientRect(edit, &client);
        const auto pixel = [&](int x, int y) { return Pixel(edit, x, y); };
        Play("{H}");
        for (int pos = 0; pos <= length; ++pos) {
            SCOPED_TRACE(pos);
            const int x = PosX(edit, pos);
            const int c0 = pos == 0 ? 0 : pos - 1;
            // The width of a whole run is known for joined Arabic as well, so even there the
            // carets at 0 and at the run's end are compared; between them the widths of prefixes
            // do not hold.
            if (c.prefixWidths || pos == 0 || pos == expected.RunOf(c0).end) {
                EXPECT_EQ(x - origin, expected.CaretX(pos));
            }
            // Inside a right-to-left run each step goes left, inside a left-to-right one right.
            if (pos > 0 && pos > expected.RunOf(c0).start + 1) {
                // Here both positions come after characters of the same run, since pos - 2 is at
                // least its start. At the edge between two runs the caret may jump either way, so
                // nothing is asked there.
                if (expected.RunOf(c0).rightToLeft)
                    EXPECT_LT(x, PosX(edit, pos - 1));
                else
                    EXPECT_GT(x, PosX(edit, pos - 1));
            }
            // The caret is painted where the message says, after the keys put it there.
            UpdateAllWindows();
            EXPECT_EQ(CaretColumn(pixel, client.right, GetRect(edit).top, height), x);
            // Steps the real caret along with pos; after the last position the key has nowhere to
            // go.
            Play("{R}");
        }
        DestroyWindow(edit);
    }
}

TEST_F(EditClassTest, BidiClickGivesThePositionNearestToIt) {
    for (const BidiCase& c : BidiCases()) {
        SCOPED_TRACE(c.name);
        const HWND edit = Make(0, c.text, {10, 10, 210, 40}, c.exStyle);
        const BidiGeometry expected(font_, c);
        const int length = expected.Length();
        POINT origin{0, 0};
        ClientToScreen(edit, &origin);
        // Moves the origin from the client area to the left end of the text, so that click takes
        // the x that BidiGeometry gives.
        origin.x += PosX(edit, 0) - expected.CaretX(0);
        const auto click = [&](int x) {
            clock_.Advance(GetDoubleClickTime() + 1); // single clicks, not double ones
            InjectMouseDown(MouseButton::Left, origin.x + x, origin.y + 8);
            InjectMouseUp(MouseButton::Left, origin.x + x, origin.y + 8);
            ProcessPendingMessages();
            // A single click selects nothing, so both ends of the selection are the caret.
            return Sel(edit).second;
        };
        for (int ch = 0; ch < length; ++ch) {
            SCOPED_TRACE(ch);
            const bool rtl = expected.RunOf(ch).rightToLeft;
            auto [left, right] = expected.Box(ch);
            // Joined letters cannot be measured one by one, so the box comes from the edit's own
            // carets: the one for ch + 1 stands at the letter's left and the one for ch at its
            // right. Adding CaretX(0), here the width of the one run, counts x from the text's
            // left end again.
            if (!c.prefixWidths) { // from the carets either side, inside the one run
                left = PosX(edit, ch + 1) - PosX(edit, 0) + expected.CaretX(0);
                right = PosX(edit, ch) - PosX(edit, 0) + expected.CaretX(0);
            }
            // Fewer than 3 pixels would leave no room for the points below.
            ASSERT_GE(right - left, 3);
            const int before = rtl ? ch + 1 : ch; // the position on the character's left side
            const int after = rtl ? ch : ch + 1;
            // The middle of the character divides the two answers. With 8 columns, 1 and 3 give
            // the position on the left and 5 and 7 the one on the right; column 4, where a tie
            // would have to be settled, is not clicked.
            EXPECT_EQ(click(left + 1), before);
            EXPECT_EQ(click(left + (right - left - 1) / 2), before);
            EXPECT_EQ(click(left + (right - left) / 2 + 1), after);
            EXPECT_EQ(click(right - 1), after);
        }
        // Beyond the ends (inside the edit), the outer side of the outermost character.
        RECT client;
        GetClientRect(edit, &client);
        // The text's left end within the client area. Taking it off a client x gives the x that
        // click expects, so the two clicks land at client x 1 and client.right - 2.
        const int textLeft = origin.x - ClientOrigin(edit).x;
        const BidiRun& first = c.runs.front();
        const BidiRun& last = c.runs.back();
        // In the last case the leftmost run is the Latin 5..8, so a click left of it gives 5; the
        // rightmost is the Hebrew 0..5, which starts at its right end, so a click beyond it gives
        // 0.
        EXPECT_EQ(click(1 - textLeft), first.rightToLeft ? first.end : first.start);
        EXPECT_EQ(click(client.right - 2 - textLeft), last.rightToLeft ? last.start : last.end);
        DestroyWindow(edit);
    }
}

TEST_F(EditClassTest, BidiSelectionPaintsTheStretchesOfItsCharacters) {
    // Characters that follow one another in the text need not stand together. In the fourth case
    // 5..8 are the three left letters of the Hebrew run and 8..10 stand right of that run, with
    // the unselected letter 4 between them: two stretches.
    struct Case {
        std::size_t bidi; // into BidiCases
        int start, end;
        std::size_t stretches;
    } cases[] = {
        {0, 1, 3, 1}, // inside Hebrew
        {1, 1, 3, 1}, // inside Arabic
        {2, 2, 6, 2}, // "c", the space and two Hebrew letters: the Hebrew part is at its right
        {2, 5, 10, 2},
        {3, 3, 6, 2}, // the last Hebrew letter, the space and "a" of the Latin run at the left
        {3, 0, 8, 1},
    };
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (const Case& sel : cases) {
        const BidiCase& c = BidiCases()[sel.bidi];
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(sel.start) + ".." +
                     std::to_string(sel.end));
        const HWND edit = Make(0, c.text, {10, 10, 210, 40}, c.exStyle);
        SetFocus(edit);
        const BidiGeometry expected(font_, c);
        const int origin = PosX(edit, 0) - expected.CaretX(0);
        // The columns the selected characters cover.
        std::vector<bool> covered(220, false);
        // Indexed by client column. The 220 entries go a little past the 200-pixel client area,
        // and origin + x has to stay within them.
        for (int ch = sel.start; ch < sel.end; ++ch) {
            auto [left, right] = expected.Box(ch);
            if (!c.prefixWidths) {
                left = PosX(edit, ch + 1) - origin;
                right = PosX(edit, ch) - origin;
            }
            for (int x = left; x < right; ++x)
                covered[static_cast<std::size_t>(origin + x)] = true;
        }
        // Selecting by keys leaves the caret at sel.end, where it is looked up below: for 1..3 the
        // script is {H}{R}{S-R}{S-R}.
        std::string script = "{H}";
        for (int i = 0; i < sel.start; ++i)
            script += "{R}";
        for (int i = sel.start; i < sel.end; ++i)
            script += "{S-R}";
        Play(script);
        ASSERT_EQ(Sel(edit), std::make_pair(sel.start, sel.end));
        UpdateAllWindows();
        RECT client;
        GetClientRect(edit, &client);
        const int caret = PosX(edit, sel.end);
        const int top = GetRect(edit).top;
        const int height = LineHeight();
        // Tall letters reach the top row, so a column is lit when any of its pixels is.
        const auto lit = [&](int x) {
            for (int y = top; y < top + height; ++y)
                if (Pixel(edit, x, y) == highlight)
                    return true;
            return false;
        };
        std::size_t stretches = 0;
        for (int x = 0; x < client.right; ++x) {
            const bool inside = covered[static_cast<std::size_t>(x)];
            // Counts a covered column whose left neighbour is not covered, so a stretch counts
            // once however wide it is.
            stretches += inside && (x == 0 || !covered[static_cast<std::size_t>(x - 1)]);
            // The caret's column is painted in the caret's colour, whether or not the selection
            // covers it.
            if (x != caret) {
                EXPECT_EQ(lit(x), inside) << "column " << x;
            }
        }
        // Checks the table against the font's geometry, so that a wrong expectation can be told
        // from wrong painting.
        EXPECT_EQ(stretches, sel.stretches) << "the case's own geometry";
        DestroyWindow(edit);
    }
}

TEST_F(EditClassTest, RightToLeftReadingAndRightAlignmentFromTheExtendedStyle) {
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
    const HWND plain = Make(0, "abc שלום");
    const HWND rtl = CreateWindowExA(WS_EX_RTLREADING | WS_EX_RIGHT, WC_EDITA, "abc שלום",
                                     WS_CHILD | WS_VISIBLE, 10, 50, 200, 30, parent_,
                                     reinterpret_cast<HMENU>(kEditId), nullptr, nullptr);
    SendMessageA(rtl, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    UpdateAllWindows();
    RECT client;
    GetClientRect(rtl, &client);
    // Left-aligned, the text starts at the margin; right-aligned it ends near the right edge.
    EXPECT_LE(FirstColumnOf(plain, text), 3);
    EXPECT_GT(FirstColumnOf(rtl, text), client.right / 3);
    // The paragraph direction changes the order: the Latin word moves to the right end.
    std::vector<COLORREF> left;
    std::vector<COLORREF> right;
    // Both edits have the same size and font, so the same row crosses the letters of both.
    const int y = GetRect(rtl).top + 8;
    for (int x = 0; x < client.right; ++x) {
        left.push_back(Pixel(plain, x, y));
        right.push_back(Pixel(rtl, x, y));
    }
    EXPECT_NE(left, right);
}

TEST_F(EditClassTest, ReadOnlyAndDisabledPaintOnButtonFace) {
    struct Case {
        DWORD style;
        bool enabled;
        int background, text;
    } cases[] = {{0, true, COLOR_WINDOW, COLOR_WINDOWTEXT},
                 {ES_READONLY, true, COLOR_BTNFACE, COLOR_WINDOWTEXT},
                 {0, false, COLOR_BTNFACE, COLOR_GRAYTEXT}};
    for (const Case& c : cases) {
        const HWND edit = Make(c.style, "HHH");
        // A disabled edit gets the button face like a read-only one, but its text turns grey as
        // well.
        EnableWindow(edit, c.enabled);
        UpdateAllWindows();
        EXPECT_EQ(Pixel(edit, 1, 1), GetSysColor(c.background)) << c.style << c.enabled;
        EXPECT_GE(FirstColumnOf(edit, GetSysColor(c.text)), 0) << c.style << c.enabled;
        DestroyWindow(edit);
    }
}

TEST_F(EditClassTest, TheCaretBlinksOnTheClockAndShowsAtOnceWhenItMoves) {
    // With no text, the caret alone can put the text colour at the pixel that is read.
    const HWND edit = Make(0, "");
    SetFocus(edit);
    const int y = GetRect(edit).top + 2;
    const auto caretShown = [&] {
        // Paints first: the clock changes the caret's state, and the pixel follows with the next
        // paint.
        UpdateAllWindows();
        return Pixel(edit, PosX(edit, 0), y) == GetSysColor(COLOR_WINDOWTEXT);
    };
    const UINT blink = GetCaretBlinkTime();
    EXPECT_EQ(blink, 530u);
    EXPECT_TRUE(caretShown());
    // Counted from the moment the caret appeared, it is still on at 529 ms, off at 530, on again
    // at 1060 and off at 1590.
    clock_.Advance(blink - 1);
    EXPECT_TRUE(caretShown());
    clock_.Advance(1);
    EXPECT_FALSE(caretShown()) << "off after the blink time";
    clock_.Advance(blink);
    EXPECT_TRUE(caretShown()) << "and on again";
    clock_.Advance(blink);
    ASSERT_FALSE(caretShown());
    Play("{H}"); // a caret key shows it at once and starts the blink anew
    EXPECT_TRUE(caretShown());
    clock_.Advance(blink - 1);
    EXPECT_TRUE(caretShown());

    SetFocus(nullptr);
    EXPECT_FALSE(caretShown());
    // Three periods, an odd number: a caret that still blinked would be in its other state by the
    // end. The same holds for the infinite time below.
    clock_.Advance(blink * 3);
    EXPECT_FALSE(caretShown()) << "no caret without the focus";

    ASSERT_TRUE(SetCaretBlinkTime(INFINITE));
    SetFocus(edit);
    clock_.Advance(blink * 3);
    EXPECT_TRUE(caretShown()) << "an infinite blink time keeps it on";
    EXPECT_FALSE(SetCaretBlinkTime(0));
    // The blink time is not the edit's own and outlives the test, so the old value goes back for
    // the tests that follow.
    SetCaretBlinkTime(blink);
}

// The edit keeps its line shaped and brings it up to date where the text, the font, the reading
// order or the password character change, reshaping a change of the text only around it.
// Whatever the change, the kept line must be the one a new edit makes of the same text: the same
// caret places, the same answers to a click and the same pixels.
void Type(HWND edit, const std::u32string& text) {
    // Sends the characters straight to the edit as whole code points, one WM_CHAR each, so an
    // emoji arrives in one piece and no message loop is needed.
    for (const char32_t c : text)
        SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
}

TEST_F(EditClassTest, KeptLineIsTheLineOfTheTextAfterEveryKindOfChange) {
    struct Case {
        const char* name;
        std::string text;
        DWORD style = 0;
        DWORD exStyle = 0;
        // The change, made while the edit keeps its line; may set the font or style it ends with.
        std::function<void(HWND edit, HFONT& font, DWORD& style, DWORD& exStyle)> change;
    };
    // Another size and weight, so that the widths differ from those of font_.
    const HFONT large = CreateFontA(-19, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0,
                                    NONANTIALIASED_QUALITY, 0, "DejaVu Sans");
    const std::vector<Case> cases{
        {"typing at the end", "hello", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             SendMessageA(e, EM_SETSEL, 5, 5);
             Type(e, U" world");
         }},
        {"typing in the middle", "office", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             // Gives offifice. The new letters land inside a group that a font may draw as a
             // ligature, so the letters around them have to be shaped again.
             SendMessageA(e, EM_SETSEL, 2, 2);
             Type(e, U"fi");
         }},
        {"a combining mark joins the letter before it", "cafe", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             // The mark becomes part of the cluster of e, which was already shaped: that cluster
             // has to be made again, not just the new character.
             SendMessageA(e, EM_SETSEL, 4, 4);
             Type(e, U"\u0301s");
         }},
        {"backspace and delete", "abcdef", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             // Backspace takes c and Delete then takes d, leaving abef.
             SendMessageA(e, EM_SETSEL, 3, 3);
             SendMessageA(e, WM_CHAR, '\b', 0);
             SendMessageA(e, WM_KEYDOWN, VK_DELETE, 0);
         }},
        {"paste over a selection", "one two three", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             // AV and To are pairs that fonts commonly kern, so a width can depend on the
             // neighbouring letter.
             ProcessClipboard().SetText("AV To");
             SendMessageA(e, EM_SETSEL, 4, 7);
             SendMessageA(e, WM_PASTE, 0, 0);
         }},
        {"cut", "one two three", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             // Takes out the space and "two", which leaves "one three" with a new pair of
             // neighbours at the join.
             SendMessageA(e, EM_SETSEL, 3, 7);
             SendMessageA(e, WM_CUT, 0, 0);
         }},
        {"undo, then undo again", "base", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             SendMessageA(e, EM_SETSEL, 4, 4);
             Type(e, U"line");
             // An undo after an undo does the change again, so the three lead from baseline to
             // base, to baseline and to base.
             SendMessageA(e, WM_UNDO, 0, 0);
             SendMessageA(e, WM_UNDO, 0, 0);
             SendMessageA(e, WM_UNDO, 0, 0);
         }},
        {"replace selection", "left right", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             SendMessageA(e, EM_SETSEL, 0, 4);
             // The new letters are Ł and ó, two bytes each, in place of four letters of one byte:
             // the text gets shorter in characters but not in bytes.
             SendMessageA(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\xC5\x81\xC3\xB3"));
         }},
        {"WM_SETTEXT", "before", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             SendMessageA(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("after, longer"));
         }},
        {"font change", "measured", 0, 0,
         [large](HWND e, HFONT& font, DWORD&, DWORD&) {
             font = large;
             // The text stays and its widths change: a line checked by its text alone would go on
             // with the old font.
             SendMessageA(e, WM_SETFONT, reinterpret_cast<WPARAM>(large), TRUE);
         }},
        {"password character set, then typing", "secret", 0, 0,
         [](HWND e, HFONT&, DWORD& style, DWORD&) {
             // The message gives this edit its mask; the fresh one gets it from ES_PASSWORD, whose
             // character is the same asterisk.
             style |= ES_PASSWORD;
             SendMessageA(e, EM_SETPASSWORDCHAR, '*', 0);
             SendMessageA(e, EM_SETSEL, 6, 6);
             Type(e, U"xy");
         }},
        {"reading order changed", "abc \u05E9\u05DC\u05D5\u05DD", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD& exStyle) {
             exStyle |= WS_EX_RTLREADING;
             // The new extended style has to reach the kept line, although neither the text nor
             // the font has changed.
             SetWindowLongA(e, GWL_EXSTYLE, static_cast<LONG>(exStyle));
             SendMessageA(e, EM_SETSEL, 0, 0);
         }},
        {"typing into Arabic", "\u0633\u0644\u0627\u0645", 0, WS_EX_RTLREADING,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             SendMessageA(e, EM_SETSEL, 2, 2);
             // The letter goes between lam and alef, which breaks up their ligature, and it joins
             // lam: forms change on both sides of it.
             Type(e, U"\u0628");
         }},
        {"a password over combining marks, a mark typed into it", "e\xCC\x81ta\xCC\x88t",
         ES_PASSWORD, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             SendMessageA(e, EM_SETSEL, 3, 3);
             // The text has marks that belong to letters, while the line shows one password
             // character for each mark and letter. The backspace takes x away again, so of the two
             // the mark remains and the text has 7 characters.
             Type(e, U"\u0301x");
             SendMessageA(e, WM_CHAR, '\b', 0);
         }},
        {"emoji sequences typed in pieces move the cluster edge across the change", "hi ", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             SendMessageA(e, EM_SETSEL, 3, 3);
             // A family of three held together by zero-width joiners, then two flags of two
             // regional indicators each. What is typed later becomes one cluster with what is
             // already there, so the place where reshaping starts has to move back.
             Type(e, U"\U0001F468\u200D\U0001F469\u200D\U0001F467 \U0001F1EB\U0001F1F7"
                     U"\U0001F1E9\U0001F1EA");
             SendMessageA(e, EM_SETSEL, 4, 4);
             // One more joiner, put into a sequence that was already complete.
             Type(e, U"\u200D");
             SendMessageA(e, EM_SETSEL, 9, 9);
             Type(e, U"\U0001F1EB");
         }},
        {"a malformed byte replaced into a kept line, then a mark typed after it", "plain", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             SendMessageA(e, EM_SETSEL, 2, 3);
             SendMessageA(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\xFF"));
             // The marks follow the malformed byte, which the line shows as U+FFFD, so their
             // cluster depends on what is shown and not on the raw byte.
             Type(e, U"\u0301\u093E");
         }},
        {"Hebrew pasted into Latin", "left right", 0, 0,
         [](HWND e, HFONT&, DWORD&, DWORD&) {
             // Latin text alone needs no bidirectional ordering; with the Hebrew in it the same
             // line has runs in two directions.
             ProcessClipboard().SetText(" \xD7\xA9\xD7\x9C ");
             SendMessageA(e, EM_SETSEL, 4, 5);
             SendMessageA(e, WM_PASTE, 0, 0);
         }},
    };
    for (const Case& c : cases) {
        const HWND edit = Make(c.style, c.text.c_str(), {10, 10, 270, 40}, c.exStyle);
        // Focused and painted: the edit keeps its line from here on.
        SetFocus(edit);
        ProcessPendingMessages();
        // These start as the edit was made. A change that alters one of them writes the new value
        // here, and the fresh edit below is built from the three.
        HFONT font = font_;
        DWORD style = c.style;
        DWORD exStyle = c.exStyle;
        c.change(edit, font, style, exStyle);
        ProcessPendingMessages();

        // The text comes from the edit itself, so the comparison is about the line and not about
        // what the change did to the text.
        const HWND fresh =
            Make(style, GetWindowTextString(edit).c_str(), {10, 50, 270, 80}, exStyle);
        SendMessageA(fresh, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        ProcessPendingMessages();
        EXPECT_EQ(CaretPlaces(edit), CaretPlaces(fresh)) << c.name;
        EXPECT_EQ(ClickPositions(edit), ClickPositions(fresh)) << c.name;
        // Picture gives its edit the focus and puts the caret at 0, so neither an old selection
        // nor old scrolling can make a difference. The first picture is stored before the second
        // is made, since that one takes the focus away.
        const std::vector<COLORREF> kept = Picture(edit);
        EXPECT_EQ(kept, Picture(fresh)) << c.name;
        // The next case uses the same two places, so both edits go.
        DestroyWindow(fresh);
        DestroyWindow(edit);
    }
    // Deleted once the edits that used it are gone.
    DeleteObject(large);
}

// The line shows the display text as if it were the text: a password as its password characters,
// a malformed byte as U+FFFD (the marks after it join it on screen as they join U+FFFD), whatever
// the caret stops of the text itself are.
TEST_F(EditClassTest, TheLineShowsTheDisplayTextAsItsOwnText) {
    // The change runs on an edit that was already painted; shown is the plain text whose line must
    // look the same afterwards.
    struct Case {
        const char* name;
        const char* text;
        DWORD style;
        std::function<void(HWND edit)> change;
        const char* shown;
    };
    // A spacing mark that DejaVu Sans lacks: its face and its advance depend on its cluster.
    const auto typeMarks = [](HWND e) {
        // In the two cases with a malformed byte, 3 is the end of the text. In the password it is
        // the place after the first t, and the two marks make its 6 characters 8, hence the 8
        // asterisks.
        SendMessageA(e, EM_SETSEL, 3, 3);
        Type(e, U"\u093E\u0301");
    };
    const std::vector<Case> cases{
        {"a password over combining marks", "e\xCC\x81ta\xCC\x88t", ES_PASSWORD, typeMarks,
         "********"},
        {"a malformed byte in the text from the start", "ab\xFF", 0, typeMarks,
         "ab\xEF\xBF\xBD\xE0\xA4\xBE\xCC\x81"},
        {"a malformed byte replaced into a kept line", "abc", 0,
         [&](HWND e) {
             SendMessageA(e, EM_SETSEL, 2, 3);
             SendMessageA(e, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\xFF"));
             typeMarks(e);
         },
         "ab\xEF\xBF\xBD\xE0\xA4\xBE\xCC\x81"},
    };
    for (const Case& c : cases) {
        const HWND edit = Make(c.style, c.text, {10, 10, 270, 40});
        SetFocus(edit);
        ProcessPendingMessages();
        c.change(edit);
        ProcessPendingMessages();
        // Made without the password style from the text as displayed: asterisks and U+FFFD are
        // ordinary characters here.
        const HWND shown = Make(0, c.shown, {10, 50, 270, 80});
        ProcessPendingMessages();
        EXPECT_EQ(CaretPlaces(edit), CaretPlaces(shown)) << c.name;
        const std::vector<COLORREF> kept = Picture(edit);
        EXPECT_EQ(kept, Picture(shown)) << c.name;
        DestroyWindow(shown);
        DestroyWindow(edit);
    }
}

} // namespace

namespace {

// Words of Latin text, a precomposed and a combining accent among them, as long as asked.
std::string LongLine(std::size_t words) {
    std::string text;
    // The three pieces take turns and have 5, 7 and 9 characters, the combining accent counted on
    // its own, so 4000 of them make 27,998 characters. A shorter line is the beginning of a longer
    // one, which the test below uses to cut off a tail.
    for (std::size_t i = 0; i < words; ++i)
        text += i % 3 == 0 ? "caf\xC3\xA9 " : i % 3 == 1 ? "cre\xCC\x80me " : "au lait, ";
    return text;
}

} // namespace

// A long line is painted, selected and hit-tested only where it shows. After a paste of one, and
// after typing and undoing at its far end, the edit must show what a new edit of the same text
// shows with the same selection, and a line of only its last words, which is drawn whole, must
// look the same at its end.
TEST_F(EditClassTest, ALongPastedLineShowsItsFarEndAsAFreshEditDoes) {
    const std::string pasted = LongLine(4000); // about 30,000 characters
    // Client x values from just left of the edit to past its right side. They are not counted from
    // the caret at 0 as in ClickPositions, because that is far out of view when the line is
    // scrolled.
    const auto clicks = [](HWND e) {
        std::vector<int> positions;
        for (int x = -10; x <= 280; x += 3)
            positions.push_back(static_cast<int>(
                static_cast<DWORD>(SendMessageA(e, EM_CHARFROMPOS, 0, MAKELPARAM(x, 5)))));
        return positions;
    };
    const HWND edit = Make(0, "start ", {10, 10, 270, 40});
    SetFocus(edit);
    ProcessPendingMessages();
    ProcessClipboard().SetText(pasted);
    SendMessageA(edit, EM_SETSEL, 6, 6);
    SendMessageA(edit, WM_PASTE, 0, 0);
    ProcessPendingMessages();
    SendMessageA(edit, EM_SETSEL, 100, 100);
    Type(edit, U"\u00E9x");
    // The first undo takes é and x out together and the second puts them in again, so the kept
    // line goes through two more changes near its start while nearly 28,000 characters follow.
    SendMessageA(edit, WM_UNDO, 0, 0);
    SendMessageA(edit, WM_UNDO, 0, 0);
    const std::string text = GetWindowTextString(edit);
    // Undone, then done again: the typed letters stay.
    ASSERT_NE(text.find("\xC3\xA9x"), std::string::npos);
    // The starting text, the paste and the typed letters: 6 + 27,998 + 2 = 28,006 characters.
    const int length = Utf8Length(text);
    const HWND fresh = Make(0, text.c_str(), {10, 50, 270, 80});
    // The last words alone: they fill the edit, and a line this short is drawn whole.
    const std::string tail = LongLine(4000).substr(LongLine(3970).size());
    // 30 pieces, 10 of each kind: 10 x (5 + 7 + 9) = 210 characters.
    const int tailLength = Utf8Length(tail);
    const HWND last = Make(0, tail.c_str(), {10, 90, 270, 120});
    ProcessPendingMessages();
    struct Case {
        const char* name;
        int start;
        int end;
    };
    // The first case sends both edits to the end of the line, whatever scrolling they came with;
    // from then on they go through the same selections and must scroll alike.
    const Case cases[]{
        {"caret at the end", length, length},
        {"the last characters selected", length - 25, length},
        {"from the start to the end selected", 0, length},
        {"caret in the middle", length / 2, length / 2},
        {"a selection in the middle", length / 2 - 30, length / 2 + 30},
        {"caret near the start", 3, 3},
    };
    for (const Case& c : cases) {
        const std::vector<COLORREF> kept = Shown(edit, c.start, c.end);
        EXPECT_EQ(kept, Shown(fresh, c.start, c.end)) << c.name;
        EXPECT_EQ(clicks(edit), clicks(fresh)) << c.name;
    }
    EXPECT_EQ(CaretPlaces(edit), CaretPlaces(fresh));
    // The ends of the long and the short line hold the same words, so what lies outside the view
    // must not affect what is painted inside it.
    EXPECT_EQ(Shown(edit, length - 25, length), Shown(last, tailLength - 25, tailLength));
    // Both selections begin left of what is in view, so their different starts do not show.
    EXPECT_EQ(Shown(edit, length - 150, length), Shown(last, 0, tailLength));
    // Asked while the selection just made leaves this edit scrolled to its end; with the caret at
    // its start it would show other characters.
    std::vector<int> lastClicks = clicks(last);
    // The tail's positions count from its own start: its 0 is 28,006 - 210 = 27,796 in the long
    // line.
    for (int& position : lastClicks)
        position += length - tailLength;
    // Called for its effect, not its pixels: the caret goes to the end and the long line is
    // scrolled to it.
    Shown(edit, length, length);
    EXPECT_EQ(clicks(edit), lastClicks);
}
