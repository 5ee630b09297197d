/*
 * Builds the demo's main form from the built-in form text and runs the user's actions against a
 * fruit table. The constructor registers named handlers, reads the form text that refers to them,
 * then wires up what needs the finished components. Later code finds its components by name
 * through Part. Record actions reach the data through the one data source, so they work the same
 * whether OpenData or OpenServerData chose the dataset. Handlers end in Report, which writes the
 * status line and passes the same line to Log when one is set.
 */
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
#include "qeledit/framework/controls/Button.h"
#include "qeledit/framework/controls/CheckBox.h"
#include "qeledit/framework/controls/ComboBox.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/EditContextMenu.h"
#include "qeledit/framework/controls/Label.h"
#include "qeledit/framework/controls/MenuItem.h"
#include "qeledit/framework/controls/MessageDialog.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/db/DataSource.h"
#include "qeledit/framework/db/DbRegistration.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/db/PgDataSet.h"
#include "qeledit/framework/db/PgDatabase.h"
#include "qeledit/framework/db/SQLiteDataSet.h"
#include "qeledit/framework/db/SQLiteDatabase.h"
#include "qeledit/framework/win/Window.h"

using namespace fw;

// Has to run before a form is constructed: the constructor reads the form text but registers no
// classes itself.
void TDemoForm::RegisterClasses() {
    RegisterControlsClasses();
    RegisterDbClasses();
    RegisterQELButtonClasses();
    RegisterQelSpEditClasses();
    RegisterQelDBClasses();
    RegisterClass(&TDemoChoiceEdit::ClassInfo);
}

TDemoForm::TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    // The handlers are registered ahead of ReadForm because the form text refers to them by these
    // names. A name changed here has to change in the form text too.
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
    RegisterHandler(*this, "LevelComboSelect",
                    TNotifyEvent([this](TObject*) { LevelComboSelect(); }));
    RegisterHandler(*this, "ShowHintsCheckClick", TNotifyEvent([this](TObject*) {
        SetShowHint(ShowHintsCheck()->Checked());
        Report(ShowHint() ? "Hints shown" : "Hints hidden");
    }));
    RegisterHandler(*this, "PriorButtonClick", TNotifyEvent([this](TObject*) { Move(-1); }));
    RegisterHandler(*this, "NextButtonClick", TNotifyEvent([this](TObject*) { Move(1); }));
    RegisterHandler(*this, "SaveButtonClick", TNotifyEvent([this](TObject*) { SaveRecord(); }));
    RegisterHandler(*this, "CancelButtonClick", TNotifyEvent([this](TObject*) { RevertRecord(); }));
    // Open... does the same as the file edit's own search button, with the focus moved to that
    // edit first.
    RegisterHandler(*this, "FileOpenItemClick", TNotifyEvent([this](TObject*) {
        FileEdit()->SetFocus();
        FileEdit()->QelDoSearchButtonClick();
    }));
    RegisterHandler(*this, "FileExitItemClick", TNotifyEvent([this](TObject*) { Close(); }));
    // One row per Edit menu command: handler name, message and LParam. SendToFocused passes 0 as
    // the WParam, so EM_SETSEL with -1 means from 0 to the end, which selects the whole text. The
    // lambdas below copy their row, as this array is gone once the constructor returns.
    const struct {
        const char* Name;
        UINT Msg;
        LPARAM LParam;
    } editCommands[] = {
        {"EditUndoItemClick", WM_UNDO, 0},    {"EditCutItemClick", WM_CUT, 0},
        {"EditCopyItemClick", WM_COPY, 0},    {"EditPasteItemClick", WM_PASTE, 0},
        {"EditDeleteItemClick", WM_CLEAR, 0}, {"EditSelectAllItemClick", EM_SETSEL, -1}};
    for (const auto& command : editCommands)
        RegisterHandler(*this, command.Name, TNotifyEvent([this, command](TObject*) {
            SendToFocused(command.Msg, command.LParam);
        }));
    RegisterHandler(*this, "HelpAboutItemClick", TNotifyEvent([this](TObject*) { ShowAbout(); }));
    // The components exist only after this call, so the Part lookups have to stay below it.
    ReadForm(DemoFormText(), *this);
    // The Edit menu shows what the focused edit allows, set as the menu opens.
    Part<TMenuItem>("EditMenu")->SetOnClick([this](TObject*) { EnableEditCommands(); });
    // The log follows the focus too, so that a run from outside can see where Tab goes.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* control = dynamic_cast<TWinControl*>(Controls(i)); control && control->TabStop())
            control->SetOnEnter([this, control](TObject*) {
                // Log is tested at each focus change, not once here, because a caller can set it
                // only after the constructor has returned.
                if (Log)
                    Log("Focus: " + control->Name());
            });
    // Starts the combo box on the level button's value, so the two agree before the first click.
    LevelCombo()->SetItemIndex(LevelButton()->QelValues()->IndexOf(LevelButton()->QelValue()));
    SetOnCloseQuery([this](TObject*, bool& CanClose) { AskToSave(CanClose); });
}

// Finds a component by name and checks its type. A missing component and one of another class both
// end as a null pointer here and raise the same exception, so callers can use the result without a
// test.
template <class T> T* TDemoForm::Part(const char* Name) const {
    auto* part = dynamic_cast<T*>(FindComponent(Name));
    if (part == nullptr)
        throw Exception(std::string("The demo form has no ") + Name);
    return part;
}

// These accessors look their component up on each call and keep no pointer. A component renamed in
// the form text shows up as an exception from Part at the first use.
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
TComboBox* TDemoForm::LevelCombo() const {
    return Part<TComboBox>("LevelCombo");
}
TCheckBox* TDemoForm::ShowHintsCheck() const {
    return Part<TCheckBox>("ShowHintsCheck");
}
TButton* TDemoForm::PriorButton() const {
    return Part<TButton>("PriorButton");
}
TButton* TDemoForm::NextButton() const {
    return Part<TButton>("NextButton");
}
TButton* TDemoForm::SaveButton() const {
    return Part<TButton>("SaveButton");
}
TButton* TDemoForm::CancelButton() const {
    return Part<TButton>("CancelButton");
}
TMainMenu* TDemoForm::MainMenu() const {
    return Part<TMainMenu>("MainMenu");
}
TPanel* TDemoForm::StatusPanel() const {
    return Part<TPanel>("StatusPanel");
}
// Returns whichever dataset the data source holds now, which after OpenServerData is not the
// component named "FruitTable". Code that moves, saves or reverts should come through here and not
// look the table up by name.
TDataSet* TDemoForm::FruitTable() const {
    TDataSet* table = Part<TDataSource>("FruitSource")->DataSet();
    if (table == nullptr)
        throw Exception("The demo form's data source has no dataset");
    return table;
}

// Closes the dataset before its database, then opens them in the opposite order, so the path
// changes only while both are closed. Setting the data source's dataset again matters after
// OpenServerData, which points it at the server's table.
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
    Part<TLabel>("TableLabel")->SetCaption("Fruit table (SQLite):");
    ShowRecordNumber();
}

// The server components are not expected to be in place on the first call, hence the plain
// FindComponent, which may give null, and not Part, which would raise.
void TDemoForm::OpenServerData(const std::string& ConnectionString) {
    auto* database = dynamic_cast<TPgDatabase*>(FindComponent("ServerDatabase"));
    auto* table = dynamic_cast<TPgDataSet*>(FindComponent("ServerFruitTable"));
    if (database == nullptr) {
        // Created once, owned by the form and given the names looked up above, so a later call
        // finds and reuses them with a new connection string.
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
    // Sits between the two opens: it needs the open connection, and the dataset needs the table it
    // makes.
    PrepareServerDemoTable(*database);
    table->Open();
    // Other clients' commits show here within a second.
    table->InstallChangeTrigger();
    table->SetLiveRefresh(true);
    Part<TDataSource>("FruitSource")->SetDataSet(table);
    Part<TLabel>("TableLabel")->SetCaption("Fruit table (PostgreSQL):");
    ShowRecordNumber();
}

void TDemoForm::Report(const std::string& Line) {
    Part<TPanel>("StatusPanel")->SetCaption(Line);
    if (Log)
        Log(Line);
}

// Called after opening a table and after each move. On the second of five records the label reads
// "Record 2 of 5".
void TDemoForm::ShowRecordNumber() {
    TDataSet* table = FruitTable();
    const std::string text = table->Active() ? "Record " + std::to_string(table->RecNo()) + " of " +
                                                   std::to_string(table->RecordCount())
                                             : "No data";
    Part<TLabel>("RecordLabel")->SetCaption(text);
}

// Serves the edit's buttons through one handler, told apart by id name. An id other than "check"
// or "clear" is treated as Go.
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
    // OnClick comes before the value moves on: the combo box shows the value it moves to.
    ++levelClicks_;
    TQelSpeedbutton* level = LevelButton();
    Report("Level button: click " + std::to_string(levelClicks_) + " (was " + level->QelValue() +
           ")");
    const int count = level->QelValues()->Count();
    // Wraps from the last value to the first: with 3 values and the current one at index 2, (2 +
    // 1) % 3 gives 0. The count test above keeps the modulo from dividing by zero.
    if (count > 0)
        LevelCombo()->SetItemIndex((level->QelValues()->IndexOf(level->QelValue()) + 1) % count);
}

// Matches the two lists by position: line i of the combo box stands for the button's value i, so
// both must keep the same order. An index of -1 or one past the button's values changes nothing.
void TDemoForm::LevelComboSelect() {
    TQelSpeedbutton* level = LevelButton();
    const int index = LevelCombo()->ItemIndex();
    if (index < 0 || index >= level->QelValues()->Count())
        return;
    level->SetQelValue(level->QelValues()->Strings(index));
    Report("Level: " + level->QelValue());
}

// Guards saving, reverting and the question on closing: only an open dataset in edit or insert
// state has a record to post or cancel.
bool TDemoForm::RecordBeingEdited() const {
    TDataSet* table = FruitTable();
    return table->Active() && (table->State() == dsEdit || table->State() == dsInsert);
}

void TDemoForm::SaveRecord() {
    if (!RecordBeingEdited())
        return Report("Nothing to save");
    // A record that cannot be saved raises: the error shows and the typed text stays.
    FruitTable()->Post();
    // Not reached when Post raises, so a failed save is never reported as done.
    Report("Saved the record");
}

void TDemoForm::RevertRecord() {
    if (!RecordBeingEdited())
        return Report("Nothing to revert");
    FruitTable()->Cancel();
    Report("Reverted the record");
}

// Works the states out afresh each time the menu opens. When the focused control is not a
// TCustomEdit, the cast gives null and a default TEditCommandStates is used.
void TDemoForm::EnableEditCommands() {
    auto* edit = dynamic_cast<TCustomEdit*>(ActiveControl());
    const TEditCommandStates states =
        edit != nullptr ? EditCommandStates(edit) : TEditCommandStates{};
    const std::pair<const char*, bool> items[] = {
        {"EditUndoItem", states.Undo},     {"EditCutItem", states.Cut},
        {"EditCopyItem", states.Copy},     {"EditPasteItem", states.Paste},
        {"EditDeleteItem", states.Delete}, {"EditSelectAllItem", states.SelectAll}};
    for (const auto& [name, enabled] : items)
        Part<TMenuItem>(name)->SetEnabled(enabled);
}

// Goes to whichever control is active, edit or not, and does nothing when there is none.
void TDemoForm::SendToFocused(unsigned Msg, long long LParam) {
    if (TWinControl* focused = ActiveControl())
        focused->Perform(Msg, 0, static_cast<LPARAM>(LParam));
}

// The headless tour looks for the word "version" in this message to tell that the box was shown,
// so keep it in the text.
void TDemoForm::ShowAbout() {
    MessageDlg(std::string("QelEdit components demo, version ") + kDemoVersion +
                   "\nThe package's edits and buttons over a fruit table.",
               mtInformation, TMsgDlgButtons{mbOK});
}

// Leaves CanClose alone unless the user chooses to stay, so each path that returns normally
// without setting it lets the close go on.
void TDemoForm::AskToSave(bool& CanClose) {
    if (!RecordBeingEdited())
        return;
    TDataSet* table = FruitTable();
    // What was typed into the focused edit belongs to the record too.
    table->UpdateRecord();
    // Read only after UpdateRecord, or text still sitting in the focused edit would count as no
    // change and be lost in the Cancel. A record that was opened for editing but not changed is
    // dropped without a question.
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
    // Covers Cancel and every result other than Yes or No: the form stays open and the record
    // stays in its editing state.
    default:
        CanClose = false;
        break;
    }
}

// The number and the fields are read after MoveBy, so they describe the record reached and not the
// one asked for. From record 1, a Distance of 1 reports "Record 2: " with that record's name and
// ripeness.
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
