#pragma once
// TGraphic: an image a canvas can draw (TCanvas::Draw and StretchDraw call Draw). Persistent, so
// that a form file can hold one as a component's sub-object (Glyph.Data = {...}).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/classes/Persistent.h"

#include <functional>

namespace fw {

class TCanvas;

class QEL_API TGraphic : public TPersistent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TGraphic, TPersistent>("TGraphic");
    TClass ClassType() const override { return &ClassInfo; }

    TGraphic() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const = 0;
    // Transparent images leave the canvas showing where they hold their transparent colour.
    bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool transparent);

    std::function<void(TGraphic* sender)> OnChange;

protected:
    friend class TCanvas;
    // Draws the image stretched over rect (right and bottom excluded).
    virtual void Draw(TCanvas& canvas, const RECT& rect) = 0;
    virtual void Changed();

    bool transparent_ = false;
};

} // namespace fw
