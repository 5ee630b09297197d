// qeldesigner: the visual form designer of the QelEdit components.

#include "tools/qeldesigner/RunDesigner.h"

#include <iostream>
#include <string>
#include <vector>

// Answers --help and --version itself and passes all other arguments on unchecked. The whole list
// is scanned before RunDesigner sees it, so these options work without a display and wherever they
// stand, even next to an argument that would be refused. If both are given, the first one decides.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::cout << "usage: qeldesigner [FILE] [--package PATH]...\n"
                         "Design a form on the X display ($DISPLAY): place the palette's\n"
                         "components, arrange them, edit their properties in the object\n"
                         "inspector and save the form file. The QelEditD4 package is always\n"
                         "on the palette; --package adds another package module.\n"
                         "exit status: 0 done, 1 FILE could not be opened, 2 wrong usage,\n"
                         "no display or a package that does not load\n";
            return 0;
        }
        if (arg == "--version") {
            std::cout << "qeldesigner " << QEL_VERSION << "\n";
            return 0;
        }
    }
    return qeldesigner::RunDesigner(args, std::cerr);
}
