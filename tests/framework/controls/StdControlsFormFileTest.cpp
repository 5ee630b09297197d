// The standard controls in form files: read with their published properties and events, written
// back with what differs from the defaults, and read again to the same form.

#include "qeledit/framework/controls/Button.h"
#include "qeledit/framework/controls/CheckBox.h"
#include "qeledit/framework/controls/GroupBox.h"
#include "qeledit/framework/controls/Label.h"
#include "qeledit/framework/controls/RadioButton.h"

#include "ControlTestFixture.h"

#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/controls/CustomEdit.h"

#include <any>
#include <string>

using namespace fw;

namespace {

// Takes a dialog from form text to live controls and back to text. Read registers the event
// handlers and fills a form from the text; ExpectTheDialog then checks the result. One test goes
// on to show the form and work it from the keyboard, while the other writes it out, looks at the
// text and reads that in again. Both use the same checks, so the second reading has to match the
// first.
constexpr const char* kDialog = R"(object Options: TForm
  object NameLabel: TLabel
    Left = 8
    Top = 12
    Caption = '&Name:'
    FocusControl = NameEdit
    Layout = tlCenter
    WordWrap = True
  end
  object NameEdit: TEdit
    Left = 80
    Top = 8
    Width = 120
    Height = 22
    TabOrder = 0
  end
  object Size: TGroupBox
    Left = 8
    Top = 40
    Width = 190
    Height = 80
    Caption = '&Size'
    TabOrder = 1
    object Small: TRadioButton
      Left = 8
      Top = 20
      Caption = 'S&mall'
      TabOrder = 0
    end
    object Large: TRadioButton
      Left = 8
      Top = 44
      Caption = '&Large'
      Checked = True
      TabOrder = 1
    end
  end
  object Bold: TCheckBox
    Left = 8
    Top = 128
    Alignment = taLeftJustify
    AllowGrayed = True
    Caption = '&Bold'
    State = cbGrayed
    TabOrder = 2
    OnClick = BoldClick
  end
  object OK: TButton
    Left = 40
    Top = 160
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 3
    OnClick = OKClick
  end
  object Quit: TButton
    Left = 120
    Top = 160
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
    TabOrder = 4
  end
end
)";

class StdControlsFormFileTest : public test::ControlTestFixture {
protected:
    void SetUp() override {
        ControlTestFixture::SetUp();
        RegisterControlsClasses();
    }
    // The handlers are registered before ReadForm because the text refers to them by name, as in
    // OnClick = BoldClick. std::any keeps the exact type it is given, so each lambda is first made
    // a TNotifyEvent. The form is not shown here; a test that needs it calls Show.
    TForm* Read(const std::string& Text) {
        TForm* form = MakeForm(220, 200, bsNone, false);
        RegisterHandler(*form, "BoldClick", std::any(TNotifyEvent([this](TObject*) { ++bold; })));
        RegisterHandler(*form, "OKClick", std::any(TNotifyEvent([this](TObject*) { ++ok; })));
        ReadForm(Text, *form);
        return form;
    }
    // Gives null, and records a failure, when the name is missing or belongs to another class. The
    // test goes on after that, so callers check the pointer before using it.
    template <class T> static T* Find(TForm* Form, const char* Name) {
        auto* found = dynamic_cast<T*>(Form->FindComponent(Name));
        EXPECT_NE(found, nullptr) << Name;
        return found;
    }
    // Every property the file sets, as read.
    void ExpectTheDialog(TForm* form) {
        auto* label = Find<TLabel>(form, "NameLabel");
        auto* edit = Find<TEdit>(form, "NameEdit");
        auto* size = Find<TGroupBox>(form, "Size");
        auto* small = Find<TRadioButton>(form, "Small");
        auto* large = Find<TRadioButton>(form, "Large");
        auto* box = Find<TCheckBox>(form, "Bold");
        auto* okButton = Find<TButton>(form, "OK");
        auto* quit = Find<TButton>(form, "Quit");
        // Ends only this function when a control is missing; the calling test still carries on.
        ASSERT_TRUE(label && edit && size && small && large && box && okButton && quit);
        // The label comes before the edit in the text, so this reference names a control that does
        // not exist yet when it is read and has to be tied up later.
        EXPECT_EQ(label->FocusControl(), edit);
        EXPECT_EQ(label->Layout(), tlCenter);
        EXPECT_TRUE(label->WordWrap());
        // The text does not mention AutoSize; the default must survive the reading.
        EXPECT_TRUE(label->AutoSize());
        EXPECT_EQ(size->Caption(), "&Size");
        EXPECT_EQ(small->Parent(), size);
        EXPECT_FALSE(small->Checked());
        EXPECT_TRUE(large->Checked());
        EXPECT_FALSE(small->TabStop()) << "the group's choice is its tab stop";
        EXPECT_EQ(box->State(), cbGrayed);
        EXPECT_TRUE(box->AllowGrayed());
        EXPECT_EQ(box->Alignment(), taLeftJustify);
        EXPECT_TRUE(okButton->Default());
        EXPECT_EQ(okButton->ModalResult(), mrOk);
        EXPECT_TRUE(quit->Cancel());
        EXPECT_EQ(quit->ModalResult(), mrCancel);
        EXPECT_EQ(quit->TabOrder(), 4);
    }

    int bold = 0;
    int ok = 0;
};

TEST_F(StdControlsFormFileTest, ReadsThePropertiesAndTheEvents) {
    TForm* form = Read(kDialog);
    ExpectTheDialog(form);
    EXPECT_EQ(bold, 0) << "the state read from the file is no click";
    form->Show();
    Pump();
    EXPECT_EQ(form->ActiveControl(), Find<TEdit>(form, "NameEdit")) << "first in tab order";
    SavePng(form, "std-controls-dialog.png");
    // Alt+B is the accelerator of '&Bold'. With AllowGrayed the state after cbGrayed is cbChecked,
    // so one click gives exactly this state and one event.
    Chord({VK_MENU}, 'B');
    EXPECT_EQ(Find<TCheckBox>(form, "Bold")->State(), cbChecked);
    EXPECT_EQ(bold, 1);
    // Alt+N belongs to the label, which passes the focus on to its FocusControl. Enter is then
    // pressed in the edit and not in the check box.
    Chord({VK_MENU}, 'N');
    Press(VK_RETURN);
    EXPECT_EQ(ok, 1) << "Enter in the edit clicks the default button";
    // The button's ModalResult of 1 is handed to the form by the click.
    EXPECT_EQ(form->ModalResult(), mrOk);
}

TEST_F(StdControlsFormFileTest, WritesWhatDiffersAndReadsItBack) {
    TForm* first = Read(kDialog);
    const std::string text = WriteComponent(*first);
    for (const char* line :
         {"FocusControl = NameEdit", "Layout = tlCenter", "WordWrap = True", "Checked = True",
          "State = cbGrayed", "AllowGrayed = True", "Alignment = taLeftJustify", "Default = True",
          "ModalResult = 1", "Cancel = True", "OnClick = BoldClick"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(text.find(line), std::string::npos) << text;
    }
    for (const char* name : {"AutoSize", "ShowAccelChar", "Transparent", "TabStop", "Enabled"}) {
        SCOPED_TRACE(name);
        // The search covers the whole text, so no control may write these names. Small has TabStop
        // off, yet that follows from Large being checked and is not written either.
        EXPECT_EQ(text.find(name), std::string::npos) << "a default is not written\n" << text;
    }
    delete first; // the form's name is free again
    ExpectTheDialog(Read(text));
}

} // namespace
