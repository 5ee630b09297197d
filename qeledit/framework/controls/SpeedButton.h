#pragma once
// TSpeedButton: a windowless push button with a glyph and a caption, as used on tool bars.
//
// Mouse: a left press shows the button down and takes the mouse; moving out while pressed shows
// it up again, moving back shows it down; releasing over the button clicks, releasing outside
// does not. Buttons of one parent with the same GroupIndex (not 0) form an exclusive group: a
// click puts the clicked one down and raises the others; with AllowAllUp false a down button
// stays down when clicked again. Flat buttons show their frame only while the mouse is over
// them (CM_MOUSEENTER / CM_MOUSELEAVE) or while down. A disabled button paints its glyph and
// caption greyed and ignores the mouse.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/ButtonGlyph.h"
#include "qeledit/framework/controls/GraphicControl.h"
#include "qeledit/framework/graphics/Bitmap.h"

#include <string>
#include <vector>

namespace fw {

QEL_API const std::vector<std::string>& ButtonLayoutNames();

class QEL_API TSpeedButton : public TGraphicControl {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TSpeedButton, TGraphicControl>("TSpeedButton");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TSpeedButton>& p);

    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool Value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int Value);
    // Only a grouped button stays down; raising the down button of a group that does not
    // allow all up does nothing.
    bool Down() const { return down_; }
    void SetDown(bool Value);
    bool Flat() const { return flat_; }
    void SetFlat(bool Value);
    // The strip of NumGlyphs images: up, disabled, down, exclusive. A missing disabled image is
    // embossed from the up image; the bottom-left pixel gives the transparent colour.
    TBitmap* Glyph() const { return &glyph_.Glyph(); }
    void SetGlyph(const TBitmap* Value);
    TNumGlyphs NumGlyphs() const { return glyph_.NumGlyphs(); }
    // The glyph as it is shown, with its copies for other resolutions and their artwork.
    TButtonGlyph& ShownGlyph() const { return glyph_; }
    void SetNumGlyphs(TNumGlyphs Value);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout Value);
    // Pixels from the edge to the glyph; -1 centres glyph and caption.
    int Margin() const { return margin_; }
    void SetMargin(int Value);
    // Pixels between glyph and caption; -1 spreads them evenly.
    int Spacing() const { return spacing_; }
    void SetSpacing(int Value);
    // A transparent flat button lets its parent show through instead of painting its face.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool Value);

    // How the button paints: up, disabled, pressed (down while the mouse holds it) or
    // exclusive (down and staying down).
    TButtonState State() const { return state_; }
    // While the mouse is over a flat button.
    bool MouseInControl() const { return mouseInControl_; }
    // Where glyph and caption go, as Paint places them.
    TButtonGeometry ContentGeometry();

    // Fires OnClick; derived classes run steps before and after.
    void Click() override;
    void Dispatch(TMessage& Message) override;
    void Loaded() override;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void Paint() override;
    void SetState(TButtonState Value) { state_ = Value; }

private:
    // Tells the buttons of the same group in the parent that this one changed.
    void UpdateExclusive();
    void ButtonPressed(TMessage& Message);
    void EnabledChanged(TMessage& Message);
    void MouseEnter(TMessage& Message);
    void MouseLeave(TMessage& Message);
    // Holds or releases the mouse so that leaving a hot flat button is noticed.
    void TrackLeave(bool Value);
    bool CursorOver() const;
    // Hot exactly while flat, enabled and under the cursor.
    void UpdateTracking();
    // The state for painting: bsDisabled while disabled, never bsDisabled while enabled.
    void SyncEnabledState();
    // The room inside the frame, and the offset of a pressed button's content.
    RECT ContentRect(POINT& Offset) const;
    void PaintFrame(TCanvas& Canvas);

    // Mutable: the const Glyph() hands the strip out for editing.
    mutable TButtonGlyph glyph_;
    // The flags last, so that they share one word and a derived class's first flag can follow.
    TButtonState state_ = bsUp;
    int groupIndex_ = 0;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = false;
    bool transparent_ = true;
    bool dragging_ = false;
    bool mouseInControl_ = false;
};

} // namespace fw
