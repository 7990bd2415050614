// The journal page scores the patient right, as a doctor types: the
// diabetes value of the Combined edition switches the model's variant and
// gives the risk tavlo-cli gives a diabetic patient, a value outside its
// factor's limits is asked about before it is stored, and a model formula
// that fails for a patient leaves the window working and says why.

#include "TestGrab.h"
#include "TestMain.h"
#include "ModalAnswer.h"
#include "tst_WorkFormFixture.h"
#include "JournalPageHelpers.h"

#include "BvAdjustGrid.h"
#include "BvExpr.h"
#include "MorlenTables.h"
#include "SettingsWarningFM.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// The warning dialog's question, then the answer.
TModalAnswer::TAct ReadAndAnswer(bool yes, QString& text) {
    return [yes, &text](QWidget* window) {
        auto* warning = qobject_cast<TSettingsWarningForm*>(window);
        QVERIFY(warning);
        text = warning->WarningLabel->text();
        QTest::mouseClick(yes ? warning->Button1 : warning->Button2, Qt::LeftButton);
    };
}

// `tavlo-cli calc` on one CSV row: the examination and the treatment risk
// as it writes them, or the error text it gave.
struct TCliRisk {
    QString Examination, Treatment, Error;
};

TCliRisk CliRisk(const QStringList& arguments, const QByteArray& csv) {
    QProcess process;
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath("tavlo-cli"), QStringList{"calc"} + arguments);
    TCliRisk risk;
    if (!process.waitForStarted()) {
        risk.Error = "tavlo-cli did not start";
        return risk;
    }
    process.write(csv);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (process.exitCode() != 0 || lines.size() != 2) {
        risk.Error = QString::fromUtf8(process.readAllStandardError()) + lines.join('\n');
        return risk;
    }
    const QStringList header = lines[0].split(',');
    const QStringList values = lines[1].split(',');
    risk.Examination = values.value(header.indexOf("Examination risk"));
    risk.Treatment = values.value(header.indexOf("Treatment risk"));
    risk.Error = values.value(header.indexOf("Error"));
    return risk;
}

// A risk as the command writes it.
QString Written(double percent) { return QString::number(percent, 'f', 4); }

} // namespace

class TestWorkFormScoring : public QObject {
    Q_OBJECT
    TWorkFixture F;

    TTvWorkJournalDataModule* Journal() const { return F.Material->WorkJournal(); }
    TTvWorkCalculateDataModule* Calculation() const { return F.Form->CalculateData; }
    // The stored value of the factor, of the first patient (Patient id 1)
    // and its examination.
    double Stored(const QString& table, int riskId, const QString& column = "Examination") const {
        QSqlQuery q(F.Mediator->PatientDatabase->Connection());
        const QString mine = table == "Base" ? "\"Patient id\" = 1"
                                             : "\"Journal id\" IN (SELECT \"Journal id\" FROM Journal WHERE \"Patient id\" = 1)";
        q.prepare(QString("SELECT \"%1\" FROM \"%2\" WHERE \"Risk id\" = ? AND %3 ORDER BY rowid DESC").arg(column, table, mine));
        q.addBindValue(riskId);
        if (!q.exec() || !q.next())
            return -1;
        return q.value(0).toDouble();
    }
    bool Diabetic() const { return F.Mediator->DiabetesSwitch->Diabetes(); }

    // Marks or unmarks the patient as diabetic in the base grid, as a
    // doctor does: typing the answer, or picking it from the list.
    void SetDiabetes(TTvWorkForm* form, bool diabetic, bool typed) {
        TBvPanelCombo* combo = ComboOf(form->BaseGrid, TTvWorkJournalDataModule::DiabetesRiskId, "DBBaseExamination");
        QVERIFY(combo);
        QVERIFY(combo->isVisible());
        const QStringList* choices = F.Material->CountryData->PickValues(TTvWorkJournalDataModule::DiabetesRiskId);
        QVERIFY(choices && choices->size() == 2);
        if (typed) {
            TypeValue(combo, choices->at(diabetic ? 1 : 0));
        } else {
            combo->setFocus(Qt::MouseFocusReason);
            Settle();
            QCOMPARE(combo->count(), 2);
            combo->setCurrentIndex(diabetic ? 1 : 0);
            emit combo->activated(diabetic ? 1 : 0);
            Settle();
        }
    }

private slots:
    void initTestCase() { F.Start("WorkScoringSeed"); }
    void init() { F.Reset(); }
    void cleanup() { F.Close(); }
    void cleanupTestCase() { F.Stop(); }

    // Combined edition: the diabetes value is a yes/no base value like the
    // others. Marking the patient diabetic switches to the diabetes model at
    // once, and the risk is the one tavlo-cli gives with Diabetes 1;
    // unmarking goes back to the risk of before.
    void diabetesChoosesTheModel_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("typed");
        QTest::newRow("en, picked") << "en/gb" << false;
        QTest::newRow("en, typed") << "en/gb" << true;
        QTest::newRow("da, picked") << "da/dk" << false;
        QTest::newRow("da, typed") << "da/dk" << true;
    }
    void diabetesChoosesTheModel() {
        QFETCH(QString, language);
        QFETCH(bool, typed);
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = F.OpenOnJournal(language, QSize(1100, 760));
        QVERIFY(!Diabetic());
        QVERIFY(Calculation()->Calculated);
        const double before = Calculation()->ExaminationRisk;
        const double beforeGoal = Calculation()->TreatmentRisk;
        TBvPanelCombo* combo = ComboOf(form->BaseGrid, TTvWorkJournalDataModule::DiabetesRiskId, "DBBaseExamination");
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), F.Material->CountryData->PickValues(7)->at(0));
        QCOMPARE(PanelOf(form->BaseGrid, 7)->findChild<TBvPanelText*>("BaseLabel")->text(), QString("Diabetes"));

        const QString country = language == "da/dk" ? "2" : "1";
        // The same patient for the command; the age is the one the window calculates with.
        const QString row = QString("Sex,Age,Blood pressure,Cholesterol,HDL,Smoking,Blood pressure goal,"
                                    "Cholesterol goal,Diabetes\nM,%1,140,6.5,1.1,0,130,5,%2\n")
                                .arg(Journal()->GetAge());
        SetDiabetes(form, true, typed);
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QCOMPARE(Stored("Base", 7), 1.0);
        QVERIFY(Diabetic());
        QVERIFY(Calculation()->Calculated);
        QVERIFY(Calculation()->ExaminationRisk > before);
        const TCliRisk diabetic = CliRisk({"--diabetes", "--country", country}, row.arg(1).toUtf8());
        QVERIFY2(diabetic.Error.isEmpty(), qPrintable(diabetic.Error));
        QCOMPARE(Written(Calculation()->ExaminationRisk), diabetic.Examination);
        QCOMPARE(Written(Calculation()->TreatmentRisk), diabetic.Treatment);
        // The bar chart shows the diabetic risk.
        QVERIFY(form->MainNotebook->currentWidget() == form->DataChartPage);

        SetDiabetes(form, false, typed);
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QCOMPARE(Stored("Base", 7), 0.0);
        QVERIFY(!Diabetic());
        QCOMPARE(Calculation()->ExaminationRisk, before);
        QCOMPARE(Calculation()->TreatmentRisk, beforeGoal);
        const TCliRisk other = CliRisk({"--country", country}, row.arg(0).toUtf8());
        QVERIFY2(other.Error.isEmpty(), qPrintable(other.Error));
        QCOMPARE(Written(before), other.Examination);
    }

    // A typed value outside its factor's limits (in the display unit, as
    // typed) is asked about: No keeps the stored value and shows it again,
    // Yes stores the value. A value at the limit, or with the warning
    // switched off, is stored without a question. Base and examination
    // values and goals alike.
    void implausibleValueAsks_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("grid"); // base, exam or goal
        QTest::addColumn<int>("riskId");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("warning"); // "Show risk warning"
        QTest::addColumn<QString>("limit"); // in the question; empty: none asked
        QTest::addColumn<double>("stored");
        QTest::newRow("pressure 300, No") << "en/gb" << "exam" << 1 << "300" << false << true << "below 250" << 140.0;
        QTest::newRow("pressure 300, Yes") << "en/gb" << "exam" << 1 << "300" << true << true << "below 250" << 300.0;
        QTest::newRow("pressure 300, Danish, No") << "da/dk" << "exam" << 1 << "300" << false << true << "under 250" << 140.0;
        QTest::newRow("pressure goal 300, Yes") << "da/dk" << "goal" << 1 << "300" << true << true << "under 250" << 300.0;
        QTest::newRow("pressure 60, No") << "en/gb" << "exam" << 1 << "60" << false << true << "above 70" << 140.0;
        QTest::newRow("cholesterol 25,5, Yes") << "da/dk" << "exam" << 2 << "25,5" << true << true << "under 20" << 25.5;
        QTest::newRow("cholesterol goal 0.5, No") << "en/gb" << "goal" << 2 << "0.5" << false << true << "above 1" << 5.0;
        QTest::newRow("height 300, No") << "en/gb" << "base" << 8 << "300" << false << true << "below 230" << 170.0;
        QTest::newRow("height 95, Danish, Yes") << "da/dk" << "base" << 8 << "95" << true << true << "over 100" << 95.0;
        QTest::newRow("pressure at its limit") << "en/gb" << "exam" << 1 << "250" << false << true << "" << 250.0;
        QTest::newRow("warning switched off") << "en/gb" << "exam" << 1 << "300" << false << false << "" << 300.0;
    }
    void implausibleValueAsks() {
        QFETCH(QString, language);
        QFETCH(QString, grid);
        QFETCH(int, riskId);
        QFETCH(QString, typed);
        QFETCH(bool, yes);
        QFETCH(bool, warning);
        QFETCH(QString, limit);
        QFETCH(double, stored);
        SixtyYearOld(F.Reset());
        Settings()->SetShowRiskWarning(warning);
        TTvWorkForm* form = F.OpenOnJournal(language, QSize(1100, 760));
        const bool base = grid == "base";
        TBvPanelCombo* combo = ComboOf(base ? form->BaseGrid : form->ExamGrid, riskId,
                                       base ? "DBBaseExamination" : grid == "goal" ? "DBExamTreatment" : "DBExamExamination");
        QVERIFY(combo);
        const QString shown = combo->currentText();
        const double riskBefore = Calculation()->ExaminationRisk;
        QString question;
        {
            TModalAnswer answer(ReadAndAnswer(yes, question));
            TypeValue(combo, typed);
            QTest::qWait(30);
            QCOMPARE(answer.Shown, !limit.isEmpty());
        }
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        if (!limit.isEmpty()) {
            QVERIFY2(question.contains(limit), qPrintable(question));
            QVERIFY2(question.contains(language == "da/dk" ? "alligevel?" : "anyway?"), qPrintable(question));
        }
        const QString table = base ? "Base" : "Exam";
        QCOMPARE(Stored(table, riskId, grid == "goal" ? "Treatment" : "Examination"), stored);
        const bool kept = !limit.isEmpty() && !yes;
        if (kept) {
            // The old value is shown again, nothing typed is left over to be posted later.
            QCOMPARE(combo->currentText(), shown);
            Journal()->Exam->CheckBrowseMode();
            Journal()->Base->CheckBrowseMode();
            QCOMPARE(Stored(table, riskId, grid == "goal" ? "Treatment" : "Examination"), stored);
            QCOMPARE(Calculation()->ExaminationRisk, riskBefore);
        } else if (grid == "exam" && riskId == 1) {
            QVERIFY(Calculation()->ExaminationRisk > riskBefore); // the risk follows the stored value
        }
        Settings()->SetShowRiskWarning(true);
    }

    // A model formula that fails for a patient (an overflow, or a loop that
    // never ends) does not end the program: the window opens on that
    // patient, the error is told once, the result area says why; the
    // patient can be edited, left and opened again.
    void failingFormula_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("cause");
        QTest::newRow("overflow") << "en/gb" << "Result := 10 ^ (Measure('Cholesterol') * 100)"
                                  << "Runtime error Cholesterol: Floating point overflow";
        QTest::newRow("overflow, Danish") << "da/dk" << "Result := 10 ^ (Measure('Cholesterol') * 100)"
                                          << "Runtime error Kolesterol: Floating point overflow";
        QTest::newRow("endless loop") << "en/gb" << "n := 0 WHILE TRUE DO n := n + 1"
                                      << "Runtime error Cholesterol: Formula runs too long";
    }
    void failingFormula() {
        QFETCH(QString, language);
        QFETCH(QString, failure);
        QFETCH(QString, cause);
        TPatientRows rows = F.Reset();
        // The cholesterol term fails above 10 mmol/L.
        F.Mediator->Database->ExecSql("UPDATE Risks_P SET Expression = ? WHERE \"Risk id\" = 2",
                                      {"Result := 0\nIF Measure('Cholesterol') > 10 THEN\nBEGIN\n" + failure + "\nEND"});
        // The patient shown at start is the failing one.
        rows.Patient(1, EncodeDate(1966, 1, 1), "0001", "Erik", "Holm");
        rows.Base(1, 5, 0);
        rows.Base(1, 7, 0);
        rows.Base(1, 8, 170);
        rows.Journal(10, 1, EncodeDate(2026, 7, 1));
        rows.Exam(10, 1, 140, 130);
        rows.Exam(10, 2, 11, 5);
        rows.Exam(10, 19, 1.1, 1.1);
        rows.Patient(2, EncodeDate(1960, 3, 1), "0001", "Ane", "Dahl");
        rows.Base(2, 5, 1);
        rows.Base(2, 7, 0);
        rows.Base(2, 8, 165);
        rows.Journal(20, 2, EncodeDate(2026, 6, 1));
        rows.Exam(20, 1, 150, 130);
        rows.Exam(20, 2, 6, 5);
        rows.Exam(20, 19, 1.4, 1.4);

        TTvWorkForm* form = F.OpenOnJournal(language, QSize(1100, 760));
        QVERIFY(form->isVisible());
        Settle();
        QCOMPARE(F.Patient()->FieldByName("Patient id")->AsInteger(), 1);
        QCOMPARE(F.Errors, QStringList{cause + "."});
        QVERIFY(!Calculation()->Calculated);
        QCOMPARE(Calculation()->LastError(), cause);
        QVERIFY(form->MainNotebook->currentWidget() == form->InfoPage);
        const QString said = form->InfoLabel->text();
        QVERIFY2(said.contains(cause), qPrintable(said));
        QVERIFY2(said.startsWith(language == "da/dk" ? "Risikoen kan ikke beregnes" : "Unable to calculate the risk"),
                 qPrintable(said));
        GrabWindow(form, "formula-failure-" + language.left(2));

        // Edited while failing: the value is stored, the failure not told again.
        TypeValue(ComboOf(form->ExamGrid, 1, "DBExamExamination"), "150");
        QCOMPARE(Stored("Exam", 1), 150.0);
        TypeValue(ComboOf(form->BaseGrid, 8, "DBBaseExamination"), "175");
        QCOMPARE(Stored("Base", 8), 175.0);
        QCOMPARE(F.Errors.size(), 1);
        QVERIFY(form->MainNotebook->currentWidget() == form->InfoPage);
        // Mended: the risk is there again.
        TypeValue(ComboOf(form->ExamGrid, 2, "DBExamExamination"), "6");
        Settle();
        QCOMPARE(Stored("Exam", 2), 6.0);
        QVERIFY(Calculation()->Calculated);
        QVERIFY(Calculation()->ExaminationRisk > 0);
        QVERIFY(form->MainNotebook->currentWidget() == form->DataChartPage);
        QCOMPARE(F.Errors.size(), 1);
        // Failing again after a risk was shown is told again.
        TypeValue(ComboOf(form->ExamGrid, 2, "DBExamExamination"), "12");
        Settle();
        QCOMPARE(F.Errors.size(), 2);
        QVERIFY(form->MainNotebook->currentWidget() == form->InfoPage);

        // Left for another patient, whose risk is shown; opened again, told again.
        QVERIFY(F.Patient()->Locate("Patient id", 2));
        Settle();
        QVERIFY(Calculation()->Calculated);
        QVERIFY(form->MainNotebook->currentWidget() == form->DataChartPage);
        QCOMPARE(F.Errors.size(), 2);
        QVERIFY(F.Patient()->Locate("Patient id", 1));
        Settle();
        QCOMPARE(F.Errors.size(), 3);
        QVERIFY(form->MainNotebook->currentWidget() == form->InfoPage);
        // The window closes as usual.
        QVERIFY(form->close());
        QCOMPARE(F.Errors.size(), 3);
    }
};

TAVLO_TEST(TestWorkFormScoring);

#include "tst_WorkFormScoring.moc"
