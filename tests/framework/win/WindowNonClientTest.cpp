/*
 * Checks the band between a window's outer rectangle and its client area: how wide it is for each
 * style, who computes and paints it, and what the mouse meets there. The tests create windows of
 * the spy class, whose messages land in a log that Find and MessagesOf read back, while Handle
 * puts a lambda in front of the default processing and a returned nullopt lets that go on. Where a
 * log entry is read by index, ClearLog comes before the act under test, so that the entry belongs
 * to it. Queued painting is delivered by UpdateAllWindows and injected mouse input by
 * ProcessPendingMessages, so the checks follow those calls.
 */
#include "WindowTestSupport.h"

#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/SysColors.h"

#include <gmock/gmock.h>

using namespace fw;
using namespace fw::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

// Wraps the rectangle and pixel queries so that they return their result, which lets an
// expectation compare it in one expression.
class WindowNonClientTest : public WindowSystemTest {
protected:
    static RECT ClientOf(HWND hwnd) {
        RECT r;
        GetClientRect(hwnd, &r);
        return r;
    }
    static RECT WindowOf(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return r;
    }
    static POINT ClientOrigin(HWND hwnd) {
        POINT p;
        ClientToScreen(hwnd, &p);
        return p;
    }
    // A child paints on the surface of its top-level window, so that is the window to pass. The
    // coordinates count from its outer corner, frame included: with a frame of 3, client pixel (0,
    // 0) is read at (3, 3).
    static COLORREF SurfaceAt(HWND top, int x, int y) {
        return GetWindowSurface(top)->PixelColor(x, y);
    }
};

struct FrameCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    // Width in pixels on each of the four sides, so the client area loses twice this in both
    // directions.
    int frame;
};

// A border adds 1 to either edge, so border and client edge make 3, but the two edges do not add
// up: with both set the frame is 2. WS_CAPTION includes the WS_BORDER bit, so testing that bit
// alone would give a captioned window a frame of 1 where 0 is expected.
const FrameCase kFrames[] = {
    {"plain", 0, 0, 0},
    {"border", WS_BORDER, 0, 1},
    {"client edge", 0, WS_EX_CLIENTEDGE, 2},
    {"static edge", 0, WS_EX_STATICEDGE, 1},
    {"border and client edge", WS_BORDER, WS_EX_CLIENTEDGE, 3},
    {"border and static edge", WS_BORDER, WS_EX_STATICEDGE, 2},
    {"client edge wins over static edge", 0, WS_EX_CLIENTEDGE | WS_EX_STATICEDGE, 2},
    {"caption is the host's", WS_CAPTION, 0, 0},
    {"thick frame is the host's", WS_THICKFRAME, 0, 0},
    {"dialog frame is the host's", WS_DLGFRAME, 0, 0},
};

// The expected values follow from the parent's client origin (100, 50), the child's position (10,
// 20) and the frame. With a frame of 3 the window still spans (110, 70) to (190, 110), while its
// client area shrinks to 80 - 6 = 74 by 40 - 6 = 34 and starts at (113, 73).
TEST_F(WindowNonClientTest, EachStyleGetsItsFrameAroundTheClientArea) {
    HWND top = Top(100, 50, 300, 200);
    for (const FrameCase& c : kFrames) {
        SCOPED_TRACE(c.name);
        ClearLog();
        HWND w = CreateWindowExA(c.exStyle, kSpyClass, "", WS_CHILD | WS_VISIBLE | c.style, 10, 20,
                                 80, 40, top, nullptr, nullptr, nullptr);
        ASSERT_TRUE(w);
        EXPECT_EQ(ClientOf(w), (RECT{0, 0, 80 - 2 * c.frame, 40 - 2 * c.frame}));
        EXPECT_EQ(WindowOf(w), (RECT{110, 70, 190, 110}));
        EXPECT_EQ(ClientOrigin(w), (POINT{110 + c.frame, 70 + c.frame}));
        // WM_SIZE carries the client size, not the window size, and WM_MOVE the client origin in
        // the parent's client coordinates: (13, 23) for a frame of 3. Both are sent during
        // creation, which is why the log is cleared before CreateWindowExA.
        EXPECT_EQ(Find(WM_SIZE).at(0).lParam, MAKELPARAM(80 - 2 * c.frame, 40 - 2 * c.frame));
        EXPECT_EQ(Find(WM_MOVE).at(0).lParam, MAKELPARAM(10 + c.frame, 20 + c.frame));
        // The default hit-test agrees with the rectangles.
        EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(150, 90)), HTCLIENT);
        // The outer corner pixel belongs to the frame if there is one and to the client area if
        // not. One pixel further left, at 109, the point is outside the window.
        EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(110, 70)),
                  c.frame ? HTBORDER : HTCLIENT);
        EXPECT_EQ(SendMessageA(w, WM_NCHITTEST, 0, MAKELPARAM(109, 70)), HTNOWHERE);
        DestroyWindow(w);
    }
}

TEST_F(WindowNonClientTest, ResizingKeepsTheFrameAndRecomputesTheClientArea) {
    HWND top = Top(0, 0, 300, 200);
    HWND w = Child(top, 0, 0, 50, 30, WS_VISIBLE | WS_BORDER);
    ClearLog();
    SetWindowPos(w, nullptr, 0, 0, 70, 40, SWP_NOMOVE | SWP_NOZORDER);
    // WM_NCCALCSIZE has to come before WM_SIZE, because its answer decides the client size that
    // WM_SIZE reports. The border of 1 leaves 70 - 2 = 68 by 40 - 2 = 38.
    EXPECT_THAT(MessagesOf(w, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}),
                ElementsAre(WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE));
    EXPECT_EQ(ClientOf(w), (RECT{0, 0, 68, 38}));
    EXPECT_EQ(Find(WM_SIZE).at(0).lParam, MAKELPARAM(68, 38));
    // A move alone keeps the client size and asks nothing.
    ClearLog();
    SetWindowPos(w, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // The window goes to (5, 5), yet WM_MOVE says (6, 6): it tells where the client area begins,
    // one border pixel further in.
    EXPECT_THAT(MessagesOf(w, {WM_NCCALCSIZE, WM_SIZE, WM_MOVE}), ElementsAre(WM_MOVE));
    EXPECT_EQ(Find(WM_MOVE).at(0).lParam, MAKELPARAM(6, 6));
}

TEST_F(WindowNonClientTest, StyleChangeTakesEffectOnFrameChanged) {
    HWND top = Top(0, 0, 300, 200);
    HWND w = Child(top, 10, 10, 60, 30);
    // SetWindowLongA stores the new bits without recomputing the geometry, so a change of frame
    // style must be followed by SetWindowPos with SWP_FRAMECHANGED. The border bit is OR-ed into
    // the current style, since writing it alone would drop WS_CHILD and WS_VISIBLE.
    SetWindowLongA(w, GWL_EXSTYLE, static_cast<LONG>(WS_EX_CLIENTEDGE));
    SetWindowLongA(w, GWL_STYLE, GetWindowLongA(w, GWL_STYLE) | static_cast<LONG>(WS_BORDER));
    EXPECT_EQ(ClientOf(w), (RECT{0, 0, 60, 30})); // not yet, as in Win32
    ClearLog();
    SetWindowPos(w, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Border and client edge make a frame of 3: 60 - 6 = 54 by 30 - 6 = 24, with the origin going
    // from 10 to 13.
    EXPECT_EQ(ClientOf(w), (RECT{0, 0, 54, 24}));
    EXPECT_EQ(ClientOrigin(w), (POINT{13, 13}));
    // The flags rule out moving and resizing the window, but its client area did both, so WM_SIZE
    // and WM_MOVE are still due.
    ASSERT_EQ(Find(WM_SIZE).size(), 1u);
    EXPECT_EQ(Find(WM_SIZE).at(0).lParam, MAKELPARAM(54, 24));
    EXPECT_EQ(Find(WM_MOVE).at(0).lParam, MAKELPARAM(13, 13));
    EXPECT_EQ(Find(WM_NCCALCSIZE).at(0).wParam, static_cast<WPARAM>(TRUE));
    UpdateAllWindows();
    EXPECT_THAT(MessagesOf(w, {WM_NCPAINT, WM_PAINT}), ElementsAre(WM_NCPAINT, WM_PAINT));

    // Taking the frame away again gives the whole window back to the client.
    SetWindowLongA(w, GWL_EXSTYLE, 0);
    SetWindowLongA(w, GWL_STYLE, GetWindowLongA(w, GWL_STYLE) & ~static_cast<LONG>(WS_BORDER));
    SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(ClientOf(w), (RECT{0, 0, 60, 30}));
}

TEST_F(WindowNonClientTest, AProcedureCanChooseItsOwnNonClientArea) {
    // A header strip of 6 pixels at the top, drawn by the window itself.
    Handle([](HWND, UINT m, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (m != WM_NCCALCSIZE)
            return std::nullopt;
        // WM_NCCALCSIZE comes in two forms: with wParam set, lParam points to NCCALCSIZE_PARAMS,
        // whose rgrc[0] is the proposed window rectangle; otherwise it points to that rectangle
        // itself. What the handler leaves there becomes the client area, so lowering the top edge
        // by 6 cuts off the strip.
        RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                         : reinterpret_cast<RECT*>(lParam);
        r->top += 6;
        return 0;
    });
    HWND top = Top(0, 0, 100, 100);
    HWND w = Child(top, 10, 10, 40, 30);
    // The handler does not look at the window handle, so parent and child each lose 6 pixels of
    // height. The child's client area therefore starts at 6 + 10 + 6 = 22 vertically, while
    // horizontally it stays at 10.
    EXPECT_EQ(ClientOf(w), (RECT{0, 0, 40, 24}));
    // The top-level window has its strip too.
    EXPECT_EQ(ClientOrigin(w), (POINT{10, 22}));
    UpdateAllWindows();
    // Neither window has a frame style; the strip cut out by the handler is enough to earn a
    // WM_NCPAINT.
    EXPECT_EQ(MessagesOf(w, {WM_NCPAINT}).size(), 1u);
    // An answer outside the window is kept inside it.
    Handle([](HWND, UINT m, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (m != WM_NCCALCSIZE)
            return std::nullopt;
        // This rectangle reaches past the window on each side. Cut down to the window it is the
        // full 40 by 30, so no non-client area remains.
        reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] = RECT{-50, -50, 500, 500};
        return 0;
    });
    SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(ClientOf(w), (RECT{0, 0, 40, 30}));
}

TEST_F(WindowNonClientTest, ChildrenSitInsideTheParentsFrameAndAreClippedToItsClientArea) {
    HWND top = Top(100, 100, 200, 150);
    // The frame of 3 shifts everything inside: the client area starts at (13, 23) in the top-level
    // window, so the child at (5, 6) lies at (18, 29) there and at (118, 129) on the screen.
    HWND parent =
        CreateWindowExA(WS_EX_CLIENTEDGE, kSpyClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20,
                        100, 80, top, nullptr, nullptr, nullptr);
    HWND child = Child(parent, 5, 6, 30, 20);
    // Without clipping it would cover (9, 19) to (29, 39) on the top-level surface. The parent's
    // client area starts at (13, 23), which leaves (13, 23) to (29, 39).
    HWND overhang = Child(parent, -4, -4, 20, 20);
    EXPECT_EQ(WindowOf(child), (RECT{118, 129, 148, 149}));
    POINT p{0, 0};
    MapWindowPoints(child, top, &p, 1);
    EXPECT_EQ(p, (POINT{18, 29}));
    // In the parent's client area this is (7, 7), which the overhang covers as well; the child
    // wins because it was created first and so lies above its sibling.
    EXPECT_EQ(WindowFromPoint(POINT{120, 130}), child);
    EXPECT_EQ(WindowFromPoint(POINT{111, 121}), parent); // the parent's frame, over the overhang
    EXPECT_EQ(ChildWindowFromPoint(parent, POINT{6, 7}), child);
    // Only the part inside the parent's client area may be drawn on.
    EXPECT_THAT(GetWindowClipRects(overhang), ElementsAre(RECT{13, 23, 29, 39}));
}

TEST_F(WindowNonClientTest, DeviceContextsStartAtTheClientAreaOrTheWholeWindow) {
    HWND top = Top(0, 0, 100, 100, WS_VISIBLE | WS_BORDER, WS_EX_CLIENTEDGE);
    // The frame has to be on the surface before the drawing starts, because the checks below
    // expect its colours next to the red dots.
    UpdateAllWindows();
    HBRUSH red = CreateSolidBrush(kRed);
    // The same dot is drawn through both kinds of DC. With a frame of 3 it lands on surface pixel
    // (3, 3) through GetDC and on (0, 0) through GetWindowDC.
    const RECT dot{0, 0, 1, 1};
    HDC client = GetDC(top);
    FillRect(client, &dot, red);
    ReleaseDC(top, client);
    EXPECT_EQ(SurfaceAt(top, 3, 3), kRed);
    EXPECT_EQ(SurfaceAt(top, 0, 0), GetSysColor(COLOR_WINDOWFRAME));
    HDC whole = GetWindowDC(top);
    FillRect(whole, &dot, red);
    ReleaseDC(top, whole);
    EXPECT_EQ(SurfaceAt(top, 0, 0), kRed);
    // A client DC cannot reach the frame.
    client = GetDC(top);
    // Client pixel (-1, -1) is surface pixel (2, 2), on the innermost of the three frame rings,
    // which must keep its own colour.
    const RECT onFrame{-1, -1, 0, 0};
    FillRect(client, &onFrame, red);
    ReleaseDC(top, client);
    EXPECT_EQ(SurfaceAt(top, 2, 2), GetSysColor(COLOR_3DDKSHADOW));
    DeleteObject(red);
}

struct RingCase {
    const char* name;
    DWORD style;
    DWORD exStyle;
    // One pair for each pixel of frame width, so the number of pairs is also the expected width.
    std::vector<std::pair<int, int>> rings; // top/left colour, bottom/right colour, outside in
};

TEST_F(WindowNonClientTest, TheDefaultFramePaintsEachStylesColours) {
    const RingCase cases[] = {
        {"border", WS_BORDER, 0, {{COLOR_WINDOWFRAME, COLOR_WINDOWFRAME}}},
        {"static edge", 0, WS_EX_STATICEDGE, {{COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT}}},
        {"client edge",
         0,
         WS_EX_CLIENTEDGE,
         {{COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT}, {COLOR_3DDKSHADOW, COLOR_3DLIGHT}}},
        {"border and client edge",
         WS_BORDER,
         WS_EX_CLIENTEDGE,
         {{COLOR_WINDOWFRAME, COLOR_WINDOWFRAME},
          {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT},
          {COLOR_3DDKSHADOW, COLOR_3DLIGHT}}},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A child, so that its frame lands on the top-level surface at an offset.
        HWND top = Top(0, 0, 100, 100);
        HWND w = CreateWindowExA(c.exStyle, kSpyClass, "", WS_CHILD | WS_VISIBLE | c.style, 10, 20,
                                 40, 30, top, nullptr, nullptr, nullptr);
        // Both windows use this painter. It fills well beyond the client area on purpose: the
        // rings stay intact only if the DC from BeginPaint is clipped to the client area.
        Handle([](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            HBRUSH red = CreateSolidBrush(kRed);
            const RECT all{-10, -10, 200, 200};
            FillRect(dc, &all, red);
            DeleteObject(red);
            EndPaint(hwnd, &ps);
            return 0;
        });
        UpdateAllWindows();
        Handle(nullptr);
        EXPECT_EQ(MessagesOf(w, {WM_NCPAINT}).size(), 1u);
        const int n = static_cast<int>(c.rings.size());
        // The window is 40 by 30 at (10, 20), so its last column is 10 + 39 = 49 and its last row
        // 20 + 29 = 49. For k = 2 the top side is read at (30, 22) and the right side at (47, 35).
        for (int k = 0; k < n; ++k) {
            SCOPED_TRACE(k);
            // The first colour of a pair is for top and left however bright it is: for the static
            // edge, light holds COLOR_BTNSHADOW.
            const COLORREF light = GetSysColor(c.rings[k].first);
            const COLORREF dark = GetSysColor(c.rings[k].second);
            EXPECT_EQ(SurfaceAt(top, 10 + 20, 20 + k), light);     // top
            EXPECT_EQ(SurfaceAt(top, 10 + k, 20 + 15), light);     // left
            EXPECT_EQ(SurfaceAt(top, 10 + 20, 20 + 29 - k), dark); // bottom
            EXPECT_EQ(SurfaceAt(top, 10 + 39 - k, 20 + 15), dark); // right
            // The two corners where the colours meet go to the bottom/right colour, so the order
            // in which the sides are painted matters.
            EXPECT_EQ(SurfaceAt(top, 10 + 39 - k, 20 + k), dark);  // top-right corner
            EXPECT_EQ(SurfaceAt(top, 10 + k, 20 + 29 - k), dark);  // bottom-left corner
        }
        // The client area is the window's own, inside the rings.
        EXPECT_EQ(SurfaceAt(top, 10 + n, 20 + n), kRed);
        // Together with the opposite corner this shows that the frame is no wider than its n
        // rings.
        EXPECT_EQ(SurfaceAt(top, 10 + 39 - n, 20 + 29 - n), kRed);
        DestroyWindow(top);
    }
}

TEST_F(WindowNonClientTest, FramePaintIsSentWhenTheFrameNeedsIt) {
    HWND top = Top(0, 0, 200, 200);
    HWND framed = Child(top, 10, 10, 50, 50, WS_VISIBLE | WS_BORDER);
    HWND plain = Child(top, 100, 10, 50, 50);
    UpdateAllWindows();
    // After creation, before the window's own painting (which erases from BeginPaint).
    EXPECT_THAT(MessagesOf(framed, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
                ElementsAre(WM_NCPAINT, WM_PAINT, WM_ERASEBKGND));
    EXPECT_THAT(MessagesOf(plain, {WM_NCPAINT}), IsEmpty());

    struct Trigger {
        const char* name;
        std::function<void()> act;
        bool expected;
    };
    // The rows act on the same windows in turn, so the resize to 60 by 60 still holds for the rows
    // after it.
    const Trigger triggers[] = {
        {"client invalidation", [&] { InvalidateRect(framed, nullptr, TRUE); }, false},
        {"RDW_FRAME", [&] { RedrawWindow(framed, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME); },
         true},
        {"resize", [&] { SetWindowPos(framed, nullptr, 0, 0, 60, 60, SWP_NOMOVE | SWP_NOZORDER); },
         true},
        {"frame changed",
         [&] {
             SetWindowPos(framed, nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
         },
         true},
        {"parent repaints over the frame", [&] { InvalidateRect(top, nullptr, TRUE); }, true},
        {"parent repaints beside it",
         [&] {
             // Clear of both children: framed now ends at (70, 70) and plain at (150, 60).
             const RECT away{150, 150, 200, 200};
             InvalidateRect(top, &away, TRUE);
         },
         false},
    };
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(t.name);
        ClearLog();
        t.act();
        UpdateAllWindows();
        // Find is not limited to one window, so a count of 1 also shows that top and plain, which
        // have no frame, were sent nothing.
        EXPECT_EQ(Find(WM_NCPAINT).size(), t.expected ? 1u : 0u);
        if (t.expected) {
            EXPECT_EQ(Find(WM_NCPAINT).at(0).hwnd, framed);
        }
    }
    // Hidden windows and validated frames get none.
    ClearLog();
    RedrawWindow(framed, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    // RDW_VALIDATE with RDW_NOFRAME withdraws the frame paint requested just before, so
    // UpdateAllWindows has none left to send.
    RedrawWindow(framed, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME);
    UpdateAllWindows();
    EXPECT_THAT(Find(WM_NCPAINT), IsEmpty());
    ShowWindow(framed, SW_HIDE);
    // RDW_UPDATENOW asks for painting within the call itself, so the log can be checked without
    // UpdateAllWindows.
    RedrawWindow(framed, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_THAT(Find(WM_NCPAINT), IsEmpty());
}

TEST_F(WindowNonClientTest, MouseOverTheFrameIsNotClientInput) {
    HWND top = Top(100, 100, 200, 200);
    // Covers (110, 110) to (170, 150) on the screen; the frame of 3 puts its client origin at
    // (113, 113).
    HWND w = CreateWindowExA(WS_EX_CLIENTEDGE, kSpyClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10,
                             10, 60, 40, top, nullptr, nullptr, nullptr);
    ProcessPendingMessages();
    struct Probe {
        int x, y;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Client moves carry client coordinates, so (140, 130) becomes (27, 17). Frame moves carry the
    // hit-test code in wParam and keep screen coordinates. The point (169, 149) is the window's
    // last pixel, as right and bottom edges are exclusive.
    const Probe probes[] = {
        {113, 113, WM_MOUSEMOVE, 0, MAKELPARAM(0, 0)},
        {140, 130, WM_MOUSEMOVE, 0, MAKELPARAM(27, 17)},
        {110, 130, WM_NCMOUSEMOVE, static_cast<WPARAM>(HTBORDER), MAKELPARAM(110, 130)},
        {169, 149, WM_NCMOUSEMOVE, static_cast<WPARAM>(HTBORDER), MAKELPARAM(169, 149)},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        ClearLog();
        InjectMouseMove(p.x, p.y);
        ProcessPendingMessages();
        const auto got = Find(p.message);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].hwnd, w);
        EXPECT_EQ(got[0].wParam, p.wParam);
        EXPECT_EQ(got[0].lParam, p.lParam);
    }
    // A press on the frame reaches the window only as a non-client press.
    ClearLog();
    InjectMouseDown(MouseButton::Left, 111, 111);
    InjectMouseUp(MouseButton::Left, 111, 111);
    ProcessPendingMessages();
    // The client button messages are in the filter so that a press reported both ways would show
    // up as extra entries.
    EXPECT_THAT(MessagesOf(w, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP}),
                ElementsAre(WM_NCLBUTTONDOWN, WM_NCLBUTTONUP));
    // With the capture everything is client input, in client coordinates.
    SetCapture(w);
    ClearLog();
    InjectMouseMove(110, 110);
    ProcessPendingMessages();
    ASSERT_EQ(Find(WM_MOUSEMOVE).size(), 1u);
    // 110 - 113 = -3: captured positions can be negative, so the two 16-bit halves of lParam must
    // be read as signed.
    EXPECT_EQ(Find(WM_MOUSEMOVE)[0].lParam, MAKELPARAM(-3, -3));
    EXPECT_THAT(Find(WM_NCMOUSEMOVE), IsEmpty());
    ReleaseCapture();
}

} // namespace
