// qelform render: the form shown under a headless application, painted into a PNG file.

#include "tools/qelform/Commands.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/controls/WinControl.h"
#include "qeledit/framework/db/DeferredConnections.h"
#include "qeledit/framework/draw/Surface.h"
#include "qeledit/framework/graphics/GraphicIOError.h"
#include "qeledit/framework/host/HeadlessRender.h"

#include <memory>
#include <optional>
#include <ostream>

namespace qelform {

using namespace fw;

namespace {

// The control named Name among the form's components; 2 (usage) after reporting otherwise.
int FocusNamed(TCustomForm& form, const std::string& name, std::ostream& err) {
    auto* control = dynamic_cast<TWinControl*>(form.FindComponent(name));
    if (control == nullptr) {
        err << "qelform: no control named " << name
            << (form.FindComponent(name) != nullptr ? " that can take the focus" : "") << "\n";
        return 2;
    }
    if (!control->CanFocus()) {
        err << "qelform: " << name << " cannot take the focus (it is disabled or hidden)\n";
        return 2;
    }
    control->SetFocus();
    return 0;
}

// 2 (usage) after reporting a --size that no window surface can have; painting would
// otherwise clamp it and spend a gigabyte on the largest surface.
int CheckSize(const TRenderRequest& request, std::ostream& err) {
    if (request.Width <= Surface::kMaxSide && request.Height <= Surface::kMaxSide)
        return 0;
    err << "qelform: --size " << request.Width << "x" << request.Height
        << " is larger than a window can be (at most " << Surface::kMaxSide << "x"
        << Surface::kMaxSide << " pixels)\n";
    return 2;
}

// The form, its connections deferred unless the request asks to connect.
std::unique_ptr<TCustomForm> LoadFormToRender(const TRenderRequest& request, std::ostream& err,
                                              int& status) {
    std::optional<TDeferredConnections> deferred;
    if (!request.Connect)
        deferred.emplace();
    return LoadForm(request.Path, err, status);
}

} // namespace

int Render(const TRenderRequest& request, std::ostream& out, std::ostream& err) {
    if (const int sizeStatus = CheckSize(request, err); sizeStatus != 0)
        return sizeStatus;
    // Time stands still: a render shows the state the form is in right after it appears.
    Application->UseManualClock();
    int status = 0;
    const std::unique_ptr<TCustomForm> form = LoadFormToRender(request, err, status);
    if (!form)
        return status;
    const int exceptionsBefore = Application->ExceptionCount();
    try {
        Application->SetMainForm(form.get());
        if (request.Width > 0)
            form->SetBounds(form->Left(), form->Top(), request.Width, request.Height);
        form->Show();
        Application->ProcessMessages();
        if (!request.Focus.empty()) {
            if (const int focusStatus = FocusNamed(*form, request.Focus, err); focusStatus != 0)
                return focusStatus;
            Application->ProcessMessages();
        }
        if (Application->ExceptionCount() != exceptionsBefore) {
            err << request.Path << ": the form raised an error while it was shown: "
                << Application->LastExceptionMessage() << "\n";
            return 1;
        }
        out << RenderWindowToPng(form->Handle(), request.Output) << "\n";
    } catch (const EGraphicIOError& error) {
        err << "qelform: " << error.Message() << "\n";
        return 2;
    } catch (const Exception& error) {
        err << request.Path << ": " << error.Message() << "\n";
        return 1;
    }
    return 0;
}

} // namespace qelform
