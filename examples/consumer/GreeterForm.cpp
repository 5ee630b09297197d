/*
 * Builds a small greeting form from text embedded in the source and answers its two buttons.
 * RegisterClasses has to run before a form is constructed, because the text names its parts by
 * class. Both buttons' clicks arrive in one method, which tells them apart by QelIdName.
 */
#include "GreeterForm.h"

#include <qeledit/components/QelEditButton.h>
#include <qeledit/framework/base/Exception.h>
#include <qeledit/framework/classes/FormBinding.h>
#include <qeledit/framework/classes/FormReader.h>
#include <qeledit/framework/controls/ControlsRegistration.h>

namespace {

// The form file; a designer writes the same text.
constexpr const char* kGreeterForm = R"(object GreeterForm: TForm
  Left = 0
  Top = 0
  Width = 320
  Height = 96
  Caption = 'Greeter'
  object NameEdit: TQelEdit
    Left = 8
    Top = 8
    Width = 300
    Height = 24
    QelButtons = <
      item
        QelIdName = 'clear'
        QelCaption = 'x'
        QelWidth = 18
      end
      item
        QelIdName = 'greet'
        QelCaption = 'Greet'
        QelWidth = 44
      end>
    QelButtonOnClick = NameEditButtonClick
    TabOrder = 0
    Text = 'World'
  end
  object Greeting: TPanel
    Left = 8
    Top = 44
    Width = 300
    Height = 40
    Caption = ''
  end
end
)";

// A failed dynamic_cast gives nullptr as an absent component does, so one exception covers a
// missing part and one of the wrong class.
template <class T> T* Part(const fw::TComponent& Form, const char* Name) {
    auto* part = dynamic_cast<T*>(Form.FindComponent(Name));
    if (part == nullptr)
        throw fw::Exception(std::string("The greeter form has no ") + Name);
    return part;
}

} // namespace

void TGreeterForm::RegisterClasses() {
    fw::RegisterControlsClasses();
    RegisterQelEditClasses();
}

TGreeterForm::TGreeterForm(fw::TComponent* AOwner) : fw::TForm(AOwner) {
    // Comes before ReadForm, because the text refers to this handler by name in QelButtonOnClick.
    fw::RegisterHandler(*this, "NameEditButtonClick",
                        TQelButtonClickEvent([this](fw::TObject* Sender, TQelEditButton* Button) {
                            NameEditButtonClick(Sender, Button);
                        }));
    fw::ReadForm(kGreeterForm, *this);
}

TQelEdit* TGreeterForm::NameEdit() const {
    return Part<TQelEdit>(*this, "NameEdit");
}

fw::TPanel* TGreeterForm::Greeting() const {
    return Part<fw::TPanel>(*this, "Greeting");
}

void TGreeterForm::NameEditButtonClick(fw::TObject*, TQelEditButton* Button) {
    // Any id other than "greet" empties the edit. With the initial text, the greet button shows
    // "Hello, World!".
    if (Button->QelIdName() == "greet")
        Greeting()->SetCaption("Hello, " + NameEdit()->Text() + "!");
    else
        NameEdit()->SetText("");
}
