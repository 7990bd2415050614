/*
 * Converts values between the SQL store and the dataset's field types, turns store errors into
 * EDatabaseError messages, and keeps the session's alias file. The alias file is a list of
 * sections, each a bracketed name followed by lines of name=value. It is read once on first use
 * and written anew, whole, after every change. Every lookup goes through Load first, so callers
 * need no explicit open; Reload makes the next lookup read the file again.
 */
#include "DBTables.h"

#include "DBTables_p.h"
#include "PrivateFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

// ---------------------------------------------------------------- values

QVariant DBTablesPrivate::FromSql(TFieldType type, const QVariant& v) {
    if (IsNullValue(v))
        return QVariant();
    // The first switch returns values already held in the wanted kind unchanged; the second
    // converts the rest.
    const int held = v.metaType().id();
    switch (type) {
    case TFieldType::ftFloat:
    case TFieldType::ftDateTime:
        if (held == QMetaType::Double)
            return v; // as the driver gives it: nothing to convert
        break;
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        if (held == QMetaType::QString)
            return v;
        break;
    default: break;
    }
    switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    // Integer types are read as a 64-bit number and held as int.
    case TFieldType::ftAutoInc: return QVariant(int(v.toLongLong()));
    case TFieldType::ftFloat: return QVariant(v.toDouble());
    case TFieldType::ftBoolean:
        // A logical value held as text is true only for "true", "t", "1" or "yes", ignoring case
        // and surrounding space: " Yes " gives true, "y" gives false.
        if (v.metaType().id() == QMetaType::QString) {
            const QString t = v.toString().trimmed().toLower();
            return QVariant(t == "true" || t == "t" || t == "1" || t == "yes");
        }
        return QVariant(v.toLongLong() != 0);
    case TFieldType::ftDateTime:
        // A date-time held as text is first read as a number, so "45000.5" stays 45000.5;
        // otherwise it is read as an ISO date-time and converted by DateTimeOf, and unreadable
        // text gives null.
        if (v.metaType().id() == QMetaType::QString) {
            bool ok = false;
            const double number = v.toString().toDouble(&ok);
            if (ok)
                return number;
            const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
            return dt.isValid() ? QVariant(DateTimeOf(dt)) : QVariant();
        }
        return QVariant(v.toDouble());
    // Strings, memos and every other type come back as text.
    default: return QVariant(v.toString());
    }
}

// The reverse of FromSql: null stays null, logical values are stored as 1 or 0, dates and floats
// as doubles, integers as 64-bit numbers, and anything else as text.
QVariant DBTablesPrivate::ToSql(TFieldType type, const QVariant& v) {
    if (IsNullValue(v))
        return QVariant();
    switch (type) {
    case TFieldType::ftBoolean: return QVariant(v.toBool() ? 1 : 0);
    case TFieldType::ftDateTime:
    case TFieldType::ftFloat: return QVariant(v.toDouble());
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc: return QVariant(v.toLongLong());
    default: return QVariant(v.toString());
    }
}

// A bound value of unknown kind (parameters): logical and date values as the store keeps them.
QVariant DBTablesPrivate::ToSqlAny(const QVariant& v) {
    if (IsNullValue(v))
        return QVariant();
    // Chosen by the value's own type, as no field type is known; values of other types are bound
    // as they are.
    switch (v.metaType().id()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::QDate: return DateOf(v.toDate());
    case QMetaType::QDateTime: return DateTimeOf(v.toDateTime());
    default: return v;
    }
}

// Prefers the database's own text over the general text. It always throws: known constraint and
// schema messages become the dataset's own messages.
void RaiseSqlError(const QSqlError& error, const QString& what) {
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const QString code = error.nativeErrorCode();
    if (text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("PRIMARY KEY must be unique"), Qt::CaseInsensitive) || code == "2067" || code == "1555")
        throw EDatabaseError(KeyViolationMessage);
    const QString notNull = QStringLiteral("NOT NULL constraint failed: ");
    if (text.startsWith(notNull, Qt::CaseInsensitive)) {
        // "NOT NULL constraint failed: T.Name" gives "Name", the text after the first dot; without
        // a dot indexOf is -1, so mid(0) keeps the whole name.
        QString column = text.mid(notNull.size());
        column = column.mid(column.indexOf('.') + 1);
        throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(column));
    }
    const QString noTable = QStringLiteral("no such table: ");
    if (text.startsWith(noTable, Qt::CaseInsensitive))
        throw EDatabaseError(QStringLiteral("Table '%1' does not exist").arg(text.mid(noTable.size())));
    const QString noColumn = QStringLiteral("no such column: ");
    if (text.startsWith(noColumn, Qt::CaseInsensitive))
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(text.mid(noColumn.size())));
    // Any other error carries the engine's text, prefixed by what when given.
    throw EDatabaseError(what.isEmpty() ? text : what + QStringLiteral(": ") + text);
}

void DBTablesPrivate::Bind(QSqlQuery& query, const QVariantList& params) {
    // Parameters are bound by position, from 0, in list order.
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params[i]);
}

void DBTablesPrivate::Exec(QSqlQuery& query, const QString& what) {
    if (!query.exec())
        RaiseSqlError(query.lastError(), what);
}

// ---------------------------------------------------------------- session

TSession& Session() {
    // One session for the whole process, made on first use.
    static TSession session;
    return session;
}

QString TSession::AliasFile() const {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Aliases.cfg");
}

// Only forgets the sections; the file is read again on the next access.
void TSession::Reload() {
    FLoaded = false;
    FSections.clear();
}

void TSession::Load() {
    if (FLoaded)
        return;
    FSections.clear();
    QFile file(AliasFile());
    // With no alias file, the defaults are made and written at once, so the file exists after the
    // first load.
    if (!file.exists()) {
        const QString folder = QFileInfo(AliasFile()).absolutePath();
        MakePrivateFolder(folder);
        FSections = {
            {ApplicationAliasName, {"TYPE=SQLITE", "PATH=" + folder, "DATABASE NAME=TavloCalc.db"}},
            {PatientAliasName, {"TYPE=SQLITE", "PATH=" + folder, "DATABASE NAME=TavloPatients.db"}},
            // Each complete export binds its own file (FILE=), built next
            // to the target the user chose: the alias names no folder.
            {ExportAliasName, {"TYPE=SQLITE", "DATABASE NAME=Tavlo Export.db"}},
            {QStringLiteral("\\SYSTEM\\FORMATS\\NUMBER"), {"DECIMALSEPARATOR=.", "THOUSANDSEPARATOR=,"}},
        };
        FLoaded = true;
        Save();
        return;
    }
    // A file that exists but cannot be read is an error, not an empty list.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EDatabaseError(QStringLiteral("Cannot read the alias file '%1'").arg(AliasFile()));
    QTextStream in(&file);
    TSection* current = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Blank lines and lines starting with ';' are skipped.
        if (line.isEmpty() || line.startsWith(';'))
            continue;
        // A header "[ Name ]" gives the section name "Name"; lines before the first header belong
        // to no section and are dropped.
        if (line.startsWith('[') && line.endsWith(']')) {
            FSections.append({line.mid(1, line.size() - 2).trimmed(), {}});
            current = &FSections.last();
        } else if (current) {
            current->Lines << line;
        }
    }
    FLoaded = true;
}

void TSession::Save() {
    // Writes every section in order, each followed by a blank line. It throws when the open, the
    // stream or the commit fails.
    MakePrivateFolder(QFileInfo(AliasFile()).absolutePath());
    // Written beside and then put in place, so a crash while writing never
    // leaves a cut alias file behind.
    QSaveFile file(AliasFile());
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        // The paths of the patient data are the user's alone, as the data is.
        file.setPermissions(PrivateFilePermissions);
        QTextStream out(&file);
        for (const TSection& section : FSections) {
            out << '[' << section.Name << "]\n";
            for (const QString& line : section.Lines)
                out << line << '\n';
            out << '\n';
        }
        out.flush();
        if (out.status() == QTextStream::Ok && file.commit()) {
            // The permissions are set again on the file that the commit put in place.
            QFile::setPermissions(AliasFile(), PrivateFilePermissions);
            return;
        }
    }
    throw EDatabaseError(QStringLiteral("Cannot write the alias file '%1'").arg(AliasFile()));
}

// The first section whose name matches by SameName wins; nullptr when none does.
TSession::TSection* TSession::FindSection(const QString& name) {
    Load();
    for (TSection& section : FSections)
        if (SameName(section.Name, name))
            return &section;
    return nullptr;
}

void TSession::GetAliasNames(QStringList& list) {
    Load();
    list.clear();
    // Names starting with a backslash are configuration sections such as "\SYSTEM\FORMATS\NUMBER",
    // not aliases.
    for (const TSection& section : FSections)
        if (!section.Name.startsWith('\\'))
            list << section.Name;
}

bool TSession::AliasExists(const QString& alias) {
    // An empty name or a configuration path is never an alias, even when such a section exists.
    return !alias.startsWith('\\') && !alias.isEmpty() && FindSection(alias);
}

void TSession::GetAliasParams(const QString& alias, QStringList& list) {
    TSection* section = AliasExists(alias) ? FindSection(alias) : nullptr;
    if (!section)
        throw EDatabaseError(QStringLiteral("Alias '%1' does not exist").arg(alias));
    list = section->Lines;
}

// The first line whose trimmed name before '=' matches gives its trimmed value. Lines with no '='
// or starting with '=' are skipped, and no match gives an empty string.
QString DBTablesPrivate::ValueOf(const QStringList& lines, const QString& name) {
    for (const QString& line : lines) {
        const int eq = int(line.indexOf('='));
        if (eq > 0 && SameName(line.left(eq).trimmed(), name))
            return line.mid(eq + 1).trimmed();
    }
    return QString();
}

QString TSession::AliasPath(const QString& alias) {
    QStringList params;
    GetAliasParams(alias, params);
    return ValueOf(params, QStringLiteral("PATH"));
}

QString TSession::AliasFileName(const QString& alias) {
    QStringList params;
    GetAliasParams(alias, params);
    QString name = ValueOf(params, QStringLiteral("DATABASE NAME"));
    // Without DATABASE NAME the file is named after the alias: "Work" gives "Work.db", placed in
    // the PATH folder, or left as a relative name when PATH is empty.
    if (name.isEmpty())
        name = alias + QStringLiteral(".db");
    return QDir(ValueOf(params, QStringLiteral("PATH"))).filePath(name);
}

// An alias is a section of the alias file as a configuration section is.
void TSession::AddAlias(const QString& alias, const QStringList& params) { SetConfigParams(alias, params); }

void TSession::DeleteAlias(const QString& alias) {
    Load();
    // Only the first matching section is removed; the file is saved even when none matched.
    for (int i = 0; i < FSections.size(); ++i)
        if (SameName(FSections[i].Name, alias)) {
            FSections.removeAt(i);
            break;
        }
    Save();
}

void TSession::GetConfigParams(const QString& path, QStringList& list) {
    TSection* section = FindSection(path);
    list = section ? section->Lines : QStringList();
}

void TSession::SetConfigParams(const QString& path, const QStringList& list) {
    // An existing section's lines are replaced whole, otherwise a new section is appended; either
    // way the file is saved at once.
    if (TSection* section = FindSection(path))
        section->Lines = list;
    else
        FSections.append({path, list});
    Save();
}

void TSession::AddPassword(const QString& password) {
    // Each password is kept once, in the order added, and only in memory.
    if (!FPasswords.contains(password))
        FPasswords << password;
}
