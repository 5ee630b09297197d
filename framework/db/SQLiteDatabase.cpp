#include "qeledit/framework/db/SQLiteDatabase.h"

#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/SQLiteDataSet.h"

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

TSQLiteDatabase::TSQLiteDatabase(TComponent* AOwner) : TComponent(AOwner) {}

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
        DetachDataSet(dataSet);
    }
    connection_.Close();
}

void TSQLiteDatabase::Loaded() {
    TComponent::Loaded();
    if (streamedConnected_) {
        streamedConnected_ = false;
        SetConnected(true);
    }
}

TSQLiteConnection& TSQLiteDatabase::Connection() {
    return const_cast<TSQLiteConnection&>(std::as_const(*this).Connection());
}

const TSQLiteConnection& TSQLiteDatabase::Connection() const {
    if (!Connected())
        throw EDatabaseError("The database " + (Name().empty() ? databaseName_ : Name()) +
                             " is not connected");
    return connection_;
}

void TSQLiteDatabase::AttachDataSet(TSQLiteDataSet* DataSet) {
    if (std::find(dataSets_.begin(), dataSets_.end(), DataSet) == dataSets_.end())
        dataSets_.push_back(DataSet);
}

void TSQLiteDatabase::DetachDataSet(TSQLiteDataSet* DataSet) {
    std::erase(dataSets_, DataSet);
}

} // namespace fw
