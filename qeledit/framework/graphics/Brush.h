#pragma once
// TBrush: the colour and style used to fill areas, and the HBRUSH made from them.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/GraphicsObject.h"

namespace fw {

enum TBrushStyle { bsSolid, bsClear };

class QEL_API TBrush : public TGraphicsObject {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TBrush, TGraphicsObject>("TBrush");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TBrush>& p);

    TBrush() = default;
    ~TBrush() override;

    void Assign(const TBrush& source);
    void Assign(const TPersistent* Source) override;

    TColor Color() const { return color_; }
    // Choosing a colour makes a clear brush solid again, as the classic brush does.
    void SetColor(TColor color);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle style);

    // A solid brush of the colour, shared with every brush of that colour, or the stock null
    // brush for bsClear. Never delete it: the brush gives it back.
    HBRUSH Handle();

protected:
    void FreeHandle() override;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    HBRUSH handle_ = nullptr;
    bool ownsHandle_ = false;
};

} // namespace fw
