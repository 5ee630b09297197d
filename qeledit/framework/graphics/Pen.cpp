/*
 * Keeps line attributes and makes the GDI pen from them only when Handle is called. The setters
 * and Assign store the new values, then call the base's Changed, which frees the old handle
 * through FreeHandle before it calls OnChange. A handle obtained earlier is therefore dead after a
 * setter has run, even one that set the same value.
 */
#include "qeledit/framework/graphics/Pen.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/draw/Gdi.h"

namespace fw {

void TPen::Publish(TPropertyBuilder<TPen>& p) {
    // Each list names the enumerators in their declared order; a new enumerator needs its name at
    // the same place.
    p.Int("Color", &TPen::Color, &TPen::SetColor, clBlack)
        .Enum("Mode", &TPen::Mode, &TPen::SetMode,
              {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
               "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
               "pmNotMask", "pmXor", "pmNotXor"},
              pmCopy)
        .Enum(
            "Style", &TPen::Style, &TPen::SetStyle,
            {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"},
            psSolid)
        .Int("Width", &TPen::Width, &TPen::SetWidth, 1);
}

TPen::~TPen() {
    FreeHandle();
}

void TPen::Assign(const TPersistent* Source) {
    if (const auto* pen = dynamic_cast<const TPen*>(Source))
        Assign(*pen);
    else
        TGraphicsObject::Assign(Source);
}

void TPen::Assign(const TPen& source) {
    if (&source == this)
        return;
    // The fields are copied before the single Changed, so a listener does not see a half-copied
    // pen.
    color_ = source.color_;
    width_ = source.width_;
    style_ = source.style_;
    mode_ = source.mode_;
    Changed();
}

void TPen::SetColor(TColor color) {
    color_ = color;
    Changed();
}

void TPen::SetWidth(int width) {
    width_ = width < 1 ? 1 : width;
    Changed();
}

void TPen::SetStyle(TPenStyle style) {
    style_ = style;
    Changed();
}

void TPen::SetMode(TPenMode mode) {
    mode_ = mode;
    Changed();
}

HPEN TPen::Handle() {
    if (handle_)
        return handle_;
    // Indexed by TPenStyle, so the order must match the enum: psClear is 5 and gives PS_NULL.
    static constexpr int kStyles[] = {PS_SOLID,      PS_DASH, PS_DOT,        PS_DASHDOT,
                                      PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    handle_ = CreatePen(kStyles[style_], width_, ColorToRGB(color_));
    if (!handle_)
        throw EOutOfResources("Cannot create a pen");
    return handle_;
}

void TPen::FreeHandle() {
    if (handle_)
        DeleteObject(handle_);
    // Cleared so that the next Handle call makes a new pen and a second FreeHandle does nothing.
    handle_ = nullptr;
}

} // namespace fw
