#pragma once
// TButton: the classic push button. Space, a click or the caption's accelerator clicks it. On its
// form, Enter clicks the default button and Esc the cancel button wherever the focus is, unless
// the focused control uses the key itself; while another button has the focus, Enter clicks that
// one instead, and it shows the default's dark frame meanwhile. A ModalResult other than mrNone
// is given to the form on each click, so that a modal form closes with it.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/ButtonControl.h"
#include "qeledit/framework/controls/Form.h"

namespace fw {

class QEL_API TButton : public TButtonControl {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TButton, TButtonControl>("TButton");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TButton>& p);

    explicit TButton(TComponent* AOwner);

    bool Default() const { return default_; }
    void SetDefault(bool Value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool Value) { cancel_ = Value; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult Value) { modalResult_ = Value; }

    // The button Enter clicks now: the focused button, or the default one while no button has
    // the focus. It shows the dark frame.
    bool ShowsDefault() const;

    // Gives the form the ModalResult, then OnClick.
    void Click() override;
    void Dispatch(TMessage& Message) override;

protected:
    void Activated() override { Click(); }
    // The accelerator clicks without moving the focus.
    void AcceleratorPressed() override { Click(); }
    void DoEnter() override;
    void DoExit() override;
    void Paint() override;

private:
    bool default_ = false;
    bool cancel_ = false;
    TModalResult modalResult_ = mrNone;
};

} // namespace fw
