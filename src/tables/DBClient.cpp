#include "DBClient.h"

#include "DBTables.h"
#include "DataFilter.h"
#include "HeldKind.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

// ---------------------------------------------------------------- TMemoryDataSet

void TMemoryDataSet::InternalGetRow(int index, TRecordBuffer& buffer) {
    const int at = FView.at(index);
    buffer.Id = FRowIds.at(at);
    buffer.Data = FRows.at(at).Values;
}

void TMemoryDataSet::InternalClose() {
    FRows.clear();
    FRowIds.clear();
    FView.clear();
    RowsChanged();
}

// Rows get their identities in storage order as they are loaded and
// appended, so a binary search finds nearly every one; a row inserted amid
// the others is found by the scan behind it.
int TMemoryDataSet::StorageIndexOfId(qint64 id) const {
    const auto pos = std::lower_bound(FRowIds.begin(), FRowIds.end(), id);
    if (pos != FRowIds.end() && *pos == id)
        return int(pos - FRowIds.begin());
    return int(FRowIds.indexOf(id));
}

// A whole table is held in the store's row order, so the same holds for the
// stored rows; a detail's range and an unstored row go by the scan.
int TMemoryDataSet::StorageIndexOfSourceId(qint64 sourceId) const {
    if (sourceId == 0)
        return -1;
    const auto pos = std::lower_bound(FRows.begin(), FRows.end(), sourceId,
                                      [](const TPacketRow& row, qint64 v) { return row.SourceId < v; });
    if (pos != FRows.end() && pos->SourceId == sourceId)
        return int(pos - FRows.begin());
    for (int i = 0; i < FRows.size(); ++i)
        if (FRows[i].SourceId == sourceId)
            return i;
    return -1;
}

// The view is in its order, so a row's place is found by a binary search on
// its values; a row the view does not hold (or a view not in order yet) is
// looked for row by row.
int TMemoryDataSet::ViewIndexOfStorage(int at) const {
    if (at < 0 || at >= FRows.size())
        return -1;
    QVector<int> orderSlots;
    bool ordered = true;
    for (const QString& name : OrderFieldNames()) {
        const int slot = DataIndexOfField(name);
        ordered = ordered && slot >= 0;
        orderSlots << slot;
    }
    if (ordered) {
        const auto less = [&](int a, int b) {
            for (int slot : orderSlots) {
                const int c = CompareValues(FRows[a].Values[slot], FRows[b].Values[slot]);
                if (c != 0)
                    return c < 0;
            }
            return a < b;
        };
        const auto pos = std::lower_bound(FView.begin(), FView.end(), at, less);
        if (pos != FView.end() && *pos == at)
            return int(pos - FView.begin());
    }
    return int(FView.indexOf(at));
}

int TMemoryDataSet::StorageIndexOf(const TBookmark& bookmark) const {
    return Active() && bookmark.isValid() ? StorageIndexOfId(bookmark.toLongLong()) : -1;
}

qint64 TMemoryDataSet::SourceIdAtStorageIndex(int index) const {
    return index >= 0 && index < FRows.size() ? FRows[index].SourceId : 0;
}

TDataSet::TBookmark TMemoryDataSet::BookmarkAtStorageIndex(int index) const {
    return Active() && index >= 0 && index < FRows.size() ? TBookmark(FRowIds[index]) : TBookmark();
}

int TMemoryDataSet::IndexOfId(qint64 id) const { return ViewIndexOfStorage(StorageIndexOfId(id)); }

QStringList TMemoryDataSet::IndexFieldsOfName(const QString& indexName) const {
    for (const TIndexDef& def : FIndexDefs)
        if (SameName(def.Name, indexName))
            return SplitFieldNames(def.Fields);
    return TDataSet::IndexFieldsOfName(indexName);
}

void TMemoryDataSet::LoadRows(const QVector<TPacketRow>& rows) {
    HoldRows(rows);
    RebuildView();
}

void TMemoryDataSet::HoldRows(const QVector<TPacketRow>& rows) {
    RowsChanged();
    FRows = rows;
    // A packet made in memory may hold fewer values than columns; a resize
    // to the same size would copy the values.
    const qsizetype columns = FFieldDefs.size();
    if (std::any_of(rows.cbegin(), rows.cend(), [&](const TPacketRow& row) { return row.Values.size() != columns; }))
        for (TPacketRow& row : FRows)
            if (row.Values.size() != columns)
                row.Values.resize(columns);
    FRowIds.resize(FRows.size());
    std::iota(FRowIds.begin(), FRowIds.end(), FNextId);
    FNextId += FRows.size();
}

void TMemoryDataSet::InsertRow(int at, const TPacketRow& row, qint64 id) {
    FRows.insert(at, row);
    FRowIds.insert(at, id);
}

void TMemoryDataSet::RemoveRow(int at) {
    FRows.remove(at);
    FRowIds.remove(at);
}

// The range, filter and order of the view, resolved once per use.
struct TMemoryDataSet::TViewRule {
    bool Ranged = false;
    QVariantList RangeValues;
    QVector<int> RangeSlots, OrderSlots;
    const TFilterExpr* Filter = nullptr;
};

TMemoryDataSet::TViewRule TMemoryDataSet::ViewRule() const {
    TViewRule rule;
    QStringList rangeFields;
    rule.Ranged = MasterRange(rangeFields, rule.RangeValues);
    for (const QString& name : rangeFields) {
        const int slot = DataIndexOfField(name);
        if (slot < 0)
            DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        rule.RangeSlots << slot;
    }
    for (const QString& name : OrderFieldNames()) {
        const int slot = DataIndexOfField(name);
        if (slot < 0)
            DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        rule.OrderSlots << slot;
    }
    rule.Filter = ActiveFilter();
    return rule;
}

bool TMemoryDataSet::Visible(const TViewRule& rule, const QVector<QVariant>& values) const {
    if (rule.Ranged)
        for (int k = 0; k < rule.RangeSlots.size(); ++k) {
            const QVariant& want = rule.RangeValues[k];
            const QVariant& have = values[rule.RangeSlots[k]];
            if (!HeldKind(want) || !HeldKind(have) || CompareValues(have, want) != 0)
                return false;
        }
    return !rule.Filter || rule.Filter->Evaluate(values);
}

// In order, rows of equal keys in storage order (as the stable sort leaves them).
bool TMemoryDataSet::ViewLess(const TViewRule& rule, int a, int b) const {
    for (int slot : rule.OrderSlots) {
        const int c = CompareValues(FRows[a].Values[slot], FRows[b].Values[slot]);
        if (c != 0)
            return c < 0;
    }
    return a < b;
}

namespace {
// Below this many rows comparing the values where they are held is quick
// enough; above it ranking them first pays.
constexpr int RankedSortRows = 2000;
}

// The rows of the range, in order: the view is the slice of the rows in
// order whose leading order fields hold the master's values, each row of it
// checked as any other. Only where the range is on the leading order fields
// (as a master link makes it) and more rows are held than a range shows,
// yet few enough (a model table) for all of them to be put in order at once.
bool TMemoryDataSet::RangeFromOrder(const TViewRule& rule) {
    const int keys = int(rule.RangeSlots.size());
    if (!rule.Ranged || keys == 0 || rule.OrderSlots.size() < keys || FRows.size() < 64 ||
        FRows.size() >= RankedSortRows)
        return false;
    for (int k = 0; k < keys; ++k) {
        if (rule.RangeSlots[k] != rule.OrderSlots[k])
            return false;
        // Whole numbers and texts only: a number that is none (NaN) has no place in an order.
        const TFieldType type = FFieldDefs[rule.RangeSlots[k]].DataType;
        if (type == TFieldType::ftFloat || type == TFieldType::ftDateTime)
            return false;
    }
    for (const QVariant& want : rule.RangeValues)
        if (!HeldKind(want))
            return true; // a range of no value shows no row
    if (!FOrderedValid || FOrderedSlots != rule.OrderSlots) {
        FOrdered.resize(FRows.size());
        for (int i = 0; i < FRows.size(); ++i)
            FOrdered[i] = i;
        std::stable_sort(FOrdered.begin(), FOrdered.end(), [&](int a, int b) { return ViewLess(rule, a, b); });
        FOrderedSlots = rule.OrderSlots;
        FOrderedValid = true;
    }
    // Going back to a range shown a moment ago (another patient's group)
    // takes its view as it was made: the rows, the order and the filter are the same.
    const bool filtering = rule.Filter != nullptr;
    const auto sameRange = [&](const TRangeView& seen) {
        if (seen.Filtering != filtering || seen.OrderSlots != rule.OrderSlots ||
            (filtering && (seen.Filter != Filter() || seen.Options != FilterOptions())))
            return false;
        for (int k = 0; k < keys; ++k)
            if (HeldKind(seen.Values[k]) != HeldKind(rule.RangeValues[k]) ||
                CompareValues(seen.Values[k], rule.RangeValues[k]) != 0)
                return false;
        return true;
    };
    for (const TRangeView& seen : FRangeViews)
        if (sameRange(seen)) {
            FView = seen.View;
            return true;
        }
    const auto compare = [&](int at) {
        for (int k = 0; k < keys; ++k)
            if (const int c = CompareValues(FRows.at(at).Values[rule.OrderSlots[k]], rule.RangeValues[k]))
                return c;
        return 0;
    };
    auto from = std::partition_point(FOrdered.cbegin(), FOrdered.cend(), [&](int at) { return compare(at) < 0; });
    const auto to = std::partition_point(from, FOrdered.cend(), [&](int at) { return compare(at) <= 0; });
    for (; from != to; ++from)
        if (Visible(rule, FRows.at(*from).Values))
            FView.append(*from);
    if (FRangeViews.size() >= 8)
        FRangeViews.removeFirst();
    FRangeViews.append({rule.RangeValues, rule.OrderSlots, filtering ? Filter() : QString(), filtering,
                        FilterOptions(), FView});
    return true;
}

void TMemoryDataSet::RebuildView() {
    FView.clear();
    const TViewRule rule = ViewRule();
    QVector<int> candidates;
    if (RangeFromOrder(rule))
        return; // in order already
    if (ViewCandidates(candidates)) {
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        for (int i : candidates)
            if (Visible(rule, FRows.at(i).Values))
                FView.append(i);
    } else if (!rule.Ranged && !rule.Filter) {
        FView.resize(FRows.size());
        std::iota(FView.begin(), FView.end(), 0);
    } else {
        FView.reserve(FRows.size());
        for (int i = 0; i < FRows.size(); ++i)
            if (Visible(rule, FRows.at(i).Values))
                FView.append(i);
    }
    // Rows read from the store come mostly in order already.
    const auto less = [&](int a, int b) { return ViewLess(rule, a, b); };
    if (rule.OrderSlots.isEmpty() || std::is_sorted(FView.begin(), FView.end(), less))
        return;
    if (FView.size() < RankedSortRows || !SortViewByRanks(rule))
        std::stable_sort(FView.begin(), FView.end(), less);
}

// A large view is sorted on each row's rank in every order field, found
// once per field and kept side by side: comparing the values themselves
// reaches each row's values through allocations of their own, a cache miss
// for each of the n log n comparisons, which on a table of a practice's
// patients cost a second. The ranks give the order CompareValues gives
// (texts case-sensitive, numbers by value, empty first), and equal keys
// keep storage order, as the stable sort of the values does.
bool TMemoryDataSet::SortViewByRanks(const TViewRule& rule) {
    const int count = int(FView.size());
    const int fields = int(rule.OrderSlots.size());
    // The rows in storage order, so their values are read one after the
    // other; a row's place among them then breaks ties.
    QVector<int> rows = FView;
    std::sort(rows.begin(), rows.end());
    QVector<int> ranks(qsizetype(count) * fields, 0); // 0 is the empty value
    const auto rankAt = [&](int position, int field) -> int& { return ranks[qsizetype(position) * fields + field]; };
    for (int k = 0; k < fields; ++k) {
        const int slot = rule.OrderSlots[k];
        // Texts are ranked once each (a column of names holds few), numbers
        // by their value, copied side by side with their row's place.
        QVector<QVariant> texts;
        QHash<QString, int> textIndex;
        QVector<int> textOf(count, -1);
        QVector<QPair<double, int>> numbers;
        for (int i = 0; i < count; ++i) {
            const QVariant& value = FRows.at(rows[i]).Values[slot];
            if (!value.isValid() || value.isNull())
                continue;
            if (value.metaType().id() == QMetaType::QString) {
                const QString& text = *static_cast<const QString*>(value.constData());
                auto it = textIndex.constFind(text);
                if (it == textIndex.cend()) {
                    it = textIndex.insert(text, int(texts.size()));
                    texts << value;
                }
                textOf[i] = *it;
            } else {
                const double number = CompareNumber(value);
                if (std::isnan(number))
                    return false; // neither less, greater nor equal
                numbers << qMakePair(number, i);
            }
        }
        // A text beside a number compares by its text form, an order ranks
        // cannot follow.
        if (!texts.isEmpty() && !numbers.isEmpty())
            return false;
        if (!texts.isEmpty()) {
            QVector<int> order(texts.size());
            std::iota(order.begin(), order.end(), 0);
            std::sort(order.begin(), order.end(), [&](int a, int b) { return CompareValues(texts[a], texts[b]) < 0; });
            QVector<int> rankOf(texts.size());
            int rank = 0;
            for (int j = 0; j < order.size(); ++j) {
                if (j == 0 || CompareValues(texts[order[j - 1]], texts[order[j]]) != 0)
                    ++rank;
                rankOf[order[j]] = rank;
            }
            for (int i = 0; i < count; ++i)
                if (textOf[i] >= 0)
                    rankAt(i, k) = rankOf[textOf[i]];
        } else {
            std::sort(numbers.begin(), numbers.end());
            int rank = 0;
            for (int j = 0; j < numbers.size(); ++j) {
                if (j == 0 || numbers[j - 1].first < numbers[j].first)
                    ++rank;
                rankAt(numbers[j].second, k) = rank;
            }
        }
    }
    // One key per row where the ranks and the place fit in 64 bits, as they
    // do for a practice's patients; else the ranks compared field by field.
    QVector<int> widths;
    int width = 0;
    for (int k = 0; k < fields; ++k) {
        int most = 0;
        for (int i = 0; i < count; ++i)
            most = qMax(most, rankAt(i, k));
        widths << int(std::bit_width(unsigned(most)));
        width += widths.last();
    }
    const int placeWidth = int(std::bit_width(unsigned(count)));
    if (width + placeWidth <= 64) {
        QVector<quint64> keys(count);
        for (int i = 0; i < count; ++i) {
            quint64 key = 0;
            for (int k = 0; k < fields; ++k)
                key = (key << widths[k]) | quint64(rankAt(i, k));
            keys[i] = (key << placeWidth) | quint64(i);
        }
        std::sort(keys.begin(), keys.end());
        const quint64 placeMask = (quint64(1) << placeWidth) - 1;
        for (int i = 0; i < count; ++i)
            FView[i] = rows[int(keys[i] & placeMask)];
        return true;
    }
    QVector<int> positions(count);
    std::iota(positions.begin(), positions.end(), 0);
    std::sort(positions.begin(), positions.end(), [&](int a, int b) {
        const int* x = ranks.constData() + qsizetype(a) * fields;
        const int* y = ranks.constData() + qsizetype(b) * fields;
        for (int k = 0; k < fields; ++k)
            if (x[k] != y[k])
                return x[k] < y[k];
        return a < b;
    });
    for (int i = 0; i < count; ++i)
        FView[i] = rows[positions[i]];
    return true;
}

// One row changed: it leaves its place and takes the one its values give,
// without rebuilding the view of every row.
void TMemoryDataSet::PlaceRow(int at) {
    const TViewRule rule = ViewRule();
    FView.removeOne(at);
    if (!Visible(rule, FRows.at(at).Values))
        return;
    const auto pos = std::lower_bound(FView.begin(), FView.end(), at, [&](int a, int b) { return ViewLess(rule, a, b); });
    FView.insert(pos, at);
}

int TMemoryDataSet::InternalPost(TRecordBuffer& buffer, bool inserting, int insertIndex) {
    qint64 id = buffer.Id;
    int at = -1;
    if (inserting) {
        TPacketRow row;
        row.Values = buffer.Data;
        id = FNextId++;
        at = int(FRows.size());
        // Without an order a row inserted in the middle stays where it was put.
        if (OrderFieldNames().isEmpty() && insertIndex >= 0 && insertIndex < FView.size())
            at = FView[insertIndex];
        InsertRow(at, row, id);
        for (int& index : FView)
            if (index >= at)
                ++index;
        RowChanged(at, true);
        RowsChanged();
    } else {
        at = StorageIndexOfId(id);
        if (at < 0)
            DatabaseError(QStringLiteral("Record not found"));
        TPacketRow& row = FRows[at];
        if (row.Status == TUpdateStatus::usUnmodified)
            row.Original = row.Values;
        row.Values = buffer.Data;
        RowChanged(at, false);
        RowsChanged();
    }
    PlaceRow(at);
    return IndexOfId(id);
}

void TMemoryDataSet::InternalDelete(int index) {
    const int at = FView[index];
    RowDeleted(at);
    RemoveRow(at);
    RowsChanged();
    FView.remove(index);
    for (int& i : FView)
        if (i > at)
            --i;
}

// ---------------------------------------------------------------- provider

TTable* TDataSetProvider::DataSet() const { return FDataSet; }
void TDataSetProvider::SetDataSet(TTable* table) { FDataSet = table; }

TDataPacket TDataSetProvider::GetData() {
    if (!FDataSet)
        throw EDatabaseError(QStringLiteral("Missing data provider or data packet"));
    ++FFetchCount;
    return FDataSet->ReadPacket();
}

qint64 TDataSetProvider::InsertRow(const TFieldDefs& defs, const QVector<QVariant>& values) {
    return FDataSet->InsertRow(defs, values);
}

void TDataSetProvider::UpdateRow(qint64 id, const TFieldDefs& defs, const QVector<QVariant>& values,
                                 const QVector<QVariant>& original) {
    TFieldDefs changedDefs;
    QVector<QVariant> changed;
    for (int i = 0; i < defs.size(); ++i)
        if (values.value(i) != original.value(i) || values.value(i).isNull() != original.value(i).isNull()) {
            changedDefs << defs[i];
            changed << values.value(i);
        }
    if (!changedDefs.isEmpty())
        FDataSet->UpdateRow(id, changedDefs, changed);
}

void TDataSetProvider::DeleteRow(qint64 id) { FDataSet->DeleteRow(id); }

bool TDataSetProvider::ReadRow(qint64 id, QVector<QVariant>& values) { return FDataSet->ReadStoredRow(id, values); }

// ---------------------------------------------------------------- TClientDataSet

void TClientDataSet::SetData(const TDataPacket& packet) {
    Close();
    FPending = packet;
    FHasPending = true;
    Open();
}

static bool SameDefs(const TFieldDefs& a, const TFieldDefs& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].DataType != b[i].DataType || a[i].Size != b[i].Size ||
            a[i].Required != b[i].Required)
            return false;
    return true;
}

// Each table names its indexes after itself: another table's are the same
// when they cover the same fields alike.
static bool SameIndexes(const QVector<TIndexDef>& a, const QVector<TIndexDef>& b, bool byName) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if ((byName && a[i].Name != b[i].Name) || a[i].Fields != b[i].Fields || a[i].Unique != b[i].Unique)
            return false;
    return true;
}

bool TClientDataSet::FitsInPlace(const TDataPacket& packet, bool sameTable) const {
    if (!Active() || State() != TDataSetState::dsBrowse || ChangeCount() > 0 || !packet.Deleted.isEmpty())
        return false;
    if (!SameDefs(packet.Defs, FFieldDefs) || !SameIndexes(packet.Indexes, FIndexDefs, sameTable))
        return false;
    // A view ordered by an index's name would not find it in another table.
    if (!sameTable && !IndexName().isEmpty())
        return false;
    return std::all_of(packet.Rows.begin(), packet.Rows.end(),
                       [](const TPacketRow& row) { return row.Status == TUpdateStatus::usUnmodified; });
}

bool TClientDataSet::CanRefill(const TDataPacket& packet) const { return FitsInPlace(packet, true); }

bool TClientDataSet::CanReplaceRows(const TDataPacket& packet) const { return FitsInPlace(packet, false); }

void TClientDataSet::Refill(const TDataPacket& packet) { FillInPlace(packet, true); }

void TClientDataSet::ReplaceRows(const TDataPacket& packet) { FillInPlace(packet, false); }

void TClientDataSet::FillInPlace(const TDataPacket& packet, bool sameTable) {
    if (!(sameTable ? CanRefill(packet) : CanReplaceRows(packet)))
        DatabaseError(QStringLiteral("The data packet cannot be loaded in place"));
    if (BeforeRefresh)
        BeforeRefresh(this);
    FSeq = 0;
    for (const TPacketRow& row : packet.Rows)
        FSeq = qMax(FSeq, row.Seq);
    if (sameTable) {
        bool sameRows = packet.Rows.size() == FRows.size();
        for (int i = 0; sameRows && i < FRows.size(); ++i)
            sameRows = FRows.at(i).SourceId != 0 && FRows.at(i).SourceId == packet.Rows[i].SourceId;
        const QVector<qint64> ids = FRowIds;
        HoldRows(packet.Rows);
        if (sameRows)
            FRowIds = ids;
        RebuildView();
        ViewChanged();
    } else {
        FIndexDefs = packet.Indexes;
        LoadRows(packet.Rows);
        ShowFirstRow();
    }
    if (AfterRefresh)
        AfterRefresh(this);
}

void TClientDataSet::CreateDataSet(const TFieldDefs& defs) {
    TDataPacket packet;
    packet.Defs = defs;
    SetData(packet);
}

void TClientDataSet::InternalInitFieldDefs() {
    if (!FHasPending) {
        if (!FProvider)
            DatabaseError(QStringLiteral("Missing data provider or data packet"));
        FPending = FProvider->GetData();
        FHasPending = true;
    }
    FFieldDefs = FPending.Defs;
    FIndexDefs = FPending.Indexes;
}

void TClientDataSet::InternalOpen() {
    FDeleted = FPending.Deleted;
    FSeq = 0;
    // Read through const: the rows are shared with the store's cached packet,
    // and a non-const walk would copy them all.
    for (const TPacketRow& row : std::as_const(FPending.Rows))
        FSeq = qMax(FSeq, row.Seq);
    for (const TPacketRow& row : std::as_const(FDeleted))
        FSeq = qMax(FSeq, row.Seq);
    LoadRows(FPending.Rows);
    CountPending();
    FPending = TDataPacket();
    FHasPending = false;
}

void TClientDataSet::CountPending() {
    FPendingIds.clear();
    for (int i = 0; i < FRows.size(); ++i)
        if (FRows.at(i).Status != TUpdateStatus::usUnmodified)
            FPendingIds.insert(FRowIds.at(i));
}

void TClientDataSet::InternalClose() {
    TMemoryDataSet::InternalClose();
    FDeleted.clear();
    FPendingIds.clear();
    FPending = TDataPacket();
    FHasPending = false;
}

void TClientDataSet::InternalRefresh() {
    if (FProvider && FProvider->DataSet()) {
        if (ChangeCount() > 0)
            DatabaseError(QStringLiteral("Must apply updates before refreshing data"));
        TDataPacket packet = FProvider->GetData();
        FDeleted.clear();
        LoadRows(packet.Rows);
        CountPending();
        return;
    }
    RebuildView();
}

TDataPacket TClientDataSet::Data() const {
    TDataPacket packet;
    if (!Active())
        return packet;
    packet.Defs = FFieldDefs;
    packet.Indexes = FIndexDefs;
    packet.Rows = FRows;
    packet.Deleted = FDeleted;
    // The row being edited counts as it stands.
    return packet;
}

void TClientDataSet::RowChanged(int at, bool inserting) {
    FPendingIds.insert(FRowIds.at(at));
    TPacketRow& row = FRows[at];
    if (inserting) {
        row.Status = TUpdateStatus::usInserted;
        row.SourceId = 0;
    } else if (row.Status == TUpdateStatus::usUnmodified) {
        row.Status = TUpdateStatus::usModified;
    }
    row.Seq = ++FSeq;
}

void TClientDataSet::RowDeleted(int at) {
    FPendingIds.remove(FRowIds.at(at)); // leaves the rows; a stored one waits in FDeleted
    if (FRows.at(at).Status == TUpdateStatus::usInserted)
        return; // never stored: nothing to write back
    TPacketRow gone = FRows.at(at);
    if (gone.Status == TUpdateStatus::usUnmodified)
        gone.Original = gone.Values;
    gone.Status = TUpdateStatus::usDeleted;
    gone.Seq = ++FSeq;
    FDeleted.append(gone);
}

int TClientDataSet::ChangeCount() const { return Active() ? int(FDeleted.size() + FPendingIds.size()) : 0; }

void TClientDataSet::MergeChangeLog() {
    // Rows as read need nothing, and are not copied for it.
    const auto changed = [](const TPacketRow& row) { return row.Status != TUpdateStatus::usUnmodified; };
    if (std::any_of(FRows.cbegin(), FRows.cend(), changed))
        for (TPacketRow& row : FRows) {
            row.Status = TUpdateStatus::usUnmodified;
            row.Original.clear();
        }
    FDeleted.clear();
    FPendingIds.clear();
}

void TClientDataSet::CancelUpdates() {
    CheckActive();
    Cancel();
    QVector<TPacketRow> kept;
    QVector<qint64> keptIds;
    for (int i = 0; i < FRows.size(); ++i) {
        TPacketRow row = FRows.at(i);
        if (row.Status == TUpdateStatus::usInserted)
            continue;
        if (row.Status == TUpdateStatus::usModified)
            row.Values = row.Original;
        row.Status = TUpdateStatus::usUnmodified;
        row.Original.clear();
        kept.append(row);
        keptIds.append(FRowIds.at(i));
    }
    for (TPacketRow gone : std::as_const(FDeleted)) {
        gone.Values = gone.Original;
        gone.Status = TUpdateStatus::usUnmodified;
        gone.Original.clear();
        kept.append(gone);
        keptIds.append(FNextId++);
    }
    FDeleted.clear();
    FRows = kept;
    FRowIds = keptIds;
    RowsChanged();
    FPendingIds.clear();
    LocalReload();
}

void TClientDataSet::LocalReload() { Reload(); }

int TClientDataSet::ApplyUpdates(int maxErrors) {
    CheckActive();
    CheckBrowseMode();
    if (!FProvider || !FProvider->DataSet())
        DatabaseError(QStringLiteral("Missing data provider or data packet"));
    FUpdateError.clear();
    // The log in the order of the changes.
    struct TChange {
        qint64 Seq;
        qint64 RowId; // 0 for a deleted row
        int DeletedIndex;
    };
    QVector<TChange> changes;
    for (qint64 id : FPendingIds)
        changes.append({FRows.at(StorageIndexOfId(id)).Seq, id, -1});
    for (int i = 0; i < FDeleted.size(); ++i)
        changes.append({FDeleted[i].Seq, 0, i});
    std::sort(changes.begin(), changes.end(), [](const TChange& a, const TChange& b) { return a.Seq < b.Seq; });

    const int autoIncSlot = [&] {
        for (int i = 0; i < FFieldDefs.size(); ++i)
            if (FFieldDefs[i].DataType == TFieldType::ftAutoInc)
                return i;
        return -1;
    }();
    // What became of each change; the log learns of it only once the rows
    // are committed, so a failure leaves memory and store as they were.
    enum class TResult { Written, Cancelled, Refreshed };
    struct TOutcome {
        TChange Change;
        TResult Result;
        qint64 SourceId = 0;
        QVector<QVariant> Values; // written, or as stored now (refreshed)
        bool Stored = true;       // refreshed: the row still exists
    };
    QVector<TOutcome> outcomes;
    auto applyOutcomes = [&] {
        RowsChanged();
        QVector<int> goneDeletes;
        // A row written as it stood changes no view; one the store gave a
        // value takes its place by its order; a change taken back rebuilds it.
        QVector<qint64> placed;
        bool rebuild = false;
        for (const TOutcome& outcome : outcomes) {
            const TChange& change = outcome.Change;
            TPacketRow* row = change.DeletedIndex >= 0 ? &FDeleted[change.DeletedIndex]
                                                       : &FRows[StorageIndexOfId(change.RowId)];
            const TUpdateStatus status = row->Status;
            if (change.DeletedIndex >= 0)
                goneDeletes << change.DeletedIndex;
            else
                FPendingIds.remove(change.RowId);
            if (outcome.Result == TResult::Written) {
                if (status != TUpdateStatus::usDeleted) {
                    if (row->Values != outcome.Values)
                        placed << change.RowId;
                    row->SourceId = outcome.SourceId;
                    row->Values = outcome.Values;
                    row->Status = TUpdateStatus::usUnmodified;
                    row->Original.clear();
                }
                continue;
            }
            rebuild = true;
            // Taken back in memory: an insert goes; a modified or deleted row
            // is as it was stored, or as it is stored now (refreshed).
            if (status == TUpdateStatus::usInserted || !outcome.Stored) {
                if (status != TUpdateStatus::usDeleted)
                    RemoveRow(StorageIndexOfId(change.RowId));
                continue;
            }
            TPacketRow back = *row;
            back.Values = outcome.Result == TResult::Refreshed ? outcome.Values : row->Original;
            back.Values.resize(FFieldDefs.size());
            back.Status = TUpdateStatus::usUnmodified;
            back.Original.clear();
            if (status == TUpdateStatus::usDeleted) {
                InsertRow(int(FRows.size()), back, FNextId++);
            } else {
                *row = back;
            }
        }
        std::sort(goneDeletes.begin(), goneDeletes.end());
        for (int i = int(goneDeletes.size()) - 1; i >= 0; --i)
            FDeleted.remove(goneDeletes[i]);
        if (rebuild) {
            LocalReload();
        } else if (!placed.isEmpty()) {
            for (qint64 id : placed)
                PlaceRow(StorageIndexOfId(id));
            ViewChanged();
        }
    };

    TTransactionScope transaction(FProvider->DataSet()->Database());
    int errors = 0;
    try {
        bool stop = false;
        for (const TChange& change : changes) {
            if (stop)
                break;
            const TPacketRow& row =
                change.DeletedIndex >= 0 ? FDeleted.at(change.DeletedIndex) : FRows.at(StorageIndexOfId(change.RowId));
            const TUpdateKind kind = row.Status == TUpdateStatus::usInserted  ? TUpdateKind::ukInsert
                                     : row.Status == TUpdateStatus::usDeleted ? TUpdateKind::ukDelete
                                                                              : TUpdateKind::ukModify;
            QVector<QVariant> values = row.Values;
            for (int attempt = 0;; ++attempt) {
                try {
                    TOutcome outcome{change, TResult::Written, row.SourceId, values};
                    switch (kind) {
                    case TUpdateKind::ukInsert:
                        outcome.SourceId = FProvider->InsertRow(FFieldDefs, values);
                        if (autoIncSlot >= 0 && (!values[autoIncSlot].isValid() || values[autoIncSlot].isNull()))
                            outcome.Values[autoIncSlot] = int(outcome.SourceId);
                        break;
                    case TUpdateKind::ukModify:
                        FProvider->UpdateRow(row.SourceId, FFieldDefs, values, row.Original);
                        break;
                    case TUpdateKind::ukDelete: FProvider->DeleteRow(row.SourceId); break;
                    }
                    outcomes << outcome;
                    break;
                } catch (const EDatabaseError& error) {
                    if (FUpdateError.isEmpty())
                        FUpdateError = error.Message();
                    // Without a hook the safe default: stop, keep the change, tell the caller.
                    if (!OnReconcileError)
                        throw;
                    TReconcileError info;
                    info.UpdateKind = kind;
                    info.Message = error.Message();
                    info.Defs = FFieldDefs;
                    info.Values = values;
                    info.Original = row.Original;
                    const TReconcileAction action = OnReconcileError(this, info);
                    if (action == TReconcileAction::raCorrect && attempt == 0) {
                        values = info.Values;
                        continue;
                    }
                    if (action == TReconcileAction::raCancel) {
                        outcomes << TOutcome{change, TResult::Cancelled, 0, {}};
                        break;
                    }
                    if (action == TReconcileAction::raRefresh) {
                        TOutcome outcome{change, TResult::Refreshed, 0, {}};
                        if (kind != TUpdateKind::ukInsert)
                            outcome.Stored = FProvider->ReadRow(row.SourceId, outcome.Values);
                        outcomes << outcome;
                        break;
                    }
                    ++errors;
                    stop = action == TReconcileAction::raAbort || (maxErrors >= 0 && errors > maxErrors);
                    break; // skip: the change stays in the log
                }
            }
        }
    } catch (...) {
        // Inside the caller's transaction the rows written so far stay
        // written until the caller decides, so the log must know them.
        if (!transaction.Owns())
            applyOutcomes();
        throw;
    }
    transaction.Commit();
    applyOutcomes();
    return errors;
}
