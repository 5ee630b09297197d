#pragma once
// The shared fixture of the controls tests: the headless harness (a fresh application on a
// manual clock, forms shown headlessly, and input injected through the window system and pumped,
// the way real input arrives); plus two spies (a windowed control over the EDIT class and a
// windowless control) that write what reaches them into a log.

#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/Globals.h"
#include "qeledit/framework/controls/GraphicControl.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/graphics/Color.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/testing/HeadlessHarness.h"
#include "qeledit/framework/win/EditClass.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace fw::test {

class ControlTestFixture : public ::testing::Test, public fw::THeadlessHarness {
protected:
    void TearDown() override { Stop(); }

    // Writes the form's pixels to a PNG in the temporary folder; returns the path.
    std::string SavePng(TCustomForm* Form, const std::string& FileName) {
        return THeadlessHarness::SavePng(
            Form, (std::filesystem::temp_directory_path() / FileName).string());
    }
};

// A colour as the harness reads pixels: 0xRRGGBB.
inline std::uint32_t Rgb(TColor Color) {
    const COLORREF c = ColorToRGB(Color);
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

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
