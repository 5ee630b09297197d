#pragma once
// The smallest action a control can pass to its data link: something that can say whether it
// acts on a target, act on it, and update its own state from it. Held here until the classes
// layer offers its own action class.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Component.h"

namespace fw {

class QEL_API TBasicAction : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TBasicAction, TComponent>("TBasicAction");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}

    virtual bool HandlesTarget(TObject*) const { return false; }
    virtual void ExecuteTarget(TObject*) {}
    virtual void UpdateTarget(TObject*) {}
    // Runs OnExecute; false when it is not set.
    virtual bool Execute();

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool Value) { enabled_ = Value; }
    const TNotifyEvent& OnExecute() const { return onExecute_; }
    void SetOnExecute(TNotifyEvent Value) { onExecute_ = std::move(Value); }

private:
    bool enabled_ = true;
    TNotifyEvent onExecute_;
};

} // namespace fw
