// qelform run: the form in a real window on the X display, until the user closes it.

#include "tools/qelform/Commands.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/host/DisplayError.h"
#include "qeledit/framework/host/X11Presenter.h"

#include <cstdlib>
#include <memory>
#include <ostream>

namespace qelform {

using namespace fw;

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
        form->Show();
        presenter.Run();
    } catch (const Exception& error) {
        err << path << ": " << error.Message() << "\n";
        return 1;
    }
    return 0;
}

} // namespace qelform
