// snippet: form-file
#include "GreeterForm.h"

#include <qeledit/components/QelEdit.h>
#include <qeledit/framework/classes/FormBinding.h>
#include <qeledit/framework/classes/FormReader.h>
#include <qeledit/framework/controls/ControlsRegistration.h>
// end snippet
#include <qeledit/framework/base/Exception.h>

namespace {

template <class T> T* Part(const fw::TComponent& Form, const char* Name) {
    auto* part = dynamic_cast<T*>(Form.FindComponent(Name));
    if (part == nullptr)
        throw fw::Exception(std::string("The greeter form has no ") + Name);
    return part;
}

} // namespace

// snippet: form-file
TGreeterForm::TGreeterForm(fw::TComponent* AOwner) : fw::TForm(AOwner) {
    fw::RegisterControlsClasses(); // the classes a form file may name; harmless to repeat
    RegisterQelEditClasses();
    fw::RegisterHandler(*this, "NameEditButtonClick",
                        TQelButtonClickEvent([this](fw::TObject* Sender, TQelEditButton* Button) {
                            NameEditButtonClick(Sender, Button);
                        }));
    // Raises fw::EReadError as "greeter.dfm:LINE:COLUMN: reason" on a bad file.
    fw::ReadFormFile("greeter.dfm", *this);
}
// end snippet

TQelEdit* TGreeterForm::NameEdit() const {
    return Part<TQelEdit>(*this, "NameEdit");
}

fw::TPanel* TGreeterForm::Greeting() const {
    return Part<fw::TPanel>(*this, "Greeting");
}

// snippet: form-file
void TGreeterForm::NameEditButtonClick(fw::TObject*, TQelEditButton* Button) {
    if (Button->QelIdName() == "greet")
        Greeting()->SetCaption("Hello, " + NameEdit()->Text() + "!");
    else
        NameEdit()->SetText("");
}
// end snippet
