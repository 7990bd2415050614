// The risk calculation runs on every keystroke of the doctor: Calculate on a
// filled JournalCopy, patient by patient, against a hand-written C++
// evaluation of the same small model (model 3 of the tests: blood pressure
// and cholesterol, two groups, a baseline for ages 35 to 74) reading the same
// JournalCopy, in the same run; the model's arithmetic alone is shown beside
// them. Every figure is printed with its target; the
// exit code is 1 when a target is missed or the two disagree.

#include "AllocationCount.h"
#include "UserFolders.h"
#include "../../tests/model/CalculateFixture.h"

#include "BuildMediatorDM.h"
#include "DatabaseSetup.h"
#include "TableStore.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace CalcFixture;

namespace {

// Each patient gets its own ids and rows in FillPatients, and main shows it into the journal copy
// once per round.
constexpr int Patients = 200;
// The risks compared below are those of the last repeat of each patient.
constexpr int Repeats = 20; // calculations per patient and round
// The smallest per-call time over the rounds is kept separately for each of the three figures.
constexpr int Rounds = 7;   // the best round counts: the machine is shared
// Calculate may take at most this many times the hand-written evaluation's time per call. A miss
// gives exit code 1.
constexpr double RatioTarget = 30;

using Clock = std::chrono::steady_clock;

// Both risks are in percent, in the same form as Calculate's ExaminationRisk and TreatmentRisk, so
// they can be compared directly.
struct THandResult {
    double ExaminationRisk = 0, TreatmentRisk = 0;
};

// Model 3 written out: the values read from the journal by key, the
// coefficients and the baseline as constants.
THandResult HandEvaluation(TJournalDataModuleBase& journal, int years) {
    // These are the keys of the journal copy's current rows, so Show must have positioned the copy
    // on a patient first.
    const int patientId = journal.Patient->FieldByName(QStringLiteral("Patient id"))->AsInteger();
    const int journalId = journal.Journal->FieldByName(QStringLiteral("Journal id"))->AsInteger();
    // Sex is looked up among the base values by patient and SexRiskId. A value of 1 picks group 1;
    // anything else, including no row, picks group 0.
    const QVariant sex = journal.Base->Lookup(QStringLiteral("Patient id;Risk id"), QVariantList{patientId, SexRiskId},
                                              QStringLiteral("_Examination"));
    const int group = sex.isValid() && sex.toDouble() == 1 ? 1 : 0;
    double examSum = 0, treatSum = 0;
    for (int factor = 0; factor < 2; ++factor) {
        // Risk ids 1 and 2 are looked up as factor + 1. The risk id 3 rows written by FillPatients
        // are never read here.
        const QVariant row = journal.Exam->Lookup(QStringLiteral("Journal id;Risk id"),
                                                  QVariantList{journalId, factor + 1},
                                                  QStringLiteral("_Examination;_Treatment"));
        // A missing exam row counts as -1 for both values and adds no interaction term.
        const double examination = row.isValid() ? row.toList().value(0).toDouble() : -1;
        const double treatment = row.isValid() ? row.toList().value(1).toDouble() : -1;
        // Each factor adds Beta times its distance from Const for the group. treatSum does the
        // same with the treatment value.
        examSum += Beta[factor][group] * (examination - Const[factor][group]);
        treatSum += Beta[factor][group] * (treatment - Const[factor][group]);
        // Only a drop from examination to treatment adds this term, scaled by the drop. For
        // example, examination 150 and treatment 130 add 20 * Inter[factor][group].
        if (row.isValid() && examination - treatment > 0)
            treatSum += (examination - treatment) * Inter[factor][group];
    }
    const int age = journal.GetAge();
    // The baseline ratio between age + years and age is raised to exp of each sum and taken from
    // 1, then times 100 gives percent.
    const double ratio = Survival(group, age + years) / Survival(group, age);
    return {(1 - std::pow(ratio, std::exp(examSum))) * 100, (1 - std::pow(ratio, std::exp(treatSum))) * 100};
}

// The same arithmetic on values already read: what the model itself costs.
double Arithmetic(const double examination[2], const double treatment[2], int group, int age, int years) {
    // Same sums as HandEvaluation, but on arrays passed in. There is no missing-row case, so every
    // factor counts, including its interaction.
    double examSum = 0, treatSum = 0;
    for (int factor = 0; factor < 2; ++factor) {
        examSum += Beta[factor][group] * (examination[factor] - Const[factor][group]);
        treatSum += Beta[factor][group] * (treatment[factor] - Const[factor][group]);
        if (examination[factor] - treatment[factor] > 0)
            treatSum += (examination[factor] - treatment[factor]) * Inter[factor][group];
    }
    const double ratio = Survival(group, age + years) / Survival(group, age);
    // The two risks are returned summed so one double can feed the sink. Only the time spent is
    // used, never the value.
    return (1 - std::pow(ratio, std::exp(examSum))) * 100 + (1 - std::pow(ratio, std::exp(treatSum))) * 100;
}

void FillPatients(TDatabase* db) {
    // All rows are written in one transaction and committed together at the end.
    TTransactionScope transaction(db);
    TPatientRows rows{db};
    for (int p = 0; p < Patients; ++p) {
        // Patient ids start at 1000 and journal ids at 5000, and main's Show calls repeat the same
        // numbering.
        const int patientId = 1000 + p, journalId = 5000 + p;
        // Birth years cycle over 40 years from 1940, months over 12 and days over 28, so every
        // date exists.
        rows.Patient(patientId, EncodeDate(1940 + p % 40, 1 + p % 12, 1 + p % 28));
        rows.Journal(journalId, patientId);
        // p % 2 alternates the sex value between 0 and 1, so consecutive patients fall into
        // alternate groups.
        rows.Base(patientId, SexRiskId, p % 2);
        // Risk id 8 is written for every patient, but HandEvaluation does not read it.
        rows.Base(patientId, 8, 160 + p % 40);
        // Blood pressure is 120 to 179 examined and 120 to 149 treated. For p = 45 that gives 165
        // and 135. main's examination and treatment arrays use the same formulas.
        rows.Exam(journalId, 1, 120 + p % 60, 120 + p % 30);
        // Cholesterol is 4.0 to 7.9 examined and 4.0 to 5.9 treated, in tenths.
        rows.Exam(journalId, 2, 4 + (p % 40) / 10.0, 4 + (p % 20) / 10.0);
        rows.Exam(journalId, 3, p % 3, 0);
    }
    transaction.Commit();
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // All databases live in this temporary directory, which is removed when home goes out of
    // scope.
    QTemporaryDir home(QDir::tempPath() + "/tavlo-bench-calc-XXXXXX");
    PointUserFoldersInto(home.path());
    QApplication app(argc, argv);
    try {
        const QString appFile = QDir(home.path()).filePath("TavloCalc.db");
        if (!CreateDatabaseFile(appFile, SeedFileName(ApplicationSeedName)))
            throw Exception("the application database was not made from the seed");
        Session().AddAlias("BenchCalcAlias", {"TYPE=SQLITE", "PATH=" + home.path(), "DATABASE NAME=TavloCalc.db"});
        TMediatorDataModule mediator;
        mediator.ConnectDatabases("BenchCalcAlias", true);
        // The test model goes into the application database and the patients into the patient
        // database before any module reads them.
        InsertTestModel(mediator.Database);
        FillPatients(mediator.PatientDatabase);

        TTvWorkCountryDataModule country;
        country.SelectLanguage("en/gb");
        TTvWorkCalculateDataModule calc(StandInFactory());
        calc.SetCountryModule(&country);
        // Locate leaves the model table on the test model, which LoadFormulas then reads.
        if (!calc.CalcModel->Locate("CalcID", TestModel))
            throw Exception("model 3 is missing");
        calc.LoadFormulas();
        // Ten years, the same as the years argument given to HandEvaluation, so both compute the
        // same span.
        calc.SetPredictionYears(10);
        // The cast relies on StandInFactory having made the journal copy. Show and AgeOverride
        // belong to that type.
        auto* journal = static_cast<TStandInJournal*>(calc.JournalCopy());

        // These start far above any real time, so the first round's figures always replace them.
        double bestCalc = 1e300, bestHand = 1e300, bestArithmetic = 1e300;
        long long allocations = 0, calculations = 0;
        double worstDifference = 0;
        // The volatile sink keeps the compiler from dropping timed loops whose results are
        // otherwise unused.
        volatile double sink = 0;
        for (int round = 0; round < Rounds; ++round) {
            Clock::duration calcTime{}, handTime{}, arithmeticTime{};
            for (int p = 0; p < Patients; ++p) {
                // Filling the copy is the caller's work, outside both figures.
                journal->Show(1000 + p, 5000 + p);
                // The age is fixed by override rather than taken from the birth date. Arithmetic
                // below gets the same 40 + p % 25.
                journal->AgeOverride = 40 + p % 25;
                const auto handStart = Clock::now();
                THandResult hand;
                for (int r = 0; r < Repeats; ++r) {
                    hand = HandEvaluation(*journal, 10);
                    sink = sink + hand.ExaminationRisk;
                }
                const double examination[2] = {120.0 + p % 60, 4 + (p % 40) / 10.0};
                const double treatment[2] = {120.0 + p % 30, 4 + (p % 20) / 10.0};
                const auto arithmeticStart = Clock::now();
                for (int r = 0; r < Repeats; ++r)
                    sink = sink + Arithmetic(examination, treatment, p % 2, 40 + p % 25 + (r & 1), 10);
                arithmeticTime += Clock::now() - arithmeticStart;
                const auto calcStart = Clock::now();
                // Allocations are counted only around the Calculate loop, so the per-call figure
                // leaves out the other two evaluations.
                const long long allocationsBefore = AllocationCount();
                for (int r = 0; r < Repeats; ++r) {
                    calc.Calculate();
                    sink = sink + calc.ExaminationRisk;
                }
                const auto calcEnd = Clock::now();
                allocations += AllocationCount() - allocationsBefore;
                calculations += Repeats;
                handTime += calcStart - handStart;
                calcTime += calcEnd - calcStart;
                // Only this patient's last results are compared. The largest absolute difference
                // over all patients and rounds is kept.
                worstDifference = std::max({worstDifference, std::fabs(calc.ExaminationRisk - hand.ExaminationRisk),
                                            std::fabs(calc.TreatmentRisk - hand.TreatmentRisk)});
            }
            // Each round's total is divided by 4000 calls (200 patients times 20 repeats) to give
            // nanoseconds per call.
            const double n = double(Patients) * Repeats;
            bestCalc = std::min(bestCalc, std::chrono::duration<double, std::nano>(calcTime).count() / n);
            bestHand = std::min(bestHand, std::chrono::duration<double, std::nano>(handTime).count() / n);
            bestArithmetic =
                std::min(bestArithmetic, std::chrono::duration<double, std::nano>(arithmeticTime).count() / n);
        }
        // The two best times may come from different rounds.
        const double ratio = bestCalc / bestHand;
        const bool ratioOk = ratio <= RatioTarget;
        // The difference is in percentage points, so the two evaluations must agree to rounding.
        const bool agree = worstDifference < 1e-9;
        std::printf("%-44s %12s %12s %s\n", "figure", "value", "target", "");
        std::printf("%-44s %9.0f ns %12s %s\n", "Calculate per call", bestCalc, "-", "info");
        std::printf("%-44s %9.0f ns %12s %s\n", "hand-written evaluation per call", bestHand, "-", "info");
        std::printf("%-44s %9.0f ns %12s %s\n", "its arithmetic alone, values already read", bestArithmetic, "-",
                    "info");
        std::printf("%-44s %12.1f %12s %s\n", "Calculate / hand-written", ratio, "<= 30", ratioOk ? "ok" : "MISSED");
        std::printf("%-44s %12.1f %12s %s\n", "allocations per Calculate", double(allocations) / double(calculations),
                    "-", "info");
        std::printf("%-44s %12.2g %12s %s\n", "largest difference of the risks (%)", worstDifference, "< 1e-9",
                    agree ? "ok" : "MISSED");
        // Exit 0 only when both the ratio and the agreement hold. An exception below also gives 1.
        return ratioOk && agree ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_calc: %s\n", e.what());
        return 1;
    }
}
