#pragma once
// The shared fixture of the controls tests: a fresh application on a manual clock, forms shown
// headlessly, and input injected through the window system and pumped, the way real input
// arrives; plus two spies (a windowed control over the EDIT class and a windowless control)
// that write what reaches them into a log.

#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/Globals.h"
#include "qeledit/framework/controls/GraphicControl.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/win/EditClass.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace fw::test {

class ControlTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetApplication();
        clock_ = &Application->UseManualClock(1000);
    }
    void TearDown() override { ResetApplication(); }

    // A form owned by the application at (FormLeft, FormTop) on the screen, Width x Height,
    // shown and pumped. Without a border (the default) the client area is the whole form.
    TForm* MakeForm(int Width = 320, int Height = 240, TFormBorderStyle Border = bsNone,
                    bool Show = true) {
        auto* form = new TForm(Application);
        form->SetBorderStyle(Border);
        form->SetBounds(FormLeft, FormTop, Width, Height);
        if (Show) {
            form->Show();
            Pump();
        }
        return form;
    }

    // Everything pending, paints and due timers included.
    void Pump() { ProcessPendingMessages(); }
    // Moves the manual clock on, delivering the timers due on the way.
    void Advance(std::uint64_t Ms) { clock_->Advance(Ms); }
    ManualClock& Clock() { return *clock_; }

    // Mouse input at (X, Y) in Control's client coordinates; each call pumps.
    POINT ScreenPoint(const TControl* Control, int X, int Y) {
        return Control->ClientToScreen(POINT{X, Y});
    }
    void MouseMove(const TControl* Control, int X, int Y) {
        const POINT p = ScreenPoint(Control, X, Y);
        InjectMouseMove(p.x, p.y);
        Pump();
    }
    void MouseDown(const TControl* Control, int X, int Y, MouseButton Button = MouseButton::Left) {
        const POINT p = ScreenPoint(Control, X, Y);
        InjectMouseMove(p.x, p.y);
        InjectMouseDown(Button, p.x, p.y);
        Pump();
    }
    void MouseUp(const TControl* Control, int X, int Y, MouseButton Button = MouseButton::Left) {
        const POINT p = ScreenPoint(Control, X, Y);
        InjectMouseMove(p.x, p.y);
        InjectMouseUp(Button, p.x, p.y);
        Pump();
    }
    void Click(const TControl* Control, int X, int Y, MouseButton Button = MouseButton::Left) {
        MouseDown(Control, X, Y, Button);
        MouseUp(Control, X, Y, Button);
    }
    void DoubleClick(const TControl* Control, int X, int Y) {
        const POINT p = ScreenPoint(Control, X, Y);
        InjectMouseMove(p.x, p.y);
        InjectDoubleClick(MouseButton::Left, p.x, p.y);
        Pump();
    }

    // Keys go to the focused window. Press: down and up; Chord: the modifiers held around it.
    void Press(TVirtualKey Key) {
        InjectKeyPress(Key);
        Pump();
    }
    void Chord(std::initializer_list<TVirtualKey> Modifiers, TVirtualKey Key) {
        for (TVirtualKey m : Modifiers)
            InjectKeyDown(m);
        InjectKeyPress(Key);
        for (auto it = std::rbegin(Modifiers); it != std::rend(Modifiers); ++it)
            InjectKeyUp(*it);
        Pump();
    }
    // Characters as WM_CHAR only (no key messages), e.g. text the keyboard cannot type.
    void TypeChars(const std::string& Text) {
        InjectText(Text);
        Pump();
    }

    // Paints every window that needs it and returns the form's backing store.
    const Surface& Paint(TCustomForm* Form) {
        UpdateAllWindows();
        const Surface* surface = GetWindowSurface(Form->Handle());
        if (surface == nullptr)
            throw Exception("The form has no surface");
        return *surface;
    }
    // Writes the form's pixels to a PNG in the temporary folder; returns the path.
    std::string SavePng(TCustomForm* Form, const std::string& FileName) {
        const std::string path = (std::filesystem::temp_directory_path() / FileName).string();
        WritePng(Paint(Form), path);
        return path;
    }

    static constexpr int FormLeft = 40;
    static constexpr int FormTop = 30;

private:
    ManualClock* clock_ = nullptr;
};

using TLog = std::vector<std::string>;

class TSpyEdit : public TWinControl {
public:
    TSpyEdit(TComponent* AOwner, TLog* Log) : TWinControl(AOwner), log_(Log) {
        SetTabStop(true);
        SetParentColor(false);
        SetBounds(0, 0, 100, 22);
    }

    std::vector<UINT> DefaultKeys; // WM_KEYDOWN codes that reached the EDIT class
    int SizeMessages = 0;
    int CancelModes = 0;
    TControl* LastCancelSender = nullptr;
    std::vector<WORD> Notifications; // EN_ codes reflected as CN_COMMAND

    using TWinControl::RecreateWnd;

    void Dispatch(TMessage& Message) override {
        switch (Message.Msg) {
        case WM_SIZE:
            ++SizeMessages;
            break;
        case CM_CANCELMODE:
            ++CancelModes;
            LastCancelSender = reinterpret_cast<TControl*>(Message.LParam);
            return;
        case CN_COMMAND:
            Notifications.push_back(HIWORD(Message.WParam));
            return;
        default:
            break;
        }
        TWinControl::Dispatch(Message);
    }
    void DefaultHandler(TMessage& Message) override {
        if (Message.Msg == WM_KEYDOWN)
            DefaultKeys.push_back(static_cast<UINT>(Message.WParam));
        TWinControl::DefaultHandler(Message);
    }

protected:
    void CreateParams(TCreateParams& Params) override {
        TWinControl::CreateParams(Params);
        CreateSubClass(Params, WC_EDITA);
    }
    void DoEnter() override {
        log_->push_back(Name() + ".DoEnter");
        TWinControl::DoEnter();
    }
    void DoExit() override {
        log_->push_back(Name() + ".DoExit");
        TWinControl::DoExit();
    }

private:
    TLog* log_;
};

class TSpyGraphic : public TGraphicControl {
public:
    TSpyGraphic(TComponent* AOwner, TLog* Log) : TGraphicControl(AOwner), log_(Log) {}

    TColor PaintColor = clRed;
    int Paints = 0;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        log_->push_back("down " + std::to_string(X) + "," + std::to_string(Y) +
                        (MouseCapture() ? " captured" : ""));
        TGraphicControl::MouseDown(Button, Shift, X, Y);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        log_->push_back("up " + std::to_string(X) + "," + std::to_string(Y));
        TGraphicControl::MouseUp(Button, Shift, X, Y);
    }
    void Click() override {
        log_->push_back("click");
        TGraphicControl::Click();
    }
    void Paint() override {
        ++Paints;
        Canvas()->Brush().SetColor(PaintColor);
        Canvas()->FillRect(RECT{0, 0, Width(), Height()});
    }

private:
    TLog* log_;
};

} // namespace fw::test
