/*
 * Runs local SQL statements, translated to SQLite, against a named database and loads the results
 * into an in-memory dataset. SetSQL closes the query and prepares it again. Prepare translates the
 * statement once and records the parameter order and the tables it names. Execute binds each
 * parameter from the caller's value, else from the master row's field of the same name.
 * InternalInitFieldDefs runs the statement and derives the columns, and InternalOpen then reads
 * the rows from that open query. TParamLink refreshes an open query whenever the master dataset
 * moves or changes.
 */
#include "Query.h"

#include "DBTables_p.h"
#include "LocalSql.h"

#include <QSqlField>
#include <QSqlRecord>
#include <utility>

// ---------------------------------------------------------------- params and queries

TParam* TParams::FindParam(const QString& name) {
    // Linear search that returns the first parameter whose name SameName accepts; the pointer
    // refers into FItems and is invalid after Rebuild.
    for (TParam& param : FItems)
        if (SameName(param.Name, name))
            return &param;
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) {
    TParam* param = FindParam(name);
    if (!param)
        throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return *param;
}

// Duplicate names collapse into their first occurrence, and values carry over because FindParam
// still searches the old FItems until the assignment at the end; e.g. old {A=1,B=2} with names
// [B,C,B] gives {B=2, C unbound}.
void TParams::Rebuild(const QStringList& names) {
    QList<TParam> items;
    for (const QString& name : names) {
        bool seen = false;
        for (const TParam& p : items)
            seen = seen || SameName(p.Name, name);
        if (seen)
            continue;
        TParam param;
        param.Name = name;
        if (TParam* old = FindParam(name))
            param = *old;
        items << param;
    }
    FItems = items;
}

void TParams::ClearValues() {
    for (TParam& param : FItems)
        param.Clear();
}

class TQuery::TParamLink : public TDataLink {
public:
    explicit TParamLink(TQuery* query) : FQuery(query) {}

protected:
    void ActiveChanged() override { Changed(); }
    void DataSetChanged() override { Changed(); }
    void DataSetScrolled() override { Changed(); }
    void RecordChanged(TField* field) override {
        if (!field)
            Changed();
    }

private:
    void Changed() {
        // A closed query is not refreshed; it takes the master's values the next time it opens.
        if (FQuery->Active() && DataSource())
            FQuery->Refresh();
    }
    TQuery* FQuery;
};

TQuery::TQuery(QObject* owner) : TMemoryDataSet(owner), FParamLink(std::make_unique<TParamLink>(this)) {}
// Detaches from the source first so the master cannot notify a query that is being destroyed.
TQuery::~TQuery() { FParamLink->SetDataSource(nullptr); }

void TQuery::SetDatabaseName(const QString& name) {
    if (Active())
        DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    FDatabaseName = name;
}

void TQuery::SetSQL(const QStringList& lines) {
    // The field defs depend on the statement, so the query is closed before its text changes;
    // clearing FPrepared forces a new translation.
    Close();
    FSQL = lines;
    FPrepared = false;
    Prepare();
}

void TQuery::Prepare() {
    if (FPrepared)
        return;
    const TTranslatedSql translated = TranslateLocalSql(FSQL.join('\n'));
    FSqliteText = translated.Text;
    FParamOrder = translated.ParamNames;
    FTables = translated.Tables;
    FParams.Rebuild(FParamOrder);
    FPrepared = true;
}

TParams& TQuery::Params() { return FParams; }

TDataSource* TQuery::DataSource() const { return FParamLink->DataSource(); }
void TQuery::SetDataSource(TDataSource* source) {
    if (source && source->DataSet() == this)
        DatabaseError(QStringLiteral("Circular datalinks are not allowed"));
    FParamLink->SetDataSource(source);
}

QSqlQuery TQuery::Execute() {
    Prepare();
    TDatabase* db = TDatabase::ByName(FDatabaseName);
    if (!db->Connected())
        db->Open();
    // A statement that starts with SELECT after trimming holds a read snapshot; any other
    // statement announces that writes follow.
    if (FSqliteText.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        db->HoldReadSnapshot();
    else {
        TDatabase::WritesFollow();
        db->WillWrite(FSqliteText);
    }
    QSqlQuery query(db->Connection());
    query.setForwardOnly(true);
    db->CountStatement();
    if (!query.prepare(FSqliteText))
        RaiseSqlError(query.lastError(), QString());
    TDataSet* master = FParamLink->Active() ? FParamLink->DataSet() : nullptr;
    for (int i = 0; i < FParamOrder.size(); ++i) {
        TParam* param = FParams.FindParam(FParamOrder[i]);
        QVariant value;
        // Order of precedence: a caller-bound value, then the master's field of that name, else an
        // error when there is no data source at all; with a source but no such field, a null is
        // bound.
        if (param && param->Bound)
            value = ToSqlAny(param->Value);
        else if (TField* field = master ? master->FindField(FParamOrder[i]) : nullptr)
            value = ToSql(field->DataType(), field->Value());
        else if (!FParamLink->DataSource())
            DatabaseError(QStringLiteral("No value for parameter '%1'").arg(FParamOrder[i]));
        // Binding is positional in FParamOrder, so a name that appears more than once receives the
        // same value at each position.
        query.bindValue(i, value);
    }
    Exec(query, QString());
    return query;
}

void TQuery::InternalInitFieldDefs() {
    // The executed query stays open in FOpenQuery so that InternalOpen can read its rows
    // afterwards.
    FOpenQuery = Execute();
    TDatabase* db = TDatabase::ByName(FDatabaseName);
    QList<TFieldDefs> tableDefs;
    for (const QString& table : FTables)
        if (db->TableExists(table))
            tableDefs << db->ColumnsOf(table);
    const QSqlRecord record = FOpenQuery.record();
    for (int i = 0; i < record.count(); ++i) {
        TFieldDef def;
        def.Name = record.fieldName(i);
        bool found = false;
        // Type and size come from the first table in FTables that has a column of that name;
        // failing that, from the driver's type, where anything other than integer, double or bool
        // becomes memo.
        for (const TFieldDefs& defs : tableDefs) {
            const int at = IndexOfFieldDef(defs, def.Name);
            if (at >= 0) {
                def.DataType = defs[at].DataType;
                def.Size = defs[at].Size;
                found = true;
                break;
            }
        }
        if (!found) {
            const int type = record.field(i).metaType().id();
            def.DataType = type == QMetaType::Int || type == QMetaType::LongLong ? TFieldType::ftInteger
                           : type == QMetaType::Double                          ? TFieldType::ftFloat
                           : type == QMetaType::Bool                            ? TFieldType::ftBoolean
                                                                                : TFieldType::ftMemo;
        }
        // A second column of the same name (a join) is named like the engine does.
        QString name = def.Name;
        // e.g. two columns named Id become Id and Id_1, and a third becomes Id_2.
        for (int n = 1; IndexOfFieldDef(FFieldDefs, name) >= 0; ++n)
            name = def.Name + '_' + QString::number(n);
        def.Name = name;
        FFieldDefs << def;
    }
}

void TQuery::InternalOpen() {
    TDatabase::ByName(FDatabaseName)->AttachDataSet(this);
    QVector<TPacketRow> rows;
    while (FOpenQuery.next()) {
        TPacketRow row;
        row.Values.resize(FFieldDefs.size());
        for (int i = 0; i < FFieldDefs.size(); ++i)
            row.Values[i] = FromSql(FFieldDefs[i].DataType, FOpenQuery.value(i));
        rows.append(std::move(row));
    }
    // Releases the finished query once every row has been converted by its field def's type.
    FOpenQuery = QSqlQuery();
    LoadRows(rows);
}

void TQuery::InternalRefresh() {
    // Runs the statement again with the current parameter and master values, then reloads the
    // rows.
    FOpenQuery = Execute();
    InternalOpen();
}

void TQuery::ExecSQL() {
    Close();
    QSqlQuery query = Execute();
    FRowsAffected = query.numRowsAffected();
    // The statement is translated again only to check whether it is a SELECT; any other statement
    // reports a schema change to the database.
    if (!TranslateLocalSql(FSQL.join('\n')).IsSelect)
        TDatabase::ByName(FDatabaseName)->SchemaChanged();
}
