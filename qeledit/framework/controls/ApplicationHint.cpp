// The application's hint settings and the way into its hint controller.

#include "qeledit/framework/controls/Application.h"

namespace fw {

void TApplication::SetShowHint(bool Value) {
    showHint_ = Value;
    if (!Value)
        CancelHint();
}

void TApplication::SetHint(const std::string& Value) {
    if (Value == hint_)
        return;
    hint_ = Value;
    if (onHint_)
        onHint_(this);
}

void TApplication::CancelHint() {
    if (hintController_ != nullptr)
        hintController_->Cancel();
}

THintController& TApplication::HintController() {
    if (hintController_ == nullptr)
        hintController_ = std::make_unique<THintController>();
    return *hintController_;
}

void TApplication::HintMouseMessage(TWinControl* Control, const TMessage& Message) {
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_MOUSELEAVE:
        HintController().MouseMessage(Control, Message);
        break;
    default:
        // Presses and keys only matter once there is a hint to hide.
        if (hintController_ != nullptr)
            hintController_->MouseMessage(Control, Message);
        break;
    }
}

} // namespace fw
