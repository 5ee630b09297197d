/*
 * Builds a message box as a real form and runs it modally. The constructor turns the requested set
 * of buttons into two parallel lists, kinds_ and buttons_, picks the default and cancel indexes
 * into them, and then has the text wrapped and everything placed. Clicks, dialog keys, letters and
 * Alt letters all end in Take, which sets the modal result that ends ShowModal; closing the box
 * sets that result in CloseQuery instead. Painting reuses the wrapped lines and line height stored
 * by the layout, so the layout has to run first.
 */
#include "qeledit/framework/controls/MessageDialog.h"

// Sections: the buttons' table; wrapping the text; the form (layout, painting, keys); the
// functions.

#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/ControlMessages.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/Window.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <memory>

namespace fw {

namespace {

// One row per button. The row order fixes the order on screen, the order in which shared
// accelerators are tried and which button is first when neither OK nor Yes is present.
struct ButtonKind {
    TMsgDlgBtn kind;
    const char* caption;
    TModalResult result;
};

// In the order the buttons are shown.
constexpr ButtonKind kButtonKinds[] = {
    {mbYes, "&Yes", mrYes},
    {mbNo, "&No", mrNo},
    {mbOK, "OK", mrOk},
    {mbCancel, "Cancel", mrCancel},
    {mbAbort, "&Abort", mrAbort},
    {mbRetry, "&Retry", mrRetry},
    {mbIgnore, "&Ignore", mrIgnore},
    {mbAll, "&All", mrAll},
    {mbNoToAll, "N&o to All", mrNoToAll},
    {mbYesToAll, "Yes to &All", mrYesToAll},
    {mbHelp, "&Help", mrNone},
};

const ButtonKind& KindOf(TMsgDlgBtn button) {
    for (const ButtonKind& k : kButtonKinds)
        if (k.kind == button)
            return k;
    // Row 2 is the OK row, the fallback for a value with no row; moving rows about changes what
    // this index means.
    return kButtonKinds[2];
}

// The letter after '&', lower case; 0 when there is none.
char Accelerator(const std::string& caption) {
    const std::size_t at = caption.find('&');
    // An ampersand at the very end has no letter after it, so it counts as none.
    if (at == std::string::npos || at + 1 >= caption.size())
        return 0;
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF, which bytes above 127 become where char is signed.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[at + 1])));
}

std::string CaptionOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return "Warning";
    case mtError:
        return "Error";
    case mtInformation:
        return "Information";
    case mtConfirmation:
        return "Confirm";
    case mtCustom:
        // Leaves the switch for the program's own name below, as a custom message has no kind to
        // be titled by.
        break;
    }
    if (Application != nullptr && !Application->Title().empty())
        return Application->Title();
    // A glibc variable declared through cerrno: the program's name without its directory, used
    // when there is no Application or its title is empty.
    return program_invocation_short_name;
}

// Layout distances in pixels. The gap between buttons must stay wide enough for the default
// button's frame, which is drawn one pixel outside its bounds.
constexpr int kMargin = 12;
constexpr int kIcon = 32;
constexpr int kTextWidth = 360; // wider text is wrapped
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 8;

// Lines of at most Width pixels, broken at spaces (a longer word stands alone) and at the
// message's own line breaks.
template <class Measure>
std::vector<std::string> Wrap(const std::string& text, int width, Measure&& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The test is <= so that empty text still gives one empty line and a trailing line break gives
    // an empty last one: "a\n" yields "a" and "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string paragraph = text.substr(start, end - start);
        // Drops the carriage return of a CR LF line ending, which would otherwise be measured and
        // drawn with the line.
        if (!paragraph.empty() && paragraph.back() == '\r')
            paragraph.pop_back();
        std::string line;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            std::size_t space = paragraph.find(' ', at);
            if (space == std::string::npos)
                space = paragraph.size();
            const std::string word = paragraph.substr(at, space - at);
            const std::string longer = line.empty() ? word : line + " " + word;
            // The line is broken only when it already holds something, so a word wider than the
            // limit goes onto an empty line whole instead of leaving a blank line before it.
            if (!line.empty() && measure(longer) > width) {
                lines.push_back(line);
                line = word;
            } else {
                // Extra spaces inside a line survive, since each gives an empty word and one more
                // joining space; spaces at the start of a paragraph vanish, as an empty line takes
                // the next word without one.
                line = longer;
            }
            at = space + 1;
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A filled disc or triangle, drawn a row at a time.
void FillShape(TCanvas& canvas, const RECT& r, bool triangle, TColor color) {
    canvas.Brush().SetColor(color);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    for (int y = 0; y < h; ++y) {
        int half = 0;
        if (triangle) {
            // Half the row's width grows evenly from the apex: with a 32 by 32 box it is 32 * 1 /
            // 64 = 0 in the first row and 32 * 32 / 64 = 16 in the last, the full base.
            half = (w * (y + 1)) / (2 * h);
        } else {
            const double dy = (y + 0.5) - h / 2.0;
            // Half the chord of a circle of radius w / 2, measured at the row's middle. For a 32
            // pixel box the first row has dy = -15.5, so sqrt(256 - 240.25) rounds to 4 and the
            // row is 8 pixels wide. The max keeps the root's argument from going negative in a box
            // taller than it is wide.
            half = static_cast<int>(std::lround(std::sqrt(std::max(0.0, w * w / 4.0 - dy * dy))));
        }
        const int cx = r.left + w / 2;
        canvas.FillRect(RECT{cx - half, r.top + y, cx + half, r.top + y + 1});
    }
}

} // namespace

TMessageForm::TMessageForm(TComponent* AOwner, const std::string& Msg, TMsgDlgType DlgType,
                           TMsgDlgButtons Buttons)
    : TForm(AOwner), message_(Msg), dlgType_(DlgType) {
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    SetCaption(CaptionOf(DlgType));
    // Walking the table rather than the set puts the buttons in table order, whatever order the
    // caller named them in.
    for (const ButtonKind& k : kButtonKinds)
        if (Buttons.Contains(k.kind))
            kinds_.push_back(k.kind);
    // An empty set still gets an OK button, so the box can be left and the index arithmetic in
    // SetDefault never divides by zero.
    if (kinds_.empty())
        kinds_.push_back(mbOK);
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        auto* button = new TSpeedButton(this);
        button->SetParent(this);
        button->SetCaption(KindOf(kinds_[i]).caption);
        // The handler keeps the position, which is the same in kinds_ and buttons_; neither list
        // may be reordered after this.
        const int index = static_cast<int>(i);
        button->SetOnClick([this, index](TObject*) { Take(index); });
        buttons_.push_back(button);
    }
    auto find = [&](TMsgDlgBtn kind) {
        const auto it = std::find(kinds_.begin(), kinds_.end(), kind);
        return it == kinds_.end() ? -1 : static_cast<int>(it - kinds_.begin());
    };
    const int ok = find(mbOK);
    const int yes = find(mbYes);
    // Yes and No give default 0 and cancel 1. Abort, Retry and Ignore give default 0 and cancel
    // -1, so Esc then does nothing and closing is refused.
    default_ = ok >= 0 ? ok : yes >= 0 ? yes : 0;
    cancel_ = find(mbCancel);
    if (cancel_ < 0)
        cancel_ = find(mbNo);
    if (cancel_ < 0 && kinds_.size() == 1 && kinds_[0] == mbOK)
        cancel_ = 0;
    LayOut();
}

TModalResult TMessageForm::ResultOf(TMsgDlgBtn Button) {
    return KindOf(Button).result;
}

RECT TMessageForm::IconRect() const {
    if (dlgType_ == mtCustom)
        return RECT{kMargin, kMargin, kMargin, kMargin};
    return RECT{kMargin, kMargin, kMargin + kIcon, kMargin + kIcon};
}

RECT TMessageForm::TextRect() const {
    const RECT icon = IconRect();
    // With an icon the text starts at 12 + 32 + 12 = 56; without one the icon's rectangle is empty
    // and the text starts at the margin, 12.
    const int left = icon.right + (dlgType_ == mtCustom ? 0 : kMargin);
    int width = 0;
    for (const std::string& line : lines_)
        width = std::max(width, Canvas()->TextWidth(line.empty() ? " " : line));
    const int height = lineHeight_ * static_cast<int>(lines_.size());
    // A short message stands level with the icon's middle.
    const int top = std::max(kMargin, kMargin + (kIcon - height) / 2);
    return RECT{left, top, left + width, top + height};
}

void TMessageForm::LayOut() {
    TCanvas& canvas = *Canvas();
    canvas.SetFont(*Font());
    lineHeight_ = canvas.TextHeight("Ag");
    // Must come before TextRect, which measures lines_ and multiplies by lineHeight_. The form's
    // font is selected first so that the widths match those painted later.
    lines_ = Wrap(message_, kTextWidth, [&](const std::string& s) { return canvas.TextWidth(s); });
    const RECT text = TextRect();
    const int count = static_cast<int>(buttons_.size());
    const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    // The wider of text and button row decides. Three buttons need 3 * 75 + 2 * 8 = 241 pixels,
    // 265 with the margins, however short the message is.
    const int clientWidth = std::max<int>(text.right + kMargin, rowWidth + 2 * kMargin);
    const int top = std::max<int>(text.bottom, IconRect().bottom) + kMargin + 4;
    for (int i = 0; i < count; ++i)
        buttons_[static_cast<std::size_t>(i)]->SetBounds((clientWidth - rowWidth) / 2 +
                                                             i * (kButtonWidth + kButtonGap),
                                                         top, kButtonWidth, kButtonHeight);
    SetClientWidth(clientWidth);
    SetClientHeight(top + kButtonHeight + kMargin);

    // Over the active form, else the middle of the screen.
    RECT over{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (Screen != nullptr)
        if (TCustomForm* active = Screen->ActiveForm(); active != nullptr && active != this)
            over = active->BoundsRect();
    // Centring uses the outer size, so it follows the client size being set. The lower bound of 0
    // keeps the left and top edges on the screen when the box is larger than what it is centred
    // over.
    SetLeft(std::max<int>(0, (over.left + over.right - Width()) / 2));
    SetTop(std::max<int>(0, (over.top + over.bottom - Height()) / 2));
}

void TMessageForm::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.SetFont(*Font());
    const RECT icon = IconRect();
    if (dlgType_ != mtCustom) {
        const bool warning = dlgType_ == mtWarning;
        const TColor fill = dlgType_ == mtError ? TColor(0x0000C0) // red, as 0x00BBGGRR
                            : warning           ? TColor(0x00D0F0) // yellow
                                                : TColor(0xC05000);          // blue
        FillShape(canvas, icon, warning, fill);
        const char* mark = dlgType_ == mtError          ? "X"
                           : warning                    ? "!"
                           : dlgType_ == mtConfirmation ? "?"
                                                        : "i";
        TFont& font = canvas.Font();
        font.SetStyle(TFontStyles{fsBold});
        font.SetSize(14);
        font.SetColor(warning ? TColor(0x000000) : TColor(0xFFFFFF));
        // A clear brush lets the mark be drawn without a background box over the shape just
        // filled.
        canvas.Brush().SetStyle(bsClear);
        const SIZE size = canvas.TextExtent(mark);
        // The warning mark sits 4 pixels lower because a triangle is widest at its base.
        canvas.TextOut((icon.left + icon.right - size.cx) / 2,
                       (icon.top + icon.bottom - size.cy) / 2 + (warning ? 4 : 0), mark);
        // Puts the form's font back after the bold, recoloured one, since the message is drawn
        // next with the same canvas.
        canvas.SetFont(*Font());
    }
    canvas.Brush().SetStyle(bsClear);
    const RECT text = TextRect();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        canvas.TextOut(text.left, text.top + static_cast<int>(i) * lineHeight_, lines_[i]);
    // The default button's dark frame, just outside its bevel.
    if (default_ >= 0 && default_ < static_cast<int>(buttons_.size())) {
        const RECT b = buttons_[static_cast<std::size_t>(default_)]->BoundsRect();
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(clWindowText);
        canvas.FrameRect(RECT{b.left - 1, b.top - 1, b.right + 1, b.bottom + 1});
    }
    TForm::Paint();
}

void TMessageForm::SetDefault(int Index) {
    const int count = static_cast<int>(buttons_.size());
    // Wraps at both ends. The remainder of a negative number is negative in C++, hence the added
    // count: with three buttons, -1 gives -1, then 2, the last button.
    default_ = ((Index % count) + count) % count;
    Invalidate();
}

void TMessageForm::Take(int Index) {
    if (Index < 0 || Index >= static_cast<int>(kinds_.size()))
        return;
    const TModalResult result = ResultOf(kinds_[static_cast<std::size_t>(Index)]);
    // A button without a result, such as Help, leaves the box open.
    if (result != mrNone)
        SetModalResult(result);
}

// Enter, Esc and Tab arrive as dialog keys, before any key handler sees them. With Alt held the
// letter comes as WM_SYSCHAR, which no key handler sees; it takes its button all the same.
void TMessageForm::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_SYSCHAR) {
        if (const int i = AcceleratedButton(static_cast<char32_t>(Message.WParam)); i >= 0) {
            Take(i);
            Message.Result = 0;
            return;
        }
        TForm::Dispatch(Message);
        return;
    }
    if (Message.Msg != CM_DIALOGKEY) {
        TForm::Dispatch(Message);
        return;
    }
    switch (Message.WParam) {
    case VK_RETURN:
        Take(default_);
        break;
    // Esc counts as handled even when nothing cancels, so it is not passed on to the base form.
    case VK_ESCAPE:
        if (cancel_ >= 0)
            Take(cancel_);
        break;
    case VK_TAB:
        SetDefault(default_ + (GetShiftState().Contains(ssShift) ? -1 : 1));
        break;
    default:
        TForm::Dispatch(Message);
        return;
    }
    Message.Result = 1;
}

void TMessageForm::KeyDown(WORD& Key, TShiftState Shift) {
    // The base class goes first and may change Key, which is passed by reference; what is tested
    // below is what it left. Setting Key to 0 marks the key as used.
    TForm::KeyDown(Key, Shift);
    if (Key == VK_LEFT || Key == VK_RIGHT) {
        SetDefault(default_ + (Key == VK_LEFT ? -1 : 1));
        Key = 0;
    }
}

void TMessageForm::KeyPress(char32_t& Key) {
    TForm::KeyPress(Key);
    if (const int i = AcceleratedButton(Key); i >= 0) {
        Take(i);
        Key = 0;
    }
}

int TMessageForm::AcceleratedButton(char32_t Key) const {
    // Accelerators are ASCII letters; any other character matches none.
    const char typed =
        Key < 0x80 ? static_cast<char>(std::tolower(static_cast<unsigned char>(Key))) : 0;
    // Zero must not match, because captions without an ampersand, such as OK and Cancel, have
    // accelerator 0. Where two buttons share a letter the first shown wins: with All and Yes to
    // All, "a" takes All.
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (typed != 0 && Accelerator(buttons_[i]->Caption()) == typed)
            return static_cast<int>(i);
    return -1;
}

// Closed from the window manager: as Esc, or not at all when nothing cancels.
bool TMessageForm::CloseQuery() {
    // A result already set by a button passes straight through; only a close with no choice made
    // is turned into the cancel button's result.
    if (ModalResult() == mrNone) {
        if (cancel_ < 0)
            return false;
        SetModalResult(ResultOf(kinds_[static_cast<std::size_t>(cancel_)]));
    }
    return TForm::CloseQuery();
}

TMessageForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType,
                                  TMsgDlgButtons Buttons) {
    return new TMessageForm(Application, Msg, DlgType, Buttons);
}

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
    // The form is deleted on return, after ShowModal's result has been read.
    const std::unique_ptr<TMessageForm> form(CreateMessageDialog(Msg, DlgType, Buttons));
    return form->ShowModal();
}

void ShowMessage(const std::string& Msg) {
    MessageDlg(Msg, mtCustom, TMsgDlgButtons{mbOK});
}

} // namespace fw
