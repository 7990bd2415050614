#include "PatientCompleteExchangeDM.h"

#include "BvDictionary.h"
#include "BvGauge.h"
#include "DBTables.h"
#include "DatabaseSetup.h"
#include "PrivateFiles.h"
#include "ScriptGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QTemporaryFile>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <unistd.h>

const QString TTvPatientCompleteExchangeDataModule::ExportFileName = QStringLiteral("Tavlo Export.db");
const QString TTvPatientCompleteExchangeDataModule::TemplateScriptName = QStringLiteral("TavloExport.sql");

namespace {

// The database name the export is written through, bound to the alias
// TavloExp and, for each export, to its own file.
const QString ExportDatabaseName = QStringLiteral("ExpDB");

QString Filled(const QString& text, const QString& value) {
    return TranslateText(text).replace(QLatin1String("%s"), QDir::toNativeSeparators(value));
}

// The folder as the system resolves it: the longest part of it that exists
// made canonical (its links and ".." resolved), the rest, which holds no
// link yet, appended and cleaned as written.
QString CanonicalFolder(const QString& folder) {
    QString path = folder;
    if (QDir::isRelativePath(path))
        path = QDir::currentPath() + QLatin1Char('/') + path;
    QStringList rest;
    QString existing = path;
    while (!QFileInfo::exists(existing)) {
        const int slash = int(existing.lastIndexOf(QLatin1Char('/')));
        if (slash <= 0) {
            existing = QStringLiteral("/");
            break;
        }
        rest.prepend(existing.mid(slash + 1));
        existing = existing.left(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath(rest.isEmpty() ? canonical : canonical + QLatin1Char('/') + rest.join(QLatin1Char('/')));
}

QString DatabaseFolder(TDatabase* db) {
    const QString file = db->Connected() ? db->FileName()
                                         : Session().AliasFileName(db->AliasName().isEmpty() ? db->DatabaseName() : db->AliasName());
    return CanonicalFolder(QFileInfo(file).absolutePath());
}

void RemoveBuilt(const QString& fileName) {
    for (const QString& file : DatabaseFiles(fileName))
        QFile::remove(file);
}

} // namespace

TTvPatientCompleteExchangeDataModule::TTvPatientCompleteExchangeDataModule(TDatabase* patients, TDatabase* application,
                                                                           const QString& variantSuffix, QObject* owner)
    : TBuildDataModule(owner), FPatients(patients), FApplication(application) {
    setObjectName(QStringLiteral("TvPatientCompleteExchangeDataModule"));
    TemplateFileName = SeedFileName(TemplateScriptName);
    // The order of the copies; the last three are the treatment items
    // without the catalogue's captions.
    struct TPair {
        const char* Table;
        TDatabase* Source;
        bool Variant;
        const char* Filter;
    };
    const TPair pairs[] = {
        {"Patient", patients, false, ""},    {"Base", patients, false, ""},         {"Journal", patients, false, ""},
        {"Exam", patients, false, ""},       {"Risks", application, false, ""},     {"Baseline", application, true, ""},
        {"Country", application, false, ""}, {"Doctors", patients, false, ""},      {"Group", application, true, ""},
        {"Names", application, false, ""},   {"Values", application, true, ""},     {"Colors", application, false, ""},
        {"Id", application, false, ""},      {"General", application, false, ""},   {"Compose", application, true, ""},
        {"ItemGroup", application, false, "ID > 2"}, {"ItemLink", application, false, "JournalID <> 1"},
        {"Item", application, false, "ID > 1"},
    };
    for (const TPair& pair : pairs) {
        const QString table = QString::fromLatin1(pair.Table);
        FCopies << TCopy{table + QStringLiteral("Batch"), pair.Source, pair.Variant ? table + variantSuffix : table, table,
                         QString::fromLatin1(pair.Filter)};
    }
}

TTvPatientCompleteExchangeDataModule::~TTvPatientCompleteExchangeDataModule() = default;

QString TTvPatientCompleteExchangeDataModule::RefusedFolder(const QString& folder) const {
    const QString target = CanonicalFolder(folder);
    for (TDatabase* db : {FApplication, FPatients})
        if (target.compare(DatabaseFolder(db), Qt::CaseInsensitive) == 0)
            return TranslateText(CompleteExportText::DatabaseFolder);
    return QString();
}

// What a run that wrote nothing left behind, for its message.
QString TTvPatientCompleteExchangeDataModule::KeptNotice(const QString& targetFile) const {
    return QFileInfo::exists(targetFile) ? Filled(QStringLiteral("The previous export %s is left as it was."), targetFile)
                                         : TranslateText(QStringLiteral("No export was written."));
}

TCompleteExportResult TTvPatientCompleteExchangeDataModule::Export(const QString& targetFile, TBvGauge* gauge) {
    TCompleteExportResult result;
    if (targetFile.trimmed().isEmpty()) {
        result.Error = TranslateText(CompleteExportText::NoPath);
        return result;
    }
    const QString target = QDir::isRelativePath(targetFile) ? QDir::current().filePath(targetFile) : targetFile;
    const QString folder = QFileInfo(target).path();
    // Asked before the folder is made, so nothing is made among the live
    // databases, and again once it exists and resolves exactly.
    result.Error = RefusedFolder(folder);
    if (!result.Error.isEmpty())
        return result;
    if (!QDir().mkpath(folder)) {
        result.Error = Filled(QStringLiteral("The folder %s cannot be made."), folder);
        return result;
    }
    result.Error = RefusedFolder(folder);
    if (!result.Error.isEmpty())
        return result;
    auto fail = [&](const QString& reason) {
        result.Error = reason + QLatin1Char('\r') + KeptNotice(target);
        return result;
    };
    if (QFileInfo(target).isDir())
        return fail(Filled(QStringLiteral("Cannot override %s"), target));

    // Private from its first byte, beside the target, so the move into
    // place is one rename on one file system.
    QString partial;
    {
        QTemporaryFile file(QDir(folder).filePath(QStringLiteral(".%1.XXXXXX").arg(QFileInfo(target).fileName())));
        file.setAutoRemove(false);
        if (!file.open())
            return fail(Filled(QStringLiteral("Cannot override %s"), target));
        partial = file.fileName();
        file.setPermissions(PrivateFilePermissions);
    }
    struct TRemovePartial {
        QString Name;
        bool Keep = false;
        ~TRemovePartial() {
            if (!Keep)
                RemoveBuilt(Name);
        }
    } removePartial{partial};

    std::unique_ptr<TDatabase> exportDatabase = std::make_unique<TDatabase>();
    exportDatabase->SetDatabaseName(ExportDatabaseName);
    exportDatabase->SetAliasName(ExportAliasName);
    exportDatabase->Params << QStringLiteral("FILE=") + partial;

    // The template's tables. A template that cannot be read or run ends the
    // export: an export without its tables is no export.
    try {
        QFile script(TemplateFileName);
        if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
            throw EDatabaseError(TemplateFileName);
        QTextStream in(&script);
        in.setEncoding(QStringConverter::Utf8);
        const QList<TScriptStatement> statements = SplitSqlScriptLines(in.readAll());
        exportDatabase->Open();
        // One self-contained file: a rollback journal instead of WAL, and no
        // sync at each copy; the file is synced once, before it takes the
        // target's name, and a file cut short never gets that name.
        exportDatabase->ExecSql(QStringLiteral("PRAGMA journal_mode=DELETE"));
        exportDatabase->ExecSql(QStringLiteral("PRAGMA synchronous=OFF"));
        QSqlDatabase connection = exportDatabase->Connection();
        exportDatabase->StartTransaction();
        RunGuardedStatements(connection, statements);
        exportDatabase->Commit();
        exportDatabase->SchemaChanged();
    } catch (const Exception&) {
        return fail(Filled(CompleteExportText::TemplateError, TemplateFileName));
    }

    if (gauge)
        gauge->BeginLevel(TranslateText(QStringLiteral("Exporting data...")), int(FCopies.size()));
    try {
        for (int i = 0; i < FCopies.size(); ++i) {
            const TCopy& copy = FCopies.at(i);
            if (gauge) {
                gauge->Step(i + 1, copy.Name);
                gauge->ProcessMessages();
                if (gauge->Stopped()) {
                    result.Stopped = true;
                    break;
                }
            }
            TTable source;
            source.SetDatabaseName(copy.Source->DatabaseName());
            source.SetTableName(copy.SourceTable);
            if (!copy.Filter.isEmpty()) {
                source.SetFilter(copy.Filter);
                source.SetFiltered(true);
            }
            TTable destination;
            destination.SetDatabaseName(ExportDatabaseName);
            destination.SetTableName(copy.Table);
            TBatchMove batch;
            batch.SetName(copy.Name);
            batch.Source = &source;
            batch.Destination = &destination;
            batch.Execute();
            result.Tables.append({copy.Table, batch.MovedCount()});
        }
    } catch (const Exception& e) {
        result.Error = e.Message();
    }
    if (gauge)
        gauge->EndLevel();
    exportDatabase.reset();
    if (result.Stopped)
        return fail(TranslateText(QStringLiteral("The complete export was stopped.")));
    if (!result.Error.isEmpty())
        return fail(result.Error);

    // On the disk before it takes the old export's place.
    {
        QFile written(partial);
        if (!written.open(QIODevice::ReadWrite) || ::fsync(written.handle()) != 0)
            return fail(Filled(QStringLiteral("Cannot override %s"), target));
    }
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(Filled(QStringLiteral("Cannot override %s"), target));
    removePartial.Keep = true;
    result.Written = true;
    result.Error.clear();
    return result;
}
