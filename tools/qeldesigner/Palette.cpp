/*
 * Fills a design host's palette and gathers the pictures for it. BuildPalette puts the built-in
 * classes on their pages before it loads the packages. LoadPaletteImages then reads the package
 * list and the palette back from the host, so it covers just what was registered by the time it is
 * called.
 */
#include "tools/qeldesigner/Palette.h"

#include "tools/qelform/Commands.h"

#include "qeledit/framework/base/StringUtils.h"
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
#include "qeledit/framework/design/Package.h"
#include "qeledit/framework/win/Module.h"
#include "qeledit/framework/win/Resource.h"

#include <filesystem>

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

TPaletteImages LoadPaletteImages(const TDesignHost& Host) {
    std::vector<HINSTANCE> modules;
    for (const TPackage* package : Host.Packages()) {
        // This looks up a module that is already in the process. One found under neither spelling
        // is skipped, and the loop below then searches the others without it.
        HINSTANCE module = GetModuleHandleA(package->Path().c_str());
        if (module == nullptr) // loaded by another spelling of its path
            module = GetModuleHandleA(
                std::filesystem::path(package->Path()).filename().string().c_str());
        if (module != nullptr)
            modules.push_back(module);
    }
    TPaletteImages images;
    for (const TPalettePage& page : Host.Palette())
        for (TClass c : page.Classes) {
            // Resource names are in upper case, so TMaskEdit is looked up as TMASKEDIT.
            const std::string name = AnsiUpperCase(c->ClassName());
            // Modules are searched in the order of the host's package list and the break keeps the
            // first match. Classes of the built-in pages are looked up too, so a package may hold
            // pictures for them.
            for (HINSTANCE module : modules)
                if (FindResourceA(module, name.c_str(), RT_BITMAP) != nullptr) {
                    auto image = std::make_shared<TBitmap>();
                    image->LoadFromResourceName(module, name);
                    image->SetTransparent(true);
                    images[c] = std::move(image);
                    break;
                }
        }
    return images;
}

} // namespace qeldesigner
