#pragma once
// In-memory datasets: TMemoryDataSet keeps its rows in memory and orders,
// ranges and filters them there; TClientDataSet adds data packets (a whole
// table's content as one value), a change log and the write-back of the
// changes through a TDataSetProvider to a stored table, row by row.

#include "DataSet.h"

#include <QHash>
#include <QSet>

class TTable;

struct TIndexDef {
    QString Name;
    QString Fields; // "a;b"
    bool Unique = false;
};

enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

struct TPacketRow {
    qint64 SourceId = 0; // the stored row (rowid); 0 for a row not stored yet
    QVector<QVariant> Values;
    TUpdateStatus Status = TUpdateStatus::usUnmodified;
    QVector<QVariant> Original; // values as stored, for a modified row
    qint64 Seq = 0;             // order of the change in the log
};

// Its members move as plain bytes: a growing list of rows is moved, not copied.
Q_DECLARE_TYPEINFO(TPacketRow, Q_RELOCATABLE_TYPE);

// A table's content as one value (implicitly shared: copying is cheap).
struct TDataPacket {
    TFieldDefs Defs;
    QVector<TIndexDef> Indexes;
    QVector<TPacketRow> Rows;    // storage order; includes changes not written back
    QVector<TPacketRow> Deleted; // deleted rows not yet written back
    bool IsEmpty() const { return Defs.isEmpty(); }
};

class TMemoryDataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TMemoryDataSet(QObject* owner = nullptr) : TDataSet(owner) {}
    const QVector<TIndexDef>& IndexDefs() const { return FIndexDefs; }
    void SetIndexDefs(const QVector<TIndexDef>& defs) { FIndexDefs = defs; }
    // A row's place in storage order (the order of its data packet), -1 for
    // an unknown bookmark; and the bookmark of the row at such a place, so a
    // copy loaded from this dataset's packet can find the same row.
    int StorageIndexOf(const TBookmark& bookmark) const;
    TBookmark BookmarkAtStorageIndex(int index) const;
    // The stored row (rowid) of the row at a place in storage order; 0 for a
    // row not stored yet or an unknown place.
    qint64 SourceIdAtStorageIndex(int index) const;

protected:
    int InternalRecordCount() const override { return int(FView.size()); }
    void InternalGetRow(int index, TRecordBuffer& buffer) override;
    const QVector<QVariant>& RowData(int index, TRecordBuffer&) override { return FRows.at(FView.at(index)).Values; }
    int InternalPost(TRecordBuffer& buffer, bool inserting, int insertIndex) override;
    void InternalDelete(int index) override;
    void InternalReload() override { RebuildView(); }
    void InternalClose() override;
    int IndexOfId(qint64 id) const override;
    QStringList IndexFieldsOfName(const QString& indexName) const override;
    // Change-log hooks, with the row's place in storage order.
    virtual void RowChanged(int /*at*/, bool /*inserting*/) {}
    virtual void RowDeleted(int /*at*/) {}

    void RebuildView(); // range, filter, order
    // A filter made anew (its dates are read in the formats of the moment)
    // makes every view anew.
    void FilterChanged() override {
        FRangeViews.clear();
        TDataSet::FilterChanged();
    }
    // The rows (storage indexes) that may be visible, when a storage can
    // name fewer than all; each is checked all the same.
    virtual bool ViewCandidates(QVector<int>& /*rows*/) { return false; }
    void PlaceRow(int at); // the view after one row changed
    void LoadRows(const QVector<TPacketRow>& rows);
    // The rows held from now on, each with a new identity; the view is not
    // made yet.
    void HoldRows(const QVector<TPacketRow>& rows);
    void InsertRow(int at, const TPacketRow& row, qint64 id);
    void RemoveRow(int at);
    int StorageIndexOfId(qint64 id) const;
    int StorageIndexOfSourceId(qint64 sourceId) const; // -1 when no row holds that stored row
    int ViewIndexOfStorage(int at) const;              // -1 when the view does not show it

    struct TViewRule;
    TViewRule ViewRule() const;
    bool Visible(const TViewRule& rule, const QVector<QVariant>& values) const;
    bool ViewLess(const TViewRule& rule, int a, int b) const;
    // Puts the view in the rule's order; false (the view untouched) when an
    // order field holds values it cannot rank (texts beside numbers, NaN).
    bool SortViewByRanks(const TViewRule& rule);
    // Every change of the rows held (their values, their number, their
    // place) goes through here: what is kept about them is made anew.
    void RowsChanged() {
        FOrderedValid = false;
        FRangeViews.clear();
    }

    // The rows in storage order, shared with the packet they came from until
    // one of them changes: opening on a cached packet copies no row. Read
    // them through const (at()), or a read copies them all. Beside them each
    // row's memory identity, its bookmark.
    QVector<TPacketRow> FRows;
    QVector<qint64> FRowIds;
    QVector<int> FView; // visible rows in order, as indexes into FRows
    QVector<TIndexDef> FIndexDefs;
    qint64 FNextId = 1;

private:
    // A detail held whole (a model table following its master) shows one
    // master's range after another: every row in the order, kept while the
    // rows and the order stay, gives each range by a binary search.
    bool RangeFromOrder(const TViewRule& rule);
    QVector<int> FOrdered;      // every row (storage index) in the order
    QVector<int> FOrderedSlots; // the order it follows
    bool FOrderedValid = false;
    // The views of the ranges shown last, with the filter they were made with.
    struct TRangeView {
        QVariantList Values;
        QVector<int> OrderSlots;
        QString Filter; // the filter text while filtering, else none
        bool Filtering = false;
        TFilterOptions Options = 0;
        QVector<int> View;
    };
    QVector<TRangeView> FRangeViews;
};

enum class TUpdateKind { ukModify, ukInsert, ukDelete };
// Skip keeps the change in the log; Abort stops the write-back; Correct
// writes the values as edited; Cancel takes the change back; Refresh takes it
// back and shows the row as it is stored now.
enum class TReconcileAction { raSkip, raAbort, raCorrect, raCancel, raRefresh };

// What the update-error hook sees of a row that could not be written back.
struct TReconcileError {
    TUpdateKind UpdateKind = TUpdateKind::ukModify;
    QString Message;
    TFieldDefs Defs;
    QVector<QVariant> Values;   // the row's values; the "correct" action writes these
    QVector<QVariant> Original; // the values as they were stored
};
using TReconcileErrorEvent = std::function<TReconcileAction(TDataSet* DataSet, TReconcileError& Error)>;

// Hands the content of a stored table to an in-memory dataset and writes the
// in-memory changes back to it.
class TDataSetProvider : public TComponent {
    Q_OBJECT
public:
    explicit TDataSetProvider(QObject* owner = nullptr) : TComponent(owner) {}
    // Out of line: TTable is only declared here, so the header stands alone.
    TTable* DataSet() const;
    void SetDataSet(TTable* table);
    TDataPacket GetData(); // opens the table when closed; its visible rows
    int FetchCount() const { return FFetchCount; } // how often GetData read the table
    qint64 InsertRow(const TFieldDefs& defs, const QVector<QVariant>& values);
    void UpdateRow(qint64 id, const TFieldDefs& defs, const QVector<QVariant>& values, const QVector<QVariant>& original);
    void DeleteRow(qint64 id);
    // The row as it is stored now; false when it is gone.
    bool ReadRow(qint64 id, QVector<QVariant>& values);

private:
    QPointer<TTable> FDataSet;
    int FFetchCount = 0;
};

class TClientDataSet : public TMemoryDataSet {
    Q_OBJECT
public:
    explicit TClientDataSet(QObject* owner = nullptr) : TMemoryDataSet(owner) {}

    TDataSetProvider* Provider() const { return FProvider; }
    void SetProvider(TDataSetProvider* provider) { FProvider = provider; }

    // The content with the changes not written back; loading it opens the
    // dataset on it.
    TDataPacket Data() const;
    void SetData(const TDataPacket& packet);
    // An empty in-memory table of these columns.
    void CreateDataSet(const TFieldDefs& defs);
    // Whether Refill takes the packet: the dataset is open and browsing with
    // no change waiting, and the packet has its columns and indexes and
    // holds stored rows only, no change of its own.
    virtual bool CanRefill(const TDataPacket& packet) const;
    // The packet's rows in place of the rows held, without closing: as a
    // refresh, the view is built again and the current row kept where it
    // can be (its calculated fields computed again), and the views are told
    // once. When the packet holds the same stored rows in the same order,
    // every row keeps its bookmark. EDatabaseError when CanRefill refuses.
    virtual void Refill(const TDataPacket& packet);
    // Whether ReplaceRows takes the packet: as CanRefill, but its indexes
    // need only cover the same fields alike, under names of their own, and
    // the view is not ordered by an index's name.
    bool CanReplaceRows(const TDataPacket& packet) const;
    // Another table's rows of the same columns in place of the rows held,
    // without closing: as after an open, every row is new, the indexes are
    // the packet's and the cursor stands on the first; the views are told
    // once, with the refresh events around it. EDatabaseError when
    // CanReplaceRows refuses.
    void ReplaceRows(const TDataPacket& packet);

    int ChangeCount() const;
    void MergeChangeLog(); // the changes count as stored
    void CancelUpdates();  // back to the stored values
    // Writes the changes back in the order they were made, in one
    // transaction; stops when more than maxErrors rows fail (-1: never).
    // Without an OnReconcileError hook the first failure is raised with the
    // engine's message and nothing is written. Returns the number of failed
    // rows; they stay in the change log.
    int ApplyUpdates(int maxErrors);
    // The engine's message of the first row the last ApplyUpdates could not write.
    const QString& UpdateError() const { return FUpdateError; }
    TReconcileErrorEvent OnReconcileError;

protected:
    void InternalInitFieldDefs() override;
    void InternalOpen() override;
    void InternalClose() override;
    void InternalRefresh() override;
    void RowChanged(int at, bool inserting) override;
    void RowDeleted(int at) override;

private:
    TDataPacket FPending; // set by SetData for the next open
    bool FHasPending = false;
    void LocalReload(); // re-sorts and re-filters without fetching
    void CountPending();
    // The checks and the body of Refill and ReplaceRows.
    bool FitsInPlace(const TDataPacket& packet, bool sameTable) const;
    void FillInPlace(const TDataPacket& packet, bool sameTable);
    QSet<qint64> FPendingIds; // rows inserted or modified and not written back
    QVector<TPacketRow> FDeleted;
    QString FUpdateError;
    qint64 FSeq = 0;
    QPointer<TDataSetProvider> FProvider;
};
