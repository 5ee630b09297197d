#include "examples/demo/HeadlessTour.h"

#include "examples/demo/ChoiceEdit.h"
#include "examples/demo/ChoiceList.h"
#include "examples/demo/ChoicePopup.h"
#include "examples/demo/DemoForm.h"
#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelSpEdit.h"
#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/Button.h"
#include "qeledit/framework/controls/MenuWindow.h"
#include "qeledit/framework/controls/MessageDialog.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/db/SQLiteDataSet.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/win/ClockManual.h"
#include "qeledit/framework/win/Input.h"
#include "qeledit/framework/win/MessageQueue.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/ScreenPicture.h"
#include "qeledit/framework/win/WindowPos.h"
#include "qeledit/framework/win/WindowTimers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

using namespace fw;

namespace {

class TTour {
public:
    TTour(TDemoForm& Form, const std::string& Folder) : form_(Form), folder_(Folder) {
        std::error_code error;
        std::filesystem::create_directories(folder_, error);
        if (error)
            throw Exception("Cannot make the folder " + folder_ + ": " + error.message());
        // Checked once here, so that Advance can use the clock without a test of its own.
        if (Application->ManualClockOrNull() == nullptr)
            throw Exception("The demo tour needs the application on a manual clock");
    }

    void Pump() { ProcessPendingMessages(); }
    void Advance(std::uint64_t Ms) {
        Application->ManualClockOrNull()->Advance(Ms);
        Pump();
    }
    // At the middle of Control unless told otherwise.
    POINT At(const TControl* Control, int X = -1, int Y = -1) {
        return Control->ClientToScreen(
            POINT{X < 0 ? Control->Width() / 2 : X, Y < 0 ? Control->Height() / 2 : Y});
    }
    void Press(const TControl* Control, int X = -1, int Y = -1) {
        const POINT p = At(Control, X, Y);
        InjectMouseMove(p.x, p.y);
        InjectMouseDown(MouseButton::Left, p.x, p.y);
        Pump();
    }
    void Release(const TControl* Control, int X = -1, int Y = -1) {
        const POINT p = At(Control, X, Y);
        InjectMouseMove(p.x, p.y);
        InjectMouseUp(MouseButton::Left, p.x, p.y);
        Pump();
    }
    void Click(const TControl* Control, int X = -1, int Y = -1) {
        Press(Control, X, Y);
        Release(Control, X, Y);
    }
    void Key(TVirtualKey Key) {
        InjectKeyPress(Key);
        Pump();
    }
    void AltKey(TVirtualKey Key) {
        InjectKey(VK_MENU, true);
        InjectKeyPress(Key);
        InjectKey(VK_MENU, false);
        Pump();
    }
    void Expect(bool Condition, const std::string& What) {
        if (!Condition)
            throw Exception("The demo tour did not reach its state: " + What);
    }

    // The screen: the form and whatever shows over it (the popup, a hint), each at its place.
    void Save(const std::string& Name) {
        const std::string path = (std::filesystem::path(folder_) / Name).string();
        WritePng(ComposeScreen(), path);
        // Added only after the write came back without an exception.
        paths_.push_back(path);
    }

    std::vector<std::string> Run() {
        TQelEdit* buttons = form_.ButtonEdit();
        TDemoChoiceEdit* choice = form_.ChoiceEdit();
        TQelFilenameEdit* file = form_.FileEdit();

        // Elsewhere: the auto-hide button of the button edit takes no room.
        file->SetFocus();
        Pump();
        Expect(!buttons->GetQelButtonByIdname("clear")->GetQelButtonCurrentlyVisible(),
               "the clear button hidden while the edit has no focus");
        Save("01-unfocused.png");

        Click(buttons);
        Expect(buttons->Focused(), "the button edit focused");
        TQelEditButton* clear = buttons->GetQelButtonByIdname("clear");
        Expect(clear->GetQelButtonCurrentlyVisible(), "the clear button shown");
        Save("02-focused.png");

        TQelEditButton* check = buttons->GetQelButtonByIdname("check");
        Click(check->QelSpeedButton());
        Expect(check->QelChecked(), "the check button checked");
        Save("03-checked.png");

        // In the edit first: its button does not take the focus, and the list closes when the
        // edit loses it.
        Click(choice, 20);
        Click(choice->DropButton()->QelSpeedButton());
        Expect(choice->QelIsPopupVisible(), "the choice list open");
        TDemoChoicePopup* popup = choice->Popup();
        const int cherry = 2;
        MouseOver(popup->List(), cherry);
        Save("04-popup-open.png");
        Click(popup->List(), 30, cherry * TDemoChoiceList::ItemHeight + 8);
        Expect(choice->Text() == "Cherry", "Cherry picked from the list");

        file->SetFocus();
        Pump();
        Key(VK_F3);
        Expect(!file->Text().empty(), "a file name from the dialog");
        Save("05-file-chosen.png");

        TQelSpeedbutton* level = form_.LevelButton();
        const std::string before = level->QelValue();
        Press(level);
        Advance(1000);
        // Held: the button is down and has been repeating its click.
        Expect(level->QelValue() != before, "the held button repeating");
        Save("06-level-held.png");
        Release(level);

        Expect(form_.FruitTable()->RecNo() == 1, "the table on its first record");
        Save("07-record-1.png");
        Click(form_.NextButton());
        Expect(form_.FruitTable()->RecNo() == 2, "the table on its second record");
        Save("08-record-2.png");

        // Resting on a button inside the edit shows that button's hint.
        TQelSpeedbutton* checkButton = check->QelSpeedButton();
        const POINT over = At(checkButton);
        InjectMouseMove(over.x, over.y);
        Pump();
        Advance(Application->HintPause());
        Expect(Application->HintController().HintShowing(), "the check button's hint shown");
        Save("09-hint.png");
        Key(VK_SHIFT); // a key hides it

        // A larger window: the edits stretch, the status line stays at the bottom.
        const int editWidth = buttons->Width();
        const int statusTop = form_.StatusPanel()->Top();
        RECT frame;
        GetWindowRect(form_.Handle(), &frame);
        SetWindowPos(form_.Handle(), nullptr, 0, 0, frame.right - frame.left + 160,
                     frame.bottom - frame.top + 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        Expect(buttons->Width() == editWidth + 160, "the button edit stretched with the window");
        Expect(form_.StatusPanel()->Top() == statusTop + 40, "the status line at the bottom");
        Save("10-resized.png");

        // Alt+E opens the Edit menu, with each command's keys beside it; in the button edit,
        // whose text is selected on entry, Cut, Copy and Delete are enabled.
        buttons->SetFocus();
        Pump();
        AltKey('E');
        Expect(MenuIsOpen(), "the Edit menu open");
        Save("11-menu-open.png");
        // Esc closes the menu and leaves the bar selected; a second Esc leaves the bar.
        Key(VK_ESCAPE);
        Expect(MenuIsOpen() && OpenMenuWindows().empty(), "the Edit menu closed, the bar kept");
        Key(VK_ESCAPE);
        Expect(!MenuIsOpen(), "the menu closed");

        // Help, About: the box is modal, so its picture is taken from inside its loop.
        current_ = this;
        SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR Id, DWORD) {
            KillTimer(nullptr, Id);
            current_->SaveAbout();
        });
        AltKey('H');
        Key('A');
        Expect(aboutSeen_, "the About box shown");
        return paths_;
    }

private:
    void SaveAbout() {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* box = dynamic_cast<TMessageForm*>(Screen->Forms(i)); box && box->Visible()) {
                aboutSeen_ = box->Message().find("version") != std::string::npos;
                Save("12-about.png");
                Key(VK_RETURN);
            }
    }

    void MouseOver(const TControl* List, int Index) {
        // 8 pixels below the line's top is near the middle of its 18; the move alone selects the
        // line.
        const POINT p = At(List, 30, Index * TDemoChoiceList::ItemHeight + 8);
        InjectMouseMove(p.x, p.y);
        Pump();
    }

    TDemoForm& form_;
    std::string folder_;
    std::vector<std::string> paths_;
    bool aboutSeen_ = false;
    static inline TTour* current_ = nullptr;
};

} // namespace

// The TTour lives only for this call and refers to Form without owning it. The paths come back in
// the order saved; after an exception the caller gets none, though pictures already written stay
// in Folder.
std::vector<std::string> RenderDemoTour(TDemoForm& Form, const std::string& Folder) {
    return TTour(Form, Folder).Run();
}
