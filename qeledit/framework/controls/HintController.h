#pragma once
// The application's hints. Every windowed control passes its mouse and key messages through
// MouseMessage. When the pointer rests on a control with a hint (the nearest control with a
// non-empty Hint, from the one under the pointer up through its parents) and hints are on (the
// application's ShowHint and that control's), the hint window opens below the pointer after
// HintPause on the application clock, and closes after HintHidePause; moving on to another
// control shows its hint after HintShortPause while one was just shown. A press, a key, the
// wheel, or the pointer leaving the control hides it. A hint "short|long" shows the short part;
// the long part becomes Application->Hint.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/controls/Control.h"
#include "qeledit/framework/controls/ControlsTracker.h"

#include <functional>
#include <memory>
#include <string>

namespace fw {

class THintWindow;
class TTimer;
class TWinControl;

// What OnShowHint may change before the window opens.
struct QEL_API THintInfo {
    TControl* HintControl = nullptr;
    POINT HintPos;        // screen point of the window's top left
    int HintMaxWidth = 0; // where lines break
    TColor HintColor = clInfoBk;
    int HideTimeout = 0; // milliseconds; 0 keeps it until the pointer moves on
    std::string HintStr;
};
using TShowHintEvent =
    std::function<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)>;

// The text before the first '|', and the text after it (the whole hint without one).
QEL_API std::string GetShortHint(const std::string& Hint);
QEL_API std::string GetLongHint(const std::string& Hint);

class QEL_API THintController {
public:
    THintController();
    ~THintController();

    void MouseMessage(TWinControl* Target, const TMessage& Message);
    // Hides the hint; it comes back only when the pointer moves on to another control.
    void Cancel();
    // nullptr until a hint was shown.
    THintWindow* Window() const { return window_.get(); }
    bool HintShowing() const;
    TControl* HintControl() const { return tracker_.Alive() ? control_ : nullptr; }

private:
    enum class Phase { Idle, Waiting, Showing };
    void SetHintControl(TControl* Control, bool Transit = false);
    void Start(unsigned Ms, Phase Next);
    void TimerFired();
    void Show();

    TControl* control_ = nullptr;
    TControlTracker tracker_{nullptr};
    Phase phase_ = Phase::Idle;
    bool justShown_ = false; // a hint closed by moving on: the next one comes sooner
    std::unique_ptr<TTimer> timer_;
    std::unique_ptr<THintWindow> window_;
};

} // namespace fw
