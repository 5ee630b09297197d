// Closing the demo with a name typed but not saved asks "Save changes?": Yes saves, No drops the
// change, Cancel keeps the form open with the text; a record that cannot be saved shows the
// error and keeps the form open with the text.

#include "examples/demo/DemoData.h"
#include "examples/demo/DemoForm.h"
#include "qeledit/components/QelEdit.h"
#include "qeledit/framework/controls/MessageDialog.h"
#include "qeledit/framework/controls/Screen.h"
#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/win/WindowTimers.h"
#include "tests/framework/controls/ControlTestFixture.h"

#include <filesystem>
#include <functional>
#include <string>

using namespace fw;

namespace {

class DemoCloseTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        TDemoForm::RegisterClasses();
        folder_ =
            std::filesystem::temp_directory_path() /
            ("qel-demo-close-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        form_ = new TDemoForm(Application);
        form_->OpenData(PrepareDemoDatabase(folder_.string()));
        form_->Show();
        Pump();
    }
    void TearDown() override {
        delete form_;
        ControlTestFixture::TearDown();
        std::filesystem::remove_all(folder_);
    }

    // Answers the box that shows next with Key, noting its message.
    void Answer(TVirtualKey Key) {
        key_ = Key;
        current_ = this;
        SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
            KillTimer(nullptr, id);
            for (int i = 0; i < Screen->FormCount(); ++i)
                if (auto* box = dynamic_cast<TMessageForm*>(Screen->Forms(i));
                    box && box->Visible())
                    current_->asked_ = box->Message();
            current_->Press(current_->key_);
        });
    }

    std::string StoredName() { return form_->FruitTable()->FieldByName("name")->AsString(); }

    std::filesystem::path folder_;
    TDemoForm* form_ = nullptr;
    TVirtualKey key_ = 0;
    std::string asked_;
    static inline DemoCloseTest* current_ = nullptr;
};

TEST_F(DemoCloseTest, ClosingWithAnUnsavedNameAsksFirst) {
    const struct {
        const char* typed;
        TVirtualKey answer;
        bool closes;
        bool saved;
    } cases[] = {
        {"Zz", 'Y', true, true},
        {"Zz", 'N', true, false},
        {"Zz", VK_ESCAPE, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " answered " + std::to_string(c.answer));
        form_->Show();
        const std::string before = StoredName();
        TQelDBEdit* name = form_->NameEdit();
        Click(name, 10, 5);
        Chord({VK_CONTROL}, 'A');
        TypeChars(c.typed);
        asked_.clear();
        Answer(c.answer);
        PostMessageA(form_->Handle(), WM_CLOSE, 0, 0);
        Pump();
        EXPECT_EQ(asked_, "Save changes?");
        EXPECT_EQ(form_->Visible(), !c.closes);
        if (!c.closes) {
            EXPECT_EQ(name->Text(), c.typed);
            form_->FruitTable()->Cancel();
        }
        form_->FruitTable()->Refresh();
        EXPECT_EQ(StoredName(), c.saved ? c.typed : before);
    }
}

TEST_F(DemoCloseTest, ARecordThatCannotBeSavedKeepsTheFormOpenWithTheText) {
    TQelDBEdit* name = form_->NameEdit();
    const std::string before = StoredName();
    Click(name, 10, 5);
    Chord({VK_CONTROL}, 'A');
    Press(VK_DELETE); // the table wants a name
    Answer('Y');
    testing::internal::CaptureStderr();
    PostMessageA(form_->Handle(), WM_CLOSE, 0, 0);
    Pump();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(asked_, "Save changes?");
    EXPECT_TRUE(form_->Visible());
    EXPECT_EQ(name->Text(), "");
    EXPECT_NE(Application->LastExceptionMessage().find("name"), std::string::npos)
        << Application->LastExceptionMessage();
    EXPECT_NE(err.find(Application->LastExceptionMessage()), std::string::npos);
    form_->FruitTable()->Cancel();
    EXPECT_EQ(StoredName(), before);
}

} // namespace
