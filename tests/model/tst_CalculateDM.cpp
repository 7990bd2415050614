// The calculation module on the seed of the application database with a
// small model of its own (model 9), reached through the mediator as at
// start-up, and a stand-in journal on the patient database: the risks, the
// sums and their rules, the age check, the baseline's failures, the NNT,
// the model functions, the dependent treatment goals and the BMI, the
// groups and the change of model.

#include "Application.h"
#include "BuildMediatorDM.h"
#include "BvExpr.h"
#include "CalculateFixture.h"
#include "CommaText.h"
#include "Conversions.h"
#include "Edition.h"
#include "FormatSettings.h"
#include "MorlenTables.h"
#include "TestDatabase.h"
#include "TestErrors.h"
#include "TestMain.h"
#include "TvExprList.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"

#include <QTest>
#include <cmath>
#include <memory>

using namespace CalcFixture;

namespace {

// Runs TTvWorkCalculateDataModule on model 9 of a seed database that is reset before every test,
// reached through a TMediatorDataModule connected as at start-up. Each test adds its own patient,
// journal, examination and base rows, builds the module with CreateModule, shows the patient with
// ShowPatient and then calls Calculate or another entry point. Results are checked against sums
// and risks worked out here from the fixture's Beta, Const, Inter and Survival tables, and against
// the order of calculated and not-calculated events kept in FEvents. The seed and mediator live
// for the whole run, while the module and its country module are rebuilt per test and destroyed
// first in cleanup, which also fails the test if the application showed any exception.
constexpr int PatientId = 100;
// Kept apart from journal 1, whose examination rows init leaves in place, so the test's rows never
// mix with the seed's.
constexpr int JournalId = 200;

// The risk in percent as the model defines it.
double HandRisk(double s0, double s1, double sum) { return (1 - std::pow(s1 / s0, std::exp(sum))) * 100; }

} // namespace

// A baseline's rows: age and value.
using TBaselineRows = QList<QPair<double, double>>;

// QTest runs each private slot as a test case, with init before and cleanup after each one; the
// _data slots supply the rows their namesake fetches.
class TestCalculateDM : public QObject {
    Q_OBJECT
    std::unique_ptr<TSeedDatabase> FSeed;
    // Owns the application and patient databases; App(), Rows() and StoredValue all read through
    // it, so it has to outlive FCalc and is reset only in cleanupTestCase.
    std::unique_ptr<TMediatorDataModule> FMediator;
    std::unique_ptr<TTvWorkCountryDataModule> FCountry;
    std::unique_ptr<TTvWorkCalculateDataModule> FCalc;
    // Filled by the TApplication::OnException hook set in initTestCase; cleanup requires it to be
    // empty, so any exception the application shows fails the test with its text.
    QStringList FShown;
    // Cleared in init, so each test compares only the events its own calls raised.
    QStringList FEvents; // "calculated" / "not calculated", in order
    // Saved in init and written back in cleanup, so a decimal separator changed by one test cannot
    // affect the next.
    QChar FSavedSeparator;

    TDatabase* App() const { return FMediator->Database; }
    TPatientRows Rows() const { return TPatientRows{FMediator->PatientDatabase}; }
    // The cast holds only because CreateModule builds the module with StandInFactory; that journal
    // type is the one that carries Show and AgeOverride.
    TStandInJournal* Journal() const { return static_cast<TStandInJournal*>(FCalc->JournalCopy()); }

    // The module on model 9, its formulas loaded, a period of 10 years.
    void CreateModule() {
        // The country module has to exist before SetCountryModule; formulasNeedACountry shows that
        // LoadFormulas on a module without one loads no formulas.
        FCountry = std::make_unique<TTvWorkCountryDataModule>();
        FCountry->SelectLanguage("en/gb");
        FCalc = std::make_unique<TTvWorkCalculateDataModule>(StandInFactory());
        FCalc->SetCountryModule(FCountry.get());
        // Locating model 9 in CalcModel switches the module's model, as modelChange shows, so this
        // must come before LoadFormulas reads the model's formulas.
        QVERIFY(FCalc->CalcModel->Locate("CalcID", TestModel));
        FCalc->LoadFormulas();
        // With the model's baseline of ages 35 to 74, this period sets the highest age checked to
        // 64 (74 - 10), which ageCheck expects.
        FCalc->SetPredictionYears(10);
        // Both handlers only append to FEvents, so a test can check how many events came and in
        // what order.
        FCalc->OnCalculated = [this](QObject*) { FEvents << "calculated"; };
        FCalc->OnNotCalculated = [this](QObject*) { FEvents << "not calculated"; };
    }
    // The test patient aged 50, blood pressure 140 with goal 130,
    // cholesterol 6.5 with goal 5, height 180; sex given when 0 or 1.
    void AddPatient(int sex = -1) {
        // Each call writes one row to the patient database at once; the module reads them only
        // when the journal is shown.
        TPatientRows rows = Rows();
        rows.Patient(PatientId);
        rows.Journal(JournalId, PatientId);
        // Risk 1 is blood pressure and risk 2 cholesterol; the third argument is the examination
        // value and the fourth the goal (treatment) value.
        rows.Exam(JournalId, 1, 140, 130);
        rows.Exam(JournalId, 2, 6.5, 5);
        rows.Base(PatientId, 8, 180);
        // A negative sex writes no sex row, so a calculation keeps whatever group was set before,
        // as the "no sex" row of riskByHand expects.
        if (sex >= 0)
            rows.Base(PatientId, SexRiskId, sex);
    }
    void ShowPatient(int age = 50) {
        // The age is set after Show, so it is the value the module's age check and baseline
        // lookups use; -1 stands for a patient without a birth date in ageCheck.
        Journal()->Show(PatientId, JournalId);
        Journal()->AgeOverride = age;
    }
    // Runs a formula on the module's functions.
    TDataNode Run(const QString& formula) {
        // Compiling against the module's ExprSource makes its model functions (Measure, Beta, Age
        // and the rest) callable from the formula text.
        TBvExprResult expr;
        expr.SetSource(FCalc->ExprSource());
        expr.SetExpressionText(formula);
        expr.Compile();
        return expr.Evaluate().Node();
    }
    double StoredValue(int journalId, int riskId, const QString& column) {
        TTable exam;
        exam.SetDatabaseName(FMediator->PatientDatabase->DatabaseName());
        exam.SetTableName("Exam");
        exam.Open();
        // -999 signals a missing row; updateDependentsOfNoModelFactor and the BMI data depend on
        // that marker.
        if (!exam.Locate("Journal id;Risk id", QVariantList{journalId, riskId}))
            return -999;
        return exam.FieldByName(column)->AsFloat();
    }

private slots:
    void initTestCase() {
        // Every exception the application would show is caught here instead of in a window, so
        // cleanup can fail the test on it.
        TApplication::OnException = [this](const QString& text) { FShown << text; };
        // The edition is set before any module is created, since module behaviour may follow it.
        SetEdition(TEdition::Combined);
        FSeed = std::make_unique<TSeedDatabase>("CalcSeed");
        FMediator = std::make_unique<TMediatorDataModule>();
    }
    void init() {
        FShown.clear();
        FEvents.clear();
        FSavedSeparator = FormatSettings().DecimalSeparator;
        // The application database is closed before the seed is reset so the seed can be replaced
        // under it.
        FMediator->Database->Close();
        FSeed->Reset();
        FMediator->ConnectDatabases("CalcSeedAlias", true);
        // The patient tables are emptied so each test sees only the rows it adds itself.
        for (const char* table : {"Patient", "Journal", "Base"})
            FMediator->PatientDatabase->ExecSql(QStringLiteral("DELETE FROM \"%1\"").arg(table));
        // Only journal 1's examination rows survive; all others are removed.
        FMediator->PatientDatabase->ExecSql("DELETE FROM Exam WHERE \"Journal id\" <> 1");
        // The reset seed lacks model 9, so the test model is inserted again before every test.
        InsertTestModel(App());
    }
    void cleanup() {
        // The calculation module holds a pointer to the country module from SetCountryModule, so
        // it is destroyed first.
        FCalc.reset();
        FCountry.reset();
        // Creating a module sets the mediator's CalcRisks filter to its model (see modelChange),
        // so the filter is cleared to keep it from leaking into the next test.
        FMediator->CalcRisks->SetFilter(QString());
        // Fails with every shown text joined by newlines, so the message says which exceptions
        // appeared.
        QVERIFY2(FShown.isEmpty(), qPrintable(FShown.join('\n')));
        FormatSettings().DecimalSeparator = FSavedSeparator;
    }
    void cleanupTestCase() {
        FMediator.reset();
        FSeed.reset();
        TApplication::OnException = nullptr;
    }

    // The two-factor model computed by hand, for each way the group is chosen.
    void riskByHand_data() {
        QTest::addColumn<int>("sex");      // the Sex base value, -1 none
        QTest::addColumn<int>("setGroup"); // the group set before
        QTest::addColumn<int>("group");    // the group calculated with
        // Sex 0 chooses group 0 even though group 1 was set, so the patient's sex wins over
        // SetGroup.
        QTest::newRow("a man") << 0 << 1 << 0;
        QTest::newRow("a woman") << 1 << 0 << 1;
        QTest::newRow("no sex: the group set stays") << -1 << 1 << 1;
    }
    void riskByHand() {
        QFETCH(int, sex);
        QFETCH(int, setGroup);
        QFETCH(int, group);
        AddPatient(sex);
        CreateModule();
        ShowPatient();
        FCalc->SetGroup(setGroup);
        FCalc->Calculate();

        // The examination sum adds Beta * (value - Const) for each factor; the treatment sum uses
        // the goal instead of the value and adds (value - goal) * Inter for each treatable factor,
        // e.g. (140 - 130) * Inter for blood pressure.
        const int g = group;
        const double exam = Beta[0][g] * (140 - Const[0][g]) + Beta[1][g] * (6.5 - Const[1][g]);
        const double treat = Beta[0][g] * (130 - Const[0][g]) + (140 - 130) * Inter[0][g] +
                             Beta[1][g] * (5 - Const[1][g]) + (6.5 - 5) * Inter[1][g];
        // The positive sum clamps each examination term at 0 before adding, so a factor below its
        // Const contributes nothing.
        const double positive = std::max(0.0, Beta[0][g] * (140 - Const[0][g])) +
                                std::max(0.0, Beta[1][g] * (6.5 - Const[1][g]));
        // The survival values are taken at age 50 and at 60, the age plus the 10-year period.
        const double s0 = Survival(g, 50), s1 = Survival(g, 60);
        QCOMPARE(FCalc->GetGroup(), group);
        QVERIFY(std::fabs(FCalc->ExamSum - exam) < 1e-9);
        QVERIFY(std::fabs(FCalc->TreatSum - treat) < 1e-9);
        QVERIFY(std::fabs(FCalc->PositiveExamSum - positive) < 1e-9);
        QVERIFY2(std::fabs(FCalc->ExaminationRisk - HandRisk(s0, s1, exam)) < 1e-9,
                 qPrintable(QString::number(FCalc->ExaminationRisk, 'g', 17)));
        QVERIFY(std::fabs(FCalc->TreatmentRisk - HandRisk(s0, s1, treat)) < 1e-9);
        // NNT is the rounded value of 100 over the difference of the two risks, compared exactly
        // since both sides go through Round.
        QCOMPARE(FCalc->NNT,
                 double(Round(100 / (HandRisk(s0, s1, exam) - HandRisk(s0, s1, treat)))));
        QVERIFY(FCalc->Calculated);
        QCOMPARE(FEvents, QStringList{"calculated"});
        // The treatment mode is left as the last factor set it.
        QVERIFY(FCalc->UseTreatment);
    }

    // Moving from a woman's journal to a man's changes the model group.
    void sexFollowsThePatient() {
        AddPatient(1);
        TPatientRows rows = Rows();
        // The second patient has a blood pressure row but no cholesterol row, which the expected
        // sum on the last line relies on.
        rows.Patient(101, EncodeDate(1971, 1, 1));
        rows.Journal(201, 101);
        rows.Exam(201, 1, 140, 130);
        rows.Base(101, SexRiskId, 0);
        CreateModule();
        ShowPatient();
        FCalc->Calculate();
        QCOMPARE(FCalc->GetGroup(), 1);
        // No SetGroup is called between the two journals; the new group comes only from the second
        // patient's sex row.
        Journal()->Show(101, 201);
        FCalc->Calculate();
        QCOMPARE(FCalc->GetGroup(), 0);
        // The cholesterol term uses -1 because patient 101 has no cholesterol examination and
        // Measure returns -1 for a missing value.
        QVERIFY(std::fabs(FCalc->ExamSum - Beta[0][0] * (140 - Const[0][0]) - Beta[1][0] * (-1 - Const[1][0])) < 1e-9);
    }

    // A patient's sex whose group the model lacks is refused, naming the
    // group, rather than calculated with another group's coefficients.
    void sexWithoutItsGroup() {
        // Removing group 1 from the model leaves a woman's sex pointing at a group the model no
        // longer has.
        Exec(App(), "DELETE FROM Group_P WHERE \"Group\" = 1");
        AddPatient(1);
        CreateModule();
        ShowPatient();
        // The error is thrown out of Calculate and neither event is raised, as the next line
        // checks.
        QCOMPARE(ErrorOf([&] { FCalc->Calculate(); }), "The following group '1' doesn't exists");
        QVERIFY(FEvents.isEmpty());
    }

    void noPatientOrExamination_data() {
        QTest::addColumn<bool>("patient");
        QTest::newRow("a patient without examinations") << true;
        QTest::newRow("no patient") << false;
    }
    void noPatientOrExamination() {
        QFETCH(bool, patient);
        AddPatient();
        CreateModule();
        ShowPatient();
        FCalc->Calculate();
        // A first, successful calculation gives a positive NNT so the test can show that the
        // failed one keeps it.
        const double nnt = FCalc->NNT;
        QVERIFY(nnt > 0);
        FEvents.clear();
        if (patient)
            Rows().Patient(102);
        else
            Exec(FMediator->PatientDatabase, "DELETE FROM Patient");
        // Journal 0 has no rows in either case.
        Journal()->Show(patient ? 102 : PatientId, 0);
        FCalc->Calculate();
        QVERIFY(!FCalc->Calculated);
        QCOMPARE(FEvents, QStringList{"not calculated"});
        // All five results are reset to 0 when nothing can be calculated, unlike NNT.
        for (double result : {FCalc->ExamSum, FCalc->TreatSum, FCalc->PositiveExamSum, FCalc->ExaminationRisk,
                              FCalc->TreatmentRisk})
            QCOMPARE(result, 0.0);
        QCOMPARE(FCalc->NNT, nnt); // kept from the calculation before
    }

    // Baseline ages 35 to 74 and a period of 10.
    void ageCheck_data() {
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("passes");
        // The boundaries 35 and 64 pass, while 34 and 65 fall one year outside.
        QTest::newRow("below the lowest age") << 34 << false;
        QTest::newRow("the lowest age") << 35 << true;
        QTest::newRow("the highest age") << 64 << true;
        QTest::newRow("one year above") << 65 << false;
        QTest::newRow("no birth date") << -1 << false;
    }
    void ageCheck() {
        QFETCH(int, age);
        QFETCH(bool, passes);
        AddPatient(0);
        CreateModule();
        ShowPatient(age);
        int minAge = 0, maxAge = 0;
        // AgeRange gives the lowest baseline age and the highest minus the period: 35 and 74 - 10
        // = 64.
        FCalc->AgeRange(minAge, maxAge);
        QCOMPARE(minAge, 35);
        QCOMPARE(maxAge, 64);
        FCalc->Calculate();
        QCOMPARE(FCalc->Calculated, passes);
        QCOMPARE(FEvents, QStringList{passes ? "calculated" : "not calculated"});
        // The risks are computed either way (without a birth date both ages
        // read the first row: a ratio of 1).
        QVERIFY(age < 0 || FCalc->ExaminationRisk > 0);
        QVERIFY(age < 0 || FCalc->ExaminationRisk > FCalc->TreatmentRisk);
    }

    void ageRangeFollowsPeriodAndGroup() {
        // Group 1 gets a baseline of its own from age 40 to 80.5 while group 0 keeps the model's
        // 35 to 74.
        SetBaseline(App(), 1, {{40, 0.99}, {80.5, 0.5}});
        CreateModule();
        int minAge = 0, maxAge = 0;
        FCalc->SetPredictionYears(5);
        FCalc->AgeRange(minAge, maxAge);
        // With a period of 5 the highest age is 74 - 5 = 69.
        QCOMPARE(QList<int>({minAge, maxAge}), QList<int>({35, 69}));
        FCalc->SetGroup(1);
        FCalc->AgeRange(minAge, maxAge);
        // For group 1, 80.5 - 5 = 75.5 is reported as 75.
        QCOMPARE(QList<int>({minAge, maxAge}), QList<int>({40, 75}));
    }

    // s0 and s1 of the baseline at 50 and 60, and the sum of the terms.
    void baselineRatio_data() {
        QTest::addColumn<double>("s0");
        QTest::addColumn<double>("s1");
        QTest::addColumn<double>("sum");
        QTest::addColumn<double>("risk");
        QTest::addColumn<bool>("calculated");
        // With a sum of 0 the exponent exp(0) is 1, so the risk is (1 - 0.8 / 0.9) * 100, about
        // 11.11.
        QTest::newRow("sum 0") << 0.9 << 0.8 << 0.0 << (1 - 0.8 / 0.9) * 100 << true;
        QTest::newRow("sum ln 2: the exponent is 2") << 0.9 << 0.8 << std::log(2.0)
                                                  << (1 - std::pow(0.8 / 0.9, 2)) * 100 << true;
        // A zero s0 gives a ratio of 0 and a risk of 100, yet the calculation counts as failed; a
        // zero s1 behaves the same.
        QTest::newRow("s0 is 0: the ratio is 0") << 0.0 << 0.8 << 0.5 << 100.0 << false;
        QTest::newRow("s1 is 0") << 0.9 << 0.0 << 0.5 << 100.0 << false;
        // No power of a negative ratio is taken: the risk is 0 and the calculation fails.
        QTest::newRow("a negative ratio: no power") << 0.9 << -0.8 << 0.5 << 0.0 << false;
        // exp(1000) overflows, the risk is 0, and the calculation still counts as done.
        QTest::newRow("an overflowing exponent") << 0.9 << 0.8 << 1000.0 << 0.0 << true;
    }
    void baselineRatio() {
        QFETCH(double, s0);
        QFETCH(double, s1);
        QFETCH(double, sum);
        QFETCH(double, risk);
        QFETCH(bool, calculated);
        // Only the rows at 50 and 60 vary; the rows at 35 and 74 keep the age range 35 to 74.
        SetBaseline(App(), 0, {{35, 0.95}, {50, s0}, {60, s1}, {74, 0.7}});
        // Risk 1's term becomes its kind-4 coefficient, set to the row's sum by AddValue, and risk
        // 2's term becomes 0, so the examination sum equals that sum.
        Exec(App(), "UPDATE Risks_P SET Expression = 'Result := Coefficient(''Blood pressure'', 4)' "
                    "WHERE CalcID = 9 AND \"Risk id\" = 1");
        Exec(App(), "UPDATE Risks_P SET Expression = 'Result := 0' WHERE CalcID = 9 AND \"Risk id\" = 2");
        AddValue(App(), 1, 4, sum);
        AddPatient(0);
        CreateModule();
        ShowPatient();
        FCalc->Calculate();
        QVERIFY2(std::fabs(FCalc->ExaminationRisk - risk) < 1e-9,
                 qPrintable(QString::number(FCalc->ExaminationRisk, 'g', 17)));
        QCOMPARE(FCalc->Calculated, calculated);
        QCOMPARE(FEvents, QStringList{calculated ? "calculated" : "not calculated"});
    }

    void failedAgeAndRatioTellTwice() {
        // A baseline of 0 at age 35 and a period reaching past the table's last age make both the
        // age check and the baseline ratio fail.
        SetBaseline(App(), 0, {{35, 0.0}, {74, 0.7}});
        AddPatient(0);
        CreateModule();
        ShowPatient(35);
        FCalc->SetPredictionYears(50); // beyond the table
        FCalc->Calculate();
        QVERIFY(!FCalc->Calculated);
        // Each failure raises its own not-calculated event, so two arrive for one Calculate.
        QCOMPARE(FEvents, QStringList({"not calculated", "not calculated"}));
    }

    // A baseline of 0 or below inside the ages the model covers is the
    // model's fault: the reason names the baseline, not the age range; an
    // age outside the range keeps the age message (no reason).
    void baselineAtOrBelowZeroIsNamed_data() {
        QTest::addColumn<TBaselineRows>("baseline");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("reason");
        // The reason names the age whose baseline row holds the bad value.
        QTest::newRow("0 at the age") << QList<QPair<double, double>>{{35, 0.9}, {50, 0.0}, {74, 0.7}} << 50
                                      << "The model's baseline value at age 50 is 0; it must be above 0. The risk cannot be calculated.";
        QTest::newRow("below 0 at the age and the period")
            << QList<QPair<double, double>>{{35, 0.9}, {50, 0.8}, {60, -0.2}, {74, 0.7}} << 50
            << "The model's baseline value at age 60 is -0.2; it must be above 0. The risk cannot be calculated.";
        // At age 70 the period ends at 80, past 74, so the age check fails first and no baseline
        // reason is set.
        QTest::newRow("age outside, not the baseline's fault") << QList<QPair<double, double>>{{35, 0.0}, {74, 0.7}} << 70
                                                              << "";
        QTest::newRow("a sound baseline") << QList<QPair<double, double>>{{35, 0.9}, {74, 0.7}} << 50 << "";
    }
    void baselineAtOrBelowZeroIsNamed() {
        QFETCH(TBaselineRows, baseline);
        QFETCH(int, age);
        QFETCH(QString, reason);
        SetBaseline(App(), 0, baseline);
        AddPatient(0);
        CreateModule();
        ShowPatient(age);
        FCalc->SetPredictionYears(10);
        FCalc->Calculate();
        QCOMPARE(FCalc->NotCalculatedReason, reason);
        // Calculation succeeds only with no reason and with age plus period within the table's
        // last age of 74.
        QCOMPARE(FCalc->Calculated, reason.isEmpty() && age + 10 <= 74);
        // A sound calculation after it leaves no reason behind.
        SetBaseline(App(), 0, {{35, 0.9}, {74, 0.7}});
    }

    // The examination risk from a ratio of s1 over 1 with a sum of 0 and a
    // treatment risk of 0 (a treatment sum of -1000): d = (1 - s1) * 100.
    void nnt_data() {
        QTest::addColumn<double>("s1");
        QTest::addColumn<double>("difference");
        QTest::addColumn<double>("nnt");
        // s1 0.6 over s0 1 gives d = 40 and 100 / 40 = 2.5, which Round takes to the even 2.
        QTest::newRow("2.5 to the even 2") << 0.6 << 40.0 << 2.0;
        // s1 0.65 gives d = 35 and 100 / 35 ≈ 2.857, rounded to 3.
        QTest::newRow("2.857 to 3") << 0.65 << 35.0 << 3.0;
        QTest::newRow("4") << 0.75 << 25.0 << 4.0;
        // Equal risks give a difference of 0 and an NNT of 0 rather than a division by zero.
        QTest::newRow("equal risks") << 1.0 << 0.0 << 0.0;
    }
    void nnt() {
        QFETCH(double, s1);
        QFETCH(double, difference);
        QFETCH(double, nnt);
        // s0 is 1 at age 50, so the examination risk depends on s1 alone.
        SetBaseline(App(), 0, {{35, 1}, {50, 1}, {60, s1}, {74, 0.5}});
        Exec(App(), "UPDATE Risks_P SET Expression = 'Result := Measure(''Blood pressure'')' "
                    "WHERE CalcID = 9 AND \"Risk id\" = 1");
        Exec(App(), "DELETE FROM Risks_P WHERE CalcID = 9 AND \"Risk id\" = 2");
        TPatientRows rows = Rows();
        rows.Patient(PatientId);
        rows.Journal(JournalId, PatientId);
        rows.Exam(JournalId, 1, 0, -1000);
        CreateModule();
        ShowPatient();
        FCalc->Calculate();
        QVERIFY(std::fabs(FCalc->ExaminationRisk - FCalc->TreatmentRisk - difference) < 1e-12);
        QCOMPARE(FCalc->NNT, nnt);

        // A treatment risk above the examination risk: 0.
        Exec(FMediator->PatientDatabase, "UPDATE Exam SET Treatment = 1");
        // The journal is shown again so the module reads the changed examination row.
        Journal()->Show(PatientId, JournalId);
        FCalc->Calculate();
        QCOMPARE(FCalc->NNT, 0.0);
    }

    // Which terms count where: a base factor's term (group 2) is its
    // examination term in the treatment sum too; a treatable factor adds the
    // treated part times Inter.
    void treatableGroupRule_data() {
        QTest::addColumn<int>("riskId"); // the factor whose formula is tested
        QTest::addColumn<QString>("formula");
        QTest::addColumn<double>("examination");
        QTest::addColumn<double>("goal");
        QTest::addColumn<double>("examSum");
        QTest::addColumn<double>("treatSum");
        // (7 - 5) * 0.1 = 0.2 is added to the treatment sum while both formula terms are 0.
        QTest::newRow("treatable: goal 5 of 7 with Inter 0.1") << 2 << "Result := 0" << 7.0 << 5.0 << 0.0 << 0.2;
        // With the goal above the value the treated part would be negative and is not added.
        QTest::newRow("treatable: goal above the value adds nothing") << 2 << "Result := 0" << 5.0 << 7.0 << 0.0 << 0.0;
        // The formula runs with the goal 5 in the treatment sum, so 5 + 0.2 = 5.2, and with 7 in
        // the examination sum.
        QTest::newRow("treatable: the formula runs with the goal") << 2 << "Result := Measure('Cholesterol')" << 7.0
                                                                   << 5.0 << 7.0 << 5.2;
        // Risk 6 is a base factor: its examination term 7 is used in the treatment sum as well and
        // no Inter part is added.
        QTest::newRow("base factor: its examination term") << 6 << "Result := Measure('Cholesterol')" << 7.0 << 5.0
                                                           << 7.0 << 7.0;
    }
    void treatableGroupRule() {
        QFETCH(int, riskId);
        QFETCH(QString, formula);
        QFETCH(double, examination);
        QFETCH(double, goal);
        QFETCH(double, examSum);
        QFETCH(double, treatSum);
        // Risks 1 and 2 leave the model and only riskId is added back, so exactly one formula is
        // loaded.
        Exec(App(), "DELETE FROM Risks_P WHERE CalcID = 9 AND \"Risk id\" IN (1, 2)");
        AddModelRisk(App(), riskId, true, formula);
        // Risk 2's Inter row is removed first so the Inter 0.1 added next is the only one for the
        // factor tested.
        Exec(App(), "DELETE FROM Values_P WHERE CalcID = 9 AND \"Risk id\" = 2 AND Type = 3");
        AddValue(App(), riskId, 3, 0.1);
        TPatientRows rows = Rows();
        rows.Patient(PatientId);
        rows.Journal(JournalId, PatientId);
        rows.Exam(JournalId, 2, examination, goal);
        // Both factors get rows, so whichever one is in the model finds its value and goal.
        rows.Exam(JournalId, 6, examination, goal);
        rows.Base(PatientId, SexRiskId, 0);
        CreateModule();
        ShowPatient();
        FCalc->Calculate();
        QCOMPARE(FCalc->ExprList()->Count(), 1);
        QVERIFY(std::fabs(FCalc->ExamSum - examSum) < 1e-12);
        QVERIFY2(std::fabs(FCalc->TreatSum - treatSum) < 1e-12, qPrintable(QString::number(FCalc->TreatSum)));
    }

    // A formula's failure names its factor; the calculation stops and counts
    // as not calculated, with no risk left from it. Without a handler the
    // failure reaches the caller; with one (a window's) it goes there instead.
    void formulaFailure_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("handled");
        QTest::newRow("a failing function") << "Result := StrToNum('x')" << false;
        QTest::newRow("a text as the term") << "Result := 'x'" << false;
        // 10 raised to 6.5 * 100 overflows a double during evaluation.
        QTest::newRow("an overflow, handled") << "Result := 10 ^ (Measure('Cholesterol') * 100)" << true;
        QTest::newRow("a text, handled") << "Result := 'x'" << true;
    }
    void formulaFailure() {
        QFETCH(QString, formula);
        QFETCH(bool, handled);
        // The formula text is passed as a bound parameter, so its quotes need no doubling.
        Exec(App(), "UPDATE Risks_P SET Expression = ? WHERE CalcID = 9 AND \"Risk id\" = 2", {formula});
        AddPatient(0);
        CreateModule();
        ShowPatient();
        // Evaluating the same formula alone gives the bare error text the module is expected to
        // prefix with the factor's name.
        const QString cause = ErrorOf([&] {
            TBvExprResult alone;
            alone.SetSource(FCalc->ExprSource());
            alone.SetExpressionText(formula);
            alone.Compile();
            alone.Evaluate().AsNumber();
        });
        // ErrorOf returns "no error" when nothing is thrown, so this proves the formula does fail.
        QVERIFY(cause != "no error");
        QStringList told;
        if (handled)
            FCalc->OnCalculationError = [&](QObject*, const QString& message) { told << message; };
        const QString thrown = ErrorOf([&] { FCalc->Calculate(); });
        QCOMPARE(handled ? told.value(0) : thrown, "Runtime error Cholesterol: " + cause);
        if (handled)
            QCOMPARE(thrown, QString("no error"));
        QVERIFY(!FCalc->Calculated);
        // LastError holds the message whether it was thrown or handled.
        QCOMPARE(FCalc->LastError(), "Runtime error Cholesterol: " + cause);
        QCOMPARE(FCalc->ExaminationRisk, 0.0);
        QCOMPARE(FCalc->TreatmentRisk, 0.0);
        QCOMPARE(FCalc->NNT, 0.0);
        // A failing formula raises neither the calculated nor the not-calculated event.
        QVERIFY(FEvents.isEmpty());
        // The next calculation that succeeds forgets the failure.
        Exec(App(), "UPDATE Risks_P SET Expression = 'Result := 0' WHERE CalcID = 9 AND \"Risk id\" = 2");
        // The Risks table is refreshed and the formulas reloaded so the changed expression
        // replaces the failing one.
        FCalc->Risks->Refresh();
        FCalc->LoadFormulas();
        FCalc->Calculate();
        QVERIFY(FCalc->Calculated);
        QVERIFY(FCalc->LastError().isEmpty());
        QVERIFY(FCalc->ExaminationRisk > 0);
    }

    // The model functions after a calculation of the test patient (a man of
    // 50); names ignore case, an unknown name is risk -1.
    void modelFunctions_data() {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("useTreatment");
        QTest::addColumn<QString>("result"); // the value's text
        // Examination reads the examination value even in treatment mode; Treatment reads the goal
        // in examination mode.
        QTest::newRow("Examination") << "Result := Examination('Blood pressure')" << true << "140";
        QTest::newRow("Treatment") << "Result := Treatment('blood PRESSURE')" << false << "130";
        QTest::newRow("Measure, examination mode") << "Result := Measure('Blood pressure')" << false << "140";
        // Measure follows UseTreatment: the goal 130 in treatment mode, the value 140 otherwise.
        QTest::newRow("Measure, treatment mode") << "Result := Measure('Blood pressure')" << true << "130";
        QTest::newRow("Measure of a base value") << "Result := Measure('Height')" << true << "180";
        // HDL is in the model without a value, so Measure gives -1, as for a name that matches no
        // factor.
        QTest::newRow("Measure without a value") << "Result := Measure('HDL')" << false << "-1";
        QTest::newRow("Measure of no factor") << "Result := Measure('Nothing')" << false << "-1";
        // With a pick list, Translate gives the text of item 1; without one it returns the number
        // as text.
        QTest::newRow("Translate with a pick list") << "Result := Translate('Smoking', 1)" << false << "Former";
        QTest::newRow("Translate without one") << "Result := Translate('No such factor', 1.5)" << false << "1.5";
        QTest::newRow("Prediction") << "Result := Prediction()" << false << "10";
        QTest::newRow("Beta") << "Result := Beta('Blood pressure')" << false << "0.02";
        QTest::newRow("Const") << "Result := Const('Cholesterol')" << false << "5";
        QTest::newRow("Inter") << "Result := Inter('Cholesterol')" << false << "0.1";
        QTest::newRow("Beta of no factor") << "Result := Beta('Nothing')" << false << "0";
        // In treatment mode Calc gives Beta * (goal - Const) = 0.02 * (130 - 120) = 0.2.
        QTest::newRow("Calc") << "Result := Calc('Blood pressure')" << true << "0.2";
        // Const 120 is below the examination value 140, so Adjust returns Const.
        QTest::newRow("Adjust: Const when smaller") << "Result := Adjust('Blood pressure')" << false << "120";
        QTest::newRow("Adjust: the examination when smaller") << "Result := Adjust('HDL')" << false << "-1";
        QTest::newRow("Age") << "Result := Age()" << false << "50";
        QTest::newRow("Coefficient of kind 1") << "Result := Coefficient('Blood pressure', 1)" << false << "0.02";
        // The value 7.5 of kind 4 comes from the AddValue call in the test body.
        QTest::newRow("Coefficient of a free kind") << "Result := Coefficient('Cholesterol', 4)" << false << "7.5";
        QTest::newRow("Coefficient of a kind not held") << "Result := Coefficient('Cholesterol', 9)" << false << "0";
        QTest::newRow("Coefficient of no factor") << "Result := Coefficient('Nothing', 1)" << false << "0";
    }
    void modelFunctions() {
        QFETCH(QString, formula);
        QFETCH(bool, useTreatment);
        QFETCH(QString, result);
        // Gives cholesterol a kind-4 coefficient, which the free-kind Coefficient row reads.
        AddValue(App(), 2, 4, 7.5);
        AddPatient(0);
        CreateModule();
        ShowPatient();
        FCalc->Calculate();
        // The mode is set after Calculate, since the calculation leaves it as the last factor set
        // it.
        FCalc->UseTreatment = useTreatment;
        QCOMPARE(Run(formula).ToText(), result);
        QCOMPARE(FCalc->UseTreatment, useTreatment); // Examination and Treatment restore it
    }

    void risksOfTheLastCalculation() {
        // A formula that read the last risks would change the next calculation.
        Exec(App(), "UPDATE Risks_P SET Expression = 'Result := Calc(''Cholesterol'') + ExaminationRisk()' "
                    "WHERE CalcID = 9 AND \"Risk id\" = 2");
        AddPatient(0);
        CreateModule();
        ShowPatient();
        FCalc->Calculate();
        const double first = FCalc->ExaminationRisk;
        // Equal results of two calculations show that ExaminationRisk() inside a formula does not
        // read the previous result during Calculate.
        FCalc->Calculate();
        QCOMPARE(FCalc->ExaminationRisk, first);
        // Outside a calculation, the two risk functions return the last risks rounded.
        QCOMPARE(Run("Result := ExaminationRisk()").ToNumber(), double(Round(FCalc->ExaminationRisk)));
        QCOMPARE(Run("Result := TreatmentRisk()").ToNumber(), double(Round(FCalc->TreatmentRisk)));
    }

    void functionsInOrder() {
        CreateModule();
        const TFuncList& functions = FCalc->ExprSource()->FuncList();
        QStringList names;
        // The list's first 19 entries are skipped; from there on the module's functions must
        // appear in this order.
        for (int i = 19; i < functions.Count(); ++i)
            names << functions.Item(i)->Name;
        QCOMPARE(names, QStringList({"Examination", "Treatment", "Translate", "Prediction", "ExaminationRisk",
                                     "TreatmentRisk", "Measure", "Beta", "Const", "Inter", "Calc", "Adjust", "Age",
                                     "Coefficient"}));
    }

    // Coefficients per group: the row at position g belongs to group g.
    void coefficientsByGroup_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<double>("beta");
        QTest::newRow("group 0") << 0 << Beta[0][0];
        QTest::newRow("group 1") << 1 << Beta[0][1];
        // Group 2 exists but the coefficient rows hold only positions 0 and 1, so its Beta is 0.
        QTest::newRow("group 2 of two rows") << 2 << 0.0;
    }
    void coefficientsByGroup() {
        QFETCH(int, group);
        QFETCH(double, beta);
        // Without this row, SetGroup(2) would throw as an unknown group, as in the groups test.
        Exec(App(), "INSERT INTO Group_P (\"Group\", Name) VALUES (2, 'Third')");
        CreateModule();
        FCalc->SetGroup(group);
        // Coefficient(1, 1) reads risk 1's kind-1 value, which is the Beta the formula function
        // returns.
        QCOMPARE(FCalc->Coefficient(1, 1), beta);
        QCOMPARE(Run("Result := Beta('Blood pressure')").ToNumber(), beta);
    }

    void groups() {
        CreateModule();
        FCalc->SetGroup(1);
        QCOMPARE(FCalc->GetGroup(), 1);
        // An unknown group throws and leaves the group that was set before.
        QCOMPARE(ErrorOf([&] { FCalc->SetGroup(7); }), "The following group '7' doesn't exists");
        QCOMPARE(FCalc->GetGroup(), 1);

        TTvWorkCalculateDataModule other(StandInFactory());
        QCOMPARE(other.GetGroup(), 0);
        // AssignFrom copies the group, so the second module reads 1 instead of its initial 0.
        other.AssignFrom(FCalc.get());
        QCOMPARE(other.GetGroup(), 1);
    }

    // Changing the model: the baseline, the mediator's model risks and the
    // coefficients follow, and OnModelChanged tells with the Risks table.
    void modelChange() {
        // Model 1 with a beta of its own for blood pressure.
        Exec(App(), "DELETE FROM Values_P WHERE CalcID = 1 AND \"Risk id\" = 1 AND Type = 1");
        // The fifth argument places the new kind-1 value of 0.5 in model 1 instead of model 9.
        AddValue(App(), 1, 1, 0.5, 1);
        CreateModule();
        QCOMPARE(FCalc->ModelId(), TestModel);
        QCOMPARE(FCalc->Baseline->Filter(), "CalcID = 9");
        QCOMPARE(FMediator->CalcRisks->Filter(), "CalcID = 9");
        QCOMPARE(FCalc->Coefficient(1, 1), Beta[0][0]);
        // Model 9's baseline holds one row for each age from 35 to 74.
        QCOMPARE(FCalc->Baseline->RecordCount(), 40);

        QList<QPair<QObject*, TDataSet*>> told;
        // The handler is set after creation, so only the switch to model 1 is counted.
        FCalc->OnModelChanged = [&](QObject* sender, TDataSet* risks) { told << qMakePair(sender, risks); };
        // Locating another model in CalcModel alone triggers the change.
        QVERIFY(FCalc->CalcModel->Locate("CalcID", 1));
        QCOMPARE(told.size(), 1);
        QCOMPARE(told[0].first, FCalc.get());
        QCOMPARE(told[0].second, static_cast<TDataSet*>(FCalc->Risks));
        QCOMPARE(FCalc->Baseline->Filter(), "CalcID = 1");
        QCOMPARE(FMediator->CalcRisks->Filter(), "CalcID = 1");
        QCOMPARE(FCalc->Baseline->RecordCount(), 2);
        QCOMPARE(FCalc->ModelId(), 1);
        QCOMPARE(FCalc->Coefficient(1, 1), 0.5);
        // ModelRisks returns the very table the module's Risks points to.
        QCOMPARE(FCalc->ModelRisks(), FCalc->Risks);
        QCOMPARE(FCalc->Risks->RecordCount(), 14); // the seed's model 1
    }

    // The names and coefficients the formulas read follow the rows they
    // came from: a renamed factor, a changed coefficient, the other variant.
    void cachesFollowTheRows() {
        CreateModule();
        QCOMPARE(Run("Result := Beta('Blood pressure')").ToNumber(), Beta[0][0]);
        // Renaming the factor through RisksLookup changes the name the formula functions match
        // against at once.
        QVERIFY(FCalc->RisksLookup->Locate("Risk id", 1));
        FCalc->RisksLookup->Edit();
        FCalc->RisksLookup->FieldByName("Name")->SetAsString("Pressure");
        FCalc->RisksLookup->Post();
        QCOMPARE(Run("Result := Beta('Blood pressure')").ToNumber(), 0.0);
        QCOMPARE(Run("Result := Beta('Pressure')").ToNumber(), Beta[0][0]);

        QVERIFY(FCalc->Values->Locate("Risk id;Type", QVariantList{1, 1}));
        FCalc->Values->Edit();
        FCalc->Values->FieldByName("Value")->SetAsFloat(0.07);
        FCalc->Values->Post();
        // The coefficient follows the edited Values row without any reload.
        QCOMPARE(FCalc->Coefficient(1, 1), 0.07);

        // With the diabetes switch on, coefficients come from Values_D, which has none for model
        // 9.
        FMediator->DiabetesSwitch->SetDiabetes(true);
        const double diabetes = FCalc->Coefficient(1, 1); // Values_D holds none of model 9
        FMediator->DiabetesSwitch->SetDiabetes(false);
        QCOMPARE(diabetes, 0.0);
        QCOMPARE(FCalc->Coefficient(1, 1), 0.07);
    }

    void riskEnabled() {
        // The last argument adds risk 19 to the model as not enabled.
        AddModelRisk(App(), 19, true, "Result := 0", QVariant(), false);
        CreateModule();
        QVERIFY(FCalc->IsRiskEnabled(1));
        QVERIFY(!FCalc->IsRiskEnabled(19));
        QVERIFY(!FCalc->IsRiskEnabled(3)); // not in model 9
    }

    void predictionYears() {
        CreateModule();
        // The leftover entry is gone afterwards, so PredictionChoices replaces the list instead of
        // appending to it.
        QStringList choices{"left over"};
        FCalc->PredictionChoices(choices);
        QCOMPARE(choices, QStringList({"5", "10"}));
        // A quoted item keeps its trailing blank; the blank after the first comma is dropped.
        Exec(App(), "UPDATE General SET Prediction = '5, 10,\"15 \"'");
        FCalc->General->Refresh();
        FCalc->PredictionChoices(choices);
        QCOMPARE(choices, QStringList({"5", "10", "15 "}));

        // Only the period changes; no event is raised.
        FCalc->SetPredictionYears(3);
        QVERIFY(FEvents.isEmpty()); // setting the period calculates nothing
        // InitPredictionYears replaces the 3 with the period from the country module.
        FCalc->InitPredictionYears();
        QCOMPARE(FCalc->PredictionYears(), 10); // the country's
        // A module without a country module reports a period of 0.
        TTvWorkCalculateDataModule alone(StandInFactory());
        QCOMPARE(alone.PredictionYears(), 0);
    }

    void formulasNeedACountry() {
        TTvWorkCalculateDataModule alone(StandInFactory());
        QVERIFY(alone.CalcModel->Locate("CalcID", TestModel));
        // No country module was set, so nothing is loaded even though model 9 is located.
        alone.LoadFormulas();
        QCOMPARE(alone.ExprList()->Count(), 0);
        // From its creation the baseline and the mediator's model risks are
        // those of the model shown first.
        TTvWorkCalculateDataModule created(StandInFactory());
        // A newly created module is on model 1, and creating it already sets the mediator's
        // CalcRisks filter.
        QCOMPARE(created.ModelId(), 1);
        QCOMPARE(created.Baseline->Filter(), "CalcID = 1");
        QCOMPARE(FMediator->CalcRisks->Filter(), "CalcID = 1");
        // CreateModule switches back to model 9, whose two formulas and two adjust formulas load
        // because a country module is set.
        CreateModule();
        QCOMPARE(FCalc->ExprList()->Count(), 2);
        QCOMPARE(FCalc->ExprList()->Item(0).Name, "Systolic BP");
        QCOMPARE(FCalc->AdjustList()->Count(), 2);
        // The country module set on the calculation module is passed on to its journal copy.
        QCOMPARE(FCalc->JournalCopy()->CountryData, FCountry.get());
    }

    void recalculate() {
        AddPatient(0);
        CreateModule();
        ShowPatient();
        // With AutoCalculate off, Recalculate does nothing and raises no event.
        FCalc->Recalculate();
        QVERIFY(FEvents.isEmpty());
        FCalc->AutoCalculate = true;
        FCalc->Recalculate();
        QCOMPARE(FEvents, QStringList{"calculated"});
    }

    // Height 180 and weight 81 give a BMI of 25; the BMI's adjust formula
    // then sets its goal; names after BMI in Dependent get their adjust
    // formulas run.
    void updateDependents_data() {
        QTest::addColumn<QString>("dependent"); // of the height
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("weight");
        QTest::addColumn<bool>("bmiRow");      // the examination has a BMI row already
        QTest::addColumn<double>("bmi");       // -999: no BMI row
        QTest::addColumn<double>("bmiGoal");
        QTest::addColumn<double>("pressureGoal");
        // 81 / 1.8² = 81 / 3.24 = 25; the BMI's adjust formula then sets its goal to Min(25, 25) =
        // 25.
        QTest::newRow("180 cm, 81 kg") << "BMI" << 180.0 << 81.0 << true << 25.0 << 25.0 << 130.0;
        // 72.9 / 3.24 = 22.5, and a BMI row is created since the examination has none.
        QTest::newRow("a new BMI row") << "BMI" << 180.0 << 72.9 << false << 22.5 << 22.5 << 130.0;
        // 30 / 1² = 30, and the adjust formula caps the goal at 25.
        QTest::newRow("above the goal") << "BMI" << 100.0 << 30.0 << true << 30.0 << 25.0 << 130.0;
        QTest::newRow("height 0") << "BMI" << 0.0 << 81.0 << true << 25.0 << 25.0 << 130.0;
        // The text splits into BMI, Blood pressure, Nothing and Cholesterol: blood pressure's
        // adjust formula sets its goal to Const 120, Nothing matches no factor, and cholesterol
        // has no adjust formula.
        QTest::newRow("a comma text") << "BMI \"Blood pressure\",Nothing Cholesterol" << 180.0 << 81.0 << true << 25.0 << 25.0
                                      << 120.0;
        // The lowercase name is not recomputed as BMI: the stored 28 stays and only the adjust
        // formula runs, giving Min(28, 25) = 25.
        QTest::newRow("bmi in small letters: only its formula") << "bmi" << 180.0 << 81.0 << true << 28.0 << 25.0
                                                                << 130.0;
        // With no dependents, the stored BMI row of 28 and 20 stays unchanged.
        QTest::newRow("no dependents") << "" << 180.0 << 81.0 << true << 28.0 << 20.0 << 130.0;
    }
    void updateDependents() {
        QFETCH(QString, dependent);
        QFETCH(double, height);
        QFETCH(double, weight);
        QFETCH(bool, bmiRow);
        QFETCH(double, bmi);
        QFETCH(double, bmiGoal);
        QFETCH(double, pressureGoal);
        // Sets which factors depend on risk 8, the height, for UpdateDependents to handle.
        Exec(App(), "UPDATE Risks SET Dependent = ? WHERE \"Risk id\" = 8", {dependent});
        // Blood pressure gets an adjust formula, so the comma-text row can change its goal.
        Exec(App(), "UPDATE Risks_P SET Adjust = 'Result := Adjust(''Blood pressure'')' "
                    "WHERE CalcID = 9 AND \"Risk id\" = 1");
        AddModelRisk(App(), 8, false, QVariant());
        AddModelRisk(App(), 4, false, QVariant());
        // BMI (risk 33) joins the model with an adjust formula that caps its goal at 25.
        AddModelRisk(App(), 33, true, "Result := 0", "Result := Min(Examination('BMI'), 25)");
        TPatientRows rows = Rows();
        rows.Patient(PatientId);
        rows.Journal(JournalId, PatientId);
        rows.Exam(JournalId, 1, 140, 130);
        rows.Exam(JournalId, 2, 6.5, 5);
        rows.Exam(JournalId, 4, weight, weight);
        if (bmiRow)
            rows.Exam(JournalId, 33, 28, 20);
        rows.Base(PatientId, 8, height);
        CreateModule();
        ShowPatient();
        // Called for the height's risk id, as after the height was changed.
        FCalc->UpdateDependents(8);
        QVERIFY(std::fabs(StoredValue(JournalId, 33, "Examination") - bmi) < 1e-9);
        QVERIFY(std::fabs(StoredValue(JournalId, 33, "Treatment") - bmiGoal) < 1e-9);
        // Compared exactly, since the goal is either left unchanged or set from Const.
        QCOMPARE(StoredValue(JournalId, 1, "Treatment"), pressureGoal);
        // Cholesterol has no adjust formula: its goal stays.
        QCOMPARE(StoredValue(JournalId, 2, "Treatment"), 5.0);
    }

    // The journal asks before it fills JournalCopy again: the height just
    // saved is read from the store, not the one the copy held.
    void updateDependentsReadsTheSavedValue() {
        AddModelRisk(App(), 8, false, QVariant());
        TPatientRows rows = Rows();
        rows.Patient(PatientId);
        rows.Journal(JournalId, PatientId);
        rows.Exam(JournalId, 4, 81, 81);
        rows.Base(PatientId, 8, 160);
        CreateModule();
        ShowPatient();
        // The stored height becomes 180 after the journal was shown with 160, and the journal copy
        // is not refreshed.
        Exec(FMediator->PatientDatabase, "UPDATE Base SET Examination = 180 WHERE \"Risk id\" = 8");
        FCalc->UpdateDependents(8);
        // 81 / 1.8² = 25 proves the saved 180 was used; 160 would give about 31.6.
        QVERIFY(std::fabs(StoredValue(JournalId, 33, "Examination") - 25) < 1e-9);
    }

    void updateDependentsOfNoModelFactor() {
        AddPatient(0);
        CreateModule();
        ShowPatient();
        // Risk 19 is not in model 9, so no BMI row is written and StoredValue returns its -999
        // marker.
        FCalc->UpdateDependents(19); // not in model 9: nothing happens
        QCOMPARE(StoredValue(JournalId, 33, "Examination"), -999.0);
    }

    void commaText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("commas") << "BMI,Weight" << QStringList({"BMI", "Weight"});
        // Runs of blanks separate items like commas, and leading or trailing blanks give no items.
        QTest::newRow("blanks") << " BMI  Weight " << QStringList({"BMI", "Weight"});
        QTest::newRow("quoted") << "\"Blood pressure\", BMI" << QStringList({"Blood pressure", "BMI"});
        // A doubled quote inside quotes stands for one quote character.
        QTest::newRow("a doubled quote") << "\"a \"\"b\"\"\"" << QStringList({"a \"b\""});
        QTest::newRow("an empty item") << "a,,b" << QStringList({"a", "", "b"});
        // A closing comma yields a final empty item.
        QTest::newRow("a closing comma") << "a," << QStringList({"a", ""});
        QTest::newRow("empty") << "" << QStringList();
    }
    void commaText() {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(SplitCommaText(text), items);
    }

    void needsAJournal() {
        // A default TJournalFactory makes the constructor throw this message.
        QCOMPARE(ErrorOf([] { TTvWorkCalculateDataModule module(TJournalFactory{}); }),
                 "The calculation module needs a journal module of its own");
    }
};

TAVLO_TEST(TestCalculateDM);
#include "tst_CalculateDM.moc"
