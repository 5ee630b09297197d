#pragma once
// What a package's Register procedure calls. Each goes to the designer host whose registration
// is running (TDesignHost::Register, TDesignHost::LoadPackage); outside one it raises
// EDesignError. RegisterClass for streaming alone is the class registry's own
// (framework/classes/ClassRegistry.h); the host notices what a package registers there.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/ClassInfo.h"
#include "qeledit/framework/design/ComponentEditor.h"

#include <string>
#include <vector>

namespace fw {

QEL_API void RegisterComponents(const std::string& Page, const std::vector<TClass>& Classes);
QEL_API void RegisterNoIcon(const std::vector<TClass>& Classes);
QEL_API void RegisterComponentEditor(TClass ComponentClass, TComponentEditorClass EditorClass);

template <class E> void RegisterComponentEditor(TClass ComponentClass) {
    RegisterComponentEditor(ComponentClass, ComponentEditorClass<E>());
}

} // namespace fw
