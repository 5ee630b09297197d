/*
 * Assembles the text of INSERT, UPDATE, DELETE and SELECT statements from names that are inserted
 * as given, so callers must quote them beforehand. A TSqlDialect supplies what differs between
 * engines: the placeholder form, the comparison that accepts NULL, and the cast. Values never
 * enter the text; placeholders are numbered from 1 in the order SET or VALUES, key, checks, and
 * the caller's parameter list must follow that order.
 */
#include "qeledit/framework/db/SqlWriter.h"

namespace fw {

namespace {

std::string QuestionParameter(int Number) {
    return "?" + std::to_string(Number);
}

std::string DollarParameter(int Number) {
    return "$" + std::to_string(Number);
}

std::string CastAs(const std::string& Expression, const std::string& Type) {
    return "CAST(" + Expression + " AS " + Type + ")";
}

std::string ColonCast(const std::string& Expression, const std::string& Type) {
    // No parentheses are added, and :: binds tighter than operators such as +, so Expression
    // should be a plain name, placeholder or cast.
    return Expression + "::" + Type;
}

std::string List(const std::vector<std::string>& Items) {
    std::string text;
    for (std::size_t i = 0; i < Items.size(); ++i)
        text += (i > 0 ? ", " : "") + Items[i];
    return text;
}

std::string Returning(const std::vector<std::string>& Columns) {
    return Columns.empty() ? std::string() : " RETURNING " + List(Columns);
}

// In the PostgreSQL dialect, number 2 with the type "numeric" gives $2::numeric; with no type it
// stays $2.
std::string Parameter(const TSqlDialect& Dialect, const TSqlTerm& Term, int Number) {
    const std::string parameter = Dialect.Parameter(Number);
    return Term.ParamType.empty() ? parameter : Dialect.Cast(parameter, Term.ParamType);
}

// WHERE key = p AND ... AND checked IS p ..., numbering from First.
std::string Where(const TSqlDialect& Dialect, const std::vector<TSqlTerm>& Key,
                  const std::vector<TSqlTerm>& Checked, int First) {
    // Key must hold at least one term, because every check below starts with AND.
    std::string text = " WHERE ";
    int number = First;
    for (std::size_t i = 0; i < Key.size(); ++i)
        text +=
            (i > 0 ? " AND " : "") + Key[i].Column + " = " + Parameter(Dialect, Key[i], number++);
    // Checks use the null-safe operator, since NULL = NULL is not true in SQL and a column read as
    // NULL would never match. Key terms use a plain =, so a NULL key finds no row.
    for (const TSqlTerm& term : Checked)
        text += " AND " + term.Column + " " + Dialect.NullSafeEqual + " " +
                Parameter(Dialect, term, number++);
    return text;
}

} // namespace

const TSqlDialect SQLiteDialect{&QuestionParameter, "IS", &CastAs};
const TSqlDialect PgDialect{&DollarParameter, "IS NOT DISTINCT FROM", &ColonCast};

std::string BuildInsert(const TSqlDialect& Dialect, const std::string& Table,
                        const std::vector<std::string>& Columns,
                        const std::vector<std::string>& ReturningColumns) {
    std::string sql = "INSERT INTO " + Table;
    if (Columns.empty()) {
        // An empty column list with empty VALUES is not accepted by either engine, so this form
        // stands in for it.
        sql += " DEFAULT VALUES";
    } else {
        std::vector<std::string> marks;
        for (std::size_t i = 0; i < Columns.size(); ++i)
            marks.push_back(Dialect.Parameter(static_cast<int>(i + 1)));
        sql += " (" + List(Columns) + ") VALUES (" + List(marks) + ")";
    }
    return sql + Returning(ReturningColumns);
}

// With two columns in Set they take $1 and $2, the first key term takes $3, and the checks follow
// the last key term.
std::string BuildUpdate(const TSqlDialect& Dialect, const std::string& Table,
                        const std::vector<std::string>& Set, const std::vector<TSqlTerm>& Key,
                        const std::vector<TSqlTerm>& Checked,
                        const std::vector<std::string>& ReturningColumns) {
    std::string sql = "UPDATE " + Table + " SET ";
    for (std::size_t i = 0; i < Set.size(); ++i)
        sql += (i > 0 ? ", " : "") + Set[i] + " = " + Dialect.Parameter(static_cast<int>(i + 1));
    return sql + Where(Dialect, Key, Checked, static_cast<int>(Set.size() + 1)) +
           Returning(ReturningColumns);
}

std::string BuildDelete(const TSqlDialect& Dialect, const std::string& Table,
                        const std::vector<TSqlTerm>& Key, const std::vector<TSqlTerm>& Checked) {
    return "DELETE FROM " + Table + Where(Dialect, Key, Checked, 1);
}

// Filters by the key alone, numbered from 1, without any checks on other columns.
std::string BuildSelect(const TSqlDialect& Dialect, const std::string& Table,
                        const std::vector<std::string>& Columns, const std::vector<TSqlTerm>& Key) {
    return "SELECT " + List(Columns) + " FROM " + Table + Where(Dialect, Key, {}, 1);
}

} // namespace fw
