/*
 * TTable is a dataset over one SQLite table, with rows addressed by rowid. FIds holds the visible
 * rowids in the current order, under the master range and the filter. FCache maps rowid to values;
 * it is filled whole for up to 1000 rows, otherwise page by page on demand, and a
 * rowid-to-position index is rebuilt lazily. Column definitions, quoted names and the select list
 * are cached by stored table name and the database's schema generation. A post writes the row,
 * reads it back and places it by binary search, while ReadPacket builds detached snapshots and
 * keeps the last four reads.
 */
#include "Table.h"

#include "DBTables_p.h"
#include "DataFilter.h"

#include <QSet>
#include <algorithm>
#include <utility>

// ---------------------------------------------------------------- table

void TTable::CheckInactive() const {
    // Name and schema changes are refused while the table is open, because FIds and FCache belong
    // to the current table.
    if (Active())
        DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

// A new name forgets the stored spelling of the old one, so no write
// reaches the table the dataset named before.
void TTable::SetDatabaseName(const QString& name) {
    CheckInactive();
    FDatabaseName = name;
    // Clearing FDatabase makes Database() look the new name up on its next use. Clearing
    // FStoredName makes InternalInitFieldDefs resolve the table again, and the stored packets
    // belonged to the old table.
    FDatabase = nullptr;
    FStoredName.clear();
    FPacketReads.clear();
}

void TTable::SetTableName(const QString& name) {
    CheckInactive();
    FTableName = name;
    FStoredName.clear();
    FPacketReads.clear();
}

// An empty FStoredName means not resolved yet; resolving throws when the table does not exist.
const QString& TTable::StoredName() {
    if (FStoredName.isEmpty())
        InternalInitFieldDefs();
    return FStoredName;
}

// The database is looked up by name lazily and opened if it is not connected, so any caller of
// Database() can open the connection.
TDatabase* TTable::Database() const {
    if (!FDatabase)
        FDatabase = TDatabase::ByName(FDatabaseName);
    if (!FDatabase->Connected())
        FDatabase->Open();
    return FDatabase;
}

bool TTable::Exists() const { return Database()->TableExists(FTableName); }

// Example: index ByName on table Pat is created as "Pat:ByName", because SQLite index names must
// be unique across the whole database.
void TTable::CreateTable(const TFieldDefs& defs, const QVector<TIndexDef>& indexes) {
    CheckInactive();
    TDatabase* db = Database();
    QStringList columns;
    for (const TFieldDef& def : defs)
        columns << QuoteName(def.Name) + ' ' + DeclaredType(def);
    db->ExecSql(QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteName(FTableName), columns.join(", ")));
    for (const TIndexDef& index : indexes) {
        QStringList fields;
        for (const QString& f : SplitFieldNames(index.Fields))
            fields << QuoteName(f);
        db->ExecSql(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                        .arg(index.Unique ? "UNIQUE " : "", QuoteName(FTableName + ':' + index.Name),
                             QuoteName(FTableName), fields.join(", ")));
    }
    db->SchemaChanged();
}

void TTable::EmptyTable() {
    // Unlike creating or dropping, emptying is allowed while open; the open view is then reloaded.
    Database()->ExecSql(QStringLiteral("DELETE FROM %1").arg(QuoteName(FTableName)));
    if (Active())
        Refresh();
}

void TTable::DeleteTable() {
    CheckInactive();
    Database()->ExecSql(QStringLiteral("DROP TABLE %1").arg(QuoteName(FTableName)));
    Database()->SchemaChanged();
}

QVector<TIndexDef> TTable::IndexDefs() const {
    TDatabase* db = Database();
    // The index list is read again when the name is not resolved, when the schema generation has
    // moved, or when the cached list belongs to another stored name. Before resolution it uses
    // FTableName and leaves FIndexesOf empty, so the next call after resolution reads again.
    if (FStoredName.isEmpty() || FIndexesGeneration != db->SchemaGeneration() || FIndexesOf != FStoredName) {
        FIndexes = db->IndexesOf(FStoredName.isEmpty() ? FTableName : FStoredName);
        FIndexesOf = FStoredName;
        FIndexesGeneration = db->SchemaGeneration();
    }
    return FIndexes;
}

QStringList TTable::IndexFieldsOfName(const QString& indexName) const {
    for (const TIndexDef& def : IndexDefs())
        if (SameName(def.Name, indexName))
            return SplitFieldNames(def.Fields);
    return TDataSet::IndexFieldsOfName(indexName);
}

// A detail reads its source's columns on every master move: they are kept
// until the table is renamed or the database's schema changes.
void TTable::InternalInitFieldDefs() {
    TDatabase* db = Database();
    // Cache hit: FFieldDefs is restored from the untouched copy in FDefs.
    if (!FStoredName.isEmpty() && FDefsGeneration == db->SchemaGeneration() && FDefsOf == FStoredName) {
        FFieldDefs = FDefs;
        return;
    }
    // The table's name as the store spells it; an empty result means the table is missing.
    FStoredName = db->StoredTableName(FTableName);
    if (FStoredName.isEmpty())
        DatabaseError(QStringLiteral("Table '%1' does not exist in database '%2'").arg(FTableName, FDatabaseName));
    FFieldDefs = FDefs = db->ColumnsOf(FStoredName);
    FQuotedNames.clear();
    for (const TFieldDef& def : FFieldDefs)
        FQuotedNames << QuoteName(def.Name);
    FSelectList = FQuotedNames.join(QStringLiteral(", "));
    FQuotedTable = QuoteName(FStoredName);
    FDefsOf = FStoredName;
    FDefsGeneration = db->SchemaGeneration();
}

// The cached quoted name is used only while the cache belongs to the current stored name;
// otherwise the name is quoted on the spot.
QString TTable::QuotedColumn(int slot) const {
    return slot < FQuotedNames.size() && FDefsOf == FStoredName ? FQuotedNames[slot] : QuoteName(FFieldDefs[slot].Name);
}

void TTable::InternalOpen() {
    Database()->AttachDataSet(this);
    InternalReload();
}

// Only the rows are dropped; the definition caches survive, so reopening does not read the schema
// again.
void TTable::InternalClose() {
    FIds.clear();
    FCache.clear();
    FIdIndex.clear();
    FIdIndexValid = false;
}

// Falls back to quoting on the fly when the field definitions no longer match the cached list.
QString TTable::SelectList() const {
    if (FDefsOf == FStoredName && FQuotedNames.size() == FFieldDefs.size())
        return FSelectList;
    QStringList names;
    for (const TFieldDef& def : FFieldDefs)
        names << QuoteName(def.Name);
    return names.join(", ");
}

// Column 0 of every SELECT here is rowid, so field i is read from column i + 1.
void TTable::ReadRow(const QSqlQuery& query, QVector<QVariant>& values) const {
    values.resize(FFieldDefs.size());
    for (int i = 0; i < FFieldDefs.size(); ++i)
        values[i] = FromSql(FFieldDefs[i].DataType, query.value(i + 1));
}

// Each master-range field adds an equality. Example: PatId = 42 gives "PatId" = ? with 42 as its
// parameter, while a null master value gives "0", so no row matches. When the filter's SQL is not
// exact, memoryFilter tells the caller to check each row again in memory. rangeFields receives the
// fields that the range fixes.
void TTable::BuildWhere(QString& where, QVariantList& params, bool& memoryFilter, QStringList* rangeFields) const {
    QStringList conditions;
    QStringList fields;
    QVariantList values;
    const bool ranged = MasterRange(fields, values);
    if (rangeFields)
        *rangeFields = ranged ? fields : QStringList();
    if (ranged)
        for (int i = 0; i < fields.size(); ++i) {
            const int slot = DataIndexOfField(fields[i]);
            if (slot < 0)
                DatabaseError(QStringLiteral("Field '%1' not found").arg(fields[i]));
            if (IsNullValue(values[i]))
                conditions << QStringLiteral("0"); // no master row: nothing is visible
            else {
                conditions << QuotedColumn(slot) + QStringLiteral(" = ?");
                params << ToSql(FFieldDefs[slot].DataType, values[i]);
            }
        }
    memoryFilter = false;
    if (const TFilterExpr* filter = ActiveFilter()) {
        bool exact = true;
        conditions << filter->ToSql(params, exact);
        memoryFilter = !exact;
    }
    where = conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

// rowid comes last as a tie-breaker, which makes the order total and the same as PlaceId's
// comparison.
static QString OrderBy(const QStringList& fields) {
    QStringList parts;
    for (const QString& f : fields)
        parts << QuoteName(f);
    parts << QStringLiteral("rowid");
    return QStringLiteral(" ORDER BY ") + parts.join(", ");
}

void TTable::InternalReload() {
    FIds.clear();
    FCache.clear();
    FIdIndexValid = false;
    // Every order field must be a stored column; any other name is an error.
    const QStringList order = OrderFieldNames();
    FOrderSlots.clear();
    for (const QString& name : order) {
        const int slot = DataIndexOfField(name);
        if (slot < 0)
            DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        FOrderSlots << slot;
    }
    TDatabase* db = Database();
    QString where;
    QVariantList params;
    bool memoryFilter = false;
    BuildWhere(where, params, memoryFilter);
    const QString from = QStringLiteral(" FROM ") + QuoteName(FStoredName) + where + OrderBy(order);
    // A small range (a detail's rows) is read whole in one query; beyond
    // that only the row identities are read, the rows follow in pages.
    constexpr int Whole = 1000;
    QString sql = QStringLiteral("SELECT rowid, ") + SelectList() + from;
    // LIMIT 1001 reads one row more than is kept, to learn whether more exist. With a memory
    // filter there is no limit: every row is read, tested and cached.
    if (!memoryFilter)
        sql += QStringLiteral(" LIMIT %1").arg(Whole + 1);
    QSqlQuery& q = db->Prepared(sql);
    Bind(q, params);
    Exec(q, QString());
    QVector<QVariant> values;
    TRecordBuffer probe;
    bool more = false;
    while (q.next()) {
        // At the 1001st row the whole-read plan stops. The 1000 rows already cached stay and serve
        // the first pages, while FIds is replaced by the full rowid list.
        if (!memoryFilter && FIds.size() == Whole) {
            more = true;
            break;
        }
        const qint64 id = q.value(0).toLongLong();
        ReadRow(q, values);
        if (memoryFilter) {
            probe.Data = values;
            if (!FilterAccepts(probe))
                continue;
        }
        FIds << id;
        FCache.insert(id, values);
    }
    q.finish();
    if (more) {
        // The same condition and order, reading only rowids; the rows themselves arrive through
        // FetchPage.
        QSqlQuery& keys = db->Prepared(QStringLiteral("SELECT rowid") + from);
        Bind(keys, params);
        Exec(keys, QString());
        FIds.clear();
        while (keys.next())
            FIds << keys.value(0).toLongLong();
        keys.finish();
    }
}

// The window starts a quarter page before the index: index 500 covers positions 468 to 595. Only
// rows not yet cached are queried, and past 16384 cached rows the whole cache is dropped to bound
// memory.
void TTable::FetchPage(int index) {
    constexpr int Page = 128;
    if (FCache.size() > 16 * 1024)
        FCache.clear();
    const int from = qMax(0, index - Page / 4);
    const int to = qMin(int(FIds.size()), from + Page);
    QVariantList ids;
    for (int i = from; i < to; ++i)
        if (!FCache.contains(FIds[i]))
            ids << FIds[i];
    if (ids.isEmpty())
        return;
    QStringList marks;
    for (int i = 0; i < ids.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery& q = Database()->Prepared(QStringLiteral("SELECT rowid, ") + SelectList() + QStringLiteral(" FROM ") +
                                        QuoteName(FStoredName) + QStringLiteral(" WHERE rowid IN (") +
                                        marks.join(',') + ')');
    Bind(q, ids);
    Exec(q, QString());
    QVector<QVariant> values;
    while (q.next()) {
        ReadRow(q, values);
        FCache.insert(q.value(0).toLongLong(), values);
    }
    q.finish();
    // A row gone from the store leaves the view instead of showing empty.
    QSet<qint64> gone;
    for (const QVariant& id : ids)
        if (!FCache.contains(id.toLongLong()))
            gone.insert(id.toLongLong());
    if (!gone.isEmpty()) {
        // Removing ids can shift the positions after them, so the position index is marked stale.
        FIds.removeIf([&](qint64 id) { return gone.contains(id); });
        FIdIndexValid = false;
    }
}

// Works on a closed table by resolving the definitions first; returns false when the rowid no
// longer exists.
bool TTable::ReadStoredRow(qint64 id, QVector<QVariant>& values) {
    if (!Active())
        InternalInitFieldDefs();
    QSqlQuery& q = Database()->Prepared(QStringLiteral("SELECT rowid, ") + SelectList() + QStringLiteral(" FROM ") +
                                        QuoteName(FStoredName) + QStringLiteral(" WHERE rowid = ?"));
    q.bindValue(0, id);
    Exec(q, QString());
    const bool found = q.next();
    if (found)
        ReadRow(q, values);
    q.finish();
    return found;
}

qint64 TTable::HighestRowId() {
    QSqlQuery& q = Database()->Prepared(QStringLiteral("SELECT max(rowid) FROM ") + QuoteName(StoredName()));
    Exec(q, QString());
    // max(rowid) of an empty table is NULL, which converts to 0.
    const qint64 highest = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return highest;
}

QVector<QVariant> TTable::FetchById(qint64 id) {
    QVector<QVariant> values;
    if (!ReadStoredRow(id, values))
        DatabaseError(QStringLiteral("Record not found"));
    return values;
}

// A cache miss fetches a page, and that can remove ids. When index is then past the end, the
// buffer gets Id 0 and empty values.
void TTable::InternalGetRow(int index, TRecordBuffer& buffer) {
    auto it = FCache.constFind(FIds[index]);
    if (it == FCache.constEnd()) {
        FetchPage(index); // drops rows another dataset deleted meanwhile
        if (index >= FIds.size()) {
            buffer.Id = 0;
            buffer.Data = QVector<QVariant>(FFieldDefs.size());
            return;
        }
        it = FCache.constFind(FIds[index]);
    }
    buffer.Id = FIds[index];
    buffer.Data = it != FCache.constEnd() ? *it : QVector<QVariant>(FFieldDefs.size());
}

// Rebuilt on first use after any change that cleared FIdIndexValid; returns -1 for a rowid that is
// not visible.
int TTable::IndexOfId(qint64 id) const {
    if (!FIdIndexValid) {
        FIdIndex.clear();
        FIdIndex.reserve(FIds.size());
        for (int i = 0; i < FIds.size(); ++i)
            FIdIndex.insert(FIds[i], i);
        FIdIndexValid = true;
    }
    return FIdIndex.value(id, -1);
}

bool TTable::InRange(const QVector<QVariant>& values) const {
    QStringList fields;
    QVariantList wanted;
    if (!MasterRange(fields, wanted))
        return true;
    for (int i = 0; i < fields.size(); ++i) {
        const int slot = DataIndexOfField(fields[i]);
        // A null on either side counts as outside the range, just as BuildWhere's "0" and SQL's =
        // never match NULL.
        if (IsNullValue(wanted[i]) || IsNullValue(values.value(slot)) || CompareValues(values.value(slot), wanted[i]) != 0)
            return false;
    }
    return true;
}

// Lower-bound binary search, comparing the order slots and then rowid. Example: ordered by Name
// with rows A, C, D, a new row B ends at lo = 1. Each probe may fetch a page.
int TTable::PlaceId(qint64 id, const QVector<QVariant>& values) {
    auto less = [&](const QVector<QVariant>& a, qint64 aid, const QVector<QVariant>& b, qint64 bid) {
        for (int slot : FOrderSlots) {
            const int c = CompareValues(a.value(slot), b.value(slot));
            if (c != 0)
                return c < 0;
        }
        return aid < bid;
    };
    int lo = 0, hi = int(FIds.size());
    TRecordBuffer row;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        InternalGetRow(mid, row);
        if (less(row.Data, row.Id, values, id))
            lo = mid + 1;
        else
            hi = mid;
    }
    FIds.insert(lo, id);
    FCache.insert(id, values);
    FIdIndexValid = false;
    return lo;
}

qint64 TTable::InsertRow(const TFieldDefs& defs, const QVector<QVariant>& values) {
    const QString stored = StoredName();
    QStringList columns, marks;
    QVariantList params;
    for (int i = 0; i < defs.size(); ++i) {
        // Null values are left out so that column defaults apply; if every value is null, DEFAULT
        // VALUES is used instead.
        if (IsNullValue(values.value(i)))
            continue;
        columns << QuoteName(defs[i].Name);
        marks << QStringLiteral("?");
        params << ToSql(defs[i].DataType, values[i]);
    }
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QuoteName(stored))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(QuoteName(stored), columns.join(", "), marks.join(", "));
    QSqlQuery& q = Database()->Prepared(sql);
    Bind(q, params);
    Exec(q, QString());
    const qint64 id = q.lastInsertId().toLongLong();
    q.finish();
    return id;
}

void TTable::UpdateRow(qint64 id, const TFieldDefs& defs, const QVector<QVariant>& values) {
    const QString stored = StoredName();
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < defs.size(); ++i) {
        sets << QuoteName(defs[i].Name) + QStringLiteral(" = ?");
        params << ToSql(defs[i].DataType, values.value(i));
    }
    // No changed field means no statement is sent.
    if (sets.isEmpty())
        return;
    params << id;
    QSqlQuery& q = Database()->Prepared(
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(QuoteName(stored), sets.join(", ")));
    Bind(q, params);
    Exec(q, QString());
    const int affected = q.numRowsAffected();
    q.finish();
    // No row affected means the rowid is gone from the store.
    if (affected == 0)
        DatabaseError(QStringLiteral("Record not found"));
}

void TTable::DeleteRow(qint64 id) {
    const QString stored = StoredName();
    QSqlQuery& q = Database()->Prepared(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(QuoteName(stored)));
    q.bindValue(0, id);
    Exec(q, QString());
    const int affected = q.numRowsAffected();
    q.finish();
    if (affected == 0)
        DatabaseError(QStringLiteral("Record not found"));
}

// Returns the row's new position, or -1 when it leaves the view. insertIndex is ignored: the
// position always follows the order. On update, only changed fields are written, comparing against
// the cached values or else the stored ones. A switch between null and a value that compares equal
// still counts as a change.
int TTable::InternalPost(TRecordBuffer& buffer, bool inserting, int /*insertIndex*/) {
    qint64 id = buffer.Id;
    if (inserting) {
        id = InsertRow(FFieldDefs, buffer.Data);
    } else {
        const QVector<QVariant> stored = FCache.contains(id) ? FCache.value(id) : FetchById(id);
        TFieldDefs defs;
        QVector<QVariant> changed;
        for (int i = 0; i < FFieldDefs.size(); ++i)
            if (buffer.Data.value(i) != stored.value(i) || IsNullValue(buffer.Data.value(i)) != IsNullValue(stored.value(i))) {
                defs << FFieldDefs[i];
                changed << buffer.Data.value(i);
            }
        UpdateRow(id, defs, changed);
        const int at = IndexOfId(id);
        if (at >= 0) {
            // The row is taken out because its order position may change; PlaceId puts it back.
            FIds.remove(at);
            FIdIndexValid = false;
        }
    }
    // Read back so the view shows the values as the store holds them, defaults included.
    const QVector<QVariant> values = FetchById(id);
    buffer.Id = id;
    TRecordBuffer probe;
    probe.Data = values;
    if (!InRange(values) || !FilterAccepts(probe)) {
        FCache.remove(id);
        return -1;
    }
    return PlaceId(id, values);
}

void TTable::InternalDelete(int index) {
    const qint64 id = FIds[index];
    DeleteRow(id);
    FIds.remove(index);
    FCache.remove(id);
    FIdIndexValid = false;
}

// Returning false makes the caller scan. Above 1000 rows the store is queried, and the callback
// continues until a matching rowid is one that is visible, which leaves index at that row's
// position.
bool TTable::InternalLocate(const QStringList& fields, const QVariantList& values, TLocateOptions options, int& index) {
    // Small ranges are in memory already; a scan is cheaper than a query.
    if (FIds.size() <= 1000)
        return false;
    index = -1;
    return LocateRowIds(fields, values, options, OrderFieldNames(), [&](qint64 id) {
        index = IndexOfId(id);
        return index < 0;
    });
}

// Hands each rowid the statement selects to `each` until it returns false.
static void EachRowId(TDatabase* db, const QString& sql, const QVariantList& params,
                      const std::function<bool(qint64)>& each) {
    QSqlQuery& q = db->Prepared(sql);
    Bind(q, params);
    Exec(q, QString());
    while (q.next())
        if (!each(q.value(0).toLongLong()))
            break;
    q.finish();
}

// Returns false, so the caller scans instead, when a field is not a stored column or when a case
// or partial search meets non-ASCII text.
bool TTable::LocateRowIds(const QStringList& fields, const QVariantList& values, TLocateOptions options,
                          const QStringList& order, const std::function<bool(qint64)>& each) {
    const QString stored = StoredName();
    if (!Active())
        InternalInitFieldDefs(); // a closed source table answers for its in-memory dataset
    QStringList conditions;
    QVariantList params;
    for (int i = 0; i < fields.size(); ++i) {
        const int slot = DataIndexOfField(fields[i]);
        if (slot < 0)
            return false; // calculated or lookup: the scan handles it
        const TFieldType type = FFieldDefs[slot].DataType;
        const QVariant v = FindField(fields[i]) ? FindField(fields[i])->Coerce(values.value(i)) : values.value(i);
        const QString column = QuoteName(FFieldDefs[slot].Name);
        if (IsTextType(type) && options != 0 && !IsNullValue(v)) {
            // SQLite folds the case of ASCII letters alone: a text with any
            // other letter (æøå) is searched by the scan, as before.
            const QString text = v.toString();
            if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; }))
                return false;
            const bool ci = options & loCaseInsensitive;
            if (!(options & loPartialKey)) {
                conditions << column + QStringLiteral(" = ? COLLATE NOCASE");
                params << text;
            } else if (ci) {
                // LIKE ignores ASCII case and can run on a COLLATE NOCASE index.
                QString pattern = text;
                // Example: the partial, case-free "50%_a" becomes the pattern 50\%\_a%.
                pattern.replace('\\', QStringLiteral("\\\\")).replace('%', QStringLiteral("\\%")).replace('_', QStringLiteral("\\_"));
                conditions << column + QStringLiteral(" LIKE ? ESCAPE '\\'");
                params << pattern + '%';
            } else {
                // The text is ASCII here, so its UTF-16 length equals its character count for
                // substr.
                conditions << QStringLiteral("substr(%1, 1, %2) = ?").arg(column).arg(text.size());
                params << text;
            }
            continue;
        }
        // IS NULL is needed because = never matches NULL.
        if (IsNullValue(v))
            conditions << column + QStringLiteral(" IS NULL");
        else {
            conditions << column + QStringLiteral(" = ?");
            params << ToSql(type, v);
        }
    }
    const QString where = conditions.join(QStringLiteral(" AND "));
    EachRowId(Database(), QStringLiteral("SELECT rowid FROM ") + QuoteName(stored) + QStringLiteral(" WHERE ") +
                              where + OrderBy(order),
              params, each);
    return true;
}

// The condition is SQL given by the caller; the rows come in the store's order.
bool TTable::SelectRowIds(const QString& condition, const QVariantList& params,
                          const std::function<bool(qint64)>& each) {
    EachRowId(Database(), QStringLiteral("SELECT rowid FROM ") + QuoteName(StoredName()) +
                              QStringLiteral(" WHERE ") + condition,
              params, each);
    return true;
}

// A closed table reads the packet without opening: an open one would read
// its rows a second time and follow its master on its own. A filter needs
// the binding of an open table.
TDataPacket TTable::ReadPacket(const QString& keyFields, const QVariant& keyValues) {
    // An open table must be in browse mode first; a closed, filtered one is opened; any other
    // closed one only resolves its definitions.
    if (Active())
        CheckBrowseMode();
    else if (Filtered() && !Filter().trimmed().isEmpty())
        Open();
    else
        InternalInitFieldDefs();
    TDataPacket packet;
    packet.Defs = FFieldDefs;
    packet.Indexes = IndexDefs();
    QString where;
    QVariantList params;
    bool memoryFilter = false;
    QStringList fixed; // fields every row read holds the same value of
    BuildWhere(where, params, memoryFilter, &fixed);
    const QStringList keys = SplitFieldNames(keyFields);
    const QVariantList values = keys.isEmpty() ? QVariantList() : KeyList(keyValues, int(keys.size()));
    if (values.size() != keys.size())
        DatabaseError(QStringLiteral("%1 key values given for the key '%2'").arg(values.size()).arg(keyFields));
    for (int i = 0; i < keys.size(); ++i) {
        const int slot = DataIndexOfField(keys[i]);
        if (slot < 0)
            DatabaseError(QStringLiteral("Field '%1' not found").arg(keys[i]));
        const QVariant v = FindField(keys[i]) ? FindField(keys[i])->Coerce(values[i]) : values[i];
        where += where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        if (IsNullValue(v))
            where += QuotedColumn(slot) + QStringLiteral(" IS NULL");
        else {
            where += QuotedColumn(slot) + QStringLiteral(" = ?");
            params << ToSql(FFieldDefs[slot].DataType, v);
        }
        // Key fields join the range fields as fields that hold one value in every row.
        fixed << keys[i];
    }
    // An order on fields the condition fixes is the rowid's alone: the rows
    // are put in it here, so the store reads them by its index unsorted.
    const QStringList order = OrderFieldNames();
    // Example: a detail ordered by PatId under a master range on PatId has a redundant order, so
    // ORDER BY is dropped and the rows are sorted by rowid below. An empty order also counts.
    const bool byRowid = std::all_of(order.begin(), order.end(), [&](const QString& name) {
        return std::any_of(fixed.begin(), fixed.end(), [&](const QString& f) { return SameName(f, name); });
    });
    // A detail runs the same statement on every master move.
    if (where != FPacketWhere || byRowid != FPacketByRowid || order != FPacketOrder ||
        FPacketGeneration != FDefsGeneration || FPacketTable != FStoredName) {
        FPacketSql = QStringLiteral("SELECT rowid, ") + SelectList() + QStringLiteral(" FROM ") + FQuotedTable + where +
                     (byRowid ? QString() : OrderBy(order));
        FPacketWhere = where;
        FPacketByRowid = byRowid;
        FPacketOrder = order;
        FPacketGeneration = FDefsGeneration;
        FPacketTable = FStoredName;
    }
    TDatabase* db = Database();
    // Both type and value must match, so 1 and "1" count as different parameters.
    const auto sameParams = [&](const QVariantList& other) {
        if (other.size() != params.size())
            return false;
        for (int i = 0; i < params.size(); ++i)
            if (other[i].metaType() != params[i].metaType() || other[i] != params[i])
                return false;
        return true;
    };
    // The rows a filter keeps in memory follow the filter as it stands, not
    // the statement alone: those are read each time.
    if (!memoryFilter)
        for (int i = 0; i < FPacketReads.size(); ++i) {
            const TPacketRead& read = FPacketReads[i];
            // A hit also needs the table to be unchanged since that read; the hit moves to the
            // front, so the least recently used entry is removed first.
            if (read.Sql == FPacketSql && sameParams(read.Params) && db->UnchangedSince(read.Mark, FStoredName)) {
                FPacketReads.move(i, 0);
                return FPacketReads.first().Packet;
            }
        }
    // The mark is taken before the query, so a write during the read makes the entry stale.
    const TDatabase::TReadMark mark = db->MarkRead();
    QSqlQuery& q = db->Prepared(FPacketSql);
    Bind(q, params);
    Exec(q, QString());
    TRecordBuffer probe;
    while (q.next()) {
        TPacketRow row;
        row.SourceId = q.value(0).toLongLong();
        ReadRow(q, row.Values);
        if (memoryFilter) {
            probe.Data = row.Values;
            if (!FilterAccepts(probe))
                continue;
        }
        packet.Rows.append(std::move(row));
    }
    q.finish();
    // Sorted only when the store's own order was not already by rowid.
    if (byRowid && !std::is_sorted(packet.Rows.begin(), packet.Rows.end(),
                                   [](const TPacketRow& a, const TPacketRow& b) { return a.SourceId < b.SourceId; }))
        std::sort(packet.Rows.begin(), packet.Rows.end(),
                  [](const TPacketRow& a, const TPacketRow& b) { return a.SourceId < b.SourceId; });
    if (!memoryFilter) {
        // At most four reads are kept; the least recently used one is removed first.
        if (FPacketReads.size() >= 4)
            FPacketReads.removeLast();
        FPacketReads.prepend({FPacketSql, params, packet, mark});
    }
    return packet;
}
