/*
 * Turns a table name or a query into typed fields and buffered rows, and runs the statements that
 * write edits back. InternalOpen plans the selection with PlanTable or PlanQuery, reads it with
 * ReadRows, creates the fields and then fills the buffer; InternalRefresh runs the same stored
 * selection again. table_ is filled in only when a column that finds the row is known, and it
 * decides whether a write target is set. Loaded, refreshed and read-back values all pass through
 * Normalize, so they have the same form whichever way they came.
 */
#include "qeledit/framework/db/SQLiteDataSet.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/DeclaredType.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/db/QueryText.h"
#include "qeledit/framework/db/SQLiteConnection.h"
#include "qeledit/framework/db/SQLiteDatabase.h"
#include "qeledit/framework/db/SQLiteStatement.h"

#include <cmath>
#include <cstdlib>

namespace fw {

namespace {

std::string Quote(std::string_view name) {
    return TSQLiteConnection::QuoteIdentifier(name);
}

// Always the main database's table, which is the one the catalogue was asked about.
std::string QuoteTable(std::string_view name) {
    return "main." + Quote(name);
}

// A stored value in the form the field type keeps; what does not convert stays as stored,
// so that its text still shows.
Variant Normalize(TFieldType type, const Variant& raw) {
    if (raw.IsNull())
        return raw;
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
        if (raw.Type() == TVarType::Double) {
            const double d = raw.AsDouble();
            // 3.0 becomes the integer 3, while 3.5 stays a double. The bound of 9.0e18 keeps the
            // conversion inside 64 bits, whose limit is about 9.22e18; infinity fails that bound
            // and NaN fails the comparison with its floor.
            return d == std::floor(d) && std::fabs(d) < 9.0e18 ? Variant(raw.AsInteger()) : raw;
        }
        if (raw.Type() == TVarType::String) {
            try {
                return Variant(static_cast<std::int64_t>(StrToInt64(raw.AsString())));
            } catch (const EConvertError&) {
                return raw;
            }
        }
        return raw;
    case ftFloat:
    case ftCurrency:
        // A whole number past a double's 53 bits stays the integer SQLite holds, so that a
        // write compares with it exactly; the field reads it as a float all the same.
        if (raw.Type() == TVarType::Integer) {
            const std::int64_t whole = raw.AsInteger();
            const double d = raw.AsDouble();
            // The round trip shows whether the double is exact: 5 becomes 5.0, but
            // 9007199254740993 would come back as 9007199254740992 and so stays an integer. The
            // range is tested first because casting a double of 2^63 or more to int64 is
            // undefined.
            return std::fabs(d) < 9.0e18 && static_cast<std::int64_t>(d) == whole ? Variant(d)
                                                                                  : raw;
        }
        if (raw.Type() == TVarType::String) {
            const std::string text = Trim(raw.AsString());
            char* end = nullptr;
            const double d = std::strtod(text.c_str(), &end);
            // strtod must use up the whole trimmed text: "1.5" converts, "1.5kg" stays text.
            return !text.empty() && end == text.c_str() + text.size() ? Variant(d) : raw;
        }
        return raw;
    case ftBoolean:
        if (raw.Type() == TVarType::Integer || raw.Type() == TVarType::Double)
            return Variant(raw.AsDouble() != 0.0);
        if (raw.Type() == TVarType::String) {
            const std::string text = Trim(raw.AsString());
            for (const char* yes : {"true", "t", "yes", "y", "1"}) {
                if (SameText(text, yes))
                    return Variant(true);
            }
            for (const char* no : {"false", "f", "no", "n", "0"}) {
                if (SameText(text, no))
                    return Variant(false);
            }
        }
        return raw;
    case ftBlob:
        return raw.Type() == TVarType::String ? raw : Variant(raw.AsString());
    default:
        return Variant(raw.AsString());
    }
}

// The type of a column without a declared type, from the first stored value that says.
TDeclaredType InferType(TVarType stored) {
    // Null takes the default branch as well, so a column without a single value becomes a string
    // field.
    switch (stored) {
    case TVarType::Integer:
        return {ftLargeint, 0};
    case TVarType::Double:
        return {ftFloat, 0};
    default:
        return {ftString, 0}; // SQLite holds text of any length here
    }
}

[[noreturn]] void RefuseKeyword(const std::string& Keyword) {
    if (Keyword.empty())
        throw EDatabaseError(
            "The SQL text of a dataset must be a query that starts with SELECT, WITH or VALUES");
    throw EDatabaseError(
        "The SQL text of a dataset must be a query (SELECT, WITH or VALUES), not " + Keyword);
}

} // namespace

void TSQLiteDataSet::Publish(TPropertyBuilder<TSQLiteDataSet>& p) {
    p.Before("TableName")
        .Component("Database", &TSQLiteDataSet::Database, &TSQLiteDataSet::SetDatabase)
        .Str("DatabaseName", &TSQLiteDataSet::DatabaseName, &TSQLiteDataSet::SetDatabaseName, "");
}

TSQLiteDataSet::TSQLiteDataSet(TComponent* AOwner) : TSqlDataSet(AOwner) {}

// Closing here, while the object is still a TSQLiteDataSet, lets virtual calls made by Close reach
// this class's overrides; in a base destructor they no longer would.
TSQLiteDataSet::~TSQLiteDataSet() {
    Destroying();
    Close();
}

TSQLiteDatabase* TSQLiteDataSet::Database() const {
    // The cast is unchecked: the component must be a TSQLiteDatabase, which SetDatabase ensures
    // through its parameter type.
    return static_cast<TSQLiteDatabase*>(DatabaseComponent());
}

void TSQLiteDataSet::SetDatabase(TSQLiteDatabase* Value) {
    SetDatabaseComponent(Value);
}

void TSQLiteDataSet::SetDatabaseName(const std::string& Value) {
    CheckInactive();
    databaseName_ = Value;
}

std::unique_ptr<TCustomConnection> TSQLiteDataSet::NewOwnDatabase() const {
    if (databaseName_.empty())
        return nullptr;
    // Created without an owner, so the returned pointer is what frees it. CreateIfMissing keeps
    // its default of false, so a missing file is an error and not a new database.
    auto db = std::make_unique<TSQLiteDatabase>(nullptr);
    db->SetDatabaseName(databaseName_);
    return db;
}

std::string TSQLiteDataSet::ChangeName() const {
    return table_;
}

bool TSQLiteDataSet::IsWritable() const {
    // Connection() raises when no database is in use, and it is reached only after the base class
    // has said yes.
    return TSqlDataSet::IsWritable() && !Connection().IsReadOnly();
}

TSQLiteConnection& TSQLiteDataSet::OpenConnection() {
    return static_cast<TSQLiteDatabase&>(OpenDatabase()).Connection();
}

TSQLiteConnection& TSQLiteDataSet::Connection() const {
    if (InUse() == nullptr)
        throw EDatabaseError("The dataset is not open");
    return static_cast<TSQLiteDatabase*>(InUse())->Connection();
}

// Puts the key in result column 0, ahead of the table's columns; ReadRows relies on that when
// keyFirst_ is set. For t(id INTEGER PRIMARY KEY, name) the text is SELECT "id", "id", "name" FROM
// main."t" ORDER BY 1, so the alias serves both as key and as a field. Without a usable rowid the
// key is NULL, table_ stays empty and no write target results.
std::string TSQLiteDataSet::PlanTable(TSQLiteConnection& Db, std::vector<TColumn>& Columns,
                                      TWriteTarget& Target) {
    CheckTableName();
    const std::string table = Db.FindTable(TableName());
    if (table.empty())
        RaiseTableNotFound();
    const auto info = Db.TableColumns(table);
    const std::string alias = Db.RowIdAlias(table);
    std::string key;
    if (!alias.empty()) {
        key = alias;
    } else if (Db.TableHasRowId(table)) {
        // A column may take the rowid's name; one of its three names stays free.
        for (const char* name : {"rowid", "_rowid_", "oid"}) {
            bool taken = false;
            for (const auto& column : info)
                taken = taken || SameText(column.Name, name);
            // When columns take all three names, key stays empty and the table is handled like one
            // without a rowid.
            if (!taken) {
                key = name;
                break;
            }
        }
    }
    // rowid is a name, not a column: it stays unquoted.
    std::string select = "SELECT " + (!alias.empty() ? Quote(alias)
                                      : key.empty()  ? std::string("NULL")
                                                     : key);
    for (const auto& column : info) {
        select += ", " + Quote(column.Name);
        TColumn c;
        c.Name = column.Name;
        c.TableColumn = column.Name;
        c.DeclaredType = column.DeclaredType;
        c.NotNull = column.NotNull;
        // SQLite fills in an INTEGER PRIMARY KEY that an INSERT leaves out, so the alias counts as
        // having a default and its field is not required, even when declared NOT NULL.
        c.HasDefault = column.HasDefault || SameText(column.Name, alias);
        // Read before the push_back, the size is the index this column is about to get. It counts
        // fields, without the key in front.
        if (!alias.empty() && SameText(column.Name, alias))
            aliasField_ = static_cast<int>(Columns.size());
        Columns.push_back(std::move(c));
    }
    select += " FROM " + QuoteTable(table);
    if (!key.empty()) {
        select += " ORDER BY 1";
        table_ = table;
        Target.RowIdColumn = alias.empty() ? key : Quote(alias);
    }
    return select;
}

// Returns the text unchanged, after checks whose order matters: the keyword before compiling, the
// rest on the compiled statement. The remainder only decides whether the query can also be written
// back.
std::string TSQLiteDataSet::PlanQuery(TSQLiteConnection& Db, std::vector<TColumn>& Columns,
                                      TWriteTarget& Target) {
    const std::string text = CheckSource();
    // SQLite carries out some PRAGMAs as it compiles them (locking_mode), inside an EXPLAIN
    // too: those are refused before compiling.
    const std::string keyword = LeadingKeyword(text, TSqlEngine::SQLite);
    if (keyword == "PRAGMA" || keyword == "EXPLAIN")
        RefuseKeyword(keyword);
    // Compiled and looked at, not stepped: nothing else runs before the text is known to be
    // one plain query that only reads.
    TSQLiteStatement probe(Db, text);
    if (probe.ColumnCount() == 0)
        throw EDatabaseError("The SQL text of a dataset must be a query that returns rows");
    // INSERT ... RETURNING gives columns too.
    if (!IsQueryKeyword(keyword))
        RefuseKeyword(keyword);
    // The keyword does not settle this: WITH can also introduce an INSERT ... RETURNING, which
    // gives columns and writes.
    if (!probe.IsReadOnly())
        throw EDatabaseError("The SQL text of a dataset must be a query that only reads");
    // Writable only as a plain selection from one table that includes its rowid alias.
    std::string table = probe.ColumnTable(0);
    // The first column's table is the reference for the others. A computed first column has no
    // table, which rules out writing at once.
    bool plain = !table.empty();
    for (int i = 0; i < probe.ColumnCount(); ++i) {
        TColumn c;
        c.Name = probe.ColumnName(i);
        c.TableColumn = probe.ColumnOrigin(i);
        c.DeclaredType = probe.ColumnDeclType(i);
        plain = plain && probe.ColumnTable(i) == table && probe.ColumnDatabase(i) == "main" &&
                !c.TableColumn.empty();
        // In SELECT id, name, name AS n two fields stand for one table column, and a write could
        // not tell which value to store, so such a query is not plain.
        for (const TColumn& other : Columns)
            plain = plain && !SameText(other.TableColumn, c.TableColumn);
        Columns.push_back(std::move(c));
    }
    const std::string alias = plain ? Db.RowIdAlias(table) : std::string();
    aliasField_ = -1;
    // The alias has to be among the selected columns: SELECT name FROM t leaves aliasField_ at -1,
    // and the query stays read-only.
    for (int i = 0; i < static_cast<int>(Columns.size()) && !alias.empty(); ++i) {
        if (SameText(Columns[static_cast<std::size_t>(i)].TableColumn, alias))
            aliasField_ = i;
    }
    if (aliasField_ >= 0) {
        table_ = table;
        Target.RowIdColumn = Quote(alias);
        // NOT NULL and defaults come from the catalogue, matched by the table column and not by
        // the result name, which AS may change. For a read-only query both flags stay false, so
        // none of its fields is required.
        for (const auto& info : Db.TableColumns(table)) {
            for (TColumn& c : Columns) {
                if (SameText(c.TableColumn, info.Name)) {
                    c.NotNull = info.NotNull;
                    c.HasDefault = info.HasDefault || SameText(info.Name, alias);
                }
            }
        }
    }
    return text;
}

void TSQLiteDataSet::InternalOpen() {
    table_.clear();
    aliasField_ = -1;
    {
        // Covers the planning, reading and field creation in this block: if a step throws,
        // InternalClose takes back what was set up so far. Opened() stands outside the block and
        // is not covered.
        const TScopeGuard undo([this] { InternalClose(); }, TGuardRun::OnFailure);
        TSQLiteConnection& db = OpenConnection();
        CheckSource();
        std::vector<TColumn> columns;
        TWriteTarget target;
        // A table's selection puts the key first; a query's key is its alias column.
        const bool keyFirst = !TableName().empty();
        const std::string select =
            keyFirst ? PlanTable(db, columns, target) : PlanQuery(db, columns, target);

        // ReadRows takes the selection and the key's place from these members, so they are set
        // before it runs; a refresh uses them again.
        select_ = select;
        keyFirst_ = keyFirst;
        // Read before the fields exist, because a column without a declared type gets its type
        // from these raw values. Normalizing has to wait until the fields are there.
        std::vector<TRecordBuffer::TLoadedRow> rows = ReadRows();

        for (std::size_t i = 0; i < columns.size(); ++i) {
            const TColumn& column = columns[i];
            TDeclaredType type = ParseDeclaredType(column.DeclaredType);
            if (type.DataType == ftUnknown) {
                type = InferType(TVarType::Null);
                // The first value that is not null decides. If a column holds 1 and later the text
                // abc, it becomes ftLargeint and abc stays text, since Normalize cannot convert
                // it.
                for (const auto& row : rows) {
                    if (!row.Values[i].IsNull()) {
                        type = InferType(row.Values[i].Type());
                        break;
                    }
                }
            }
            const bool required = column.NotNull && !column.HasDefault;
            // Fields, target.Columns and each row's Values share one index, so all three must be
            // filled in the order of columns.
            CreateField(column.Name, type.DataType, type.Size, required);
            // The rowid alias finds the row; the rowid itself is no field.
            target.Columns.push_back(
                {Quote(column.TableColumn), static_cast<int>(i) == aliasField_});
        }
        if (!table_.empty()) {
            target.Table = QuoteTable(table_);
            SetWriteTarget(std::move(target));
        }

        // Sets the row width first, because AddRow expects rows of exactly that many values and
        // Reset drops any rows already there.
        Buffer().Reset(static_cast<int>(columns.size()));
        for (auto& row : rows) {
            NormalizeRow(row.Values);
            Buffer().AddRow(row.Key, std::move(row.Values));
        }
    }
    Opened();
}

std::vector<TRecordBuffer::TLoadedRow> TSQLiteDataSet::ReadRows() const {
    TSQLiteStatement statement(Connection(), select_);
    const int offset = keyFirst_ ? 1 : 0;
    const int count = statement.ColumnCount() - offset;
    std::vector<TRecordBuffer::TLoadedRow> rows;
    std::int64_t index = 0;
    while (statement.Step()) {
        TRecordBuffer::TValues values;
        for (int i = 0; i < count; ++i)
            values.push_back(statement.ColumnValue(i + offset));
        // Values are still raw here, so the alias field gives the rowid as stored.
        const Variant key = keyFirst_          ? statement.ColumnValue(0)
                            : aliasField_ >= 0 ? values[static_cast<std::size_t>(aliasField_)]
                                               : Variant();
        // Without a key, rows are numbered 0, 1, 2 in reading order, so a later reload matches
        // them by place.
        rows.push_back({key.IsNull() ? index : key.AsInteger(), std::move(values)});
        ++index;
    }
    return rows;
}

void TSQLiteDataSet::NormalizeRow(TRecordBuffer::TValues& Values) const {
    for (std::size_t i = 0; i < Values.size(); ++i)
        Values[i] = Normalize(Fields()[static_cast<int>(i)]->DataType(), Values[i]);
}

std::vector<TRecordBuffer::TLoadedRow> TSQLiteDataSet::InternalRefresh() {
    std::vector<TRecordBuffer::TLoadedRow> rows = ReadRows();
    for (auto& row : rows) {
        // Checked before NormalizeRow, which pairs value i with field i. A table's selection names
        // its columns, so a different count can come only from a query such as SELECT *.
        if (static_cast<int>(row.Values.size()) != FieldCount())
            throw EDatabaseError("The source's columns changed; close and open the dataset");
        NormalizeRow(row.Values);
    }
    return rows;
}

// Also serves as the undo of a failed InternalOpen, so it has to work from a half-finished state.
void TSQLiteDataSet::InternalClose() {
    table_.clear();
    aliasField_ = -1;
    TSqlDataSet::InternalClose();
}

void TSQLiteDataSet::Bind(TSQLiteStatement& Statement, const TSqlStatement& Sql) const {
    // SQLite counts parameters from 1, so Params must stand in the order of the placeholders in
    // the text.
    int index = 1;
    for (const TSqlParam& param : Sql.Params) {
        // RowIdField is tested first because it is not an index into Fields(). Blob fields are
        // bound as bytes since SQLite never finds a text equal to a blob, and a WHERE on the old
        // value would miss the row. A null blob goes to the ordinary Bind.
        if (param.Field != TSqlParam::RowIdField && Fields()[param.Field]->DataType() == ftBlob &&
            !param.Value.IsNull())
            Statement.BindBlob(index++, param.Value.AsString());
        else
            Statement.Bind(index++, param.Value);
    }
}

TSqlDataSet::TWriteResult TSQLiteDataSet::RunWrite(const TSqlStatement& Sql) {
    TSQLiteStatement statement(Connection(), Sql.Text);
    Bind(statement, Sql);
    statement.Run();
    // The count is taken right after the run, before another write on the connection can replace
    // it; 0 means that no row matched.
    return {Connection().Changes(), std::nullopt};
}

bool TSQLiteDataSet::RunExists(const TSqlStatement& Sql) {
    TSQLiteStatement statement(Connection(), Sql.Text);
    Bind(statement, Sql);
    // One step is enough: only whether a row comes back matters, not what it holds.
    return statement.Step();
}

std::int64_t TSQLiteDataSet::GeneratedKey() {
    // The value belongs to the connection, so it must be fetched before anything else inserts
    // through it.
    return Connection().LastInsertRowId();
}

// Expects field i in result column i, with no key in front as PlanTable's selection has. An empty
// result means that the row was not found.
std::optional<TRecordBuffer::TValues> TSQLiteDataSet::RunRead(const TSqlStatement& Sql) {
    TSQLiteStatement statement(Connection(), Sql.Text);
    Bind(statement, Sql);
    if (!statement.Step())
        return std::nullopt;
    TRecordBuffer::TValues values;
    for (int i = 0; i < FieldCount(); ++i)
        values.push_back(Normalize(Fields()[i]->DataType(), statement.ColumnValue(i)));
    return values;
}

const TSqlDialect& TSQLiteDataSet::Dialect() const {
    return SQLiteDialect;
}

} // namespace fw
