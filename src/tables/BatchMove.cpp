#include "BatchMove.h"

#include "DBTables_p.h"
#include "DataFilter.h"
#include "Database.h"
#include "Table.h"

#include <QSqlQuery>

// The visible rows of a stored table copied by SQLite itself, in one
// INSERT ... SELECT by column name: on the destination's connection, with
// the source's file attached there when it is another database. A copy of
// a whole table costs what SQLite's own copy costs, not a dataset row per
// row. False, and nothing done, when the rows cannot be put that way: a
// master link, a filter SQL cannot state exactly, a read-only source
// (attaching it could roll back its journal), no column in common, or a
// transaction open on either side (another connection would not see its
// rows, and SQLite attaches nothing inside one).
static bool CopyStoredRows(TTable* source, TTable* destination, int& moved) {
    if (source->MasterSource())
        return false;
    TDatabase* from = source->Database();
    TDatabase* to = destination->Database();
    if (!from->Connected())
        from->Open();
    if (!to->Connected())
        to->Open();
    if (from->InTransaction() || to->InTransaction() ||
        from->ParamValue(QStringLiteral("READ ONLY")).compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0)
        return false;
    const QString sourceTable = from->StoredTableName(source->TableName());
    if (sourceTable.isEmpty())
        throw EDatabaseError(QStringLiteral("Table '%1' does not exist").arg(source->TableName()));
    const TFieldDefs sourceDefs = from->ColumnsOf(sourceTable);
    QString condition;
    QVariantList params;
    if (source->Filtered() && !source->Filter().trimmed().isEmpty()) {
        const std::shared_ptr<TFilterExpr> filter = TFilterExpr::Parse(source->Filter());
        filter->Bind(sourceDefs, source->FilterOptions() & foCaseInsensitive);
        bool exact = true;
        condition = filter->ToSql(params, exact);
        if (!exact)
            return false;
    }
    QStringList targetColumns, sourceColumns;
    for (const TFieldDef& def : to->ColumnsOf(destination->TableName()))
        for (const TFieldDef& sourceDef : sourceDefs)
            if (SameName(def.Name, sourceDef.Name)) {
                targetColumns << QuoteName(def.Name);
                sourceColumns << QuoteName(sourceDef.Name);
                break;
            }
    if (targetColumns.isEmpty())
        return false;

    const bool attach = from != to;
    const QString schema = attach ? QStringLiteral("\"tavlo_batch_source\".") : QString();
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4%5%6 ORDER BY rowid")
                            .arg(QuoteName(to->StoredTableName(destination->TableName())), targetColumns.join(QStringLiteral(", ")),
                                 sourceColumns.join(QStringLiteral(", ")), schema, QuoteName(sourceTable),
                                 condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition);
    TDatabase::WritesFollow();
    QSqlDatabase connection = to->Connection();
    if (attach) {
        QSqlQuery attachQuery(connection);
        attachQuery.prepare(QStringLiteral("ATTACH DATABASE ? AS \"tavlo_batch_source\""));
        attachQuery.addBindValue(from->FileName());
        Exec(attachQuery, QStringLiteral("Cannot read '%1'").arg(from->FileName()));
    }
    struct TDetach {
        QSqlDatabase Connection;
        bool Attached;
        ~TDetach() {
            if (Attached)
                QSqlQuery(Connection).exec(QStringLiteral("DETACH DATABASE \"tavlo_batch_source\""));
        }
    } detach{connection, attach};
    TTransactionScope transaction(to);
    to->WillWrite(sql);
    to->CountStatement();
    {
        QSqlQuery insert(connection);
        if (!insert.prepare(sql))
            RaiseSqlError(insert.lastError(), QString());
        Bind(insert, params);
        Exec(insert, QString());
        moved = insert.numRowsAffected();
    }
    transaction.Commit();
    return true;
}

void TBatchMove::Execute() {
    if (!Source || !Destination)
        throw EDatabaseError(QStringLiteral("Batch copy needs a source and a destination"));
    if (auto* table = qobject_cast<TTable*>(Source)) {
        if (table->Active())
            table->CheckBrowseMode();
        int moved = 0;
        if (CopyStoredRows(table, Destination, moved)) {
            FMovedCount = moved;
            if (Destination->Active())
                Destination->Refresh();
            return;
        }
    }
    if (!Source->Active())
        Source->Open();
    Source->CheckBrowseMode();
    TDatabase* db = Destination->Database();
    const TFieldDefs defs = db->ColumnsOf(Destination->TableName());
    QList<TField*> sources;
    for (const TFieldDef& def : defs)
        sources << Source->FindField(def.Name);
    FMovedCount = 0;
    {
        TTransactionScope transaction(db);
        QVector<QVariant> values(defs.size());
        const int count = Source->RecordCount();
        for (int i = 0; i < count; ++i) {
            Source->WithRecord(i, [&] {
                for (int k = 0; k < defs.size(); ++k)
                    values[k] = sources[k] ? sources[k]->Value() : QVariant();
            });
            Destination->InsertRow(defs, values);
            ++FMovedCount;
        }
        transaction.Commit();
    }
    if (Destination->Active())
        Destination->Refresh();
}
