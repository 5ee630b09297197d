/*
 * Turns a colour and a style into a GDI brush on demand and keeps it until FreeHandle drops it.
 * The setters and Assign store values and call Changed; Handle does the making, from the shared
 * pool for a solid brush and from the stock objects for a clear one. ownsHandle_ records which it
 * was.
 */
#include "qeledit/framework/graphics/Brush.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/draw/Gdi.h"
#include "qeledit/framework/graphics/SharedGdiHandles.h"

namespace fw {

void TBrush::Publish(TPropertyBuilder<TBrush>& p) {
    p.Int("Color", &TBrush::Color, &TBrush::SetColor, clWhite)
        .Enum("Style", &TBrush::Style, &TBrush::SetStyle, {"bsSolid", "bsClear"}, bsSolid);
}

TBrush::~TBrush() {
    // Called here because a base class destructor can no longer reach this override.
    FreeHandle();
}

void TBrush::Assign(const TPersistent* Source) {
    if (const auto* brush = dynamic_cast<const TBrush*>(Source))
        Assign(*brush);
    else
        TGraphicsObject::Assign(Source);
}

void TBrush::Assign(const TBrush& source) {
    if (&source == this)
        return;
    color_ = source.color_;
    style_ = source.style_;
    Changed();
}

void TBrush::SetColor(TColor color) {
    color_ = color;
    if (style_ == bsClear)
        style_ = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
    style_ = style;
    Changed();
}

HBRUSH TBrush::Handle() {
    if (handle_)
        return handle_;
    if (style_ == bsClear) {
        handle_ = GetStockObject(NULL_BRUSH);
        ownsHandle_ = false;
    } else {
        // A system colour is resolved when the handle is made, not when the colour is set.
        handle_ = TSharedGdiHandles::Instance().AcquireSolidBrush(ColorToRGB(color_));
        ownsHandle_ = true;
    }
    if (!handle_)
        throw EOutOfResources("Cannot create a brush");
    return handle_;
}

void TBrush::FreeHandle() {
    // The stock brush never came from the pool, so it must not be released to it.
    if (handle_ && ownsHandle_)
        TSharedGdiHandles::Instance().Release(handle_);
    handle_ = nullptr;
    ownsHandle_ = false;
}

} // namespace fw
