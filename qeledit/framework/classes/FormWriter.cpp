/*
 * Turns a live component and what it owns into a tree of TFormObject, which WriteComponent then
 * renders as text. One TWriter serves one root: WriteRoot first groups the owned components by the
 * component they are written in, then WriteObject descends from the root through that map, so the
 * grouping has to be finished before the descent starts. Published values pass from
 * WriteProperties to WriteProperty, and a sub-object or collection item comes back to
 * WriteProperties one level deeper. The outline takes the same path but skips the properties.
 */
#include "qeledit/framework/classes/FormWriter.h"

#include "qeledit/framework/base/Utf8.h"

#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormFileWriter.h"
#include "qeledit/framework/classes/FormStreaming.h"
#include "qeledit/framework/classes/Strings.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace fw {

namespace {

// What WriteObject puts in each object: everything, or only names and classes.
enum class TWriteDetail { Full, Outline };

// Meant for a single WriteRoot call: a second one would append to nested_ again and write the
// children twice. The root must outlive the writer, which keeps a reference to it.
class TWriter {
public:
    TWriter(const TComponent& root, TWriteDetail detail) : root_(root), detail_(detail) {}

    TFormObject WriteRoot() {
        // Each owned component under the one it is written in, in the root's order, so that
        // writing costs what the form holds once.
        for (int i = 0; i < root_.ComponentCount(); ++i) {
            const TComponent* owned = root_.Components(i);
            const TComponent* parent = WrittenParent(*owned);
            // Equal only if the root is listed among its own components. Nesting it under itself
            // would make WriteObject recurse without end.
            if (owned != parent)
                nested_[parent].push_back(owned);
        }
        return WriteObject(root_);
    }

private:
    // Where an owned component is written: inside its parent when the root owns that too.
    const TComponent* WrittenParent(const TComponent& component) const {
        // A button on a panel goes into the panel's block when the root owns both. If something
        // else owns the parent, the component goes straight into the root's block.
        const TComponent* parent = component.GetParentComponent();
        if (parent != nullptr && parent != &component && parent->Owner() == &root_)
            return parent;
        return &root_;
    }

    TFormObject WriteObject(const TComponent& component) {
        TFormObject object;
        object.Kind = component.ComponentState().Contains(csInline) ? TFormObjectKind::Inline
                                                                    : TFormObjectKind::Object;
        object.Name = component.Name();
        object.ClassName = component.ClassName();
        if (detail_ == TWriteDetail::Full)
            WriteProperties(component, "", object.Properties, 0);
        if (auto it = nested_.find(&component); it != nested_.end())
            for (const TComponent* owned : it->second)
                object.Children.push_back(WriteObject(*owned));
        return object;
    }

    static TFormProperty Property(std::string path, TFormValue value) {
        TFormProperty property;
        property.Path = std::move(path);
        property.Value = std::move(value);
        return property;
    }

    // Appends to out. The prefix is empty or ends in a dot, and collection items start again with
    // an empty one, so depth is counted apart from the path.
    void WriteProperties(const TPersistent& instance, const std::string& prefix,
                         std::vector<TFormProperty>& out, int depth) {
        // The root's own properties have depth 0, those of its Font depth 1. The limit also ends
        // the recursion when sub-objects lead back to each other.
        if (depth > kFormMaxNameDots)
            throw EWriteError("the sub-objects of " + instance.GetNamePath() +
                              " are nested too deeply to be written");
        for (const auto& entry : instance.ClassType()->Properties()) {
            const TPropInfo& info = *entry;
            if (!info.IsStored(instance))
                continue;
            WriteProperty(instance, info, prefix + info.Name(), out, depth);
        }
        for (const TBinaryProperty* binary : BinaryProperties(instance.ClassType())) {
            // Only nullopt leaves the entry out; an empty vector is still written.
            if (auto data = binary->Write(instance))
                out.push_back(Property(prefix + binary->Name, TFormValue::Binary(*data)));
        }
    }

    void WriteProperty(const TPersistent& instance, const TPropInfo& info, const std::string& path,
                       std::vector<TFormProperty>& out, int depth) {
        switch (info.Kind()) {
        case TPropertyKind::Class:
            WriteObjectProperty(info.GetObjectValue(instance), path, out, depth);
            return;
        case TPropertyKind::Component:
            // A null reference, or a target ReferenceName cannot name, is left out without an
            // error.
            if (const TComponent* target = info.GetComponentValue(instance)) {
                const std::string name = ReferenceName(*target);
                if (!name.empty())
                    out.push_back(Property(path, TFormValue::Ident(name)));
            }
            return;
        case TPropertyKind::Event: {
            // A bound handler, or a name a designer kept without binding it.
            std::string handler = info.HandlerName(instance);
            // HandlerName gives an empty string for an unbound event even when a name is recorded,
            // so the record is read directly.
            if (handler.empty() && !info.HasHandler(instance))
                handler = instance.EventHandlerName(info.Name());
            if (!handler.empty())
                out.push_back(Property(path, TFormValue::Ident(handler)));
            return;
        }
        default:
            if (info.HasDefault() && info.IsDefault(instance))
                return;
            out.push_back(Property(path, SimpleValue(instance, info)));
            return;
        }
    }

    static TFormValue SimpleValue(const TPersistent& instance, const TPropInfo& info) {
        switch (info.Kind()) {
        case TPropertyKind::Integer: {
            const long long value = info.GetOrdValue(instance);
            const TIntegerIdents* idents = FindIntegerIdents(instance.ClassType(), info.Name());
            std::string ident;
            // A value without a name, or an entry without ToIdent, falls through to the plain
            // number.
            if (idents != nullptr && idents->ToIdent && idents->ToIdent(value, ident))
                return TFormValue::Ident(ident);
            return TFormValue::Integer(value);
        }
        case TPropertyKind::Boolean:
            return TFormValue::Ident(info.GetOrdValue(instance) != 0 ? "True" : "False");
        case TPropertyKind::Char:
            return TFormValue::String(EncodeUtf8(CharOfOrdinal(info.GetOrdValue(instance))));
        case TPropertyKind::Enumeration: {
            const long long ordinal = info.GetOrdValue(instance);
            // GetEnumName would return the number as text, for example 7 with three names, and it
            // would end up in the form as an identifier.
            if (ordinal < 0 || ordinal >= static_cast<long long>(info.ValueNames().size()))
                throw EWriteError("the value " + std::to_string(ordinal) + " of " + info.Name() +
                                  " has no name");
            return TFormValue::Ident(info.GetEnumName(instance));
        }
        case TPropertyKind::Set:
            return TFormValue::Set(info.GetSetNames(instance));
        case TPropertyKind::String:
            return TFormValue::String(info.GetStrValue(instance));
        default:
            return TFormValue::Float(info.GetFloatValue(instance));
        }
    }

    void WriteObjectProperty(const TPersistent* sub, const std::string& path,
                             std::vector<TFormProperty>& out, int depth) {
        if (sub == nullptr)
            return;
        // String lists and collections are tested first because the general path below would write
        // their published properties and not their contents.
        if (const auto* strings = dynamic_cast<const TStrings*>(sub)) {
            std::vector<TFormValue> lines;
            for (int i = 0; i < strings->Count(); ++i)
                lines.push_back(TFormValue::String(strings->Strings(i)));
            if (!lines.empty())
                out.push_back(Property(path + ".Strings", TFormValue::List(std::move(lines))));
            return;
        }
        if (const auto* collection = dynamic_cast<const TCollection*>(sub)) {
            std::vector<TFormItem> items;
            for (int i = 0; i < collection->Count(); ++i) {
                TFormItem item;
                // An item is a block of its own, so its paths start afresh, while the depth goes
                // on counting.
                WriteProperties(*collection->Items(i), "", item.Properties, depth + 1);
                items.push_back(std::move(item));
            }
            if (!items.empty())
                out.push_back(Property(path, TFormValue::Collection(std::move(items))));
            return;
        }
        std::vector<TFormProperty> written;
        WriteProperties(*sub, path + ".", written, depth + 1);
        if (written.empty())
            return;
        // A sub-object that looks like a fresh one of its class says nothing worth writing.
        const std::unique_ptr<TObject> fresh(sub->ClassType()->Construct(nullptr));
        if (const auto* pristine = dynamic_cast<const TPersistent*>(fresh.get())) {
            std::vector<TFormProperty> defaults;
            WriteProperties(*pristine, path + ".", defaults, depth + 1);
            // Both lists are built with the same prefix so that equal properties compare equal. It
            // is all or nothing: if one value differs, the whole written list goes out, including
            // entries that match the fresh object.
            if (defaults == written)
                return;
        }
        out.insert(out.end(), written.begin(), written.end());
    }

    // Relative to the root, or starting at the root the target lives in; "" for a target that
    // cannot be named.
    std::string ReferenceName(const TComponent& target) const {
        if (&target == &root_)
            return root_.Name();
        std::string name;
        // Edit1 owned by the root gives Edit1; owned by Frame1, which the root owns, it gives
        // Frame1.Edit1; owned by a global Module1 outside the root, it gives Module1.Edit1.
        for (const TComponent* component = &target; component != nullptr;
             component = component->Owner()) {
            if (component->Name().empty())
                return "";
            name = name.empty() ? component->Name() : component->Name() + "." + name;
            const TComponent* owner = component->Owner();
            // Comparing the pointer keeps a component that merely shares its name with a global
            // one from ending the walk too early.
            if (owner == &root_ || owner == nullptr ||
                FindGlobalComponent(component->Name()) == component)
                break;
        }
        return name;
    }

    const TComponent& root_;
    const TWriteDetail detail_;
    std::unordered_map<const TComponent*, std::vector<const TComponent*>> nested_;
};

} // namespace

TFormObject WriteComponentTree(const TComponent& Root) {
    return TWriter(Root, TWriteDetail::Full).WriteRoot();
}

TFormObject WriteComponentOutline(const TComponent& Root) {
    return TWriter(Root, TWriteDetail::Outline).WriteRoot();
}

// The whole tree is built before any text is made, so an EWriteError from a property leaves no
// partial text behind.
std::string WriteComponent(const TComponent& Root) {
    return WriteFormFile(WriteComponentTree(Root));
}

} // namespace fw
