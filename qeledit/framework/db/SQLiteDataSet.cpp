#include "qeledit/framework/db/SQLiteDataSet.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/DeclaredType.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/db/SQLiteConnection.h"
#include "qeledit/framework/db/SQLiteDatabase.h"
#include "qeledit/framework/db/SQLiteStatement.h"
#include "qeledit/framework/db/SqlWriter.h"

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
        if (raw.Type() == TVarType::Integer)
            return Variant(raw.AsDouble());
        if (raw.Type() == TVarType::String) {
            const std::string text = Trim(raw.AsString());
            char* end = nullptr;
            const double d = std::strtod(text.c_str(), &end);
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
    switch (stored) {
    case TVarType::Integer:
        return {ftLargeint, 0};
    case TVarType::Double:
        return {ftFloat, 0};
    default:
        return {ftString, DefaultStringSize};
    }
}

} // namespace

void TSQLiteDataSet::Publish(TPropertyBuilder<TSQLiteDataSet>& p) {
    p.Before("TableName")
        .Component("Database", &TSQLiteDataSet::Database, &TSQLiteDataSet::SetDatabase)
        .Str("DatabaseName", &TSQLiteDataSet::DatabaseName, &TSQLiteDataSet::SetDatabaseName, "");
}

TSQLiteDataSet::TSQLiteDataSet(TComponent* AOwner) : TSqlDataSet(AOwner) {}

TSQLiteDataSet::~TSQLiteDataSet() {
    Destroying();
    Close();
}

TSQLiteDatabase* TSQLiteDataSet::Database() const {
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
    auto db = std::make_unique<TSQLiteDatabase>(nullptr);
    db->SetDatabaseName(databaseName_);
    return db;
}

std::string TSQLiteDataSet::ChangeName() const {
    return table_;
}

bool TSQLiteDataSet::IsWritable() const {
    return !table_.empty() && InUse() != nullptr && InUse()->Connected() &&
           !Connection().IsReadOnly();
}

TSQLiteConnection& TSQLiteDataSet::OpenConnection() {
    return static_cast<TSQLiteDatabase&>(OpenDatabase()).Connection();
}

TSQLiteConnection& TSQLiteDataSet::Connection() const {
    if (InUse() == nullptr)
        throw EDatabaseError("The dataset is not open");
    return static_cast<TSQLiteDatabase*>(InUse())->Connection();
}

std::string TSQLiteDataSet::PlanTable(TSQLiteConnection& Db, std::vector<TColumn>& Columns) {
    const std::string table = Db.FindTable(TableName());
    if (table.empty())
        throw EDatabaseError("Table '" + TableName() + "' not found");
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
        c.HasDefault = column.HasDefault || SameText(column.Name, alias);
        if (!alias.empty() && SameText(column.Name, alias))
            aliasField_ = static_cast<int>(Columns.size());
        Columns.push_back(std::move(c));
    }
    select += " FROM " + QuoteTable(table);
    if (!key.empty()) {
        select += " ORDER BY 1";
        table_ = table;
        keyColumn_ = alias.empty() ? key : Quote(alias);
    }
    return select;
}

std::string TSQLiteDataSet::PlanQuery(TSQLiteConnection& Db, std::vector<TColumn>& Columns) {
    const std::string text = CheckSource();
    TSQLiteStatement probe(Db, text);
    if (!probe.IsReadOnly() || probe.ColumnCount() == 0)
        throw EDatabaseError("The SQL text of a dataset must be a query that returns rows");
    // Writable only as a plain selection from one table that includes its rowid alias.
    std::string table = probe.ColumnTable(0);
    bool plain = !table.empty();
    for (int i = 0; i < probe.ColumnCount(); ++i) {
        TColumn c;
        c.Name = probe.ColumnName(i);
        c.TableColumn = probe.ColumnOrigin(i);
        c.DeclaredType = probe.ColumnDeclType(i);
        plain = plain && probe.ColumnTable(i) == table && probe.ColumnDatabase(i) == "main" &&
                !c.TableColumn.empty();
        for (const TColumn& other : Columns)
            plain = plain && !SameText(other.TableColumn, c.TableColumn);
        Columns.push_back(std::move(c));
    }
    const std::string alias = plain ? Db.RowIdAlias(table) : std::string();
    aliasField_ = -1;
    for (int i = 0; i < static_cast<int>(Columns.size()) && !alias.empty(); ++i) {
        if (SameText(Columns[static_cast<std::size_t>(i)].TableColumn, alias))
            aliasField_ = i;
    }
    if (aliasField_ >= 0) {
        table_ = table;
        keyColumn_ = Quote(alias);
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
    keyColumn_.clear();
    writeColumns_.clear();
    aliasField_ = -1;
    {
        const TScopeGuard undo([this] { InternalClose(); }, TGuardRun::OnFailure);
        TSQLiteConnection& db = OpenConnection();
        CheckSource();
        std::vector<TColumn> columns;
        // A table's selection puts the key first; a query's key is its alias column.
        const bool keyFirst = !TableName().empty();
        const std::string select = keyFirst ? PlanTable(db, columns) : PlanQuery(db, columns);

        select_ = select;
        keyFirst_ = keyFirst;
        std::vector<TRecordBuffer::TLoadedRow> rows = ReadRows();

        for (std::size_t i = 0; i < columns.size(); ++i) {
            const TColumn& column = columns[i];
            TDeclaredType type = ParseDeclaredType(column.DeclaredType);
            if (type.DataType == ftUnknown) {
                type = InferType(TVarType::Null);
                for (const auto& row : rows) {
                    if (!row.Values[i].IsNull()) {
                        type = InferType(row.Values[i].Type());
                        break;
                    }
                }
            }
            const bool required = column.NotNull && !column.HasDefault;
            CreateField(column.Name, type.DataType, type.Size, required);
            writeColumns_.push_back(table_.empty() ? std::string() : column.TableColumn);
        }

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
        const Variant key = keyFirst_          ? statement.ColumnValue(0)
                            : aliasField_ >= 0 ? values[static_cast<std::size_t>(aliasField_)]
                                               : Variant();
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
        if (static_cast<int>(row.Values.size()) != FieldCount())
            throw EDatabaseError("The source's columns changed; close and open the dataset");
        NormalizeRow(row.Values);
    }
    return rows;
}

void TSQLiteDataSet::InternalClose() {
    table_.clear();
    keyColumn_.clear();
    writeColumns_.clear();
    aliasField_ = -1;
    TSqlDataSet::InternalClose();
}

void TSQLiteDataSet::BindValue(TSQLiteStatement& Statement, int Index,
                               const TRecordBuffer::TValues& Values, int Field) const {
    const Variant& value = Values[static_cast<std::size_t>(Field)];
    if (Fields()[Field]->DataType() == ftBlob && !value.IsNull())
        Statement.BindBlob(Index, value.AsString());
    else
        Statement.Bind(Index, value);
}

TRecordBuffer::TValues TSQLiteDataSet::ReadBack(std::int64_t Key) const {
    std::string select = "SELECT ";
    for (std::size_t i = 0; i < writeColumns_.size(); ++i)
        select += (i > 0 ? ", " : "") + Quote(writeColumns_[i]);
    select += " FROM " + QuoteTable(table_) + " WHERE " + keyColumn_ + " = ?1";
    TSQLiteStatement statement(Connection(), select);
    statement.Bind(1, Variant(Key));
    TRecordBuffer::TValues values;
    if (!statement.Step())
        return Buffer().EditValues(); // a trigger took it away; keep what was written
    for (int i = 0; i < static_cast<int>(writeColumns_.size()); ++i)
        values.push_back(Normalize(Fields()[i]->DataType(), statement.ColumnValue(i)));
    return values;
}

TDataSet::TStoredRecord TSQLiteDataSet::InternalPost(bool Inserting) {
    if (!IsWritable())
        throw EDatabaseError("Cannot modify a read-only dataset");
    TSQLiteConnection& db = Connection();
    const TRecordBuffer::TValues& values = Buffer().EditValues();
    const int count = static_cast<int>(values.size());
    std::vector<int> written;
    for (int i = 0; i < count; ++i) {
        const bool wanted =
            Inserting ? !values[static_cast<std::size_t>(i)].IsNull() : Buffer().FieldModified(i);
        if (wanted)
            written.push_back(i);
    }

    std::int64_t key = Inserting ? 0 : Buffer().CurrentKey();
    if (Inserting) {
        std::string sql = "INSERT INTO " + QuoteTable(table_);
        if (written.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string names, marks;
            for (std::size_t i = 0; i < written.size(); ++i) {
                names += (i > 0 ? ", " : "") + Quote(writeColumns_[written[i]]);
                marks += (i > 0 ? ", ?" : "?") + std::to_string(i + 1);
            }
            sql += " (" + names + ") VALUES (" + marks + ")";
        }
        TSQLiteStatement insert(db, sql);
        for (std::size_t i = 0; i < written.size(); ++i)
            BindValue(insert, static_cast<int>(i + 1), values, written[i]);
        insert.Run();
        key = db.LastInsertRowId();
    } else if (!written.empty()) {
        std::vector<std::string> set, checked;
        for (int field : written) {
            set.push_back(Quote(writeColumns_[static_cast<std::size_t>(field)]));
            checked.push_back(set.back());
        }
        TSQLiteStatement update(
            db, BuildUpdate(SQLiteDialect, QuoteTable(table_), set, {keyColumn_}, checked));
        int index = 1;
        for (int field : written)
            BindValue(update, index++, Buffer().EditValues(), field);
        update.Bind(index++, Variant(key));
        for (int field : written)
            BindValue(update, index++, OldValues(), field);
        update.Run();
        if (db.Changes() == 0)
            RaiseWriteConflict(TWriteKind::Update, RowExists(key));
        // A new value of the INTEGER PRIMARY KEY is the row's new rowid.
        const int alias = aliasField_ >= 0 ? aliasField_ : -1;
        if (alias >= 0 && Buffer().FieldModified(alias) &&
            values[static_cast<std::size_t>(alias)].Type() == TVarType::Integer)
            key = values[static_cast<std::size_t>(alias)].AsInteger();
    }
    Wrote();
    // The row is written: a failed read-back must not leave the dataset editing it, or a
    // second Post would write it twice. What was written is then what is shown.
    try {
        return {key, ReadBack(key)};
    } catch (const EDatabaseError&) {
        return {key, values};
    }
}

void TSQLiteDataSet::InternalDelete(std::int64_t Key) {
    if (!IsWritable())
        throw EDatabaseError("Cannot modify a read-only dataset");
    // The whole row as it was read: a record another user changed is not deleted unseen.
    std::vector<std::string> checked;
    for (const std::string& column : writeColumns_) {
        if (Quote(column) != keyColumn_)
            checked.push_back(Quote(column));
    }
    TSQLiteStatement remove(Connection(),
                            BuildDelete(SQLiteDialect, QuoteTable(table_), {keyColumn_}, checked));
    remove.Bind(1, Variant(Key));
    int index = 2;
    for (std::size_t field = 0; field < writeColumns_.size(); ++field) {
        if (Quote(writeColumns_[field]) != keyColumn_)
            BindValue(remove, index++, OldValues(), static_cast<int>(field));
    }
    remove.Run();
    if (Connection().Changes() == 0)
        RaiseWriteConflict(TWriteKind::Delete, RowExists(Key));
    Wrote();
}

TRecordBuffer::TValues TSQLiteDataSet::OldValues() const {
    TRecordBuffer::TValues values;
    for (int i = 0; i < FieldCount(); ++i)
        values.push_back(Buffer().OldValue(i));
    return values;
}

bool TSQLiteDataSet::RowExists(std::int64_t Key) const {
    TSQLiteStatement exists(Connection(),
                            BuildExists(SQLiteDialect, QuoteTable(table_), {keyColumn_}));
    exists.Bind(1, Variant(Key));
    return exists.Step();
}

} // namespace fw
