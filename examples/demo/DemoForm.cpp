#include "examples/demo/DemoForm.h"

#include "examples/demo/ChoiceEdit.h"
#include "examples/demo/DemoData.h"
#include "examples/demo/DemoFormText.h"
#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelSpEdit.h"
#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/MessageDialog.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/DbRegistration.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/db/PgDataSet.h"
#include "qeledit/framework/db/PgDatabase.h"
#include "qeledit/framework/db/SQLiteDataSet.h"
#include "qeledit/framework/db/SQLiteDatabase.h"

using namespace fw;

void TDemoForm::RegisterClasses() {
    RegisterControlsClasses();
    RegisterDbClasses();
    RegisterQELButtonClasses();
    RegisterQelSpEditClasses();
    RegisterQelDBClasses();
    RegisterClass(&TDemoChoiceEdit::ClassInfo);
}

TDemoForm::TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    RegisterHandler(*this, "ButtonEditButtonClick",
                    TQelButtonClickEvent([this](TObject* Sender, TQelEditButton* Button) {
                        ButtonEditButtonClick(Sender, Button);
                    }));
    RegisterHandler(*this, "ChoiceEditChange",
                    TNotifyEvent([this](TObject*) { Report("Choice: " + ChoiceEdit()->Text()); }));
    RegisterHandler(*this, "FileEditChange",
                    TNotifyEvent([this](TObject*) { Report("File: " + FileEdit()->Text()); }));
    RegisterHandler(*this, "LevelButtonClick",
                    TNotifyEvent([this](TObject* Sender) { LevelButtonClick(Sender); }));
    RegisterHandler(*this, "PriorButtonClick", TNotifyEvent([this](TObject*) { Move(-1); }));
    RegisterHandler(*this, "NextButtonClick", TNotifyEvent([this](TObject*) { Move(1); }));
    ReadForm(DemoFormText(), *this);
    SetOnCloseQuery([this](TObject*, bool& CanClose) { AskToSave(CanClose); });
}

template <class T> T* TDemoForm::Part(const char* Name) const {
    auto* part = dynamic_cast<T*>(FindComponent(Name));
    if (part == nullptr)
        throw Exception(std::string("The demo form has no ") + Name);
    return part;
}

TQelEdit* TDemoForm::ButtonEdit() const {
    return Part<TQelEdit>("ButtonEdit");
}
TDemoChoiceEdit* TDemoForm::ChoiceEdit() const {
    return Part<TDemoChoiceEdit>("ChoiceEdit");
}
TQelFilenameEdit* TDemoForm::FileEdit() const {
    return Part<TQelFilenameEdit>("FileEdit");
}
TQelSpeedbutton* TDemoForm::LevelButton() const {
    return Part<TQelSpeedbutton>("LevelButton");
}
TQelDBEdit* TDemoForm::NameEdit() const {
    return Part<TQelDBEdit>("NameEdit");
}
TQelDBSpeedbutton* TDemoForm::RipenessButton() const {
    return Part<TQelDBSpeedbutton>("RipenessButton");
}
TSpeedButton* TDemoForm::PriorButton() const {
    return Part<TSpeedButton>("PriorButton");
}
TSpeedButton* TDemoForm::NextButton() const {
    return Part<TSpeedButton>("NextButton");
}
TPanel* TDemoForm::StatusPanel() const {
    return Part<TPanel>("StatusPanel");
}
TDataSet* TDemoForm::FruitTable() const {
    TDataSet* table = Part<TDataSource>("FruitSource")->DataSet();
    if (table == nullptr)
        throw Exception("The demo form's data source has no dataset");
    return table;
}

void TDemoForm::OpenData(const std::string& Path) {
    auto* database = Part<TSQLiteDatabase>("DemoDatabase");
    auto* table = Part<TSQLiteDataSet>("FruitTable");
    table->Close();
    database->Close();
    database->SetDatabaseName(Path);
    database->Open();
    // Another demo on the same file shows here within a second.
    table->SetLiveRefresh(true);
    table->Open();
    Part<TDataSource>("FruitSource")->SetDataSet(table);
    Part<TPanel>("TableLabel")->SetCaption("Fruit table (SQLite):");
    ShowRecordNumber();
}

void TDemoForm::OpenServerData(const std::string& ConnectionString) {
    auto* database = dynamic_cast<TPgDatabase*>(FindComponent("ServerDatabase"));
    auto* table = dynamic_cast<TPgDataSet*>(FindComponent("ServerFruitTable"));
    if (database == nullptr) {
        database = new TPgDatabase(this);
        database->SetName("ServerDatabase");
        table = new TPgDataSet(this);
        table->SetName("ServerFruitTable");
        table->SetDatabase(database);
        table->SetTableName("fruit");
    }
    table->Close();
    database->Close();
    database->SetConnectionString(ConnectionString);
    database->Open();
    PrepareServerDemoTable(*database);
    table->Open();
    // Other clients' commits show here within a second.
    table->InstallChangeTrigger();
    table->SetLiveRefresh(true);
    Part<TDataSource>("FruitSource")->SetDataSet(table);
    Part<TPanel>("TableLabel")->SetCaption("Fruit table (PostgreSQL):");
    ShowRecordNumber();
}

void TDemoForm::Report(const std::string& Line) {
    Part<TPanel>("StatusPanel")->SetCaption(Line);
    if (Log)
        Log(Line);
}

void TDemoForm::ShowRecordNumber() {
    TDataSet* table = FruitTable();
    const std::string text = table->Active() ? "Record " + std::to_string(table->RecNo()) + " of " +
                                                   std::to_string(table->RecordCount())
                                             : "No data";
    Part<TPanel>("RecordLabel")->SetCaption(text);
}

void TDemoForm::ButtonEditButtonClick(TObject*, TQelEditButton* Button) {
    // The check button toggles after this event: it still reads the old state.
    const std::string& id = Button->QelIdName();
    if (id == "check")
        Report(std::string("Check button: ") + (Button->QelChecked() ? "unchecked" : "checked"));
    else if (id == "clear") {
        ButtonEdit()->SetText("");
        Report("Cleared the text");
    } else
        Report("Go: " + ButtonEdit()->Text());
}

void TDemoForm::LevelButtonClick(TObject*) {
    // OnClick comes before the value moves on.
    ++levelClicks_;
    Report("Level button: click " + std::to_string(levelClicks_) + " (was " +
           LevelButton()->QelValue() + ")");
}

void TDemoForm::AskToSave(bool& CanClose) {
    TDataSet* table = FruitTable();
    if (!table->Active() || (table->State() != dsEdit && table->State() != dsInsert))
        return;
    // What was typed into the focused edit belongs to the record too.
    table->UpdateRecord();
    if (!table->Modified()) {
        table->Cancel();
        return;
    }
    switch (MessageDlg("Save changes?", mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // A record that cannot be saved raises: the error shows and the form stays open.
        table->Post();
        Report("Saved the record");
        break;
    case mrNo:
        table->Cancel();
        Report("Dropped the changes");
        break;
    default:
        CanClose = false;
        break;
    }
}

void TDemoForm::Move(int Distance) {
    TDataSet* table = FruitTable();
    if (!table->Active())
        return;
    table->MoveBy(Distance);
    ShowRecordNumber();
    Report("Record " + std::to_string(table->RecNo()) + ": " +
           table->FieldByName("name")->AsString() + ", " +
           table->FieldByName("ripeness")->AsString());
}
