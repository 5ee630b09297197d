#pragma once
// A dataset's fields in column order. The list does not own them; the dataset does.

#include "qeledit/framework/base/Export.h"

#include <string_view>
#include <vector>

namespace fw {

class TField;

class QEL_API TFields {
public:
    int Count() const { return static_cast<int>(fields_.size()); }
    // Raises EDatabaseError for an index outside 0..Count-1.
    TField* Fields(int Index) const;
    TField* operator[](int Index) const { return Fields(Index); }
    int IndexOf(const TField* Field) const;
    // Ignoring letter case; nullptr when no field has that name.
    TField* FindField(std::string_view FieldName) const;
    // Raises EDatabaseError "Field 'x' not found".
    TField* FieldByName(std::string_view FieldName) const;

    void Add(TField* Field) { fields_.push_back(Field); }
    void Clear() { fields_.clear(); }

    std::vector<TField*>::const_iterator begin() const { return fields_.begin(); }
    std::vector<TField*>::const_iterator end() const { return fields_.end(); }

private:
    std::vector<TField*> fields_;
};

} // namespace fw
