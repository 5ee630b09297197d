/*
 * Presents a TSQLiteConnection as a component with published settings. The setters need a
 * disconnected state and only store their values; DoConnect passes them to Open together.
 * StartWatching records SQLite's data version, and each PollChanges compares the current one with
 * it, so watching has to start before polling.
 */
#include "qeledit/framework/db/SQLiteDatabase.h"

#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/SQLiteStatement.h"

#include <utility>

namespace fw {

void TSQLiteDatabase::Publish(TPropertyBuilder<TSQLiteDatabase>& p) {
    p.Str("DatabaseName", &TSQLiteDatabase::DatabaseName, &TSQLiteDatabase::SetDatabaseName, "")
        .Bool("CreateIfMissing", &TSQLiteDatabase::CreateIfMissing,
              &TSQLiteDatabase::SetCreateIfMissing, false)
        .Bool("ReadOnly", &TSQLiteDatabase::ReadOnly, &TSQLiteDatabase::SetReadOnly, false)
        .Int("BusyTimeout", &TSQLiteDatabase::BusyTimeout, &TSQLiteDatabase::SetBusyTimeout, 0)
        .Bool("Connected", &TSQLiteDatabase::GetConnected, &TSQLiteDatabase::SetConnected, false);
}

TSQLiteDatabase::TSQLiteDatabase(TComponent* AOwner) : TCustomConnection(AOwner) {}

// Closes while DoDisconnect and connection_ still belong to a whole object; a base destructor
// could reach neither.
TSQLiteDatabase::~TSQLiteDatabase() {
    Destroying();
    Close();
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

void TSQLiteDatabase::DoConnect() {
    connection_.Open(databaseName_, options_);
}

void TSQLiteDatabase::DoDisconnect() {
    connection_.Close();
}

TSQLiteConnection& TSQLiteDatabase::Connection() {
    // The const overload does the check. Casting const away is allowed because this object is not
    // const here.
    return const_cast<TSQLiteConnection&>(std::as_const(*this).Connection());
}

const TSQLiteConnection& TSQLiteDatabase::Connection() const {
    if (!Connected())
        throw EDatabaseError("The database " + (Name().empty() ? databaseName_ : Name()) +
                             " is not connected");
    return connection_;
}

namespace {

// The number means something only next to an earlier one from the same connection.
std::int64_t DataVersion(const TSQLiteConnection& Connection) {
    TSQLiteStatement version(Connection, "PRAGMA data_version");
    return version.Step() ? version.ColumnValue(0).AsInteger() : 0;
}

} // namespace

void TSQLiteDatabase::StartWatching() {
    dataVersion_ = DataVersion(connection_);
}

bool TSQLiteDatabase::PollChanges(std::vector<std::string>&) {
    // Only other connections' commits move it; ours the datasets show already. It does not
    // say which table changed.
    const std::int64_t version = DataVersion(connection_);
    const bool changed = version != dataVersion_;
    // Moving the mark makes each change count once: starting from 5, polls that read 5, 6, 6
    // return false, true, false. Several commits between two polls give a single true.
    dataVersion_ = version;
    return changed;
}

} // namespace fw
