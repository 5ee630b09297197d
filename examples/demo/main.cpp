// qeldemo: the QelEdit components in one form. With a display it opens the live window;
// without one (or with --headless DIR) it renders the form in its interesting states to PNG
// files and prints their paths.

#include "examples/demo/DemoData.h"
#include "examples/demo/DemoForm.h"
#include "examples/demo/HeadlessTour.h"
#include "qeledit/components/QelPackageIcon.h"
#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/controls/DialogServiceScripted.h"
#include "qeledit/framework/draw/Style.h"
#include "qeledit/framework/host/DisplayError.h"
#include "qeledit/framework/host/X11Presenter.h"
#include "qeledit/framework/win/ScreenResolution.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

using namespace fw;

namespace {

// main prints this for a lone --help or -h on standard output, and after each EUsage message on
// standard error. ParseOptions spells the option names out separately, so a new option has to be
// added in both places.
constexpr const char* kUsage =
    "usage: qeldemo [--headless DIR] [--data DIR] [--database URI] [--scripted-dialog FILE]\n"
    "               [--scale FACTOR] [--style NAME] [--log]\n"
    "  --headless DIR         render the demo's states to PNG files in DIR (the default,\n"
    "                         into ./qeldemo-png, when no X display answers)\n"
    "  --data DIR             keep the sample database in DIR (default: $XDG_DATA_HOME/qeldemo\n"
    "                         or ~/.local/share/qeldemo)\n"
    "  --database URI         use the table fruit on a PostgreSQL server instead\n"
    "                         (postgresql://user@host/db; made and filled when missing)\n"
    "  --scripted-dialog FILE answer open-file dialogs from FILE, one line each:\n"
    "                         'confirm PATH' or 'cancel'\n"
    "  --scale FACTOR         draw at FACTOR times the size (1.5, 2; default: QEL_SCALE, else\n"
    "                         the desktop's resolution)\n"
    "  --style NAME           classic (the default), modern or modern-dark (default: QEL_STYLE;\n"
    "                         modern turns dark with a desktop theme whose name ends in -dark)\n"
    "  --log                  print every action to standard output\n";

// What ParseOptions collected. Headless is optional because its presence alone selects the mode;
// an empty Database or ScriptedDialog counts as not given. The scale and the style have no field
// here, as ParseOptions applies them at once.
struct TOptions {
    std::optional<std::string> Headless;
    std::string Data;
    std::string Database;
    std::string ScriptedDialog;
    bool Log = false;
};

// A mistake on the command line, kept apart from other failures so that main can add the usage
// text and return 2 instead of 1.
class EUsage : public Exception {
public:
    using Exception::Exception;
};

// Walks the arguments from left to right, so a repeated option overwrites the earlier value.
// Raises EUsage at the first unknown argument or missing value; a scale or style read before that
// point has already been applied.
TOptions ParseOptions(int argc, char** argv) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the current option and moves i onto it, so the loop's own ++i
        // then steps past it. With "--data d --log", i is 1 at --data, becomes 2 here, and the
        // loop goes on with --log at 3.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw EUsage(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--headless")
            options.Headless = value();
        else if (arg == "--data")
            options.Data = value();
        else if (arg == "--database")
            options.Database = value();
        else if (arg == "--scripted-dialog")
            options.ScriptedDialog = value();
        else if (arg == "--scale") {
            const std::string factor = value();
            // Checked before use, so that a bad factor ends as a usage error. The factor takes
            // effect during parsing, which main finishes before it makes the form.
            if (!PixelsPerInchFromScale(factor))
                throw EUsage("--scale takes a factor from 0.25 to 10, as in 1.5 or 2");
            UseScaleFactor(factor);
        } else if (arg == "--style") {
            const std::string name = value();
            if (!FindStyle(name))
                throw EUsage("--style takes classic, modern or modern-dark");
            UseStyle(name);
        } else if (arg == "--log")
            options.Log = true;
        else
            throw EUsage("unknown argument " + arg);
    }
    return options;
}

// Turns each line of the script into one queued answer, in file order. Blank lines are skipped but
// still counted, so the number in an error message matches the line in the file.
std::unique_ptr<TScriptedDialogService> ReadScriptedDialog(const std::string& Path) {
    std::ifstream in(Path);
    if (!in)
        throw Exception("Cannot open the dialog script " + Path);
    auto service = std::make_unique<TScriptedDialogService>();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The prefix is eight characters including its blank, and the rest of the line is the path
        // as it stands: "confirm /tmp/a b.txt" gives "/tmp/a b.txt". A bare "confirm" without the
        // blank is an error.
        if (line.rfind("confirm ", 0) == 0)
            service->Confirm({line.substr(8)});
        else if (line == "cancel")
            service->Cancel();
        else if (!line.empty())
            throw Exception(Path + ":" + std::to_string(number) +
                            ": expected 'confirm PATH' or 'cancel'");
    }
    return service;
}

// Shared by both modes: registers the classes, makes the form, opens its data and names it the
// main form. The log is connected before the data is opened, so actions logged during opening are
// printed too.
std::unique_ptr<TDemoForm> MakeForm(const TOptions& Options, const std::string& DataFolder) {
    TDemoForm::RegisterClasses();
    auto form = std::make_unique<TDemoForm>(nullptr);
    if (Options.Log)
        form->Log = [](const std::string& Line) { std::cout << Line << std::endl; };
    if (Options.Database.empty())
        form->OpenData(PrepareDemoDatabase(DataFolder));
    else
        form->OpenServerData(Options.Database);
    // The application gets a bare pointer while ownership goes to the caller, who must keep the
    // returned form for as long as the application works with it.
    Application->SetMainForm(form.get());
    return form;
}

// Renders the tour into Folder and prints the paths. The manual clock is set before MakeForm, so
// the form is created under it already; the form is shown and its pending messages handled before
// the tour starts, as RenderDemoTour requires.
int RunHeadless(const TOptions& Options, const std::string& Folder, const std::string& DataFolder) {
    // Time stands still between the tour's steps; the held button sees exactly one second.
    Application->UseManualClock(1000);
    // With a script on the command line, main has already installed its service, which must not be
    // replaced here. Otherwise the tour's one open-file request is answered with notes.txt from
    // the data folder.
    if (Options.ScriptedDialog.empty()) {
        auto service = std::make_unique<TScriptedDialogService>();
        service->Confirm({DataFolder + "/notes.txt"});
        SetDialogService(std::move(service));
    }
    const std::unique_ptr<TDemoForm> form = MakeForm(Options, DataFolder);
    form->Show();
    Application->ProcessMessages();
    std::cout << "The demo's states, rendered:\n";
    // The tour runs to its end before the first path is printed; when a step raises, the heading
    // appears without any paths.
    for (const std::string& path :
         RenderDemoTour(*form, std::filesystem::absolute(Folder).string()))
        std::cout << "  " << path << "\n";
    return 0;
}

// The presenter must be open already. The form is local to this call, so it is destroyed before
// the presenter, which belongs to main.
int RunLive(X11Presenter& Presenter, const TOptions& Options, const std::string& DataFolder) {
    const std::unique_ptr<TDemoForm> form = MakeForm(Options, DataFolder);
    form->Show();
    return Presenter.Run();
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Help is recognised only as the sole argument; next to others, ParseOptions rejects it as
        // unknown and the exit code is 2.
        if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
            std::cout << kUsage;
            return 0;
        }
        const TOptions options = ParseOptions(argc, argv);
        Application->SetIcon(QelPackageIcon());
        const std::string dataFolder = DemoDataFolder(options.Data);
        // Installed before either mode starts, so the script answers dialogs in the live window as
        // well as in the tour.
        if (!options.ScriptedDialog.empty())
            SetDialogService(ReadScriptedDialog(options.ScriptedDialog));
        if (options.Headless)
            return RunHeadless(options, *options.Headless, dataFolder);

        // The presenter comes first: it sets the clock and the screen the form is made on.
        X11Presenter presenter;
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY is treated like an unset one: no attempt to open is made, and the check
        // below falls back to rendering.
        if (display != nullptr && *display != '\0') {
            try {
                presenter.Open();
            } catch (const EDisplayError& error) {
                // Not fatal: the reason is printed and control goes on to the IsOpen check, which
                // chooses the fallback.
                std::cerr << "qeldemo: " << error.Message() << "\n";
            }
        }
        if (!presenter.IsOpen()) {
            std::cerr << "qeldemo: no X display answers; rendering to ./qeldemo-png instead\n";
            return RunHeadless(options, "qeldemo-png", dataFolder);
        }
        return RunLive(presenter, options, dataFolder);
    } catch (const EUsage& error) {
        // This handler has to stand before the one for Exception, the base of EUsage, which would
        // otherwise catch usage errors and return 1 without the usage text.
        std::cerr << "qeldemo: " << error.Message() << "\n" << kUsage;
        return 2;
    } catch (const Exception& error) {
        std::cerr << "qeldemo: " << error.Message() << "\n";
        return 1;
    }
}
