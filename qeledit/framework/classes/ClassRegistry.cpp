#include "qeledit/framework/classes/ClassRegistry.h"

#include "qeledit/framework/base/Exception.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/ClassErrors.h"
#include "qeledit/framework/classes/Persistent.h"

#include <algorithm>

namespace fw {

namespace {

std::vector<TClass>& Registry() {
    static std::vector<TClass> classes;
    return classes;
}

} // namespace

void RegisterClass(TClass AClass) {
    if (AClass == nullptr || !AClass->InheritsFrom(&TPersistent::ClassInfo))
        throw EInvalidOperation(
            "Cannot register " +
            (AClass != nullptr ? AClass->ClassName() : std::string("a nil class")) +
            ": only persistent classes can be registered");
    for (TClass cls = AClass; cls != nullptr; cls = cls->Parent) {
        const TClass registered = GetClass(cls->Name);
        if (registered == cls)
            return; // and so are its ancestors
        if (registered != nullptr)
            throw EInvalidOperation("A class named " + cls->ClassName() + " already exists");
        Registry().push_back(cls);
        if (cls == &TPersistent::ClassInfo)
            return;
    }
}

void RegisterClasses(std::initializer_list<TClass> Classes) {
    for (TClass cls : Classes)
        RegisterClass(cls);
}

void UnRegisterClass(TClass AClass) {
    std::erase(Registry(), AClass);
}

void UnRegisterClasses(std::initializer_list<TClass> Classes) {
    for (TClass cls : Classes)
        UnRegisterClass(cls);
}

TClass GetClass(std::string_view ClassName) {
    for (TClass cls : Registry()) {
        if (SameText(cls->Name, ClassName))
            return cls;
    }
    return nullptr;
}

TClass FindClass(std::string_view ClassName) {
    if (TClass cls = GetClass(ClassName))
        return cls;
    throw EClassNotFound("Class " + std::string(ClassName) + " not found");
}

std::vector<TClass> RegisteredClasses() {
    return Registry();
}

} // namespace fw
