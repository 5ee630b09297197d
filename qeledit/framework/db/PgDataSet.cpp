#include "qeledit/framework/db/PgDataSet.h"

#include "qeledit/framework/base/ScopeGuard.h"
#include "qeledit/framework/base/StringUtils.h"
#include "qeledit/framework/classes/StringList.h"
#include "qeledit/framework/db/DatabaseError.h"
#include "qeledit/framework/db/Field.h"
#include "qeledit/framework/db/PgConnection.h"
#include "qeledit/framework/db/PgDatabase.h"
#include "qeledit/framework/db/PgTypes.h"
#include "qeledit/framework/db/QueryText.h"

#include <algorithm>

namespace fw {

namespace {

TPgParam OidParam(unsigned Oid) {
    return {std::to_string(Oid), false};
}

// The columns of table Oid whose type has no equality the server would find for "=": no
// default btree or hash operator class takes the type (a domain's base type, an array's
// element), directly, by an implicit binary cast (varchar as text) or as an enum or range. A
// composite is listed too, as its equality rests on every member's.
std::vector<int> ColumnsWithoutEquality(TPgConnection& Db, unsigned Oid) {
    TPgResult found = Db.Exec(
        "WITH RECURSIVE base(attnum, typ) AS ("
        "SELECT a.attnum, a.atttypid FROM pg_catalog.pg_attribute a "
        "WHERE a.attrelid = $1 AND a.attnum > 0 AND NOT a.attisdropped UNION ALL "
        "SELECT base.attnum, t.typbasetype FROM base "
        "JOIN pg_catalog.pg_type t ON t.oid = base.typ WHERE t.typtype = 'd') "
        "SELECT base.attnum FROM base JOIN pg_catalog.pg_type b ON b.oid = base.typ "
        "JOIN pg_catalog.pg_type x "
        "ON x.oid = CASE WHEN b.typcategory = 'A' THEN b.typelem ELSE b.oid END "
        "WHERE b.typtype <> 'd' AND NOT EXISTS (SELECT 1 FROM pg_catalog.pg_opclass oc "
        "JOIN pg_catalog.pg_am am ON am.oid = oc.opcmethod "
        "WHERE oc.opcdefault AND am.amname IN ('btree', 'hash') AND (oc.opcintype = x.oid "
        "OR EXISTS (SELECT 1 FROM pg_catalog.pg_cast c WHERE c.castsource = x.oid "
        "AND c.casttarget = oc.opcintype AND c.castmethod = 'b' AND c.castcontext = 'i') "
        "OR oc.opcintype::pg_catalog.regtype::text = CASE x.typtype WHEN 'e' THEN 'anyenum' "
        "WHEN 'r' THEN 'anyrange' WHEN 'm' THEN 'anymultirange' END))",
        {OidParam(Oid)});
    std::vector<int> attnums;
    for (int r = 0; r < found.RowCount(); ++r)
        attnums.push_back(std::stoi(std::string(found.Value(r, 0))));
    return attnums;
}

// The dataset does not run such a text: refused before the server runs any of it.
[[noreturn]] void Refuse(const std::string& Message) {
    throw EPgError(Message, "0A000");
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

TPgConnection& TPgDataSet::OpenConnection() {
    return static_cast<TPgDatabase&>(OpenDatabase()).Connection();
}

TPgConnection& TPgDataSet::Connection() const {
    if (InUse() == nullptr)
        throw EDatabaseError("The dataset is not open");
    return static_cast<TPgDatabase*>(InUse())->Connection();
}

std::string TPgDataSet::PlanTable(TPgConnection& Db) {
    CheckTableName();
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
        RaiseTableNotFound();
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
    TWriteTarget target;
    target.Columns.assign(static_cast<std::size_t>(Result.ColumnCount()), {});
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
            target.Columns[field].Name = Db.QuoteIdentifier(info.Value(r, 1));
        target.Columns[field].Key = key;
        keySelected += key ? 1 : 0;
    }
    if (keyColumns == 0 || keySelected != keyColumns)
        return;
    // Decimals compare as the server's numeric, not as whatever it infers for the text.
    for (std::size_t c = 0; c < target.Columns.size(); ++c) {
        if (Fields()[static_cast<int>(c)]->DataType() == ftFMTBcd)
            target.Columns[c].ParamType = "numeric";
    }
    for (const int attnum : ColumnsWithoutEquality(Db, oid)) {
        const auto at = std::find(attnums.begin(), attnums.end(), attnum);
        if (at != attnums.end())
            target.Columns[static_cast<std::size_t>(at - attnums.begin())].TextCompare = true;
    }
    schema_ = Db.QuoteIdentifier(table.Value(0, 0));
    target.Table = schema_ + "." + Db.QuoteIdentifier(table.Value(0, 1));
    changeName_ = std::string(table.Value(0, 0)) + "." + std::string(table.Value(0, 1));
    // Every selected column comes back, so that the stored row is read whole; a generated
    // column returns by its name as well.
    for (std::size_t c = 0; c < target.Columns.size(); ++c) {
        const std::string& name = target.Columns[c].Name;
        target.Returning.push_back(
            !name.empty() ? name : Db.QuoteIdentifier(Fields()[static_cast<int>(c)]->FieldName()));
    }
    SetWriteTarget(std::move(target));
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
    const std::vector<TWriteTarget::TColumn>& columns = WriteTarget().Columns;
    if (WriteTarget().Table.empty())
        return Index;
    // The key's text, each part with its length so that no two keys run together.
    std::string key;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!columns[c].Key)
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
        if (!table)
            CheckQuery(db);
        bool oneTable = table;
        TPgResult result = RunSelect(db, table ? nullptr : &oneTable);
        if (result.ColumnCount() == 0)
            throw EDatabaseError("The SQL text of a dataset must be a query that returns rows");
        for (int c = 0; c < result.ColumnCount(); ++c) {
            const TDeclaredType type = PgFieldType(result.ColumnType(c), result.ColumnTypeMod(c));
            CreateField(result.ColumnName(c), type.DataType, type.Size, false, type.Precision);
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
    schema_.clear();
    changeName_.clear();
    rowIds_.clear();
    TSqlDataSet::InternalClose();
}

void TPgDataSet::CheckQuery(TPgConnection& Db) const {
    // The read-only transaction stops writes, not COPY ... TO PROGRAM, DO or CALL: nothing of
    // the text runs until it is known to be one plain query.
    if (HoldsSecondStatement(select_, TSqlEngine::PostgreSQL))
        Refuse("The SQL text must hold a single statement");
    // Parsed and described, not run: a command describes no columns.
    if (Db.Describe(select_).ColumnCount() == 0)
        Refuse("The SQL text of a dataset must be a query that returns rows");
    // EXPLAIN ANALYZE, SHOW, FETCH, CALL and INSERT ... RETURNING describe columns too.
    const std::string keyword = LeadingKeyword(select_, TSqlEngine::PostgreSQL);
    if (keyword.empty())
        Refuse("The SQL text of a dataset must be a query that starts with SELECT, WITH, VALUES "
               "or TABLE");
    if (!IsQueryKeyword(keyword))
        Refuse("The SQL text of a dataset must be a query (SELECT, WITH, VALUES or TABLE), not " +
               keyword);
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
    TPgResult result = [&] {
        try {
            return Db.Exec(select_, params);
        } catch (const EPgError& error) {
            // A WITH whose body writes, stopped before any of it ran.
            if (error.SqlState() != "25006")
                throw;
            throw EPgError("The SQL text of a dataset may only read data: " + error.Message(),
                           error.SqlState());
        }
    }();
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

const TSqlDialect& TPgDataSet::Dialect() const {
    return PgDialect;
}

std::vector<TPgParam> TPgDataSet::ServerParams(const TSqlStatement& Sql) const {
    std::vector<TPgParam> params;
    for (const TSqlParam& param : Sql.Params) {
        if (param.Field == TSqlParam::RowIdField) {
            params.push_back(PgParam(ftLargeint, param.Value, "The row's key"));
        } else {
            const TField* field = Fields()[param.Field];
            params.push_back(
                PgParam(field->DataType(), param.Value, "Field '" + field->FieldName() + "'"));
        }
    }
    return params;
}

TSqlDataSet::TWriteResult TPgDataSet::RunWrite(const TSqlStatement& Sql) {
    TPgResult result = Connection().Exec(Sql.Text, ServerParams(Sql));
    TWriteResult written{result.AffectedRows(), std::nullopt};
    if (result.RowCount() > 0)
        written.Returned = TStoredRecord{RowId(result, 0, 0), RowValues(result, 0)};
    return written;
}

bool TPgDataSet::RunExists(const TSqlStatement& Sql) {
    return Connection().Exec(Sql.Text, ServerParams(Sql)).RowCount() > 0;
}

std::int64_t TPgDataSet::GeneratedKey() {
    // Only for a row a trigger took away: it needs a key of its own in the buffer.
    return nextRowId_++;
}

void TPgDataSet::InstallChangeTrigger() {
    CheckActive();
    if (WriteTarget().Table.empty())
        throw EDatabaseError("Cannot watch a read-only dataset's source");
    TPgConnection& db = Connection();
    const std::string function = schema_ + ".qel_notify_change()";
    db.Exec("CREATE OR REPLACE FUNCTION " + function +
            " RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN PERFORM pg_catalog.pg_notify('" +
            TPgDatabase::ChangeChannel +
            "', TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME); RETURN NULL; END $$");
    db.Exec("CREATE OR REPLACE TRIGGER qel_notify_change AFTER INSERT OR UPDATE OR DELETE OR "
            "TRUNCATE ON " +
            WriteTarget().Table + " FOR EACH STATEMENT EXECUTE FUNCTION " + function);
}

} // namespace fw
