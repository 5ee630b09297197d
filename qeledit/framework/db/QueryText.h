#pragma once
// A dataset's SQL text read before anything runs: the keyword it starts with and whether a
// second statement follows the first. The scan knows what hides a keyword or a semicolon: white
// space, -- and /* */ comments (nested in PostgreSQL), 'strings', "names", and in PostgreSQL
// E'strings' with backslash escapes and $tag$ bodies$tag$. It is a guard in front of the
// engine, whose own parse still has the last word.

#include "qeledit/framework/base/Export.h"

#include <string>
#include <string_view>

namespace fw {

enum class TSqlEngine { PostgreSQL, SQLite };

// The first word in capitals after white space, comments and opening parentheses; "" when the
// text starts with something else.
QEL_API std::string LeadingKeyword(std::string_view Sql, TSqlEngine Engine);

// SELECT, WITH, VALUES or TABLE: the statements that are plain queries.
QEL_API bool IsQueryKeyword(std::string_view Keyword);

// Whether anything but white space, comments and semicolons follows the first semicolon that
// ends a statement.
QEL_API bool HoldsSecondStatement(std::string_view Sql, TSqlEngine Engine);

} // namespace fw
