#pragma once
// What the database components of both engines share: Connected (streamed until Loaded),
// the datasets that use the connection (closed before it closes), and the watch for other
// clients' commits that runs while one of them has LiveRefresh. An engine says how to
// connect, how to disconnect, and how to look for changes.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/classes/Component.h"
#include "qeledit/framework/db/ChangeWatch.h"

#include <string>
#include <vector>

namespace fw {

class TDataSet;

// What a connection asks of the datasets that use it (TSqlDataSet is one): the dataset, closed
// before the connection closes and refreshed when others commit to what it shows.
class QEL_API TConnectionClient {
public:
    virtual TDataSet& ClientDataSet() = 0;
    // While one of its clients has this, the connection watches for other clients' commits.
    virtual bool LiveRefresh() const = 0;
    // The source's table as the database's change notices name it; "" when they name none.
    virtual std::string ChangeName() const = 0;

protected:
    ~TConnectionClient() = default;
};

class QEL_API TCustomConnection : public TComponent {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TCustomConnection, TComponent>("TCustomConnection");
    TClass ClassType() const override { return &ClassInfo; }

    ~TCustomConnection() override;

    bool Connected() const { return IsConnected(); }
    // The published value: connected, or to connect once a deferred load is done with (see
    // TDeferredConnections).
    bool GetConnected() const { return Connected() || streamedConnected_; }
    // While the component is loading, the value waits for Loaded.
    void SetConnected(bool Value);
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    // For datasets: the open ones are closed before the connection.
    void AttachDataSet(TConnectionClient* DataSet);
    void DetachDataSet(TConnectionClient* DataSet);
    // Starts or stops the watch as the datasets' LiveRefresh asks.
    void UpdateWatch();
    // One look for other clients' commits, as the watch takes on every tick: the datasets they
    // touch refresh (or do so once their edit ends).
    void CheckForChanges();
    // A dataset wrote to the database: those on this connection that show the same table
    // refresh on the next look, since the connection's own commits tell it nothing.
    void DataSetWrote(const TConnectionClient* Writer);

protected:
    explicit TCustomConnection(TComponent* AOwner);

    virtual bool IsConnected() const = 0;
    virtual void DoConnect() = 0;
    virtual void DoDisconnect() = 0;
    // Readies the looks for changes: from now on, PollChanges reports what others commit.
    virtual void StartWatching() = 0;
    // Whether others committed since the last look; Tables gets the tables they changed, as
    // the datasets' ChangeName gives them, and stays empty when the engine cannot tell.
    virtual bool PollChanges(std::vector<std::string>& Tables) = 0;

    // Raises "Cannot change the database while it is connected".
    void CheckDisconnected() const;
    void Loaded() override;

private:
    std::vector<TConnectionClient*> dataSets_;
    TChangeWatch watch_;
    bool streamedConnected_ = false;
};

} // namespace fw
