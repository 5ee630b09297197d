// Closing the demo with a name typed but not saved asks "Save changes?": Yes saves, No drops the
// change, Cancel keeps the form open with the text; a record that cannot be saved shows the
// error and keeps the form open with the text.

#include "qeledit/components/QelEdit.h"
#include "tests/examples/DemoFormFixture.h"

#include <string>

using namespace fw;

namespace {

using DemoCloseTest = DemoFormFixture;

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
