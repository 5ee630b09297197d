/*
 * Draws the palette and turns mouse and keyboard input into a page, a focused button and a chosen
 * class. Layout works out the rectangles afresh on each call from the pages, the pictures and the
 * font, so nothing has to be kept in step when these change. Clicks and keys end in the same
 * SetPageIndex and Choose, which check their index, change the shared state and ask for a repaint.
 */
#include "tools/qeldesigner/PaletteBar.h"

#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/StdCtrlPaint.h"
#include "qeledit/framework/draw/GdiFont.h"
#include "qeledit/framework/win/Input.h"

namespace qeldesigner {

using namespace fw;

namespace {

constexpr int kTabHeight = 20;
constexpr int kButtonHeight = 26;
constexpr int kPadding = 8;
constexpr int kImageMargin = 3; // on either side of a picture, inside the button's frame

// The right and bottom edges count as outside. Neighbouring tabs share an edge, so with tabs at 2
// to 50 and 50 to 90, x = 50 hits just the second.
bool Inside(const RECT& R, int X, int Y) {
    return X >= R.left && X < R.right && Y >= R.top && Y < R.bottom;
}

} // namespace

std::string PaletteCaption(TClass Class) {
    const std::string name = Class->ClassName();
    // TLabel becomes Label. The size check keeps a name that is just T from giving an empty
    // caption.
    return name.size() > 1 && name[0] == 'T' ? name.substr(1) : name;
}

TPaletteBar::TPaletteBar(TComponent* AOwner) : TKeyboardControl(AOwner) {
    SetShowHint(true);
    // This makes 54 pixels: the buttons run from 25 to 51, which leaves 3 below them.
    SetHeight(kTabHeight + kButtonHeight + 8);
}

void TPaletteBar::SetPages(std::vector<TPalettePage> Pages, TPaletteImages Images) {
    pages_ = std::move(Pages);
    images_ = std::move(Images);
    // The page and the focus are indexes into the list just replaced, so both start over. The
    // chosen class is kept.
    page_ = 0;
    focused_ = 0;
    Invalidate();
}

void TPaletteBar::SetPageIndex(int Index) {
    // An index out of range is ignored, which keeps page_ valid for Shown as long as there are
    // pages.
    if (Index < 0 || Index >= static_cast<int>(pages_.size()))
        return;
    page_ = Index;
    focused_ = 0;
    Invalidate();
}

void TPaletteBar::SetChosen(TClass Class) {
    chosen_ = Class;
    // OnChoose is not called here, so an owner can reset the choice without being called back;
    // Choose makes that call itself.
    Invalidate();
}

TBitmap* TPaletteBar::ImageOf(TClass Class) const {
    const auto it = images_.find(Class);
    return it != images_.end() ? it->second.get() : nullptr;
}

const std::vector<TClass>& TPaletteBar::Shown() const {
    // Gives the function something to refer to when there are no pages. Otherwise the result
    // refers into pages_ and must not be held across SetPages.
    static const std::vector<TClass> none;
    return pages_.empty() ? none : pages_[static_cast<std::size_t>(page_)].Classes;
}

TPaletteBar::TLayout TPaletteBar::Layout() {
    TLayout layout;
    TCanvas& canvas = *Canvas();
    // The font must be set before any text is measured, since the widths below depend on it.
    canvas.SetFont(*Font());
    int x = 2;
    for (const TPalettePage& page : pages_) {
        // A name 40 pixels wide gives a tab of 56, and the next tab starts at its right edge.
        const int w = canvas.TextWidth(page.Name) + 2 * kPadding;
        layout.Tabs.push_back(RECT{x, 2, x + w, 2 + kTabHeight});
        x += w;
    }
    x = 4;
    for (TClass c : Shown()) {
        const TBitmap* image = ImageOf(c);
        // A picture 24 pixels wide gives a button of 30; a caption of that width gives one of 40.
        const int w = image != nullptr ? image->Width() + 2 * kImageMargin
                                       : canvas.TextWidth(PaletteCaption(c)) + 2 * kPadding;
        layout.Buttons.push_back(RECT{x, kTabHeight + 5, x + w, kTabHeight + 5 + kButtonHeight});
        x += w + 2;
    }
    return layout;
}

void TPaletteBar::Paint() {
    TCanvas& canvas = *Canvas();
    const TLayout layout = Layout();
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(ClientRect());
    for (std::size_t i = 0; i < layout.Tabs.size(); ++i) {
        RECT tab = layout.Tabs[i];
        const bool active = static_cast<int>(i) == page_;
        if (!active)
            tab.top += 2;
        Frame3D(canvas, tab, clBtnHighlight, clBtnShadow, 1);
        DrawControlText(canvas, tab, pages_[i].Name,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, true);
    }
    // The line the active tab stands on.
    RECT base{0, 2 + kTabHeight, Width(), 3 + kTabHeight};
    canvas.Brush().SetColor(clBtnHighlight);
    canvas.FillRect(base);
    const std::vector<TClass>& shown = Shown();
    for (std::size_t i = 0; i < layout.Buttons.size(); ++i) {
        RECT button = layout.Buttons[i];
        const bool down = shown[i] == chosen_;
        if (down)
            Frame3D(canvas, button, clBtnShadow, clBtnHighlight, 1);
        else
            Frame3D(canvas, button, clBtnHighlight, clBtnShadow, 1);
        // The content of a pressed button moves one pixel right and down. The frame is already
        // drawn, and the focus frame below starts again from the unshifted rectangle.
        if (down)
            OffsetRect(&button, 1, 1);
        if (TBitmap* image = ImageOf(shown[i]))
            canvas.Draw((button.left + button.right - image->Width()) / 2,
                        (button.top + button.bottom - image->Height()) / 2, *image);
        else
            DrawControlText(canvas, button, PaletteCaption(shown[i]),
                            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, true);
        if (Focused() && static_cast<int>(i) == focused_) {
            RECT focus = layout.Buttons[i];
            InflateRect(&focus, -3, -3);
            DrawFocusFrame(canvas, focus);
        }
    }
}

void TPaletteBar::Choose(int Button) {
    const std::vector<TClass>& shown = Shown();
    if (Button < 0 || Button >= static_cast<int>(shown.size()))
        return;
    focused_ = Button;
    const TClass c = shown[static_cast<std::size_t>(Button)];
    // Choosing the class already chosen clears it. The callback comes after the change, so it gets
    // nullptr in that case and Chosen() agrees with it.
    SetChosen(chosen_ == c ? nullptr : c);
    if (OnChoose)
        OnChoose(chosen_);
}

void TPaletteBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TKeyboardControl::MouseDown(Button, Shift, X, Y);
    if (Button != mbLeft)
        return;
    if (CanFocus())
        SetFocus();
    const TLayout layout = Layout();
    for (std::size_t i = 0; i < layout.Tabs.size(); ++i)
        if (Inside(layout.Tabs[i], X, Y))
            return SetPageIndex(static_cast<int>(i));
    for (std::size_t i = 0; i < layout.Buttons.size(); ++i)
        if (Inside(layout.Buttons[i], X, Y))
            return Choose(static_cast<int>(i));
}

void TPaletteBar::MouseMove(TShiftState Shift, int X, int Y) {
    TKeyboardControl::MouseMove(Shift, X, Y);
    const TLayout layout = Layout();
    // The hint stays empty when the mouse is over no button, which clears the one set before.
    std::string hint;
    for (std::size_t i = 0; i < layout.Buttons.size(); ++i)
        if (Inside(layout.Buttons[i], X, Y))
            hint = Shown()[i]->ClassName();
    SetHint(hint);
}

void TPaletteBar::KeyDown(WORD& Key, TShiftState Shift) {
    TKeyboardControl::KeyDown(Key, Shift);
    const int count = static_cast<int>(Shown().size());
    switch (Key) {
    case VK_LEFT:
    case VK_RIGHT:
        if (count > 0)
            focused_ = (focused_ + (Key == VK_RIGHT ? 1 : count - 1)) % count;
        Invalidate();
        break;
    case VK_TAB:
        if (Shift.Contains(ssCtrl) && !pages_.empty()) {
            const int n = static_cast<int>(pages_.size());
            SetPageIndex((page_ + (Shift.Contains(ssShift) ? n - 1 : 1)) % n);
        }
        break;
    case VK_RETURN:
    case VK_SPACE:
        // On an empty page focused_ is 0 and Choose turns it down by its range check.
        Choose(focused_);
        break;
    default:
        return;
    }
    // A zero key tells the caller that it was handled; other keys have returned above with their
    // value intact.
    Key = 0;
}

} // namespace qeldesigner
