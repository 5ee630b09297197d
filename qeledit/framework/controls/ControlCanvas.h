#pragma once
// TControlCanvas: a canvas that draws on a control. Without an attached DC it gets one for the
// control (its window's DC, or its parent's moved to the control's origin for a windowless
// control) and releases it in FreeHandle. A DC attached with SetHandle (BeginPaint's) is not
// owned.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/graphics/Canvas.h"

#include <memory>
#include <optional>

namespace fw {

class TControl;

class QEL_API TControlCanvas : public TCanvas {
public:
    TControlCanvas() = default;
    ~TControlCanvas() override;

    TControl* Control() const { return control_; }
    // Frees the DC the canvas made for the previous control.
    void SetControl(TControl* AControl);
    // Attaches a DC that the caller owns (null detaches), freeing one the canvas made.
    void SetHandle(HDC DC);
    // Releases the DC the canvas made; an attached DC is only detached.
    void FreeHandle();
    // Right-to-left reading text flags from the control's UseRightToLeftReading.
    void UpdateTextFlags();

protected:
    void CreateHandle() override;

private:
    TControl* control_ = nullptr;
    HDC ownedDc_ = nullptr;
    HWND ownedWnd_ = nullptr;
};

// The canvas a control keeps, made on first use: most controls of a large form are never painted,
// and a canvas with its font, brush and pen is several hundred bytes. A paint of a control that
// has none yet borrows one (TLazyControlPaint), so that a control drawn only in its paints never
// keeps one.
class QEL_API TLazyControlCanvas {
public:
    // The canvas of Control, the owner of this one: the borrowed one during a paint that
    // borrows, else its own, made on this call if needed.
    TControlCanvas* Get(TControl* Control) const;
    // Releases the DC of a canvas that was made.
    void FreeHandle();

private:
    friend class TLazyControlPaint;
    mutable std::unique_ptr<TControlCanvas> canvas_;
};

// One paint of a control on its canvas: attaches the paint DC with the control's font and colour,
// and detaches it again however the paint ends (also when it throws).
class QEL_API TControlPaintScope {
public:
    TControlPaintScope(TControlCanvas& Canvas, HDC DC, const TControl& Control);
    ~TControlPaintScope();
    TControlPaintScope(const TControlPaintScope&) = delete;
    TControlPaintScope& operator=(const TControlPaintScope&) = delete;

private:
    TControlCanvas& canvas_;
};

// One paint of a control on its kept canvas or, when it keeps none, on a canvas borrowed for the
// paint from a pool that all controls share and given back afresh (pen, brush, flags and copy
// mode as a new canvas has them), so that no paint sees what another left.
class TLazyControlPaint {
public:
    TLazyControlPaint(TLazyControlCanvas& Canvas, HDC DC, const TControl& Control);
    ~TLazyControlPaint();
    TLazyControlPaint(const TLazyControlPaint&) = delete;
    TLazyControlPaint& operator=(const TLazyControlPaint&) = delete;

private:
    static TControlCanvas& Borrow(TLazyControlCanvas& Canvas, const TControl& Control);

    TLazyControlCanvas& lazy_;
    TControlCanvas& canvas_;
    bool borrowed_;
    std::optional<TControlPaintScope> scope_;
};

} // namespace fw
