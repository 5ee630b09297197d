/*
 * Holds one server connection together with bare pointers to the datasets that use it, and turns
 * change notifications into refreshes of those datasets. The dataSets_ list drives both closing
 * and watching: UpdateWatch runs the watch while a listed dataset wants live refresh, and each
 * tick ends in CheckForChanges. Attaching does not start the watch by itself; UpdateWatch has to
 * be called for that.
 */
#include "qeledit/framework/db/PgDatabase.h"

#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/PgDataSet.h"

#include <algorithm>

namespace fw {

void TPgDatabase::Publish(TPropertyBuilder<TPgDatabase>& p) {
    p.Str("ConnectionString", &TPgDatabase::ConnectionString, &TPgDatabase::SetConnectionString, "")
        .Bool("Connected", &TPgDatabase::Connected, &TPgDatabase::SetConnected, false);
}

TPgDatabase::TPgDatabase(TComponent* AOwner)
    : TComponent(AOwner), watch_([this] { CheckForChanges(); }) {}

TPgDatabase::~TPgDatabase() {
    Destroying();
    SetConnected(false);
}

void TPgDatabase::SetConnectionString(const std::string& Value) {
    if (Connected())
        throw EDatabaseError("Cannot change the database while it is connected");
    connectionString_ = Value;
}

void TPgDatabase::SetConnected(bool Value) {
    // During loading other properties may still be unread, so the wish is stored and Loaded
    // carries it out.
    if (ComponentState().Contains(csLoading)) {
        streamedConnected_ = Value;
        return;
    }
    if (Value == Connected())
        return;
    if (Value) {
        connection_.Open(connectionString_);
        return;
    }
    // Datasets are closed while the connection is still open. The explicit detach makes sure the
    // list shrinks on each pass, whether or not Close has already detached the dataset; detaching
    // twice does no harm.
    while (!dataSets_.empty()) {
        TPgDataSet* dataSet = dataSets_.back();
        dataSet->Close();
        DetachDataSet(dataSet);
    }
    watch_.Stop();
    connection_.Close();
}

void TPgDatabase::Loaded() {
    TComponent::Loaded();
    if (streamedConnected_) {
        // Cleared before connecting, so a failed connection leaves no stale wish behind.
        streamedConnected_ = false;
        SetConnected(true);
    }
}

TPgConnection& TPgDatabase::Connection() {
    if (!Connected())
        throw EDatabaseError("The database " + (Name().empty() ? std::string("server") : Name()) +
                             " is not connected");
    return connection_;
}

void TPgDatabase::AttachDataSet(TPgDataSet* DataSet) {
    if (std::find(dataSets_.begin(), dataSets_.end(), DataSet) == dataSets_.end())
        dataSets_.push_back(DataSet);
}

void TPgDatabase::DetachDataSet(TPgDataSet* DataSet) {
    std::erase(dataSets_, DataSet);
    // The dataset that left may have been the last one with live refresh, in which case the watch
    // stops.
    UpdateWatch();
}

void TPgDatabase::UpdateWatch() {
    const bool wanted = Connected() && std::any_of(dataSets_.begin(), dataSets_.end(),
                                                   [](TPgDataSet* d) { return d->LiveRefresh(); });
    if (!wanted) {
        watch_.Stop();
        return;
    }
    connection_.Listen(ChangeChannel);
    if (!watch_.Running())
        watch_.Start();
}

void TPgDatabase::CheckForChanges() {
    if (!Connected())
        return;
    // Our own commits notify us too; the dataset already shows them.
    const int self = connection_.BackendPid();
    std::vector<std::string> changed;
    for (const TPgNotification& n : connection_.PollNotifications()) {
        if (n.Channel == ChangeChannel && n.BackendPid != self)
            changed.push_back(n.Payload);
    }
    // A dataset's refresh may close others; only those still attached are asked.
    const std::vector<TPgDataSet*> dataSets = dataSets_;
    for (TPgDataSet* dataSet : dataSets) {
        if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end() ||
            !dataSet->LiveRefresh())
            continue;
        const bool hit =
            std::find(changed.begin(), changed.end(), dataSet->ChangeName()) != changed.end();
        // A refresh left pending by an earlier tick is tried again even without a new
        // notification.
        if (!hit && !dataSet->RefreshPending())
            continue;
        try {
            dataSet->RequestRefresh();
        } catch (const EDatabaseError&) {
            // A tick has no one to tell; the next action meets the same failure and reports
            // it. The refresh stays pending.
        }
    }
}

} // namespace fw
