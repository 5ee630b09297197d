#include "tools/qelform/Commands.h"

#include "framework/base/Exception.h"
#include "framework/classes/Component.h"
#include "framework/classes/FormFileError.h"
#include "framework/classes/FormReader.h"
#include "framework/classes/FormWriter.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace qelform {

using namespace fw;

namespace {

bool ReadFile(const std::string& path, std::string& text, std::ostream& err) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        err << "qelform: cannot open " << path << "\n";
        return false;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

// The components of the file; nullptr after reporting why not, with the exit status in
// status. A command-line tool has no handlers to offer, so handler names are kept unbound.
std::unique_ptr<TComponent> Load(const std::string& path, std::ostream& err, int& status) {
    std::string text;
    status = 2;
    if (!ReadFile(path, text, err))
        return nullptr;
    status = 1;
    TFormReadOptions options;
    options.KeepUnknownHandlers = true;
    try {
        return std::unique_ptr<TComponent>(ReadComponent(text, nullptr, nullptr, options));
    } catch (const EReadError& error) {
        err << path << ":" << error.Line() << ":" << error.Column() << ": " << error.Reason()
            << "\n";
    } catch (const Exception& error) {
        err << path << ": " << error.Message() << "\n";
    }
    return nullptr;
}

void PrintTree(const TFormObject& object, int level, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(level) * 2, ' ')
        << (object.Name.empty() ? "(unnamed)" : object.Name) << ": " << object.ClassName << "\n";
    for (const TFormObject& child : object.Children)
        PrintTree(child, level + 1, out);
}

} // namespace

int Check(const std::string& path, std::ostream& out, std::ostream& err) {
    int status = 0;
    const std::unique_ptr<TComponent> root = Load(path, err, status);
    if (!root)
        return status;
    PrintTree(WriteComponentTree(*root), 0, out);
    return 0;
}

int Format(const std::string& path, bool inPlace, std::ostream& out, std::ostream& err) {
    int status = 0;
    const std::unique_ptr<TComponent> root = Load(path, err, status);
    if (!root)
        return status;
    std::string text;
    try {
        text = WriteComponent(*root);
    } catch (const Exception& error) {
        err << path << ": " << error.Message() << "\n";
        return 1;
    }
    if (!inPlace) {
        out << text;
        return 0;
    }
    // Through a temporary file, so that a failed write leaves the original whole.
    const std::string temporary = path + ".qelform-tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            err << "qelform: cannot write " << temporary << "\n";
            std::remove(temporary.c_str());
            return 2;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        err << "qelform: cannot replace " << path << "\n";
        std::remove(temporary.c_str());
        return 2;
    }
    return 0;
}

} // namespace qelform
