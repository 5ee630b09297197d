#pragma once
// The statements that write a dataset's edits back, for both engines. Names come in already
// quoted by the engine; values are always parameters, numbered in the order they are listed:
// the set values, then the key values, then the values the row must still hold. The checks
// make a write optimistic: it applies only where the row still holds what this client read.
// What goes in is the write plan's to say (SqlWritePlan.h).

#include "qeledit/framework/base/Export.h"

#include <string>
#include <vector>

namespace fw {

struct QEL_API TSqlDialect {
    // The text of parameter Number (1-based): "?1" or "$1".
    std::string (*Parameter)(int Number);
    // The comparison for which NULL equals NULL: "IS" or "IS NOT DISTINCT FROM".
    const char* NullSafeEqual;
    // Expression converted to the type named: "CAST(x AS t)" or "x::t".
    std::string (*Cast)(const std::string& Expression, const std::string& Type);
};

// What a WHERE compares with a parameter: a quoted column, or an expression of it, and the
// type the parameter is given ("" leaves it to the engine to infer from the column).
struct QEL_API TSqlTerm {
    std::string Column;
    std::string ParamType;
};

extern QEL_API const TSqlDialect SQLiteDialect;
extern QEL_API const TSqlDialect PgDialect;

// INSERT INTO Table (Columns) VALUES (...), or DEFAULT VALUES without columns; RETURNING the
// listed columns when there are any.
QEL_API std::string BuildInsert(const TSqlDialect& Dialect, const std::string& Table,
                                const std::vector<std::string>& Columns,
                                const std::vector<std::string>& Returning = {});
QEL_API std::string BuildUpdate(const TSqlDialect& Dialect, const std::string& Table,
                                const std::vector<std::string>& Set,
                                const std::vector<TSqlTerm>& Key,
                                const std::vector<TSqlTerm>& Checked,
                                const std::vector<std::string>& Returning = {});
QEL_API std::string BuildDelete(const TSqlDialect& Dialect, const std::string& Table,
                                const std::vector<TSqlTerm>& Key,
                                const std::vector<TSqlTerm>& Checked);
// SELECT Columns from the row with the key.
QEL_API std::string BuildSelect(const TSqlDialect& Dialect, const std::string& Table,
                                const std::vector<std::string>& Columns,
                                const std::vector<TSqlTerm>& Key);

} // namespace fw
