#pragma once
// Writes a component and everything it owns as a text form file. Each component's published
// properties come in declared order, those whose stored rule holds and whose value differs from
// the default (a property without default is always written when stored). Sub-objects are
// written as dotted paths (Font.Name) when they differ from a fresh instance of their class;
// string lists as Items.Strings = (...), collections as < item ... end >, both only when not
// empty; references by name, qualified by their root when they live in another one; events by
// the name of their handler; registered binary data (Glyph.Data) as {...}. An owned component
// is nested in the block of the component it sits inside (GetParentComponent), else in the
// root's.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/FormFileTree.h"

#include <string>

namespace fw {

class TComponent;

QEL_API TFormObject WriteComponentTree(const TComponent& Root);
// The same tree with names, classes and nesting only: what a listing of the form needs, without
// the cost of every property.
QEL_API TFormObject WriteComponentOutline(const TComponent& Root);
// WriteFormFile(WriteComponentTree(Root)).
QEL_API std::string WriteComponent(const TComponent& Root);

} // namespace fw
