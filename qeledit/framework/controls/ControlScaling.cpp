// Scaling controls by a factor: what a form designed at one resolution does on a screen of
// another (TCustomForm::Loaded), and what ScaleBy asks.

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/controls/Control.h"
#include "qeledit/framework/controls/ControlsSizeConstraints.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/graphics/Font.h"
#include "qeledit/framework/win/ScreenResolution.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fw {

namespace {

// Value * Multiplier / Divider, rounded half away from zero. Edges are scaled, not sizes: two
// controls that share an edge share the scaled one.
int ScaledEdge(int Value, int Multiplier, int Divider) {
    const std::int64_t n = static_cast<std::int64_t>(Value) * Multiplier;
    const std::int64_t half = Divider / 2;
    return static_cast<int>(n >= 0 ? (n + half) / Divider : -((-n + half) / Divider));
}

// A limit of 0 means none and stays none.
int ScaledLimit(int Value, int Multiplier, int Divider) {
    return Value == 0 ? 0 : std::max(1, ScaledEdge(Value, Multiplier, Divider));
}

// While a form scales from its design to the screen: only the fonts the form file gave are in
// design pixels; a font it did not give was made at the screen's resolution already.
bool scalingFromDesign = false;

} // namespace

void TControl::ScaleBy(int Multiplier, int Divider) {
    if (Multiplier <= 0 || Divider <= 0 || Multiplier == Divider)
        return;
    ChangeScale(Multiplier, Divider, BoundsRect());
}

void TControl::ChangeScale(int Multiplier, int Divider, const RECT& Original) {
    ScaleConstraintsAndFont(Multiplier, Divider);
    const int left = ScaledEdge(Original.left, Multiplier, Divider);
    const int top = ScaledEdge(Original.top, Multiplier, Divider);
    SetBounds(left, top, ScaledEdge(Original.right, Multiplier, Divider) - left,
              ScaledEdge(Original.bottom, Multiplier, Divider) - top);
}

void TControl::ScaleConstraintsAndFont(int Multiplier, int Divider) {
    if (constraints_ != nullptr) {
        // Maxima first, so that a growing minimum never meets the old maximum.
        TSizeConstraints& c = *constraints_;
        const int minWidth = ScaledLimit(c.MinWidth(), Multiplier, Divider);
        const int minHeight = ScaledLimit(c.MinHeight(), Multiplier, Divider);
        const int maxWidth = ScaledLimit(c.MaxWidth(), Multiplier, Divider);
        const int maxHeight = ScaledLimit(c.MaxHeight(), Multiplier, Divider);
        c.SetMinWidth(0);
        c.SetMinHeight(0);
        c.SetMaxWidth(maxWidth);
        c.SetMaxHeight(maxHeight);
        c.SetMinWidth(minWidth);
        c.SetMinHeight(minHeight);
    }
    if (!parentFont_ && (!scalingFromDesign || Font()->HasDesignHeight()))
        Font()->SetHeight(ScaledEdge(Font()->Height(), Multiplier, Divider));
}

// The children's bounds are taken before this control's new size moves the anchored and aligned
// ones: each is scaled from where it was, and the aligned ones dock again as they change.
std::vector<std::pair<TControl*, RECT>> TWinControl::ChildBounds() const {
    std::vector<std::pair<TControl*, RECT>> children;
    children.reserve(static_cast<std::size_t>(ControlCount()));
    for (int i = 0; i < ControlCount(); ++i)
        children.emplace_back(Controls(i), Controls(i)->BoundsRect());
    return children;
}

void TWinControl::ScaleChildren(int Multiplier, int Divider,
                                const std::vector<std::pair<TControl*, RECT>>& Children) {
    for (const auto& [child, bounds] : Children)
        child->ChangeScale(Multiplier, Divider, bounds);
}

void TWinControl::ChangeScale(int Multiplier, int Divider, const RECT& Original) {
    const auto children = ChildBounds();
    TControl::ChangeScale(Multiplier, Divider, Original);
    ScaleChildren(Multiplier, Divider, children);
}

// A form keeps its place on the screen and its frame: its client area is what scales.
void TCustomForm::ChangeScale(int Multiplier, int Divider, const RECT&) {
    const auto children = ChildBounds();
    ScaleConstraintsAndFont(Multiplier, Divider);
    const int clientWidth = ClientWidth();
    const int clientHeight = ClientHeight();
    SetClientWidth(ScaledEdge(clientWidth, Multiplier, Divider));
    SetClientHeight(ScaledEdge(clientHeight, Multiplier, Divider));
    ScaleChildren(Multiplier, Divider, children);
}

void TCustomForm::SetPixelsPerInch(int Value) {
    if (Value < kMinPixelsPerInch || Value > kMaxPixelsPerInch)
        throw EInvalidOperation("A form designed at " + IntToStr(Value) +
                                " dots per inch is out of range (" + IntToStr(kMinPixelsPerInch) +
                                " to " + IntToStr(kMaxPixelsPerInch) + ")");
    // Read from a form file, it says what the file was designed at, for Loaded to scale from.
    if (ComponentState().Contains(csLoading))
        loadedPixelsPerInch_ = Value;
    else
        pixelsPerInch_ = Value;
}

void TCustomForm::ScaleToScreen() {
    // A form file that does not say was designed at 96, as every form was before it could say.
    const int designed = loadedPixelsPerInch_ != 0 ? loadedPixelsPerInch_ : kDesignPixelsPerInch;
    loadedPixelsPerInch_ = 0;
    const int screen = ScreenPixelsPerInch();
    pixelsPerInch_ = designed;
    if (!scaled_ || designed == screen)
        return;
    scalingFromDesign = true;
    const TScopeGuard restore([] { scalingFromDesign = false; });
    ScaleBy(screen, designed);
    pixelsPerInch_ = screen;
}

} // namespace fw
