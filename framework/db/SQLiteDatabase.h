#pragma once
// A connection to an SQLite database as a component, for form files: DatabaseName is a file
// path or ":memory:". A file that does not exist is created only with CreateIfMissing.
// Closing it first closes the datasets that use it. BusyTimeout (milliseconds, default 0)
// is how long a statement waits for another connection's lock before failing.
//
// While a dataset on it has LiveRefresh, the database reads PRAGMA data_version on the
// application's clock (TChangeWatch); a new value means another connection committed, and
// those datasets refresh.

#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/db/ChangeWatch.h"
#include "qeledit/framework/db/SQLiteConnection.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class TSQLiteDataSet;

class TSQLiteDatabase : public TComponent {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TSQLiteDatabase, TComponent>("TSQLiteDatabase");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TSQLiteDatabase>& p);

    explicit TSQLiteDatabase(TComponent* AOwner);
    ~TSQLiteDatabase() override;

    const std::string& DatabaseName() const { return databaseName_; }
    // These four raise EDatabaseError while connected.
    void SetDatabaseName(const std::string& Value);
    bool CreateIfMissing() const { return options_.CreateIfMissing; }
    void SetCreateIfMissing(bool Value);
    bool ReadOnly() const { return options_.ReadOnly; }
    void SetReadOnly(bool Value);
    int BusyTimeout() const { return options_.BusyTimeoutMs; }
    void SetBusyTimeout(int Value);

    bool Connected() const { return connection_.IsOpen(); }
    // While the component is loading, the value waits for Loaded.
    void SetConnected(bool Value);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    // Raises EDatabaseError when not connected.
    TSQLiteConnection& Connection();
    const TSQLiteConnection& Connection() const;
    void Execute(std::string_view Sql) { Connection().Execute(Sql); }

    // For datasets: the open ones are closed before the connection.
    void AttachDataSet(TSQLiteDataSet* DataSet);
    void DetachDataSet(TSQLiteDataSet* DataSet);
    // Starts or stops watching as the datasets' LiveRefresh asks.
    void UpdateWatch();
    // One look at data_version, as the watch does on every tick.
    void CheckForChanges();

protected:
    void Loaded() override;

private:
    void CheckDisconnected() const;

    std::string databaseName_;
    TSQLiteConnection::TOptions options_;
    TSQLiteConnection connection_;
    std::vector<TSQLiteDataSet*> dataSets_;
    TChangeWatch watch_;
    std::int64_t dataVersion_ = 0;
    bool streamedConnected_ = false;
};

} // namespace fw
