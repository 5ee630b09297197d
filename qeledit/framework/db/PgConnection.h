#pragma once
// An open connection to a PostgreSQL server through libpq: statements with parameters,
// results as text, identifiers quoted by libpq, notifications read without blocking. Text
// goes both ways as UTF-8 (client_encoding UTF8), dates in ISO form. Server failures raise
// EPgError with the server's message and SQLSTATE. A broken connection raises
// EPgConnectionLost once; the next statement connects again (and listens again).

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/base/Variant.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

namespace fw {

// One parameter: Null, text, or bytes sent as they are (a bytea).
struct QEL_API TPgParam {
    std::optional<std::string> Value;
    bool Binary = false;
};

// A result of a statement. Values are the server's text; Null is told apart by IsNull.
class QEL_API TPgResult {
public:
    explicit TPgResult(pg_result* Result);
    ~TPgResult();
    TPgResult(TPgResult&& Other) noexcept;
    TPgResult& operator=(TPgResult&&) = delete;
    TPgResult(const TPgResult&) = delete;

    int RowCount() const;
    int ColumnCount() const;
    std::string ColumnName(int Column) const;
    unsigned ColumnType(int Column) const;  // the type's oid
    int ColumnTypeMod(int Column) const;    // -1 when none
    unsigned ColumnTable(int Column) const; // 0 for an expression
    int ColumnTableColumn(int Column) const;
    bool IsNull(int Row, int Column) const;
    std::string_view Value(int Row, int Column) const;
    // The number of rows an INSERT, UPDATE or DELETE touched.
    long long AffectedRows() const;
    pg_result* Handle() const { return result_; }

private:
    pg_result* result_;
};

struct QEL_API TPgNotification {
    std::string Channel;
    std::string Payload;
    int BackendPid = 0;
};

class QEL_API TPgConnection {
public:
    TPgConnection() = default;
    TPgConnection(const TPgConnection&) = delete;
    TPgConnection& operator=(const TPgConnection&) = delete;
    ~TPgConnection();

    // ConnectionString is "key=value ..." or a postgresql:// URI. Raises EPgError when the
    // server cannot be reached; the message never repeats the string (it may hold a password).
    void Open(const std::string& ConnectionString);
    void Close();
    bool IsOpen() const { return conn_ != nullptr; }
    // Whether the connection broke since the last statement.
    bool Broken() const;
    pg_conn* Handle() const { return conn_; }

    TPgResult Exec(std::string_view Sql, const std::vector<TPgParam>& Params = {});
    // What Sql is, without running it: the server parses it (one statement only) and describes
    // the columns it would return, none for a command.
    TPgResult Describe(std::string_view Sql);
    // Listens on Channel now and after every reconnect.
    void Listen(const std::string& Channel);
    // The notifications that arrived, read from the socket without waiting.
    std::vector<TPgNotification> PollNotifications();
    int BackendPid() const;
    int Socket() const;

    // "name" as libpq quotes it: any text stays one identifier.
    std::string QuoteIdentifier(std::string_view Name) const;

private:
    void RequireOpen() const;
    // Sql as libpq takes it, on a connection in working order.
    std::string Statement(std::string_view Sql);
    // Result when the server accepted the statement; raises its error otherwise.
    TPgResult Checked(TPgResult Result);
    void Reconnect();
    void SetUpSession();

    pg_conn* conn_ = nullptr;
    std::vector<std::string> channels_;
};

} // namespace fw
