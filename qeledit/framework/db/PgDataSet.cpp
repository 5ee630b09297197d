#include "qeledit/framework/db/PgDataSet.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/db/PgConnection.h"
#include "qeledit/framework/db/PgDatabase.h"
#include "qeledit/framework/db/PgTypes.h"
#include "qeledit/framework/db/SqlWriter.h"

#include <algorithm>

namespace fw {

namespace {

TPgParam OidParam(unsigned Oid) {
    return {std::to_string(Oid), false};
}

} // namespace

void TPgDataSet::Publish(TPropertyBuilder<TPgDataSet>& p) {
    p.Before("TableName")
        .Component("Database", &TPgDataSet::Database, &TPgDataSet::SetDatabase)
        .Str("ConnectionString", &TPgDataSet::ConnectionString, &TPgDataSet::SetConnectionString,
             "");
}

TPgDataSet::TPgDataSet(TComponent* AOwner) : TSqlDataSet(AOwner) {}

TPgDataSet::~TPgDataSet() {
    Destroying();
    Close();
}

TPgDatabase* TPgDataSet::Database() const {
    return static_cast<TPgDatabase*>(DatabaseComponent());
}

void TPgDataSet::SetDatabase(TPgDatabase* Value) {
    SetDatabaseComponent(Value);
}

void TPgDataSet::SetConnectionString(const std::string& Value) {
    CheckInactive();
    connectionString_ = Value;
}

void TPgDataSet::SetParams(std::vector<Variant> Value) {
    CheckInactive();
    params_ = std::move(Value);
}

std::unique_ptr<TCustomConnection> TPgDataSet::NewOwnDatabase() const {
    if (connectionString_.empty())
        return nullptr;
    auto db = std::make_unique<TPgDatabase>(nullptr);
    db->SetConnectionString(connectionString_);
    return db;
}

bool TPgDataSet::IsWritable() const {
    return !table_.empty() && InUse() != nullptr && InUse()->Connected();
}

TPgConnection& TPgDataSet::OpenConnection() {
    return static_cast<TPgDatabase&>(OpenDatabase()).Connection();
}

TPgConnection& TPgDataSet::Connection() const {
    if (InUse() == nullptr)
        throw EDatabaseError("The dataset is not open");
    return static_cast<TPgDatabase*>(InUse())->Connection();
}

std::string TPgDataSet::PlanTable(TPgConnection& Db) {
    // The name is data for the catalogue, never SQL: as the search path finds it, else as
    // schema.table.
    const std::string& name = TableName();
    const std::string find =
        "SELECT c.oid FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
        "ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') AND ";
    TPgResult visible = Db.Exec(find + "c.relname = $1 AND pg_catalog.pg_table_is_visible(c.oid)",
                                {TPgParam{name, false}});
    unsigned oid = 0;
    if (visible.RowCount() > 0) {
        oid = static_cast<unsigned>(std::stoul(std::string(visible.Value(0, 0))));
    } else if (const std::size_t dot = name.find('.'); dot != std::string::npos) {
        TPgResult qualified =
            Db.Exec(find + "n.nspname = $1 AND c.relname = $2",
                    {TPgParam{name.substr(0, dot), false}, TPgParam{name.substr(dot + 1), false}});
        if (qualified.RowCount() > 0)
            oid = static_cast<unsigned>(std::stoul(std::string(qualified.Value(0, 0))));
    }
    if (oid == 0)
        throw EDatabaseError("Table '" + name + "' not found");
    TPgResult names = Db.Exec("SELECT n.nspname, c.relname FROM pg_catalog.pg_class c JOIN "
                              "pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE c.oid = $1",
                              {OidParam(oid)});
    const std::string table =
        Db.QuoteIdentifier(names.Value(0, 0)) + "." + Db.QuoteIdentifier(names.Value(0, 1));
    TPgResult key = Db.Exec("SELECT a.attname FROM pg_catalog.pg_index i "
                            "CROSS JOIN LATERAL unnest(i.indkey::int2[]) WITH ORDINALITY k(n, o) "
                            "JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid "
                            "AND a.attnum = k.n WHERE i.indrelid = $1 AND i.indisprimary "
                            "ORDER BY k.o",
                            {OidParam(oid)});
    std::string order;
    for (int i = 0; i < key.RowCount(); ++i)
        order += (i > 0 ? ", " : "") + Db.QuoteIdentifier(key.Value(i, 0));
    return "SELECT * FROM " + table + (order.empty() ? "" : " ORDER BY " + order);
}

void TPgDataSet::PlanWrites(TPgConnection& Db, const TPgResult& Result) {
    columns_.assign(static_cast<std::size_t>(Result.ColumnCount()), TColumn{});
    const unsigned oid = Result.ColumnCount() > 0 ? Result.ColumnTable(0) : 0;
    bool plain = oid != 0;
    std::vector<int> attnums;
    for (int i = 0; i < Result.ColumnCount() && plain; ++i) {
        const int attnum = Result.ColumnTableColumn(i);
        plain = Result.ColumnTable(i) == oid && attnum > 0 &&
                std::find(attnums.begin(), attnums.end(), attnum) == attnums.end();
        attnums.push_back(attnum);
    }
    if (!plain)
        return;
    TPgResult table =
        Db.Exec("SELECT n.nspname, c.relname, c.relkind IN ('r', 'p') FROM pg_catalog.pg_class c "
                "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = $1",
                {OidParam(oid)});
    if (table.RowCount() == 0 || table.Value(0, 2) != "t")
        return; // a view or another kind of relation
    // attnum, name, NOT NULL, has a value of its own (default, identity), generated, in key
    TPgResult info =
        Db.Exec("SELECT a.attnum, a.attname, a.attnotnull, a.atthasdef OR a.attidentity <> '', "
                "a.attgenerated <> '', COALESCE(a.attnum = ANY(i.indkey::int2[]), false) "
                "FROM pg_catalog.pg_attribute a LEFT JOIN pg_catalog.pg_index i "
                "ON i.indrelid = a.attrelid AND i.indisprimary "
                "WHERE a.attrelid = $1 AND a.attnum > 0 AND NOT a.attisdropped",
                {OidParam(oid)});
    int keyColumns = 0, keySelected = 0;
    for (int r = 0; r < info.RowCount(); ++r) {
        const int attnum = std::stoi(std::string(info.Value(r, 0)));
        const bool key = info.Value(r, 5) == "t";
        keyColumns += key ? 1 : 0;
        const auto at = std::find(attnums.begin(), attnums.end(), attnum);
        if (at == attnums.end())
            continue;
        const std::size_t field = static_cast<std::size_t>(at - attnums.begin());
        TField* f = Fields()[static_cast<int>(field)];
        f->SetRequired(info.Value(r, 2) == "t" && info.Value(r, 3) != "t" &&
                       info.Value(r, 4) != "t");
        // A generated column is the server's to fill.
        if (info.Value(r, 4) != "t")
            columns_[field].Quoted = Db.QuoteIdentifier(info.Value(r, 1));
        columns_[field].Key = key;
        keySelected += key ? 1 : 0;
    }
    if (keyColumns == 0 || keySelected != keyColumns) {
        for (TColumn& c : columns_)
            c = TColumn{};
        return;
    }
    schema_ = Db.QuoteIdentifier(table.Value(0, 0));
    table_ = schema_ + "." + Db.QuoteIdentifier(table.Value(0, 1));
    changeName_ = std::string(table.Value(0, 0)) + "." + std::string(table.Value(0, 1));
}

TRecordBuffer::TValues TPgDataSet::RowValues(const TPgResult& Result, int Row) const {
    TRecordBuffer::TValues values;
    for (int c = 0; c < Result.ColumnCount(); ++c) {
        values.push_back(Result.IsNull(Row, c)
                             ? Variant()
                             : PgValue(Fields()[c]->DataType(), Result.Value(Row, c)));
    }
    return values;
}

std::int64_t TPgDataSet::RowId(const TPgResult& Result, int Row, int Index) {
    if (table_.empty())
        return Index;
    // The key's text, each part with its length so that no two keys run together.
    std::string key;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (!columns_[c].Key)
            continue;
        const std::string_view text = Result.Value(Row, static_cast<int>(c));
        key += std::to_string(text.size()) + ":" + std::string(text);
    }
    const auto [at, added] = rowIds_.try_emplace(key, nextRowId_);
    if (added)
        ++nextRowId_;
    return at->second;
}

std::vector<TRecordBuffer::TLoadedRow> TPgDataSet::LoadRows(const TPgResult& Result) {
    std::vector<TRecordBuffer::TLoadedRow> rows;
    for (int r = 0; r < Result.RowCount(); ++r)
        rows.push_back({RowId(Result, r, r), RowValues(Result, r)});
    return rows;
}

void TPgDataSet::InternalOpen() {
    // InternalClose left the plan empty.
    {
        const TScopeGuard undo([this] { InternalClose(); }, TGuardRun::OnFailure);
        TPgConnection& db = OpenConnection();
        const std::string text = CheckSource();
        const bool table = !TableName().empty();
        select_ = table ? PlanTable(db) : text;
        bool oneTable = table;
        TPgResult result = RunSelect(db, table ? nullptr : &oneTable);
        if (result.ColumnCount() == 0)
            throw EDatabaseError("The SQL text of a dataset must be a query that returns rows");
        for (int c = 0; c < result.ColumnCount(); ++c) {
            const TDeclaredType type = PgFieldType(result.ColumnType(c), result.ColumnTypeMod(c));
            CreateField(result.ColumnName(c), type.DataType, type.Size, false);
        }
        if (oneTable)
            PlanWrites(db, result);
        Buffer().Reset(result.ColumnCount());
        for (TRecordBuffer::TLoadedRow& row : LoadRows(result))
            Buffer().AddRow(row.Key, std::move(row.Values));
    }
    Opened();
}

void TPgDataSet::InternalClose() {
    select_.clear();
    table_.clear();
    schema_.clear();
    changeName_.clear();
    columns_.clear();
    rowIds_.clear();
    TSqlDataSet::InternalClose();
}

TPgResult TPgDataSet::RunSelect(TPgConnection& Db, bool* OneTable) {
    std::vector<TPgParam> params;
    if (TableName().empty()) {
        for (std::size_t i = 0; i < params_.size(); ++i)
            params.push_back(PgParam(ftString, params_[i], "Parameter $" + std::to_string(i + 1)));
    }
    // A read-only transaction, rolled back: a dataset's SQL reads, whatever its text says,
    // and leaves no setting behind.
    Db.Exec("BEGIN READ ONLY");
    // On failure the first error is the one to report, not one of the rollback.
    const TScopeGuard rollback(
        [&Db] {
            if (!Db.Broken())
                Db.Exec("ROLLBACK");
        },
        TGuardRun::OnFailure);
    TPgResult result = Db.Exec(select_, params);
    if (OneTable != nullptr && result.ColumnCount() > 0) {
        // Written back only when the plan reads one relation once: a join, even of the
        // table with itself, or a subquery could pair a key with another row's values.
        std::vector<TPgParam> again = params;
        TPgResult plan = Db.Exec("EXPLAIN (FORMAT JSON) " + select_, again);
        const std::string text(plan.RowCount() > 0 ? plan.Value(0, 0) : "");
        const std::string mark = "\"Relation Name\"";
        const std::size_t first = text.find(mark);
        *OneTable =
            first != std::string::npos && text.find(mark, first + mark.size()) == std::string::npos;
    }
    Db.Exec("ROLLBACK");
    return result;
}

std::vector<TRecordBuffer::TLoadedRow> TPgDataSet::InternalRefresh() {
    TPgResult result = RunSelect(Connection(), nullptr);
    if (result.ColumnCount() != FieldCount())
        throw EDatabaseError("The source's columns changed; close and open the dataset");
    return LoadRows(result);
}

std::vector<std::string> TPgDataSet::ReturnList() const {
    // Every selected column, so that the stored row comes back whole; a generated column
    // returns by its name as well.
    std::vector<std::string> list;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        list.push_back(
            !columns_[c].Quoted.empty()
                ? columns_[c].Quoted
                : Connection().QuoteIdentifier(Fields()[static_cast<int>(c)]->FieldName()));
    }
    return list;
}

void TPgDataSet::AddOldParam(int Field, std::vector<TPgParam>& Params) const {
    TField* field = Fields()[Field];
    Params.push_back(
        PgParam(field->DataType(), Buffer().OldValue(Field), "Field '" + field->FieldName() + "'"));
}

void TPgDataSet::AddKeyParams(std::vector<std::string>& Key, std::vector<TPgParam>& Params) const {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (columns_[c].Key) {
            Key.push_back(columns_[c].Quoted);
            AddOldParam(static_cast<int>(c), Params);
        }
    }
}

bool TPgDataSet::RowExists() {
    std::vector<std::string> key;
    std::vector<TPgParam> params;
    AddKeyParams(key, params);
    return Connection().Exec(BuildExists(PgDialect, table_, key), params).RowCount() > 0;
}

TDataSet::TStoredRecord TPgDataSet::InternalPost(bool Inserting) {
    if (!IsWritable())
        throw EDatabaseError("Cannot modify a read-only dataset");
    TPgConnection& db = Connection();
    const TRecordBuffer::TValues& values = Buffer().EditValues();
    std::vector<std::string> set;
    std::vector<TPgParam> params;
    std::vector<int> written;
    for (int i = 0; i < FieldCount(); ++i) {
        const bool wanted =
            Inserting ? !values[static_cast<std::size_t>(i)].IsNull() : Buffer().FieldModified(i);
        if (!wanted || columns_[static_cast<std::size_t>(i)].Quoted.empty())
            continue;
        TField* field = Fields()[i];
        set.push_back(columns_[static_cast<std::size_t>(i)].Quoted);
        params.push_back(PgParam(field->DataType(), values[static_cast<std::size_t>(i)],
                                 "Field '" + field->FieldName() + "'"));
        written.push_back(i);
    }
    if (Inserting) {
        TPgResult result = db.Exec(BuildInsert(PgDialect, table_, set, ReturnList()), params);
        Wrote();
        // A trigger may have taken the row away; what was written is then what is shown.
        if (result.RowCount() == 0)
            return {nextRowId_++, values};
        return {RowId(result, 0, 0), RowValues(result, 0)};
    }
    if (written.empty())
        return {Buffer().CurrentKey(), values};
    std::vector<std::string> key, checked;
    AddKeyParams(key, params);
    for (int i : written) {
        if (!columns_[static_cast<std::size_t>(i)].Key) {
            checked.push_back(columns_[static_cast<std::size_t>(i)].Quoted);
            AddOldParam(i, params);
        }
    }
    TPgResult result =
        db.Exec(BuildUpdate(PgDialect, table_, set, key, checked, ReturnList()), params);
    if (result.RowCount() == 0)
        RaiseWriteConflict(TWriteKind::Update, RowExists());
    Wrote();
    return {RowId(result, 0, 0), RowValues(result, 0)};
}

void TPgDataSet::InternalDelete(std::int64_t) {
    if (!IsWritable())
        throw EDatabaseError("Cannot modify a read-only dataset");
    std::vector<std::string> key, checked;
    std::vector<TPgParam> params;
    AddKeyParams(key, params);
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (!columns_[c].Key && !columns_[c].Quoted.empty()) {
            checked.push_back(columns_[c].Quoted);
            AddOldParam(static_cast<int>(c), params);
        }
    }
    TPgResult result = Connection().Exec(BuildDelete(PgDialect, table_, key, checked), params);
    if (result.AffectedRows() == 0)
        RaiseWriteConflict(TWriteKind::Delete, RowExists());
    Wrote();
}

void TPgDataSet::InstallChangeTrigger() {
    CheckActive();
    if (table_.empty())
        throw EDatabaseError("Cannot watch a read-only dataset's source");
    TPgConnection& db = Connection();
    const std::string function = schema_ + ".qel_notify_change()";
    db.Exec("CREATE OR REPLACE FUNCTION " + function +
            " RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_catalog.pg_notify('" +
            TPgDatabase::ChangeChannel +
            "', TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME); RETURN NULL; END $$");
    db.Exec("CREATE OR REPLACE TRIGGER qel_notify_change AFTER INSERT OR UPDATE OR DELETE OR "
            "TRUNCATE ON " +
            table_ + " FOR EACH STATEMENT EXECUTE FUNCTION " + function);
}

} // namespace fw
