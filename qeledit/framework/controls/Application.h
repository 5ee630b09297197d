#pragma once
// TApplication and the global Application: the message loop, the main form, the clock the
// window system runs on, and the place where an exception that escapes a message handler ends
// up (HandleException).
//
// ResetApplication makes a fresh Application and Screen (destroying the old ones with their
// forms and every window), so that each test starts from a clean state.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/controls/ApplicationIcon.h"
#include "qeledit/framework/controls/HintController.h"
#include "qeledit/framework/win/Clock.h"
#include "qeledit/framework/win/ClockManual.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class TCustomForm;
class TWinControl;

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class QEL_API TApplication : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TApplication, TComponent>("TApplication");
    TClass ClassType() const override { return &ClassInfo; }

    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    void Initialize() {}
    // Makes a form of FormClass owned by the application; the first one becomes the main form.
    // EInvalidOperation when FormClass is not a form class.
    TCustomForm* CreateForm(TClass FormClass);
    template <class T> void CreateForm(T*& Reference) {
        Reference = static_cast<T*>(CreateForm(&T::ClassInfo));
    }
    TCustomForm* MainForm() const { return mainForm_; }
    void SetMainForm(TCustomForm* Form) { mainForm_ = Form; }

    // Shows the main form and runs the message loop until the main form closes or Terminate.
    void Run();
    // Handles every pending message (paint and due timers included) and returns.
    void ProcessMessages();
    // Handles one message, waiting for it when none is pending.
    void HandleMessage();
    // Asks the CloseQuery of every form (the main form last, one in the middle of its Close
    // not again) and ends Run only when all agree.
    void Terminate();
    // Whether every form but those closing agrees to close; stops at the first that refuses.
    bool CloseQueryForms();
    bool Terminated() const { return terminated_; }

    // To be called from a catch block: passes the current exception to OnException when set,
    // otherwise to ShowException. An exception of the message loop itself (GetMessage failed:
    // the display is gone) is raised again instead, so that it ends the outermost loop and is
    // reported once, by whoever runs it.
    void HandleException(TObject* Sender);
    // Records the message (LastExceptionMessage) and prints it to stderr; while a person sees
    // the windows (ScreenShown), shows it in a modal error box over the active form too.
    void ShowException(const std::exception& E);
    const std::string& LastExceptionMessage() const { return lastExceptionMessage_; }
    int ExceptionCount() const { return exceptionCount_; }
    const TExceptionEvent& OnException() const { return onException_; }
    void SetOnException(TExceptionEvent Value) { onException_ = std::move(Value); }

    // The icon the window manager shows for the program's windows, one picture per size
    // (ApplicationIcon.h); a form made visible later carries it. Empty by default.
    const std::vector<TIconImage>& Icon() const { return icon_; }
    void SetIcon(std::vector<TIconImage> Value) { icon_ = std::move(Value); }

    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& Value) { title_ = Value; }
    // The look the controls paint with (draw/Style.h): "classic" (the default), "modern" or
    // "modern-dark"; QEL_STYLE names it for a program that sets none. "modern" turns dark while
    // DesktopTheme ends in "-dark". A change repaints every form; an unknown name throws
    // EInvalidOperation naming the known ones and keeps the style.
    const std::string& Style() const { return style_; }
    void SetStyle(const std::string& Value);
    // The desktop's theme name (XSETTINGS Net/ThemeName), as the live presenter reads it.
    const std::string& DesktopTheme() const { return desktopTheme_; }
    void SetDesktopTheme(const std::string& Value);
    // Shows the main form in Run (true by default).
    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool Value) { showMainForm_ = Value; }

    // The window system's clock: the steady clock, or a manual one after UseManualClock.
    IClock& Clock() const;
    // Installs a manual clock owned by the application (replacing an earlier one).
    ManualClock& UseManualClock(std::uint64_t StartMs = 0);
    // The manual clock, nullptr when the steady clock runs.
    ManualClock* ManualClockOrNull() const { return manualClock_.get(); }

    const TNotifyEvent& OnIdle() const { return onIdle_; }
    void SetOnIdle(TNotifyEvent Value) { onIdle_ = std::move(Value); }

    // Hints (HintController.h): on by default; the pauses are milliseconds on Clock().
    bool ShowHint() const { return showHint_; }
    // False hides a hint that is showing.
    void SetShowHint(bool Value);
    unsigned HintPause() const { return hintPause_; }
    void SetHintPause(unsigned Value) { hintPause_ = Value; }
    unsigned HintShortPause() const { return hintShortPause_; }
    void SetHintShortPause(unsigned Value) { hintShortPause_ = Value; }
    // 0 keeps a hint until the pointer moves on.
    unsigned HintHidePause() const { return hintHidePause_; }
    void SetHintHidePause(unsigned Value) { hintHidePause_ = Value; }
    TColor HintColor() const { return hintColor_; }
    void SetHintColor(TColor Value) { hintColor_ = Value; }
    // The long hint of the control under the pointer; a change fires OnHint.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& Value);
    const TNotifyEvent& OnHint() const { return onHint_; }
    void SetOnHint(TNotifyEvent Value) { onHint_ = std::move(Value); }
    const TShowHintEvent& OnShowHint() const { return onShowHint_; }
    void SetOnShowHint(TShowHintEvent Value) { onShowHint_ = std::move(Value); }
    void CancelHint();
    // What every windowed control passes its messages through, before handling them.
    void HintMouseMessage(TWinControl* Control, const TMessage& Message);
    // HintMouseMessage would do nothing with a message of this kind: no hint shown, no pointer
    // moved. Inline, for the path of every message.
    bool HintIgnores(UINT Msg) const {
        return hintController_ == nullptr && Msg != WM_MOUSEMOVE && Msg != WM_NCMOUSEMOVE &&
               Msg != WM_MOUSELEAVE;
    }
    THintController& HintController();
    // nullptr until the first mouse message made it; for readers that must not make it early.
    const THintController* HintControllerIfMade() const { return hintController_.get(); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool ProcessMessage(bool Wait);

    TCustomForm* mainForm_ = nullptr;
    bool terminated_ = false;
    bool showMainForm_ = true;
    std::string title_;
    std::vector<TIconImage> icon_;
    std::string style_ = "classic";
    std::string desktopTheme_;
    std::string lastExceptionMessage_;
    int exceptionCount_ = 0;
    std::exception_ptr loopError_; // the last exception the loop's own wait raised
    TExceptionEvent onException_;
    TNotifyEvent onIdle_;
    std::unique_ptr<ManualClock> manualClock_;
    bool showHint_ = true;
    unsigned hintPause_ = 500;
    unsigned hintShortPause_ = 50;
    unsigned hintHidePause_ = 2500;
    TColor hintColor_ = clInfoBk;
    std::string hint_;
    TNotifyEvent onHint_;
    TShowHintEvent onShowHint_;
    std::unique_ptr<THintController> hintController_; // made at the first mouse message
};

// Made before main runs; replaced by ResetApplication.
extern QEL_API TApplication* Application;

// What a program's --style NAME does: the application takes the style now, and QEL_STYLE is
// set to NAME so that a later application (ResetApplication) and child processes keep it.
// EInvalidOperation for an unknown name, naming the known ones.
QEL_API void UseStyle(const std::string& Name);

// Destroys the application (its forms first), the screen and every window, and makes new ones
// with the globals (NewStyleControls, SysLocale) reset and the steady clock.
QEL_API void ResetApplication();

} // namespace fw
