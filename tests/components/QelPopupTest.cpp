// The popup window protocol: the popup base (construction, window parameters, showing without
// activation, hiding and its listener) and the edit's side (placement on the screen, taking the
// value back, cancel mode, leaving the edit).

#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelPopupBase.h"
#include "qeledit/components/QelSpeedbutton.h"

#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/win/InputFocus.h"
#include "qeledit/framework/win/MessageBeep.h"
#include "qeledit/framework/win/SystemMetrics.h"
#include "qeledit/framework/win/Window.h"
#include "qeledit/framework/win/WindowPos.h"
#include "tests/framework/controls/ControlTestFixture.h"

#include <string>
#include <vector>

using namespace fw;

namespace {

// A popup whose value is set by the test; a panel inside stands for its content.
class TValuePopup : public TQelPopupBase {
public:
    // The panel has the popup as both owner and parent, which lets the cancel mode tests use it as
    // a sender that lies inside the popup.
    explicit TValuePopup(TComponent* AOwner) : TQelPopupBase(AOwner) {
        Content = new TPanel(this);
        Content->SetParent(this);
        Content->SetBounds(4, 4, 60, 30);
    }
    std::string QelGetText() override { return Value; }
    Variant QelGetId() override { return Variant(Id); }

    std::string Value = "picked";
    int Id = 7;
    TPanel* Content = nullptr;
};

// A derived edit as the protocol expects one: it makes its popup on the first showing, with
// itself as owner, and names its first button as the popup button.
class TPopupEdit : public TQelEdit {
public:
    explicit TPopupEdit(TComponent* AOwner) : TQelEdit(AOwner) {}

    bool MakePopup = true;
    bool WithButton = true;
    bool Accept = true;
    // The size is read only when the hook makes a popup. Changing it later does not resize a popup
    // that already exists.
    int PopupWidth = 400;
    int PopupHeight = 200;
    // Counts calls of the creation hook, not popups made: it rises even when the hook returns
    // without making one.
    int Creations = 0;
    int Paints = 0;
    std::vector<std::string> Log;

    TValuePopup* Popup() const { return static_cast<TValuePopup*>(QelPopupWindow()); }
    // Installs a popup made by the test, which may have an owner other than this edit.
    void SetPopup(TQelPopupBase* Value) { SetQelPopupWindow(Value); }

    void QelCreatePopupWindow() override {
        ++Creations;
        if (!MakePopup || QelPopupWindow() != nullptr)
            return;
        // The edit is the owner, so it becomes the popup's parent as well and the popup's window
        // is owned by the edit's form.
        auto* popup = new TValuePopup(this);
        popup->SetBounds(0, 0, PopupWidth, PopupHeight);
        SetQelPopupWindow(popup);
        // Without a button the popup button stays null, a state the cancel mode tests ask for
        // through WithButton.
        if (WithButton && QelButtons()->Count() > 0)
            SetQelPopupButton(QelButtons()->GetQELEditButton(0));
    }
    bool QelCanSetValueFromPopup() override {
        // The entry records that the edit asked at all, so a test can tell a refused value from
        // one that was never offered.
        Log.push_back("can set");
        return Accept;
    }
    void Dispatch(TMessage& Message) override {
        // Counted before the message is passed on, so tests can see whether a call repainted the
        // edit at once, without pumping messages.
        if (Message.Msg == WM_PAINT)
            ++Paints;
        TQelEdit::Dispatch(Message);
    }
};

// Records each hide with its sender and flag. The slot holds a pointer to the spy, so the spy must
// stay alive and in place for as long as a popup may call it.
struct HideSpy {
    std::vector<std::pair<TObject*, bool>> Calls;
    TQelHidePopupEvent Slot() {
        return
            [this](TObject* Sender, bool UseNewValue) { Calls.emplace_back(Sender, UseNewValue); };
    }
};

class QelPopupTest : public test::ControlTestFixture {
protected:
    // Each test starts with the edit focused, holding "before" and one button, and with a second
    // edit that can take the focus away. The messages are pumped before SetFocus so that the
    // windows have settled by then.
    void SetUp() override {
        ControlTestFixture::SetUp();
        form_ = MakeForm(320, 240);
        other_ = new TEdit(form_);
        other_->SetParent(form_);
        other_->SetBounds(10, 200, 80, 24);
        edit_ = new TPopupEdit(form_);
        edit_->SetParent(form_);
        edit_->SetBounds(100, 20, 150, 24);
        edit_->QelButtons()->Add();
        edit_->SetText("before");
        Pump();
        edit_->SetFocus();
        Pump();
    }
    void TearDown() override {
        // The screen size outlives a test, and the placement tests change it, so it is put back
        // for whichever test runs next.
        SetScreenSize(1024, 768);
        ControlTestFixture::TearDown();
    }

    // In screen coordinates. The edit must already have its popup, because the pointer is used
    // unchecked.
    RECT PopupRect() {
        RECT r;
        GetWindowRect(edit_->Popup()->Handle(), &r);
        return r;
    }
    // The speed button inside the first button item. This is the control that arrives as the
    // sender of a cancel mode, not the item itself.
    TQelSpeedbutton* PopupButtonInner() const {
        return edit_->QelButtons()->GetQELEditButton(0)->QelSpeedButton();
    }

    TForm* form_ = nullptr;
    TEdit* other_ = nullptr;
    TPopupEdit* edit_ = nullptr;
};

TEST_F(QelPopupTest, AFreshPopupIsAHiddenContainerOnItsOwner) {
    TQelPopupBase popup(edit_);
    EXPECT_FALSE(popup.Visible());
    EXPECT_EQ(popup.Width(), 400);
    EXPECT_EQ(popup.Height(), 200);
    EXPECT_FALSE(popup.Ctl3D());
    EXPECT_FALSE(popup.ParentCtl3D());
    EXPECT_EQ(popup.Parent(), edit_);
    EXPECT_EQ(popup.QelInstanceOwner(), edit_);
    for (TControlStyleItem item : {csAcceptsControls, csNoDesignVisible, csReplicatable})
        EXPECT_TRUE(popup.ControlStyle().Contains(item)) << item;
    EXPECT_FALSE(popup.OnHidePopup());
    EXPECT_EQ(popup.QelGetText(), "");
    EXPECT_TRUE(popup.QelGetId().IsNull());
}

TEST_F(QelPopupTest, ThePopupWindowIsAToolPopupSavingTheBitsBelow) {
    TQelPopupBase popup(edit_);
    const HWND wnd = popup.Handle();
    // WS_VISIBLE is masked out so that the comparison covers just the style bits chosen at
    // creation; visibility is checked separately below.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(wnd, GWL_STYLE)) & ~WS_VISIBLE,
              WS_POPUP | WS_BORDER | WS_CLIPCHILDREN);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(wnd, GWL_EXSTYLE)), WS_EX_TOOLWINDOW);
    char name[64];
    ASSERT_GT(GetClassNameA(wnd, name, sizeof name), 0);
    // CS_SAVEBITS belongs to the window class and not to the window, so it has to be read through
    // the class name.
    WNDCLASSA cls;
    ASSERT_TRUE(GetClassInfoA(nullptr, name, &cls));
    EXPECT_NE(cls.style & CS_SAVEBITS, 0u);
    // Top-level, owned by the top-level window of the edit it was given.
    EXPECT_EQ(GetParent(wnd), form_->Handle());
    EXPECT_EQ(GetAncestor(wnd, GA_PARENT), nullptr);
    EXPECT_FALSE(IsWindowVisible(wnd));
}

TEST_F(QelPopupTest, AnOwnerThatIsNoWindowedControlLeavesThePopupTopLevel) {
    // A plain component can own the popup but has no window to be its parent, so the instance
    // owner is set while Parent stays null.
    TComponent owner(nullptr);
    auto* popup = new TQelPopupBase(&owner);
    EXPECT_EQ(popup->Parent(), nullptr);
    EXPECT_EQ(popup->QelInstanceOwner(), &owner);
    popup->QelShowPopup(POINT{30, 40});
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(IsWindowVisible(popup->Handle()));
    EXPECT_EQ(GetParent(popup->Handle()), nullptr);
    popup->QelHidePopup(false);
    EXPECT_FALSE(IsWindowVisible(popup->Handle()));
    TQelPopupBase orphan(nullptr);
    EXPECT_EQ(orphan.Parent(), nullptr);
}

TEST_F(QelPopupTest, ShowingMovesToTheTopWithoutTakingTheFocus) {
    TQelPopupBase popup(edit_);
    // Focus and activation are noted before the showing and compared after it and again after the
    // click, since either step could move them.
    const HWND focus = GetFocus();
    ASSERT_EQ(focus, edit_->Handle());
    const HWND active = GetActiveWindow();
    popup.QelShowPopup(POINT{123, 77});
    Pump();
    RECT r;
    GetWindowRect(popup.Handle(), &r);
    EXPECT_EQ(r.left, 123);
    EXPECT_EQ(r.top, 77);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(r.bottom - r.top, 200);
    EXPECT_TRUE(popup.Visible());
    EXPECT_TRUE(IsWindowVisible(popup.Handle()));
    EXPECT_EQ(GetTopWindow(nullptr), popup.Handle());
    EXPECT_EQ(GetFocus(), focus);
    EXPECT_EQ(GetActiveWindow(), active);

    // A click into it does not activate it either.
    Click(&popup, 200, 100);
    EXPECT_EQ(GetActiveWindow(), active);
    EXPECT_EQ(GetFocus(), focus);
    // Sent directly as well, because the answer MA_NOACTIVATE is what keeps a click from
    // activating the window.
    TMessage m{WM_MOUSEACTIVATE, 0, 0, 0};
    popup.Dispatch(m);
    EXPECT_EQ(m.Result, MA_NOACTIVATE);
}

TEST_F(QelPopupTest, EveryHideCallsTheListenerWithItsValue) {
    TQelPopupBase popup(edit_);
    HideSpy spy;
    popup.SetOnHidePopup(spy.Slot());
    popup.QelShowPopup(POINT{10, 10});
    popup.QelHidePopup(true);
    EXPECT_FALSE(popup.Visible());
    EXPECT_FALSE(IsWindowVisible(popup.Handle()));
    popup.QelHidePopup(false); // already hidden: the listener hears it again
    ASSERT_EQ(spy.Calls.size(), 2u);
    // The sender is the popup itself, and the flag given to QelHidePopup arrives unchanged.
    EXPECT_EQ(spy.Calls[0], std::make_pair(static_cast<TObject*>(&popup), true));
    EXPECT_EQ(spy.Calls[1], std::make_pair(static_cast<TObject*>(&popup), false));
    // A popup whose window was never made hides without making one.
    TQelPopupBase unshown(edit_);
    unshown.QelHidePopup(false);
    // HandleAllocated is asked because Handle() would create the window whose absence is being
    // tested.
    EXPECT_FALSE(unshown.HandleAllocated());
}

// One layout with its expected result. The edit's place on the screen is the form's position plus
// the edit's position in it, as the form has no border here.
struct PlaceCase {
    const char* Name;
    int FormX, FormY; // the form's top left on the screen (its client area, no border)
    int EditX, EditY; // the edit in the form
    int EditW;        // its width (its height stays as the font makes it)
    int PopupW, PopupH;
    int ScreenW, ScreenH;
    // In screen coordinates; it may be negative when the popup is wider than the screen.
    int ExpectX;
    int ExpectYBelow; // 1: directly below the edit; 0: bottom on the edit's bottom
};

TEST_F(QelPopupTest, PlacementKeepsThePopupOnTheScreen) {
    // Worked from the edit's right edge. In the narrow case it is 100 + 200 + 150 = 450, so the
    // popup starts at 450 - 100 = 350. In the left edge case 155 - 400 is negative, so the edit's
    // own left, 5, is used; where that is -40 the result is 0. Past the right edge, 900 - 100 =
    // 800 would leave the screen, so the popup moves back to 800 - 100 = 700. In the last case the
    // right limit wins even over the left one: 300 - 400 = -100.
    const PlaceCase cases[] = {
        // The right edges line up: 300 - (400 - 150).
        {"upper part of the screen", 100, 50, 200, 20, 150, 400, 200, 800, 600, 50, 1},
        {"too low to fit below", 100, 400, 200, 150, 150, 400, 200, 800, 600, 50, 0},
        {"narrower than the edit", 100, 50, 200, 20, 150, 100, 200, 800, 600, 350, 1},
        {"left edge: own left edge instead", 0, 50, 5, 20, 150, 400, 200, 800, 600, 5, 1},
        {"left of the screen: clamped to 0", -50, 50, 10, 20, 150, 400, 200, 800, 600, 0, 1},
        {"past the right edge", 600, 50, 150, 20, 150, 100, 200, 800, 600, 700, 1},
        {"wider than the screen", 0, 50, 260, 20, 150, 400, 200, 300, 600, -100, 1},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetScreenSize(c.ScreenW, c.ScreenH);
        form_->SetBounds(c.FormX, c.FormY, 700, 300);
        edit_->PopupWidth = c.PopupW;
        edit_->PopupHeight = c.PopupH;
        // From the second case on the popup already exists and the hook does not make another, so
        // its new size has to be set here.
        if (edit_->Popup() != nullptr)
            edit_->Popup()->SetBounds(0, 0, c.PopupW, c.PopupH);
        edit_->SetBounds(c.EditX, c.EditY, c.EditW, edit_->Height());
        Pump();
        edit_->QelShowPopupWindow();
        Pump();
        // Only the vertical expectation is computed, because the edit's height depends on the
        // font.
        const int editTop = c.FormY + c.EditY;
        const int editBottom = editTop + edit_->Height();
        const RECT r = PopupRect();
        EXPECT_EQ(r.left, c.ExpectX);
        EXPECT_EQ(r.top, c.ExpectYBelow ? editBottom : editBottom - c.PopupH);
        EXPECT_EQ(r.right - r.left, c.PopupW);
        EXPECT_TRUE(edit_->QelIsPopupVisible());
        // Hidden again so that the next case places a popup that is opening, not one already on
        // show.
        edit_->Popup()->QelHidePopup(false);
    }
}

TEST_F(QelPopupTest, APopupThatEndsAtTheScreensBottomStaysBelow) {
    SetScreenSize(800, 600);
    const int editHeight = edit_->Height();
    // The popup is 200 high. With the edit's bottom at 400 it ends exactly at 600 and stays below;
    // at 401 it would end at 601, so its bottom goes to the edit's bottom and its top to 201.
    for (int overshoot : {0, 1}) {
        SCOPED_TRACE(overshoot);
        // The edit's bottom at 600 - 200 + overshoot.
        form_->SetBounds(100, 600 - 200 + overshoot - editHeight - 20, 400, 300);
        Pump();
        edit_->QelShowPopupWindow();
        Pump();
        const int editBottom = 600 - 200 + overshoot;
        EXPECT_EQ(PopupRect().top, overshoot == 0 ? editBottom : editBottom - 200);
        edit_->Popup()->QelHidePopup(false);
    }
}

TEST_F(QelPopupTest, NoPopupMeansNothingHappensNotEvenARepaint) {
    edit_->MakePopup = false;
    // Painting first clears any pending paint, so a later rise in the counter can only come from
    // the showing.
    Paint(form_);
    const int paints = edit_->Paints;
    edit_->QelShowPopupWindow();
    EXPECT_EQ(edit_->Creations, 1);
    EXPECT_EQ(edit_->Paints, paints);
    EXPECT_FALSE(edit_->QelIsPopupVisible());

    edit_->MakePopup = true;
    edit_->QelShowPopupWindow();
    EXPECT_EQ(edit_->Creations, 2);
    // No messages are pumped in between, so the paint must have happened inside
    // QelShowPopupWindow.
    EXPECT_GT(edit_->Paints, paints); // shown, then repainted at once
    EXPECT_TRUE(edit_->QelIsPopupVisible());
    // The hook runs at every showing; the window is reused.
    TValuePopup* first = edit_->Popup();
    edit_->QelShowPopupWindow();
    EXPECT_EQ(edit_->Creations, 3);
    EXPECT_EQ(edit_->Popup(), first);
}

TEST_F(QelPopupTest, TakingTheValueBack) {
    struct Case {
        const char* Name;
        bool UseNewValue;
        bool Accept;
        const char* Text;
        bool Beeps;
        bool Selected;
    };
    // A refusal beeps and selects the old text, as if to be typed over; closing without a value
    // leaves both the text and the selection alone.
    const Case cases[] = {
        {"accepted", true, true, "picked", false, true},
        {"refused", true, false, "before", true, true},
        {"closed without a value", false, true, "before", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        edit_->SetText("before");
        // The caret starts at 1 with nothing selected, so a selection from 0 over the whole text
        // must come from the hide.
        edit_->SetSelStart(1);
        edit_->Accept = c.Accept;
        edit_->Log.clear();
        edit_->QelShowPopupWindow();
        // The beep count runs on across cases, so only the difference is compared.
        const std::size_t beeps = MessageBeepCount();
        edit_->Popup()->QelHidePopup(c.UseNewValue);
        EXPECT_EQ(edit_->Text(), c.Text);
        EXPECT_EQ(MessageBeepCount() - beeps, c.Beeps ? 1u : 0u);
        // The edit is asked for permission once when a value is offered and not at all otherwise.
        EXPECT_EQ(edit_->Log.size(), c.UseNewValue ? 1u : 0u);
        if (c.Selected) {
            EXPECT_EQ(edit_->SelStart(), 0);
            EXPECT_EQ(edit_->SelLength(), static_cast<int>(edit_->Text().size()));
        } else {
            EXPECT_EQ(edit_->SelLength(), 0);
        }
        EXPECT_FALSE(edit_->QelIsPopupVisible());
    }
}

// Each showing installs the edit's own listener on the popup. That is why the spy hears nothing
// and the value still reaches the edit.
TEST_F(QelPopupTest, ShowingReplacesAListenerSetBefore) {
    edit_->QelShowPopupWindow();
    edit_->Popup()->QelHidePopup(false);
    HideSpy spy;
    edit_->Popup()->SetOnHidePopup(spy.Slot());
    edit_->QelShowPopupWindow();
    edit_->Popup()->QelHidePopup(true);
    EXPECT_TRUE(spy.Calls.empty());
    EXPECT_EQ(edit_->Text(), "picked");
}

TEST_F(QelPopupTest, CancelModeHidesUnlessTheSenderBelongsToThePopup) {
    edit_->QelShowPopupWindow();
    TValuePopup* popup = edit_->Popup();
    TQelSpeedbutton* inner = PopupButtonInner();
    // A second button shows that the exemption covers the popup button alone and not the edit's
    // buttons in general.
    TQelEditButton* second = edit_->QelButtons()->Add();
    Pump();
    struct Case {
        const char* Name;
        const TControl* Sender;
        bool Hides;
    };
    const Case cases[] = {
        {"the edit", edit_, false},
        {"the popup", popup, false},
        {"a control inside the popup", popup->Content, false},
        {"the popup button's speed button", inner, false},
        {"another button of the edit", second->QelSpeedButton(), true},
        {"another control", other_, true},
        {"the form", form_, true},
        {"no sender", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        edit_->SetText("before");
        edit_->QelShowPopupWindow();
        ASSERT_TRUE(edit_->QelIsPopupVisible());
        // The sender travels as a control pointer in LPARAM; null stands for a cancel mode without
        // a sender.
        const LRESULT result = edit_->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(c.Sender));
        EXPECT_EQ(result, 0);
        EXPECT_EQ(edit_->QelIsPopupVisible(), !c.Hides);
        EXPECT_EQ(edit_->Text(), "before"); // never with the value
        // Closes the popup in the cases that leave it open. The flag is false so that the text is
        // not replaced.
        edit_->Popup()->QelHidePopup(false);
    }
}

TEST_F(QelPopupTest, CancelModeHidesAnAlreadyHiddenPopupAgain) {
    edit_->QelShowPopupWindow();
    edit_->Popup()->QelHidePopup(false);
    HideSpy spy;
    // Set after the last showing, since a showing would replace it. The spy's call is the only
    // sign of a hide here, as the popup is already invisible.
    edit_->Popup()->SetOnHidePopup(spy.Slot());
    edit_->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(other_));
    ASSERT_EQ(spy.Calls.size(), 1u);
    EXPECT_FALSE(spy.Calls[0].second);
    // Without a popup window the message is ignored.
    TPopupEdit plain(form_);
    plain.SetParent(form_);
    EXPECT_EQ(plain.Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(other_)), 0);
    EXPECT_FALSE(plain.QelIsPopupVisible());
}

// With no popup button the speed button loses its exemption and hides the popup like any outside
// control, while the panel inside the popup keeps its own.
TEST_F(QelPopupTest, APopupWithoutAPopupButtonHidesForEveryOtherSender) {
    edit_->WithButton = false;
    edit_->QelShowPopupWindow();
    ASSERT_EQ(edit_->QelPopupButton(), nullptr);
    edit_->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(edit_->Popup()->Content));
    EXPECT_TRUE(edit_->QelIsPopupVisible());
    edit_->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(PopupButtonInner()));
    EXPECT_FALSE(edit_->QelIsPopupVisible());
}

TEST_F(QelPopupTest, APopupButtonThatWasRemovedIsNoLongerAsked) {
    edit_->QelShowPopupWindow();
    ASSERT_NE(edit_->QelPopupButton(), nullptr);
    // The item is deleted while the popup is open and the edit has it as its popup button, so the
    // next cancel mode meets a reference to a button that is gone.
    delete edit_->QelButtons()->GetQELEditButton(0);
    Pump();
    ASSERT_EQ(edit_->QelButtons()->Count(), 0);
    // The stale reference is not followed: another sender hides the popup.
    edit_->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(other_));
    EXPECT_FALSE(edit_->QelIsPopupVisible());
}

TEST_F(QelPopupTest, LeavingTheEditHidesWithoutTheValue) {
    std::vector<std::string> order;
    // The handler notes the popup's state at the moment OnExit runs, which fixes the order of the
    // two steps.
    edit_->SetOnExit([&](TObject*) {
        order.push_back(edit_->QelIsPopupVisible() ? "exit, popup open" : "exit, popup closed");
    });
    edit_->QelShowPopupWindow();
    // A caret at 2 without a selection lets the last check show that leaving did not select the
    // text, as a returned value or a refusal would.
    edit_->SetSelStart(2);
    other_->SetFocus();
    Pump();
    EXPECT_FALSE(edit_->QelIsPopupVisible());
    EXPECT_EQ(edit_->Text(), "before");
    EXPECT_TRUE(edit_->Log.empty()); // the value was not even asked about
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(order[0], "exit, popup open"); // OnExit runs first, then the popup hides
    EXPECT_EQ(edit_->SelLength(), 0);
}

TEST_F(QelPopupTest, ShowingForAnEditWithoutAParentShowsNothing) {
    // With neither owner nor parent the edit can have no window, yet the hook still runs and makes
    // the popup; only the showing is left out.
    TPopupEdit loose(nullptr);
    loose.QelButtons()->Add();
    EXPECT_NO_THROW(loose.QelShowPopupWindow());
    ASSERT_NE(loose.Popup(), nullptr);
    EXPECT_FALSE(loose.QelIsPopupVisible());
    EXPECT_NO_THROW(loose.Perform(CM_CANCELMODE, 0, 0));
    // A popup that hands a value back anyway: the text is taken, no window is forced.
    EXPECT_NO_THROW(loose.Popup()->QelHidePopup(true));
    EXPECT_EQ(loose.Text(), "picked");
    // Selecting the accepted text must not create the edit's window, which could not be made
    // without a parent.
    EXPECT_FALSE(loose.HandleAllocated());
}

TEST_F(QelPopupTest, APopupOwnedElsewhereMayGoFirstOrOutliveTheEdit) {
    // The popups belong to this component and not to the edit, so either side can be destroyed
    // first.
    TComponent keeper(nullptr);
    auto* popup = new TValuePopup(&keeper);
    edit_->SetPopup(popup);
    // Keeps the hook from making a replacement once the popup has been deleted.
    edit_->MakePopup = false;
    edit_->QelShowPopupWindow();
    ASSERT_TRUE(edit_->QelIsPopupVisible());
    delete popup;
    // The edit drops its pointer when the popup is destroyed; the cancel mode and the loss of
    // focus that follow would otherwise use a dead object.
    EXPECT_EQ(edit_->QelPopupWindow(), nullptr);
    EXPECT_NO_THROW(edit_->Perform(CM_CANCELMODE, 0, reinterpret_cast<LPARAM>(other_)));
    other_->SetFocus();
    Pump();

    auto* survivor = new TValuePopup(&keeper);
    edit_->SetPopup(survivor);
    edit_->QelShowPopupWindow();
    delete edit_;
    // Cleared because the edit is gone before the fixture ends.
    edit_ = nullptr;
    // Its listener still points at the edit that went: hiding must not reach it.
    EXPECT_NO_THROW(survivor->QelHidePopup(true));
    EXPECT_FALSE(survivor->Visible());
}

} // namespace
