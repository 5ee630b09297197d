/*
 * Looks up a dataset's fields by position or name with linear searches over the column list. The
 * Find and IndexOf forms report a miss by their result, while Fields and FieldByName raise.
 */
#include "qeledit/framework/db/Fields.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/Field.h"

#include <algorithm>
#include <string>

namespace fw {

TField* TFields::Fields(int Index) const {
    if (Index < 0 || Index >= Count())
        throw EDatabaseError("Field index out of range (" + std::to_string(Index) + ")");
    return fields_[static_cast<std::size_t>(Index)];
}

// Compares pointers, not names, and gives -1 for a field outside the list.
int TFields::IndexOf(const TField* Field) const {
    const auto found = std::find(fields_.begin(), fields_.end(), Field);
    return found == fields_.end() ? -1 : static_cast<int>(found - fields_.begin());
}

// If two columns share a name, the first in column order is found.
TField* TFields::FindField(std::string_view FieldName) const {
    for (TField* field : fields_) {
        if (SameText(field->FieldName(), FieldName))
            return field;
    }
    return nullptr;
}

TField* TFields::FieldByName(std::string_view FieldName) const {
    TField* field = FindField(FieldName);
    if (field == nullptr)
        throw EDatabaseError("Field '" + std::string(FieldName) + "' not found");
    return field;
}

} // namespace fw
