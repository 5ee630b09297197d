// The search edit: its one fixed button, the road of a search click to QelDoSearchButtonClick
// and on to QelButtonOnClick, the published QelFixedButtonsBeforeCustom, and a search button
// that a collection copy replaced.

#include "qeledit/components/QelSpEdit.h"
#include "qeledit/components/QelSpeedbutton.h"
#include "tests/components/ComponentsTestSupport.h"

#include "qeledit/framework/classes/PropInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace fw;

namespace {

// Logs the search clicks, with the text the edit has at that moment.
class TProbeSearchEdit : public TQelSpecialEdit {
public:
    TProbeSearchEdit(TComponent* AOwner, std::string* Log) : TQelSpecialEdit(AOwner), log_(Log) {}
    void QelDoSearchButtonClick() override {
        *log_ += "search;";
        TQelSpecialEdit::QelDoSearchButtonClick();
    }

private:
    std::string* log_;
};

class QelSpecialEditTest : public qel::test::ComponentsFixture {
protected:
    void SetUp() override {
        ComponentsFixture::SetUp();
        edit = new TProbeSearchEdit(form_, &log);
        edit->SetBounds(10, 10, 160, 22);
        edit->SetParent(form_);
        edit->SetQelButtonOnClick([this](TObject* Sender, TQelEditButton* Button) {
            log += std::string("button ") + (Sender == edit ? "edit " : "other ") +
                   (Button == edit->QelSearchButton() ? "search;" : "other;");
        });
        Pump();
        edit->SetFocus();
        Pump();
    }

    TProbeSearchEdit* edit = nullptr;
    std::string log;
};

TEST_F(QelSpecialEditTest, ANewEditHasOneDefaultSearchButtonOnF3) {
    auto* plain = new TQelSpecialEdit(form_);
    ASSERT_EQ(plain->QelFixedEditButtonCollection()->Count(), 1);
    EXPECT_EQ(plain->QelButtons()->Count(), 0);
    TQelEditButton* search = plain->QelSearchButton();
    ASSERT_EQ(search, plain->QelFixedEditButtonCollection()->GetQELEditButton(0));
    EXPECT_TRUE(search->QelDefault());
    EXPECT_EQ(search->QelShortCut(), 114);
    EXPECT_EQ(search->QelHint(), "search");
    EXPECT_EQ(search->QelResBmpName(), "QelBmp_Search");
    // The package holds no such bitmap: no picture, no error.
    EXPECT_TRUE(search->QelGlyph()->Empty());
    // Everything else as a new item has it.
    EXPECT_EQ(search->QelWidth(), 20);
    EXPECT_EQ(search->QelPosition(), ebp_right);
    EXPECT_EQ(search->QelIdName(), "");
    EXPECT_EQ(search->QelButtonType(), ebt_normal);
    EXPECT_TRUE(search->QelEnabled());
    EXPECT_TRUE(search->QelVisible());
    EXPECT_FALSE(search->QelAutoHide());
    EXPECT_FALSE(plain->QelFixedButtonsBeforeCustom());
}

// Every way of pressing the search button runs QelDoSearchButtonClick first, then
// QelButtonOnClick with the edit and the search button.
TEST_F(QelSpecialEditTest, EveryWayOfPressingRunsTheSearchBeforeTheButtonEvent) {
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const int w = edit->ClientWidth();
    const int h = edit->ClientHeight();
    const Case cases[] = {
        {"F3", [this] { Press(VK_F3); }},
        {"Alt+Down", [this] { Chord({VK_MENU}, VK_DOWN); }},
        {"double-click", [this] { DoubleClick(edit, 10, 5); }},
        {"mouse on the button", [this, w, h] { Click(edit, w - 10, h / 2); }},
    };
    for (const Case& c : cases) {
        log.clear();
        c.press();
        EXPECT_EQ(log, "search;button edit search;") << c.name;
    }
    // Down without Alt, and F3 with a modifier, press nothing.
    log.clear();
    Press(VK_DOWN);
    Chord({VK_SHIFT}, VK_F3);
    EXPECT_EQ(log, "");
}

TEST_F(QelSpecialEditTest, FixedButtonsBeforeCustomIsPublishedAndOrdersTheRow) {
    for (TClass cls : {&TQelSpecialEdit::ClassInfo, &TQelFilenameEdit::ClassInfo}) {
        const TPropInfo* prop = cls->FindProperty("QelFixedButtonsBeforeCustom");
        ASSERT_NE(prop, nullptr) << cls->ClassName();
        ASSERT_TRUE(prop->HasDefault()) << cls->ClassName();
        EXPECT_EQ(prop->Default(), Variant(false)) << cls->ClassName();
    }
    // TQelEdit leaves it unpublished.
    EXPECT_EQ(TQelEdit::ClassInfo.FindProperty("QelFixedButtonsBeforeCustom"), nullptr);

    TQelEditButton* custom = edit->QelButtons()->Add();
    custom->SetQelOnClick([this](TObject*) { log += "custom;"; });
    custom->SetQelShortCut(ShortCut(VK_F3, {}));
    Pump();
    TQelSpeedbutton* searchButton = edit->QelSearchButton()->QelSpeedButton();
    EXPECT_EQ(custom->QelSpeedButton()->Left(), 0);
    EXPECT_EQ(searchButton->Left(), 20);
    log.clear();
    Press(VK_F3); // the custom button wins the shared shortcut
    EXPECT_EQ(log, "custom;button edit other;");

    edit->SetQelFixedButtonsBeforeCustom(true);
    Pump();
    EXPECT_EQ(searchButton->Left(), 0);
    EXPECT_EQ(custom->QelSpeedButton()->Left(), 20);
    log.clear();
    Press(VK_F3);
    EXPECT_EQ(log, "search;button edit search;");
}

// A copy of another collection frees the search button; the copied events must not reach an
// edit that is gone.
TEST_F(QelSpecialEditTest, ASearchButtonReplacedByACopyIsForgotten) {
    auto* source = new TProbeSearchEdit(form_, &log);
    edit->SetQelFixedEditButtonCollection(source->QelFixedEditButtonCollection());
    EXPECT_EQ(edit->QelSearchButton(), nullptr);
    ASSERT_EQ(edit->QelFixedEditButtonCollection()->Count(), 1);
    TQelEditButton* copy = edit->QelFixedEditButtonCollection()->GetQELEditButton(0);
    EXPECT_EQ(copy->QelShortCut(), 114);
    EXPECT_TRUE(copy->QelDefault());
    delete source;
    Pump();
    log.clear();
    Press(VK_F3);
    EXPECT_EQ(log, "button edit other;");
}

} // namespace
