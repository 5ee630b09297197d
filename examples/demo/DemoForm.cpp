#include "examples/demo/DemoForm.h"

#include "examples/demo/ChoiceEdit.h"
#include "examples/demo/DemoFormText.h"
#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelSpEdit.h"
#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/db/DbRegistration.h"
#include "qeledit/framework/db/Field.h"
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
TSQLiteDataSet* TDemoForm::FruitTable() const {
    return Part<TSQLiteDataSet>("FruitTable");
}

void TDemoForm::OpenData(const std::string& Path) {
    auto* database = Part<TSQLiteDatabase>("DemoDatabase");
    FruitTable()->Close();
    database->Close();
    database->SetDatabaseName(Path);
    database->Open();
    FruitTable()->Open();
    ShowRecordNumber();
}

void TDemoForm::Report(const std::string& Line) {
    Part<TPanel>("StatusPanel")->SetCaption(Line);
    if (Log)
        Log(Line);
}

void TDemoForm::ShowRecordNumber() {
    TSQLiteDataSet* table = FruitTable();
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

void TDemoForm::Move(int Distance) {
    TSQLiteDataSet* table = FruitTable();
    if (!table->Active())
        return;
    table->MoveBy(Distance);
    ShowRecordNumber();
    Report("Record " + std::to_string(table->RecNo()) + ": " +
           table->FieldByName("name")->AsString() + ", " +
           table->FieldByName("ripeness")->AsString());
}
