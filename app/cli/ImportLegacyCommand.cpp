/*
 * Runs the import-legacy command: it reads the arguments, decides which predecessor the source
 * comes from, then connects the mediator to the application databases and gives the source file to
 * the import module. Argument mistakes are thrown as EUsage so that the last catch prints the
 * usage text with the reason. Any other Exception or std::exception also ends in status 2, but
 * without the usage text. While the command runs, the OnException handler writes to errors, and
 * the scoped rollback restores the earlier handler on every way out.
 */
#include "ImportLegacyCommand.h"

#include "Application.h"
#include "BuildMediatorDM.h"
#include "Edition.h"
#include "Exceptions.h"
#include "ImportOldDataDM.h"
#include "MorlenSettings.h"
#include "TableStore.h"

#include <QScopedValueRollback>
#include <QFileInfo>
#include <QIODevice>
#include <memory>

namespace {

void WriteLine(QIODevice& device, const QString& line) { device.write((line + QLatin1Char('\n')).toUtf8()); }

// Thrown only for mistakes in the command line. Its catch comes before the one for Exception,
// which would also match it, and only that catch adds the usage lines.
class EUsage : public Exception {
public:
    using Exception::Exception;
};

} // namespace

QString ImportLegacyCommandUsage() {
    return QStringLiteral(
        "usage: tavlo-cli import-legacy SOURCE.db [--kind SENDRA|MORLEN]\n"
        "  Takes over the patients, examinations and doctors of a predecessor's database.\n"
        "  --kind names the predecessor (Sendra: diabetes, Morlen: prevention); without it\n"
        "  the installation's edition decides, and the Combined edition needs it.");
}

int RunImportLegacyCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors) {
    // The previous handler comes back when the function returns or throws, so a caller's handler
    // outlives the command.
    const QScopedValueRollback restoreHandler(TApplication::OnException);
    // A command has no error dialog: what the modules would show goes to errors.
    TApplication::OnException = [&errors](const QString& text) { WriteLine(errors, text); };
    try {
        QString file, kindText;
        // Both "--kind VALUE" and "--kind=VALUE" are taken, and a later --kind replaces an earlier
        // one. Only one positional argument is allowed, so "a.db --kind=MORLEN" gives file a.db
        // and kindText MORLEN, while a second file or any other dash argument is refused.
        for (int i = 0; i < arguments.size(); ++i) {
            const QString& argument = arguments[i];
            if (argument == QLatin1String("--kind")) {
                if (++i >= arguments.size())
                    throw EUsage(QStringLiteral("--kind needs SENDRA or MORLEN"));
                kindText = arguments[i];
            } else if (argument.startsWith(QLatin1String("--kind=")))
                kindText = argument.mid(7);
            else if (argument.startsWith(QLatin1Char('-')) || !file.isEmpty())
                throw EUsage(QStringLiteral("unexpected argument \"%1\"").arg(argument));
            else
                file = argument;
        }
        if (file.isEmpty())
            throw EUsage(QStringLiteral("the legacy database is missing"));
        // Edition() is read only after this call, so it has to stay ahead of the kind decision
        // below.
        ProvisionEdition();
        // Without --kind, the Prevention edition takes Morlen, the Combined edition is refused,
        // and any other edition keeps Sendra.
        TOldDataKind kind = TOldDataKind::Sendra;
        if (!kindText.isEmpty()) {
            if (!OldDataKindFromText(kindText, kind))
                throw EUsage(QStringLiteral("--kind \"%1\" is neither SENDRA nor MORLEN").arg(kindText));
        } else if (Edition() == TEdition::Prevention)
            kind = TOldDataKind::Morlen;
        else if (Edition() == TEdition::Combined)
            throw EUsage(QStringLiteral("the Combined edition takes both predecessors: say which with --kind"));
        // Even a kind given with --kind must suit the edition. The message names Prevention for
        // that edition and Diabetes for any other.
        if (!SourceSuitsEdition(kind, Edition()))
            throw EUsage(QStringLiteral("a %1 database does not suit the %2 edition")
                             .arg(kind == TOldDataKind::Sendra ? QStringLiteral("Sendra") : QStringLiteral("Morlen"),
                                  Edition() == TEdition::Prevention ? QStringLiteral("Prevention")
                                                                    : QStringLiteral("Diabetes")));
        // The file is checked only after the options, so a usage mistake is reported before a
        // missing file.
        if (!QFileInfo(file).isFile())
            throw Exception(QStringLiteral("Cannot open file \"%1\"").arg(file));

        TMediatorDataModule mediator;
        mediator.ConnectDatabases(ApplicationAliasName, true);
        TImportOldDataDataModule import(mediator.PatientDatabase, mediator.Database);
        TOldDataSource source;
        source.ShownName = QFileInfo(file).fileName();
        source.Kind = kind;
        source.FileName = QFileInfo(file).absoluteFilePath();
        // A failed import is reported through FailureText without the command prefix and returns
        // at once with status 2.
        try {
            import.Import({source});
        } catch (const Exception& e) {
            WriteLine(errors, TImportOldDataDataModule::FailureText(e.Message()).trimmed());
            return 2;
        }
        // The setting is cleared only after a successful import. A failed one has already returned
        // above, which leaves the setting as it was.
        mediator.Settings->SetReadOldData(false);
        const auto counts = import.Counts();
        // Writes four tab-separated lines, each a name and its count.
        WriteLine(output, QStringLiteral("patients\t%1\nnew patients\t%2\nexaminations\t%3\ndoctors\t%4")
                              .arg(counts.Patients)
                              .arg(counts.NewPatients)
                              .arg(counts.Examinations)
                              .arg(counts.Doctors));
        WriteLine(errors, TImportOldDataDataModule::SuccessText());
        return 0;
    } catch (const EUsage& e) {
        WriteLine(errors, QStringLiteral("tavlo-cli import-legacy: %1\n%2").arg(e.Message(), ImportLegacyCommandUsage()));
        return 2;
    } catch (const Exception& e) {
        WriteLine(errors, QStringLiteral("tavlo-cli import-legacy: %1").arg(e.Message()));
        return 2;
    } catch (const std::exception& e) {
        WriteLine(errors, QStringLiteral("tavlo-cli import-legacy: %1").arg(QString::fromUtf8(e.what())));
        return 2;
    }
}
