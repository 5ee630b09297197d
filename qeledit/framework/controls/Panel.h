#pragma once
// TCustomPanel / TPanel: a windowed container with up to two bevels (outer and inner, each
// lowered, raised or just space), a border of BorderWidth pixels in its colour between them, an
// optional single frame (BorderStyle) and a caption centred vertically. It hosts windowed and
// windowless children; the windowless ones are painted by the window core after Paint.
//
// From the outside in: the frame (bsSingle: WS_BORDER, or the sunken client edge while Ctl3D;
// the window system draws it outside the client area), then inside the client area BevelOuter,
// BorderWidth, BevelInner, and the inner area with the caption.
//
// Frame3D, the classic bevel drawing, lives here too: the speed button uses it as well.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/CustomControl.h"
#include "qeledit/framework/graphics/Canvas.h"

#include <string>
#include <vector>

namespace fw {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
using TPanelBevel = TBevelCut;

QEL_API const std::vector<std::string>& BevelCutNames();

// Draws Width nested frames, top and left in TopColor, bottom and right in BottomColor, and
// shrinks Rect by Width on every side (the room left inside).
QEL_API void Frame3D(TCanvas& Canvas, RECT& Rect, TColor TopColor, TColor BottomColor, int Width);

class QEL_API TCustomPanel : public TCustomControl {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TCustomPanel, TCustomControl>("TCustomPanel");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TCustomPanel(TComponent* AOwner);
    ~TCustomPanel() override;

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment Value);
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel Value);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel Value);
    // At least 1 (EInvalidOperation otherwise).
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int Value);
    // At least 0 (EInvalidOperation otherwise).
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int Value);
    // bsNone or bsSingle (EInvalidOperation for a form's styles); recreates the window.
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle Value);
    // Repaint the whole panel after a size change (the bevels move with the edges).
    bool FullRepaint() const { return fullRepaint_; }
    void SetFullRepaint(bool Value) { fullRepaint_ = Value; }

    // The client area inside bevels and border width: where the caption is drawn.
    RECT InnerRect() const;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    // Aligned children stay inside the bevels and the border.
    RECT AlignRect() const override { return InnerRect(); }

private:
    void PaintBevel(TCanvas& Canvas, RECT& Rect, TPanelBevel Bevel);

    TAlignment alignment_ = taCenter;
    TPanelBevel bevelInner_ = bvNone;
    TPanelBevel bevelOuter_ = bvRaised;
    int bevelWidth_ = 1;
    int borderWidth_ = 0;
    TBorderStyle borderStyle_ = bsNone;
    bool fullRepaint_ = true;
};

class QEL_API TPanel : public TCustomPanel {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TPanel, TCustomPanel>("TPanel");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TPanel>& p);

    explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

} // namespace fw
