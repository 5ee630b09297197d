#include "qeledit/framework/classes/ClassInfo.h"

#include "qeledit/framework/classes/PropList.h"

namespace fw {

bool TClassInfo::InheritsFrom(const TClassInfo* Ancestor) const {
    for (const TClassInfo* cls = this; cls != nullptr; cls = cls->Parent) {
        if (cls == Ancestor)
            return true;
    }
    return false;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view PropName) const {
    return Properties().Find(PropName);
}

} // namespace fw
