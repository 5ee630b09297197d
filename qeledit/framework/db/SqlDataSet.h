#pragma once
// What the datasets of both engines share: the source (TableName or SQL, one of the two), the
// database component or a connection of the dataset's own, and LiveRefresh. An engine plans
// the selection, reads the rows and writes the edits.

#include "qeledit/framework/db/DataSet.h"

#include <memory>
#include <string>

namespace fw {

class TCustomConnection;
class TStringList;
class TStrings;

class TSqlDataSet : public TDataSet {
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
    bool LiveRefresh() const { return liveRefresh_; }
    void SetLiveRefresh(bool Value);
    // The source's table as the database's change notices name it; "" when they name none.
    virtual std::string ChangeName() const { return std::string(); }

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
    // For InternalPost and InternalDelete, once the write is done.
    void Wrote();

private:
    TCustomConnection* database_ = nullptr;
    std::unique_ptr<TCustomConnection> ownDatabase_;
    TCustomConnection* inUse_ = nullptr;
    std::string tableName_;
    std::unique_ptr<TStringList> sql_;
    bool liveRefresh_ = false;
};

} // namespace fw
