#pragma once
// TScrollBar: a stand-alone scroll bar (Kind horizontal or vertical) over a range Min..Max.
// The arrows move by SmallChange, a press in the track by LargeChange towards the pointer, the
// thumb is dragged; an arrow or the track held repeats after 400 ms, then every 100 ms, on the
// application's clock. With the focus, the arrow keys, PgUp/PgDn and Home/End move it; the wheel
// moves it three small changes a notch. Every move goes through OnScroll (which may change the
// position it lands on), then OnChange when the position changed.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/CustomControl.h"
#include "qeledit/framework/controls/ScrollBarPaint.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};

QEL_API const std::vector<std::string>& ScrollBarKindNames();

using TScrollEvent = std::function<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

class QEL_API TScrollBar : public TCustomControl {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TScrollBar, TCustomControl>("TScrollBar");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TScrollBar>& p);

    // Horizontal, 121 x 16, range 0..100, a tab stop.
    explicit TScrollBar(TComponent* AOwner);

    TScrollBarKind Kind() const { return kind_; }
    // Swaps width and height, as the bar turns.
    void SetKind(TScrollBarKind Value);
    int Min() const { return min_; }
    void SetMin(int Value);
    int Max() const { return max_; }
    void SetMax(int Value);
    // Kept within Min..Max less the page; OnChange when it changes.
    int Position() const { return position_; }
    void SetPosition(int Value);
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int Value) { smallChange_ = Value; }
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int Value) { largeChange_ = Value; }
    // The values one page shows, for the thumb's length (0: a square thumb).
    int PageSize() const { return pageSize_; }
    void SetPageSize(int Value);
    // All at once; EInvalidOperation when AMin > AMax.
    void SetParams(int APosition, int AMin, int AMax);

    const TNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent Value) { onChange_ = std::move(Value); }
    const TScrollEvent& OnScroll() const { return onScroll_; }
    void SetOnScroll(TScrollEvent Value) { onScroll_ = std::move(Value); }

    void Dispatch(TMessage& Message) override;

protected:
    void Loaded() override;
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) override;
    // A horizontal bar follows the horizontal wheel too, to the right for a positive turn.
    bool DoMouseHWheel(TShiftState Shift, int WheelDelta, POINT MousePos) override;
    // Moves as Code says (ScrollPos for scPosition and scTrack) through OnScroll.
    virtual void Scroll(TScrollCode Code, int ScrollPos);

private:
    TScrollBarRange Range() const;
    TScrollBarGeometry Geometry() const;
    // The held part's step, once; false when the pointer has left it (nothing to repeat).
    bool StepHeldPart();
    void StopHolding();

    TScrollBarKind kind_ = sbHorizontal;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int smallChange_ = 1;
    int largeChange_ = 1;
    int pageSize_ = 0;
    TNotifyEvent onChange_;
    TScrollEvent onScroll_;
    TScrollBarPart held_ = TScrollBarPart::None;
    POINT pointer_{};    // last pointer position while a part is held
    int dragOffset_ = 0; // from the thumb's leading edge to the pointer
};

} // namespace fw
