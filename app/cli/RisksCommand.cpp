/*
 * Writes the stored patients' risk figures as CSV. RunRisksCommand parses the options, provisions
 * the edition and runs a TRisksRun. Connect opens the databases read-only, builds the work
 * modules, and sets language, prediction period and diabetes mode before loading formulas. Run
 * walks the patients and their examinations, has ScoreExamination calculate each chosen one
 * through the journal module and format it as a row, groups the rows by patient position and
 * writes them in that order. Uncalculated rows, or messages the modules would show in a window,
 * give exit status 1; option and connection errors give 2.
 */
#include "RisksCommand.h"

#include "Application.h"
#include "BuildMediatorDM.h"
#include "BvSettings.h"
#include "Conversions.h"
#include "DBTables.h"
#include "DateTime.h"
#include "Edition.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "MorlenSettings.h"
#include "MorlenTables.h"
#include "ScopeExit.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"
#include "TvWorkMaterialDM.h"

#include <QScopedValueRollback>
#include <QIODevice>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <memory>

namespace {

// A bad option or databases that cannot be read: exit status 2.
class EUsage : public Exception {
public:
    using Exception::Exception;
};

void Write(QIODevice& device, const QString& text) { device.write(text.toUtf8()); }

struct TRisksOptions {
    bool AllExaminations = false;
    bool HaveMinRisk = false;
    double MinRisk = 0;
    int Years = 0; // 0: the country's period
};

// --all-examinations takes no value; a repeated option overwrites the earlier one.
TRisksOptions ReadOptions(const QStringList& arguments) {
    TRisksOptions options;
    for (int at = 0; at < arguments.size(); ++at) {
        const QString& argument = arguments.at(at);
        auto value = [&]() -> QString {
            if (at + 1 >= arguments.size())
                throw EUsage(QStringLiteral("%1 needs a number").arg(argument));
            return arguments.at(++at);
        };
        if (argument == QLatin1String("--all-examinations")) {
            options.AllExaminations = true;
        } else if (argument == QLatin1String("--min-risk")) {
            const QString text = value();
            double risk = 0;
            // Parsed with '.' as separator whatever the user's locale; both bounds are inclusive,
            // and NaN or infinity is rejected.
            if (!TryStrToFloat(text.trimmed(), risk, QLatin1Char('.')) || !std::isfinite(risk) || risk < 0 || risk > 100)
                throw EUsage(QStringLiteral("--min-risk: '%1' is not a percentage from 0 to 100").arg(text));
            options.HaveMinRisk = true;
            options.MinRisk = risk;
        } else if (argument == QLatin1String("--years")) {
            const QString text = value();
            int years = 0;
            // The digit check rejects signs and spaces, "+5" included; "0" passes it but fails
            // years <= 0, and an empty value fails at once.
            bool digits = !text.isEmpty();
            for (const QChar c : text)
                digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (!digits || !TryStrToInt(text, years) || years <= 0)
                throw EUsage(QStringLiteral("--years: '%1' is not a whole number above 0").arg(text));
            options.Years = years;
        } else {
            throw EUsage(QStringLiteral("unknown option %1").arg(argument));
        }
    }
    return options;
}

// Quotes only fields holding a comma, quote, CR or LF, doubling inner quotes: a"b,c becomes
// "a""b,c".
QString CsvField(const QString& value) {
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n')) &&
        !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A null date gives an empty field; otherwise a zero-padded year-month-day such as 1950-03-07.
QString IsoDate(TField* field) {
    if (field->IsNull())
        return QString();
    int year = 0, month = 0, day = 0;
    DecodeDate(field->AsDateTime(), year, month, day);
    return QString::asprintf("%04d-%02d-%02d", year, month, day);
}

// Four decimals with '.' as separator while the scope object lives, so 12.3 gives "12.3000" in any
// locale.
QString Fixed4(double value) {
    TDecimalSeparatorScope point(QLatin1Char('.'));
    return FloatToStrFixed(value, 4);
}

class TRisksRun {
public:
    TRisksRun(const TRisksOptions& options, QIODevice& output, QIODevice& errors)
        : FOptions(options), FOutput(output), FErrors(errors) {}
    // Releases the material modules before the mediator, the reverse of the order Connect creates
    // them in.
    ~TRisksRun() {
        FMaterial.reset();
        FMediator.reset();
    }
    int Run();

private:
    // Must run before ScoreExamination, because it sets FJournal and FCalculation.
    void Connect();
    // The row of the current examination, empty when --min-risk leaves it out.
    QString ScoreExamination();
    QString NotCalculatedText() const;

    TRisksOptions FOptions;
    QIODevice& FOutput;
    QIODevice& FErrors;
    std::unique_ptr<TMediatorDataModule> FMediator;
    std::unique_ptr<TTvWorkMaterialDataModule> FMaterial;
    TTvWorkJournalDataModule* FJournal = nullptr;
    TTvWorkCalculateDataModule* FCalculation = nullptr;
    // Count only the rows written; rows dropped by --min-risk count in neither.
    int FRows = 0, FFailed = 0;
};

void TRisksRun::Connect() {
    try {
        FMediator = std::make_unique<TMediatorDataModule>();
        FMediator->ConnectDatabases(ApplicationAliasName, true);
        // Reading only: whatever a module might try to write is refused by
        // SQLite itself, and the practice's journals stay as they are.
        FMediator->Database->ExecSql(QStringLiteral("PRAGMA query_only = 1"));
        FMediator->PatientDatabase->ExecSql(QStringLiteral("PRAGMA query_only = 1"));
    } catch (const Exception& e) {
        // A connection failure becomes a usage error, so it ends with status 2 and the usage text.
        throw EUsage(QStringLiteral("the databases cannot be read: %1").arg(e.Message()));
    }
    FMaterial = std::make_unique<TTvWorkMaterialDataModule>();
    FMaterial->CreateModules();
    FJournal = FMaterial->WorkJournal();
    FCalculation = FMaterial->WorkCalculation();
    // A plain Exception: status 2 without the usage text.
    if (!FJournal || !FCalculation)
        throw Exception(QStringLiteral("the installation has no calculation module"));
    // The country of the user's language, as the window chooses it.
    const QString code = Settings()->DefaultLanguage();
    int index = IndexOfLanguage(code);
    if (index < 0)
        index = IndexOfLanguage(QStringLiteral("en/gb"));
    FMediator->SetLanguageByIndex(index);
    FMaterial->CountryData->SelectLanguage(code);
    FCalculation->InitPredictionYears();
    // --years must be one of the periods offered. Choices are trimmed and compared as integers,
    // and a non-numeric choice reads as 0, which never equals a valid --years.
    if (FOptions.Years) {
        QStringList choices;
        FCalculation->PredictionChoices(choices);
        bool offered = false;
        for (const QString& choice : choices)
            offered = offered || StrToIntDef(choice.trimmed(), 0) == FOptions.Years;
        if (!offered)
            throw EUsage(QStringLiteral("--years %1: the periods offered are %2")
                             .arg(FOptions.Years)
                             .arg(choices.join(QStringLiteral(", "))));
        FCalculation->SetPredictionYears(FOptions.Years);
    }
    // Every patient of the Diabetes edition is diabetic.
    if (Edition() == TEdition::Diabetes)
        FMediator->DiabetesSwitch->SetDiabetes(true);
    // Loaded last, after language, period and diabetes mode are set.
    FCalculation->LoadFormulas();
}

// The calculation's own reason if it gave one. Otherwise the country's age-range message has its
// first two "%s" replaced by the low and high ages: "%s to %s" with 40 and 65 gives "40 to 65".
QString TRisksRun::NotCalculatedText() const {
    if (!FCalculation->NotCalculatedReason.isEmpty())
        return FCalculation->NotCalculatedReason;
    int low = 0, high = 0;
    FCalculation->AgeRange(low, high);
    QString message = FMaterial->CountryData->AgeRangeMessage();
    message.replace(message.indexOf(QLatin1String("%s")), 2, IntToStr(low));
    message.replace(message.indexOf(QLatin1String("%s")), 2, IntToStr(high));
    return message;
}

QString TRisksRun::ScoreExamination() {
    TDataSet* patient = FJournal->Patient;
    TDataSet* journal = FJournal->Journal;
    QString examination, treatment, nnt, error;
    bool calculated = false;
    try {
        // The journal hands the examination to the calculation's copy and
        // the calculation runs, as after any move in the window.
        const QScopedValueRollback calculating(FCalculation->AutoCalculate, true);
        FJournal->JournalChanged(nullptr);
        calculated = FCalculation->Calculated;
        if (calculated) {
            examination = Fixed4(FCalculation->ExaminationRisk);
            treatment = Fixed4(FCalculation->TreatmentRisk);
            // NNT below 9e18 in magnitude is rounded to a whole number; larger values, infinity
            // included, go through FloatToStr with '.'.
            nnt = std::fabs(FCalculation->NNT) < 9e18 ? IntToStr(Round(FCalculation->NNT))
                                                       : FloatToStr(FCalculation->NNT, QLatin1Char('.'));
        } else {
            error = NotCalculatedText();
        }
    } catch (const EAbort&) {
        error = QStringLiteral("aborted");
    } catch (const Exception& e) {
        error = e.Message();
    }
    // The risk as it is written: a figure copied from the list keeps its row.
    double written = 0;
    // Compares the four-decimal text, so a risk of 4.99996, written as "5.0000", is kept by
    // --min-risk 5. An uncalculated row is never dropped.
    if (calculated && FOptions.HaveMinRisk && TryStrToFloat(examination, written, QLatin1Char('.')) &&
        written < FOptions.MinRisk)
        return QString();
    // A negative age leaves the Age field empty.
    const int age = FJournal->GetAge();
    QStringList fields{IsoDate(patient->FieldByName(QStringLiteral("Birth date"))),
                       patient->FieldByName(QStringLiteral("Sequence id"))->AsString(),
                       patient->FieldByName(QStringLiteral("Last name"))->AsString(),
                       patient->FieldByName(QStringLiteral("First name"))->AsString(),
                       IsoDate(journal->FieldByName(QStringLiteral("Date"))),
                       age < 0 ? QString() : IntToStr(age),
                       examination,
                       treatment,
                       nnt,
                       calculated ? QStringLiteral("1") : QStringLiteral("0"),
                       error};
    QString row;
    for (int i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += QLatin1Char(',');
        row += CsvField(fields[i]);
    }
    row += QLatin1Char('\n');
    ++FRows;
    if (!calculated)
        ++FFailed;
    return row;
}

int TRisksRun::Run() {
    Connect();
    // The header is written even when no rows follow.
    Write(FOutput, QStringLiteral("Birth date,Sequence id,Last name,First name,Examination date,Age,Examination risk,"
                                  "Treatment risk,NNT,Calculated,Error\n"));
    TDataSet* patient = FJournal->Patient;
    TDataSet* journal = FJournal->Journal;
    // Looked up once and read inside the loop for each current patient.
    TField* test = patient->FieldByName(QStringLiteral("Test"));
    TField* patientId = patient->FieldByName(QStringLiteral("Patient id"));
    // Moving through the patients and their examinations hands nothing to
    // the calculation: each examination is handed over once, when its row
    // is written (ScoreExamination).
    FJournal->SetDeleting(true);
    // Turns deleting mode off however Run is left, a thrown exception included.
    const TScopeExit moved([this] { FJournal->SetDeleting(false); });
    FCalculation->AutoCalculate = false;
    // The combined edition calculates a diabetic patient with the other
    // variant. Switching loads the formulas again, which costs more than a
    // calculation: the patients of one variant are scored in one pass,
    // then those of the other, and the rows are written in the archive's
    // order.
    const bool combined = Edition() == TEdition::Combined;
    QSet<int> diabetics;
    if (combined) {
        // The patients whose Diabetes base value is 1, as the window reads it.
        QSqlQuery query(FMediator->PatientDatabase->Connection());
        query.setForwardOnly(true);
        // A failing query ends the run with its error text and status 2.
        if (!query.exec(QStringLiteral("SELECT \"Patient id\" FROM \"Base\" WHERE \"Risk id\" = 7 AND \"Examination\" = 1")))
            throw Exception(query.lastError().text());
        while (query.next())
            diabetics.insert(query.value(0).toInt());
    }
    QVector<QString> rows;
    int withoutExamination = 0;
    // The combined edition makes a non-diabetic pass, then a diabetic one; the other editions make
    // one pass in the switch's current state.
    for (const bool diabetic : combined ? QList<bool>{false, true} : QList<bool>{FMediator->DiabetesSwitch->Diabetes()}) {
        // Formulas are reloaded only when the switch actually changes.
        if (combined && FMediator->DiabetesSwitch->Diabetes() != diabetic) {
            FMediator->DiabetesSwitch->SetDiabetes(diabetic);
            FCalculation->LoadFormulas();
        }
        // Counts every patient record, skipped ones included, so each patient's rows land at its
        // archive position in either pass. A diabetic patient at position 3 is scored in the
        // second pass but still written fourth.
        int ordinal = -1;
        for (patient->First(); !patient->Eof(); patient->Next()) {
            ++ordinal;
            if (test->AsBoolean())
                continue; // test patients are no patients of the practice
            // Each patient passes this filter in exactly one pass, so withoutExamination counts it
            // once.
            if (combined && diabetics.contains(patientId->AsInteger()) != diabetic)
                continue;
            if (journal->IsEmpty()) {
                ++withoutExamination;
                continue;
            }
            // Positions of skipped patients stay empty strings and write nothing.
            if (rows.size() <= ordinal)
                rows.resize(ordinal + 1);
            if (FOptions.AllExaminations) {
                // Every journal record of the patient; ScoreExamination returns an empty string
                // for rows that --min-risk drops.
                for (journal->First(); !journal->Eof(); journal->Next())
                    rows[ordinal] += ScoreExamination();
            } else {
                // Only the last journal record in table order.
                journal->Last();
                rows[ordinal] += ScoreExamination();
            }
        }
    }
    QString buffer;
    for (const QString& row : rows) {
        buffer += row;
        // Flushed in pieces once the buffer passes 65536 characters, so the output is not built as
        // one string.
        if (buffer.size() > 1 << 16) {
            Write(FOutput, buffer);
            buffer.clear();
        }
    }
    Write(FOutput, buffer);
    if (withoutExamination)
        Write(FErrors, QStringLiteral("%1 patient(s) without an examination left out\n").arg(withoutExamination));
    if (FFailed)
        Write(FErrors, QStringLiteral("%1 of %2 rows were not calculated\n").arg(FFailed).arg(FRows));
    // Status 1 when any written row was not calculated.
    return FFailed ? 1 : 0;
}

} // namespace

QString RisksCommandUsage() {
    return QStringLiteral(
        "usage: tavlo-cli risks [--all-examinations] [--min-risk P] [--years N]\n"
        "  Writes the stored patients' risks as CSV, each examination calculated as the\n"
        "  window calculates it (the age at the examination's date): the latest examination\n"
        "  of each patient, or every one with --all-examinations; --min-risk keeps the rows\n"
        "  whose examination risk is at least P %; --years the prediction period.");
}

int RunRisksCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors) {
    const QScopedValueRollback restoreHandler(TApplication::OnException);
    QStringList shown;
    // Collects each message so a run that showed any ends with at least status 1.
    TApplication::OnException = [&shown, &errors](const QString& text) {
        shown << text;
        Write(errors, text + QLatin1Char('\n'));
    };
    const QScopedValueRollback restoreFormats(FormatSettings());
    try {
        const TRisksOptions options = ReadOptions(arguments);
        // Runs before TRisksRun, whose Connect and Run read Edition().
        ProvisionEdition();
        TRisksRun run(options, output, errors);
        const int status = run.Run();
        // What the modules could not do and would have shown in a window.
        return shown.isEmpty() ? status : std::max(status, 1);
    } catch (const EUsage& e) {
        Write(errors, QStringLiteral("tavlo-cli risks: %1\n%2\n").arg(e.Message(), RisksCommandUsage()));
        return 2;
    } catch (const Exception& e) {
        Write(errors, QStringLiteral("tavlo-cli risks: %1\n").arg(e.Message()));
        return 2;
    } catch (const std::exception& e) {
        Write(errors, QStringLiteral("tavlo-cli risks: %1\n").arg(QString::fromUtf8(e.what())));
        return 2;
    }
}
