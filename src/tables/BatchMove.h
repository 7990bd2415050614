#pragma once
// The batch copy of a dataset's rows into a stored table.

#include "DataSet.h"

class TTable;

// Appends every visible row (filter and range apply) of the source to the
// destination table, by field name, in one transaction. A stored table
// whose rows SQL can state is copied by SQLite in one statement, its
// stored values as they are; any other source row by row through its
// fields.
class TBatchMove : public TComponent {
    Q_OBJECT
public:
    explicit TBatchMove(QObject* owner = nullptr) : TComponent(owner) {}
    TDataSet* Source = nullptr;
    TTable* Destination = nullptr;
    void Execute();
    int MovedCount() const { return FMovedCount; }

private:
    int FMovedCount = 0;
};
