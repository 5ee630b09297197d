#include "qeledit/framework/controls/Application.h"

#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/Globals.h"
#include "qeledit/framework/controls/MessageDialog.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/draw/Style.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/Window.h"

#include <cstdlib>
#include <iostream>
#include <vector>

namespace fw {

TApplication* Application = nullptr;

namespace {
// The application and the screen exist before main, as in the classic framework.
const bool created = [] {
    Application = new TApplication(nullptr);
    Screen = new TScreen(nullptr);
    return true;
}();

// An error while a box shows another one (a timer that keeps failing) goes to stderr only.
bool showingException = false;

// QEL_STYLE's style name, "classic" when it is unset or names no style (said once on stderr).
std::string StyleFromEnvironment() {
    const char* value = std::getenv("QEL_STYLE");
    if (value == nullptr || *value == '\0')
        return "classic";
    if (FindStyle(value))
        return value;
    static bool told = false;
    if (!told) {
        told = true;
        std::cerr << "QEL_STYLE=" << value << " names no style; the classic style is used\n";
    }
    return "classic";
}

// Brushes made from a system colour keep the colour they were made with: giving each windowed
// control's brush its colour again makes it take the new style's.
void RefreshBrushes(TWinControl& Control) {
    if (Control.Brush()->Style() == bsSolid)
        Control.Brush()->SetColor(Control.Brush()->Color());
    for (int i = 0; i < Control.ControlCount(); ++i)
        if (auto* child = dynamic_cast<TWinControl*>(Control.Controls(i)))
            RefreshBrushes(*child);
}

} // namespace

TApplication::TApplication(TComponent* AOwner)
    : TComponent(AOwner), style_(StyleFromEnvironment()) {
    SetCurrentStyle(ResolveStyle(style_, desktopTheme_));
}

void TApplication::SetStyle(const std::string& Value) {
    const TStyle& style = ResolveStyle(Value, desktopTheme_);
    style_ = Value;
    SetCurrentStyle(style);
    if (Screen == nullptr)
        return;
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TCustomForm* form = Screen->Forms(i);
        RefreshBrushes(*form);
        if (form->HandleAllocated())
            RedrawWindow(form->Handle(), nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

void UseStyle(const std::string& Name) {
    Application->SetStyle(Name);
    setenv("QEL_STYLE", Name.c_str(), 1);
}

void TApplication::SetDesktopTheme(const std::string& Value) {
    desktopTheme_ = Value;
    SetStyle(style_);
}

TApplication::~TApplication() {
    Destroying();
    // The forms go before the clock they may still run timers on.
    DestroyComponents();
    mainForm_ = nullptr;
    // Its timer runs on the clock.
    hintController_.reset();
    manualClock_.reset();
    if (Application == this)
        Application = nullptr;
}

TCustomForm* TApplication::CreateForm(TClass FormClass) {
    if (FormClass == nullptr || !FormClass->InheritsFrom(&TCustomForm::ClassInfo))
        throw EInvalidOperation(std::string("Cannot create a form of class ") +
                                (FormClass ? FormClass->ClassName() : std::string("(none)")));
    TComponent* made = CreateComponent(FormClass, this);
    auto* form = dynamic_cast<TCustomForm*>(made);
    if (mainForm_ == nullptr)
        mainForm_ = form;
    return form;
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == mainForm_)
        mainForm_ = nullptr;
}

bool TApplication::ProcessMessage(bool Wait) {
    MSG msg;
    BOOL got = FALSE;
    try {
        got =
            Wait ? GetMessageA(&msg, nullptr, 0, 0) : PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    } catch (...) {
        // The loop's own failure (the display went away), not a handler's: it goes up to the
        // outermost loop, through every handler a modal loop runs in.
        loopError_ = std::current_exception();
        throw;
    }
    if (Wait && !got) {
        terminated_ = true;
        return true;
    }
    if (!Wait) {
        if (!got)
            return false;
        if (msg.message == WM_QUIT) {
            terminated_ = true;
            return true;
        }
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return true;
}

void TApplication::ProcessMessages() {
    while (ProcessMessage(false)) {
        if (terminated_)
            break;
    }
}

void TApplication::HandleMessage() {
    if (!ProcessMessage(false)) {
        if (onIdle_)
            onIdle_(this);
        ProcessMessage(true);
    }
}

void TApplication::Run() {
    if (mainForm_ != nullptr && showMainForm_)
        mainForm_->Show();
    while (!terminated_) {
        HandleMessage();
        if (mainForm_ == nullptr)
            terminated_ = true;
    }
}

void TApplication::Terminate() {
    if (!CloseQueryForms())
        return;
    terminated_ = true;
    PostQuitMessage(0);
}

bool TApplication::CloseQueryForms() {
    if (Screen == nullptr)
        return true;
    std::vector<TCustomForm*> forms;
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) != mainForm_)
            forms.push_back(Screen->Forms(i));
    if (mainForm_ != nullptr)
        forms.push_back(mainForm_);
    for (TCustomForm* form : forms) {
        // A query may free forms, the asked one included.
        const TControlTracker alive(form);
        if (alive.Alive() && !form->Closing() && !form->CloseQuery() && alive.Alive())
            return false;
    }
    return true;
}

void TApplication::HandleException(TObject* Sender) {
    std::exception_ptr current = std::current_exception();
    if (!current)
        return;
    if (current == loopError_)
        std::rethrow_exception(current);
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        ++exceptionCount_;
        if (onException_) {
            try {
                onException_(Sender, e);
            } catch (const std::exception& inner) {
                ShowException(inner);
            }
        } else {
            ShowException(e);
        }
    } catch (...) {
        ++exceptionCount_;
        ShowException(Exception("An exception of an unknown type was raised"));
    }
}

void TApplication::ShowException(const std::exception& E) {
    lastExceptionMessage_ = E.what();
    std::cerr << "Exception: " << lastExceptionMessage_ << '\n';
    if (!ScreenShown() || showingException)
        return;
    showingException = true;
    try {
        MessageDlg(lastExceptionMessage_, mtError, TMsgDlgButtons{mbOK});
    } catch (const std::exception& e) {
        std::cerr << "Exception: " << e.what() << '\n';
    }
    showingException = false;
}

IClock& TApplication::Clock() const {
    return GetClock();
}

ManualClock& TApplication::UseManualClock(std::uint64_t StartMs) {
    manualClock_.reset();
    manualClock_ = std::make_unique<ManualClock>(StartMs);
    return *manualClock_;
}

void ResetApplication() {
    delete Application;
    DestroyAllWindows();
    // Nothing queued may reach the next application: a quit request, input typed ahead.
    MSG msg;
    for (int i = 0; i < 100000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    }
    delete Screen;
    ResetGlobals();
    SetClock(nullptr);
    Application = new TApplication(nullptr);
    Screen = new TScreen(nullptr);
}

} // namespace fw
