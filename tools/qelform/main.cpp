// qelform: check, format, render and run form files.

#include "tools/qelform/Commands.h"
#include "tools/qelform/Design.h"

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: qelform COMMAND FILE [OPTIONS]\n"
    "\n"
    "FILE is a text form file, by convention named NAME.dfm: \"object Name: TClass\"\n"
    "blocks of properties and nested objects, ending with \"end\".\n"
    "\n"
    "commands:\n"
    "  check FILE      read the form file; print its components as a tree of\n"
    "                  \"Name: TClass\", or its first error as FILE:LINE:COLUMN: message\n"
    "  fmt FILE [-i]   write the form back in canonical form to standard output,\n"
    "                  or with -i over the file\n"
    "  render FILE -o OUT.png [--focus NAME] [--size WxH] [--connect]\n"
    "                  show the form without a display and write its pixels to\n"
    "                  OUT.png (printing the path); --focus gives the focus to the\n"
    "                  control NAME first, --size makes the form W by H pixels\n"
    "                  (16384 at most a side; the form's own size, without --size,\n"
    "                  likewise). The top object must be a TForm (or a registered\n"
    "                  descendant)\n"
    "                  check, fmt and render defer connections: a database or\n"
    "                  dataset keeps Connected and Active as written but opens\n"
    "                  nothing, so no file is created and no query runs; render\n"
    "                  --connect opens them and shows their data\n"
    "  run FILE        open the form in a window on the X display ($DISPLAY) and\n"
    "                  run it until the window is closed\n"
    "  design FILE [--package PATH] [SUBCOMMAND...]\n"
    "                  load the package module and edit the form as a designer does:\n"
    "                  palette, verbs C, verb C I [list|add|delete N|move F T|\n"
    "                  set N PROP VALUE], set C PROP VALUE, save [FILE]; without\n"
    "                  subcommands they are read from standard input, one a line\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "exit status: 0 done, 1 the form file has an error, 2 wrong usage or cannot run\n";

// One line: the whole help after every mistake hides the mistake.
int Usage(const std::string& problem) {
    std::cerr << "qelform: " << problem << "; see qelform --help\n";
    return 2;
}

bool ParseInt(std::string_view text, int& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value > 0;
}

// "640x480".
bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && ParseInt(text.substr(0, x), width) &&
           ParseInt(text.substr(x + 1), height);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage("no command given");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "--version") {
        std::cout << "qelform " << QEL_VERSION << "\n";
        return 0;
    }
    if (command == "design")
        return qelform::Design({args.begin() + 1, args.end()}, std::cin, std::cout, std::cerr);
    if (command != "check" && command != "fmt" && command != "render" && command != "run")
        return Usage("unknown command '" + command + "'");
    if (args.size() < 2)
        return Usage(command + " needs a FILE");
    const auto package = qelform::LoadPackageModule(std::cerr);
    qelform::RegisterKnownClasses();
    const std::string& path = args[1];

    if (command == "check") {
        if (args.size() > 2)
            return Usage("check takes no options");
        return qelform::Check(path, std::cout, std::cerr);
    }
    if (command == "fmt") {
        bool inPlace = false;
        for (std::size_t i = 2; i < args.size(); ++i) {
            if (args[i] != "-i")
                return Usage("unknown option '" + args[i] + "'");
            inPlace = true;
        }
        return qelform::Format(path, inPlace, std::cout, std::cerr);
    }
    if (command == "run") {
        if (args.size() > 2)
            return Usage("run takes no options");
        return qelform::Run(path, std::cout, std::cerr);
    }
    qelform::TRenderRequest request;
    request.Path = path;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--connect") {
            request.Connect = true;
            continue;
        }
        if (i + 1 >= args.size())
            return Usage(option + " needs a value");
        const std::string& value = args[++i];
        if (option == "-o")
            request.Output = value;
        else if (option == "--focus")
            request.Focus = value;
        else if (option == "--size") {
            if (!ParseSize(value, request.Width, request.Height))
                return Usage("--size takes WIDTHxHEIGHT, as in 640x480");
        } else
            return Usage("unknown option '" + option + "'");
    }
    if (request.Output.empty())
        return Usage("render needs -o OUT.png");
    return qelform::Render(request, std::cout, std::cerr);
}
