#pragma once
// TSizeConstraints: the smallest and largest size a control may take; 0 means no limit.
// SetBounds applies them.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Persistent.h"

namespace fw {

class TControl;

class QEL_API TSizeConstraints : public TPersistent {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TSizeConstraints, TPersistent>("TSizeConstraints");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TSizeConstraints>& p);

    // Control (may be null) is resized again when a limit changes.
    explicit TSizeConstraints(TControl* Control = nullptr);

    int MinWidth() const { return minWidth_; }
    int MaxWidth() const { return maxWidth_; }
    int MinHeight() const { return minHeight_; }
    int MaxHeight() const { return maxHeight_; }
    // Negative limits raise EInvalidOperation. A maximum below the minimum lifts the minimum
    // down to it, and a minimum above the maximum lifts the maximum, as the classic class does.
    void SetMinWidth(int Value);
    void SetMaxWidth(int Value);
    void SetMinHeight(int Value);
    void SetMaxHeight(int Value);

    // The width and height after the limits.
    int ConstrainWidth(int Width) const;
    int ConstrainHeight(int Height) const;

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

    TNotifyEvent OnChange;

private:
    void Change();

    TControl* control_;
    int minWidth_ = 0;
    int maxWidth_ = 0;
    int minHeight_ = 0;
    int maxHeight_ = 0;
};

} // namespace fw
