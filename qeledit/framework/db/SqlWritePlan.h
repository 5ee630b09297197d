#pragma once
// What a post or a delete of the current record writes, for every engine: which columns go in,
// how the row is found, what it must still hold and the parameters in the order the statement
// numbers them. Writes are optimistic: an UPDATE applies only where the columns it changes
// still hold what this client read, a DELETE only where the whole row does, NULL counting as
// equal to NULL; a write that touches no row means another user got there first
// (RaiseWriteConflict). The engine quotes the names, runs the statements and reads back.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Variant.h"
#include "qeledit/framework/db/RecordBuffer.h"
#include "qeledit/framework/db/SqlWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fw {

// Where a dataset's edits go, as its engine found it when the dataset opened.
struct QEL_API TWriteTarget {
    struct TColumn {
        TColumn(std::string AName = {}, bool AKey = false) : Name(std::move(AName)), Key(AKey) {}
        std::string Name; // quoted; "" for a field that writes no column (an expression)
        bool Key = false; // part of what finds the row
        // The type the column's parameters are compared as when the row is found or checked
        // ("numeric"), so that the comparison is the server's own; "" to let it infer it.
        std::string ParamType;
        // The type has no equality (json, xml, point): the checks compare its text form,
        // which still tells another user's change.
        bool TextCompare = false;
    };
    std::string Table;            // quoted; "" for a source that cannot be written
    std::vector<TColumn> Columns; // one per field
    // When set, the row is found by this column holding the record's buffer key (a rowid)
    // rather than by the key fields' values as read.
    std::string RowIdColumn;
    // What a write returns of the row as stored, for an engine that reads it back so.
    std::vector<std::string> Returning;
};

// One parameter: a field's value, or the record's buffer key (Field is RowIdField).
struct QEL_API TSqlParam {
    static constexpr int RowIdField = -1;
    TSqlParam(int AField, const Variant& AValue) : Field(AField), Value(AValue) {}
    int Field;
    Variant Value;
};

struct QEL_API TSqlStatement {
    std::string Text;
    std::vector<TSqlParam> Params; // $1, $2... (or ?1, ?2...) in this order
};

class QEL_API TWritePlan {
public:
    TWritePlan(const TSqlDialect& Dialect, const TWriteTarget& Target);

    // The fields of Record that hold a value; an INSERT of DEFAULT VALUES when none do.
    TSqlStatement Insert(const TRecordBuffer& Record) const;
    // The fields of Record that changed, where they still hold what was read; none when no
    // column changed.
    std::optional<TSqlStatement> Update(const TRecordBuffer& Record) const;
    // The current row, where it still holds what was read.
    TSqlStatement Delete(const TRecordBuffer& Record) const;
    // Whether the current row is still there, whatever it holds now.
    TSqlStatement Exists(const TRecordBuffer& Record) const;
    // Every field of the row with the buffer key RowId, for an engine whose writes return
    // nothing; none when the target finds rows by their key fields.
    std::optional<TSqlStatement> ReadBack(std::int64_t RowId) const;
    // The buffer key of the current row once Update is done: a rowid takes the new value of
    // a key field that stands for it.
    std::int64_t UpdatedRowId(const TRecordBuffer& Record) const;

private:
    // WHERE's columns and their parameters: the key, then the checks on Checked.
    void AddWhere(const TRecordBuffer& Record, const std::vector<int>& Checked,
                  std::vector<TSqlTerm>& Key, std::vector<TSqlTerm>& Columns,
                  std::vector<TSqlParam>& Params) const;
    // How the column of Field is compared with its parameter.
    TSqlTerm Term(int Field) const;

    const TSqlDialect& dialect_;
    const TWriteTarget& target_;
};

// What a write that touched no row means, now that RowExists says whether the key still
// finds the row: ERecordConflict to raise, or none (a delete of a row deleted already).
enum class TWriteKind { Update, Delete };
QEL_API void RaiseWriteConflict(TWriteKind Kind, bool RowExists);

} // namespace fw
