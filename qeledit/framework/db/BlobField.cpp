/*
 * Returns the stored string itself when not displaying, else a marker whose letter case tells
 * empty from filled.
 */
#include "qeledit/framework/db/BlobField.h"

namespace fw {

std::string TBlobField::GetText(bool Display) const {
    if (!Display)
        return GetAsString();
    const bool memo = DataType() == ftMemo;
    if (IsNull() || GetAsString().empty())
        return memo ? "(memo)" : "(blob)";
    return memo ? "(MEMO)" : "(BLOB)";
}

} // namespace fw
