/*
 * Turns the current record and a TWriteTarget into SQL text with its parameters, without running
 * anything. Each method gathers column names and parameters side by side, and the Build functions
 * of SqlWriter number the placeholders by position, so both must be added in the same order: new
 * values, then the key, then the checks. AddWhere supplies the last two for updates, deletes and
 * existence queries. RaiseWriteConflict interprets a write that touched no row.
 */
#include "qeledit/framework/db/SqlWritePlan.h"

#include "qeledit/framework/db/DatabaseError.h"

namespace fw {

// Both arguments are kept by reference and must outlive the plan.
TWritePlan::TWritePlan(const TSqlDialect& Dialect, const TWriteTarget& Target)
    : dialect_(Dialect), target_(Target) {}

TSqlStatement TWritePlan::Insert(const TRecordBuffer& Record) const {
    TSqlStatement statement;
    std::vector<std::string> columns;
    for (std::size_t i = 0; i < target_.Columns.size(); ++i) {
        const Variant& value = Record.EditValues()[i];
        // A NULL is left to the column's default.
        if (target_.Columns[i].Name.empty() || value.IsNull())
            continue;
        columns.push_back(target_.Columns[i].Name);
        // Added together with its column, so the numbers match. For id NULL, name 'x', qty 3 the
        // columns are name and qty, with 'x' as parameter 1 and 3 as parameter 2.
        statement.Params.emplace_back(static_cast<int>(i), value);
    }
    statement.Text = BuildInsert(dialect_, target_.Table, columns, target_.Returning);
    return statement;
}

// Changing name from 'a' to 'b' in the row with key id 7 gives, in the PostgreSQL dialect, SET
// name = $1 WHERE id = $2 AND name IS NOT DISTINCT FROM $3, with the parameters 'b', 7, 'a'.
std::optional<TSqlStatement> TWritePlan::Update(const TRecordBuffer& Record) const {
    TSqlStatement statement;
    std::vector<std::string> set;
    std::vector<int> checked;
    for (std::size_t i = 0; i < target_.Columns.size(); ++i) {
        const int field = static_cast<int>(i);
        if (target_.Columns[i].Name.empty() || !Record.FieldModified(field))
            continue;
        set.push_back(target_.Columns[i].Name);
        statement.Params.emplace_back(field, Record.EditValues()[i]);
        // A key field is checked already by finding the row with it.
        if (!target_.Columns[i].Key)
            checked.push_back(field);
    }
    if (set.empty())
        return std::nullopt;
    std::vector<TSqlTerm> key, checkedColumns;
    // Must follow the loop: BuildUpdate numbers the WHERE parameters after those of SET.
    AddWhere(Record, checked, key, checkedColumns, statement.Params);
    statement.Text =
        BuildUpdate(dialect_, target_.Table, set, key, checkedColumns, target_.Returning);
    return statement;
}

TSqlStatement TWritePlan::Delete(const TRecordBuffer& Record) const {
    // The whole row as it was read: a record another user changed is not deleted unseen.
    std::vector<int> checked;
    for (std::size_t i = 0; i < target_.Columns.size(); ++i) {
        // Key columns are left out because AddWhere already finds the row by the key.
        if (!target_.Columns[i].Name.empty() && !target_.Columns[i].Key)
            checked.push_back(static_cast<int>(i));
    }
    TSqlStatement statement;
    std::vector<TSqlTerm> key, checkedColumns;
    AddWhere(Record, checked, key, checkedColumns, statement.Params);
    statement.Text = BuildDelete(dialect_, target_.Table, key, checkedColumns);
    return statement;
}

TSqlStatement TWritePlan::Exists(const TRecordBuffer& Record) const {
    TSqlStatement statement;
    std::vector<TSqlTerm> key, none;
    // No checks are passed, so a row whose other columns were changed still counts as existing.
    AddWhere(Record, {}, key, none, statement.Params);
    statement.Text = BuildSelect(dialect_, target_.Table, {"1"}, key);
    return statement;
}

std::optional<TSqlStatement> TWritePlan::ReadBack(std::int64_t RowId) const {
    if (target_.RowIdColumn.empty())
        return std::nullopt;
    std::vector<std::string> columns;
    for (const TWriteTarget::TColumn& column : target_.Columns) {
        // One such field gives up the whole read-back, as the result must hold a value for every
        // field.
        if (column.Name.empty())
            return std::nullopt; // a field the table cannot give
        columns.push_back(column.Name);
    }
    return TSqlStatement{BuildSelect(dialect_, target_.Table, columns, {{target_.RowIdColumn, ""}}),
                         {TSqlParam(TSqlParam::RowIdField, Variant(RowId))}};
}

// Where a key field stands for the rowid, changing it from 5 to 9 moves the row, so 9 is returned.
// A key that is unchanged or not an integer leaves the buffer key as it was.
std::int64_t TWritePlan::UpdatedRowId(const TRecordBuffer& Record) const {
    if (!target_.RowIdColumn.empty()) {
        for (std::size_t i = 0; i < target_.Columns.size(); ++i) {
            const Variant& value = Record.EditValues()[i];
            if (target_.Columns[i].Key && Record.FieldModified(static_cast<int>(i)) &&
                value.Type() == TVarType::Integer)
                return value.AsInteger();
        }
    }
    return Record.CurrentKey();
}

// Each term is added along with its parameter, key before checks, which is the order Where numbers
// them in.
void TWritePlan::AddWhere(const TRecordBuffer& Record, const std::vector<int>& Checked,
                          std::vector<TSqlTerm>& Key, std::vector<TSqlTerm>& Columns,
                          std::vector<TSqlParam>& Params) const {
    if (!target_.RowIdColumn.empty()) {
        Key.push_back({target_.RowIdColumn, ""});
        Params.emplace_back(TSqlParam::RowIdField, Variant(Record.CurrentKey()));
    } else {
        for (std::size_t i = 0; i < target_.Columns.size(); ++i) {
            if (target_.Columns[i].Key) {
                Key.push_back(Term(static_cast<int>(i)));
                // The value as read, not as edited: the database still holds the old key when the
                // statement runs.
                Params.emplace_back(static_cast<int>(i), Record.OldValue(static_cast<int>(i)));
            }
        }
    }
    for (int field : Checked) {
        Columns.push_back(Term(field));
        Params.emplace_back(field, Record.OldValue(field));
    }
}

// With TextCompare both sides become text: a column doc is compared in PostgreSQL as doc::text
// with $3::text. Otherwise the column stays bare and only the parameter may be cast.
TSqlTerm TWritePlan::Term(int Field) const {
    const TWriteTarget::TColumn& column = target_.Columns[static_cast<std::size_t>(Field)];
    if (column.TextCompare)
        return {dialect_.Cast(column.Name, "text"), "text"};
    return {column.Name, column.ParamType};
}

// Returns normally in one case only: a delete whose row no longer exists.
void RaiseWriteConflict(TWriteKind Kind, bool RowExists) {
    if (RowExists)
        throw ERecordConflict("The record was changed by another user");
    // Deleting what another user deleted already reaches the same end.
    if (Kind == TWriteKind::Update)
        throw ERecordConflict("The record was deleted by another user");
}

} // namespace fw
