// qelform render: the form shown under a headless application, painted into a PNG file.

#include "tools/qelform/Commands.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/FormFileTree.h"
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

// 2 (usage) after reporting a --size that no window surface can have (Surface::FitsBudget);
// painting would otherwise clamp it and spend a gigabyte on the largest surface.
int CheckSize(const TRenderRequest& request, std::ostream& err) {
    if (request.Width == 0 || Surface::FitsBudget(request.Width, request.Height))
        return 0;
    err << "qelform: --size " << request.Width << "x" << request.Height
        << " is larger than a window can be (at most " << Surface::kMaxSide << "x"
        << Surface::kMaxSide << " pixels)\n";
    return 2;
}

// Where the file sets one side of the form: the last of its two properties (Width or
// ClientWidth, Height or ClientHeight) in the form's own object, else the object itself.
struct TSidePlace {
    std::string Property; // as written: "Width = -200"
    int Line = 0;
    int Column = 0;
};

struct TSizePlaces {
    TSidePlace Width;
    TSidePlace Height;
};

std::string Written(const TFormProperty& p) {
    if (p.Value.Kind() != TFormValueKind::Integer)
        return p.Path;
    return p.Path + " = " + IntToStr(p.Value.AsInteger());
}

TSizePlaces FindSizePlaces(const TFormObject& form) {
    TSizePlaces places{{"", form.Line, form.Column}, {"", form.Line, form.Column}};
    for (const TFormProperty& p : form.Properties) {
        if (SameText(p.Path, "Width") || SameText(p.Path, "ClientWidth"))
            places.Width = {Written(p), p.Line, p.Column};
        else if (SameText(p.Path, "Height") || SameText(p.Path, "ClientHeight"))
            places.Height = {Written(p), p.Line, p.Column};
    }
    return places;
}

// 1 after reporting, at the property that set it, a side of the loaded form that no window
// surface can have; checked before the form is shown, so nothing is painted or allocated.
int CheckFormSize(const std::string& path, TCustomForm& form, const TSizePlaces& places,
                  std::ostream& err) {
    const auto report = [&](const TSidePlace& place, const char* side, int pixels) {
        err << path << ":" << place.Line << ":" << place.Column << ": "
            << (place.Property.empty() ? "the form" : place.Property + " makes the form") << " "
            << pixels << " pixels " << side << "; a window to render is 1 to " << Surface::kMaxSide
            << " pixels a side\n";
        return 1;
    };
    if (!Surface::FitsBudget(form.Width(), 1))
        return report(places.Width, "wide", form.Width());
    if (!Surface::FitsBudget(1, form.Height()))
        return report(places.Height, "high", form.Height());
    return 0;
}

// The form, its connections deferred unless the request asks to connect, with the places
// where the file sets its size.
std::unique_ptr<TCustomForm> LoadFormToRender(const TRenderRequest& request, std::ostream& err,
                                              int& status, TSizePlaces& places) {
    std::optional<TDeferredConnections> deferred;
    if (!request.Connect)
        deferred.emplace();
    return LoadForm(request.Path, err, status,
                    [&places](const TFormObject& tree) { places = FindSizePlaces(tree); });
}

} // namespace

int Render(const TRenderRequest& request, std::ostream& out, std::ostream& err) {
    if (const int sizeStatus = CheckSize(request, err); sizeStatus != 0)
        return sizeStatus;
    // Time stands still: a render shows the state the form is in right after it appears.
    Application->UseManualClock();
    int status = 0;
    TSizePlaces places;
    const std::unique_ptr<TCustomForm> form = LoadFormToRender(request, err, status, places);
    if (!form)
        return status;
    // --size replaces the form's own size, which then needs no surface.
    if (request.Width == 0) {
        if (const int sizeStatus = CheckFormSize(request.Path, *form, places, err); sizeStatus != 0)
            return sizeStatus;
    }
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
