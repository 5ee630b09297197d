#include "qeledit/framework/controls/GroupBox.h"

#include "qeledit/framework/controls/Controls.h"
#include "qeledit/framework/controls/StdCtrlPaint.h"
#include "qeledit/framework/draw/DeviceContext.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/draw/GdiFont.h"

namespace fw {

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                     csDoubleClicks, csReplicatable});
    SetBounds(Left(), Top(), 185, 105);
    SetColor(clBtnFace);
}

int TCustomGroupBox::CaptionHeight() const {
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr)
        return 0;
    HGDIOBJ old = SelectObject(dc, Font()->Handle());
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    DeleteDC(dc);
    return metrics.tmHeight;
}

RECT TCustomGroupBox::AlignRect() const {
    RECT rect = ClientRect();
    rect.top += CaptionHeight();
    InflateRect(&rect, -2, -2);
    return rect;
}

void TCustomGroupBox::Paint() {
    TCanvas& canvas = *Canvas();
    const RECT client = ClientRect();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(client);
    canvas.SetFont(*Font());
    const int textHeight = CaptionHeight();
    // The etched line: a shadow frame with a highlight frame one pixel down and right.
    const RECT frame{client.left, client.top + textHeight / 2, client.right, client.bottom};
    canvas.Brush().SetColor(clBtnHighlight);
    canvas.FrameRect(RECT{frame.left + 1, frame.top + 1, frame.right, frame.bottom});
    canvas.Brush().SetColor(clBtnShadow);
    canvas.FrameRect(RECT{frame.left, frame.top, frame.right - 1, frame.bottom - 1});
    const std::string caption = Caption();
    if (caption.empty())
        return;
    const int indent = 8;
    const SIZE size = MeasureControlText(canvas, client, caption, DT_SINGLELINE);
    const int width = size.cx + 2;
    const int left =
        UseRightToLeftAlignment() ? client.right - indent - width : client.left + indent;
    RECT text{left, client.top, left + width, client.top + textHeight};
    // The caption breaks the line behind it.
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    canvas.FillRect(text);
    InflateRect(&text, -1, 0);
    DrawControlText(canvas, text, caption, DT_SINGLELINE, Enabled());
}

void TCustomGroupBox::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_DIALOGCHAR:
        if (Enabled() && Showing() && IsAccel(static_cast<char32_t>(Message.WParam), Caption())) {
            if (TWinControl* first = FindNextControl(nullptr, true, true, false)) {
                Message.Result = 1;
                first->SetFocus();
                return;
            }
        }
        TCustomControl::Dispatch(Message);
        break;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
        TCustomControl::Dispatch(Message);
        Realign();
        Invalidate();
        break;
    default:
        TCustomControl::Dispatch(Message);
        break;
    }
}

} // namespace fw

namespace fw {

void TGroupBox::Publish(TPropertyBuilder<TGroupBox>& p) {
    using G = TGroupBox;
    p.Enum("Align", &G::Align, &G::SetAlign, AlignNames(), alNone)
        .Set("Anchors", &G::Anchors, &G::SetAnchors, AnchorNames(), TAnchors{akLeft, akTop})
        .Enum("BiDiMode", &G::BiDiMode, &G::SetBiDiMode, BiDiModeNames())
        .Stored(&G::IsBiDiModeStored)
        .Str("Caption", &G::Caption, &G::SetCaption)
        .Int("Color", &G::Color, &G::SetColor, clBtnFace)
        .Stored(&G::IsColorStored)
        .Object("Constraints", &G::Constraints, &G::SetConstraints)
        .Bool("Ctl3D", &G::Ctl3D, &G::SetCtl3D)
        .Stored(&G::IsCtl3DStored)
        .Int("DragCursor", &G::DragCursor, &G::SetDragCursor, crDrag)
        .Enum("DragKind", &G::DragKind, &G::SetDragKind, DragKindNames(), dkDrag)
        .Enum("DragMode", &G::DragMode, &G::SetDragMode, DragModeNames(), dmManual)
        .Bool("Enabled", &G::Enabled, &G::SetEnabled, true)
        .Object("Font", &G::Font, &G::SetFont)
        .Stored([](const G& g) { return !g.ParentFont(); })
        .Bool("ParentBiDiMode", &G::ParentBiDiMode, &G::SetParentBiDiMode, true)
        .Bool("ParentColor", &G::ParentColor, &G::SetParentColor, true)
        .Bool("ParentCtl3D", &G::ParentCtl3D, &G::SetParentCtl3D, true)
        .Bool("ParentFont", &G::ParentFont, &G::SetParentFont, true)
        .Bool("ParentShowHint", &G::ParentShowHint, &G::SetParentShowHint, true)
        .Component("PopupMenu", &G::PopupMenu, &G::SetPopupMenu)
        .Bool("ShowHint", &G::ShowHint, &G::SetShowHint)
        .Stored(&G::IsShowHintStored)
        .Int("TabOrder", &G::TabOrder, &G::SetTabOrder, -1)
        .Bool("TabStop", &G::TabStop, &G::SetTabStop, false)
        .Bool("Visible", &G::Visible, &G::SetVisible, true)
        .Event("OnClick", &G::OnClick, &G::SetOnClick)
        .Event("OnDblClick", &G::OnDblClick, &G::SetOnDblClick)
        .Event("OnEnter", &G::OnEnter, &G::SetOnEnter)
        .Event("OnExit", &G::OnExit, &G::SetOnExit)
        .Event("OnMouseDown", &G::OnMouseDown, &G::SetOnMouseDown)
        .Event("OnMouseMove", &G::OnMouseMove, &G::SetOnMouseMove)
        .Event("OnMouseUp", &G::OnMouseUp, &G::SetOnMouseUp);
}

} // namespace fw
