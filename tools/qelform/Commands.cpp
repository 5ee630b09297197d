#include "tools/qelform/Commands.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormFileLexer.h"
#include "qeledit/framework/classes/FormFileParser.h"
#include "qeledit/framework/classes/FormReader.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/controls/Form.h"
#include "qeledit/framework/db/DeferredConnections.h"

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

void PrintTree(const TFormObject& object, int level, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(level) * 2, ' ')
        << (object.Name.empty() ? "(unnamed)" : object.Name) << ": " << object.ClassName << "\n";
    for (const TFormObject& child : object.Children)
        PrintTree(child, level + 1, out);
}

void ShrinkToFit(TFormObject& object) {
    object.Properties.shrink_to_fit();
    object.Children.shrink_to_fit();
    for (TFormObject& child : object.Children)
        ShrinkToFit(child);
}

// The file's tree and the objects it makes, reporting the first error as FILE:LINE:COLUMN.
// Accept may refuse the tree (raising EReadError) before any object is made. A command-line
// tool has no handlers to offer, so handler names are kept unbound.
template <class Accept>
std::unique_ptr<TComponent> Load(const std::string& path, std::ostream& err, int& status,
                                 Accept accept) {
    std::string text;
    status = 2;
    if (!ReadFile(path, text, err))
        return nullptr;
    status = 1;
    TFormReadOptions options;
    options.KeepUnknownHandlers = true;
    try {
        TFormObject tree = ParseFormFile(text);
        // The tree holds all the reader needs; the text and the room the parser's lists grew
        // into would only add to the peak while the components are made.
        std::string().swap(text);
        ShrinkToFit(tree);
        accept(tree);
        return std::unique_ptr<TComponent>(ReadComponent(tree, nullptr, nullptr, options));
    } catch (const EReadError& error) {
        err << path << ":" << error.Line() << ":" << error.Column() << ": " << error.Reason()
            << "\n";
    } catch (const Exception& error) {
        err << path << ": " << error.Message() << "\n";
    }
    return nullptr;
}

} // namespace

std::unique_ptr<TComponent> LoadComponents(const std::string& path, std::ostream& err,
                                           int& status) {
    return Load(path, err, status, [](const TFormObject&) {});
}

std::unique_ptr<TCustomForm> LoadForm(const std::string& path, std::ostream& err, int& status,
                                      const std::function<void(const TFormObject&)>& inspect) {
    std::unique_ptr<TComponent> root = Load(path, err, status, [&inspect](const TFormObject& tree) {
        if (inspect)
            inspect(tree);
        // An unregistered class is left to the reader, which says so in its own words.
        const TClass rootClass = GetClass(tree.ClassName);
        if (rootClass != nullptr && !rootClass->InheritsFrom(&TCustomForm::ClassInfo))
            throw EReadError(tree.Line, tree.Column,
                             tree.ClassName + " is not a form class; the top object must be a "
                                              "TForm or a descendant of it");
    });
    auto* form = dynamic_cast<TCustomForm*>(root.get());
    if (form == nullptr)
        return nullptr;
    root.release();
    return std::unique_ptr<TCustomForm>(form);
}

std::unique_ptr<TComponent> LoadComponentsDeferred(const std::string& path, std::ostream& err,
                                                   int& status) {
    // A named object, so that it lives until the load has returned; an unnamed temporary would be
    // destroyed before LoadComponents starts.
    const TDeferredConnections deferred;
    return LoadComponents(path, err, status);
}

bool StartsWithByteOrderMark(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string start(kUtf8ByteOrderMark.size(), '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    return file && start == kUtf8ByteOrderMark;
}

int Check(const std::string& path, std::ostream& out, std::ostream& err) {
    int status = 0;
    const std::unique_ptr<TComponent> root = LoadComponentsDeferred(path, err, status);
    if (!root)
        return status;
    PrintTree(WriteComponentOutline(*root), 0, out);
    return 0;
}

int Format(const std::string& path, bool inPlace, std::ostream& out, std::ostream& err) {
    int status = 0;
    const std::unique_ptr<TComponent> root = LoadComponentsDeferred(path, err, status);
    if (!root)
        return status;
    // A file that opened with a byte order mark keeps it, so that its editor reads it as before.
    std::string text(StartsWithByteOrderMark(path) ? kUtf8ByteOrderMark : "");
    try {
        text += WriteComponent(*root);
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
