/*
 * Turns the arguments after "report" into options, opens the installation's databases, sets the
 * chosen or default language with its country's number and date formats, finds the patient by
 * birth date and sequence id, moves the journal to the examination to print, and has the report
 * form save the user's print selection as PDF. RunReportCommand wraps this work. It sends the
 * application's exception messages to errors and puts the handler and format settings back on
 * every return. Each failure gives exit status 2, and an option error also prints the usage text.
 */
#include "ReportCommand.h"

#include "Application.h"
#include "BuildMediatorDM.h"
#include "BvDictionary.h"
#include "DBTables.h"
#include "DataSet.h"
#include "DateTime.h"
#include "Edition.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "MorlenSettings.h"
#include "MorlenTables.h"
#include "TableStore.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"
#include "TvWorkMaterialDM.h"
#include "TvWorkReportFM.h"

#include <QScopedValueRollback>
#include <QDate>
#include <QIODevice>

namespace {
// An option error, caught apart from other Exceptions so that the usage text follows its message.
class EUsage : public Exception {
public:
    using Exception::Exception;
};

void Write(QIODevice& device, const QString& text) { device.write(text.toUtf8()); }

struct TOptions {
    QDate BirthDate;
    QString Sequence;
    QDate Examination; // invalid: the latest
    QString Language;  // empty: the user's
    // Required: ReadOptions rejects a run without a path.
    QString Pdf;
};

// Accepts only a real calendar date in this layout, so "1950-02-30" throws with the option's name
// in the message.
QDate IsoDate(const QString& text, const QString& option) {
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw EUsage(QStringLiteral("%1: '%2' is not a date YYYY-MM-DD").arg(option, text));
    return date;
}

TOptions ReadOptions(const QStringList& arguments) {
    TOptions options;
    bool havePatient = false;
    for (int at = 0; at < arguments.size(); ++at) {
        const QString& name = arguments.at(at);
        // Moves at past the value, so the loop's ++at lands on the next option; throws when the
        // option is the last argument.
        auto value = [&]() -> QString {
            if (at + 1 >= arguments.size())
                throw EUsage(QStringLiteral("%1 needs a value").arg(name));
            return arguments.at(++at);
        };
        if (name == QLatin1String("--patient")) {
            const QString text = value();
            // Splits at the first colon: "1950-03-07:2" gives that birth date and sequence "2",
            // the sequence may hold further colons, and "1950-03-07:" is rejected because nothing
            // follows the colon.
            const qsizetype colon = text.indexOf(QLatin1Char(':'));
            if (colon < 0 || colon + 1 >= text.size())
                throw EUsage(QStringLiteral("--patient: '%1' is not YYYY-MM-DD:SEQ").arg(text));
            options.BirthDate = IsoDate(text.left(colon), name);
            options.Sequence = text.mid(colon + 1);
            havePatient = true;
        } else if (name == QLatin1String("--examination")) {
            options.Examination = IsoDate(value(), name);
        } else if (name == QLatin1String("--language")) {
            // Lowercased first, so "DA" is accepted and stored as "da".
            options.Language = value().toLower();
            if (options.Language != QLatin1String("en") && options.Language != QLatin1String("da"))
                throw EUsage(QStringLiteral("--language: '%1' is not one of en, da").arg(options.Language));
        } else if (name == QLatin1String("--pdf")) {
            options.Pdf = value();
        } else {
            throw EUsage(QStringLiteral("unknown option %1").arg(name));
        }
    }
    // A repeated option overwrites the earlier value, so the last --patient wins.
    if (!havePatient)
        throw EUsage(QStringLiteral("--patient is needed"));
    if (options.Pdf.isEmpty())
        throw EUsage(QStringLiteral("--pdf is needed"));
    return options;
}

// Only "en" and "da" get here, because ReadOptions rejects other codes; an empty language never
// calls this.
QString DictionaryCode(const QString& language) {
    return language == QLatin1String("da") ? QStringLiteral("da/dk") : QStringLiteral("en/gb");
}

int MakeReport(const TOptions& options) {
    ProvisionEdition();
    SetApplicationTitle(QString());
    TMediatorDataModule mediator;
    mediator.ConnectDatabases(ApplicationAliasName, true);
    // The language as the window applies it: the dictionary's, then the country's wording and formats.
    const QString code = options.Language.isEmpty() ? Settings()->DefaultLanguage() : DictionaryCode(options.Language);
    // An unknown dictionary code falls back to en/gb for the wording, but SelectLanguage still
    // gets the original code.
    int index = IndexOfLanguage(code);
    if (index < 0)
        index = IndexOfLanguage(QStringLiteral("en/gb"));
    SetLanguageByIndex(index);
    TTvWorkMaterialDataModule material;
    material.CreateModules();
    TTvWorkCountryDataModule* country = material.CountryData;
    country->SelectLanguage(code);
    // A null separator from the country leaves the current decimal separator as it is.
    const QChar separator = country->DecimalSeparatorChar();
    if (!separator.isNull())
        FormatSettings().DecimalSeparator = separator;
    if (country->Country->Active() && !country->Country->IsEmpty()) {
        const QString format = country->Country->FieldByName(QStringLiteral("BirthDateFormat"))->AsString();
        if (!format.isEmpty())
            FormatSettings().ShortDateFormat = format;
    }
    // Set after the country's format, so dates always use '-' whatever that format's separator.
    FormatSettings().DateSeparator = QLatin1Char('-');
    // Without a calculation module the report is made without prediction years or formulas.
    if (TTvWorkCalculateDataModule* calculation = material.WorkCalculation()) {
        calculation->InitPredictionYears();
        calculation->LoadFormulas();
    }

    // The patient by birth date and sequence id.
    TTvWorkJournalDataModule* journal = material.WorkJournal();
    TMlTable* patient = journal->Patient;
    const TDateTime birth = EncodeDate(options.BirthDate.year(), options.BirthDate.month(), options.BirthDate.day());
    int patientId = 0;
    // A linear scan that stops at the first match. The int casts compare whole days only, and both
    // sequence ids are trimmed, so " 2" matches "2".
    for (int i = 0; i < patient->RecordCount() && !patientId; ++i)
        patient->WithRecord(i, [&] {
            if (!patient->FieldByName(QStringLiteral("Birth date"))->IsNull() &&
                int(patient->FieldByName(QStringLiteral("Birth date"))->AsDateTime()) == int(birth) &&
                patient->FieldByName(QStringLiteral("Sequence id"))->AsString().trimmed() == options.Sequence.trimmed())
                patientId = patient->FieldByName(QStringLiteral("Patient id"))->AsInteger();
        });
    const QString patientText = options.BirthDate.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(':') + options.Sequence;
    // Patient id 0 counts as not found; Locate makes the match the current patient record.
    if (!patientId || !patient->Locate(QStringLiteral("Patient id"), patientId))
        throw Exception(QStringLiteral("no patient %1").arg(patientText));
    TMlTable* examinations = journal->Journal;
    if (!examinations->Active() || examinations->IsEmpty())
        throw Exception(QStringLiteral("patient %1 has no examination").arg(patientText));
    if (options.Examination.isValid()) {
        const int day = int(EncodeDate(options.Examination.year(), options.Examination.month(), options.Examination.day()));
        bool found = false;
        // The last of that day's examinations.
        for (examinations->Last(); !examinations->Bof(); examinations->Prior())
            if (int(examinations->FieldByName(QStringLiteral("Date"))->AsDateTime()) == day) {
                found = true;
                break;
            }
        if (!found)
            throw Exception(QStringLiteral("patient %1 has no examination on %2")
                                .arg(patientText, options.Examination.toString(QStringLiteral("yyyy-MM-dd"))));
    } else {
        // Without --examination the last journal record is printed.
        examinations->Last();
    }

    TReportList list;
    // Defaults are ensured before loading, so a user who never printed still gets a list.
    Settings()->EnsurePrintDefaults();
    list.Load(*Settings());
    // The progress chart's factor is not stored: the print dialog's first choice.
    TMlRiskTable* risks = country->Risks;
    // Skipped when the loaded list already has a positive ProgressRisk; otherwise takes the first
    // risk that IsExamRisk accepts.
    for (int i = 0; i < risks->RecordCount() && list.ProgressRisk <= 0; ++i)
        risks->WithRecord(i, [&] {
            if (IsExamRisk(risks))
                list.ProgressRisk = risks->FieldByName(QStringLiteral("Risk id"))->AsInteger();
        });
    list.SetIncluded(rpOverview, false);
    TTvWorkReportForm report(&material);
    report.ReportList = list;
    report.SavePdf(options.Pdf);
    return 0;
}
} // namespace

QString ReportCommandUsage() {
    return QStringLiteral(
        "usage: tavlo-cli report --patient YYYY-MM-DD:SEQ [--examination YYYY-MM-DD] [--language CODE] --pdf FILE\n"
        "  Writes the patient report of the patient with that birth date and sequence id\n"
        "  as PDF: of the latest examination, or the one of the given day; with the\n"
        "  user's print choices; --language en or da picks the wording and formats.");
}

int RunReportCommand(const QStringList& arguments, QIODevice&, QIODevice& errors) {
    // Both rollbacks restore their values on every return, including after a caught exception.
    const QScopedValueRollback restoreHandler(TApplication::OnException);
    const QScopedValueRollback restoreFormats(FormatSettings());
    TApplication::OnException = [&errors](const QString& text) { Write(errors, text + QLatin1Char('\n')); };
    try {
        return MakeReport(ReadOptions(arguments));
    } catch (const EUsage& e) {
        Write(errors, QStringLiteral("tavlo-cli report: %1\n%2\n").arg(e.Message(), ReportCommandUsage()));
    } catch (const Exception& e) {
        Write(errors, QStringLiteral("tavlo-cli report: %1\n").arg(e.Message()));
    } catch (const std::exception& e) {
        Write(errors, QStringLiteral("tavlo-cli report: %1\n").arg(QString::fromUtf8(e.what())));
    }
    // Reached only after one of the catches above.
    return 2;
}
