// greeter OUT.png: shows the greeter form without a display, presses its Greet button and writes
// the form's pixels to OUT.png.

#include "GreeterForm.h"

#include <qeledit/components/QelEditButton.h>
#include <qeledit/components/QelEditButtons.h>
#include <qeledit/framework/base/Exception.h>
#include <qeledit/framework/controls/Application.h>
#include <qeledit/framework/host/HeadlessRender.h>

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: greeter OUT.png\n";
        return 2;
    }
    try {
        fw::Application->UseManualClock();
        TGreeterForm::RegisterClasses();
        auto* form = new TGreeterForm(fw::Application);
        form->Show();
        fw::Application->ProcessMessages();
        form->NameEdit()->GetQelButtonByIdname("greet")->QelDoClick();
        fw::Application->ProcessMessages();
        std::cout << fw::RenderWindowToPng(form->Handle(), argv[1]) << "\n";
    } catch (const fw::Exception& error) {
        std::cerr << "greeter: " << error.Message() << "\n";
        return 1;
    }
    return 0;
}
