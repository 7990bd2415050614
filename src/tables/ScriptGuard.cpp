/*
 * Runs a list of SQL statements on a Qt SQLite connection under SQLite's authorizer. Each
 * statement passes two gates. FirstWordAllowed checks the leading keyword after any comments. Then
 * preparing the statement makes SQLite call Authorize, which records the first denied action in a
 * TGuardState handed over as the authorizer's user data. RunGuardedStatements takes the sqlite3
 * handle from the Qt driver, resolves sqlite3_set_authorizer from the library already loaded, and
 * installs the callback; a local object removes it again on every exit, thrown or not.
 */
#include "ScriptGuard.h"

#include "DataSet.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <dlfcn.h>
#include <sqlite3.h>

namespace {

// The Qt driver loads SQLite itself; its handle belongs to that library, so
// the authorizer is set through the same library's function rather than a
// second copy linked here.
using TSetAuthorizer = decltype(&sqlite3_set_authorizer);

// Resolved once, through a static local. RTLD_NOLOAD first looks for the copy already in the
// process and loads a new one only if there is none. The result is null when either the library or
// the symbol is missing, and the caller then refuses to run any statement.
TSetAuthorizer SetAuthorizerFunction() {
    static const TSetAuthorizer function = []() -> TSetAuthorizer {
        void* library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (!library)
            library = dlopen("libsqlite3.so.0", RTLD_NOW);
        return library ? reinterpret_cast<TSetAuthorizer>(dlsym(library, "sqlite3_set_authorizer")) : nullptr;
    }();
    return function;
}

// Readable names for refusal messages; any code not listed reads as "this statement".
const char* ActionName(int action) {
    switch (action) {
    case SQLITE_CREATE_INDEX: return "CREATE INDEX";
    case SQLITE_CREATE_TABLE: return "CREATE TABLE";
    case SQLITE_CREATE_TEMP_INDEX: return "CREATE TEMP INDEX";
    case SQLITE_CREATE_TEMP_TABLE: return "CREATE TEMP TABLE";
    case SQLITE_CREATE_TEMP_TRIGGER: return "CREATE TEMP TRIGGER";
    case SQLITE_CREATE_TEMP_VIEW: return "CREATE TEMP VIEW";
    case SQLITE_CREATE_TRIGGER: return "CREATE TRIGGER";
    case SQLITE_CREATE_VIEW: return "CREATE VIEW";
    case SQLITE_DELETE: return "DELETE";
    case SQLITE_DROP_INDEX: return "DROP INDEX";
    case SQLITE_DROP_TABLE: return "DROP TABLE";
    case SQLITE_DROP_TEMP_INDEX: return "DROP TEMP INDEX";
    case SQLITE_DROP_TEMP_TABLE: return "DROP TEMP TABLE";
    case SQLITE_DROP_TEMP_TRIGGER: return "DROP TEMP TRIGGER";
    case SQLITE_DROP_TEMP_VIEW: return "DROP TEMP VIEW";
    case SQLITE_DROP_TRIGGER: return "DROP TRIGGER";
    case SQLITE_DROP_VIEW: return "DROP VIEW";
    case SQLITE_INSERT: return "INSERT";
    case SQLITE_PRAGMA: return "PRAGMA";
    case SQLITE_READ: return "reading a table";
    case SQLITE_SELECT: return "SELECT";
    case SQLITE_TRANSACTION: return "a transaction";
    case SQLITE_UPDATE: return "UPDATE";
    case SQLITE_ATTACH: return "ATTACH";
    case SQLITE_DETACH: return "DETACH";
    case SQLITE_ALTER_TABLE: return "ALTER TABLE";
    case SQLITE_REINDEX: return "REINDEX";
    case SQLITE_ANALYZE: return "ANALYZE";
    case SQLITE_CREATE_VTABLE: return "CREATE VIRTUAL TABLE";
    case SQLITE_DROP_VTABLE: return "DROP VIRTUAL TABLE";
    case SQLITE_FUNCTION: return "a function";
    case SQLITE_SAVEPOINT: return "SAVEPOINT";
    case SQLITE_RECURSIVE: return "a recursive query";
    default: return "this statement";
    }
}

// Shared by RunGuardedStatements and Authorize through the authorizer's void pointer; it is
// cleared before each statement is prepared.
struct TGuardState {
    QString Refused; // what the authorizer refused in the statement being prepared
};

// A null text never matches; the comparison ignores case.
bool SameText(const char* text, const char* expected) {
    return text && QString::fromUtf8(text).compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// A null database name counts as main.
bool IsMain(const char* database) { return !database || SameText(database, "main"); }

// SQLite's own bookkeeping of a new table or index, and of AUTOINCREMENT.
bool IsSchemaTable(const char* table) {
    // sqlite_sequence is written when a row is inserted into an AUTOINCREMENT table.
    return SameText(table, "sqlite_master") || SameText(table, "sqlite_schema") || SameText(table, "sqlite_sequence");
}

// Returning SQLITE_DENY makes the prepare fail. Example: inserting into a table of an attached
// database "other" arrives as SQLITE_INSERT with database "other", is denied, and is recorded as
// "INSERT in other".
int Authorize(void* data, int action, const char* arg1, const char* arg2, const char* database, const char*) {
    auto* state = static_cast<TGuardState*>(data);
    bool allowed = false;
    switch (action) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_INSERT:
        allowed = IsMain(database);
        break;
    case SQLITE_UPDATE:
    case SQLITE_READ:
        // Creating a table or an index writes and reads the schema; nothing
        // else may be changed, and a read serves only those.
        allowed = IsMain(database) && (IsSchemaTable(arg1) || action == SQLITE_READ);
        break;
    case SQLITE_TRANSACTION:
        // Every transaction step passes, whatever database it concerns.
        allowed = true;
        break;
    case SQLITE_REINDEX:
        // Asked while an index is created over its table; a REINDEX
        // statement of its own is refused by its first word.
        allowed = IsMain(database);
        break;
    case SQLITE_PRAGMA:
        // Setting the schema version, and nothing but it.
        allowed = SameText(arg1, "user_version") && arg2 && IsMain(database);
        break;
    default:
        // Covers SELECT, DELETE, DROP, ATTACH, functions and every other action code.
        allowed = false;
    }
    // Only the first refusal is kept, so the message names the earliest denied action of the
    // statement.
    if (!allowed && state->Refused.isEmpty()) {
        state->Refused = QString::fromLatin1(ActionName(action));
        if (action == SQLITE_PRAGMA && arg1)
            state->Refused += QLatin1Char(' ') + QString::fromUtf8(arg1);
        else if ((action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) && database &&
                 !IsMain(database))
            state->Refused += QStringLiteral(" in %1").arg(QString::fromUtf8(database));
    }
    return allowed ? SQLITE_OK : SQLITE_DENY;
}

// The words a script's statement may begin with. Some statements (VACUUM
// INTO a file among them) never reach the authorizer: they are refused by
// their first word.
bool FirstWordAllowed(const QString& statement, QString& word) {
    // Skips whitespace, line comments and block comments, any number and in any order. A block
    // comment with no end uses up the rest of the text, which leaves an empty word, and that is
    // refused.
    int i = 0;
    const int n = int(statement.size());
    for (;;) {
        while (i < n && statement.at(i).isSpace())
            ++i;
        if (statement.mid(i, 2) == QLatin1String("--")) {
            while (i < n && statement.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (statement.mid(i, 2) == QLatin1String("/*")) {
            const int end = int(statement.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
            continue;
        }
        break;
    }
    int start = i;
    while (i < n && (statement.at(i).isLetter() || statement.at(i) == QLatin1Char('_')))
        ++i;
    word = statement.mid(start, i - start).toUpper();
    static const QStringList allowed{QStringLiteral("CREATE"), QStringLiteral("INSERT"), QStringLiteral("PRAGMA"),
                                     QStringLiteral("BEGIN"),  QStringLiteral("COMMIT"), QStringLiteral("END")};
    return allowed.contains(word);
}

// Never returns; it always throws.
void Refuse(const TScriptStatement& statement, const QString& what) {
    throw EDatabaseError(QStringLiteral("line %1: %2 is not allowed in a database script: %3")
                             .arg(statement.Line)
                             .arg(what, StatementHead(statement.Text)));
}

} // namespace

// Example: a 200-character first line becomes its first 117 characters plus "...", 120 in all.
QString StatementHead(const QString& statement) {
    QString head = statement.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    if (head.size() > 120)
        head = head.left(117) + QStringLiteral("...");
    return head;
}

void RunGuardedStatements(QSqlDatabase& db, const QList<TScriptStatement>& statements) {
    const TSetAuthorizer setAuthorizer = SetAuthorizerFunction();
    // The Qt SQLite driver's handle is a QVariant that holds a sqlite3*. The type-name check
    // guards the cast, and any other driver leaves the connection null.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    auto* connection = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0
                           ? *static_cast<sqlite3* const*>(handle.data())
                           : nullptr;
    // Without the guard nothing of the script runs.
    if (!setAuthorizer || !connection)
        throw EDatabaseError(QStringLiteral("the database script cannot be run safely: SQLite's authorizer is not available"));
    TGuardState state;
    // The destructor clears the authorizer on every exit, including the throws from Refuse. It is
    // built before the callback is installed, so a failed install still ends with a clear, which
    // does no harm.
    struct TLift {
        TSetAuthorizer Set;
        sqlite3* Connection;
        ~TLift() { Set(Connection, nullptr, nullptr); }
    } lift{setAuthorizer, connection};
    if (setAuthorizer(connection, Authorize, &state) != SQLITE_OK)
        throw EDatabaseError(QStringLiteral("the database script cannot be run safely: SQLite's authorizer cannot be set"));
    for (const TScriptStatement& statement : statements) {
        QString word;
        // A statement refused by its first word never reaches SQLite at all.
        if (!FirstWordAllowed(statement.Text, word))
            Refuse(statement, word.isEmpty() ? QStringLiteral("this statement") : word);
        // Cleared before each prepare so that a refusal from an earlier statement cannot be blamed
        // on this one.
        state.Refused.clear();
        QSqlQuery query(db);
        // Preparing runs the authorizer. The Refused check comes before the prepare-failure check,
        // so the message names the denied action instead of SQLite's own error.
        const bool prepared = query.prepare(statement.Text);
        if (!state.Refused.isEmpty())
            Refuse(statement, state.Refused);
        if (!prepared || !query.exec())
            throw EDatabaseError(QStringLiteral("line %1: %2 (%3)")
                                     .arg(statement.Line)
                                     .arg(query.lastError().text(), StatementHead(statement.Text)));
        // A refusal recorded while the statement was executing, and not while it was being
        // prepared, is reported in the same way.
        if (!state.Refused.isEmpty())
            Refuse(statement, state.Refused);
    }
}
