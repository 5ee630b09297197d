// The service every dialog asks: the one the application installed, or the desktop's chooser.
// Apart from DialogService.cpp, so that the interface knows nothing of the desktop.

#include "qeledit/framework/controls/DialogService.h"
#include "qeledit/framework/controls/DialogServiceDesktop.h"

#include <utility>

namespace fw {

namespace {

std::unique_ptr<IDialogService>& CurrentService() {
    static std::unique_ptr<IDialogService> service;
    return service;
}

} // namespace

void SetDialogService(std::unique_ptr<IDialogService> Service) {
    CurrentService() = std::move(Service);
}

IDialogService& DialogService() {
    std::unique_ptr<IDialogService>& service = CurrentService();
    if (!service)
        service = std::make_unique<TDesktopDialogService>();
    return *service;
}

} // namespace fw
