#pragma once
// A PostgreSQL server for the tests: QEL_TEST_PG_URI names it (scripts/with-postgres.sh sets
// it). Without it the tests fail: run them through scripts/with-postgres.sh. Each test
// gets a schema of its own, so that tests run in parallel against one server; a raw libpq
// connection looks at the data from outside, as another program would.

#include "DbTestSupport.h"
#include "qeledit/framework/db/PgDataSet.h"
#include "qeledit/framework/db/PgDatabase.h"

#include <libpq-fe.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace dbtest {

inline const char* PgUri() {
    const char* uri = std::getenv("QEL_TEST_PG_URI");
    return uri != nullptr && *uri != '\0' ? uri : nullptr;
}

class TRawPg {
public:
    explicit TRawPg(const std::string& uri) : conn_(PQconnectdb(uri.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK)
            throw std::runtime_error(std::string("cannot connect: ") + PQerrorMessage(conn_));
        PQsetClientEncoding(conn_, "UTF8");
        Exec("SET client_min_messages = warning");
    }
    ~TRawPg() { PQfinish(conn_); }
    TRawPg(const TRawPg&) = delete;
    TRawPg& operator=(const TRawPg&) = delete;

    void Exec(const std::string& sql) {
        PGresult* result = PQexec(conn_, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        const std::string message = PQresultErrorMessage(result);
        PQclear(result);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(sql + ": " + message);
    }
    // The first column of the first row as text, "<null>" for NULL, "<none>" without a row.
    std::string Scalar(const std::string& sql) {
        PGresult* result = PQexec(conn_, sql.c_str());
        if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            const std::string message = PQresultErrorMessage(result);
            PQclear(result);
            throw std::runtime_error(sql + ": " + message);
        }
        std::string value = "<none>";
        if (PQntuples(result) > 0)
            value = PQgetisnull(result, 0, 0) ? "<null>" : PQgetvalue(result, 0, 0);
        PQclear(result);
        return value;
    }

private:
    PGconn* conn_;
};

// Waits (real time, for the server) until the socket has something to read.
inline bool WaitReadable(int socket, int timeoutMs = 10000) {
    pollfd fd{socket, POLLIN, 0};
    return poll(&fd, 1, timeoutMs) > 0;
}

// Without a server, fails the current test; the caller's SetUp then returns, and the test body
// does not run.
inline void RequirePgServer() {
    if (PgUri() == nullptr)
        FAIL() << "no PostgreSQL server: QEL_TEST_PG_URI is not set (run the tests through "
                  "scripts/with-postgres.sh)";
}

// A schema of the current test's own, created afresh through Raw.
inline std::string NewTestSchema(TRawPg& raw) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string schema = "t_";
    for (const char* part : {info->test_suite_name(), "_", info->name()}) {
        for (const char* c = part; *c != '\0'; ++c)
            schema += static_cast<char>(std::isalnum(static_cast<unsigned char>(*c))
                                            ? std::tolower(static_cast<unsigned char>(*c))
                                            : '_');
    }
    schema = schema.substr(0, 50) + "_" + std::to_string(getpid());
    raw.Exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema);
    return schema;
}

class PgTest : public ::testing::Test {
protected:
    void SetUp() override {
        RequirePgServer();
        if (IsSkipped() || HasFatalFailure())
            return;
        uri = PgUri();
        raw = std::make_unique<TRawPg>(this->uri);
        schema = NewTestSchema(*raw);
        db = std::make_unique<fw::TPgDatabase>(nullptr);
        db->SetConnectionString(this->uri);
    }
    void TearDown() override {
        db.reset();
        if (raw)
            raw->Exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE");
        raw.reset();
    }
    // schema.name, for SQL and for TableName.
    std::string T(const std::string& name) const { return schema + "." + name; }
    std::unique_ptr<fw::TPgDataSet> Table(fw::TPgDatabase& database, const std::string& name) {
        auto table = std::make_unique<fw::TPgDataSet>(nullptr);
        table->SetDatabase(&database);
        table->SetTableName(T(name));
        return table;
    }

    std::string uri;
    std::string schema;
    std::unique_ptr<TRawPg> raw;
    std::unique_ptr<fw::TPgDatabase> db;
};

} // namespace dbtest
