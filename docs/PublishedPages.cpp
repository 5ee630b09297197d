// qel_published_pages OUT.dox: for every class a form file may name, the published properties
// and events, read from the class's property table, as Doxygen text that joins the class's page.
// The docs target runs it, so that a newly registered class is listed without an edit here.

#include "qeledit/components/QELButton.h"
#include "qeledit/components/QelEdit.h"
#include "qeledit/components/QelSpEdit.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/ClassInfo.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/FormStreaming.h"
#include "qeledit/framework/classes/PropList.h"
#include "qeledit/framework/controls/ControlsRegistration.h"
#include "qeledit/framework/db/DbRegistration.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

using namespace fw;

namespace {

// The package's classes live in the global namespace and all start with TQel; the framework's
// live in fw.
std::string QualifiedName(TClass cls) {
    // The prefix test ignores case, and substr copes with names shorter than four characters.
    // TQelEdit stays as it is, while TPanel becomes fw::TPanel.
    const std::string name = cls->ClassName();
    return SameText(name.substr(0, 4), "TQel") ? name : "fw::" + name;
}

// Markdown table cells hold no bars and no line breaks.
std::string Cell(std::string text) {
    // Works character by character, so a CR LF pair becomes two spaces and "a|b" becomes "a\|b".
    std::string cell;
    for (char c : text) {
        if (c == '|')
            cell += "\\|";
        else if (c == '\n' || c == '\r')
            cell += ' ';
        else
            cell += c;
    }
    return cell;
}

// Cls's default of prop, as a form file writes it (clWindow rather than its number).
std::string DefaultText(TClass cls, const TPropInfo& prop) {
    // A property without a default leaves its cell empty, which differs from an empty string
    // default, shown as two quotes.
    if (!prop.HasDefault())
        return "";
    const Variant& value = prop.Default();
    switch (prop.Kind()) {
    case TPropertyKind::Integer: {
        std::string ident;
        // An identifier is used only if the property has a table and the table knows this value;
        // otherwise the plain number is shown.
        const TIntegerIdents* idents = FindIntegerIdents(cls, prop.Name());
        if (idents != nullptr && idents->ToIdent && idents->ToIdent(value.AsInteger(), ident))
            return ident;
        return value.AsString();
    }
    case TPropertyKind::Boolean:
        return value.AsBoolean() ? "True" : "False";
    case TPropertyKind::Enumeration: {
        // An ordinal outside the list of names is printed as a number: with three names, 1 gives
        // the second name and 3 gives "3".
        const auto ordinal = value.AsInteger();
        const auto& names = prop.ValueNames();
        return ordinal >= 0 && ordinal < static_cast<std::int64_t>(names.size())
                   ? names[static_cast<std::size_t>(ordinal)]
                   : std::to_string(ordinal);
    }
    case TPropertyKind::Set: {
        std::string text = "[";
        const auto bits = value.AsInteger();
        // Bit i stands for name i, so the value 5 over the names a, b, c gives "[a, c]". The limit
        // of 63 keeps the shift count within a 64-bit value. A text longer than its opening
        // bracket already holds a name and needs a comma first.
        for (std::size_t i = 0; i < prop.ValueNames().size() && i < 63; ++i) {
            if ((bits >> i) & 1)
                text += (text.size() > 1 ? ", " : "") + prop.ValueNames()[i];
        }
        return text + "]";
    }
    case TPropertyKind::Char: {
        const auto code = value.AsInteger();
        // Only printable ASCII is quoted: 65 gives 'A', while 13 gives #13 and 127 gives #127.
        return code >= 0x20 && code < 0x7F ? "'" + std::string(1, static_cast<char>(code)) + "'"
                                           : "#" + std::to_string(code);
    }
    case TPropertyKind::String:
        return "'" + value.AsString() + "'";
    default:
        return value.AsString();
    }
}

// Gives the text of the Type column. Class and component properties show their class, or a general
// word when none is recorded; enumerations and sets also list their value names, in table order.
std::string KindText(const TPropInfo& prop) {
    switch (prop.Kind()) {
    case TPropertyKind::Class:
        return prop.PropertyClass() ? prop.PropertyClass()->ClassName() : "Class";
    case TPropertyKind::Component:
        return "reference to a " + (prop.PropertyClass() ? prop.PropertyClass()->ClassName()
                                                         : std::string("TComponent"));
    case TPropertyKind::Enumeration:
    case TPropertyKind::Set: {
        std::string names;
        for (const std::string& name : prop.ValueNames())
            names += (names.empty() ? "" : ", ") + name;
        return PropertyKindName(prop.Kind()) + " (" + names + ")";
    }
    default:
        return PropertyKindName(prop.Kind());
    }
}

// Splits the class's property table into properties and events, each kept in table order, since
// the text written below promises that order. The pointers are borrowed from the table. A class
// that publishes nothing writes nothing, so it gets no empty block.
void WriteClass(TClass cls, std::ostream& out) {
    std::vector<const TPropInfo*> properties, events;
    for (const auto& prop : cls->Properties())
        (prop->Kind() == TPropertyKind::Event ? events : properties).push_back(prop.get());
    if (properties.empty() && events.empty())
        return;
    // Opens a Doxygen comment that stays open through both tables; the last line of the function
    // closes it.
    out << "/** \\class " << QualifiedName(cls) << "\n\n";
    if (!properties.empty()) {
        out << "\\par Published properties\n"
               "A form file sets these by name, in this order, and holds only those that differ "
               "from their default.\n\n"
               "| Property | Type | Default | Declared by |\n|---|---|---|---|\n";
        for (const TPropInfo* prop : properties)
            out << "| " << prop->Name() << " | " << Cell(KindText(*prop)) << " | "
                << Cell(DefaultText(cls, *prop)) << " | " << prop->DeclaringClass()->ClassName()
                << " |\n";
        out << "\n";
    }
    if (!events.empty()) {
        out << "\\par Published events\n"
               "A form file binds these to handlers by name.\n\n"
               "| Event | Declared by |\n|---|---|\n";
        for (const TPropInfo* prop : events)
            out << "| " << prop->Name() << " | " << prop->DeclaringClass()->ClassName() << " |\n";
        out << "\n";
    }
    out << "*/\n\n";
}

} // namespace

// Registers the classes first, then takes the list from the registry and writes it, so a new
// registration call belongs above RegisteredClasses. Returns 0 on success, 1 if the file could not
// be written and 2 on wrong usage.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: qel_published_pages OUT.dox\n";
        return 2;
    }
    RegisterControlsClasses();
    RegisterDbClasses();
    RegisterQelEditClasses();
    RegisterQELButtonClasses();
    RegisterQelSpEditClasses();
    // The calls overlap: this one registers the database, edit and button classes again, so a
    // repeated registration has to stay harmless.
    RegisterQelDBClasses();
    std::vector<TClass> classes = RegisteredClasses();
    std::sort(classes.begin(), classes.end(), [](TClass a, TClass b) { return a->Name < b->Name; });
    // Binary mode keeps line ends as a bare "\n" on every platform, and trunc drops the text of an
    // earlier run.
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "/* Written by qel_published_pages from the registered classes' property tables. */\n\n";
    for (TClass cls : classes)
        WriteClass(cls, out);
    // A stream that failed to open or to write stays failed, so this one test covers all the
    // output above. The flush comes first because buffered text could otherwise fail only in the
    // destructor, after success was returned.
    if (!out.flush()) {
        std::cerr << "qel_published_pages: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
