/*
 * Wraps one libpq connection and its results, turning libpq's failures into exceptions. Exec and
 * Describe first pass the SQL through Statement, which requires an open connection and renews a
 * broken one, then hand the raw result to Checked, which returns it or raises. Open and Reconnect
 * both end in SetUpSession, so a new server session gets the same settings. A statement that fails
 * along with the connection is reported as lost and is not sent again.
 */
#include "qeledit/framework/db/PgConnection.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/db/DatabaseError.h"

#include <libpq-fe.h>
#include <poll.h>

#include <cstdlib>

namespace fw {

namespace {

// libpq's messages end with a newline.
std::string Clean(const char* text) {
    return text != nullptr ? Trim(std::string(text)) : std::string();
}

[[noreturn]] void RaiseLost(const std::string& reason) {
    throw EPgConnectionLost("The connection to the database server was lost: " + reason +
                                " (the next action connects again)",
                            "08006");
}

} // namespace

TPgResult::TPgResult(pg_result* Result) : result_(Result) {}

TPgResult::~TPgResult() {
    PQclear(result_);
}

TPgResult::TPgResult(TPgResult&& Other) noexcept : result_(Other.result_) {
    // PQclear ignores null, so the moved-from object's destructor does not free the result a
    // second time.
    Other.result_ = nullptr;
}

int TPgResult::RowCount() const {
    return PQntuples(result_);
}

int TPgResult::ColumnCount() const {
    return PQnfields(result_);
}

std::string TPgResult::ColumnName(int Column) const {
    return PQfname(result_, Column);
}

unsigned TPgResult::ColumnType(int Column) const {
    return PQftype(result_, Column);
}

int TPgResult::ColumnTypeMod(int Column) const {
    return PQfmod(result_, Column);
}

unsigned TPgResult::ColumnTable(int Column) const {
    return PQftable(result_, Column);
}

int TPgResult::ColumnTableColumn(int Column) const {
    return PQftablecol(result_, Column);
}

bool TPgResult::IsNull(int Row, int Column) const {
    return PQgetisnull(result_, Row, Column) != 0;
}

// The view points into the result's own memory and must not outlive this object.
std::string_view TPgResult::Value(int Row, int Column) const {
    return {PQgetvalue(result_, Row, Column),
            static_cast<std::size_t>(PQgetlength(result_, Row, Column))};
}

long long TPgResult::AffectedRows() const {
    // libpq gives the count as text: "3" after an UPDATE of three rows, but an empty string after
    // a command such as SET, which becomes 0 here.
    const char* count = PQcmdTuples(result_);
    return count != nullptr && *count != '\0' ? std::atoll(count) : 0;
}

TPgConnection::~TPgConnection() {
    Close();
}

void TPgConnection::Open(const std::string& ConnectionString) {
    if (conn_ != nullptr)
        throw EDatabaseError("The database is already open");
    if (Trim(ConnectionString).empty())
        throw EDatabaseError("No connection string given");
    PGconn* conn = PQconnectdb(ConnectionString.c_str());
    if (conn == nullptr)
        throw EPgError("Cannot connect to the database server: out of memory", "53200");
    if (PQstatus(conn) != CONNECTION_OK) {
        // A failed attempt still returns an object to finish, and the message belongs to it, so
        // the text is copied first.
        const std::string reason = Clean(PQerrorMessage(conn));
        PQfinish(conn);
        throw EPgError("Cannot connect to the database server: " + reason, "08001");
    }
    conn_ = conn;
    // conn_ is already set, so if the setup raises, Close frees the connection and the object can
    // be opened again.
    const TScopeGuard close([this] { Close(); }, TGuardRun::OnFailure);
    SetUpSession();
}

void TPgConnection::SetUpSession() {
    if (PQsetClientEncoding(conn_, "UTF8") != 0)
        throw EPgError("The server does not accept UTF-8 text", "22023");
    PGresult* result = PQexec(conn_, "SET DateStyle = ISO, YMD; SET IntervalStyle = iso_8601");
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!ok)
        throw EPgError("Cannot set up the session: " + Clean(PQerrorMessage(conn_)), "08000");
    // This has work only after a reconnect, as Close empties the list and Listen needs an open
    // connection. The new server session knows none of the old one's channels.
    for (const std::string& channel : channels_) {
        result = PQexec(conn_, ("LISTEN " + QuoteIdentifier(channel)).c_str());
        PQclear(result);
    }
}

void TPgConnection::Close() {
    if (conn_ == nullptr)
        return;
    PQfinish(conn_);
    conn_ = nullptr;
    channels_.clear();
}

bool TPgConnection::Broken() const {
    return conn_ != nullptr && PQstatus(conn_) == CONNECTION_BAD;
}

void TPgConnection::RequireOpen() const {
    if (conn_ == nullptr)
        throw EDatabaseError("The database is not open");
}

void TPgConnection::Reconnect() {
    // PQreset reuses the same PGconn, so conn_ stays non-null even on failure and the next
    // statement tries again.
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
        throw EPgConnectionLost("Cannot connect to the database server again: " +
                                    Clean(PQerrorMessage(conn_)),
                                "08001");
    SetUpSession();
}

std::string TPgConnection::Statement(std::string_view Sql) {
    RequireOpen();
    if (Broken())
        Reconnect();
    // The copy supplies the terminator a string_view may lack. A NUL inside the text would end it
    // early for libpq, and only the part before it would run.
    std::string sql(Sql);
    if (sql.find('\0') != std::string::npos)
        throw EDatabaseError("The SQL text holds a NUL character");
    return sql;
}

TPgResult TPgConnection::Exec(std::string_view Sql, const std::vector<TPgParam>& Params) {
    const std::string sql = Statement(Sql);
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const TPgParam& param : Params) {
        // The pointers refer to Params' own strings, which outlive the call; a null pointer is how
        // libpq takes an SQL Null.
        values.push_back(param.Value ? param.Value->data() : nullptr);
        lengths.push_back(param.Value ? static_cast<int>(param.Value->size()) : 0);
        formats.push_back(param.Binary ? 1 : 0);
    }
    return Checked(
        TPgResult(PQexecParams(conn_, sql.c_str(), static_cast<int>(Params.size()), nullptr,
                               values.data(), lengths.data(), formats.data(), 0)));
}

TPgResult TPgConnection::Describe(std::string_view Sql) {
    const std::string sql = Statement(Sql);
    // The unnamed statement, which the next statement sent replaces; the parameters' types are
    // the server's to infer, as for Exec.
    Checked(TPgResult(PQprepare(conn_, "", sql.c_str(), 0, nullptr)));
    return Checked(TPgResult(PQdescribePrepared(conn_, "")));
}

TPgResult TPgConnection::Checked(TPgResult Result) {
    // Result still owns raw, so the error texts are copied before the exception destroys it. A
    // null result counts as a fatal error with no fields, and the message then comes from the
    // connection.
    PGresult* raw = Result.Handle();
    const ExecStatusType status = PQresultStatus(raw);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
        return Result;
    if (PQstatus(conn_) == CONNECTION_BAD) {
        const char* primary = PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY);
        RaiseLost(primary != nullptr ? Clean(primary) : Clean(PQerrorMessage(conn_)));
    }
    const char* primary = PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY);
    const char* detail = PQresultErrorField(raw, PG_DIAG_MESSAGE_DETAIL);
    const char* state = PQresultErrorField(raw, PG_DIAG_SQLSTATE);
    std::string message = primary != nullptr ? Clean(primary) : Clean(PQerrorMessage(conn_));
    if (detail != nullptr)
        message += "\n" + Clean(detail);
    throw EPgError(message, state != nullptr ? state : "");
}

void TPgConnection::Listen(const std::string& Channel) {
    for (const std::string& channel : channels_) {
        if (channel == Channel)
            return;
    }
    // The channel is remembered only once the server accepts it, so a refused one is not repeated
    // after a reconnect.
    Exec("LISTEN " + QuoteIdentifier(Channel));
    channels_.push_back(Channel);
}

std::vector<TPgNotification> TPgConnection::PollNotifications() {
    std::vector<TPgNotification> notifications;
    if (conn_ == nullptr || Broken())
        return notifications;
    // The zero timeout makes poll return at once. The loop below runs even when the socket is
    // quiet, because an earlier statement may have read notifications along with its result.
    pollfd socket{PQsocket(conn_), POLLIN, 0};
    if (socket.fd >= 0 && poll(&socket, 1, 0) > 0)
        PQconsumeInput(conn_); // a broken connection shows in Broken()
    while (PGnotify* notify = PQnotifies(conn_)) {
        notifications.push_back({notify->relname, notify->extra, notify->be_pid});
        PQfreemem(notify);
    }
    return notifications;
}

int TPgConnection::BackendPid() const {
    return conn_ != nullptr ? PQbackendPID(conn_) : 0;
}

int TPgConnection::Socket() const {
    return conn_ != nullptr ? PQsocket(conn_) : -1;
}

std::string TPgConnection::QuoteIdentifier(std::string_view Name) const {
    RequireOpen();
    // Embedded quotes are doubled, so a"b becomes "a""b". The buffer is libpq's and must go back
    // through PQfreemem.
    char* quoted = PQescapeIdentifier(conn_, Name.data(), Name.size());
    if (quoted == nullptr)
        throw EDatabaseError("Cannot quote the name '" + std::string(Name) +
                             "': " + Clean(PQerrorMessage(conn_)));
    std::string result(quoted);
    PQfreemem(quoted);
    return result;
}

} // namespace fw
