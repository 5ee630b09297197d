#include "qeledit/framework/db/CustomConnection.h"

#include "qeledit/framework/db/DataSet.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/DeferredConnections.h"

#include <algorithm>

namespace fw {

TCustomConnection::TCustomConnection(TComponent* AOwner)
    : TComponent(AOwner), watch_([this] { CheckForChanges(); }) {}

// A descendant disconnects in its own destructor, while DoDisconnect is still its own.
TCustomConnection::~TCustomConnection() = default;

void TCustomConnection::CheckDisconnected() const {
    if (Connected())
        throw EDatabaseError("Cannot change the database while it is connected");
}

void TCustomConnection::SetConnected(bool Value) {
    if (ComponentState().Contains(csLoading)) {
        streamedConnected_ = Value;
        return;
    }
    streamedConnected_ = false;
    if (Value == Connected())
        return;
    if (Value) {
        DoConnect();
        return;
    }
    // Each dataset detaches itself as it closes.
    while (!dataSets_.empty()) {
        TConnectionClient* dataSet = dataSets_.back();
        dataSet->ClientDataSet().Close();
        DetachDataSet(dataSet);
    }
    watch_.Stop();
    DoDisconnect();
}

void TCustomConnection::Loaded() {
    TComponent::Loaded();
    // Deferred, the value stays pending: reported and written, never acted on.
    if (streamedConnected_ && !TDeferredConnections::Deferring()) {
        streamedConnected_ = false;
        SetConnected(true);
    }
}

void TCustomConnection::AttachDataSet(TConnectionClient* DataSet) {
    if (std::find(dataSets_.begin(), dataSets_.end(), DataSet) == dataSets_.end())
        dataSets_.push_back(DataSet);
}

void TCustomConnection::DetachDataSet(TConnectionClient* DataSet) {
    std::erase(dataSets_, DataSet);
    UpdateWatch();
}

void TCustomConnection::UpdateWatch() {
    const bool wanted =
        Connected() && std::any_of(dataSets_.begin(), dataSets_.end(),
                                   [](TConnectionClient* d) { return d->LiveRefresh(); });
    if (!wanted) {
        watch_.Stop();
        return;
    }
    if (!watch_.Running()) {
        StartWatching();
        watch_.Start();
    }
}

void TCustomConnection::DataSetWrote(const TConnectionClient* Writer) {
    const std::string table = Writer->ChangeName();
    for (TConnectionClient* dataSet : dataSets_) {
        if (dataSet != Writer && dataSet->LiveRefresh() &&
            (table.empty() || dataSet->ChangeName().empty() || dataSet->ChangeName() == table))
            dataSet->ClientDataSet().RefreshLater();
    }
}

void TCustomConnection::CheckForChanges() {
    if (!Connected())
        return;
    std::vector<std::string> tables;
    bool changed = false;
    try {
        changed = PollChanges(tables);
    } catch (const EDatabaseError&) {
        return; // busy or broken: the next tick looks again, the next action reports it
    }
    // A dataset's refresh may close others; only those still attached are asked.
    const std::vector<TConnectionClient*> dataSets = dataSets_;
    for (TConnectionClient* dataSet : dataSets) {
        if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end() ||
            !dataSet->LiveRefresh())
            continue;
        const bool hit =
            changed && (tables.empty() || std::find(tables.begin(), tables.end(),
                                                    dataSet->ChangeName()) != tables.end());
        if (!hit && !dataSet->ClientDataSet().RefreshPending())
            continue;
        try {
            dataSet->ClientDataSet().RequestRefresh();
        } catch (const EDatabaseError&) {
            // A tick has no one to tell; the refresh stays pending, and the next action
            // meets the same failure and reports it.
        }
    }
}

} // namespace fw
