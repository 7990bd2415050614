#include "Database.h"

#include "DBTables_p.h"
#include "PrivateFiles.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <utility>

// ---------------------------------------------------------------- database

static QList<TDatabase*>& Databases() {
    static QList<TDatabase*> list;
    return list;
}

TDatabase::TDatabase(QObject* owner) : TComponent(owner) { Databases().append(this); }

TDatabase::~TDatabase() {
    // Freeing the database closes no table: their handlers belong to owners
    // that may be half gone already. A table left open finds no database of
    // this name and fails when it next reads.
    FDataSets.clear();
    try {
        Close();
    } catch (...) {
    }
    Databases().removeOne(this);
}

void TDatabase::SetDatabaseName(const QString& name) {
    if (FConnected)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    FDatabaseName = name;
}

void TDatabase::SetAliasName(const QString& alias) {
    if (FConnected)
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open database"));
    FAliasName = alias;
}

QString TDatabase::ParamValue(const QString& name) const { return ValueOf(Params, name); }

void TDatabase::SetParamValue(const QString& name, const QString& value) {
    for (QString& line : Params) {
        const int eq = int(line.indexOf('='));
        if (eq > 0 && SameName(line.left(eq).trimmed(), name)) {
            line = name + '=' + value;
            return;
        }
    }
    Params << name + '=' + value;
}

TDatabase* TDatabase::Find(const QString& databaseName) {
    for (TDatabase* db : Databases())
        if (SameName(db->FDatabaseName, databaseName))
            return db;
    return nullptr;
}

TDatabase* TDatabase::ByName(const QString& databaseName) {
    if (TDatabase* db = Find(databaseName))
        return db;
    if (Session().AliasExists(databaseName)) {
        // A dataset may name an alias directly; it gets a connection of its own.
        auto* db = new TDatabase(QCoreApplication::instance());
        db->FDatabaseName = databaseName;
        db->FAliasName = databaseName;
        return db;
    }
    throw EDatabaseError(QStringLiteral("Unknown database '%1'").arg(databaseName));
}

void TDatabase::Open() {
    if (FConnected)
        return;
    const QString alias = FAliasName.isEmpty() ? FDatabaseName : FAliasName;
    // FILE= names a file someone chose (a legacy database) without an alias.
    const QString directFile = ParamValue(QStringLiteral("FILE"));
    if (directFile.isEmpty() && !Session().AliasExists(alias))
        throw EDatabaseError(QStringLiteral("Alias '%1' does not exist").arg(alias));
    const QString file = directFile.isEmpty() ? Session().AliasFileName(alias) : directFile;
    // READ ONLY=TRUE: a file another program owns is read and never written,
    // not even by a switch to WAL, so its bytes stay as they were.
    const bool readOnly = ParamValue(QStringLiteral("READ ONLY")).compare("TRUE", Qt::CaseInsensitive) == 0;
    if (!QFileInfo::exists(file)) {
        if (readOnly || ParamValue(QStringLiteral("CREATE")).compare("TRUE", Qt::CaseInsensitive) != 0)
            throw EDatabaseError(QStringLiteral("Cannot open database '%1': the file '%2' does not exist")
                                     .arg(FDatabaseName.isEmpty() ? alias : FDatabaseName, file));
        // A created database holds patient data (an export): private from
        // its first byte; SQLite gives its journal and WAL the same rights.
        CreatePrivateFile(file);
    }
    static int counter = 0;
    FConnectionName = QStringLiteral("tavlo-db-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnectionName);
        if (readOnly) {
            db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                               QStringLiteral("?mode=ro"));
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        } else {
            db.setDatabaseName(file);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        }
        bool ok = db.open();
        QString message = db.lastError().text();
        if (ok && readOnly) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            if (!ok)
                message = q.lastError().text();
        } else if (ok) {
            // Every file in WAL mode; FULL makes each commit reach the disk,
            // so a posted row survives a crash of the program or the machine.
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next() &&
                 q.value(0).toString().compare("wal", Qt::CaseInsensitive) == 0 &&
                 q.exec(QStringLiteral("PRAGMA synchronous=FULL")) &&
                 q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
            if (!ok)
                message = q.lastError().text();
        }
        if (!ok) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(FConnectionName);
            throw EDatabaseError(QStringLiteral("Cannot open database '%1': %2")
                                     .arg(FDatabaseName.isEmpty() ? alias : FDatabaseName, message));
        }
    }
    FFileName = file;
    FConnected = true;
    EverythingChanged(); // another file, or the same changed meanwhile
    NewSnapshot();
}

void TDatabase::AttachDataSet(TDataSet* dataSet) {
    FDataSets.removeIf([](const QPointer<TDataSet>& d) { return !d || !d->Active(); });
    if (!FDataSets.contains(dataSet))
        FDataSets.append(dataSet);
}

void TDatabase::Close() {
    if (!FConnected)
        return;
    const QList<QPointer<TDataSet>> dataSets = std::exchange(FDataSets, {});
    for (const QPointer<TDataSet>& dataSet : dataSets)
        if (dataSet && dataSet->Active())
            dataSet->DatabaseClosed();
    ReleaseReadSnapshot();
    FSnapshotQuery.reset();
    FVersionQuery.reset();
    EverythingChanged();
    NewSnapshot();
    FTriggersKnown = false;
    FPrepared.clear();
    FColumns.clear();
    FIndexes.clear();
    FStoredNames.clear();
    ++FSchemaGeneration;
    FSchemaLoaded = false;
    {
        QSqlDatabase db = QSqlDatabase::database(FConnectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(FConnectionName);
    FConnected = false;
    FInTransaction = false;
}

QSqlDatabase TDatabase::Connection() const {
    if (!FConnected)
        throw EDatabaseError(QStringLiteral("Database '%1' is not connected").arg(FDatabaseName));
    return QSqlDatabase::database(FConnectionName, false);
}

void TDatabase::StartTransaction() {
    WritesFollow();
    if (FInTransaction)
        throw EDatabaseError(QStringLiteral("A transaction is already active"));
    if (!Connection().transaction())
        RaiseSqlError(Connection().lastError(), QStringLiteral("Cannot start a transaction"));
    FInTransaction = true;
    NewSnapshot();
}

// Statements still reading would hold a commit or rollback back; reset,
// they stay prepared for the next use.
void TDatabase::FinishStatements() {
    for (QSqlQuery& query : FPrepared)
        query.finish();
}

void TDatabase::Commit() {
    if (!FInTransaction)
        return;
    FinishStatements();
    if (!Connection().commit())
        RaiseSqlError(Connection().lastError(), QStringLiteral("Cannot commit"));
    FInTransaction = false;
    NewSnapshot();
    WritesFollow();
}

void TDatabase::Rollback() {
    if (!FInTransaction)
        return;
    FinishStatements();
    WritesFollow();
    const bool ok = Connection().rollback();
    const QSqlError error = Connection().lastError();
    FInTransaction = false;
    EverythingChanged(); // the rows written are taken back, whichever they were
    NewSnapshot();
    if (!ok)
        RaiseSqlError(error, QStringLiteral("Cannot roll back"));
    // Rows written inside the transaction are gone and their row identities
    // free again: every open dataset reads its rows anew. One that fails
    // does not keep the others from following; its error is raised after.
    std::exception_ptr failure;
    const QList<QPointer<TDataSet>> dataSets = FDataSets;
    for (const QPointer<TDataSet>& dataSet : dataSets) {
        if (!dataSet || !dataSet->Active())
            continue;
        try {
            dataSet->DatabaseRolledBack();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

TTransactionScope::TTransactionScope(TDatabase* database)
    : FDatabase(database), FOwn(!database->InTransaction()) {
    if (FOwn)
        FDatabase->StartTransaction();
}

TTransactionScope::~TTransactionScope() {
    if (!FOwn)
        return;
    try {
        FDatabase->Rollback();
    } catch (...) {
        // Leaving by an error already: that error is the one to report.
    }
}

void TTransactionScope::Commit() {
    if (!FOwn)
        return;
    FDatabase->Commit();
    FOwn = false;
}

QSqlQuery& TDatabase::Prepared(const QString& sql) {
    if (sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
        HoldReadSnapshot();
    else {
        WritesFollow();
        WillWrite(sql);
    }
    auto it = FPrepared.find(sql);
    if (it == FPrepared.end()) {
        QSqlQuery query(Connection());
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            RaiseSqlError(query.lastError(), QString());
        it = FPrepared.insert(sql, query);
    }
    ++FStatementCount;
    return *it;
}

// SQLite begins and ends a read transaction around every statement that
// finds none, each costing the file locks of the store. A read holds one
// instead until control returns to the event loop, so the reads of one user
// operation (a master move and every detail following it) share it. It ends
// before any write or transaction of any database of the process, so no
// write waits on it and every later read sees what was written.
void TDatabase::HoldReadSnapshot() {
    if (FSnapshotHeld || FInTransaction || !FConnected)
        return;
    if (!FSnapshotQuery) {
        FSnapshotQuery = std::make_unique<QSqlQuery>(Connection());
        FSnapshotQuery->setForwardOnly(true);
        if (!FSnapshotQuery->prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            FSnapshotQuery.reset();
            return;
        }
    }
    ++FStatementCount;
    if (!FSnapshotQuery->exec() || !FSnapshotQuery->next()) {
        FSnapshotQuery->finish();
        return;
    }
    FSnapshotHeld = true;
    NewSnapshot();
    QTimer::singleShot(0, this, [this] { ReleaseReadSnapshot(); });
}

void TDatabase::ReleaseReadSnapshot() {
    if (!FSnapshotHeld)
        return;
    FSnapshotQuery->finish();
    FSnapshotHeld = false;
    NewSnapshot();
}

// ---------------------------------------------------------------- changes since a read

namespace {

// The table a statement writes, in lower case (SQLite's names ignore case);
// empty when that is not plain from its head.
QString WrittenTable(const QString& sql) {
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*(?:INSERT(?:\s+OR\s+\w+)?\s+INTO|REPLACE\s+INTO|UPDATE(?:\s+OR\s+\w+)?|DELETE\s+FROM)\s+)"
                       R"((?:(?:main|"main")\s*\.\s*)?("(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|[A-Za-z_][A-Za-z0-9_]*)(?=\s|\(|$))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = head.match(sql);
    if (!match.hasMatch())
        return QString();
    QString name = match.captured(1);
    if (name.startsWith(QLatin1Char('"')))
        name = name.mid(1, name.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    else if (name.startsWith(QLatin1Char('[')) || name.startsWith(QLatin1Char('`')))
        name = name.mid(1, name.size() - 2);
    return name.toLower();
}

} // namespace

void TDatabase::EverythingChanged() { FEverythingChangedAt = ++FWrites; }

void TDatabase::WillWrite(const QString& sql) {
    // The same statements write again and again: each is read once.
    auto target = FWriteTargets.constFind(sql);
    if (target == FWriteTargets.constEnd()) {
        const QString head = sql.trimmed().left(6).toUpper();
        const bool schema = head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("DROP")) ||
                            head.startsWith(QLatin1String("ALTER"));
        if (FWriteTargets.size() >= 256)
            FWriteTargets.clear();
        target = FWriteTargets.insert(sql, {schema, schema ? QString() : WrittenTable(sql)});
    }
    if (target->Schema) {
        FTriggersKnown = false; // a trigger may come or go: asked at the next write
        EverythingChanged();
        return;
    }
    if (!FTriggersKnown && FConnected) {
        // A trigger writes other tables than the statement names.
        QSqlQuery q(Connection());
        const bool asked = q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'")) && q.next();
        FTriggers = !asked || q.value(0).toInt() != 0;
        FTriggersKnown = asked;
    }
    const QString table = FTriggers ? QString() : target->Table;
    if (table.isEmpty())
        EverythingChanged();
    else
        FChangedAt.insert(table, ++FWrites);
}

// Asked once for each snapshot: inside a transaction or a held read no
// other connection's commit can be seen.
qint64 TDatabase::OthersVersion() {
    if (FOthersEpoch == FSnapshotEpoch && (FInTransaction || FSnapshotHeld))
        return FOthers;
    if (!FVersionQuery) {
        FVersionQuery = std::make_unique<QSqlQuery>(Connection());
        FVersionQuery->setForwardOnly(true);
        if (!FVersionQuery->prepare(QStringLiteral("PRAGMA data_version"))) {
            FVersionQuery.reset();
            return -1;
        }
    }
    qint64 version = -1;
    if (FVersionQuery->exec() && FVersionQuery->next())
        version = FVersionQuery->value(0).toLongLong();
    FVersionQuery->finish();
    if (version != FOthers)
        FTriggersKnown = false; // another connection may have made one
    FOthers = version;
    FOthersEpoch = version >= 0 ? FSnapshotEpoch : -1;
    return version;
}

TDatabase::TReadMark TDatabase::MarkRead() {
    TReadMark mark;
    if (!FConnected)
        return mark;
    mark.Connection = FConnectionName;
    mark.Others = OthersVersion();
    mark.Writes = FWrites;
    return mark;
}

bool TDatabase::UnchangedSince(const TReadMark& mark, const QString& storedTable) {
    if (!FConnected || mark.Connection != FConnectionName || mark.Others < 0 || FEverythingChangedAt > mark.Writes ||
        FChangedAt.value(storedTable.toLower(), 0) > mark.Writes)
        return false;
    return OthersVersion() == mark.Others;
}

void TDatabase::WritesFollow() {
    for (TDatabase* db : Databases())
        db->ReleaseReadSnapshot();
}

void TDatabase::ExecSql(const QString& sql, const QVariantList& params) {
    WritesFollow();
    WillWrite(sql);
    QSqlQuery query(Connection());
    if (!query.prepare(sql))
        RaiseSqlError(query.lastError(), QString());
    Bind(query, params);
    ++FStatementCount;
    Exec(query, QString());
}

void TDatabase::SchemaChanged() {
    EverythingChanged();
    FTriggersKnown = false;
    ++FSchemaGeneration;
    FSchemaLoaded = false;
    FColumns.clear();
    FIndexes.clear();
    FStoredNames.clear();
    FPrepared.clear();
}

QString TDatabase::StoredTableName(const QString& tableName) {
    const QString key = tableName.toLower();
    auto it = FStoredNames.find(key);
    if (it == FStoredNames.end() && !FSchemaLoaded) {
        LoadSchema();
        it = FStoredNames.find(key);
    }
    if (it != FStoredNames.end())
        return *it;
    QSqlQuery& q = Prepared(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name = ? COLLATE NOCASE"));
    q.bindValue(0, tableName);
    Exec(q, QString());
    const QString stored = q.next() ? q.value(0).toString() : QString();
    q.finish();
    if (!stored.isEmpty())
        FStoredNames.insert(key, stored);
    return stored;
}

void TDatabase::GetTableNames(QStringList& list) {
    list.clear();
    QSqlQuery q(Connection());
    ++FStatementCount;
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")))
        RaiseSqlError(q.lastError(), QString());
    while (q.next())
        list << q.value(0).toString();
}

// A NOT NULL column with a default is filled by the store when a row leaves
// it out, so only one without a default is required.
static TFieldDef DefFromDeclared(const QString& name, const QString& declared, bool notNull, bool hasDefault,
                                 bool rowidAlias) {
    TFieldDef def;
    def.Name = name;
    def.Required = notNull && !hasDefault;
    const QString type = declared.trimmed().toUpper();
    const int paren = int(type.indexOf('('));
    const QString base = (paren >= 0 ? type.left(paren) : type).trimmed();
    const int size = paren >= 0 ? type.mid(paren + 1, type.indexOf(')') - paren - 1).toInt() : 0;
    if (rowidAlias)
        def.DataType = TFieldType::ftAutoInc;
    else if (base == "SMALLINT")
        def.DataType = TFieldType::ftSmallint;
    else if (base == "INTEGER" || base == "INT" || base == "BIGINT")
        def.DataType = TFieldType::ftInteger;
    else if (base == "FLOAT" || base == "REAL" || base == "DOUBLE" || base == "NUMERIC")
        def.DataType = TFieldType::ftFloat;
    else if (base == "BOOLEAN" || base == "LOGICAL" || base == "BOOL")
        def.DataType = TFieldType::ftBoolean;
    else if (base == "DATETIME" || base == "DATE" || base == "TIMESTAMP")
        def.DataType = TFieldType::ftDateTime;
    else if ((base == "VARCHAR" || base == "CHAR" || base == "TEXT") && size > 0) {
        def.DataType = TFieldType::ftString;
        def.Size = size;
    } else
        def.DataType = TFieldType::ftMemo;
    if (def.DataType == TFieldType::ftAutoInc)
        def.Required = false;
    return def;
}

QString DBTablesPrivate::DeclaredType(const TFieldDef& def) {
    QString type;
    switch (def.DataType) {
    case TFieldType::ftAutoInc: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case TFieldType::ftInteger: type = QStringLiteral("INTEGER"); break;
    case TFieldType::ftSmallint: type = QStringLiteral("SMALLINT"); break;
    case TFieldType::ftFloat: type = QStringLiteral("FLOAT"); break;
    case TFieldType::ftBoolean: type = QStringLiteral("BOOLEAN"); break;
    case TFieldType::ftDateTime: type = QStringLiteral("DATETIME"); break;
    case TFieldType::ftString: type = QStringLiteral("VARCHAR(%1)").arg(def.Size > 0 ? def.Size : 255); break;
    default: type = QStringLiteral("TEXT"); break;
    }
    return def.Required ? type + QStringLiteral(" NOT NULL") : type;
}

namespace {
struct TColumnInfo {
    QString Name, Type;
    bool NotNull, HasDefault;
    int Pk;
};

// A one-column INTEGER primary key is the rowid: the auto-increment field.
TFieldDefs DefsOfColumns(const QVector<TColumnInfo>& columns) {
    int pkCount = 0;
    for (const TColumnInfo& c : columns)
        if (c.Pk > 0)
            ++pkCount;
    TFieldDefs defs;
    for (const TColumnInfo& c : columns)
        defs << DefFromDeclared(c.Name, c.Type, c.NotNull, c.HasDefault,
                                c.Pk > 0 && pkCount == 1 && c.Type.trimmed().compare("INTEGER", Qt::CaseInsensitive) == 0);
    return defs;
}

// Index names are per table in the system, per database in SQLite.
QString SystemIndexName(const QString& stored, const QString& name) {
    const QString prefix = stored + ':';
    return name.startsWith(prefix, Qt::CaseInsensitive) ? name.mid(prefix.size()) : name;
}
} // namespace

// The names, columns and indexes of every table read in two statements, the
// first time any is needed: a dataset opening on a table asks the store
// nothing more. A table created later is still found by its name.
void TDatabase::LoadSchema() {
    if (FSchemaLoaded)
        return;
    FSchemaLoaded = true;
    QHash<QString, QString> names;
    QHash<QString, QVector<TColumnInfo>> columns;
    QHash<QString, QVector<TIndexDef>> indexes;
    {
        QSqlQuery q(Connection());
        q.setForwardOnly(true);
        ++FStatementCount;
        if (!q.exec(QStringLiteral("SELECT m.name, p.name, p.type, p.\"notnull\", p.dflt_value, p.pk "
                                   "FROM sqlite_master m, pragma_table_info(m.name) p "
                                   "WHERE m.type IN ('table','view')")))
            return; // a view that no longer compiles: each table is read on its own
        while (q.next()) {
            const QString table = q.value(0).toString();
            names.insert(table.toLower(), table);
            columns[table.toLower()].append({q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0,
                                             !q.value(4).isNull(), q.value(5).toInt()});
        }
    }
    {
        QSqlQuery q(Connection());
        q.setForwardOnly(true);
        ++FStatementCount;
        if (!q.exec(QStringLiteral("SELECT m.name, il.name, il.\"unique\", ii.name "
                                   "FROM sqlite_master m, pragma_index_list(m.name) il, pragma_index_info(il.name) ii "
                                   "WHERE m.type = 'table'")))
            return;
        while (q.next()) {
            const QString table = q.value(0).toString();
            QVector<TIndexDef>& list = indexes[table.toLower()];
            const QString name = SystemIndexName(table, q.value(1).toString());
            if (list.isEmpty() || list.last().Name != name)
                list.append({name, QString(), q.value(2).toInt() != 0});
            TIndexDef& def = list.last();
            def.Fields += (def.Fields.isEmpty() ? QString() : QStringLiteral(";")) + q.value(3).toString();
        }
    }
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        FStoredNames.insert(it.key(), it.value());
        FColumns.insert(it.key(), DefsOfColumns(columns.value(it.key())));
        FIndexes.insert(it.key(), indexes.value(it.key()));
    }
}

TFieldDefs TDatabase::ColumnsOf(const QString& tableName) {
    const QString stored = StoredTableName(tableName);
    if (stored.isEmpty())
        throw EDatabaseError(QStringLiteral("Table '%1' does not exist in database '%2'").arg(tableName, FDatabaseName));
    auto it = FColumns.find(stored.toLower());
    if (it != FColumns.end())
        return *it;
    QSqlQuery q(Connection());
    ++FStatementCount;
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(QuoteName(stored))))
        RaiseSqlError(q.lastError(), QString());
    QVector<TColumnInfo> columns;
    while (q.next())
        columns.append({q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0, !q.value(4).isNull(),
                        q.value(5).toInt()});
    const TFieldDefs defs = DefsOfColumns(columns);
    FColumns.insert(stored.toLower(), defs);
    return defs;
}

// Read once per table; a created or dropped table forgets them (SchemaChanged).
QVector<TIndexDef> TDatabase::IndexesOf(const QString& tableName) {
    const QString stored = StoredTableName(tableName);
    QVector<TIndexDef> result;
    if (stored.isEmpty())
        return result;
    auto cached = FIndexes.constFind(stored.toLower());
    if (cached != FIndexes.constEnd())
        return *cached;
    QSqlQuery q(Connection());
    ++FStatementCount;
    if (!q.exec(QStringLiteral("PRAGMA index_list(%1)").arg(QuoteName(stored))))
        RaiseSqlError(q.lastError(), QString());
    QVector<TIndexDef> raw;
    while (q.next())
        raw.append({q.value(1).toString(), QString(), q.value(2).toInt() != 0});
    for (TIndexDef& def : raw) {
        QSqlQuery info(Connection());
        ++FStatementCount;
        if (!info.exec(QStringLiteral("PRAGMA index_info(%1)").arg(QuoteName(def.Name))))
            continue;
        QStringList fields;
        while (info.next())
            fields << info.value(2).toString();
        def.Fields = fields.join(';');
        def.Name = SystemIndexName(stored, def.Name);
        result << def;
    }
    FIndexes.insert(stored.toLower(), result);
    return result;
}
