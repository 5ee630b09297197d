#pragma once
// A connection to a PostgreSQL server as a component, for form files: ConnectionString is a
// libpq connection string or a postgresql:// URI. Keep passwords out of it (a form file would
// hold them in the clear): libpq reads them from ~/.pgpass or PGPASSWORD. Closing it first
// closes the datasets that use it.
//
// While a dataset on it has LiveRefresh, the database listens for the notifications that
// TPgDataSet::InstallChangeTrigger makes the server send, and reads them from the socket on
// the application's clock, without waiting.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/CustomConnection.h"
#include "qeledit/framework/db/PgConnection.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw {

class QEL_API TPgDatabase : public TCustomConnection {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TPgDatabase, TCustomConnection>("TPgDatabase");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TPgDatabase>& p);

    // The channel the change trigger notifies, with "schema.table" as the payload.
    static constexpr const char* ChangeChannel = "qel_changes";

    explicit TPgDatabase(TComponent* AOwner);
    ~TPgDatabase() override;

    const std::string& ConnectionString() const { return connectionString_; }
    // Raises EDatabaseError while connected.
    void SetConnectionString(const std::string& Value);

    // Raises EDatabaseError when not connected.
    TPgConnection& Connection();
    void Execute(std::string_view Sql) { Connection().Exec(Sql); }

protected:
    bool IsConnected() const override { return connection_.IsOpen(); }
    void DoConnect() override;
    void DoDisconnect() override;
    void StartWatching() override;
    bool PollChanges(std::vector<std::string>& Tables) override;

private:
    std::string connectionString_;
    TPgConnection connection_;
};

} // namespace fw
