#pragma once
// A connection to a PostgreSQL server as a component, for form files: ConnectionString is a
// libpq connection string or a postgresql:// URI. Keep passwords out of it (a form file would
// hold them in the clear): libpq reads them from ~/.pgpass or PGPASSWORD. Closing it first
// closes the datasets that use it.
//
// While a dataset on it has LiveRefresh, the database listens for the notifications that
// TPgDataSet::InstallChangeTrigger makes the server send, and checks for them on the
// application's clock (TChangeWatch), so that the datasets show other clients' commits.

#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/db/ChangeWatch.h"
#include "qeledit/framework/db/PgConnection.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw {

class TPgDataSet;

class TPgDatabase : public TComponent {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TPgDatabase, TComponent>("TPgDatabase");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TPgDatabase>& p);

    // The channel the change trigger notifies, with "schema.table" as the payload.
    static constexpr const char* ChangeChannel = "qel_changes";

    explicit TPgDatabase(TComponent* AOwner);
    ~TPgDatabase() override;

    const std::string& ConnectionString() const { return connectionString_; }
    // Raises EDatabaseError while connected.
    void SetConnectionString(const std::string& Value);

    bool Connected() const { return connection_.IsOpen(); }
    // While the component is loading, the value waits for Loaded.
    void SetConnected(bool Value);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    // Raises EDatabaseError when not connected.
    TPgConnection& Connection();
    void Execute(std::string_view Sql) { Connection().Exec(Sql); }

    // For datasets: the open ones are closed before the connection.
    void AttachDataSet(TPgDataSet* DataSet);
    void DetachDataSet(TPgDataSet* DataSet);
    // Starts or stops listening as the datasets' LiveRefresh asks.
    void UpdateWatch();
    // One look for notifications, as the watch does on every tick.
    void CheckForChanges();

protected:
    void Loaded() override;

private:
    std::string connectionString_;
    TPgConnection connection_;
    std::vector<TPgDataSet*> dataSets_;
    TChangeWatch watch_;
    bool streamedConnected_ = false;
};

} // namespace fw
