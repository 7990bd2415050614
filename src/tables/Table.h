#pragma once
// A stored table of a database, read row by row on demand.

#include "DBClient.h"
#include "Database.h"

#include <QHash>
#include <QPointer>
#include <QSqlQuery>

#include <functional>

// A stored table. Rows are read with an indexed query of the visible range
// (master link, filter, order) and fetched in pages as the cursor reaches
// them, so a detail holds only its master's rows and a large table is not
// read whole. Post and delete write one row.
class TTable : public TDataSet {
    Q_OBJECT
public:
    explicit TTable(QObject* owner = nullptr) : TDataSet(owner) {}
    QString DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& name);
    QString TableName() const { return FTableName; }
    void SetTableName(const QString& name);
    TDatabase* Database() const; // EDatabaseError when none of that name
    bool Exists() const;

    // Creating, emptying and dropping the stored table.
    void CreateTable(const TFieldDefs& defs, const QVector<TIndexDef>& indexes = {});
    void EmptyTable();
    void DeleteTable();
    QVector<TIndexDef> IndexDefs() const;

    // For the provider and the batch copy.
    // Every visible row, whole; with key fields only the rows of that key,
    // read by an indexed query.
    TDataPacket ReadPacket(const QString& keyFields = QString(), const QVariant& keyValues = QVariant());
    qint64 InsertRow(const TFieldDefs& defs, const QVector<QVariant>& values);
    void UpdateRow(qint64 id, const TFieldDefs& defs, const QVector<QVariant>& values);
    void DeleteRow(qint64 id);
    bool ReadStoredRow(qint64 id, QVector<QVariant>& values); // false when gone
    // The stored rows (rowids) whose fields match the values as Locate
    // matches them, in `order`, each handed to `each` until it returns
    // false. False when the search cannot be put in SQL: a field that is not
    // stored, or a text with letters beyond ASCII under a case or partial
    // option (SQLite folds the case of ASCII letters alone).
    bool LocateRowIds(const QStringList& fields, const QVariantList& values, TLocateOptions options,
                      const QStringList& order, const std::function<bool(qint64)>& each);
    // The stored rows (rowids) of an SQL condition on the columns.
    bool SelectRowIds(const QString& condition, const QVariantList& params, const std::function<bool(qint64)>& each);
    qint64 HighestRowId(); // 0 for an empty table

protected:
    void InternalInitFieldDefs() override;
    void InternalOpen() override;
    void InternalClose() override;
    int InternalRecordCount() const override { return int(FIds.size()); }
    void InternalGetRow(int index, TRecordBuffer& buffer) override;
    int InternalPost(TRecordBuffer& buffer, bool inserting, int insertIndex) override;
    void InternalDelete(int index) override;
    void InternalReload() override;
    int IndexOfId(qint64 id) const override;
    QStringList IndexFieldsOfName(const QString& indexName) const override;
    bool InternalLocate(const QStringList& fields, const QVariantList& values, TLocateOptions options,
                        int& index) override;

private:
    void CheckInactive() const;
    const QString& StoredName(); // resolved for the current TableName
    void BuildWhere(QString& where, QVariantList& params, bool& memoryFilter, QStringList* rangeFields = nullptr) const;
    QString SelectList() const;
    void ReadRow(const QSqlQuery& query, QVector<QVariant>& values) const;
    void FetchPage(int index);
    QVector<QVariant> FetchById(qint64 id);
    int PlaceId(qint64 id, const QVector<QVariant>& values); // insert into FIds in order
    bool InRange(const QVector<QVariant>& values) const;

    QString FDatabaseName, FTableName, FStoredName;
    mutable QPointer<TDatabase> FDatabase;
    QVector<qint64> FIds;
    QHash<qint64, QVector<QVariant>> FCache;
    mutable QHash<qint64, int> FIdIndex;
    mutable bool FIdIndexValid = false;
    QVector<int> FOrderSlots;
    QString QuotedColumn(int slot) const;
    // The columns and indexes of the stored table as last read, with the
    // texts of its statements, for the schema generation they belong to.
    TFieldDefs FDefs;
    QStringList FQuotedNames;
    QString FSelectList, FQuotedTable, FDefsOf;
    int FDefsGeneration = -1;
    QString FPacketSql, FPacketWhere, FPacketTable; // the last packet statement and what it was made of
    // The packets read last: read again only once their table may have
    // changed (the copy of a patient reads the same rows after every value).
    struct TPacketRead {
        QString Sql;
        QVariantList Params;
        TDataPacket Packet;
        TDatabase::TReadMark Mark;
    };
    QVector<TPacketRead> FPacketReads;
    QStringList FPacketOrder;
    bool FPacketByRowid = false;
    int FPacketGeneration = -1;
    mutable QVector<TIndexDef> FIndexes;
    mutable QString FIndexesOf;
    mutable int FIndexesGeneration = -1;
};
