// qelform run: the form in a real window on the X display, until the user closes it.

#include "tools/qelform/Commands.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/host/DisplayError.h"
#include "qeledit/framework/host/X11Presenter.h"
#include "qeledit/framework/win/Module.h"
#include "qeledit/framework/win/Resource.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

namespace qelform {

using namespace fw;

namespace {

// The loaded package's own icon (RT_ICON 1) at 16, 32 and 48 pixels; none without it.
std::vector<TIconImage> PackageIcon() {
    HMODULE package = GetModuleHandleA("QelEditD4.so");
    HRSRC found = package ? FindResourceA(package, MAKEINTRESOURCE(1), RT_ICON) : nullptr;
    if (found == nullptr)
        return {};
    const auto* bytes =
        static_cast<const std::uint8_t*>(LockResource(LoadResource(package, found)));
    const TIconImage image = DecodeIconResource({bytes, SizeofResource(package, found)});
    return {ScaleIconImage(image, 16), ScaleIconImage(image, 32), ScaleIconImage(image, 48)};
}

} // namespace

int Run(const std::string& path, std::ostream&, std::ostream& err) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        err << "qelform: run needs an X display and $DISPLAY is not set; "
               "use qelform render to draw the form into a PNG file instead\n";
        return 2;
    }
    // The presenter comes first: it sets the clock and the screen size the form is made on,
    // and it outlives the form.
    X11Presenter presenter;
    try {
        presenter.Open();
    } catch (const EDisplayError& error) {
        err << "qelform: " << error.Message() << "\n";
        return 2;
    }
    int status = 0;
    const std::unique_ptr<TCustomForm> form = LoadForm(path, err, status);
    if (!form)
        return status;
    try {
        // As the main form, closing it ends the loop.
        Application->SetMainForm(form.get());
        Application->SetIcon(PackageIcon());
        form->Show();
        presenter.Run();
    } catch (const Exception& error) {
        err << path << ": " << error.Message() << "\n";
        return 1;
    }
    return 0;
}

} // namespace qelform
