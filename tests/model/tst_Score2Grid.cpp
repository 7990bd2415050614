// The shipped SCORE2 models run by the product's calculation module against
// the published equations, over a grid of patients: every region, both
// variants, both sexes, smokers and not, with and without diabetes, at the
// examination values and at the treatment goals; and the ages the model
// reaches at 10 and at 5 years.

#include "Application.h"
#include "BuildMediatorDM.h"
#include "BvUtils.h"
#include "CalculateFixture.h"
#include "Conversions.h"
#include "Edition.h"
#include "MorlenTables.h"
#include "Score2Reference.h"
#include "TestDatabase.h"
#include "TestMain.h"
#include "TvExprList.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"

#include <QElapsedTimer>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <memory>

using namespace CalcFixture;
using Score2Reference::Region;
using Score2Reference::Sex;

namespace {

constexpr int PatientId = 500;
constexpr int SexRisk = 5, DiabetesRisk = 7;
constexpr int BloodPressure = 1, Cholesterol = 2, Smoking = 3, HDL = 19;
constexpr int HbA1c = 34, Egfr = 35, AgeAtDiagnosis = 36;
constexpr double Tolerance = 0.01; // percentage points

// One examination: the values and the goals set for them.
struct TExam {
    int JournalId;
    double Sbp, Tc, Hdl;
    bool Smoker;
    double HbA1c = -1, Egfr = -1; // below 0: not recorded
};
// Goals a doctor might set: 20 mmHg and 1 mmol/L lower, HDL 0.3 higher,
// stopped smoking.
Score2Reference::Patient Goal(Score2Reference::Patient p) {
    p.sbp -= 20;
    p.tc -= 1;
    p.hdl += 0.3;
    p.smoker = false;
    return p;
}

QList<double> Steps(double from, double to, int count) {
    QList<double> values;
    for (int i = 0; i < count; ++i)
        values << from + (to - from) * i / (count - 1);
    return values;
}

// The worst difference seen and where.
struct TWorst {
    double Difference = 0;
    QString Where;
    int Count = 0;
    void See(double got, double want, const QString& where) {
        ++Count;
        const double difference = std::fabs(got - want);
        if (difference > Difference || std::isnan(difference)) {
            Difference = std::isnan(difference) ? 1e9 : difference;
            Where = where + QStringLiteral(": %1 for %2").arg(got, 0, 'g', 12).arg(want, 0, 'g', 12);
        }
    }
};

} // namespace

class TestScore2Grid : public QObject {
    Q_OBJECT
    std::unique_ptr<TSeedDatabase> FSeed;
    std::unique_ptr<TMediatorDataModule> FMediator;
    std::unique_ptr<TTvWorkCountryDataModule> FCountry;
    std::unique_ptr<TTvWorkCalculateDataModule> FCalc;
    QList<TExam> FExams;
    QStringList FShown;
    QStringList FEvents;

    TStandInJournal* Journal() const { return static_cast<TStandInJournal*>(FCalc->JournalCopy()); }

    // A patient whose examinations are the given value combinations, each
    // with its goals.
    // HbA1c and eGFR pairs below 0 are examinations without them; the age at
    // diagnosis is a base value, set by SetBase (absent until then).
    void AddPatient(const QList<double>& sbps, const QList<double>& tcs, const QList<double>& hdls,
                    const QList<std::pair<double, double>>& kidneyAndSugar = {{-1, -1}}) {
        TDatabase* db = FMediator->PatientDatabase;
        for (const char* table : {"Patient", "Journal", "Base", "Exam"})
            db->ExecSql(QStringLiteral("DELETE FROM \"%1\"").arg(table));
        FExams.clear();
        db->StartTransaction();
        TPatientRows rows{db};
        rows.Patient(PatientId);
        // Outside the model: set to what would show if it counted.
        rows.Base(PatientId, SexRisk, 0);
        rows.Base(PatientId, 6, 1);
        rows.Base(PatientId, DiabetesRisk, 0);
        rows.Base(PatientId, 8, 182);
        rows.Base(PatientId, 9, 0);
        Exec(db, "INSERT INTO Base (\"Patient id\", \"Risk id\", Examination) VALUES (?, ?, ?)",
             {PatientId, AgeAtDiagnosis, QVariant(QMetaType::fromType<double>())});
        int journalId = 1000;
        for (double sbp : sbps)
            for (double tc : tcs)
                for (double hdl : hdls)
                    for (bool smoker : {false, true})
                        for (auto [hba1c, egfr] : kidneyAndSugar) {
                        rows.Journal(journalId, PatientId);
                        if (hba1c > 0)
                            rows.Exam(journalId, HbA1c, hba1c, hba1c - 10); // a goal 10 mmol/mol lower
                        if (egfr > 0)
                            rows.Exam(journalId, Egfr, egfr, egfr);
                        const Score2Reference::Patient goal = Goal({Sex::Male, 60, sbp, tc, hdl, smoker, false});
                        rows.Exam(journalId, BloodPressure, sbp, goal.sbp);
                        rows.Exam(journalId, Cholesterol, tc, goal.tc);
                        rows.Exam(journalId, Smoking, smoker ? 2 : 1, goal.smoker ? 2 : 0);
                        rows.Exam(journalId, HDL, hdl, goal.hdl);
                        rows.Exam(journalId, 4, 96, 80);
                        rows.Exam(journalId, 33, 29, 25);
                        FExams.append({journalId, sbp, tc, hdl, smoker, hba1c, egfr});
                        ++journalId;
                    }
        db->Commit();
        Journal()->Show(PatientId, FExams.first().JournalId);
    }

    // A value below 0 clears the row: the patient has no value.
    void SetBase(int riskId, double value) {
        TMlTable* base = Journal()->Base;
        const bool filtered = base->Filtered();
        base->SetFiltered(false);
        QVERIFY(base->Locate("Patient id;Risk id", QVariantList{PatientId, riskId}));
        base->Edit();
        if (value < 0)
            base->FieldByName("Examination")->Clear();
        else
            base->FieldByName("Examination")->SetAsFloat(value);
        base->Post();
        base->SetFiltered(filtered);
    }

    // The model of that region in that variant, its formulas loaded.
    void UseModel(int calcId, bool diabetesVariant) {
        FMediator->DiabetesSwitch->SetDiabetes(diabetesVariant);
        QVERIFY(FCalc->CalcModel->Locate("CalcID", calcId));
        FCalc->LoadFormulas();
        QCOMPARE(FCalc->ExprList()->Count(), 12); // weight and height only feed BMI
        QCOMPARE(FCalc->Risks->TableName() + FCalc->Risks->Switch()->CurrentSuffix(),
                 diabetesVariant ? QStringLiteral("Risks_D") : QStringLiteral("Risks_P"));
    }

    // The patient's sex and diabetes. The Prevention edition's journal shows
    // the diabetes row, which the non-diabetes model reads; the other
    // editions hide it and choose the diabetes model instead, which counts
    // the diabetes whatever the row says.
    void SetPatient(Sex sex, bool diabetes, bool diabetesVariant) {
        SetBase(SexRisk, int(sex));
        SetBase(DiabetesRisk, diabetes ? 1 : 0);
        Journal()->Base->SetFiltered(diabetesVariant);
    }

    // Calculates every examination at every age and compares both risks.
    // ageAtDiagnosis below 0: not recorded; 0: the age of each run (set here).
    void RunExams(const QList<int>& ages, Region region, Sex sex, bool diabetes, bool diabetesVariant, TWorst& worst,
                  double ageAtDiagnosis = -1) {
        if (ageAtDiagnosis == 0) { // the base value changes with the age, so the ages go round outside
            for (int age : ages) {
                SetBase(AgeAtDiagnosis, age);
                RunExams({age}, region, sex, diabetes, diabetesVariant, worst, age);
            }
            return;
        }
        for (const TExam& exam : FExams) {
            QVERIFY(Journal()->Journal->Locate("Journal id", exam.JournalId));
            for (int age : ages) {
                const double diagnosis = ageAtDiagnosis;
                Journal()->AgeOverride = age;
                FCalc->Calculate();
                Score2Reference::Patient p{sex, double(age), exam.Sbp, exam.Tc, exam.Hdl, exam.Smoker,
                                           diabetes || diabetesVariant};
                p.hba1c = exam.HbA1c;
                p.egfr = exam.Egfr;
                p.ageAtDiagnosis = diagnosis;
                const QString where = QStringLiteral("model %1%2 %3 age %4 sbp %5 tc %6 hdl %7 smoker %8 diabetes %9")
                                          .arg(int(region)).arg(diabetesVariant ? "_D" : "_P")
                                          .arg(sex == Sex::Male ? "man" : "woman").arg(age).arg(exam.Sbp)
                                          .arg(exam.Tc).arg(exam.Hdl).arg(exam.Smoker).arg(diabetes)
                                      + QStringLiteral(" HbA1c %1 eGFR %2 diagnosed at %3").arg(exam.HbA1c).arg(exam.Egfr).arg(diagnosis);
                if (!FCalc->Calculated)
                    QFAIL(qPrintable("not calculated: " + where));
                worst.See(FCalc->ExaminationRisk, 100 * TenYearRisk(p, region), where + " examination");
                Score2Reference::Patient goal = Goal(p);
                if (goal.hba1c > 0)
                    goal.hba1c -= 10;
                worst.See(FCalc->TreatmentRisk, 100 * TenYearRisk(goal, region), where + " goals");
            }
        }
    }

    void Report(const char* name, const TWorst& worst, qint64 ms) {
        const QString line = QStringLiteral("%1: %2 risks, largest difference %3 percentage points (%4), %5 ms")
                                 .arg(QString::fromUtf8(name)).arg(worst.Count)
                                 .arg(QString::number(worst.Difference, 'g', 3), worst.Where).arg(ms);
        std::printf("%s\n", qPrintable(line));
        QVERIFY2(worst.Difference <= Tolerance, qPrintable(worst.Where));
    }

private slots:
    void initTestCase() {
        TApplication::OnException = [this](const QString& text) { FShown << text; };
        SetEdition(TEdition::Combined);
        FSeed = std::make_unique<TSeedDatabase>("GridSeed");
        FMediator = std::make_unique<TMediatorDataModule>();
        FMediator->ConnectDatabases("GridSeedAlias", true);
        FCountry = std::make_unique<TTvWorkCountryDataModule>();
        FCountry->SelectLanguage("en/gb");
        FCalc = std::make_unique<TTvWorkCalculateDataModule>(StandInFactory());
        FCalc->SetCountryModule(FCountry.get());
        FCalc->InitPredictionYears();
        QCOMPARE(FCalc->PredictionYears(), 10);
        FCalc->OnCalculated = [this](QObject*) { FEvents << "calculated"; };
        FCalc->OnNotCalculated = [this](QObject*) { FEvents << "not calculated"; };
    }
    void init() { FEvents.clear(); }
    void cleanup() {
        FMediator->DiabetesSwitch->SetDiabetes(false);
        FCalc->SetPredictionYears(10);
        QVERIFY2(FShown.isEmpty(), qPrintable(FShown.join('\n')));
    }
    void cleanupTestCase() {
        FCalc.reset();
        FCountry.reset();
        FMediator.reset();
        FSeed.reset();
        TApplication::OnException = nullptr;
    }

    // Every region, variant, sex, smoking and diabetes over a coarse grid of
    // ages and values from one end of the model's range to the other.
    void coarseGrid() {
        QElapsedTimer timer;
        timer.start();
        AddPatient(Steps(100, 200, 5), Steps(3, 8, 5), Steps(0.8, 2.5, 3));
        QList<int> ages;
        for (int age = 40; age <= 69; age += 2)
            ages << age;
        ages << 69;
        TWorst worst;
        for (bool diabetesVariant : {false, true})
            for (int calcId : {1, 2, 3, 4}) {
                UseModel(calcId, diabetesVariant);
                for (Sex sex : {Sex::Male, Sex::Female})
                    for (bool diabetes : {false, true}) {
                        SetPatient(sex, diabetes, diabetesVariant);
                        RunExams(ages, Region(calcId), sex, diabetes, diabetesVariant, worst);
                        if (QTest::currentTestFailed())
                            return;
                    }
            }
        Report("coarse grid", worst, timer.elapsed());
    }

    // One region and sex in fine steps: every age, blood pressure every 10,
    // cholesterol every 0.5, HDL every 0.17.
    void denseSlice_data() {
        QTest::addColumn<int>("calcId");
        QTest::addColumn<bool>("diabetesVariant");
        QTest::addColumn<int>("sex");
        QTest::newRow("very high risk, women") << 4 << false << 1;
        QTest::newRow("low risk, diabetes model, men") << 1 << true << 0;
    }
    void denseSlice() {
        QFETCH(int, calcId);
        QFETCH(bool, diabetesVariant);
        QFETCH(int, sex);
        QElapsedTimer timer;
        timer.start();
        AddPatient(Steps(100, 200, 11), Steps(3, 8, 11), Steps(0.8, 2.5, 11));
        QList<int> ages;
        for (int age = 40; age <= 69; age += 3)
            ages << age;
        ages << 69;
        UseModel(calcId, diabetesVariant);
        SetPatient(Sex(sex), false, diabetesVariant);
        TWorst worst;
        RunExams(ages, Region(calcId), Sex(sex), false, diabetesVariant, worst);
        if (!QTest::currentTestFailed())
            Report(QTest::currentDataTag(), worst, timer.elapsed());
    }

    // 10 years ahead the baseline reaches from 40 to 89 (SCORE2, then
    // SCORE2-OP): outside, the calculation is marked as not calculated, the
    // risks computed all the same, and the message names 40 and 89.
    void agesAtTenYears_data() {
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("calculated");
        QTest::newRow("39") << 39 << false;
        QTest::newRow("40") << 40 << true;
        QTest::newRow("69") << 69 << true;
        QTest::newRow("70") << 70 << true;
        QTest::newRow("89") << 89 << true;
        QTest::newRow("90") << 90 << false;
    }
    void agesAtTenYears() {
        QFETCH(int, age);
        QFETCH(bool, calculated);
        AddPatient({140}, {6}, {1.3});
        for (bool diabetesVariant : {false, true})
            for (int calcId : {1, 4}) {
                UseModel(calcId, diabetesVariant);
                for (Sex sex : {Sex::Male, Sex::Female}) {
                    SetPatient(sex, false, diabetesVariant);
                    FEvents.clear();
                    Journal()->AgeOverride = age;
                    FCalc->Calculate();
                    QCOMPARE(FCalc->Calculated, calculated);
                    QCOMPARE(FEvents, QStringList{calculated ? "calculated" : "not calculated"});
                    int low = 0, high = 0;
                    FCalc->AgeRange(low, high);
                    QCOMPARE(low, 40);
                    QCOMPARE(high, 89);
                    QCOMPARE(FormatText(FCountry->AgeRangeMessage(), {IntToStr(low), IntToStr(high)}),
                             QStringLiteral("Unable to calculate the risk. The age must be between 40 and 89 years!"));
                    if (age >= 40 && age <= 89) // an age below the baseline has no risk to speak of
                        QVERIFY2(FCalc->ExaminationRisk > 0 && FCalc->ExaminationRisk < 100,
                                 qPrintable(QString::number(FCalc->ExaminationRisk)));
                }
            }
    }

    // At 5 years the same hazard runs half as far: the risk is the 10-year
    // risk's cumulative hazard scaled by the Gompertz curve's share of the
    // first five years, with SCORE2's age gradient to 69 and SCORE2-OP's own
    // from 70; ages to 94 are calculated (beyond 89 past the models, as the
    // texts say).
    void fiveYearPeriod() {
        QElapsedTimer timer;
        timer.start();
        AddPatient({150}, {6.5}, {1.1});
        // The age coefficient of each sex and the regional slope of the published model.
        const double ageBeta[2] = {0.3742, 0.4648};
        const double slope[4][2] = {{0.7476, 0.7019}, {0.8009, 0.7701}, {0.9360, 0.9369}, {0.8294, 0.8329}};
        TWorst worst;
        for (bool diabetesVariant : {false, true})
            for (int calcId : {1, 2, 3, 4}) {
                UseModel(calcId, diabetesVariant);
                FCalc->SetPredictionYears(5);
                for (Sex sex : {Sex::Male, Sex::Female}) {
                    SetPatient(sex, true, diabetesVariant);
                    int low = 0, high = 0;
                    FCalc->AgeRange(low, high);
                    QCOMPARE(low, 40);
                    QCOMPARE(high, 94);
                    for (int age : {40, 55, 69, 70, 74, 75, 89, 95}) {
                        const double lambda = age >= 70 ? Score2Reference::OlderPersonsAgeGradient(sex, Region(calcId))
                                                        : slope[calcId - 1][int(sex)] * ageBeta[int(sex)] / 5;
                        FEvents.clear();
                        Journal()->AgeOverride = age;
                        FCalc->Calculate();
                        QCOMPARE(FCalc->Calculated, age <= 94);
                        QCOMPARE(FEvents.size(), 1);
                        if (age > 89)
                            continue;
                        const Score2Reference::Patient p{sex, double(age), 150, 6.5, 1.1, false, true};
                        for (auto [got, patient] : {std::pair{FCalc->ExaminationRisk, p},
                                                    std::pair{FCalc->TreatmentRisk, Goal(p)}}) {
                            const double tenYears = TenYearRisk(patient, Region(calcId));
                            const double want = 100 * (1 - std::pow(1 - tenYears, 1 / (std::exp(5 * lambda) + 1)));
                            worst.See(got, want, QStringLiteral("model %1 sex %2 age %3").arg(calcId).arg(int(sex)).arg(age));
                        }
                    }
                }
            }
        Report("5 years", worst, timer.elapsed());
    }
    // Each model over the ages it scores: SCORE2 to 69 (with its diabetes
    // terms for a diabetic without HbA1c, eGFR or the age at diagnosis),
    // SCORE2-Diabetes for a diabetic with all three, SCORE2-OP from 70 to 89,
    // every region and sex, smokers and not, at the values and the goals.
    void everyModelOverItsAges_data() {
        QTest::addColumn<bool>("diabetic");
        QTest::addColumn<int>("diagnosis"); // -1 not recorded, 0 at the examination's age, else that age
        QTest::newRow("not diabetic") << false << -1;
        QTest::newRow("diabetic, values missing") << true << -1;
        QTest::newRow("diabetic, diagnosed at 30") << true << 30;
        QTest::newRow("diabetic, diagnosed at each age") << true << 0;
    }
    void everyModelOverItsAges() {
        QFETCH(bool, diabetic);
        QFETCH(int, diagnosis);
        QElapsedTimer timer;
        timer.start();
        QList<std::pair<double, double>> kidneyAndSugar{{-1, -1}};
        if (diabetic)
            kidneyAndSugar = {{35, 110}, {90, 30}, {53, 75}, {-1, 60}, {70, -1}};
        AddPatient(Steps(100, 200, 3), Steps(3, 8, 3), Steps(0.8, 2.5, 3), kidneyAndSugar);
        QList<int> ages;
        for (int age = 40; age <= 89; age += 7)
            ages << age;
        ages << 69 << 70 << 89;
        TWorst worst;
        for (int calcId : {1, 2, 3, 4}) {
            UseModel(calcId, diabetic);
            for (Sex sex : {Sex::Male, Sex::Female}) {
                SetPatient(sex, diabetic, diabetic);
                SetBase(AgeAtDiagnosis, diagnosis);
                RunExams(ages, Region(calcId), sex, diabetic, diabetic, worst, diagnosis);
                if (QTest::currentTestFailed())
                    return;
            }
        }
        Report(QTest::currentDataTag(), worst, timer.elapsed());
    }

    // The published checks: SCORE2-OP at 75 in the low-risk region, and
    // SCORE2-Diabetes for a man of 60 in the moderate-risk region.
    void publishedChecks_data() {
        QTest::addColumn<int>("calcId");
        QTest::addColumn<int>("sex");
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("smoker");
        QTest::addColumn<double>("hba1c");
        QTest::addColumn<double>("egfr");
        QTest::addColumn<int>("diagnosis");
        QTest::addColumn<double>("risk");
        QTest::newRow("SCORE2-OP, man") << 1 << 0 << 75 << true << -1.0 << -1.0 << -1 << 18.56;
        QTest::newRow("SCORE2-OP, woman") << 1 << 1 << 75 << true << -1.0 << -1.0 << -1 << 15.16;
        QTest::newRow("SCORE2-Diabetes, diagnosed at 60") << 2 << 0 << 60 << false << 50.0 << 90.0 << 60 << 10.96;
        QTest::newRow("SCORE2-Diabetes, diagnosed at 50") << 2 << 0 << 60 << false << 70.0 << 60.0 << 50 << 17.19;
    }
    void publishedChecks() {
        QFETCH(int, calcId);
        QFETCH(int, sex);
        QFETCH(int, age);
        QFETCH(bool, smoker);
        QFETCH(double, hba1c);
        QFETCH(double, egfr);
        QFETCH(int, diagnosis);
        QFETCH(double, risk);
        const bool diabetic = hba1c > 0;
        AddPatient({140}, {5.5}, {1.3}, {{hba1c, egfr}});
        const TExam& exam = FExams.at(smoker ? 1 : 0);
        QVERIFY(Journal()->Journal->Locate("Journal id", exam.JournalId));
        UseModel(calcId, diabetic);
        SetPatient(Sex(sex), diabetic, diabetic);
        SetBase(AgeAtDiagnosis, diagnosis);
        Journal()->AgeOverride = age;
        FCalc->Calculate();
        QVERIFY(FCalc->Calculated);
        QCOMPARE(QString::number(FCalc->ExaminationRisk, 'f', 2), QString::number(risk, 'f', 2));
    }
};

TAVLO_TEST(TestScore2Grid);
#include "tst_Score2Grid.moc"
