#pragma once
// Class information: one immutable record per class of the framework's tree. A TClass names a
// class, leads to its ancestors, creates instances and lists the published properties, which is
// what the class registry, form files and designers need.

#include "qeledit/framework/base/Export.h"

#include <string>
#include <string_view>

namespace fw {

class TObject;
class TPropInfo;
class TPropList;

struct QEL_API TClassInfo {
    std::string_view Name;
    const TClassInfo* Parent; // nullptr only for TObject
    // A new instance: a component owned by Arg, an item in the collection Arg, otherwise made
    // without argument. nullptr for abstract classes and classes without such a constructor.
    TObject* (*Construct)(TObject* Arg);
    // The published properties, inherited ones first, in declared order.
    const TPropList& (*Properties)();

    std::string ClassName() const { return std::string(Name); }
    // True for the class itself and every descendant of Ancestor.
    bool InheritsFrom(const TClassInfo* Ancestor) const;
    // Ignoring letter case; nullptr when the class has no such published property.
    const TPropInfo* FindProperty(std::string_view PropName) const;
};

using TClass = const TClassInfo*;

} // namespace fw
