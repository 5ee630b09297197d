/*
 * Keeps a dataset's rows in memory with a current position and at most one pending edit or insert.
 * New values go to a separate copy, so the stored row stays readable as the old value until Commit
 * replaces it or Cancel drops the copy. Moving, deleting and starting another edit are refused
 * meanwhile, but Reload may replace the rows under a pending edit. The current position is -1
 * exactly when there are no rows.
 */
#include "qeledit/framework/db/RecordBuffer.h"

#include "qeledit/framework/db/DatabaseError.h"

#include <algorithm>
#include <string>

namespace fw {

namespace {

const Variant& NullValue() {
    static const Variant null;
    return null;
}

} // namespace

TRecordBuffer::TRecordBuffer(int FieldCount) {
    Reset(FieldCount);
}

void TRecordBuffer::Reset(int FieldCount) {
    if (FieldCount < 0)
        throw EDatabaseError("A record cannot have " + std::to_string(FieldCount) + " fields");
    fieldCount_ = FieldCount;
    rows_.clear();
    current_ = -1;
    mode_ = Mode::Browse;
    edit_.clear();
    changed_.clear();
}

void TRecordBuffer::CheckField(int Field) const {
    if (Field < 0 || Field >= fieldCount_)
        throw EDatabaseError("Field index out of range (" + std::to_string(Field) + ")");
}

void TRecordBuffer::CheckRow(int Row) const {
    if (Row < 0 || Row >= RowCount())
        throw EDatabaseError("Record index out of range (" + std::to_string(Row) + ")");
}

void TRecordBuffer::CheckValues(const TValues& Values) const {
    if (static_cast<int>(Values.size()) != fieldCount_)
        throw EDatabaseError("A record needs " + std::to_string(fieldCount_) + " values, not " +
                             std::to_string(Values.size()));
}

void TRecordBuffer::AddRow(std::int64_t Key, TValues Values) {
    CheckValues(Values);
    rows_.push_back({Key, std::move(Values)});
    if (current_ < 0)
        current_ = 0;
}

void TRecordBuffer::SetCurrent(int Row) {
    if (Editing())
        throw EDatabaseError("Cannot move to another record while one is being edited");
    CheckRow(Row);
    current_ = Row;
}

std::int64_t TRecordBuffer::Key(int Row) const {
    CheckRow(Row);
    return rows_[static_cast<std::size_t>(Row)].Key;
}

const Variant& TRecordBuffer::Value(int Field) const {
    CheckField(Field);
    if (Editing())
        return edit_[static_cast<std::size_t>(Field)];
    return OldValue(Field);
}

const Variant& TRecordBuffer::OldValue(int Field) const {
    CheckField(Field);
    // An insert has no stored row, so its old values read as null even though current_ still
    // points at an existing record.
    if (Inserting() || current_ < 0)
        return NullValue();
    return rows_[static_cast<std::size_t>(current_)].Values[static_cast<std::size_t>(Field)];
}

void TRecordBuffer::BeginEdit() {
    if (Editing())
        throw EDatabaseError("A record is already being edited");
    if (current_ < 0)
        throw EDatabaseError("Cannot edit: there is no current record");
    edit_ = rows_[static_cast<std::size_t>(current_)].Values;
    changed_.assign(static_cast<std::size_t>(fieldCount_), false);
    mode_ = Mode::Edit;
}

void TRecordBuffer::BeginInsert(int Position) {
    if (Editing())
        throw EDatabaseError("A record is already being edited");
    if (Position < 0 || Position > RowCount())
        throw EDatabaseError("Insert position out of range (" + std::to_string(Position) + ")");
    edit_.assign(static_cast<std::size_t>(fieldCount_), Variant());
    changed_.assign(static_cast<std::size_t>(fieldCount_), false);
    // current_ is left alone, so cancelling the insert returns to the record that was current. A
    // position equal to the row count appends.
    insertAt_ = Position;
    mode_ = Mode::Insert;
}

void TRecordBuffer::SetValue(int Field, Variant Value) {
    CheckField(Field);
    if (!Editing())
        throw EDatabaseError("Dataset not in edit or insert mode");
    edit_[static_cast<std::size_t>(Field)] = std::move(Value);
    // The mark is set even when the new value equals the old one: Modified tells of assignments,
    // not differences.
    changed_[static_cast<std::size_t>(Field)] = true;
}

bool TRecordBuffer::Modified() const {
    for (bool changed : changed_) {
        if (changed)
            return true;
    }
    return false;
}

bool TRecordBuffer::FieldModified(int Field) const {
    CheckField(Field);
    return Editing() && changed_[static_cast<std::size_t>(Field)];
}

void TRecordBuffer::Commit(std::int64_t Key, TValues Values) {
    if (!Editing())
        throw EDatabaseError("Dataset not in edit or insert mode");
    // The row stored is the one passed in, not the edit copy, so it can differ from what was
    // typed. Checking it first means a throw leaves the edit open.
    CheckValues(Values);
    if (Inserting()) {
        rows_.insert(rows_.begin() + insertAt_, TRow{Key, std::move(Values)});
        current_ = insertAt_;
    } else {
        rows_[static_cast<std::size_t>(current_)] = TRow{Key, std::move(Values)};
    }
    Cancel();
}

void TRecordBuffer::Cancel() {
    mode_ = Mode::Browse;
    edit_.clear();
    changed_.clear();
}

void TRecordBuffer::DeleteCurrent() {
    if (Editing())
        throw EDatabaseError("Cannot delete a record while one is being edited");
    CheckRow(current_);
    rows_.erase(rows_.begin() + current_);
    // The next row moves up into the deleted one's place. Deleting the last of three takes
    // current_ from 2 to 1, and deleting the only row gives -1.
    if (current_ >= RowCount())
        current_ = RowCount() - 1;
}

bool TRecordBuffer::Reload(std::vector<TLoadedRow> Rows) {
    // Every row is checked before the old ones are dropped, so a row of the wrong size leaves the
    // buffer as it was.
    for (const TLoadedRow& row : Rows)
        CheckValues(row.Values);
    const bool hadRow = current_ >= 0;
    const std::int64_t key = hadRow ? rows_[static_cast<std::size_t>(current_)].Key : 0;
    int place = current_;
    rows_.clear();
    for (TLoadedRow& row : Rows)
        rows_.push_back({row.Key, std::move(row.Values)});
    int found = -1;
    for (int i = 0; hadRow && i < RowCount() && found < 0; ++i) {
        if (rows_[static_cast<std::size_t>(i)].Key == key)
            found = i;
    }
    if (found >= 0)
        place = found;
    // If the record's key is gone, the old place is kept as nearly as possible: 4 among three new
    // rows gives 2. The empty case is split off because clamp needs an upper bound no lower than
    // 0.
    current_ = rows_.empty() ? -1 : std::clamp(place, 0, RowCount() - 1);
    if (mode_ == Mode::Insert) {
        // An insert depends on no stored row and goes on; its position just has to stay within the
        // new row count.
        insertAt_ = std::min(insertAt_, RowCount());
        return true;
    }
    if (mode_ != Mode::Edit)
        return true;
    // The edited record no longer exists, so the edit is dropped with its values, and false tells
    // the caller so.
    if (found < 0) {
        Cancel();
        return false;
    }
    // Untouched fields take the reloaded values while assigned ones keep theirs; OldValue now
    // reads the reloaded row for both.
    const TValues& stored = rows_[static_cast<std::size_t>(current_)].Values;
    for (std::size_t i = 0; i < edit_.size(); ++i) {
        if (!changed_[i])
            edit_[i] = stored[i];
    }
    return true;
}

} // namespace fw
