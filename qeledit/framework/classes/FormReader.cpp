#include "qeledit/framework/classes/FormReader.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/base/Utf8.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/FormBinding.h"
#include "qeledit/framework/classes/FormFileError.h"
#include "qeledit/framework/classes/FormFileParser.h"
#include "qeledit/framework/classes/FormStreaming.h"
#include "qeledit/framework/classes/Strings.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fw {

namespace {

// The parts of a dotted path, as views into it.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = path.find('.', start);
        parts.push_back(path.substr(start, dot - start));
        if (dot == std::string_view::npos)
            return parts;
        start = dot + 1;
    }
}

bool IsIdent(const TFormValue& value, std::string_view name) {
    return value.Kind() == TFormValueKind::Ident && SameText(value.AsIdent(), name);
}

// Runs a step that user code (a writer, a constructor, Loaded) may fail, and gives its message
// the position in the file.
template <class F> auto AtPosition(int line, int column, F&& step) -> decltype(step()) {
    try {
        return step();
    } catch (const EReadError&) {
        throw;
    } catch (const std::exception& error) {
        throw EReadError(line, column, error.what());
    }
}

class TReader {
public:
    explicit TReader(const TFormReadOptions& Options) : options_(Options) {}

    TComponent* ReadNew(const TFormObject& tree, TComponent* owner, TComponent* parent) {
        const TClass cls = ComponentClass(tree);
        TComponent* root =
            AtPosition(tree.Line, tree.Column, [&] { return CreateComponent(cls, owner); });
        root_ = root;
        const TScopeGuard discard([root] { delete root; }, TGuardRun::OnFailure);
        Start(*root, tree, parent);
        ReadBody(tree, *root);
        Finish();
        return root;
    }

    void ReadInto(const TFormObject& tree, TComponent& root) {
        bool fits = false;
        for (TClass cls = root.ClassType(); cls != nullptr && !fits; cls = cls->Parent)
            fits = SameText(cls->Name, tree.ClassName);
        if (!fits)
            Fail(tree.Line, tree.Column,
                 "the form is a " + tree.ClassName + ", which " + root.ClassName() + " is not");
        root_ = &root;
        const TScopeGuard undo(
            [&] {
                while (!created_.empty()) {
                    delete created_.back();
                    created_.pop_back();
                }
                root.SetReading(false);
                if (root.ComponentState().Contains(csLoading))
                    root.TComponent::Loaded(); // only the flag: the root was not loaded
            },
            TGuardRun::OnFailure);
        Start(root, tree, nullptr);
        ReadBody(tree, root);
        Finish();
    }

private:
    struct TFixup {
        TPersistent* Instance;
        const TPropInfo* Prop;
        std::string Name;
        int Line;
        int Column;
        std::vector<TCollectionItem*> Items; // the items the instance lives in
    };

    // Counts one level of objects or collections, for trees built in code.
    class TLevel {
    public:
        TLevel(TReader& reader, int line, int column) : reader_(reader) {
            if (++reader_.depth_ > kFormMaxNesting)
                Fail(line, column,
                     "objects and collections nested deeper than " +
                         std::to_string(kFormMaxNesting) + " levels");
        }
        ~TLevel() { --reader_.depth_; }
        TLevel(const TLevel&) = delete;
        TLevel& operator=(const TLevel&) = delete;

    private:
        TReader& reader_;
    };

    [[noreturn]] static void Fail(int line, int column, const std::string& reason) {
        throw EReadError(line, column, reason);
    }
    [[noreturn]] static void Fail(const TFormProperty& p, const std::string& reason) {
        Fail(p.Line, p.Column, reason);
    }

    static TClass ComponentClass(const TFormObject& object) {
        const TClass cls = GetClass(object.ClassName);
        if (cls == nullptr)
            Fail(object.Line, object.Column, "class " + object.ClassName + " not found");
        if (!cls->InheritsFrom(&TComponent::ClassInfo))
            Fail(object.Line, object.Column, object.ClassName + " is not a component class");
        return cls;
    }

    void Start(TComponent& component, const TFormObject& object, TComponent* parent) {
        component.Loading();
        component.SetReading(true);
        // A component the reader has just made is new to the list; only the root and inherited
        // ones can come twice, and only they are looked for.
        const bool fresh = object.Kind != TFormObjectKind::Inherited && &component != root_;
        if (fresh || std::find(loaded_.begin(), loaded_.end(), &component) == loaded_.end()) {
            loaded_.push_back(&component);
            loadedAt_.emplace_back(object.Line, object.Column);
        }
        if (object.Kind == TFormObjectKind::Inline)
            component.SetInline(true);
        AtPosition(object.Line, object.Column, [&] {
            if (object.Kind != TFormObjectKind::Inherited && !object.Name.empty())
                component.SetName(object.Name);
            if (parent != nullptr)
                component.SetParentComponent(parent);
        });
    }

    void ReadBody(const TFormObject& object, TComponent& component) {
        TLevel level(*this, object.Line, object.Column);
        for (const TFormProperty& property : object.Properties)
            ReadProperty(component, property);
        for (const TFormObject& child : object.Children)
            ReadChild(child, component);
        component.SetReading(false);
    }

    void ReadChild(const TFormObject& object, TComponent& enclosing) {
        TComponent* component = nullptr;
        if (object.Kind == TFormObjectKind::Inherited) {
            component = root_->FindComponent(object.Name);
            if (component == nullptr)
                Fail(object.Line, object.Column,
                     "inherited component " +
                         (object.Name.empty() ? object.ClassName : object.Name) + " not found");
        } else {
            const TClass cls = ComponentClass(object);
            component =
                AtPosition(object.Line, object.Column, [&] { return CreateComponent(cls, root_); });
            created_.push_back(component);
        }
        Start(*component, object, &enclosing);
        ReadBody(object, *component);
    }

    void ReadProperty(TPersistent& instance, const TFormProperty& p) {
        const std::string_view path = p.Path;
        if (std::count(path.begin(), path.end(), '.') > kFormMaxNameDots)
            Fail(p, "property path " + p.Path + " is nested too deeply");
        // Each part before the last names an object property to step into.
        TPersistent* target = &instance;
        std::string_view last = path;
        for (std::size_t dot = last.find('.'); dot != std::string_view::npos;
             dot = last.find('.')) {
            const std::string part(last.substr(0, dot));
            last.remove_prefix(dot + 1);
            const TPropInfo* info = target->ClassType()->FindProperty(part);
            if (info == nullptr)
                Fail(p, "property " + part + " does not exist in " + target->ClassName());
            if (info->Kind() != TPropertyKind::Class)
                Fail(p, "property " + part + " of " + target->ClassName() +
                            " has no properties of its own");
            TPersistent* sub =
                AtPosition(p.Line, p.Column, [&] { return info->GetObjectValue(*target); });
            if (sub == nullptr)
                Fail(p, "property " + part + " of " + target->ClassName() + " holds no object");
            target = sub;
        }
        // Lines.Strings = (...): the cast is the dear part, so it comes last.
        if (last.size() != path.size() && SameText(last, "Strings")) {
            if (auto* strings = dynamic_cast<TStrings*>(target)) {
                ReadStrings(*strings, p);
                return;
            }
        }
        if (const TBinaryProperty* binary = FindBinaryProperty(target->ClassType(), last)) {
            if (p.Value.Kind() != TFormValueKind::Binary)
                Fail(p, "binary data expected for " + p.Path);
            AtPosition(p.Line, p.Column, [&] { binary->Read(*target, p.Value.AsBinary()); });
            return;
        }
        const TPropInfo* info = target->ClassType()->FindProperty(last);
        if (info == nullptr)
            Fail(p, "property " + std::string(last) + " does not exist in " + target->ClassName());
        SetValue(*target, *info, p);
    }

    static int ValueIndex(const TPropInfo& info, const std::string& name, const TFormProperty& p) {
        const auto& names = info.ValueNames();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (SameText(names[i], name))
                return static_cast<int>(i);
        }
        Fail(p, "invalid value " + name + " for " + info.Name());
    }

    void SetValue(TPersistent& target, const TPropInfo& info, const TFormProperty& p) {
        const TFormValue& value = p.Value;
        const std::string& name = info.Name();
        const TFormValueKind kind = value.Kind();
        if (info.Kind() != TPropertyKind::Class && info.IsReadOnly())
            Fail(p, "property " + name + " is read-only");
        auto setOrdinal = [&](long long ordinal) {
            AtPosition(p.Line, p.Column, [&] { info.SetOrdValue(target, ordinal); });
        };
        switch (info.Kind()) {
        case TPropertyKind::Integer: {
            long long number = 0;
            const TIntegerIdents* idents = FindIntegerIdents(target.ClassType(), name);
            if (kind == TFormValueKind::Integer)
                number = value.AsInteger();
            else if (kind != TFormValueKind::Ident || idents == nullptr || !idents->ToInt ||
                     !idents->ToInt(value.AsIdent(), number))
                Fail(p, "integer value expected for " + name);
            AtPosition(p.Line, p.Column, [&] { info.CheckIntegerRange(number); });
            setOrdinal(number);
            return;
        }
        case TPropertyKind::Boolean:
            if (IsIdent(value, "True"))
                setOrdinal(1);
            else if (IsIdent(value, "False"))
                setOrdinal(0);
            else
                Fail(p, "boolean value (True or False) expected for " + name);
            return;
        case TPropertyKind::Char: {
            // A char property holds a byte, the code point of one character below 256.
            const std::string text = kind == TFormValueKind::String ? value.AsString() : "";
            const char32_t c = DecodeUtf8(text, 0).codePoint;
            if (Utf8Length(text) != 1 || c > 0xFF)
                Fail(p, "character value expected for " + name);
            setOrdinal(c);
            return;
        }
        case TPropertyKind::Enumeration:
            if (kind != TFormValueKind::Ident)
                Fail(p, "enumeration value expected for " + name);
            setOrdinal(ValueIndex(info, value.AsIdent(), p));
            return;
        case TPropertyKind::Set: {
            if (kind != TFormValueKind::Set)
                Fail(p, "set value expected for " + name);
            long long bits = 0;
            for (const std::string& element : value.AsSet())
                bits |= 1LL << ValueIndex(info, element, p);
            setOrdinal(bits);
            return;
        }
        case TPropertyKind::String:
            if (kind != TFormValueKind::String)
                Fail(p, "string value expected for " + name);
            AtPosition(p.Line, p.Column, [&] { info.SetStrValue(target, value.AsString()); });
            return;
        case TPropertyKind::Float: {
            if (kind != TFormValueKind::Float && kind != TFormValueKind::Integer)
                Fail(p, "float value expected for " + name);
            const double number = kind == TFormValueKind::Float
                                      ? value.AsFloat()
                                      : static_cast<double>(value.AsInteger());
            AtPosition(p.Line, p.Column, [&] { info.SetFloatValue(target, number); });
            return;
        }
        case TPropertyKind::Class:
            SetObject(target, info, p);
            return;
        case TPropertyKind::Component:
            if (kind != TFormValueKind::Ident)
                Fail(p, "component name expected for " + name);
            if (IsIdent(value, "nil"))
                AtPosition(p.Line, p.Column, [&] { info.SetComponentValue(target, nullptr); });
            else
                fixups_.push_back(
                    TFixup{&target, &info, value.AsIdent(), p.Line, p.Column, items_});
            return;
        case TPropertyKind::Event:
            SetEvent(target, info, p);
            return;
        }
    }

    void SetObject(TPersistent& target, const TPropInfo& info, const TFormProperty& p) {
        const std::string& name = info.Name();
        if (IsIdent(p.Value, "nil")) {
            if (info.IsReadOnly())
                Fail(p, "property " + name + " is read-only");
            AtPosition(p.Line, p.Column, [&] { info.SetObjectValue(target, nullptr); });
            return;
        }
        TPersistent* sub =
            AtPosition(p.Line, p.Column, [&] { return info.GetObjectValue(target); });
        if (sub == nullptr)
            Fail(p, "property " + name + " of " + target.ClassName() + " holds no object");
        if (p.Value.Kind() == TFormValueKind::List) {
            if (auto* strings = dynamic_cast<TStrings*>(sub)) {
                ReadStrings(*strings, p);
                return;
            }
        } else if (p.Value.Kind() == TFormValueKind::Collection) {
            if (auto* collection = dynamic_cast<TCollection*>(sub)) {
                ReadCollection(*collection, p);
                return;
            }
        }
        Fail(p, "property " + name + " holds a " + sub->ClassName() +
                    "; set its properties instead (" + name + ".Name = ...)");
    }

    void SetEvent(TPersistent& target, const TPropInfo& info, const TFormProperty& p) {
        if (p.Value.Kind() != TFormValueKind::Ident)
            Fail(p, "handler name expected for " + info.Name());
        const std::string& handler = p.Value.AsIdent();
        if (IsIdent(p.Value, "nil")) {
            AtPosition(p.Line, p.Column, [&] { info.SetHandler(target, {}, ""); });
        } else if (const std::any* bound = FindHandler(*root_, handler)) {
            AtPosition(p.Line, p.Column, [&] { info.SetHandler(target, *bound, handler); });
        } else if (options_.KeepUnknownHandlers) {
            target.SetEventHandlerName(info.Name(), handler);
        } else {
            Fail(p, "handler " + handler + " not found");
        }
    }

    static void ReadStrings(TStrings& strings, const TFormProperty& p) {
        if (p.Value.Kind() != TFormValueKind::List)
            Fail(p, "list of strings expected for " + p.Path);
        for (const TFormValue& line : p.Value.AsList()) {
            if (line.Kind() != TFormValueKind::String)
                Fail(p, "only strings may stand in the list of " + p.Path);
        }
        AtPosition(p.Line, p.Column, [&] {
            strings.BeginUpdate();
            const TScopeGuard end([&] { strings.EndUpdate(); });
            strings.Clear();
            for (const TFormValue& line : p.Value.AsList())
                strings.Add(line.AsString());
        });
    }

    void ReadCollection(TCollection& collection, const TFormProperty& p) {
        TLevel level(*this, p.Line, p.Column);
        std::vector<TCollectionItem*> old;
        for (int i = 0; i < collection.Count(); ++i)
            old.push_back(collection.Items(i));
        auto isOld = [&old](const TCollectionItem* item) {
            return std::find(old.begin(), old.end(), item) != old.end();
        };
        if (std::any_of(items_.begin(), items_.end(), isOld))
            Fail(p, "collection " + p.Path + " cannot be read inside one of its own items");
        // Clear frees the old items: references waiting in them go with them.
        std::erase_if(fixups_, [&](const TFixup& fixup) {
            return std::any_of(fixup.Items.begin(), fixup.Items.end(), isOld);
        });
        const std::size_t depth = items_.size();
        AtPosition(p.Line, p.Column, [&] { collection.BeginUpdate(); });
        {
            // On failure the read error is the one to report, not one of EndUpdate.
            const TScopeGuard undo(
                [&] {
                    items_.resize(depth);
                    collection.EndUpdate();
                },
                TGuardRun::OnFailure);
            AtPosition(p.Line, p.Column, [&] { collection.Clear(); });
            for (const TFormItem& item : p.Value.AsCollection()) {
                TCollectionItem* added =
                    AtPosition(item.Line, item.Column, [&] { return collection.Add(); });
                items_.push_back(added);
                for (const TFormProperty& property : item.Properties)
                    ReadProperty(*added, property);
                items_.pop_back();
            }
        }
        AtPosition(p.Line, p.Column, [&] { collection.EndUpdate(); });
    }

    // Form2.Table1: a component of the root, the root itself, or one of another root.
    TComponent* Resolve(const std::string& name) const {
        const std::vector<std::string_view> parts = SplitPath(name);
        TComponent* found = root_->FindComponent(parts[0]);
        if (found == nullptr && SameText(root_->Name(), parts[0]))
            found = root_;
        if (found == nullptr)
            found = FindGlobalComponent(parts[0]);
        for (std::size_t i = 1; found != nullptr && i < parts.size(); ++i)
            found = found->FindComponent(parts[i]);
        return found;
    }

    void Finish() {
        for (const TFixup& fixup : fixups_) {
            TComponent* target = Resolve(fixup.Name);
            if (target == nullptr)
                Fail(fixup.Line, fixup.Column, "component " + fixup.Name + " not found");
            const TClass wanted = fixup.Prop->PropertyClass();
            if (wanted != nullptr && !target->InheritsFrom(wanted))
                Fail(fixup.Line, fixup.Column,
                     fixup.Name + " is a " + target->ClassName() + ", but " + fixup.Prop->Name() +
                         " needs a " + wanted->ClassName());
            AtPosition(fixup.Line, fixup.Column,
                       [&] { fixup.Prop->SetComponentValue(*fixup.Instance, target); });
        }
        fixups_.clear();
        // What a component does once loaded (open a database, run a query) fails at its object.
        for (std::size_t i = 0; i < loaded_.size(); ++i)
            AtPosition(loadedAt_[i].first, loadedAt_[i].second, [&] { loaded_[i]->Loaded(); });
        // A Loaded that does not call its base still leaves the loading state.
        for (TComponent* component : loaded_) {
            if (component->ComponentState().Contains(csLoading))
                component->TComponent::Loaded();
        }
        RegisterGlobalRoot(*root_);
    }

    TFormReadOptions options_;
    TComponent* root_ = nullptr;
    std::vector<TComponent*> created_;          // by the reader, below the root, in creation order
    std::vector<TComponent*> loaded_;           // the root, then every component read
    std::vector<std::pair<int, int>> loadedAt_; // the line and column of each one's object
    std::vector<TFixup> fixups_;
    std::vector<TCollectionItem*> items_; // the collection items being read, outermost first
    int depth_ = 0;
};

} // namespace

TComponent* ReadComponent(std::string_view Text, TComponent* Owner, TComponent* Parent,
                          const TFormReadOptions& Options) {
    return ReadComponent(ParseFormFile(Text), Owner, Parent, Options);
}

TComponent* ReadComponent(const TFormObject& Tree, TComponent* Owner, TComponent* Parent,
                          const TFormReadOptions& Options) {
    return TReader(Options).ReadNew(Tree, Owner, Parent);
}

void ReadForm(std::string_view Text, TComponent& Root, const TFormReadOptions& Options) {
    ReadForm(ParseFormFile(Text), Root, Options);
}

void ReadForm(const TFormObject& Tree, TComponent& Root, const TFormReadOptions& Options) {
    TReader(Options).ReadInto(Tree, Root);
}

namespace {

std::string ReadWholeFile(const std::string& path) {
    auto fail = [&path](int error) {
        throw EFOpenError("Cannot open file " + path + ": " + std::strerror(error));
    };
    // A folder opens as a stream, and then reads as an empty file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        fail(EISDIR);
    std::ifstream file(path, std::ios::binary);
    if (!file)
        fail(errno);
    std::string text(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>{});
    if (file.bad())
        fail(errno);
    return text;
}

// Runs a read of the text of path, giving its errors the file's name.
template <class F> auto FromFile(const std::string& path, F&& read) {
    const std::string text = ReadWholeFile(path);
    try {
        return read(std::string_view(text));
    } catch (const EReadError& error) {
        throw EReadError(path, error.Line(), error.Column(), error.Reason());
    }
}

} // namespace

TComponent* ReadComponentFile(const std::string& Path, TComponent* Owner, TComponent* Parent,
                              const TFormReadOptions& Options) {
    return FromFile(
        Path, [&](std::string_view text) { return ReadComponent(text, Owner, Parent, Options); });
}

void ReadFormFile(const std::string& Path, TComponent& Root, const TFormReadOptions& Options) {
    FromFile(Path, [&](std::string_view text) { ReadForm(text, Root, Options); });
}

} // namespace fw
