/*
 * Draws a caption on the parent's surface, keeps the label's size fitted to it and passes its
 * mnemonic's focus to another control. Setters and the text and font messages lead to
 * AdjustBounds, which measures the caption, and to a repaint. TextFormat supplies the flags for
 * both measuring and painting, so the two stay in step. The linked focus control is not owned; a
 * free notification clears the pointer when that control goes away.
 */
#include "qeledit/framework/controls/Label.h"

#include "qeledit/framework/controls/Controls.h"
#include "qeledit/framework/controls/StdCtrlPaint.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiFont.h"

namespace fw {

// The names stand in the order of TTextLayout; a new layout needs its name at the same position.
const std::vector<std::string>& TextLayoutNames() {
    static const std::vector<std::string> names = {"tlTop", "tlCenter", "tlBottom"};
    return names;
}

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // csOpaque agrees with transparent_ starting as false; SetTransparent keeps the two together
    // afterwards.
    SetControlStyle(ControlStyle().Include(csReplicatable).Include(csOpaque));
    SetBounds(Left(), Top(), 65, 17);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
    // Alignment does not change the measured size, so a repaint is enough.
    alignment_ = Value;
    Invalidate();
}

void TCustomLabel::SetAutoSize(bool Value) {
    autoSize_ = Value;
    // Switching AutoSize off leaves the current bounds, since AdjustBounds then returns at once.
    AdjustBounds();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
    // The old control is released first, so that its later removal no longer concerns this label.
    // Null simply ends the link.
    if (focusControl_ != nullptr)
        focusControl_->RemoveFreeNotification(this);
    focusControl_ = Value;
    if (Value != nullptr)
        Value->FreeNotification(this);
}

void TCustomLabel::SetLayout(TTextLayout Value) {
    layout_ = Value;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
    showAccelChar_ = Value;
    Invalidate();
    // The accelerator setting changes the width: "&Name" measures as four characters with it and
    // as five without, because the '&' is then drawn.
    AdjustBounds();
}

void TCustomLabel::SetTransparent(bool Value) {
    transparent_ = Value;
    SetControlStyle(Value ? ControlStyle().Exclude(csOpaque) : ControlStyle().Include(csOpaque));
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
    wordWrap_ = Value;
    Invalidate();
    AdjustBounds();
}

void TCustomLabel::SetParent(TWinControl* AParent) {
    TGraphicControl::SetParent(AParent);
    AdjustBounds(); // the font may come from the new parent
}

void TCustomLabel::Loaded() {
    // The base call comes first, because AdjustBounds does nothing while csLoading is set. Sizing
    // skipped during loading is made up for here.
    TGraphicControl::Loaded();
    AdjustBounds();
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
    TGraphicControl::Notification(AComponent, Operation);
    // Without this, Dispatch would call CanFocus on a destroyed control.
    if (Operation == opRemove && AComponent == focusControl_)
        focusControl_ = nullptr;
}

UINT TCustomLabel::TextFormat() const {
    // No DT_SINGLELINE is set, so line breaks in the caption start new lines when it is measured,
    // even without WordWrap.
    UINT format = wordWrap_ ? DT_WORDBREAK : 0;
    if (!showAccelChar_)
        format |= DT_NOPREFIX;
    // Right-to-left reading changes only this copy; Alignment still returns the value that was
    // set.
    TAlignment alignment = alignment_;
    if (UseRightToLeftAlignment())
        ChangeBiDiModeAlignment(alignment);
    if (alignment == taCenter)
        format |= DT_CENTER;
    else if (alignment == taRightJustify)
        format |= DT_RIGHT;
    return format;
}

void TCustomLabel::AdjustBounds() {
    if (!autoSize_ || ComponentState().Contains(csLoading))
        return;
    // Measured on a memory DC: a label without a parent window yet is sized all the same.
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return;
    HGDIOBJ oldFont = SelectObject(dc, Font()->Handle());
    // An empty caption is measured as a space, so the label keeps the height of one line instead
    // of shrinking to nothing.
    const std::string caption = Caption().empty() ? std::string(" ") : Caption();
    // DrawTextA wraps at the width given here; without DT_WORDBREAK the width is ignored and comes
    // back as that of the longest line.
    RECT rect{0, 0, wordWrap_ ? Width() : 0, 0};
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &rect,
              TextFormat() | DT_CALCRECT);
    // The font must leave the DC before the DC is deleted, since the font belongs to the label.
    SelectObject(dc, oldFont);
    DeleteDC(dc);
    // When wrapping, the measured width is that of the longest line; taking it over would narrow
    // the label at each call.
    const int width = wordWrap_ ? Width() : rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    int left = Left();
    // A label at 100 with width 65 whose text now needs 40 moves to 125, so its right edge stays
    // at 165.
    if (!wordWrap_ && alignment_ == taRightJustify)
        left += Width() - width;
    // Unchanged bounds are not set again, which avoids a needless round of layout.
    if (width != Width() || height != Height() || left != Left())
        SetBounds(left, Top(), width, height);
}

void TCustomLabel::Paint() {
    TCanvas& canvas = *Canvas();
    const RECT client = ClientRect();
    if (!transparent_) {
        canvas.Brush().SetStyle(bsSolid);
        canvas.Brush().SetColor(Color());
        canvas.FillRect(client);
    }
    // Set before measuring, so the vertical placement uses the font that is drawn.
    canvas.SetFont(*Font());
    const UINT format = TextFormat();
    RECT rect = client;
    if (layout_ != tlTop) {
        const SIZE size = MeasureControlText(canvas, client, Caption(), format);
        // In a client 40 high, text 13 high leaves 27: tlCenter starts it 13 down and tlBottom 27
        // down. Text taller than the client makes room negative, so the top moves above the edge
        // and tlBottom still lines up the end of the text.
        const int room = (client.bottom - client.top) - size.cy;
        rect.top += layout_ == tlCenter ? room / 2 : room;
    }
    DrawControlText(canvas, rect, Caption(), format, Enabled());
}

void TCustomLabel::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGCHAR:
        // The mnemonic is taken only if it would be drawn and the target can take the focus;
        // otherwise the base class gets the message.
        if (focusControl_ != nullptr && Visible() && Enabled() && showAccelChar_ &&
            IsAccel(static_cast<char32_t>(Message.WParam), Caption()) &&
            focusControl_->CanFocus()) {
            // A nonzero result reports the character as used; returning here also keeps it from
            // the base class.
            Message.Result = 1;
            focusControl_->SetFocus();
            return;
        }
        TGraphicControl::Dispatch(Message);
        break;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        // The base class handles the change before the label is measured again.
        TGraphicControl::Dispatch(Message);
        Invalidate();
        AdjustBounds();
        break;
    default:
        TGraphicControl::Dispatch(Message);
        break;
    }
}

} // namespace fw

namespace fw {

void TLabel::Publish(TPropertyBuilder<TLabel>& p) {
    using L = TLabel;
    // Each Stored call qualifies the property just before it, so the pairs must stay together when
    // entries are moved. The font, for example, is stored only when it is not taken from the
    // parent. The defaults given for Alignment, AutoSize, Layout, ShowAccelChar, Transparent and
    // WordWrap repeat the initial values of the fields in TCustomLabel, so a change to one needs
    // the same change to the other.
    p.Enum("Align", &L::Align, &L::SetAlign, AlignNames(), alNone)
        .Enum("Alignment", &L::Alignment, &L::SetAlignment, AlignmentNames(), taLeftJustify)
        .Set("Anchors", &L::Anchors, &L::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Bool("AutoSize", &L::AutoSize, &L::SetAutoSize, true)
        .Enum("BiDiMode", &L::BiDiMode, &L::SetBiDiMode, BiDiModeNames())
        .Stored(&L::IsBiDiModeStored)
        .Str("Caption", &L::Caption, &L::SetCaption)
        .Int("Color", &L::Color, &L::SetColor, clBtnFace)
        .Stored(&L::IsColorStored)
        .Object("Constraints", &L::Constraints, &L::SetConstraints)
        .Int("DragCursor", &L::DragCursor, &L::SetDragCursor, crDrag)
        .Enum("DragKind", &L::DragKind, &L::SetDragKind, DragKindNames(), dkDrag)
        .Enum("DragMode", &L::DragMode, &L::SetDragMode, DragModeNames(), dmManual)
        .Bool("Enabled", &L::Enabled, &L::SetEnabled, true)
        .Component("FocusControl", &L::FocusControl, &L::SetFocusControl)
        .Object("Font", &L::Font, &L::SetFont)
        .Stored([](const L& l) { return !l.ParentFont(); })
        .Enum("Layout", &L::Layout, &L::SetLayout, TextLayoutNames(), tlTop)
        .Bool("ParentBiDiMode", &L::ParentBiDiMode, &L::SetParentBiDiMode, true)
        .Bool("ParentColor", &L::ParentColor, &L::SetParentColor, true)
        .Bool("ParentFont", &L::ParentFont, &L::SetParentFont, true)
        .Bool("ParentShowHint", &L::ParentShowHint, &L::SetParentShowHint, true)
        .Component("PopupMenu", &L::PopupMenu, &L::SetPopupMenu)
        .Bool("ShowAccelChar", &L::ShowAccelChar, &L::SetShowAccelChar, true)
        .Bool("ShowHint", &L::ShowHint, &L::SetShowHint)
        .Stored(&L::IsShowHintStored)
        .Bool("Transparent", &L::Transparent, &L::SetTransparent, false)
        .Bool("Visible", &L::Visible, &L::SetVisible, true)
        .Bool("WordWrap", &L::WordWrap, &L::SetWordWrap, false)
        .Event("OnClick", &L::OnClick, &L::SetOnClick)
        .Event("OnDblClick", &L::OnDblClick, &L::SetOnDblClick)
        .Event("OnMouseDown", &L::OnMouseDown, &L::SetOnMouseDown)
        .Event("OnMouseMove", &L::OnMouseMove, &L::SetOnMouseMove)
        .Event("OnMouseUp", &L::OnMouseUp, &L::SetOnMouseUp);
}

} // namespace fw
