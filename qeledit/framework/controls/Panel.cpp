/*
 * Draws a bevelled container with a caption and describes its properties for publishing. Paint
 * works from the outside in: one rectangle passes through outer bevel, border and inner bevel,
 * each step shrinking it, and what is left is filled and takes the caption. InnerRect computes the
 * same area without drawing, for placing aligned children, so a change to one needs the same
 * change in the other. The setters here store a value and ask for a repaint; the border style also
 * recreates the window, because CreateParams turns it into window styles.
 */
#include "qeledit/framework/controls/Panel.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/controls/ButtonGlyph.h"
#include "qeledit/framework/controls/Globals.h"
#include "qeledit/framework/draw/SysColors.h"
#include "qeledit/framework/win/Messages.h"

#include <string>

namespace fw {

// The names stand in the order of TBevelCut, so a name's position is its value; a new bevel has to
// be added at the same place in both.
const std::vector<std::string>& BevelCutNames() {
    static const std::vector<std::string> names = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};
    return names;
}

namespace {

// The stock brush of a system colour; nullptr for any other colour.
HBRUSH SystemColorBrush(TColor color) {
    // A negative value marks a system colour, and its low byte is the index. The brush belongs to
    // the system and must not be deleted by the caller.
    return color < 0 ? GetSysColorBrush(color & 0xFF) : nullptr;
}

} // namespace

// A Width of 0 draws nothing and leaves Rect alone, which Paint relies on for a panel without a
// border.
void Frame3D(TCanvas& Canvas, RECT& Rect, TColor TopColor, TColor BottomColor, int Width) {
    // With a plain one-pixel pen in two system colours each line is a rectangle of the colour's
    // stock brush: no pen is made and selected for every colour change. The pixels, the
    // canvas's change notices, its pen colour and the pen position come out as the lines'.
    HBRUSH topBrush = SystemColorBrush(TopColor);
    HBRUSH bottomBrush = SystemColorBrush(BottomColor);
    const bool brushes =
        Canvas.Pen().Style() == psSolid && Canvas.Pen().Width() == 1 && topBrush && bottomBrush;
    // Each ring: left and top edges in TopColor, then right and bottom in BottomColor, which
    // also takes the top-right and bottom-left corners.
    for (; Width > 0; --Width) {
        // Stops when no room is left: a 3 by 3 rectangle gets two rings even if Width is 4.
        if (Rect.right - Rect.left <= 0 || Rect.bottom - Rect.top <= 0)
            break;
        // The last column and row inside Rect, whose right and bottom edges are exclusive.
        const int right = Rect.right - 1;
        const int bottom = Rect.bottom - 1;
        if (brushes) {
            // For a Rect of 0, 0, 10, 10 this fills column 0 from row 1 to 9, then row 0 from
            // column 0 to 8, column 9 from row 0 to 8 and row 9 from column 0 to 9. The bottom row
            // has to come last, because it repaints the corner that the left column has covered.
            Canvas.FillRect(RECT{Rect.left, Rect.top + 1, Rect.left + 1, bottom + 1}, topBrush);
            Canvas.FillRect(RECT{Rect.left, Rect.top, right, Rect.top + 1}, topBrush);
            Canvas.FillRect(RECT{right, Rect.top, right + 1, bottom}, bottomBrush);
            Canvas.FillRect(RECT{Rect.left, bottom, right + 1, bottom + 1}, bottomBrush);
            // Leaves pen colour and position where the line branch ends, so that code drawing
            // afterwards sees no difference between the two.
            Canvas.Pen().SetColor(BottomColor);
            Canvas.MoveTo(Rect.left - 1, bottom);
        } else {
            Canvas.Pen().SetColor(TopColor);
            Canvas.MoveTo(Rect.left, bottom);
            Canvas.LineTo(Rect.left, Rect.top);
            Canvas.LineTo(right, Rect.top);
            Canvas.Pen().SetColor(BottomColor);
            Canvas.MoveTo(right, Rect.top);
            Canvas.LineTo(right, bottom);
            // LineTo leaves out its end point, so the line has to run to one pixel left of the
            // edge to colour the corner itself.
            Canvas.LineTo(Rect.left - 1, bottom);
        }
        InflateRect(&Rect, -1, -1);
    }
}

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    // csOpaque fits because Paint covers the whole client area; csAcceptsControls lets the panel
    // hold children.
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                     csDoubleClicks, csReplicatable});
    SetBounds(Left(), Top(), 185, 41);
    // Publish names the same colour as the default, so change the two together.
    SetColor(clBtnFace);
}

TCustomPanel::~TCustomPanel() = default;

// Each setter leaves the panel alone when the value is the one it has: layouts set all of them
// on every pass, and a new border style recreates the window.

void TCustomPanel::SetAlignment(TAlignment Value) {
    if (Value == alignment_)
        return;
    alignment_ = Value;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel Value) {
    if (Value == bevelInner_)
        return;
    bevelInner_ = Value;
    Invalidate();
}

void TCustomPanel::SetBevelOuter(TPanelBevel Value) {
    if (Value == bevelOuter_)
        return;
    bevelOuter_ = Value;
    Invalidate();
}

// The range is checked before anything is stored, so a refused value leaves the panel unchanged.
// Both bevels share this width.
void TCustomPanel::SetBevelWidth(int Value) {
    if (Value < 1)
        throw EInvalidOperation("BevelWidth must be at least 1, not " + std::to_string(Value));
    if (Value == bevelWidth_)
        return;
    bevelWidth_ = Value;
    Invalidate();
}

void TCustomPanel::SetBorderWidth(int Value) {
    if (Value < 0)
        throw EInvalidOperation("BorderWidth cannot be negative (" + std::to_string(Value) + ")");
    if (Value == borderWidth_)
        return;
    borderWidth_ = Value;
    // The border is part of InnerRect, which is also the area for aligned children, so they have
    // to be placed again.
    Realign();
    Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
    if (Value != bsNone && Value != bsSingle)
        throw EInvalidOperation("A panel's BorderStyle is bsNone or bsSingle");
    if (Value == borderStyle_)
        return;
    borderStyle_ = Value;
    // The frame is a window style given at creation, so an existing window has to be made anew to
    // show it.
    RecreateWnd();
    Invalidate();
}

// A client area of 185 by 41 with a raised outer bevel of width 1, a border of 2 and no inner
// bevel gives an inset of 3: the rectangle 3, 3, 182, 38. A bvSpace bevel counts like a visible
// one.
RECT TCustomPanel::InnerRect() const {
    RECT rect = ClientRect();
    int inset = borderWidth_;
    if (bevelOuter_ != bvNone)
        inset += bevelWidth_;
    if (bevelInner_ != bvNone)
        inset += bevelWidth_;
    InflateRect(&rect, -inset, -inset);
    return rect;
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    if (borderStyle_ == bsSingle) {
        Params.Style |= WS_BORDER;
        // The sunken edge takes the place of the thin border; leaving both set would ask for two
        // frames.
        if (NewStyleControls && Ctl3D()) {
            Params.Style &= ~WS_BORDER;
            Params.ExStyle |= WS_EX_CLIENTEDGE;
        }
    }
    // Bevels sit at the edges, so a resize repaints the panel itself (FullRepaint).
    Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

// The base class handles every message; the cases here add the repaint or the new window that the
// panel's own drawing needs.
void TCustomPanel::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    // Paint draws the caption, so a new text shows only after a repaint.
    case CM_TEXTCHANGED:
        TCustomControl::Dispatch(Message);
        Invalidate();
        break;
    case CM_CTL3DCHANGED:
        // The single frame's look follows Ctl3D.
        if (NewStyleControls && borderStyle_ == bsSingle)
            RecreateWnd();
        TCustomControl::Dispatch(Message);
        Invalidate();
        break;
    // CreateParams removes the class styles that repaint on resizing, so this Invalidate is what
    // redraws the moved bevels and the recentred caption. The base class handles the new size
    // first.
    case WM_SIZE:
        TCustomControl::Dispatch(Message);
        if (fullRepaint_)
            Invalidate();
        break;
    default:
        TCustomControl::Dispatch(Message);
        break;
    }
}

// Rect shrinks by the bevel's width, ready for the next layer in; bvNone leaves it as it is.
void TCustomPanel::PaintBevel(TCanvas& Canvas, RECT& Rect, TPanelBevel Bevel) {
    switch (Bevel) {
    case bvNone:
        break;
    // Lowered and raised differ only in which edges get the highlight: dark at the top left looks
    // sunken, light there looks raised.
    case bvLowered:
        Frame3D(Canvas, Rect, clBtnShadow, clBtnHighlight, bevelWidth_);
        break;
    case bvRaised:
        Frame3D(Canvas, Rect, clBtnHighlight, clBtnShadow, bevelWidth_);
        break;
    // Drawn in the panel's own colour: it takes up room but shows no frame.
    case bvSpace:
        Frame3D(Canvas, Rect, Color(), Color(), bevelWidth_);
        break;
    }
}

void TCustomPanel::Paint() {
    TCanvas& canvas = *Canvas();
    RECT rect = ClientRect();
    // The order is the layout: each call draws at the edge of what the previous one left.
    PaintBevel(canvas, rect, bevelOuter_);
    Frame3D(canvas, rect, Color(), Color(), borderWidth_);
    PaintBevel(canvas, rect, bevelInner_);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(rect);

    // The accelerator mark is taken out so that it is not drawn as part of the caption.
    const std::string caption = StripAccelerator(Caption(), nullptr);
    if (caption.empty())
        return;
    canvas.SetFont(*Font());
    // The background is already filled, so the text is drawn without a box of its own. This has to
    // come after FillRect, which needs the solid brush.
    canvas.Brush().SetStyle(bsClear);
    Canvas()->UpdateTextFlags();
    const SIZE extent = canvas.TextExtent(caption);
    // Measured on a fixed letter, so the line's position depends on the font and not on the
    // caption's text.
    const int height = canvas.TextHeight("W");
    // An inner area from 3 to 38 and a text height of 13 give a top of (41 - 13) / 2 = 14.
    const int top = (rect.top + rect.bottom - height) / 2;
    // A local copy, so that mirroring for right-to-left layout does not change the property.
    TAlignment alignment = alignment_;
    if (UseRightToLeftAlignment())
        ChangeBiDiModeAlignment(alignment);
    // In an area from 0 to 100, a caption 40 wide starts at 0, 60 or 30 for left, right or centre.
    // One 120 wide starts at -10 when centred.
    int x = rect.left;
    if (alignment == taRightJustify)
        x = rect.right - extent.cx;
    else if (alignment == taCenter)
        x = (rect.left + rect.right - extent.cx) / 2;
    // The rectangle limits the text to the inner area, so a caption that is too wide is cut off
    // instead of running over the bevels.
    canvas.TextRect(RECT{rect.left, top, rect.right, top + height}, x, top, caption);
}

} // namespace fw

namespace fw {

// A Stored entry qualifies the property just before it, so the order within the chain matters: the
// font, for one, is stored only when it is not the parent's. The bevel, border and alignment
// defaults repeat the field initialisers in the class and have to change with them.
void TPanel::Publish(TPropertyBuilder<TPanel>& p) {
    p.Enum("Align", &TPanel::Align, &TPanel::SetAlign, AlignNames(), alNone)
        .Enum("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, AlignmentNames(), taCenter)
        .Set("Anchors", &TPanel::Anchors, &TPanel::SetAnchors, AnchorNames(),
             TAnchors{akLeft, akTop})
        .Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, BevelCutNames(), bvNone)
        .Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, BevelCutNames(), bvRaised)
        .Int("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1)
        .Enum("BiDiMode", &TPanel::BiDiMode, &TPanel::SetBiDiMode, BiDiModeNames())
        .Stored(&TPanel::IsBiDiModeStored)
        .Int("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth, 0)
        .Enum("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle, BorderStyleNames(),
              bsNone)
        .Str("Caption", &TPanel::Caption, &TPanel::SetCaption)
        .Int("Color", &TPanel::Color, &TPanel::SetColor, clBtnFace)
        .Object("Constraints", &TPanel::Constraints, &TPanel::SetConstraints)
        .Bool("Ctl3D", &TPanel::Ctl3D, &TPanel::SetCtl3D)
        .Stored(&TPanel::IsCtl3DStored)
        .Int("DragCursor", &TPanel::DragCursor, &TPanel::SetDragCursor, crDrag)
        .Enum("DragKind", &TPanel::DragKind, &TPanel::SetDragKind, DragKindNames(), dkDrag)
        .Enum("DragMode", &TPanel::DragMode, &TPanel::SetDragMode, DragModeNames(), dmManual)
        .Bool("Enabled", &TPanel::Enabled, &TPanel::SetEnabled, true)
        .Bool("FullRepaint", &TPanel::FullRepaint, &TPanel::SetFullRepaint, true)
        .Object("Font", &TPanel::Font, &TPanel::SetFont)
        .Stored([](const TPanel& p) { return !p.ParentFont(); })
        .Bool("ParentBiDiMode", &TPanel::ParentBiDiMode, &TPanel::SetParentBiDiMode, true)
        .Bool("ParentColor", &TPanel::ParentColor, &TPanel::SetParentColor, false)
        .Bool("ParentCtl3D", &TPanel::ParentCtl3D, &TPanel::SetParentCtl3D, true)
        .Bool("ParentFont", &TPanel::ParentFont, &TPanel::SetParentFont, true)
        .Bool("ParentShowHint", &TPanel::ParentShowHint, &TPanel::SetParentShowHint, true)
        .Component("PopupMenu", &TPanel::PopupMenu, &TPanel::SetPopupMenu)
        .Bool("ShowHint", &TPanel::ShowHint, &TPanel::SetShowHint)
        .Stored(&TPanel::IsShowHintStored)
        .Int("TabOrder", &TPanel::TabOrder, &TPanel::SetTabOrder, -1)
        .Bool("TabStop", &TPanel::TabStop, &TPanel::SetTabStop, false)
        .Bool("Visible", &TPanel::Visible, &TPanel::SetVisible, true)
        .Event("OnClick", &TPanel::OnClick, &TPanel::SetOnClick)
        .Event("OnDblClick", &TPanel::OnDblClick, &TPanel::SetOnDblClick)
        .Event("OnDragDrop", &TPanel::OnDragDrop, &TPanel::SetOnDragDrop)
        .Event("OnDragOver", &TPanel::OnDragOver, &TPanel::SetOnDragOver)
        .Event("OnEndDock", &TPanel::OnEndDock, &TPanel::SetOnEndDock)
        .Event("OnEndDrag", &TPanel::OnEndDrag, &TPanel::SetOnEndDrag)
        .Event("OnEnter", &TPanel::OnEnter, &TPanel::SetOnEnter)
        .Event("OnExit", &TPanel::OnExit, &TPanel::SetOnExit)
        .Event("OnMouseDown", &TPanel::OnMouseDown, &TPanel::SetOnMouseDown)
        .Event("OnMouseMove", &TPanel::OnMouseMove, &TPanel::SetOnMouseMove)
        .Event("OnMouseUp", &TPanel::OnMouseUp, &TPanel::SetOnMouseUp)
        .Event("OnResize", &TPanel::OnResize, &TPanel::SetOnResize)
        .Event("OnStartDock", &TPanel::OnStartDock, &TPanel::SetOnStartDock)
        .Event("OnStartDrag", &TPanel::OnStartDrag, &TPanel::SetOnStartDrag);
}

} // namespace fw
