#pragma once
// The field type that a column's declared type calls for, as SQLite itself reads type names:
// VARCHAR(20) and TEXT(20) are strings of size 20; TEXT, VARCHAR and CHAR without a size (or
// with one a field cannot hold) are strings of size 0, any length (not memos, so that a
// data-aware edit shows their text); CLOB, MEMO and LONGTEXT are memos; INT/INTEGER are
// integers, SMALLINT/TINYINT small integers, BIGINT 64-bit integers;
// REAL/FLOAT/DOUBLE/NUMERIC/DECIMAL floats; BOOLEAN/BOOL/BIT Booleans; DATE, TIME,
// DATETIME/TIMESTAMP dates and times; BLOB blobs. Names it does not know follow SQLite's
// affinity rules. An empty declaration gives ftUnknown: the caller decides from the data.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/DbTypes.h"

#include <cstdint>
#include <string_view>

namespace fw {

struct QEL_API TDeclaredType {
    TFieldType DataType = ftUnknown;
    std::uint16_t Size = 0; // a string's length (0 for any length), a decimal's scale
    int Precision = 0;      // a decimal's digits in all; 0 for any number
    bool operator==(const TDeclaredType&) const = default;
};

QEL_API TDeclaredType ParseDeclaredType(std::string_view Declaration);

} // namespace fw
