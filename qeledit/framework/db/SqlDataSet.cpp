/*
 * Carries a dataset from its source to its connection and writes its edits back. OpenDatabase
 * picks the database component or creates an own connection, attaches the dataset and records the
 * choice in inUse_, which the watching, writing and closing code then relies on. Posts and deletes
 * build a TWritePlan over target_, run its statement through the engine's virtual methods and
 * treat zero affected rows as a possible conflict. InternalClose clears the target and gives the
 * connection back.
 */
#include "qeledit/framework/db/SqlDataSet.h"

#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/db/DatabaseError.h"

namespace fw {

void TSqlDataSet::Publish(TPropertyBuilder<TSqlDataSet>& p) {
    p.Str("TableName", &TSqlDataSet::TableName, &TSqlDataSet::SetTableName, "")
        .Object("SQL", &TSqlDataSet::SQL, &TSqlDataSet::SetSQL)
        .Bool("ReadOnly", &TSqlDataSet::ReadOnly, &TSqlDataSet::SetReadOnly, false)
        .Bool("LiveRefresh", &TSqlDataSet::LiveRefresh, &TSqlDataSet::SetLiveRefresh, false);
}

TSqlDataSet::TSqlDataSet(TComponent* AOwner)
    : TDataSet(AOwner), sql_(std::make_unique<TStringList>()) {
    // The list returned by SQL() can be edited without going through SetSQL, so the list itself
    // has to refuse changes while the dataset is open.
    sql_->SetOnChanging([this](TObject*) { CheckInactive(); });
}

// A descendant closes in its own destructor, while InternalClose is still its own.
TSqlDataSet::~TSqlDataSet() {
    // Withdraws the free notification, so the database does not later notify a destroyed dataset.
    SetDatabaseComponent(nullptr);
}

void TSqlDataSet::SetDatabaseComponent(TCustomConnection* Value) {
    // Tested before CheckInactive: assigning the same database again is accepted even while open.
    if (Value == database_)
        return;
    CheckInactive();
    if (database_ != nullptr)
        database_->RemoveFreeNotification(this);
    database_ = Value;
    if (Value != nullptr)
        Value->FreeNotification(this);
}

void TSqlDataSet::Notification(TComponent* AComponent, TOperation Operation) {
    TDataSet::Notification(AComponent, Operation);
    // The database closed this dataset before it went.
    if (Operation == opRemove && AComponent == database_) {
        database_ = nullptr;
        // The connection in use may be this same component; a pointer left here would be followed
        // by InternalClose.
        if (inUse_ == AComponent)
            inUse_ = nullptr;
    }
}

void TSqlDataSet::SetTableName(const std::string& Value) {
    CheckInactive();
    tableName_ = Value;
}

void TSqlDataSet::CheckTableName() const {
    if (tableName_.find('\0') != std::string::npos)
        RaiseTableNotFound();
}

void TSqlDataSet::RaiseTableNotFound() const {
    std::string shown;
    // A NUL is spelled out as two visible characters, since a reader of C text would end the
    // message there.
    for (const char c : tableName_)
        shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    throw EDatabaseError("Table '" + shown + "' not found");
}

TStrings* TSqlDataSet::SQL() const {
    return sql_.get();
}

void TSqlDataSet::SetSQL(TStrings* Value) {
    CheckInactive();
    if (Value == nullptr)
        sql_->Clear();
    else
        sql_->Assign(Value);
}

// May change while open: the connection in use is told at once. On a closed dataset the flag is
// only stored, and Opened acts on it later.
void TSqlDataSet::SetLiveRefresh(bool Value) {
    liveRefresh_ = Value;
    if (inUse_ != nullptr)
        inUse_->UpdateWatch();
}

std::string TSqlDataSet::CheckSource() const {
    // SQL of blanks alone counts as none after the trim; the table name is tested untrimmed.
    std::string text = Trim(sql_->Text());
    if (!tableName_.empty() && !text.empty())
        throw EDatabaseError("Give either a table name or an SQL text, not both");
    if (tableName_.empty() && text.empty())
        throw EDatabaseError("No table name or SQL text given for " +
                             (Name().empty() ? ClassName() : Name()));
    return text;
}

TCustomConnection& TSqlDataSet::OpenDatabase() {
    TCustomConnection* db = database_;
    if (db == nullptr) {
        ownDatabase_ = NewOwnDatabase();
        if (!ownDatabase_)
            throw EDatabaseError("No database given for " +
                                 (Name().empty() ? ClassName() : Name()));
        db = ownDatabase_.get();
    }
    db->Open();
    db->AttachDataSet(this);
    // Set only once opening and attaching have succeeded, so after a failure there InternalClose
    // has nothing to detach.
    inUse_ = db;
    return *db;
}

void TSqlDataSet::Opened() {
    if (liveRefresh_ && inUse_ != nullptr)
        inUse_->UpdateWatch();
}

void TSqlDataSet::Wrote() {
    if (inUse_ != nullptr)
        inUse_->DataSetWrote(this);
}

bool TSqlDataSet::IsWritable() const {
    return !target_.Table.empty() && inUse_ != nullptr && inUse_->Connected();
}

std::optional<TRecordBuffer::TValues> TSqlDataSet::RunRead(const TSqlStatement&) {
    return std::nullopt;
}

// Inserts or updates the current record and returns the key and values the buffer is to keep. The
// values come from the first source that has them: the row returned by the write, a read-back by
// key, or the edited values themselves.
TDataSet::TStoredRecord TSqlDataSet::InternalPost(bool Inserting) {
    if (!IsWritable())
        throw EDatabaseError("Cannot modify a read-only dataset");
    const TWritePlan plan(Dialect(), target_);
    const TRecordBuffer& record = Buffer();
    const std::optional<TSqlStatement> write =
        Inserting ? plan.Insert(record) : plan.Update(record);
    // Only an update with no changed column gives no statement; nothing is run and no other
    // dataset is told.
    if (!write)
        return {record.CurrentKey(), record.EditValues()};
    TWriteResult result = RunWrite(*write);
    // For an update this call always raises; Exists only decides whether the message says changed
    // or deleted.
    if (!Inserting && result.RowsAffected == 0)
        RaiseWriteConflict(TWriteKind::Update, RunExists(plan.Exists(record)));
    Wrote();
    if (result.Returned)
        return std::move(*result.Returned);
    // An update may have changed the rowid itself, so the read-back must look for the new one.
    const std::int64_t key = Inserting ? GeneratedKey() : plan.UpdatedRowId(record);
    // The row is written: a failed read-back must not leave the dataset editing it, or a
    // second Post would write it twice. What was written is then what is shown, as it is
    // when a trigger took the row away.
    std::optional<TRecordBuffer::TValues> stored;
    try {
        if (const std::optional<TSqlStatement> read = plan.ReadBack(key))
            stored = RunRead(*read);
    } catch (const EDatabaseError&) {
        // What was written stands.
    }
    return {key, stored ? std::move(*stored) : record.EditValues()};
}

void TSqlDataSet::InternalDelete(std::int64_t) {
    if (!IsWritable())
        throw EDatabaseError("Cannot modify a read-only dataset");
    const TWritePlan plan(Dialect(), target_);
    // When the row is already gone, RaiseWriteConflict returns and the delete counts as done; when
    // it still exists with other values, it raises.
    if (RunWrite(plan.Delete(Buffer())).RowsAffected == 0)
        RaiseWriteConflict(TWriteKind::Delete, RunExists(plan.Exists(Buffer())));
    Wrote();
}

void TSqlDataSet::InternalClose() {
    // An empty target makes IsWritable false from here on.
    target_ = TWriteTarget{};
    TCustomConnection* db = inUse_;
    if (db == nullptr)
        return;
    // Cleared before detaching, so a further call returns above.
    inUse_ = nullptr;
    db->DetachDataSet(this);
    // Our own connection ends with the dataset's use of it.
    if (db == ownDatabase_.get())
        ownDatabase_.reset();
}

} // namespace fw
