// A derived edit with a real drop-down list: its button opens the popup through the protocol's
// hooks, a click into the list picks a value and hands it back, and a click elsewhere or
// leaving the edit closes the list without one. Input goes through the window system.

#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelPopupBase.h"
#include "qeledit/components/QelSpeedbutton.h"

#include "qeledit/framework/controls/CustomControl.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/graphics/Png.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/Paint.h"
#include "qeledit/framework/win/WindowPos.h"
#include "tests/framework/controls/ControlTestFixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace fw;

namespace {

constexpr int kItemHeight = 18;

// A list of lines; releasing the mouse over a line picks it.
class TValueList : public TCustomControl {
public:
    explicit TValueList(TComponent* AOwner) : TCustomControl(AOwner) {}

    std::vector<std::string> Items;
    std::function<void(int Index)> OnPick;

protected:
    void Paint() override {
        TCanvas& canvas = *Canvas();
        canvas.Brush().SetColor(clWindow);
        canvas.FillRect(ClientRect());
        for (std::size_t i = 0; i < Items.size(); ++i)
            canvas.TextOut(4, static_cast<int>(i) * kItemHeight + 2, Items[i]);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        TCustomControl::MouseUp(Button, Shift, X, Y);
        const int index = Y / kItemHeight;
        if (Button == mbLeft && index >= 0 && index < static_cast<int>(Items.size()) && OnPick)
            OnPick(index);
    }
};

class TListPopup : public TQelPopupBase {
public:
    explicit TListPopup(TComponent* AOwner) : TQelPopupBase(AOwner) {
        List = new TValueList(this);
        List->Items = {"Alpha", "Beta", "Gamma", "Delta"};
        SetBounds(0, 0, 160, static_cast<int>(List->Items.size()) * kItemHeight + 2);
        List->SetParent(this);
        List->SetBounds(0, 0, 158, Height() - 2); // inside the one-pixel border
        List->OnPick = [this](int Index) {
            Chosen = Index;
            QelHidePopup(true);
        };
    }
    std::string QelGetText() override {
        return Chosen < 0 ? std::string() : List->Items[static_cast<std::size_t>(Chosen)];
    }
    Variant QelGetId() override { return Chosen < 0 ? Variant::Null() : Variant(Chosen); }

    TValueList* List = nullptr;
    int Chosen = -1;
};

// Its one button opens the list, or closes it when it is open.
class TListEdit : public TQelEdit {
public:
    explicit TListEdit(TComponent* AOwner) : TQelEdit(AOwner) {
        TQelEditButton* button = QelButtons()->Add();
        button->SetQelWidth(18);
        button->SetQelCaption("v");
        button->SetQelOnClick([this](TObject*) {
            if (QelIsPopupVisible())
                QelPopupWindow()->QelHidePopup(false);
            else
                QelShowPopupWindow();
        });
    }
    TListPopup* Popup() const { return static_cast<TListPopup*>(QelPopupWindow()); }

protected:
    void QelCreatePopupWindow() override {
        if (QelPopupWindow() != nullptr)
            return;
        SetQelPopupWindow(new TListPopup(this));
        SetQelPopupButton(QelButtons()->GetQELEditButton(0));
    }
};

class QelPopupListTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm(320, 240);
        form_->SetColor(clBtnFace);
        edit_ = new TListEdit(form_);
        edit_->SetParent(form_);
        edit_->SetBounds(60, 20, 150, 24);
        edit_->SetText("Beta");
        other_ = new TEdit(form_);
        other_->SetParent(form_);
        other_->SetBounds(60, 200, 150, 24);
        Pump();
        edit_->SetFocus();
        Pump();
    }

    void OpenWithTheButton() {
        TQelSpeedbutton* inner = edit_->QelButtons()->GetQELEditButton(0)->QelSpeedButton();
        Click(inner, inner->Width() / 2, inner->Height() / 2);
    }
    void ClickItem(int Index) { Click(edit_->Popup()->List, 40, Index * kItemHeight + 8); }

    // The form and the popup, each at its place on the screen, in one picture.
    std::string SaveComposed(const std::string& FileName) {
        UpdateAllWindows();
        RECT formRect, popupRect;
        GetWindowRect(form_->Handle(), &formRect);
        GetWindowRect(edit_->Popup()->Handle(), &popupRect);
        const int left = std::min(formRect.left, popupRect.left) - 10;
        const int top = std::min(formRect.top, popupRect.top) - 10;
        const int right = std::max(formRect.right, popupRect.right) + 10;
        const int bottom = std::max(formRect.bottom, popupRect.bottom) + 10;
        Surface screen(right - left, bottom - top, 0xFF3A6EA5);
        for (auto [wnd, rect] : {std::pair{form_->Handle(), formRect},
                                 std::pair{edit_->Popup()->Handle(), popupRect}}) {
            const Surface* s = GetWindowSurface(wnd);
            if (s == nullptr)
                throw Exception("A window has no surface");
            screen.Blit(*s, RECT{0, 0, s->Width(), s->Height()}, rect.left - left, rect.top - top);
        }
        const std::string path = (std::filesystem::temp_directory_path() / FileName).string();
        WritePng(screen, path);
        return path;
    }

    TForm* form_ = nullptr;
    TListEdit* edit_ = nullptr;
    TEdit* other_ = nullptr;
};

TEST_F(QelPopupListTest, PickingAValueWithTheMouseHandsItToTheEdit) {
    const HWND active = GetActiveWindow();
    ASSERT_EQ(active, form_->Handle());
    OpenWithTheButton();
    ASSERT_TRUE(edit_->QelIsPopupVisible());
    TListPopup* popup = edit_->Popup();
    // Right edges together, directly below the edit.
    RECT popupRect, editRect;
    GetWindowRect(popup->Handle(), &popupRect);
    GetWindowRect(edit_->Handle(), &editRect);
    EXPECT_EQ(popupRect.right, editRect.right);
    EXPECT_EQ(popupRect.top, editRect.bottom);
    EXPECT_EQ(GetFocus(), edit_->Handle());
    EXPECT_EQ(GetActiveWindow(), active);
    const std::string path = SaveComposed("qel_popup_list_open.png");
    EXPECT_TRUE(std::filesystem::exists(path));

    ClickItem(2);
    EXPECT_FALSE(edit_->QelIsPopupVisible());
    EXPECT_FALSE(IsWindowVisible(popup->Handle()));
    EXPECT_EQ(edit_->Text(), "Gamma");
    EXPECT_EQ(edit_->SelStart(), 0);
    EXPECT_EQ(edit_->SelLength(), 5);
    EXPECT_EQ(popup->QelGetId(), Variant(2));
    // Neither showing nor the click moved the activation or the focus.
    EXPECT_EQ(GetFocus(), edit_->Handle());
    EXPECT_EQ(GetActiveWindow(), active);

    // The same window opens again and gives another value.
    OpenWithTheButton();
    EXPECT_EQ(edit_->Popup(), popup);
    ClickItem(0);
    EXPECT_EQ(edit_->Text(), "Alpha");
}

TEST_F(QelPopupListTest, TheButtonClosesAnOpenListAgain) {
    OpenWithTheButton();
    ASSERT_TRUE(edit_->QelIsPopupVisible());
    // Its press does not cancel the popup first (which would make the click open it again).
    OpenWithTheButton();
    EXPECT_FALSE(edit_->QelIsPopupVisible());
    EXPECT_EQ(edit_->Text(), "Beta");
}

TEST_F(QelPopupListTest, AClickElsewhereClosesTheListWithoutAValue) {
    OpenWithTheButton();
    ASSERT_TRUE(edit_->QelIsPopupVisible());
    Click(form_, 300, 120); // the bare form: a cancel mode, the focus stays
    EXPECT_FALSE(edit_->QelIsPopupVisible());
    EXPECT_EQ(edit_->Text(), "Beta");
    EXPECT_EQ(GetFocus(), edit_->Handle());

    OpenWithTheButton();
    ASSERT_TRUE(edit_->QelIsPopupVisible());
    Click(other_, 20, 10);
    EXPECT_FALSE(edit_->QelIsPopupVisible());
    EXPECT_EQ(edit_->Text(), "Beta");
}

TEST_F(QelPopupListTest, LeavingTheEditClosesTheListWithoutAValue) {
    OpenWithTheButton();
    ASSERT_TRUE(edit_->QelIsPopupVisible());
    other_->SetFocus();
    Pump();
    ASSERT_EQ(GetFocus(), other_->Handle());
    EXPECT_FALSE(edit_->QelIsPopupVisible());
    EXPECT_EQ(edit_->Text(), "Beta");
    EXPECT_EQ(edit_->Popup()->Chosen, -1);
}

} // namespace
