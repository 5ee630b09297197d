#pragma once
// What the datasets of both engines share: the source (TableName or SQL, one of the two), the
// database component or a connection of the dataset's own, LiveRefresh, and the writing of
// edits: Post and Delete follow one write plan (SqlWritePlan.h) over the target the engine
// found as the dataset opened. An engine plans the selection and reads the rows; for writes
// it gives only its dialect and runs the statements.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/CustomConnection.h"
#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/SqlWritePlan.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace fw {

class TStringList;
class TStrings;

class QEL_API TSqlDataSet : public TDataSet, public TConnectionClient {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TSqlDataSet, TDataSet>("TSqlDataSet");
    TClass ClassType() const override { return &ClassInfo; }
    // TableName, SQL, ReadOnly, LiveRefresh; an engine places its connection before them.
    static void Publish(TPropertyBuilder<TSqlDataSet>& p);

    ~TSqlDataSet() override;

    // These raise EDatabaseError while the dataset is open.
    const std::string& TableName() const { return tableName_; }
    void SetTableName(const std::string& Value);
    TStrings* SQL() const;
    void SetSQL(TStrings* Value);

    // Shows other clients' committed changes within a second: the database watches for them
    // on the application's clock while this is set.
    bool LiveRefresh() const override { return liveRefresh_; }
    void SetLiveRefresh(bool Value);
    // Names no table; an engine whose change notices name one says it.
    std::string ChangeName() const override { return std::string(); }
    TDataSet& ClientDataSet() override { return *this; }

protected:
    explicit TSqlDataSet(TComponent* AOwner);

    TCustomConnection* DatabaseComponent() const { return database_; }
    void SetDatabaseComponent(TCustomConnection* Value);
    // The database component, else one of the dataset's own (NewOwnDatabase), opened and in
    // use until InternalClose.
    TCustomConnection& OpenDatabase();
    TCustomConnection* InUse() const { return inUse_; }
    // A connection of the dataset's own to the database it names; nullptr when it names none.
    virtual std::unique_ptr<TCustomConnection> NewOwnDatabase() const = 0;
    // The SQL text, trimmed; raises unless exactly one of TableName and SQL is given.
    std::string CheckSource() const;
    // Gives the connection back (and closes one of the dataset's own).
    void InternalClose() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // For InternalOpen: starts the watch when LiveRefresh asks for it.
    void Opened();
    // Raises the missing table's error for a TableName holding a NUL: no table has such a
    // name, and an engine reading it as C text would find the table of its first part.
    void CheckTableName() const;
    // EDatabaseError "Table 'x' not found", a NUL in the name shown as \0.
    [[noreturn]] void RaiseTableNotFound() const;

    // Where posts write, set by the engine as the dataset opens; empty (read-only) until then
    // and after InternalClose.
    const TWriteTarget& WriteTarget() const { return target_; }
    void SetWriteTarget(TWriteTarget Target) { target_ = std::move(Target); }
    // A target is set and the connection is up.
    bool IsWritable() const override;

    // What the engine gives for writing: its dialect and the running of the plan's statements.
    struct TWriteResult {
        long long RowsAffected = 0;
        // The row as stored, with its buffer key, when the statement returned it.
        std::optional<TStoredRecord> Returned;
    };
    virtual const TSqlDialect& Dialect() const = 0;
    virtual TWriteResult RunWrite(const TSqlStatement& Statement) = 0;
    // Whether the query finds a row.
    virtual bool RunExists(const TSqlStatement& Statement) = 0;
    // The buffer key of the row an INSERT just made, when the row did not come back with it.
    virtual std::int64_t GeneratedKey() = 0;
    // The row a ReadBack statement finds, as the fields keep it; none without a row. An
    // engine whose writes return the row reads nothing back, as here.
    virtual std::optional<TRecordBuffer::TValues> RunRead(const TSqlStatement& Statement);

    TStoredRecord InternalPost(bool Inserting) override;
    void InternalDelete(std::int64_t Key) override;

private:
    // Once a write is done: the other datasets on the connection learn of it.
    void Wrote();

    TCustomConnection* database_ = nullptr;
    std::unique_ptr<TCustomConnection> ownDatabase_;
    TCustomConnection* inUse_ = nullptr;
    std::string tableName_;
    std::unique_ptr<TStringList> sql_;
    bool liveRefresh_ = false;
    TWriteTarget target_;
};

} // namespace fw
