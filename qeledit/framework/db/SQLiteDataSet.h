#pragma once
// A dataset over an SQLite table (TableName) or query (SQL: one SELECT, WITH or VALUES that
// only reads and returns rows; any other text, PRAGMA and ATTACH included, is refused before
// it runs). Fields are typed from the declared column types (see DeclaredType.h); NOT
// NULL columns without a default are Required. Rows are identified by their rowid (or the
// INTEGER PRIMARY KEY that stands for it). Post writes an UPDATE of the changed columns or an
// INSERT of the non-null ones, then reads the row back as stored; Delete deletes it. An
// UPDATE applies only where the changed columns still hold what was read, a DELETE only where
// the whole row does; otherwise ERecordConflict says another user changed it. Every
// value is a bound parameter and every name a quoted identifier, and a TableName must name a
// table that the catalogue lists. A view, a table WITHOUT ROWID, and a query that is not a
// plain selection from one table including its INTEGER PRIMARY KEY cannot be written back:
// the dataset is then read-only (CanModify False).
//
// The database is the Database component when set, else a connection of the dataset's own
// to the file DatabaseName (never created), opened with the dataset and closed with it.

#include "qeledit/framework/base/Export.h"
#include "qeledit/framework/db/SqlDataSet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class TSQLiteConnection;
class TSQLiteDatabase;
class TSQLiteStatement;

class QEL_API TSQLiteDataSet : public TSqlDataSet {
public:
    static constexpr TClassInfo ClassInfo =
        DescribeClass<TSQLiteDataSet, TSqlDataSet>("TSQLiteDataSet");
    TClass ClassType() const override { return &ClassInfo; }
    static void Publish(TPropertyBuilder<TSQLiteDataSet>& p);

    explicit TSQLiteDataSet(TComponent* AOwner);
    ~TSQLiteDataSet() override;

    // These raise EDatabaseError while the dataset is open.
    TSQLiteDatabase* Database() const;
    void SetDatabase(TSQLiteDatabase* Value);
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const std::string& Value);

    // Changes do not say their table: this is the update table, for other datasets on the
    // same connection.
    std::string ChangeName() const override;

    // The table that posts write to, "" for a read-only source.
    const std::string& UpdateTable() const { return table_; }

protected:
    void InternalOpen() override;
    void InternalClose() override;
    std::vector<TRecordBuffer::TLoadedRow> InternalRefresh() override;
    bool IsWritable() const override;
    std::unique_ptr<TCustomConnection> NewOwnDatabase() const override;

    const TSqlDialect& Dialect() const override;
    TWriteResult RunWrite(const TSqlStatement& Sql) override;
    bool RunExists(const TSqlStatement& Sql) override;
    std::int64_t GeneratedKey() override;
    std::optional<TRecordBuffer::TValues> RunRead(const TSqlStatement& Sql) override;

private:
    struct TColumn {
        std::string Name;        // the result column, the field's name
        std::string TableColumn; // the column of table_ it writes, "" when none
        std::string DeclaredType;
        bool NotNull = false;
        bool HasDefault = false;
    };

    TSQLiteConnection& OpenConnection();
    TSQLiteConnection& Connection() const;
    // The selection; a writable source also gives the table and its rowid column to Target.
    std::string PlanTable(TSQLiteConnection& Db, std::vector<TColumn>& Columns,
                          TWriteTarget& Target);
    std::string PlanQuery(TSQLiteConnection& Db, std::vector<TColumn>& Columns,
                          TWriteTarget& Target);
    std::vector<TRecordBuffer::TLoadedRow> ReadRows() const;
    void NormalizeRow(TRecordBuffer::TValues& Values) const;
    // Blobs go as bytes; every other value by its type.
    void Bind(TSQLiteStatement& Statement, const TSqlStatement& Sql) const;

    std::string databaseName_;
    // Set while open.
    std::string select_;
    bool keyFirst_ = false;
    std::string table_;
    int aliasField_ = -1;
};

} // namespace fw
