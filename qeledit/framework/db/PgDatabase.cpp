/*
 * Puts one PostgreSQL connection behind the hooks of the base component: the string set while
 * disconnected serves the next connect, and StartWatching subscribes to the channel that
 * PollChanges filters.
 */
#include "qeledit/framework/db/PgDatabase.h"

#include "qeledit/framework/db/DatabaseError.h"

namespace fw {

void TPgDatabase::Publish(TPropertyBuilder<TPgDatabase>& p) {
    p.Str("ConnectionString", &TPgDatabase::ConnectionString, &TPgDatabase::SetConnectionString, "")
        .Bool("Connected", &TPgDatabase::GetConnected, &TPgDatabase::SetConnected, false);
}

TPgDatabase::TPgDatabase(TComponent* AOwner) : TCustomConnection(AOwner) {}

// Close runs here because, once the base destructor has begun, virtual calls no longer reach this
// class's DoDisconnect.
TPgDatabase::~TPgDatabase() {
    Destroying();
    Close();
}

void TPgDatabase::SetConnectionString(const std::string& Value) {
    CheckDisconnected();
    connectionString_ = Value;
}

void TPgDatabase::DoConnect() {
    connection_.Open(connectionString_);
}

void TPgDatabase::DoDisconnect() {
    connection_.Close();
}

TPgConnection& TPgDatabase::Connection() {
    if (!Connected())
        throw EDatabaseError("The database " + (Name().empty() ? std::string("server") : Name()) +
                             " is not connected");
    return connection_;
}

void TPgDatabase::StartWatching() {
    connection_.Listen(ChangeChannel);
}

bool TPgDatabase::PollChanges(std::vector<std::string>& Tables) {
    // Our own commits notify us too; the datasets already show them.
    const int self = connection_.BackendPid();
    for (const TPgNotification& n : connection_.PollNotifications()) {
        if (n.Channel == ChangeChannel && n.BackendPid != self)
            Tables.push_back(n.Payload);
    }
    // Names are only appended, so a list that already held some gives true as well, and a table
    // notified twice can appear twice.
    return !Tables.empty();
}

} // namespace fw
