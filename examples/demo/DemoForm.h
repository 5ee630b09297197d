#pragma once
// The demo's form: made from demo.dfm, with its handlers bound by name. Every user action
// shows in the status line and goes to the log, when one is set. Its menu bar has File (Open...
// runs the file-name edit's chooser, Save posts the record, Exit closes), Edit (the edit
// commands, sent to the focused control as its own messages) and Help (About). Delete has no
// shortcut: Del stays the edit's own key, which also deletes at the caret without a selection.

#include "qeledit/framework/controls/Form.h"

#include <functional>
#include <string>

class TQelEdit;
class TQelEditButton;
class TQelFilenameEdit;
class TQelSpeedbutton;
class TQelDBEdit;
class TQelDBSpeedbutton;
class TDemoChoiceEdit;

namespace fw {
class TButton;
class TCheckBox;
class TComboBox;
class TDataSet;
class TLabel;
class TMainMenu;
class TPanel;
} // namespace fw

class TDemoForm : public fw::TForm {
public:
    // Registers the classes the form file names; safe to call more than once.
    static void RegisterClasses();

    explicit TDemoForm(fw::TComponent* AOwner);

    // Opens the sample table in the database file at Path.
    void OpenData(const std::string& Path);
    // Opens the sample table on a PostgreSQL server instead (creating and filling it when
    // missing); the form's controls bind to it through the same data source.
    void OpenServerData(const std::string& ConnectionString);

    std::function<void(const std::string& Line)> Log;

    TQelEdit* ButtonEdit() const;
    TDemoChoiceEdit* ChoiceEdit() const;
    TQelFilenameEdit* FileEdit() const;
    TQelSpeedbutton* LevelButton() const;
    TQelDBEdit* NameEdit() const;
    TQelDBSpeedbutton* RipenessButton() const;
    fw::TComboBox* LevelCombo() const;
    fw::TCheckBox* ShowHintsCheck() const;
    fw::TButton* PriorButton() const;
    fw::TButton* NextButton() const;
    fw::TButton* SaveButton() const;
    fw::TButton* CancelButton() const;
    fw::TMainMenu* MainMenu() const;
    fw::TPanel* StatusPanel() const;
    // The dataset the form's data source shows: the file's table or the server's.
    fw::TDataSet* FruitTable() const;

private:
    template <class T> T* Part(const char* Name) const;
    void Report(const std::string& Line);
    void ShowRecordNumber();

    void ButtonEditButtonClick(fw::TObject* Sender, TQelEditButton* Button);
    void LevelButtonClick(fw::TObject* Sender);
    void LevelComboSelect();
    void Move(int Distance);
    bool RecordBeingEdited() const;
    void SaveRecord();
    void RevertRecord();
    // Sends an edit command to the focused control, so that its own rules apply to it.
    // Enables the Edit menu's commands as the focused edit's state allows.
    void EnableEditCommands();
    void SendToFocused(unsigned Msg, long long LParam);
    void ShowAbout();
    // Closing with an unsaved record asks whether to save it (Yes, No, Cancel to stay).
    void AskToSave(bool& CanClose);

    int levelClicks_ = 0;
};
