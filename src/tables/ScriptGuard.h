#pragma once
// A script that makes an application or patient database may come from
// anyone (a model file from another practice): it runs under SQLite's
// authorizer, which lets through only what such a script is made of
// (creating tables and indexes, inserting rows, transactions and
// PRAGMA user_version). Anything else - attaching another file, deleting,
// updating, dropping, triggers, views, other pragmas, functions - is
// refused before the statement runs, naming its line and the statement.

#include <QList>
#include <QString>

class QSqlDatabase;

struct TScriptStatement {
    int Line = 0; // where the statement starts, from 1
    QString Text;
};

// Runs the statements on the connection, each under the guard; the guard is
// lifted again afterwards, whatever happens. EDatabaseError for a refused
// statement ("line N: ... is not allowed in a database script: <statement>")
// or a failing one (SQLite's error, the line and the statement).
void RunGuardedStatements(QSqlDatabase& db, const QList<TScriptStatement>& statements);

// The first line of a statement, shortened for a message.
QString StatementHead(const QString& statement);
