/*
 * Starts the designer in steps that depend on each other: arguments, display, presenter, host with
 * its palette, main window, event loop. The arguments and $DISPLAY are checked before anything is
 * created, so a usage error costs nothing. The objects are locals declared in the order of their
 * dependence, so on every return the window goes first, then the host, then the presenter.
 */
#include "tools/qeldesigner/RunDesigner.h"

#include "tools/qeldesigner/DesignerWindow.h"
#include "tools/qeldesigner/Palette.h"
#include "tools/qelform/PackagePath.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/host/DisplayError.h"
#include "qeledit/framework/host/X11Presenter.h"

#include <cstdlib>
#include <memory>
#include <ostream>

namespace qeldesigner {

using namespace fw;

int RunDesigner(const std::vector<std::string>& Args, std::ostream& Err) {
    std::string file;
    // The project's own module heads the list, so it is loaded before those given with --package.
    std::vector<std::string> packages{qelform::PackageModulePath()};
    for (std::size_t i = 0; i < Args.size(); ++i) {
        if (Args[i] == "--package") {
            if (i + 1 >= Args.size()) {
                Err << "qeldesigner: --package needs a PATH\n";
                return 2;
            }
            // The increment consumes the path, so the next round does not take it for FILE or for
            // an option.
            packages.push_back(Args[++i]);
        } else if (!Args[i].empty() && Args[i][0] == '-') {
            Err << "qeldesigner: unknown option '" << Args[i] << "'\n";
            return 2;
        } else if (file.empty()) {
            file = Args[i];
        } else {
            Err << "qeldesigner: one FILE at a time\n";
            return 2;
        }
    }
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        Err << "qeldesigner: needs an X display and $DISPLAY is not set\n";
        return 2;
    }
    // The presenter first: it sets the clock and the screen the windows are made on.
    X11Presenter presenter;
    try {
        presenter.Open();
    } catch (const EDisplayError& error) {
        Err << "qeldesigner: " << error.Message() << "\n";
        return 2;
    }
    // The host outlives the windows: the forms' classes live in its packages.
    TDesignHost host;
    try {
        BuildPalette(host, packages);
    } catch (const Exception& error) {
        Err << "qeldesigner: " << error.Message() << "\n";
        return 2;
    }
    Application->SetTitle("qeldesigner");
    auto window = std::make_unique<TDesignerWindow>(nullptr, host);
    Application->SetMainForm(window.get());
    window->Show();
    // The window is already shown when the file is opened. A failure ends the run here, before the
    // event loop starts.
    if (!file.empty() && !window->OpenFile(file))
        return 1;
    try {
        presenter.Run();
    } catch (const Exception& error) {
        Err << "qeldesigner: " << error.Message() << "\n";
        return 1;
    }
    return 0;
}

} // namespace qeldesigner
