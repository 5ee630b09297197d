#pragma once
// The classes that form files and designers may create by name. Registering a class also
// registers its ancestors up to TPersistent. Names compare without regard to letter case.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/ClassInfo.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace fw {

// AClass must descend from TPersistent (EInvalidOperation otherwise, and also when another
// class of the same name is registered). Registering a class twice is harmless.
QEL_API void RegisterClass(TClass AClass);
QEL_API void RegisterClasses(std::initializer_list<TClass> Classes);
QEL_API void UnRegisterClass(TClass AClass);
QEL_API void UnRegisterClasses(std::initializer_list<TClass> Classes);
// nullptr when no class of that name is registered.
QEL_API TClass GetClass(std::string_view ClassName);
// Raises EClassNotFound "Class TFoo not found".
QEL_API TClass FindClass(std::string_view ClassName);
// In the order of registration.
QEL_API std::vector<TClass> RegisteredClasses();

} // namespace fw
