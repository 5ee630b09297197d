#pragma once
// The guide's greeter: a form read from greeter.dfm, with an edit whose "Greet" button writes a
// greeting for the typed name into a panel and whose "x" button clears it.

#include <qeledit/components/QelEdit.h>
#include <qeledit/framework/controls/Form.h>
#include <qeledit/framework/controls/Panel.h>

class TGreeterForm : public fw::TForm {
public:
    explicit TGreeterForm(fw::TComponent* AOwner);

    TQelEdit* NameEdit() const;
    fw::TPanel* Greeting() const;

private:
    void NameEditButtonClick(fw::TObject* Sender, TQelEditButton* Button);
};
