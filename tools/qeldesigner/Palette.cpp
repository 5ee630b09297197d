#include "tools/qeldesigner/Palette.h"

#include "tools/qelform/Commands.h"

#include "qeledit/framework/controls/Button.h"
#include "qeledit/framework/controls/CheckBox.h"
#include "qeledit/framework/controls/CustomEdit.h"
#include "qeledit/framework/controls/Dialogs.h"
#include "qeledit/framework/controls/GroupBox.h"
#include "qeledit/framework/controls/Label.h"
#include "qeledit/framework/controls/MaskEdit.h"
#include "qeledit/framework/controls/Panel.h"
#include "qeledit/framework/controls/RadioButton.h"
#include "qeledit/framework/controls/SpeedButton.h"
#include "qeledit/framework/controls/Timer.h"

namespace qeldesigner {

using namespace fw;

void BuildPalette(TDesignHost& Host, const std::vector<std::string>& Packages) {
    // Every class the form files may hold, as qelform knows them.
    qelform::RegisterKnownClasses();
    Host.RegisterComponents("Standard", {&TLabel::ClassInfo, &TEdit::ClassInfo, &TButton::ClassInfo,
                                         &TCheckBox::ClassInfo, &TRadioButton::ClassInfo,
                                         &TGroupBox::ClassInfo, &TPanel::ClassInfo});
    Host.RegisterComponents("Additional", {&TMaskEdit::ClassInfo, &TSpeedButton::ClassInfo});
    Host.RegisterComponents("System", {&TTimer::ClassInfo});
    Host.RegisterComponents("Dialogs", {&TOpenDialog::ClassInfo});
    for (const std::string& path : Packages)
        Host.LoadPackage(path);
}

} // namespace qeldesigner
