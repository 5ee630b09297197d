#pragma once
// TCanvas: drawing with a font, a brush and a pen on a device context. The canvas selects the
// handles of its font, brush and pen into the DC when a drawing call needs them, reselects one
// after it changes, and puts the DC's own objects back before the DC is detached. An attached DC
// is not owned; a derived canvas that makes its DC on demand overrides CreateHandle (and frees
// its DC itself). The canvas keeps the OnChange slots of its font, brush and pen for itself.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/WinTypes.h"
#include "qeledit/framework/graphics/Brush.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/Font.h"
#include "qeledit/framework/graphics/Pen.h"

#include <functional>
#include <string>

namespace fw {

class TGraphic;

class QEL_API TCanvas {
public:
    TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas();

    // Handle() makes the DC through CreateHandle when none is attached; EInvalidOperation
    // ("Canvas does not allow drawing") when there is still none.
    HDC Handle();
    // Attaches a DC (null detaches); the previous DC gets its own objects back first.
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return handle_ != nullptr; }

    TFont& Font() { return font_; }
    TBrush& Brush() { return brush_; }
    TPen& Pen() { return pen_; }
    void SetFont(const TFont& font) { font_.Assign(font); }
    void SetBrush(const TBrush& brush) { brush_.Assign(brush); }
    void SetPen(const TPen& pen) { pen_.Assign(pen); }

    void FillRect(const RECT& rect);
    // Fills rect with a brush of the caller's (a system colour's stock brush, say), leaving the
    // canvas's own brush as it is.
    void FillRect(const RECT& rect, HBRUSH brush);
    void FrameRect(const RECT& rect);
    void Rectangle(int left, int top, int right, int bottom);
    void Rectangle(const RECT& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    POINT PenPos();
    void SetPenPos(POINT pos) { MoveTo(pos.x, pos.y); }
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor color);

    // Text in the font's colour; a solid brush fills the character cells behind it. The pen
    // position moves to the end of the text.
    void TextOut(int x, int y, const std::string& text);
    // Fills rect with the brush (unless bsClear) and draws the text at (x, y) clipped to rect.
    void TextRect(const RECT& rect, int x, int y, const std::string& text);
    SIZE TextExtent(const std::string& text);
    int TextWidth(const std::string& text) { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) { return TextExtent(text).cy; }
    // ExtTextOut options added to every text call (ETO_RTLREADING for right-to-left reading).
    int TextFlags() const { return textFlags_; }
    void SetTextFlags(int flags) { textFlags_ = flags; }

    void Draw(int x, int y, TGraphic& graphic);
    void StretchDraw(const RECT& rect, TGraphic& graphic);
    // Copies from another canvas with CopyMode (SRCCOPY by default), stretching as needed.
    void CopyRect(const RECT& dest, TCanvas& source, const RECT& sourceRect);
    DWORD CopyMode() const { return copyMode_; }
    void SetCopyMode(DWORD mode) { copyMode_ = mode; }

    // One GUI thread: locking only counts.
    void Lock() { ++lockCount_; }
    void Unlock() { --lockCount_; }
    int LockCount() const { return lockCount_; }

    std::function<void(TCanvas* sender)> OnChange;
    std::function<void(TCanvas* sender)> OnChanging;

protected:
    virtual void CreateHandle() {}
    virtual void Changing();
    virtual void Changed();

private:
    // The DC with the font, brush and pen (bits 1, 2, 4 of needs) selected.
    HDC Require(int needs);
    void DeselectHandles();

    TFont font_;
    TBrush brush_;
    TPen pen_;
    HDC handle_ = nullptr;
    // The DC's own objects, put back before the DC is detached.
    HGDIOBJ originalFont_ = nullptr;
    HGDIOBJ originalBrush_ = nullptr;
    HGDIOBJ originalPen_ = nullptr;
    int valid_ = 0; // the needs bits selected and current
    int textFlags_ = 0;
    DWORD copyMode_ = 0x00CC0020; // SRCCOPY
    int lockCount_ = 0;
};

} // namespace fw
