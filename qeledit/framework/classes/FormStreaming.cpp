#include "qeledit/framework/classes/FormStreaming.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/ClassRegistry.h"
#include "qeledit/framework/classes/Collection.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/classes/StringList.h"

#include <deque>
#include <utility>

namespace fw {

namespace {

struct TIdentEntry {
    TClass Class;
    std::string PropName;
    TIntegerIdents Idents;
};

std::vector<TIdentEntry>& IdentEntries() {
    static std::vector<TIdentEntry> entries;
    return entries;
}

// A deque keeps the addresses handed out by the lookups valid as entries are added.
std::deque<TBinaryProperty>& BinaryEntries() {
    static std::deque<TBinaryProperty> entries;
    return entries;
}

} // namespace

void RegisterIntegerIdents(TClass Class, std::string_view PropName, TIntegerIdents Idents) {
    for (TIdentEntry& entry : IdentEntries()) {
        if (entry.Class == Class && SameText(entry.PropName, PropName)) {
            entry.Idents = std::move(Idents);
            return;
        }
    }
    IdentEntries().push_back(TIdentEntry{Class, std::string(PropName), std::move(Idents)});
}

const TIntegerIdents* FindIntegerIdents(TClass InstanceClass, std::string_view PropName) {
    if (InstanceClass == nullptr)
        return nullptr;
    for (const TIdentEntry& entry : IdentEntries()) {
        // The name first: it rules out nearly every entry without walking the class chain.
        if (SameText(entry.PropName, PropName) && InstanceClass->InheritsFrom(entry.Class))
            return &entry.Idents;
    }
    return nullptr;
}

void RegisterBinaryProperty(TBinaryProperty Property) {
    for (TBinaryProperty& entry : BinaryEntries()) {
        if (entry.Class == Property.Class && SameText(entry.Name, Property.Name)) {
            entry = std::move(Property);
            return;
        }
    }
    BinaryEntries().push_back(std::move(Property));
}

const TBinaryProperty* FindBinaryProperty(TClass InstanceClass, std::string_view Name) {
    if (InstanceClass == nullptr)
        return nullptr;
    for (const TBinaryProperty& entry : BinaryEntries()) {
        if (SameText(entry.Name, Name) && InstanceClass->InheritsFrom(entry.Class))
            return &entry;
    }
    return nullptr;
}

std::vector<const TBinaryProperty*> BinaryProperties(TClass InstanceClass) {
    std::vector<const TBinaryProperty*> found;
    if (InstanceClass == nullptr)
        return found;
    for (const TBinaryProperty& entry : BinaryEntries()) {
        if (InstanceClass->InheritsFrom(entry.Class))
            found.push_back(&entry);
    }
    return found;
}

void RegisterClassesClasses() {
    RegisterClasses({&TComponent::ClassInfo, &TStrings::ClassInfo, &TStringList::ClassInfo,
                     &TCollection::ClassInfo, &TCollectionItem::ClassInfo});
}

} // namespace fw
