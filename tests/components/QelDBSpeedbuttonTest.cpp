/*
 * Checks a button bound to a database field: it shows the current record's value with the caption
 * of the same position, and a click moves the field on to the next entry of the value list. SetUp
 * creates an SQLite file and the chain of database, dataset, data source and button, but the
 * button is joined to the chain only in Bind, so a test can look at the unbound state first.
 * Results are read from two places: the dataset, which holds a pending edit, and the file itself,
 * which changes only after Post.
 */
#include "qeledit/components/QELButton.h"
#include "tests/components/ComponentsTestSupport.h"
#include "tests/framework/db/DbTestSupport.h"

#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/Field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fw;
using qel::test::Lines;

namespace {

// A table of three records whose "state" column the button cycles through a, b, c.
class QelDBSpeedbuttonTest : public qel::test::ComponentsFixture {
protected:
    void SetUp() override {
        ComponentsFixture::SetUp();
        path_ = dir_.File("states.db");
        {
            // The inner block destroys this raw connection before the components are pointed at
            // the same file.
            dbtest::TRawDb raw(path_);
            raw.Exec("CREATE TABLE t (id INTEGER PRIMARY KEY, state TEXT);"
                     "INSERT INTO t VALUES (1, 'a'), (2, 'c'), (3, 'x');");
        }
        database_ = new TSQLiteDatabase(form_);
        database_->SetDatabaseName(path_);
        dataSet_ = new TSQLiteDataSet(form_);
        dataSet_->SetDatabase(database_);
        dataSet_->SetTableName("t");
        source_ = new TDataSource(form_);
        source_->SetDataSet(dataSet_);
        button_ = new TQelDBSpeedbutton(form_);
        button_->SetParent(form_);
        button_->SetBounds(10, 10, 60, 24);
        button_->SetQelValues(Lines({"a", "b", "c"}).get());
        button_->SetQelCaptions(Lines({"A", "B", "C"}).get());
        // Records the value the button holds while OnClick runs, which shows whether the handler
        // is called before or after the value moves on.
        button_->SetOnClick([this](TObject*) { seen_.push_back(button_->QelValue()); });
        Pump();
    }

    // The dataset is opened last, so the button gets its first value, "a" of record 1, through a
    // complete chain.
    void Bind() {
        button_->SetDatafield("state");
        button_->SetDatasource(source_);
        dataSet_->Open();
    }
    void ClickButton() { Click(button_, 5, 5); }
    // Reads through a connection of its own, so an edit that the dataset has not yet posted does
    // not show here.
    std::string Stored(int Id) {
        dbtest::TRawDb raw(path_);
        return raw.Scalar("SELECT state FROM t WHERE id = " + std::to_string(Id));
    }

    // Open to the case table's set-up functions.
public:
    dbtest::TTempDir dir_;
    std::string path_;
    TSQLiteDatabase* database_ = nullptr;
    TSQLiteDataSet* dataSet_ = nullptr;
    TDataSource* source_ = nullptr;
    TQelDBSpeedbutton* button_ = nullptr;
    std::vector<std::string> seen_;
};

TEST_F(QelDBSpeedbuttonTest, ShowsTheFieldOfEachRecordWithoutWritingBack) {
    Bind();
    struct Step {
        const char* move;
        const char* value;
        const char* caption;
    };
    // The moves build on each other: records 1, 2, 3 and back to 2. "x" is not in the value list,
    // so it is shown as the value but has no caption.
    const Step steps[] = {
        {"open", "a", "A"}, {"next", "c", "C"}, {"next", "x", ""}, {"prior", "c", "C"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.move);
        if (std::string(step.move) == "next")
            dataSet_->Next();
        else if (std::string(step.move) == "prior")
            dataSet_->Prior();
        EXPECT_EQ(button_->QelValue(), step.value);
        EXPECT_EQ(button_->Caption(), step.caption);
        EXPECT_EQ(dataSet_->State(), dsBrowse);
    }
    EXPECT_EQ(Stored(2), "c");
}

TEST_F(QelDBSpeedbuttonTest, EachClickWritesTheNextValueIntoTheFieldAtOnce) {
    Bind();
    ClickButton();
    EXPECT_EQ(dataSet_->State(), dsEdit);
    EXPECT_EQ(dataSet_->FieldByName("state")->AsString(), "b");
    EXPECT_EQ(button_->QelValue(), "b");
    EXPECT_EQ(button_->Caption(), "B");
    ClickButton();
    EXPECT_EQ(dataSet_->FieldByName("state")->AsString(), "c");
    // OnClick saw the value from before each click.
    EXPECT_EQ(seen_, (std::vector<std::string>{"a", "b"}));
    // Two clicks took the field from "a" through "b" to "c", yet the file keeps "a" until Post.
    EXPECT_EQ(Stored(1), "a");
    dataSet_->Post();
    EXPECT_EQ(Stored(1), "c");
    // From a value outside the list the cycle starts again at its first entry.
    dataSet_->Last();
    ClickButton();
    dataSet_->Post();
    EXPECT_EQ(Stored(3), "a");
}

TEST_F(QelDBSpeedbuttonTest, ANonEditableBindingLeavesValueCaptionAndFieldAlone) {
    struct Case {
        const char* name;
        // A plain function pointer cannot capture, so each preparation receives the fixture as its
        // argument.
        void (*prepare)(QelDBSpeedbuttonTest&);
    };
    const Case cases[] = {
        {"read-only dataset", [](QelDBSpeedbuttonTest& t) { t.dataSet_->SetReadOnly(true); }},
        {"no auto edit", [](QelDBSpeedbuttonTest& t) { t.source_->SetAutoEdit(false); }},
        {"unknown field", [](QelDBSpeedbuttonTest& t) { t.button_->SetDatafield("nosuch"); }},
        {"no data source", [](QelDBSpeedbuttonTest& t) { t.button_->SetDatasource(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the previous case: the two flags are reset here, while Bind restores the field
        // name and the data source that the last two cases replace.
        dataSet_->Close();
        dataSet_->SetReadOnly(false);
        source_->SetAutoEdit(true);
        Bind();
        c.prepare(*this);
        // The preparation itself must not disturb the value already shown, even when it takes the
        // field away.
        ASSERT_EQ(button_->QelValue(), "a");
        ClickButton();
        // A value written from code has to be refused just as a click is.
        button_->SetQelValue("c");
        EXPECT_EQ(button_->QelValue(), "a");
        EXPECT_EQ(button_->Caption(), "A");
        EXPECT_EQ(dataSet_->State(), dsBrowse);
        EXPECT_EQ(dataSet_->FieldByName("state")->AsString(), "a");
    }
}

TEST_F(QelDBSpeedbuttonTest, AValueSetBeforeBindingGivesWayToTheField) {
    // Without a field there is nothing to hold the value, so the write leaves it empty.
    button_->SetQelValue("b");
    EXPECT_EQ(button_->QelValue(), "");
    Bind();
    EXPECT_EQ(button_->QelValue(), "a");
    // Losing the field leaves the button as it was.
    button_->SetDatafield("nosuch");
    EXPECT_EQ(button_->Field(), nullptr);
    EXPECT_EQ(button_->QelValue(), "a");
    EXPECT_EQ(button_->Caption(), "A");
}

TEST_F(QelDBSpeedbuttonTest, DestroyingTheDataSourceClearsTheReference) {
    Bind();
    ASSERT_EQ(button_->Datasource(), source_);
    delete source_;
    source_ = nullptr;
    EXPECT_EQ(button_->Datasource(), nullptr);
    EXPECT_EQ(button_->Field(), nullptr);
    // A click after the source is gone must cope with the missing field and keep the last value.
    ClickButton();
    EXPECT_EQ(button_->QelValue(), "a");
}

TEST_F(QelDBSpeedbuttonTest, PublishesDatasourceAndDatafieldLast) {
    const TPropList& props = TQelDBSpeedbutton::ClassInfo.Properties();
    const TPropList& base = TQelSpeedbutton::ClassInfo.Properties();
    // Stops the test on a wrong count, since the lines below index up to base.Count() + 1.
    ASSERT_EQ(props.Count(), base.Count() + 2);
    for (int i = 0; i < base.Count(); ++i)
        EXPECT_EQ(props.Items(i).Name(), base.Items(i).Name());
    EXPECT_EQ(props.Items(base.Count()).Name(), "Datasource");
    EXPECT_EQ(props.Items(base.Count() + 1).Name(), "Datafield");
}

} // namespace
