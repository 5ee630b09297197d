#pragma once
// A connection to an SQLite database as a component, for form files: DatabaseName is a file
// path or ":memory:". A file that does not exist is created only with CreateIfMissing.
// Closing it first closes the datasets that use it. BusyTimeout (milliseconds, default 0)
// is how long a statement waits for another connection's lock before failing.
//
// While a dataset on it has LiveRefresh, the database reads PRAGMA data_version on the
// application's clock; a new value means another connection committed, and those datasets
// refresh.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/CustomConnection.h"
#include "qeledit/framework/db/SQLiteConnection.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

class QEL_API TSQLiteDatabase : public TCustomConnection {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TSQLiteDatabase, TCustomConnection>("TSQLiteDatabase");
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

    // Raises EDatabaseError when not connected.
    TSQLiteConnection& Connection();
    const TSQLiteConnection& Connection() const;
    void Execute(std::string_view Sql) { Connection().Execute(Sql); }

protected:
    bool IsConnected() const override { return connection_.IsOpen(); }
    void DoConnect() override;
    void DoDisconnect() override;
    void StartWatching() override;
    bool PollChanges(std::vector<std::string>& Tables) override;

private:
    std::string databaseName_;
    TSQLiteConnection::TOptions options_;
    TSQLiteConnection connection_;
    std::int64_t dataVersion_ = 0;
};

} // namespace fw
