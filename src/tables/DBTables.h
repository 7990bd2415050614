#pragma once
// The engine on Qt Sql and SQLite: the session (aliases, engine
// configuration, process passwords) and the store's SQL errors. Its named
// databases (Database.h), stored tables read row by row on demand
// (Table.h), local SQL queries (Query.h) and the batch copy (BatchMove.h)
// come with this header: it is the one the engine's users include.

#include "BatchMove.h"
#include "DBClient.h"
#include "DataSet.h"
#include "Database.h"
#include "Query.h"
#include "Table.h"

#include <QList>
#include <QSqlError>
#include <QStringList>

// The engine's configuration: one alias file in the user's data folder.
// Sections named like "\SYSTEM\FORMATS\NUMBER" are configuration sections;
// every other section is an alias with its parameters (PATH, DATABASE NAME).
class TSession {
public:
    QString AliasFile() const; // written with the default aliases at first use
    void GetAliasNames(QStringList& list);
    bool AliasExists(const QString& alias);
    void GetAliasParams(const QString& alias, QStringList& list); // EDatabaseError when unknown
    QString AliasPath(const QString& alias);
    // The database file an alias names.
    QString AliasFileName(const QString& alias);
    void AddAlias(const QString& alias, const QStringList& params); // replaces an existing one
    void DeleteAlias(const QString& alias);
    void GetConfigParams(const QString& path, QStringList& list);
    void SetConfigParams(const QString& path, const QStringList& list);
    // Forgets what was read, so the next call reads the alias file again.
    void Reload();

    // Passwords registered for the whole process (used by connections whose
    // parameters carry none).
    void AddPassword(const QString& password);
    void RemoveAllPasswords() { FPasswords.clear(); }
    const QStringList& Passwords() const { return FPasswords; }

private:
    void Load();
    void Save();
    struct TSection {
        QString Name;
        QStringList Lines; // name=value
    };
    TSection* FindSection(const QString& name);
    bool FLoaded = false;
    QList<TSection> FSections;
    QStringList FPasswords;
};
TSession& Session();

// The default alias file's aliases: the application and patient databases
// in the data folder, and the complete export's database.
inline const QString ApplicationAliasName = QStringLiteral("TavloCalc");
inline const QString PatientAliasName = QStringLiteral("TavloPatients");
inline const QString ExportAliasName = QStringLiteral("TavloExp");

// Raises the store's error for a failed statement; a unique key gives
// exactly "Key violation.".
[[noreturn]] void RaiseSqlError(const QSqlError& error, const QString& what);
