// A user's handler may free the edit (or its whole form) that called it. Each row drives one
// path that runs OnChange (or a data event) and then goes on; the sanitizer build reports any
// touch of the freed control, and the test checks that the control is gone and nothing else
// ran on it.

#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelDBSpeedbutton.h"
#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelPopupBase.h"
#include "qeledit/components/QelSpEdit.h"
#include "tests/components/ComponentsTestSupport.h"
#include "tests/framework/db/DbTestSupport.h"

#include "qeledit/framework/base/VirtualKeys.h"
#include "qeledit/framework/controls/ControlsTracker.h"
#include "qeledit/framework/controls/DialogServiceScripted.h"
#include "qeledit/framework/controls/Dialogs.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/db/SQLiteDataSet.h"
#include "qeledit/framework/db/SQLiteDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace fw;

namespace {

class TValuePopup : public TQelPopupBase {
public:
    explicit TValuePopup(TComponent* AOwner) : TQelPopupBase(AOwner) {}
    std::string QelGetText() override { return "picked"; }
};

// An edit that makes a popup of its own on the first showing.
class TPopupEdit : public TQelEdit {
public:
    explicit TPopupEdit(TComponent* AOwner) : TQelEdit(AOwner) {}
    void QelCreatePopupWindow() override {
        if (QelPopupWindow() == nullptr)
            SetQelPopupWindow(new TValuePopup(this));
    }
};

enum class Victim { Edit, Form };

class Paths : public qel::test::ComponentsFixture, public ::testing::WithParamInterface<Victim> {
public:
    void TearDown() override {
        SetDialogService(nullptr);
        ComponentsFixture::TearDown();
    }

    // Arms the edit's OnChange to free the victim the next time it runs.
    void FreeOnChange(TCustomEdit* Edit) {
        Edit->SetOnChange([this](TObject*) { Free(); });
    }
    void Free() {
        if (GetParam() == Victim::Edit) {
            delete edit_;
        } else {
            delete form_;
            form_ = nullptr;
        }
        edit_ = nullptr;
        ++frees_;
    }
    // Parents the edit on the form and watches it through a weak handle.
    template <class E> E* Place(E* Edit) {
        Edit->SetParent(form_);
        Edit->SetBounds(10, 10, 150, 22);
        edit_ = Edit;
        tracker_ = TControlTracker(Edit);
        Pump();
        return Edit;
    }
    void ExpectFreed() {
        EXPECT_EQ(frees_, 1);
        EXPECT_TRUE(tracker_.Deleted());
    }
    TForm* Form() const { return form_; }
    using ComponentsFixture::Press;
    using ComponentsFixture::Pump;
    using ComponentsFixture::TypeChars;

protected:
    TControl* edit_ = nullptr;
    int frees_ = 0;
    TControlTracker tracker_{nullptr};
};

struct Path {
    const char* name;
    // Makes the edit (through Place), arms it with FreeOnChange and runs the path.
    std::function<void(Paths&)> run;
};

const Path kPaths[] = {
    {"SetText",
     [](Paths& p) {
         auto* edit = p.Place(new TQelEdit(p.Form()));
         p.FreeOnChange(edit);
         edit->SetText("new");
     }},
    {"a new mask reformats the text",
     [](Paths& p) {
         auto* edit = p.Place(new TQelEdit(p.Form()));
         edit->SetText("12");
         p.FreeOnChange(edit);
         edit->SetEditMask("999;1;_");
     }},
    {"Esc undoes the typing",
     [](Paths& p) {
         auto* edit = p.Place(new TQelEdit(p.Form()));
         edit->SetEditMask("999;1;_");
         edit->SetFocus();
         p.Pump();
         p.TypeChars("4");
         p.FreeOnChange(edit);
         p.Press(VK_ESCAPE);
     }},
    {"taking the popup's value",
     [](Paths& p) {
         auto* edit = p.Place(new TPopupEdit(p.Form()));
         edit->QelShowPopupWindow();
         p.FreeOnChange(edit);
         edit->QelPopupWindow()->QelHidePopup(true);
     }},
    {"the chooser's answer",
     [](Paths& p) {
         auto service = std::make_unique<TScriptedDialogService>();
         service->Confirm({"/chosen"});
         SetDialogService(std::move(service));
         auto* edit = p.Place(new TQelFilenameEdit(p.Form()));
         edit->SetQelOpenDialog(new TOpenDialog(p.Form()));
         p.FreeOnChange(edit);
         edit->QelSearchButton()->QelDoClick();
     }},
};

class DataPaths : public Paths {
protected:
    void SetUp() override {
        Paths::SetUp();
        path_ = dir_.File("people.db");
        dbtest::TRawDb raw(path_);
        raw.Exec("CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(20));"
                 "INSERT INTO people VALUES (1, 'Ann'), (2, 'Bob');");
    }
    // A data-aware edit on the name of the people table, open. The data live on a data
    // module of their own, as they would when several forms show them.
    TQelDBEdit* BoundEdit() {
        auto* database = new TSQLiteDatabase(&data_);
        database->SetDatabaseName(path_);
        dataSet_ = new TSQLiteDataSet(&data_);
        dataSet_->SetDatabase(database);
        dataSet_->SetTableName("people");
        source_ = new TDataSource(&data_);
        source_->SetDataSet(dataSet_);
        auto* edit = Place(new TQelDBEdit(form_));
        edit->SetDataField("name");
        edit->SetDataSource(source_);
        dataSet_->Open();
        Pump();
        return edit;
    }

    dbtest::TTempDir dir_;
    std::string path_;
    TComponent data_{nullptr};
    TSQLiteDataSet* dataSet_ = nullptr;
    TDataSource* source_ = nullptr;
};

TEST_P(Paths, AHandlerMayFreeTheEditOrItsForm) {
    for (const Path& path : kPaths) {
        SCOPED_TRACE(path.name);
        if (form_ == nullptr)
            form_ = MakeForm();
        frees_ = 0;
        path.run(*this);
        ExpectFreed();
        if (edit_ != nullptr)
            delete edit_;
        edit_ = nullptr;
        if (GetParam() == Victim::Edit) {
            // The form still works: it takes another edit.
            auto* next = new TEdit(form_);
            next->SetParent(form_);
            next->SetText("still here");
            EXPECT_EQ(next->Text(), "still here");
            delete next;
        }
    }
}

// Moving to the next record writes the new name into the edit, whose OnChange frees it; the
// dataset carries on.
TEST_P(DataPaths, ADataChangeMayFreeTheEditOrItsForm) {
    TQelDBEdit* edit = BoundEdit();
    ASSERT_EQ(edit->Text(), "Ann");
    FreeOnChange(edit);
    dataSet_->Next();
    ExpectFreed();
    EXPECT_EQ(dataSet_->FieldByName("name")->AsString(), "Bob");
}

// Leaving the edit writes its text into the field; the field's OnChange frees the edit.
TEST_P(DataPaths, TheFieldsEventOnLeavingMayFreeTheEdit) {
    TQelDBEdit* edit = BoundEdit();
    auto* other = new TEdit(form_);
    other->SetParent(form_);
    other->SetBounds(10, 50, 150, 22);
    edit->SetFocus();
    Pump();
    edit->SelectAll();
    TypeChars("Cy");
    dataSet_->FieldByName("name")->SetOnChange([this](TField*) { Free(); });
    if (GetParam() == Victim::Edit)
        other->SetFocus();
    else
        dataSet_->Post(); // the form goes, with the focus
    Pump();
    ExpectFreed();
}

// A click on the data-aware speed button puts the dataset into editing; AfterEdit frees the
// button (or its form) before the button writes its next value.
TEST_P(DataPaths, TheDataSetsEventOnAClickMayFreeTheSpeedButton) {
    BoundEdit();
    auto* button = new TQelDBSpeedbutton(form_);
    button->SetParent(form_);
    button->SetBounds(200, 10, 40, 22);
    button->QelValues()->Add("Ann");
    button->QelValues()->Add("Cy");
    button->SetDatafield("name");
    button->SetDatasource(source_);
    edit_ = button;
    tracker_ = TControlTracker(button);
    Pump();
    ASSERT_EQ(button->QelValue(), "Ann");
    dataSet_->SetAfterEdit([this](TDataSet*) { Free(); });
    button->Click();
    ExpectFreed();
    EXPECT_EQ(dataSet_->FieldByName("name")->AsString(), "Ann");
}

INSTANTIATE_TEST_SUITE_P(Victims, Paths, ::testing::Values(Victim::Edit, Victim::Form),
                         [](const auto& Info) {
                             return std::string(Info.param == Victim::Edit ? "Edit" : "Form");
                         });
INSTANTIATE_TEST_SUITE_P(Victims, DataPaths, ::testing::Values(Victim::Edit, Victim::Form),
                         [](const auto& Info) {
                             return std::string(Info.param == Victim::Edit ? "Edit" : "Form");
                         });

} // namespace
