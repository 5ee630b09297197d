#include "qeledit/components/QelCustomEdit.h"
#include "qeledit/components/QelEditPublished.h"

#include "qeledit/components/QelEditButtons.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/win/MessageQueue.h"

using namespace fw;

// Construction and destruction

TQelCustomEdit::TQelCustomEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}

TQelCustomEdit::~TQelCustomEdit() {
    buttonsFreed_ = true;
    if (attached_) {
        attached_->PaintCanvas.reset();
        // Detached first, so that removing the items recreates no window.
        for (auto* buttons : {&attached_->CustomButtons, &attached_->FixedButtons}) {
            if (*buttons)
                (*buttons)->SetQelEdit(nullptr);
            buttons->reset();
        }
        attached_->PopupButton = nullptr;
    }
    // The panels go with the inherited destruction, as children and owned components.
}

// Window

void TQelCustomEdit::CreateParams(TCreateParams& Params) {
    TCustomMaskEdit::CreateParams(Params);
    // The EDIT class applies a formatting rectangle only to a multi-line edit; the panels are
    // child windows that the edit's own drawing must leave alone. ES_MULTILINE brings two side
    // effects of a multi-line edit that this single-line one undoes: it does not select itself
    // on entry (DoEnter selects), and it keeps Enter and Esc from the form (KeyPress passes them
    // on).
    Params.Style |= WS_CLIPCHILDREN | ES_MULTILINE;
}

void TQelCustomEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SIZE:
        WMSize(Message);
        return;
    case WM_PAINT:
        WMPaint(Message);
        return;
    case CM_ENTER:
        CMEnter(Message);
        return;
    case CM_EXIT:
        CMExit(Message);
        return;
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(Message);
        return;
    case CM_CANCELMODE:
        CMCancelMode(Message);
        return;
    default:
        TCustomMaskEdit::Dispatch(Message);
        return;
    }
}

// Also the layout of a window being made, from the WM_SIZE its creation sends: the EDIT class
// keeps the text band through the WM_SETFONT that follows, so the new window needs no other.
void TQelCustomEdit::WMSize(TMessage& Message) {
    const TControlTracker alive(this);
    TCustomMaskEdit::Dispatch(Message);
    if (alive.Deleted() || !HandleAllocated())
        return;
    LayOut(Layout());
}

// Layout

TQelEditLayout TQelCustomEdit::Layout() const {
    return Measure(true);
}

TQelEditLayout TQelCustomEdit::Measure(bool Places) const {
    TQelEditLayout layout;
    if (buttonsFreed_)
        return layout;
    const int height = ClientHeight();
    // A button that takes no room now stands at 0 in its side's panel and moves no other button.
    int runningLeft = 0;
    int runningRight = 0;
    int allLeft = 0;
    int allRight = 0;
    const auto count = [](const TQelEditButtons* buttons) {
        return buttons != nullptr ? buttons->Count() : 0;
    };
    if (Places)
        layout.Buttons.reserve(
            static_cast<std::size_t>(count(FirstSearched()) + count(SecondSearched())));
    for (const TQelEditButtons* buttons : {FirstSearched(), SecondSearched()}) {
        if (buttons == nullptr)
            continue;
        buttons->ForEachButton([&](TQelEditButton* button) {
            const bool left = button->QelPosition() == ebp_left;
            const bool shown = button->GetQelButtonCurrentlyVisible();
            const int width = button->QelWidth();
            int& running = left ? runningLeft : runningRight;
            if (Places) {
                const int x = shown ? running : 0;
                layout.Buttons.push_back({button, left, shown, RECT{x, 0, x + width, height}});
            }
            if (shown)
                running += width;
            (left ? allLeft : allRight) += width;
        });
    }
    const int clientWidth = ClientWidth();
    SetRect(&layout.LeftPanel, 0, 0, runningLeft, height);
    SetRect(&layout.RightPanel, clientWidth - runningRight, 0, clientWidth, height);
    SetRect(&layout.TextBand, runningLeft, 0, clientWidth - runningRight, height + 1);
    layout.LeftPanelNeeded = allLeft != 0;
    layout.RightPanelNeeded = allRight != 0;
    return layout;
}

int TQelCustomEdit::QelGetLeftButtonsWidth() const {
    return Measure(false).LeftWidth();
}

int TQelCustomEdit::QelGetRightButtonsWidth() const {
    return Measure(false).RightWidth();
}

void TQelCustomEdit::QelSetRectNP() {
    SetRectNP(Measure(false).TextBand);
}

void TQelCustomEdit::SetRectNP(RECT TextBand) {
    SendMessageA(Handle(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&TextBand));
}

void TQelCustomEdit::LayOut(const TQelEditLayout& Plan) {
    SetRectNP(Plan.TextBand);
    ResizeControls(Plan);
}

void TQelCustomEdit::PreparePanel(TPanel*& Panel, const RECT& Bounds) {
    if (Panel == nullptr)
        Panel = new TPanel(this);
    // The panel's setters do nothing for a value it already has, so a pass over an unchanged
    // edit neither repaints the panel nor recreates its window.
    Panel->SetBevelInner(bvNone);
    Panel->SetBevelOuter(bvNone);
    Panel->SetBorderWidth(0);
    Panel->SetBorderStyle(GetCtl3d() ? bsNone : bsSingle);
    if (flat_)
        Panel->SetBevelOuter(bvRaised);
    Panel->SetBounds(Bounds.left, Bounds.top, Bounds.right - Bounds.left,
                     Bounds.bottom - Bounds.top);
    Panel->SetParent(this);
}

TQelCustomEdit::TAttached& TQelCustomEdit::Attached() const {
    if (!attached_)
        attached_ = std::make_unique<TAttached>();
    return *attached_;
}

const TQelCustomEdit::TAttached& TQelCustomEdit::Seen() const {
    static const TAttached none;
    return attached_ ? *attached_ : none;
}

std::array<TQelEditButtons*, 2> TQelCustomEdit::BothCollections() const {
    return {Seen().CustomButtons.get(), Seen().FixedButtons.get()};
}

TQelEditButtons* TQelCustomEdit::Buttons(std::unique_ptr<TQelEditButtons> TAttached::*Which) const {
    if (buttonsFreed_)
        return (Seen().*Which).get();
    std::unique_ptr<TQelEditButtons>& Slot = Attached().*Which;
    if (Slot)
        return Slot.get();
    auto* self = const_cast<TQelCustomEdit*>(this);
    Slot = std::make_unique<TQelEditButtons>(self, &TQelEditButton::ClassInfo);
    Slot->SetOnChanged([self] { self->RecreateWnd(); });
    Slot->SetOnButtonClick([self](TQelEditButton* Button) {
        // A copy: the handler may free the edit, and the slot with it.
        if (const TQelButtonClickEvent onButtonClick = self->QelButtonOnClick())
            onButtonClick(self, Button);
    });
    return Slot.get();
}

TQelEditButtons* TQelCustomEdit::FirstSearched() const {
    return fixedBeforeCustom_ ? Seen().FixedButtons.get() : Seen().CustomButtons.get();
}

TQelEditButtons* TQelCustomEdit::SecondSearched() const {
    return fixedBeforeCustom_ ? Seen().CustomButtons.get() : Seen().FixedButtons.get();
}

namespace {

// Frees a panel; any control still inside is taken out first, so that it does not go with it.
void FreePanel(TPanel*& Panel) {
    if (Panel == nullptr)
        return;
    while (Panel->ControlCount() > 0)
        Panel->Controls(Panel->ControlCount() - 1)->SetParent(nullptr);
    delete Panel;
    Panel = nullptr;
}

} // namespace

void TQelCustomEdit::ResizeControls() {
    ResizeControls(Layout());
}

void TQelCustomEdit::ResizeControls(const TQelEditLayout& Plan) {
    if (buttonsFreed_)
        return;
    TAttached& attached = Attached();
    TPanel*& leftPanel = attached.LeftPanel;
    TPanel*& rightPanel = attached.RightPanel;
    PreparePanel(leftPanel, Plan.LeftPanel);
    PreparePanel(rightPanel, Plan.RightPanel);
    for (const TQelEditLayout::TButtonPlace& place : Plan.Buttons) {
        TPanel* panel = place.Left ? leftPanel : rightPanel;
        const RECT& r = place.Bounds;
        TQelSpeedbutton* inner = place.Button->QelSpeedButton();
        // Already in place with its look (the row of a recreated window): nothing to do. The
        // bounds it holds already meet its size constraints, which reapply when they change.
        if (inner->Parent() == panel && inner->Visible() == place.Shown && inner->Flat() == flat_ &&
            inner->Left() == r.left && inner->Top() == r.top &&
            inner->Width() == r.right - r.left && inner->Height() == r.bottom - r.top)
            continue;
        // Hidden before it moves, shown after: a button never shows at a place it does not hold.
        if (!place.Shown)
            inner->SetVisible(false);
        place.Button->QelSetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top, panel, flat_);
        if (place.Shown)
            inner->SetVisible(true);
    }
    if (!Plan.LeftPanelNeeded)
        FreePanel(leftPanel);
    if (!Plan.RightPanelNeeded)
        FreePanel(rightPanel);
    // The buttons may have changed place while a panel kept its window: show the new row.
    for (TPanel* panel : {leftPanel, rightPanel})
        if (panel != nullptr)
            panel->Invalidate();
}

// Focus

void TQelCustomEdit::QelSetFocused(bool Value) {
    if (Value == focused_)
        return;
    focused_ = Value;
    // The unfocused edit paints its text aligned; the focused one leaves it to the EDIT class.
    if (alignment_ != taLeftJustify)
        Invalidate();
    QelUpdateButtonsFocusedStatus();
}

void TQelCustomEdit::QelUpdateButtonsFocusedStatus() {
    const TScopeGuard layOut([this] { LayOut(Layout()); });
    for (TQelEditButtons* buttons : BothCollections())
        for (int i = 0; buttons != nullptr && i < buttons->Count(); ++i)
            if (TQelEditButton* button = buttons->GetQELEditButton(i))
                button->SetQelEditFocused(focused_);
}

// Property writers

void TQelCustomEdit::SeTQELEditButtons(const TQelEditButtons* Value) {
    QelButtons()->Assign(Value);
}

void TQelCustomEdit::SetQelFixedEditButtonCollection(const TQelEditButtons* Value) {
    QelFixedEditButtonCollection()->Assign(Value);
}

void TQelCustomEdit::SetQELFlat(bool Value) {
    flat_ = Value;
    RecreateWnd();
}

bool TQelCustomEdit::GetCtl3d() const {
    return TCustomMaskEdit::Ctl3D();
}

void TQelCustomEdit::SetCtl3d(bool Value) {
    TCustomMaskEdit::SetCtl3D(Value);
    RecreateWnd();
}

void TQelCustomEdit::SetQelFixedButtonsBeforeCustom(bool Value) {
    fixedBeforeCustom_ = Value;
    RecreateWnd();
}

void TQelCustomEdit::SetQelAlignment(TAlignment Value) {
    alignment_ = Value;
    Invalidate();
}

// The published surface

void TQelEdit::Publish(TPropertyBuilder<TQelEdit>& p) {
    using E = TQelEdit;
    p.Bool("QelFlat", &E::QelFlat, &E::SetQELFlat, false)
        .Enum("QelAlignment", &E::QelAlignment, &E::SetQelAlignment, AlignmentNames(),
              taLeftJustify)
        .Bool("QelChecked", &E::GetQelChecked, &E::SetQelChecked)
        .Stored(false)
        .Object("QelButtons", &E::QelButtons, &E::SeTQELEditButtons)
        .Event("QelButtonOnClick", &E::QelButtonOnClick, &E::SetQelButtonOnClick);
    PublishQelEditInherited(p, TQelEditSurface::Plain);
}
