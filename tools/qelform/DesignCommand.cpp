/*
 * Runs designer subcommands on a form file without showing a window. Design loads the package,
 * reads the form and passes each argument or input line through SplitWords to TDesignSession::Run.
 * The session looks up the component and its editors and gives them its TCommandLineDesigner. A
 * verb that opens a collection editor comes back through EditCollection, which carries out the
 * action words stored just before. Errors travel as exceptions up to the loop in Design, which
 * reports the first one and stops.
 */
#include "tools/qelform/Design.h"

#include "tools/qelform/Commands.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/FormFileLexer.h"
#include "qeledit/framework/classes/FormWriter.h"
#include "qeledit/framework/design/CollectionEditorModel.h"
#include "qeledit/framework/design/DesignHost.h"
#include "qeledit/framework/design/DesignNames.h"
#include "qeledit/framework/design/Designer.h"
#include "qeledit/framework/design/PropertyEditors.h"
#include "tools/qelform/PackagePath.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

namespace qelform {

using namespace fw;

namespace {

// A subcommand that cannot run as asked.
class EDesignCommand : public Exception {
public:
    using Exception::Exception;
};

using TWords = std::vector<std::string>;

// A quote switches quoting on or off wherever it stands and is dropped itself, so a"b c"d is the
// single word ab cd. There is no way to escape one. The carriage return counts as a blank, so
// lines ending in CR LF split cleanly.
TWords SplitWords(const std::string& line) {
    TWords words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            // The flag decides, not the length of the word: a run of blanks adds nothing, while a
            // pair of quotes with nothing between them adds an empty word. That is how set can be
            // given an empty value.
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted)
        throw EDesignCommand("unbalanced quotes in: " + line);
    if (inWord)
        words.push_back(word);
    return words;
}

// The whole text must be a number: 12x stops at the x and is refused, as are an empty text, a
// leading plus sign and a value too large for int. Negative numbers pass, so checking the range is
// left to the user of the value.
int ToInt(const std::string& text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw EDesignCommand(text + " is not a number");
    return value;
}

// Both bounds are inclusive and the command word itself counts, so a command with three operands
// asks for 4.
void CheckCount(const TWords& words, std::size_t least, std::size_t most, const char* usage) {
    if (words.size() < least || words.size() > most)
        throw EDesignCommand(std::string("usage: ") + usage);
}

// Names are compared without regard to case. The result refers to an editor held by the list, so
// the list must stay alive while it is used.
TPropertyEditor& FindProperty(TPropertyEditorList& editors, const std::string& name,
                              const std::string& owner) {
    for (auto& editor : editors)
        if (CompareText(editor->GetName(), name) == 0)
            return *editor;
    throw EDesignCommand(owner + " has no published property " + name);
}

// The designer of one form file for the subcommands: handlers are kept by name only, and the
// collection editor is the model driven by the action the verb was given.
class TCommandLineDesigner : public IDesigner {
public:
    TCommandLineDesigner(TComponent* Root, std::ostream& Out) : root_(Root), out_(Out) {}

    void Modified() override { modified_ = true; }
    TComponent* GetRoot() const override { return root_; }
    std::any CreateMethod(const std::string&, const TPropInfo&) override { return {}; }
    bool MethodExists(const std::string&) const override { return false; }
    void ShowMethod(const std::string& Name) override { out_ << "handler " << Name << "\n"; }
    std::string UniqueName(const std::string& ClassName) override {
        return UniqueComponentName(root_, ClassName);
    }
    void EditCollection(TComponent* Component, const std::string& PropertyName) override {
        TCollectionEditorModel model(this, Component, PropertyName);
        // RunVerb compares this count before and after a verb to learn whether a collection editor
        // was opened.
        ++collectionsOpened_;
        out_ << model.Caption() << "\n";
        RunCollectionAction(model);
    }
    bool EditText(const std::string& Title, std::string&) override {
        out_ << Title << ": no text editor on the command line\n";
        return false;
    }

    void SetCollectionAction(TWords Action) { action_ = std::move(Action); }
    int CollectionsOpened() const { return collectionsOpened_; }

private:
    void RunCollectionAction(TCollectionEditorModel& model) {
        const TWords& a = action_;
        // No action words at all means list, which is why its count below may be 0.
        const std::string verb = a.empty() ? "list" : a[0];
        if (verb == "list") {
            CheckCount(a, 0, 1, "list");
        } else if (verb == "add") {
            CheckCount(a, 1, 1, "add");
            out_ << "added " << model.ItemText(model.Add()) << "\n";
        } else if (verb == "delete") {
            CheckCount(a, 2, 2, "delete N");
            model.Delete(ToInt(a[1]));
        } else if (verb == "move") {
            CheckCount(a, 3, 3, "move FROM TO");
            model.Move(ToInt(a[1]), ToInt(a[2]));
        } else if (verb == "set") {
            CheckCount(a, 4, 4, "set N PROP VALUE");
            // PropertyEditors takes no index, so the item has to be selected first.
            model.SelectItem(ToInt(a[1]));
            TPropertyEditorList editors = model.PropertyEditors();
            TPropertyEditor& editor = FindProperty(editors, a[2], model.ItemText(ToInt(a[1])));
            editor.SetValue(a[3]);
            // The value is read back from the editor, so the output shows what the property now
            // holds and not just the text given.
            out_ << editor.GetName() << " = " << editor.GetValue() << "\n";
        } else {
            throw EDesignCommand("the collection editor has no command " + verb +
                                 " (list, add, delete, move, set)");
        }
        // The items are printed after every action, so its effect can be seen; for list this is
        // all there is to do.
        for (const std::string& item : model.Items())
            out_ << "  " << item << "\n";
    }

    TComponent* root_;
    std::ostream& out_;
    bool modified_ = false;
    int collectionsOpened_ = 0;
    TWords action_;
};

// Holds the state that lasts from one subcommand to the next. The host, the root and the stream
// are references, so they must outlive the session.
class TDesignSession {
public:
    TDesignSession(TDesignHost& Host, TComponent& Root, std::string Path, std::ostream& Out)
        : host_(Host), root_(Root), path_(std::move(Path)), out_(Out), designer_(&Root, Out) {}

    void Run(const TWords& w) {
        // A blank line splits into no words and does nothing.
        if (w.empty())
            return;
        const std::string& command = w[0];
        if (command == "palette") {
            CheckCount(w, 1, 1, "palette");
            for (const TPalettePage& page : host_.Palette()) {
                out_ << page.Name << ":";
                for (TClass c : page.Classes)
                    out_ << " " << c->ClassName();
                out_ << "\n";
            }
        } else if (command == "verbs") {
            CheckCount(w, 2, 2, "verbs COMPONENT");
            auto editor = host_.GetComponentEditor(Find(w[1]), &designer_);
            for (int i = 0; i < editor->GetVerbCount(); ++i)
                out_ << i << " " << editor->GetVerb(i) << "\n";
        } else if (command == "verb") {
            RunVerb(w);
        } else if (command == "set") {
            CheckCount(w, 4, 4, "set COMPONENT PROP VALUE");
            TComponent* component = Find(w[1]);
            TPropertyEditorList editors = GetPropertyEditors(&designer_, component, component);
            TPropertyEditor& editor = FindProperty(editors, w[2], component->Name());
            editor.SetValue(w[3]);
            out_ << component->Name() << "." << editor.GetName() << " = " << editor.GetValue()
                 << "\n";
        } else if (command == "save") {
            CheckCount(w, 1, 2, "save [FILE]");
            // Saving to another file leaves path_ alone, so a later plain save still goes to the
            // file that was read.
            Save(w.size() == 2 ? w[1] : path_);
        } else {
            throw EDesignCommand("unknown subcommand " + command +
                                 " (palette, verbs, verb, set, save)");
        }
    }

private:
    TComponent* Find(const std::string& name) const {
        // The root is compared first because FindComponent searches the components a component
        // owns, not the component itself.
        if (CompareText(root_.Name(), name) == 0)
            return &root_;
        if (TComponent* found = root_.FindComponent(name))
            return found;
        throw EDesignCommand("no component named " + name);
    }

    void RunVerb(const TWords& w) {
        if (w.size() < 3)
            throw EDesignCommand("usage: verb COMPONENT INDEX [ACTION]");
        TComponent* component = Find(w[1]);
        const int index = ToInt(w[2]);
        auto editor = host_.GetComponentEditor(component, &designer_);
        // The index comes straight from the user and may be negative, so it is checked before the
        // verb runs.
        if (index < 0 || index >= editor->GetVerbCount())
            throw EDesignCommand(component->Name() + " has no verb " + w[2]);
        // In verb Grid1 0 set 2 Width 40 the words from the fourth on, set 2 Width 40, become the
        // action. It is replaced for each verb, even by an empty one, so none is left over from
        // the verb before.
        designer_.SetCollectionAction(TWords(w.begin() + 3, w.end()));
        const int opened = designer_.CollectionsOpened();
        editor->ExecuteVerb(index);
        // Action words that no collection editor took are an error, but by then the verb has run
        // and its changes stay.
        if (designer_.CollectionsOpened() == opened && w.size() > 3)
            throw EDesignCommand("the verb opened no collection editor for " + w[3]);
    }

    void Save(const std::string& path) {
        // The text must be complete before the file is opened. Opening truncates it, and when path
        // is the form's own file the byte order mark could no longer be read; an exception from
        // WriteComponent would also leave an empty file. The mark follows the file that was read,
        // even when saving elsewhere.
        const std::string text =
            (StartsWithByteOrderMark(path_) ? std::string(kUtf8ByteOrderMark) : std::string()) +
            WriteComponent(root_);
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing pushes the buffered text out, so a failed write shows up here and not unnoticed
        // in the destructor.
        if (!file.flush())
            throw EDesignCommand("cannot write " + path);
        out_ << "saved " << path << "\n";
    }

    TDesignHost& host_;
    TComponent& root_;
    std::string path_;
    std::ostream& out_;
    TCommandLineDesigner designer_;
};

} // namespace

std::unique_ptr<TDesignHost> LoadPackageModule(std::ostream& err) {
    auto host = std::make_unique<TDesignHost>();
    try {
        host->LoadPackage(PackageModulePath());
    } catch (const Exception& error) {
        err << "qelform: the package's components are not known: " << error.Message() << "\n";
        return nullptr;
    }
    return host;
}

int Design(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
           std::ostream& err) {
    if (args.empty()) {
        err << "qelform: design needs a FILE\n";
        return 2;
    }
    const std::string& path = args[0];
    // This is a default that --package replaces; if the option is repeated, the last path counts.
    std::string package = PackageModulePath();
    std::vector<std::string> lines;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--package") {
            if (i + 1 >= args.size()) {
                err << "qelform: --package needs a PATH\n";
                return 2;
            }
            package = args[++i];
        } else {
            // Each remaining argument is one whole subcommand, blanks included, and runs in the
            // order given.
            lines.push_back(args[i]);
        }
    }
    // The host outlives the form: the form's classes live in the package.
    TDesignHost host;
    try {
        host.LoadPackage(package);
    } catch (const Exception& error) {
        err << "qelform: " << error.Message() << "\n";
        return 2;
    }
    RegisterKnownClasses();
    int status = 0;
    // The package and the known classes have to be registered by now, since the reader looks up
    // the classes named in the file.
    const std::unique_ptr<TComponent> root = LoadComponents(path, err, status);
    if (!root)
        return status;

    TDesignSession session(host, *root, path, out);
    const bool fromInput = lines.empty();
    std::string line;
    // Counts from 1 and includes blank and comment lines, so the number in an error message
    // matches the line of the input. For arguments it is the position among the subcommands.
    for (std::size_t n = 1;; ++n) {
        if (fromInput) {
            if (!std::getline(in, line))
                break;
            // Comments exist in the input only, and the # must be the first character of the line.
            if (!line.empty() && line[0] == '#')
                continue;
        } else if (n > lines.size()) {
            break;
        } else {
            line = lines[n - 1];
        }
        try {
            session.Run(SplitWords(line));
        } catch (const Exception& error) {
            err << "qelform: " << (fromInput ? "line " : "subcommand ") << n << ": "
                << error.Message() << "\n";
            // Subcommands that ran earlier are not undone: a file already saved stays written,
            // while unsaved changes are lost with the form.
            return 2;
        }
    }
    return 0;
}

} // namespace qelform
