#pragma once
// A named database of the engine: its connection, transactions, schema,
// prepared statements, and what may have changed since a read.

#include "DBClient.h"
#include "DataSet.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

// A named database bound to an engine alias. Tables and queries find it by
// DatabaseName. Parameters are name=value lines ("PASSWORD=..."); SQLite
// files carry no password, so it is accepted and kept only.
class TDatabase : public TComponent {
    Q_OBJECT
public:
    explicit TDatabase(QObject* owner = nullptr);
    ~TDatabase() override;

    QString DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& name);
    QString AliasName() const { return FAliasName; }
    void SetAliasName(const QString& alias);
    QStringList Params; // name=value
    QString ParamValue(const QString& name) const;
    void SetParamValue(const QString& name, const QString& value);
    bool LoginPrompt = false; // there is never a login dialog

    void Open();
    void Close();
    bool Connected() const { return FConnected; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }
    QString FileName() const { return FFileName; }

    // A user operation that writes many rows is one transaction.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return FInTransaction; }

    static TDatabase* Find(const QString& databaseName); // nullptr when none
    // The database of a name: a TDatabase of that name, else one made for an
    // alias of that name. EDatabaseError when neither exists.
    static TDatabase* ByName(const QString& databaseName);

    // Engine internals for tables and queries.
    QSqlDatabase Connection() const;
    QString StoredTableName(const QString& tableName); // the stored spelling, empty when absent
    bool TableExists(const QString& tableName) { return !StoredTableName(tableName).isEmpty(); }
    void GetTableNames(QStringList& list);
    TFieldDefs ColumnsOf(const QString& tableName); // EDatabaseError naming a missing table
    QVector<TIndexDef> IndexesOf(const QString& tableName);
    void ExecSql(const QString& sql, const QVariantList& params = {});
    QSqlQuery& Prepared(const QString& sql); // cached prepared statement
    void SchemaChanged(); // forget cached columns after a table was created or dropped
    // An open dataset of any kind holds rows by the connection's row
    // identities: a rollback re-reads it and closing the database closes it
    // (TDataSet::DatabaseRolledBack, DatabaseClosed). Datasets gone or
    // closed leave the list when the next one joins.
    void AttachDataSet(TDataSet* dataSet);
    int AttachedCount() const { return int(FDataSets.size()); }
    // Statements executed on this connection since it was made (a debug
    // counter for the benches).
    qint64 StatementCount() const { return FStatementCount; }
    void CountStatement() { ++FStatementCount; }
    // The read transaction held for the reads until the event loop (see
    // the implementation); WritesFollow ends it in every database.
    void HoldReadSnapshot();
    void ReleaseReadSnapshot();
    static void WritesFollow();
    // Changes when a table is created or dropped and when the database closes.
    int SchemaGeneration() const { return FSchemaGeneration; }

    // What a read of a table is checked against later: whether anything may
    // have changed the table since. This connection's writes are known by
    // table: every statement that writes is named to WillWrite before it
    // runs (Prepared and ExecSql do it, and with them every table and
    // query of the store), and one whose table is not plain to see, a
    // rollback or a change of the schema counts as a change of every table.
    // A commit of any other connection is seen by SQLite's data version.
    struct TReadMark {
        QString Connection; // each open of a database is a connection of its own
        quint64 Writes = 0; // this connection's writes before the read
        qint64 Others = -1; // the data version before the read
    };
    TReadMark MarkRead(); // taken before the read
    bool UnchangedSince(const TReadMark& mark, const QString& storedTable);
    void WillWrite(const QString& sql);

private:
    void EverythingChanged();
    qint64 OthersVersion();
    void NewSnapshot() { ++FSnapshotEpoch; }
    void FinishStatements();
    void LoadSchema();
    bool FSchemaLoaded = false;
    std::unique_ptr<QSqlQuery> FSnapshotQuery;
    bool FSnapshotHeld = false;
    QString FDatabaseName, FAliasName, FFileName, FConnectionName;
    bool FConnected = false;
    bool FInTransaction = false;
    qint64 FStatementCount = 0;
    int FSchemaGeneration = 0;
    QHash<QString, TFieldDefs> FColumns;
    QHash<QString, QVector<TIndexDef>> FIndexes;
    QHash<QString, QString> FStoredNames;
    QHash<QString, QSqlQuery> FPrepared;
    QList<QPointer<TDataSet>> FDataSets;
    quint64 FWrites = 0;                 // statements that wrote, or may have
    quint64 FEverythingChangedAt = 0;    // the write count at the last change of every table
    QHash<QString, quint64> FChangedAt;  // by table name in lower case
    struct TWriteTarget {
        bool Schema = false; // creates, drops or alters
        QString Table;       // the one table written, else none known
    };
    QHash<QString, TWriteTarget> FWriteTargets; // by statement
    bool FTriggersKnown = false, FTriggers = false; // a write may change other tables too
    int FSnapshotEpoch = 0;              // a new one as a transaction or a held read begins or ends
    int FOthersEpoch = -1;
    qint64 FOthers = -1;                 // the data version read in FOthersEpoch
    std::unique_ptr<QSqlQuery> FVersionQuery;
};
