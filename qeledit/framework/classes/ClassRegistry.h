#pragma once
// The classes that form files and designers may create by name. Registering a class also
// registers its ancestors up to TPersistent. Names compare without regard to letter case.

#include "qeledit/framework/classes/ClassInfo.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace fw {

// AClass must descend from TPersistent (EInvalidOperation otherwise, and also when another
// class of the same name is registered). Registering a class twice is harmless.
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
void UnRegisterClass(TClass AClass);
void UnRegisterClasses(std::initializer_list<TClass> Classes);
// nullptr when no class of that name is registered.
TClass GetClass(std::string_view ClassName);
// Raises EClassNotFound "Class TFoo not found".
TClass FindClass(std::string_view ClassName);
// In the order of registration.
std::vector<TClass> RegisteredClasses();

} // namespace fw
