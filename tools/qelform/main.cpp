// qelform: check, format, render and run form files.

#include "tools/qeldesigner/RunDesigner.h"
#include "tools/qelform/Commands.h"
#include "tools/qelform/Design.h"

#include "qeledit/framework/controls/Application.h"
#include "qeledit/framework/draw/Style.h"
#include "qeledit/framework/win/ScreenResolution.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Each command's synopsis and what it does, one line of text a row. "qelform COMMAND --help"
// prints one of them; "qelform --help" lists them all.
struct TCommandHelp {
    const char* Name;
    const char* Synopsis;
    // The list only refers to its strings and doesn't own them. The array behind it lives as long
    // as the static kCommands table the rows are written in, so a row built in a function must not
    // outlive that function.
    std::initializer_list<const char*> Lines;
};

// A row here puts the command in both help texts and lets FindCommand accept it, but does not run
// it. main needs its own branch for a new name, since whatever no branch takes ends up in the
// render code.
const TCommandHelp kCommands[] = {
    {"check",
     "check FILE",
     {"read the form file; print its components as a tree of",
      "\"Name: TClass\", or its first error as FILE:LINE:COLUMN: message"}},
    {"fmt",
     "fmt FILE [-i]",
     {"write the form back in canonical form to standard output,", "or with -i over the file"}},
    {"render",
     "render FILE -o OUT.png [--focus NAME] [--size WxH] [--scale F] [--style S] [--connect]",
     {"show the form without a display and write its pixels to",
      "OUT.png (printing the path); --focus gives the focus to the",
      "control NAME first, --size makes the form W by H pixels",
      "(16384 at most a side; the form's own size, without --size,",
      "likewise). The top object must be a TForm (or a registered", "descendant).",
      "--scale F draws the form as on a screen of F times 96 dpi",
      "(1.5, 2; default: QEL_SCALE, else 1): a form scales as it",
      "loads unless it says Scaled = False. --style S paints it in",
      "the classic (default: QEL_STYLE, else classic), modern or", "modern-dark look.",
      "check, fmt and render defer connections: a database or",
      "dataset keeps Connected and Active as written but opens",
      "nothing, so no file is created and no query runs; render",
      "--connect opens them and shows their data"}},
    {"run",
     "run FILE [--scale F] [--style S]",
     {"open the form in a window on the X display ($DISPLAY) and",
      "run it until the window is closed; --scale F as for render",
      "(default: QEL_SCALE, else the desktop's resolution), --style",
      "S as for render (modern turns dark with a -dark desktop theme)"}},
    {"design",
     "design FILE [--package PATH] [--live | SUBCOMMAND...]",
     {"load the package module and edit the form as a designer does:",
      "palette, verbs C, verb C I [list|add|delete N|move F T|",
      "set N PROP VALUE], set C PROP VALUE, save [FILE]; without",
      "subcommands they are read from standard input, one a line;",
      "--live opens the form in qeldesigner's windows on the X display"}},
};

constexpr const char* kFileText =
    "FILE is a text form file, by convention named NAME.dfm: \"object Name: TClass\"\n"
    "blocks of properties and nested objects, ending with \"end\".\n";
constexpr const char* kExitText =
    "exit status: 0 done, 1 the form file has an error, 2 wrong usage or cannot run\n";

// "  SYNOPSIS      first line", or the synopsis on a line of its own when it is long.
std::string Entry(std::string_view synopsis, std::initializer_list<const char*> lines) {
    // The width of the left column. A synopsis shares its row with the first line of text only if
    // the indent, the synopsis and two spaces fit: "COMMAND --help" takes 2 + 14 + 2 = 18 and just
    // does, while one character more moves the text to the next row.
    constexpr std::size_t kColumn = 18;
    std::string text = "  " + std::string(synopsis);
    if (text.size() + 2 > kColumn)
        text += "\n" + std::string(kColumn, ' ');
    else
        text += std::string(kColumn - text.size(), ' ');
    // The first line already stands at the column, after the padding or the line break above, so
    // only later lines are indented here.
    bool first = true;
    for (const char* line : lines) {
        if (!first)
            text += std::string(kColumn, ' ');
        text += line;
        text += "\n";
        first = false;
    }
    return text;
}

// Builds the whole help as text and prints nothing, unlike the overload below that takes a problem
// and reports it.
std::string Usage() {
    std::string text = "usage: qelform COMMAND FILE [OPTIONS]\n\n";
    text += kFileText;
    text += "\ncommands:\n";
    for (const TCommandHelp& command : kCommands)
        text += Entry(command.Synopsis, command.Lines);
    text += Entry("COMMAND --help", {"show the help of one command (also -h)"});
    text += Entry("--help", {"show this text"});
    text += Entry("--version", {"show the version"});
    return text + "\n" + kExitText;
}

std::string CommandUsage(const TCommandHelp& command) {
    std::string text = "usage: qelform " + std::string(command.Synopsis) + "\n\n";
    for (const char* line : command.Lines)
        text += "  " + std::string(line) + "\n";
    return text + "\n" + kFileText + "\n" + kExitText;
}

const TCommandHelp* FindCommand(const std::string& name) {
    for (const TCommandHelp& command : kCommands) {
        // Names match exactly and in lower case as written in the table. The pointer refers to the
        // static table, so it stays valid for the whole run; null means an unknown command.
        if (name == command.Name)
            return &command;
    }
    return nullptr;
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

// One line: the whole help after every mistake hides the mistake.
int Usage(const std::string& problem) {
    // Returns the exit status for wrong usage, so that main can report and leave in one return
    // statement.
    std::cerr << "qelform: " << problem << "; see qelform --help\n";
    return 2;
}

// The whole text must be a positive decimal number. from_chars stops at the first character it
// can't use, so "640px" fails the end test; empty or overflowing text fails with an error code,
// and "-5" parses but fails the last test.
bool ParseInt(std::string_view text, int& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() && value > 0;
}

// "640x480".
bool ParseSize(std::string_view text, int& width, int& height) {
    // Splits at the first x: "640x480" gives "640" and "480", while "640x480x2" leaves "480x2",
    // which ParseInt refuses. Width may already be set when the height fails, so callers must not
    // use either after false.
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && ParseInt(text.substr(0, x), width) &&
           ParseInt(text.substr(x + 1), height);
}

// --scale F or --style S, the two options that set how the form looks; the problem, if any,
// for the usage message.
std::optional<std::string> UseLookOption(const std::string& option, const std::string& value) {
    // Each value is tested before it is applied, and it applies at once to the whole process.
    // Callers therefore go through the options before they load the form, which scales as it
    // loads. Anything but --scale counts as --style, so callers must pass only these two.
    if (option == "--scale") {
        if (!fw::PixelsPerInchFromScale(value))
            return "--scale takes a factor from 0.25 to 10, as in 1.5 or 2";
        fw::UseScaleFactor(value);
    } else {
        if (!fw::FindStyle(value))
            return "--style takes classic, modern or modern-dark";
        fw::UseStyle(value);
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    // From here on args[0] is the command, args[1] the FILE, and options start at index 2.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage("no command given");
    const std::string& command = args[0];
    // The global options are answered before the table lookup, which would report them as unknown
    // commands.
    if (IsHelp(command)) {
        std::cout << Usage();
        return 0;
    }
    if (command == "--version") {
        std::cout << "qelform " << QEL_VERSION << "\n";
        return 0;
    }
    const TCommandHelp* help = FindCommand(command);
    if (help == nullptr)
        return Usage("unknown command '" + command + "'");
    // Help counts only right after the command, and comes before the FILE test and the package
    // load, so "qelform render --help" needs neither. After a FILE it is read as an ordinary
    // option.
    if (args.size() >= 2 && IsHelp(args[1])) {
        std::cout << CommandUsage(*help);
        return 0;
    }
    // design parses its own arguments, so it leaves before the FILE test and the package load that
    // the other commands share.
    if (command == "design") {
        std::vector<std::string> rest(args.begin() + 1, args.end());
        // --live may stand anywhere after the command. It is taken out because it only chooses
        // between the two designers; the remaining arguments are passed on in their order.
        if (const auto live = std::find(rest.begin(), rest.end(), "--live"); live != rest.end()) {
            rest.erase(live);
            return qeldesigner::RunDesigner(rest, std::cerr);
        }
        return qelform::Design(rest, std::cin, std::cout, std::cerr);
    }
    if (args.size() < 2)
        return Usage(command + " needs a FILE");
    // Kept in a local until main returns, so what it holds outlasts the command run below. It
    // comes before the command because run looks the package module up for its window icon.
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
        // Options come in pairs, so the index moves by two: in "run a.dfm --scale 2 --style
        // modern" the names are at 2 and 4. The name is tested before its value, so an unknown
        // last option is reported as unknown.
        for (std::size_t i = 2; i < args.size(); i += 2) {
            if (args[i] != "--scale" && args[i] != "--style")
                return Usage("run takes no options but --scale F and --style S");
            if (i + 1 >= args.size())
                return Usage(args[i] + " needs a value");
            if (const std::optional<std::string> error = UseLookOption(args[i], args[i + 1]))
                return Usage(*error);
        }
        return qelform::Run(path, std::cout, std::cerr);
    }
    // Only render is left: FindCommand has refused names outside the table, and the other four
    // commands have returned.
    qelform::TRenderRequest request;
    request.Path = path;
    // Moves by one because --connect stands alone; the other options take their value with the
    // extra step below.
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--connect") {
            request.Connect = true;
            continue;
        }
        // This test comes before the option's name is known, so an unknown option in last place is
        // reported as lacking a value.
        if (i + 1 >= args.size())
            return Usage(option + " needs a value");
        const std::string& value = args[++i];
        if (option == "-o")
            request.Output = value;
        else if (option == "--focus")
            request.Focus = value;
        else if (option == "--scale" || option == "--style") {
            if (const std::optional<std::string> error = UseLookOption(option, value))
                return Usage(*error);
        } else if (option == "--size") {
            // ParseSize lets no zero through, which matters because Render reads a width of 0 as
            // "no --size given". The upper limit is tested in Render, not here.
            if (!ParseSize(value, request.Width, request.Height))
                return Usage("--size takes WIDTHxHEIGHT, as in 640x480");
        } else
            return Usage("unknown option '" + option + "'");
    }
    // Tested after the loop since -o may come at any place among the options; an empty name given
    // to -o is refused too.
    if (request.Output.empty())
        return Usage("render needs -o OUT.png");
    return qelform::Render(request, std::cout, std::cerr);
}
