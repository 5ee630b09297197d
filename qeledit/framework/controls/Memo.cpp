/*
 * Draws and edits multi-line text on its own canvas, while text, caret, selection and undo live in
 * model_. Keys, mouse and edit messages become model calls; an edit then goes through TextChanged,
 * which copies the model into lines_, lays out again and fires OnChange. Changes to lines_ travel
 * the other way through LinesChanged, and syncing_ keeps the two from calling each other in a
 * circle. For display the lines are cut into rows, cached until Relayout drops them. Scrolling,
 * painting and hit testing work in rows, the model in lines and columns.
 */
#include "qeledit/framework/controls/Memo.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/ControlMessages.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/EditContextMenu.h"
#include "qeledit/framework/controls/ScrollBar.h"
#include "qeledit/framework/controls/SingleBorder.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/win/EditClipboard.h"
#include "qeledit/framework/win/Messages.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowDcGuard.h"

#include <algorithm>

namespace fw {

namespace {

constexpr int kWheelRows = 3;
constexpr int kMargin = 2;

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Text measured on the screen's DC, so that the rows are known before the memo has a window.
class Measure {
public:
    explicit Measure(const TFont& Font) : screen_(nullptr) {
        canvas_.SetHandle(screen_.Dc());
        canvas_.SetFont(Font);
    }
    // Detaches the canvas while screen_ still holds the DC.
    ~Measure() { canvas_.SetHandle(nullptr); }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;
    TCanvas& operator*() { return canvas_; }

private:
    // Declared before canvas_, so it is built first and destroyed last.
    WindowDcGuard screen_;
    TCanvas canvas_;
};

} // namespace

const std::vector<std::string>& ScrollStyleNames() {
    static const std::vector<std::string> names = {"ssNone", "ssHorizontal", "ssVertical",
                                                   "ssBoth"};
    return names;
}

TMemo::TMemo(TComponent* AOwner) : TCustomControl(AOwner), lines_(std::make_unique<TStringList>()) {
    SetTabStop(true);
    SetParentColor(false);
    SetColor(clWindow);
    SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
    // Added before the handler is set: LinesChanged would lay out scroll bars that do not exist
    // yet.
    lines_->Add("");
    lines_->SetOnChange([this](TObject*) { LinesChanged(); });
    vert_ = new TScrollBar(this);
    vert_->SetKind(sbVertical);
    horz_ = new TScrollBar(this);
    for (TScrollBar* bar : {vert_, horz_}) {
        bar->SetTabStop(false);
        bar->SetVisible(false);
        bar->SetParent(this);
    }
    // SetTopRow writes the position back to the bar; the circle ends there because it returns
    // early when the top row is unchanged.
    vert_->SetOnChange([this](TObject*) { SetTopRow(vert_->Position()); });
    horz_->SetOnChange([this](TObject*) {
        leftX_ = horz_->Position();
        Invalidate();
    });
    // Comes last because Resize lays out the text and uses both bars.
    SetBounds(Left(), Top(), 185, 89);
}

TMemo::~TMemo() {
    // The handler captures this, so it goes before the list is destroyed.
    lines_->SetOnChange(nullptr);
}

// The list is assigned to the memo's own and the pointer is not kept; the change handler on lines_
// then carries the text to the model.
void TMemo::SetLines(TStrings* Value) {
    lines_->Assign(Value);
}

void TMemo::SetText(const std::string& Value) {
    model_.SetText(Value);
    TextChanged();
}

void TMemo::SetScrollBars(TScrollStyle Value) {
    scrollBars_ = Value;
    Relayout();
}

void TMemo::SetWordWrap(bool Value) {
    wordWrap_ = Value;
    // ScrollToCaret leaves leftX_ alone while wrapping, so an old sideways offset would otherwise
    // stay.
    leftX_ = 0;
    Relayout();
}

void TMemo::SetReadOnly(bool Value) {
    readOnly_ = Value;
    // In the style too, where the edit menu looks for it.
    if (HandleAllocated()) {
        const auto style = static_cast<DWORD>(GetWindowLongA(Handle(), GWL_STYLE));
        SetWindowLongA(Handle(), GWL_STYLE,
                       static_cast<LONG>(Value ? style | ES_READONLY : style & ~ES_READONLY));
    }
}

void TMemo::SetMaxLength(int Value) {
    if (Value < 0)
        throw EInvalidOperation("MaxLength cannot be negative (" + std::to_string(Value) + ")");
    model_.SetMaxLength(Value);
}

std::string TMemo::SelText() const {
    return model_.SelText();
}

// Leaves the scroll position as it is, unlike Ctrl+A in KeyDown, which brings the caret into view.
void TMemo::SelectAll() {
    model_.SelectAll();
    Invalidate();
}

void TMemo::CopyToClipboard() {
    if (model_.HasSelection())
        ProcessClipboard().SetText(model_.SelText());
}

// As the edit class does, a read-only cut copies and leaves the text.
void TMemo::CutToClipboard() {
    if (!model_.HasSelection())
        return;
    CopyToClipboard();
    ClearSelection();
}

void TMemo::PasteFromClipboard() {
    if (readOnly_)
        return;
    // An empty result returns without touching the model, so a selection is not lost to an empty
    // clipboard.
    const std::string text = ProcessClipboard().GetText();
    if (!text.empty())
        Edited(model_.Insert(text));
}

void TMemo::ClearSelection() {
    if (!readOnly_)
        Edited(model_.DeleteSelection());
}

void TMemo::Undo() {
    if (!readOnly_)
        Edited(model_.Undo());
}

// After an edit made in code or by a command: the caret in view, and the change told.
void TMemo::Edited(bool Changed) {
    // caretX_ is the x that moves up and down try to keep; -1 means none is held and KeyDown
    // measures the caret instead.
    caretX_ = -1;
    // TextChanged scrolls and repaints through Relayout, so the two calls below are for the
    // unchanged case.
    if (Changed) {
        TextChanged();
        return;
    }
    ScrollToCaret();
    Invalidate();
}

// y is the model's line and x the column in it, not a wrapped row or pixels.
void TMemo::SetCaretPos(POINT Value) {
    model_.MoveTo(Value.y, Value.x);
    caretX_ = -1;
    ScrollToCaret();
    Invalidate();
}

TScrollBar* TMemo::VertScrollBar() const {
    return vert_->Visible() ? vert_ : nullptr;
}

TScrollBar* TMemo::HorzScrollBar() const {
    return horz_->Visible() ? horz_ : nullptr;
}

// The model changed: Lines follows, then the rows, the bars and OnChange.
void TMemo::TextChanged() {
    // Stays set until after EndUpdate, as the list may report its change there; LinesChanged would
    // otherwise send the same text back to the model.
    syncing_ = true;
    lines_->BeginUpdate();
    lines_->Clear();
    for (const std::string& line : model_.Lines())
        lines_->Add(line);
    lines_->EndUpdate();
    syncing_ = false;
    Relayout();
    Change();
}

// Takes changes made directly to Lines. The list already holds the new text, so TextChanged, which
// would refill it, is bypassed and its last two steps are repeated here.
void TMemo::LinesChanged() {
    if (syncing_)
        return;
    std::vector<std::string> lines;
    for (int i = 0; i < lines_->Count(); ++i)
        lines.push_back(lines_->Get(i));
    model_.SetLines(std::move(lines));
    Relayout();
    Change();
}

void TMemo::Change() {
    if (onChange_)
        onChange_(this);
}

// The order matters: the rows are marked stale first because UpdateScrollBars counts them, and the
// bars are placed before ScrollToCaret because they decide how much room the text has.
void TMemo::Relayout() {
    rowsValid_ = false;
    UpdateScrollBars();
    ScrollToCaret();
    Invalidate();
}

// The area for text inside bars and side margins: a client 100 wide with a 16 wide bar gives left
// 2 and right 82. The right edge never falls left of the left one, so a very narrow memo has width
// 0 rather than a negative one.
RECT TMemo::TextRect() const {
    RECT r = ClientRect();
    if (vert_->Visible())
        r.right -= vert_->Width();
    if (horz_->Visible())
        r.bottom -= horz_->Height();
    r.left += kMargin;
    r.right = std::max(r.right - kMargin, r.left);
    return r;
}

int TMemo::RowHeight() {
    Measure measure(*Font());
    // At least 1, since PageRows and RowAtY divide by it.
    return std::max((*measure).TextHeight("Ag"), 1);
}

int TMemo::PageRows() {
    const RECT r = TextRect();
    // Counts whole rows, so a height of 89 with rows of 13 gives 6. It is at least 1 even in a
    // memo too low for one row, so paging and scrolling still move.
    return std::max((r.bottom - r.top) / RowHeight(), 1);
}

// Cuts each line into rows of columns Start up to, but not including, End. The cache depends on
// text, font, width and WordWrap, so a change to one of them has to go through Relayout.
const std::vector<TMemo::Row>& TMemo::Rows() {
    if (rowsValid_)
        return rows_;
    rows_.clear();
    Measure measure(*Font());
    TCanvas& canvas = *measure;
    const RECT area = TextRect();
    const int width = area.right - area.left;
    const std::vector<std::string>& lines = model_.Lines();
    for (int l = 0; l < static_cast<int>(lines.size()); ++l) {
        const std::string& text = lines[static_cast<std::size_t>(l)];
        const std::u32string chars = Utf8ToCodePoints(text);
        const int length = static_cast<int>(chars.size());
        // An empty line still gets a row, so the caret has a place to stand and each line has at
        // least one row.
        if (!wordWrap_ || length == 0) {
            rows_.push_back(Row{l, 0, length});
            continue;
        }
        int start = 0;
        while (start < length) {
            // The longest run of whole words that fits; a word longer than the width breaks
            // where the width ends.
            int end = start;
            int lastBreak = -1;
            while (end < length) {
                const int next = NextGraphemeBoundary(text, end);
                // The end > start test lets one character through even if it is wider than the
                // area; without it a row could be empty and the loop would not advance.
                if (canvas.TextWidth(Utf8Substr(text, start, next - start)) > width && end > start)
                    break;
                end = next;
                // The break lies after the blank, which therefore stays at the end of the upper
                // row.
                if (IsBlank(chars[static_cast<std::size_t>(end - 1)]))
                    lastBreak = end;
            }
            // With room for 11 equal characters, "hello big world" stops at end 11, inside
            // "world"; lastBreak is 10, so the rows are 0 to 10 and 10 to 15. When the rest of the
            // line fits, end equals length and no break is looked for.
            if (end < length && lastBreak > start)
                end = lastBreak;
            rows_.push_back(Row{l, start, end});
            start = end;
        }
    }
    rowsValid_ = true;
    return rows_;
}

int TMemo::RowCount() {
    return static_cast<int>(Rows().size());
}

int TMemo::CaretRow() {
    const std::vector<Row>& rows = Rows();
    const int line = model_.CaretLine();
    const int column = model_.CaretColumn();
    int found = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& r = rows[static_cast<std::size_t>(i)];
        // The last match wins, so a column on a wrap belongs to the lower row: with rows 0 to 10
        // and 10 to 15, column 10 is on the second.
        if (r.Line == line && column >= r.Start)
            found = i;
        if (r.Line > line)
            break;
    }
    return found;
}

// Pixels from the row's own start, without the margin or leftX_; callers add those. R must come
// from the current rows, as its line indexes the model.
int TMemo::XOfColumn(const Row& R, int Column) {
    const std::string& text = model_.Lines()[static_cast<std::size_t>(R.Line)];
    Measure measure(*Font());
    return (*measure).TextWidth(Utf8Substr(text, R.Start, Column - R.Start));
}

// The reverse of XOfColumn. With characters 10 wide, X 14 passes the first middle at 5 but not the
// second at 15, and gives the column after the first character.
int TMemo::ColumnAtX(const Row& R, int X) {
    const std::string& text = model_.Lines()[static_cast<std::size_t>(R.Line)];
    int best = R.Start;
    for (int c = R.Start; c < R.End;) {
        const int next = NextGraphemeBoundary(text, c);
        // Past the middle of a character the caret goes after it.
        if ((XOfColumn(R, c) + XOfColumn(R, next)) / 2 > X)
            break;
        best = next;
        c = next;
    }
    // The break between wrapped rows belongs to the next row.
    const bool wrapped = R.End < Utf8Length(text);
    // In a row 0 to 10 that wraps, a click far to the right gives 9: column 10 would show the
    // caret at the start of the next row.
    if (wrapped && best == R.End && best > R.Start)
        best = PreviousGraphemeBoundary(text, best);
    return best;
}

// Rows outside the text are clamped, so Up on the first row or a page past the end stays within
// the text, and X still picks the column.
void TMemo::MoveToRow(int RowIndex, int X, bool Extend) {
    const std::vector<Row>& rows = Rows();
    const Row& r = rows[static_cast<std::size_t>(std::clamp(RowIndex, 0, RowCount() - 1))];
    model_.MoveTo(r.Line, ColumnAtX(r, X), Extend);
}

void TMemo::SetTopRow(int Value) {
    // The highest top row still fills the page: 20 rows with 6 to a page allow 0 to 14. Text
    // shorter than a page stays at 0.
    const int top = std::clamp(Value, 0, std::max(RowCount() - PageRows(), 0));
    if (top == topRow_)
        return;
    topRow_ = top;
    UpdateScrollBars();
    Invalidate();
}

// Scrolls by the least that shows the caret: with top row 0, 6 rows to a page and the caret on row
// 8, the new top is 3 and the caret's row is the last one shown.
void TMemo::ScrollToCaret() {
    const int row = CaretRow();
    const int page = PageRows();
    if (row < topRow_)
        SetTopRow(row);
    else if (row >= topRow_ + page)
        SetTopRow(row - page + 1);
    else
        SetTopRow(topRow_); // clamps after the text shrank
    if (wordWrap_)
        return;
    const RECT area = TextRect();
    const int x = XOfColumn(Rows()[static_cast<std::size_t>(row)], model_.CaretColumn());
    const int width = area.right - area.left;
    // The caret is one pixel wide and must fit as well: at x 100 in a width of 80, leftX_ becomes
    // 21 and the caret lands on pixel 79, the last one.
    if (x < leftX_)
        leftX_ = x;
    else if (x > leftX_ + width - 1)
        leftX_ = x - width + 1;
    UpdateScrollBars();
}

// ScrollBars alone decides whether a bar shows, except that wrapping rules out the horizontal one;
// text that fits disables a bar instead of hiding it. Visibility and the vertical bar's bounds are
// set before the rows are counted, because the wrap width depends on them.
void TMemo::UpdateScrollBars() {
    const bool wantVert = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    const bool wantHorz = (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) && !wordWrap_;
    const int breadth = GetSystemMetrics(SM_CXVSCROLL);
    const RECT client = ClientRect();
    vert_->SetVisible(wantVert);
    horz_->SetVisible(wantHorz);
    if (wantVert) {
        vert_->SetBounds(client.right - breadth, 0, breadth,
                         client.bottom - (wantHorz ? breadth : 0));
        const int page = PageRows();
        // The page is cleared before the new range is set and restored after it, so a page sized
        // for longer text never meets a shorter range.
        vert_->SetPageSize(0);
        // A Win32 scroll bar stops at maximum - page + 1: for 20 rows and a page of 6 that is 19 -
        // 6 + 1 = 14, the same limit as in SetTopRow.
        vert_->SetParams(topRow_, 0, std::max(RowCount() - 1, 0));
        vert_->SetPageSize(std::min(page, RowCount()));
        vert_->SetLargeChange(std::max(page - 1, 1));
        vert_->SetEnabled(RowCount() > page);
    }
    if (wantHorz) {
        horz_->SetBounds(0, client.bottom - breadth, client.right - (wantVert ? breadth : 0),
                         breadth);
        int widest = 0;
        for (const Row& r : Rows())
            widest = std::max(widest, XOfColumn(r, r.End));
        const RECT area = TextRect();
        const int width = std::max(area.right - area.left, 1);
        horz_->SetPageSize(0);
        // The range is at least as wide as the view, so a page of that width fits when the text is
        // narrow.
        horz_->SetParams(leftX_, 0, std::max(widest, width));
        horz_->SetPageSize(width);
        horz_->SetSmallChange(std::max(RowHeight() / 2, 1));
        horz_->SetLargeChange(width);
        horz_->SetEnabled(widest > width);
    }
}

void TMemo::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    AddSingleBorder(Params, Ctl3D());
    // Carries over a ReadOnly set before the window existed; SetReadOnly changes the style of a
    // live window.
    if (readOnly_)
        Params.Style |= ES_READONLY;
}

void TMemo::Paint() {
    TCanvas& canvas = *Canvas();
    canvas.SetFont(*Font());
    canvas.Brush().SetColor(Color());
    canvas.FillRect(ClientRect());
    if (!Enabled())
        canvas.Font().SetColor(clGrayText);
    const RECT area = TextRect();
    const int height = RowHeight();
    // A copy, so the references into it hold even if a call below rebuilds the cache.
    const std::vector<Row> rows = Rows();
    // One row more than a page, for the row cut off at the bottom edge.
    const int last = std::min(static_cast<int>(rows.size()), topRow_ + PageRows() + 1);
    for (int i = topRow_; i < last; ++i) {
        const Row& r = rows[static_cast<std::size_t>(i)];
        const std::string& text = model_.Lines()[static_cast<std::size_t>(r.Line)];
        const int y = area.top + (i - topRow_) * height;
        const int x0 = area.left - leftX_;
        canvas.Brush().SetColor(Color());
        canvas.TextOut(x0, y, Utf8Substr(text, r.Start, r.End - r.Start));
        // The selected part of the row over the plain one, on the selection colours.
        const TMemoModel::Pos from = model_.SelStart();
        const TMemoModel::Pos to = model_.SelEnd();
        if (!model_.HasSelection() || r.Line < from.Line || r.Line > to.Line)
            continue;
        const int a = std::max(r.Line == from.Line ? from.Column : 0, r.Start);
        const int b = std::min(r.Line == to.Line ? to.Column : r.End, r.End);
        // True for a row the selection does not touch and for an empty line, which shows no mark.
        if (a >= b)
            continue;
        canvas.Brush().SetColor(clHighlight);
        canvas.Font().SetColor(clHighlightText);
        const int xa = x0 + XOfColumn(r, a);
        canvas.FillRect(RECT{xa, y, x0 + XOfColumn(r, b), y + height});
        canvas.TextOut(xa, y, Utf8Substr(text, a, b - a));
        // Back to the plain text colour for the next row; the brush is set at the top of the loop.
        canvas.Font().SetColor(Enabled() ? Font()->Color() : clGrayText);
    }
    // Drawn over the text bands, so a bar never shows text beneath it.
    if (Focused()) {
        // The caret is painted here as a filled bar, so moving it or changing the focus needs an
        // Invalidate.
        const int row = CaretRow();
        if (row >= topRow_ && row < topRow_ + PageRows()) {
            const int x = area.left - leftX_ +
                          XOfColumn(rows[static_cast<std::size_t>(row)], model_.CaretColumn());
            const int y = area.top + (row - topRow_) * height;
            canvas.Brush().SetColor(clWindowText);
            canvas.FillRect(RECT{x, y, x + 1, y + height});
        }
    }
}

// The base class goes first, so a handler that sets Key to 0 sends the switch to its default and
// the memo does nothing. A key handled here is set to 0; one left alone returns with its value for
// others to use.
void TMemo::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    const bool ctrl = Shift.Contains(ssCtrl);
    const bool extend = Shift.Contains(ssShift);
    const int row = CaretRow();
    // Uses the x held from an earlier vertical move if there is one. Going down from x 70 through
    // a row 20 wide therefore returns to 70 on the next long row.
    const int x = caretX_ >= 0
                      ? caretX_
                      : XOfColumn(Rows()[static_cast<std::size_t>(row)], model_.CaretColumn());
    bool keepX = false;
    bool changed = false;
    switch (Key) {
    case VK_LEFT:
        model_.Left(extend);
        break;
    case VK_RIGHT:
        model_.Right(extend);
        break;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        // A page moves one row less than it shows, so one row remains as a link between the two
        // views.
        const int step = Key == VK_UP || Key == VK_DOWN ? 1 : std::max(PageRows() - 1, 1);
        const int target = Key == VK_UP || Key == VK_PRIOR ? row - step : row + step;
        // Scrolls the view by the same step before the caret moves, so the caret keeps its height
        // in the window where the text allows it.
        if (Key == VK_PRIOR || Key == VK_NEXT)
            SetTopRow(topRow_ + (target - row));
        MoveToRow(target, x, extend);
        caretX_ = x;
        keepX = true;
        break;
    }
    case VK_HOME:
        // Without Ctrl, Home and End go to the edges of the wrapped row, not of the whole line.
        if (ctrl)
            model_.DocumentStart(extend);
        else
            model_.MoveTo(model_.CaretLine(), Rows()[static_cast<std::size_t>(row)].Start, extend);
        break;
    case VK_END:
        if (ctrl) {
            model_.DocumentEnd(extend);
        } else {
            const Row& r = Rows()[static_cast<std::size_t>(row)];
            // One pixel past the end makes ColumnAtX run through the whole row; on a row that
            // wraps it then stops before the last character.
            MoveToRow(row, XOfColumn(r, r.End) + 1, extend);
        }
        break;
    case VK_BACK:
        changed = !readOnly_ && model_.Backspace();
        break;
    case VK_DELETE:
        // Shift+Delete cuts. CutToClipboard does its own update, so this returns instead of
        // running the common end.
        if (extend && !ctrl) {
            Key = 0;
            CutToClipboard();
            return;
        }
        changed = !readOnly_ && model_.Delete();
        break;
    case VK_INSERT:
    case 'C':
    case 'X':
    case 'V':
    case 'Z': {
        // Without Ctrl these are ordinary letters: Key stays set so that KeyPress can type them.
        // Insert also passes with Shift alone.
        if (!ctrl && !(Key == VK_INSERT && extend))
            return;
        const WORD command = Key;
        Key = 0;
        // Ctrl+Insert copies and Shift+Insert pastes; in the last branch !ctrl can mean nothing
        // but Shift+Insert.
        if (command == 'C' || (command == VK_INSERT && !extend))
            CopyToClipboard();
        else if (command == 'X')
            CutToClipboard();
        else if (command == 'Z')
            Undo();
        else if (command == 'V' || !ctrl)
            PasteFromClipboard();
        return;
    }
    case 'A':
        if (!ctrl)
            return;
        model_.SelectAll();
        break;
    case VK_RETURN:
        if (!wantReturns_ && !ctrl)
            return; // the form's: a default button
        // Ctrl+Enter gets here even when WantReturns is off, so a line break can still be typed in
        // a form with a default button.
        changed = !readOnly_ && model_.Insert("\n");
        break;
    default:
        return;
    }
    Key = 0;
    if (!keepX)
        caretX_ = -1;
    // TextChanged scrolls and repaints by itself; the lines below serve plain caret moves and
    // edits that changed nothing.
    if (changed) {
        TextChanged();
        return;
    }
    ScrollToCaret();
    Invalidate();
}

void TMemo::KeyPress(char32_t& Key) {
    TCustomControl::KeyPress(Key);
    const bool tab = Key == U'\t' && wantTabs_;
    // Enter and Backspace also arrive here as control characters after KeyDown has dealt with
    // them; dropping them prevents a second effect. A tab passes if WantTabs is set.
    if ((Key < 0x20 && !tab) || Key == 0x7F)
        return;
    const char32_t typed = Key;
    // Cleared before the read-only test, so a read-only memo swallows typed characters.
    Key = 0;
    if (readOnly_)
        return;
    caretX_ = -1;
    if (model_.Type(EncodeUtf8(typed)))
        TextChanged();
}

void TMemo::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Taking the focus and the base call can run handlers that free the memo, so no member may be
    // used after either until alive has been asked.
    const TControlTracker alive(this);
    if (TabStop() && CanFocus() && !Focused())
        SetFocus();
    if (alive.Deleted())
        return;
    TCustomControl::MouseDown(Button, Shift, X, Y);
    if (alive.Deleted() || Button != mbLeft)
        return;
    const RECT area = TextRect();
    // Adding leftX_ and taking off the margin turns a window x into a row x: 40 with margin 2 and
    // leftX_ 21 is 59.
    MoveToRow(RowAtY(Y), X - area.left + leftX_, Shift.Contains(ssShift));
    caretX_ = -1;
    if (Shift.Contains(ssDouble)) {
        model_.SelectWordAt(model_.CaretLine(), model_.CaretColumn());
        // Off, so that a small move before the button comes up does not replace the selected word
        // with a dragged selection.
        dragging_ = false;
    } else {
        dragging_ = true;
    }
    Invalidate();
}

void TMemo::MouseMove(TShiftState Shift, int X, int Y) {
    TCustomControl::MouseMove(Shift, X, Y);
    if (!dragging_ || !Shift.Contains(ssLeft))
        return;
    // Held past the top or the bottom, the rows scroll towards the pointer.
    const RECT area = TextRect();
    // RowAtY can return a row outside the visible page, and ScrollToCaret then brings it into
    // view.
    MoveToRow(RowAtY(Y), X - area.left + leftX_, true);
    ScrollToCaret();
    Invalidate();
}

void TMemo::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Ends the drag before the base call, so handlers run with it already over.
    if (Button == mbLeft)
        dragging_ = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

int TMemo::RowAtY(int Y) {
    const RECT area = TextRect();
    const int height = RowHeight();
    const int offset = Y - area.top;
    // Rounded down, also above the text.
    const int rows = offset >= 0 ? offset / height : -((height - 1 - offset) / height);
    return std::clamp(topRow_ + rows, 0, RowCount() - 1);
}

bool TMemo::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos))
        return true;
    // A positive delta turns away from the user and moves towards the start: 240 is two notches, 6
    // rows up. The result is true even at either end of the text.
    SetTopRow(topRow_ - kWheelRows * (WheelDelta / WHEEL_DELTA));
    return true;
}

bool TMemo::DoMouseHWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseHWheel(Shift, WheelDelta, MousePos))
        return true;
    if (!horz_->Visible())
        return false;
    // Goes through the bar, whose OnChange sets leftX_ and repaints, so bar and text stay
    // together.
    horz_->SetPosition(horz_->Position() +
                       kWheelRows * horz_->SmallChange() * (WheelDelta / WHEEL_DELTA));
    return true;
}

void TMemo::DoEnter() {
    TCustomControl::DoEnter();
    // Paint shows the caret while the memo has the focus, so entering and leaving both repaint.
    Invalidate();
}

void TMemo::DoExit() {
    TCustomControl::DoExit();
    Invalidate();
}

void TMemo::Resize() {
    TCustomControl::Resize();
    // A new width changes where lines wrap and a new height the rows to a page.
    Relayout();
}

void TMemo::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_FONTCHANGED) {
        TCustomControl::Dispatch(Message);
        Relayout(); // the rows wrap by the font's widths
        return;
    }
    switch (Message.Msg) {
    case WM_CONTEXTMENU:
        // The standard menu unless the memo has a menu of its own.
        if (PopupMenu() != nullptr)
            TCustomControl::Dispatch(Message);
        else
            ShowEditContextMenu(this,
                                POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
        return;
    case WM_COPY:
        CopyToClipboard();
        return;
    case WM_CUT:
        CutToClipboard();
        return;
    case WM_PASTE:
        PasteFromClipboard();
        return;
    case WM_CLEAR:
        ClearSelection();
        return;
    case WM_UNDO:
    case EM_UNDO: {
        // Asked before Undo runs, since undoing changes the answer.
        const bool could = CanUndo() && !readOnly_;
        Undo();
        Message.Result = could ? TRUE : FALSE;
        return;
    }
    case EM_CANUNDO:
        Message.Result = CanUndo() ? TRUE : FALSE;
        return;
    case EM_GETSEL: {
        // Characters from the start, each line break one, as an edit counts them.
        const auto start = static_cast<DWORD>(model_.Offset(model_.SelStart()));
        const auto end = static_cast<DWORD>(model_.Offset(model_.SelEnd()));
        if (Message.WParam != 0)
            *reinterpret_cast<DWORD*>(Message.WParam) = start;
        if (Message.LParam != 0)
            *reinterpret_cast<DWORD*>(Message.LParam) = end;
        // The result holds 16 bits of each offset; the two pointers carry the full values for
        // longer texts.
        Message.Result = MAKELPARAM(static_cast<int>(start), static_cast<int>(end));
        return;
    }
    case EM_SETSEL: {
        // Narrowed through LONG so that -1 passed as an unsigned or 64-bit value is still seen as
        // negative.
        const auto start = static_cast<int>(static_cast<LONG>(Message.WParam));
        const auto end = static_cast<int>(static_cast<LONG>(Message.LParam));
        const int length = model_.Length();
        // -1 as the start drops the selection; as the end, it is the end of the text.
        const TMemoModel::Pos to = model_.PosAt(end < 0 ? length : end);
        const TMemoModel::Pos from = start < 0 ? model_.Caret() : model_.PosAt(start);
        // First drops the selection at from, then extends it to the end, where the caret stays.
        // With 0 and -1 the whole text is selected; with -1 as the start the second move is
        // skipped and the caret stays put.
        model_.MoveTo(from.Line, from.Column);
        if (start >= 0)
            model_.MoveTo(to.Line, to.Column, true);
        Edited(false);
        return;
    }
    // The window's text is the memo's, in bytes, as the edit menu and GetWindowText read it.
    case WM_GETTEXTLENGTH:
        Message.Result = static_cast<LRESULT>(model_.Text().size());
        return;
    case WM_GETTEXT: {
        auto* buffer = reinterpret_cast<char*>(Message.LParam);
        Message.Result = 0;
        if (buffer == nullptr || Message.WParam == 0)
            return;
        const std::string text = model_.Text();
        // WParam includes the closing zero: with 5, at most 4 bytes of text are copied and the
        // zero takes the fifth.
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(Message.WParam) - 1);
        std::copy_n(text.data(), n, buffer);
        buffer[n] = '\0';
        Message.Result = static_cast<LRESULT>(n);
        return;
    }
    default:
        break;
    }
    if (Message.Msg == WM_GETDLGCODE) {
        Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        if (wantTabs_)
            Message.Result |= DLGC_WANTTAB;
        // Asks the dialog code for Enter too, which would otherwise press the default button
        // before KeyDown could see it.
        if (wantReturns_)
            Message.Result |= DLGC_WANTALLKEYS;
        return;
    }
    TCustomControl::Dispatch(Message);
}

void TMemo::Publish(TPropertyBuilder<TMemo>& p) {
    using B = TMemo;
    // The defaults for Color, ParentColor and TabStop repeat what the constructor sets, so a
    // change there needs the same change here. A Stored call belongs to the property just before
    // it: Font depends on ParentFont, and Lines on there being any text.
    p.Enum("Align", &B::Align, &B::SetAlign, AlignNames(), alNone)
        .Set("Anchors", &B::Anchors, &B::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Int("Color", &B::Color, &B::SetColor, clWindow)
        .Object("Constraints", &B::Constraints, &B::SetConstraints)
        .Bool("Ctl3D", &B::Ctl3D, &B::SetCtl3D)
        .Stored(&B::IsCtl3DStored)
        .Bool("Enabled", &B::Enabled, &B::SetEnabled, true)
        .Object("Font", &B::Font, &B::SetFont)
        .Stored([](const B& b) { return !b.ParentFont(); })
        .Object("Lines", &B::Lines, &B::SetLines)
        .Stored([](const B& b) { return b.Text() != ""; })
        .Int("MaxLength", &B::MaxLength, &B::SetMaxLength, 0)
        .Bool("ParentColor", &B::ParentColor, &B::SetParentColor, false)
        .Bool("ParentCtl3D", &B::ParentCtl3D, &B::SetParentCtl3D, true)
        .Bool("ParentFont", &B::ParentFont, &B::SetParentFont, true)
        .Bool("ParentShowHint", &B::ParentShowHint, &B::SetParentShowHint, true)
        .Component("PopupMenu", &B::PopupMenu, &B::SetPopupMenu)
        .Bool("ReadOnly", &B::ReadOnly, &B::SetReadOnly, false)
        .Enum("ScrollBars", &B::ScrollBars, &B::SetScrollBars, ScrollStyleNames(), ssNone)
        .Bool("ShowHint", &B::ShowHint, &B::SetShowHint)
        .Stored(&B::IsShowHintStored)
        .Int("TabOrder", &B::TabOrder, &B::SetTabOrder, -1)
        .Bool("TabStop", &B::TabStop, &B::SetTabStop, true)
        .Bool("Visible", &B::Visible, &B::SetVisible, true)
        .Bool("WantReturns", &B::WantReturns, &B::SetWantReturns, true)
        .Bool("WantTabs", &B::WantTabs, &B::SetWantTabs, false)
        .Bool("WordWrap", &B::WordWrap, &B::SetWordWrap, true)
        .Event("OnChange", &B::OnChange, &B::SetOnChange)
        .Event("OnClick", &B::OnClick, &B::SetOnClick)
        .Event("OnDblClick", &B::OnDblClick, &B::SetOnDblClick)
        .Event("OnEnter", &B::OnEnter, &B::SetOnEnter)
        .Event("OnExit", &B::OnExit, &B::SetOnExit)
        .Event("OnKeyDown", &B::OnKeyDown, &B::SetOnKeyDown)
        .Event("OnKeyPress", &B::OnKeyPress, &B::SetOnKeyPress);
}

} // namespace fw
