#pragma once
// A dataset over a PostgreSQL table (TableName, found in the catalogue as the search path
// sees it, or as "schema.table") or query (SQL, one statement, with $1, $2... taken from
// Params). Fields are typed from the result's column types (see PgTypes.h); NOT NULL columns
// without a default are Required. A table with a primary key, or a query that selects from
// one such table every column of its key and only plain columns, can be written back; any
// other source is read-only (CanModify False). The SQL text must be one plain query (SELECT,
// WITH, VALUES or TABLE) that returns rows; anything else (COPY, DO, CALL, SET, a second
// statement) is refused before the server runs any of it. The selection runs in a read-only
// transaction, so a query that would change data (a WITH that deletes) fails instead.
//
// Writes are optimistic: an UPDATE applies only where the key and the changed columns still
// hold what was read, a DELETE only where the whole row does; otherwise ERecordConflict says
// that another user changed the record, nothing is written and the edit stays. Decimals are
// compared as numeric, and a column whose type has no equality (json, xml, point) by its
// text, which still tells another user's change. Every value is a parameter and every name
// an identifier quoted by libpq. The server's errors are EPgError with its message and
// SQLSTATE, and leave the dataset in its editing state; a lost connection is
// EPgConnectionLost, and the next action connects again.
//
// The database is the Database component when set, else a connection of the dataset's own
// to ConnectionString, opened and closed with the dataset.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/SqlDataSet.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fw {

class TPgConnection;
class TPgDatabase;
class TPgResult;
struct TPgParam;

class QEL_API TPgDataSet : public TSqlDataSet {
public:
    static constexpr TClassInfo ClassInfo = DescribeClass<TPgDataSet, TSqlDataSet>("TPgDataSet");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TPgDataSet>& p);

    explicit TPgDataSet(TComponent* AOwner);
    ~TPgDataSet() override;

    // These raise EDatabaseError while the dataset is open.
    TPgDatabase* Database() const;
    void SetDatabase(TPgDatabase* Value);
    const std::string& ConnectionString() const { return connectionString_; }
    void SetConnectionString(const std::string& Value);
    // The values of $1, $2... in SQL.
    const std::vector<Variant>& Params() const { return params_; }
    void SetParams(std::vector<Variant> Value);

    // LiveRefresh shows other clients' changes through the notifications this trigger sends.
    // Makes the server notify every change of the update table (a statement trigger); needs
    // the right to create triggers on it. Raises for a read-only source.
    void InstallChangeTrigger();

    // The table that posts write to as "schema"."table", "" for a read-only source.
    const std::string& UpdateTable() const { return WriteTarget().Table; }
    // The table as the change notifications name it: schema.table, unquoted.
    std::string ChangeName() const override { return changeName_; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    std::vector<TRecordBuffer::TLoadedRow> InternalRefresh() override;
    std::unique_ptr<TCustomConnection> NewOwnDatabase() const override;

    const TSqlDialect& Dialect() const override;
    // Writes return the row as stored (RETURNING).
    TWriteResult RunWrite(const TSqlStatement& Sql) override;
    bool RunExists(const TSqlStatement& Sql) override;
    std::int64_t GeneratedKey() override;

private:
    TPgConnection& OpenConnection();
    TPgConnection& Connection() const;
    std::string PlanTable(TPgConnection& Db);
    void PlanWrites(TPgConnection& Db, const TPgResult& Result);
    // Raises, without running it, unless the SQL text is one plain query that returns rows.
    void CheckQuery(TPgConnection& Db) const;
    // Runs the selection; with OneTable, also says whether it reads a single relation.
    TPgResult RunSelect(TPgConnection& Db, bool* OneTable);
    TRecordBuffer::TValues RowValues(const TPgResult& Result, int Row) const;
    std::int64_t RowId(const TPgResult& Result, int Row, int Index);
    std::vector<TRecordBuffer::TLoadedRow> LoadRows(const TPgResult& Result);
    // The statement's parameters as the server takes them, typed by their fields.
    std::vector<TPgParam> ServerParams(const TSqlStatement& Sql) const;

    std::string connectionString_;
    std::vector<Variant> params_;
    // Set while open.
    std::string select_;
    std::string schema_;
    std::string changeName_;
    // Rows keep their buffer key across refreshes: the key is given by the primary key's text.
    std::map<std::string, std::int64_t> rowIds_;
    std::int64_t nextRowId_ = 1;
};

} // namespace fw
