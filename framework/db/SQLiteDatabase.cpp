/*
 * Manages one SQLite connection together with the datasets that use it and a watch that polls for
 * commits made elsewhere. The options are collected while the database is closed and handed over
 * when SetConnected opens it; closing runs in reverse, datasets first, then the watch, then the
 * connection. While the watch runs, CheckForChanges compares the stored data version with the
 * current one and asks the live datasets to refresh.
 */
#include "qeledit/framework/db/SQLiteDatabase.h"

#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/SQLiteDataSet.h"
#include "qeledit/framework/db/SQLiteStatement.h"

#include <algorithm>
#include <utility>

namespace fw {

void TSQLiteDatabase::Publish(TPropertyBuilder<TSQLiteDatabase>& p) {
    p.Str("DatabaseName", &TSQLiteDatabase::DatabaseName, &TSQLiteDatabase::SetDatabaseName, "")
        .Bool("CreateIfMissing", &TSQLiteDatabase::CreateIfMissing,
              &TSQLiteDatabase::SetCreateIfMissing, false)
        .Bool("ReadOnly", &TSQLiteDatabase::ReadOnly, &TSQLiteDatabase::SetReadOnly, false)
        .Int("BusyTimeout", &TSQLiteDatabase::BusyTimeout, &TSQLiteDatabase::SetBusyTimeout, 0)
        .Bool("Connected", &TSQLiteDatabase::Connected, &TSQLiteDatabase::SetConnected, false);
}

TSQLiteDatabase::TSQLiteDatabase(TComponent* AOwner)
    : TComponent(AOwner), watch_([this] { CheckForChanges(); }) {}

// Closing in the body, not in the members' destructors, lets the datasets detach while the list,
// the watch and the connection still exist.
TSQLiteDatabase::~TSQLiteDatabase() {
    Destroying();
    SetConnected(false);
}

void TSQLiteDatabase::CheckDisconnected() const {
    if (Connected())
        throw EDatabaseError("Cannot change the database while it is connected");
}

void TSQLiteDatabase::SetDatabaseName(const std::string& Value) {
    CheckDisconnected();
    databaseName_ = Value;
}

void TSQLiteDatabase::SetCreateIfMissing(bool Value) {
    CheckDisconnected();
    options_.CreateIfMissing = Value;
}

void TSQLiteDatabase::SetReadOnly(bool Value) {
    CheckDisconnected();
    options_.ReadOnly = Value;
}

void TSQLiteDatabase::SetBusyTimeout(int Value) {
    CheckDisconnected();
    if (Value < 0)
        throw EDatabaseError("A busy timeout cannot be negative");
    options_.BusyTimeoutMs = Value;
}

void TSQLiteDatabase::SetConnected(bool Value) {
    // The property setters refuse changes while connected, so opening waits until all of them have
    // been read, whatever their order in the form file.
    if (ComponentState().Contains(csLoading)) {
        streamedConnected_ = Value;
        return;
    }
    if (Value == Connected())
        return;
    if (Value) {
        connection_.Open(databaseName_, options_);
        return;
    }
    // Each dataset detaches itself as it closes.
    while (!dataSets_.empty()) {
        TSQLiteDataSet* dataSet = dataSets_.back();
        dataSet->Close();
        // Detaching again is harmless when Close has done it already, and it guarantees that the
        // list shrinks, so the loop ends.
        DetachDataSet(dataSet);
    }
    watch_.Stop();
    connection_.Close();
}

void TSQLiteDatabase::Loaded() {
    TComponent::Loaded();
    if (streamedConnected_) {
        // Cleared before opening, so an open that throws is not tried again by a later Loaded.
        streamedConnected_ = false;
        SetConnected(true);
    }
}

TSQLiteConnection& TSQLiteDatabase::Connection() {
    // Going through the const overload keeps the connected check in one place; the cast is valid
    // because this object is not const here.
    return const_cast<TSQLiteConnection&>(std::as_const(*this).Connection());
}

const TSQLiteConnection& TSQLiteDatabase::Connection() const {
    if (!Connected())
        throw EDatabaseError("The database " + (Name().empty() ? databaseName_ : Name()) +
                             " is not connected");
    return connection_;
}

void TSQLiteDatabase::AttachDataSet(TSQLiteDataSet* DataSet) {
    // A second attach of the same dataset changes nothing. Attaching does not start the watch;
    // that takes a call to UpdateWatch.
    if (std::find(dataSets_.begin(), dataSets_.end(), DataSet) == dataSets_.end())
        dataSets_.push_back(DataSet);
}

void TSQLiteDatabase::DetachDataSet(TSQLiteDataSet* DataSet) {
    std::erase(dataSets_, DataSet);
    UpdateWatch();
}

namespace {

std::int64_t DataVersion(const TSQLiteConnection& Connection) {
    TSQLiteStatement version(Connection, "PRAGMA data_version");
    return version.Step() ? version.ColumnValue(0).AsInteger() : 0;
}

} // namespace

void TSQLiteDatabase::UpdateWatch() {
    const bool wanted =
        Connected() && std::any_of(dataSets_.begin(), dataSets_.end(),
                                   [](TSQLiteDataSet* d) { return d->LiveRefresh(); });
    if (!wanted) {
        watch_.Stop();
        return;
    }
    if (!watch_.Running()) {
        // The baseline is read before the first tick, so only later commits count as changes. A
        // running watch keeps its baseline, otherwise a commit not yet noticed would be lost.
        dataVersion_ = DataVersion(connection_);
        watch_.Start();
    }
}

void TSQLiteDatabase::CheckForChanges() {
    if (!Connected())
        return;
    bool changed = false;
    try {
        // Only other connections' commits move it; ours the datasets show already.
        const std::int64_t version = DataVersion(connection_);
        changed = version != dataVersion_;
        // The version moves on even if a refresh below fails. With 5 stored and 6 read, every live
        // dataset is asked once; the next tick reads 6 again and asks only those with a refresh
        // pending.
        dataVersion_ = version;
    } catch (const EDatabaseError&) {
        return; // locked or busy: the next tick looks again
    }
    // A refresh may attach or detach datasets, so the loop runs over a copy and looks each pointer
    // up in the current list before using it.
    const std::vector<TSQLiteDataSet*> dataSets = dataSets_;
    for (TSQLiteDataSet* dataSet : dataSets) {
        if (std::find(dataSets_.begin(), dataSets_.end(), dataSet) == dataSets_.end() ||
            !dataSet->LiveRefresh() || (!changed && !dataSet->RefreshPending()))
            continue;
        try {
            dataSet->RequestRefresh();
        } catch (const EDatabaseError&) {
            // The refresh stays pending for the next tick; an action reports the failure.
        }
    }
}

} // namespace fw
