/*
 * Runs four commands: export-patients, import-patients, export-all and update. Each command reads
 * its arguments inside a body handed to Run, which redirects module messages to errors and turns
 * any exception into a message and status 2. Connect provisions the edition and opens the mediator
 * on the application alias. Each body then builds an exchange data module on the mediator's
 * patient and application databases and executes a run object on it. Report turns an exchange
 * result into status 0, 1 or 2. Argument mistakes throw EUsage so that the usage text follows the
 * reason.
 */
#include "PatientCommand.h"

#include "Application.h"
#include "BuildCountryDM.h"
#include "BuildMediatorDM.h"
#include "DBTables.h"
#include "DateTime.h"
#include "Edition.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "MorlenSettings.h"
#include "MorlenTables.h"
#include "PatientCompleteExchangeDM.h"
#include "PatientExchangeDM.h"
#include "TvPatientUpdateDM.h"

#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <memory>
#include <optional>

namespace {

// A bad option or a file refused as a whole: exit status 2.
class EUsage : public Exception {
public:
    using Exception::Exception;
};

// Writes no line end of its own, so every caller appends the newline it needs.
void Write(QIODevice& device, const QString& text) { device.write(text.toUtf8()); }

// The edition is provisioned before the databases are connected. import-patients reads Edition()
// only after this call.
std::unique_ptr<TMediatorDataModule> Connect() {
    ProvisionEdition();
    auto mediator = std::make_unique<TMediatorDataModule>();
    mediator->ConnectDatabases(ApplicationAliasName, true);
    return mediator;
}

// Line ends of the messages: the dialogs' CR becomes a line break.
QString Lines(QString text) {
    // CRLF is replaced first so that the pair becomes one line break, not two; "a\r\nb" becomes
    // "a\nb", and a lone CR after that becomes a newline too.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The body's return value is the exit status. Any exception that leaves the body gives 2. EUsage
// is caught before Exception, which it derives from, because only that catch appends the usage
// text.
int Run(const QString& command, const QString& usage, QIODevice& errors, const std::function<int()>& body) {
    // Messages of the modules go to standard error while the command runs.
    const QScopedValueRollback restoreHandler(TApplication::OnException);
    TApplication::OnException = [&errors](const QString& text) { Write(errors, text + QLatin1Char('\n')); };
    try {
        return body();
    } catch (const EUsage& e) {
        Write(errors, QStringLiteral("tavlo-cli %1: %2\n%3\n").arg(command, Lines(e.Message()), usage));
    } catch (const Exception& e) {
        Write(errors, QStringLiteral("tavlo-cli %1: %2\n").arg(command, Lines(e.Message())));
    } catch (const std::exception& e) {
        Write(errors, QStringLiteral("tavlo-cli %1: %2\n").arg(command, QString::fromUtf8(e.what())));
    }
    return 2;
}

// Numbers as the work window writes them: with the decimal separator of the
// country of the user's language.
void ApplyCountryDecimalSeparator() {
    // The language comes from the user's settings. A null separator leaves FormatSettings as it
    // was.
    TBuildCountryDataModule country;
    country.SelectLanguage(Settings()->DefaultLanguage());
    const QChar separator = country.DecimalSeparatorChar();
    if (!separator.isNull())
        FormatSettings().DecimalSeparator = separator;
}

// --patient YYYY-MM-DD:SEQ: the birth date and the sequence id.
QPair<TDateTime, QString> PatientKey(const QString& key) {
    // The key is split at the first colon, so "1950-03-07:2" gives that birth date and sequence
    // "2". A missing colon or a bad date throws EUsage. Whatever follows the colon, even nothing,
    // is passed on as the sequence id.
    const int colon = int(key.indexOf(QLatin1Char(':')));
    TDateTime birth = 0;
    if (colon < 0 || !TryStrToDateTimeFmt(key.left(colon), QStringLiteral("yyyy-mm-dd"), birth))
        throw EUsage(QStringLiteral("--patient %1: not of the form YYYY-MM-DD:SEQ").arg(key));
    return {birth, key.mid(colon + 1)};
}

TPatientExchangeDataModule::TPatientRow PatientOfKey(TPatientExchangeDataModule& module, const QPair<TDateTime, QString>& key) {
    // An unknown patient is a usage error, so the usage text follows. The date is printed back as
    // yyyy-mm-dd.
    const auto patient = module.PatientByKey(key.first, key.second);
    if (!patient)
        throw EUsage(QStringLiteral("--patient %1:%2: there is no such patient")
                         .arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), key.first), key.second));
    return *patient;
}

// The skipped entries and the error go to errors first; the result text always goes to output. An
// error or a stopped run gives 1 when some subjects were handled and 2 when none were. Otherwise
// the status is 0, or 1 if anything was skipped.
int Report(const TExchangeResult& result, QIODevice& output, QIODevice& errors) {
    for (const QString& skipped : result.Skipped)
        Write(errors, Lines(skipped) + QLatin1Char('\n'));
    if (!result.Error.isEmpty())
        Write(errors, Lines(result.Error) + QLatin1Char('\n'));
    Write(output, result.ResultText + QLatin1Char('\n'));
    if (!result.Error.isEmpty() || result.Stopped)
        return result.Subjects ? 1 : 2;
    return result.Skipped.isEmpty() ? 0 : 1;
}

} // namespace

QString ExportPatientsCommandUsage() {
    return QStringLiteral(
        "usage: tavlo-cli export-patients [--all | --marked | --patient YYYY-MM-DD:SEQ ...] FILE\n"
        "  Writes the patients (all without an option) with their base values, examinations,\n"
        "  notes and treatment items to the patient file FILE (.vtq), replacing it only\n"
        "  once the file is complete; the exported patients' export marks are cleared.");
}

QString ImportPatientsCommandUsage() {
    return QStringLiteral(
        "usage: tavlo-cli import-patients [--no-create] [--no-change] FILE\n"
        "  Reads the patient file FILE into the patient database: patients by birth date and\n"
        "  sequence id, examinations by date. --no-create adds nothing new, --no-change\n"
        "  leaves what is there as it is.");
}

int RunExportPatientsCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors) {
    return Run(QStringLiteral("export-patients"), ExportPatientsCommandUsage(), errors, [&] {
        // The source defaults to All. choose refuses a mix of sources but lets the same one
        // repeat, so several --patient options each add a key.
        enum { All, Marked, Listed } source = All;
        bool sourceGiven = false;
        QList<QPair<TDateTime, QString>> keys;
        QString fileName;
        for (int i = 0; i < arguments.size(); ++i) {
            const QString& argument = arguments.at(i);
            auto choose = [&](decltype(source) chosen) {
                if (sourceGiven && source != chosen)
                    throw EUsage(QStringLiteral("--all, --marked and --patient exclude each other"));
                source = chosen;
                sourceGiven = true;
            };
            if (argument == QLatin1String("--all"))
                choose(All);
            else if (argument == QLatin1String("--marked"))
                choose(Marked);
            else if (argument == QLatin1String("--patient")) {
                choose(Listed);
                if (++i >= arguments.size())
                    throw EUsage(QStringLiteral("--patient needs YYYY-MM-DD:SEQ"));
                // Each key is parsed at once, so a malformed key fails before any database is
                // connected.
                keys.append(PatientKey(arguments.at(i)));
            } else if (argument.startsWith(QLatin1String("--")))
                throw EUsage(QStringLiteral("%1: no such option").arg(argument));
            else if (fileName.isEmpty())
                fileName = argument;
            else
                throw EUsage(QStringLiteral("%1: only one file is written").arg(argument));
        }
        if (fileName.isEmpty())
            throw EUsage(QStringLiteral("the file to write is missing"));
        auto mediator = Connect();
        TPatientExchangeDataModule module(mediator->PatientDatabase, mediator->Database);
        TPatientExport run(&module);
        run.FileName = QFileInfo(fileName).absoluteFilePath();
        // The usage promises that the exported patients' export marks are cleared.
        run.ClearMarks = true;
        // For listed keys, contains drops duplicates, so "--patient k --patient k" exports that
        // patient once.
        if (source == All)
            run.PatientIds = module.AllPatientIds();
        else if (source == Marked)
            run.PatientIds = module.MarkedPatientIds();
        else
            for (const auto& key : keys) {
                const int patientId = PatientOfKey(module, key).PatientId;
                if (!run.PatientIds.contains(patientId))
                    run.PatientIds << patientId;
            }
        // Thrown before Execute, so an empty selection leaves the target file untouched. It is a
        // plain Exception, so no usage text follows.
        if (run.PatientIds.isEmpty())
            throw Exception(QStringLiteral("there is no patient to export; %1 is left as it was").arg(fileName));
        return Report(run.Execute(), output, errors);
    });
}

int RunImportPatientsCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors) {
    return Run(QStringLiteral("import-patients"), ImportPatientsCommandUsage(), errors, [&] {
        // Both behaviours are on by default, and each flag can only turn one off.
        bool create = true, change = true;
        QString fileName;
        for (const QString& argument : arguments) {
            if (argument == QLatin1String("--no-create"))
                create = false;
            else if (argument == QLatin1String("--no-change"))
                change = false;
            else if (argument.startsWith(QLatin1String("--")))
                throw EUsage(QStringLiteral("%1: no such option").arg(argument));
            else if (fileName.isEmpty())
                fileName = argument;
            else
                throw EUsage(QStringLiteral("%1: only one file is read").arg(argument));
        }
        if (fileName.isEmpty())
            throw EUsage(QStringLiteral("the file to read is missing"));
        auto mediator = Connect();
        TPatientExchangeDataModule module(mediator->PatientDatabase, mediator->Database);
        // Read after Connect has provisioned the edition.
        module.DiabetesEdition = Edition() == TEdition::Diabetes;
        TPatientImport run(&module);
        run.FileName = QFileInfo(fileName).absoluteFilePath();
        run.CreateNew = create;
        run.ChangeExisting = change;
        // The file is checked before Execute. A failed check becomes the message with status 2,
        // and nothing is imported.
        if (!run.CheckFile())
            throw Exception(run.CheckError);
        return Report(run.Execute(), output, errors);
    });
}

QString ExportAllCommandUsage() {
    return QStringLiteral(
        "usage: tavlo-cli export-all [--diabetes] TARGET\n"
        "  Copies the whole patient database and the model, country and wording tables into\n"
        "  one SQLite database, TARGET or, for a folder, \"Tavlo Export.db\" in it; an earlier\n"
        "  export there is replaced only once the new one is complete. The model tables are\n"
        "  those without diabetes, or with --diabetes those of the diabetes variant.\n"
        "  Prints each table with its row count.");
}

int RunExportAllCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors) {
    return Run(QStringLiteral("export-all"), ExportAllCommandUsage(), errors, [&] {
        bool diabetes = false;
        QString target;
        // Kept apart from target because an empty argument still counts as the target. A second
        // target is then refused, and the empty path is not treated as a folder.
        bool targetGiven = false;
        for (const QString& argument : arguments) {
            if (argument == QLatin1String("--diabetes"))
                diabetes = true;
            else if (argument.startsWith(QLatin1String("--")))
                throw EUsage(QStringLiteral("%1: no such option").arg(argument));
            else if (!targetGiven) {
                target = argument;
                targetGiven = true;
            } else
                throw EUsage(QStringLiteral("%1: only one target is written").arg(argument));
        }
        if (!targetGiven)
            throw EUsage(QStringLiteral("the target is missing"));
        auto mediator = Connect();
        // With --diabetes the model tables use the second suffix, otherwise the first.
        const TMlSwitch* variants = mediator->DiabetesSwitch;
        TTvPatientCompleteExchangeDataModule module(mediator->PatientDatabase, mediator->Database,
                                                    diabetes ? variants->Suffix2() : variants->Suffix1());
        // A folder (one that exists, or a path ending in a slash) gets the export's own name.
        const QString trimmed = target.trimmed();
        // "out/" counts as a folder even if it does not exist yet, giving the path out/ with
        // ExportFileName added. An existing directory without the slash counts as well.
        const bool folder = !trimmed.isEmpty() && (QFileInfo(trimmed).isDir() || trimmed.endsWith(QLatin1Char('/')));
        const QString file = folder ? QDir(trimmed).filePath(TTvPatientCompleteExchangeDataModule::ExportFileName) : trimmed;
        const TCompleteExportResult result = module.Export(file);
        // An export that was not written ends in status 2 with the module's error.
        if (!result.Written)
            throw Exception(result.Error);
        for (const auto& table : result.Tables)
            Write(output, QStringLiteral("%1\t%2\n").arg(table.first).arg(table.second));
        // The written path goes to errors, so output holds only the table lines.
        Write(errors, QStringLiteral("written: %1\n").arg(QFileInfo(file).absoluteFilePath()));
        return 0;
    });
}

QString UpdateCommandUsage() {
    return QStringLiteral(
        "usage: tavlo-cli update --patient YYYY-MM-DD:SEQ FILE\n"
        "  Writes the medical-system update file FILE (.exp) of the patient with that birth\n"
        "  date and sequence id: base values, examinations and notes as KEY=value lines in\n"
        "  Windows-1252. An existing FILE is kept as .ex1. The update is logged in the\n"
        "  user's data folder (ZIVOZAD.LOG, failures also in VURARIZA.LOG); the file is\n"
        "  written only when every step succeeded.");
}

int RunUpdateCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors) {
    return Run(QStringLiteral("update"), UpdateCommandUsage(), errors, [&] {
        // Kept optional so that a second --patient can be detected and refused.
        std::optional<QPair<TDateTime, QString>> key;
        QString fileName;
        for (int i = 0; i < arguments.size(); ++i) {
            const QString& argument = arguments.at(i);
            if (argument == QLatin1String("--patient")) {
                if (key)
                    throw EUsage(QStringLiteral("one patient is updated at a time"));
                if (++i >= arguments.size())
                    throw EUsage(QStringLiteral("--patient needs YYYY-MM-DD:SEQ"));
                key = PatientKey(arguments.at(i));
            } else if (argument.startsWith(QLatin1String("--")))
                throw EUsage(QStringLiteral("%1: no such option").arg(argument));
            else if (fileName.isEmpty())
                fileName = argument;
            else
                throw EUsage(QStringLiteral("%1: only one file is written").arg(argument));
        }
        if (!key)
            throw EUsage(QStringLiteral("--patient is needed"));
        if (fileName.isEmpty())
            throw EUsage(QStringLiteral("the file to write is missing"));
        auto mediator = Connect();
        // Applied after Connect and before the run, so the numbers in the update file carry the
        // country's decimal separator.
        ApplyCountryDecimalSeparator();
        TPatientExchangeDataModule module(mediator->PatientDatabase, mediator->Database);
        TUpdateLogs logs;
        TPatientUpdate run(&module, &logs);
        run.PatientId = PatientOfKey(module, *key).PatientId;
        run.FileName = QFileInfo(fileName).absoluteFilePath();
        // With Rename an existing file is kept beside the new one, as .ex1 by the usage text, not
        // overwritten.
        const TExchangeResult& result = run.Execute(TPatientUpdate::TExistingFile::Rename);
        // The result text and the error both go to errors with status 2. This does not go through
        // Report, so update never returns 1.
        if (!result.Error.isEmpty()) {
            Write(errors, Lines(result.ResultText + QStringLiteral("\n") + result.Error) + QLatin1Char('\n'));
            return 2;
        }
        Write(output, Lines(result.ResultText) + QLatin1Char('\n'));
        return 0;
    });
}
