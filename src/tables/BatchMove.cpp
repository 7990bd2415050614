#include "BatchMove.h"

#include "Database.h"
#include "Table.h"

// ---------------------------------------------------------------- batch copy

void TBatchMove::Execute() {
    if (!Source || !Destination)
        throw EDatabaseError(QStringLiteral("Batch copy needs a source and a destination"));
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
