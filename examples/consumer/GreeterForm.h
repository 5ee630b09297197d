#pragma once
// A form with one edit that carries two buttons: "Greet" writes a greeting for the typed name
// into the panel below, "x" clears the edit.

#include <qeledit/components/QelEdit.h>
#include <qeledit/framework/controls/Form.h>
#include <qeledit/framework/controls/Panel.h>

class TGreeterForm : public fw::TForm {
public:
    // Registers the classes the form file names; call once before the first form is made.
    static void RegisterClasses();

    explicit TGreeterForm(fw::TComponent* AOwner);

    TQelEdit* NameEdit() const;
    fw::TPanel* Greeting() const;

private:
    void NameEditButtonClick(fw::TObject* Sender, TQelEditButton* Button);
};
