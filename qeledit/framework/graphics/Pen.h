#pragma once
// TPen: the colour, width, style and mode used to draw lines and frames, and the HPEN made from
// them.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/GraphicsObject.h"

namespace fw {

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};

class QEL_API TPen : public TGraphicsObject {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TPen, TGraphicsObject>("TPen");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TPen>& p);

    TPen() = default;
    ~TPen() override;

    void Assign(const TPen& source);
    void Assign(const TPersistent* Source) override;

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // Widths below 1 are taken as 1.
    int Width() const { return width_; }
    void SetWidth(int width);
    TPenStyle Style() const { return style_; }
    void SetStyle(TPenStyle style);
    // Kept and copied; the GDI draws every pen as pmCopy.
    TPenMode Mode() const { return mode_; }
    void SetMode(TPenMode mode);

    // Owned by the pen.
    HPEN Handle();

protected:
    void FreeHandle() override;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
    HPEN handle_ = nullptr;
};

} // namespace fw
