#pragma once
// Choosing the editor of a published property by its kind and class.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/design/PropertyEditor.h"

namespace fw {

// The editor for Prop of Instance: integer, char, enumeration (and Boolean), set, string, float,
// collection, string list, other sub-object, component reference or event.
QEL_API std::unique_ptr<TPropertyEditor> CreatePropertyEditor(IDesigner* Designer,
                                                              TPersistent* Instance,
                                                              const TPropInfo& Prop,
                                                              TComponent* Component = nullptr);

// The editors of every published property of Instance, in declared order.
QEL_API TPropertyEditorList GetPropertyEditors(IDesigner* Designer, TPersistent* Instance,
                                               TComponent* Component = nullptr);

} // namespace fw
