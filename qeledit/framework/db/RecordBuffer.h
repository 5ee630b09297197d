#pragma once
// The rows a dataset holds and the record being edited. Each row has a key (its rowid) and one
// value per field. While a record is edited or inserted, reads see the edit buffer and writes
// go only there; the row itself keeps the original values until Commit, and Cancel restores
// them by dropping the buffer. Nothing here knows about fields or the database.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Variant.h"

#include <cstdint>
#include <vector>

namespace fw {

class QEL_API TRecordBuffer {
public:
    using TValues = std::vector<Variant>;

    explicit TRecordBuffer(int FieldCount = 0);

    // Drops every row and any edit, and sets the number of values per row.
    void Reset(int FieldCount);
    int FieldCount() const { return fieldCount_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Appends a loaded row; Values must have FieldCount entries.
    void AddRow(std::int64_t Key, TValues Values);

    // The current row, -1 when there are none. Moving is refused while editing.
    int Current() const { return current_; }
    void SetCurrent(int Row);
    std::int64_t Key(int Row) const;
    std::int64_t CurrentKey() const { return Key(current_); }

    // The edit buffer while editing, else the current row; Null when there is no row.
    const Variant& Value(int Field) const;
    // The current row as it was loaded or last committed; Null while inserting.
    const Variant& OldValue(int Field) const;

    bool Editing() const { return mode_ != Mode::Browse; }
    bool Inserting() const { return mode_ == Mode::Insert; }
    // A copy of the current row becomes the edit buffer; raises EDatabaseError without a row.
    void BeginEdit();
    // An empty record to be placed at Position (0..RowCount) when committed.
    void BeginInsert(int Position);
    void SetValue(int Field, Variant Value);
    const TValues& EditValues() const { return edit_; }
    bool Modified() const;
    bool FieldModified(int Field) const;

    // Ends the edit: Values (what the database stored) replace the row, or become the new row
    // at the insert position, with Key; that row becomes current.
    void Commit(std::int64_t Key, TValues Values);
    // Ends the edit and forgets it; an inserted record never existed.
    void Cancel();
    // Removes the current row; the next one becomes current, or the previous at the end.
    void DeleteCurrent();

    // Replaces every row with Rows as read again, keeping the current row by its key (else its
    // place). An edit of a row that is still there stays: the fields it changed keep their
    // values, the others take the new ones. An edit of a row that is gone ends; the result
    // is then false. An insert stays as it is.
    struct TLoadedRow {
        std::int64_t Key;
        TValues Values;
    };
    bool Reload(std::vector<TLoadedRow> Rows);

private:
    enum class Mode { Browse, Edit, Insert };
    struct TRow {
        std::int64_t Key;
        TValues Values;
    };

    void CheckField(int Field) const;
    void CheckRow(int Row) const;
    void CheckValues(const TValues& Values) const;

    int fieldCount_ = 0;
    std::vector<TRow> rows_;
    int current_ = -1;
    Mode mode_ = Mode::Browse;
    int insertAt_ = 0;
    TValues edit_;
    std::vector<bool> changed_;
};

} // namespace fw
