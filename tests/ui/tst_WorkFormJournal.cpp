// The journal page's values as a doctor types them: the first examination
// with the template's values and their marks, values typed and picked in the
// grids' combo boxes and the risk that follows, the BMI that follows the
// weight, the date change question, the navigator and the Tab rules.

#include "TestGrab.h"
#include "TestMain.h"
#include "ModalAnswer.h"
#include "tst_WorkFormFixture.h"
#include "JournalPageHelpers.h"
#include "../model/Score2Reference.h"

#include "BvAdjustGrid.h"
#include "BvDBGrid.h"
#include "SettingsWarningFM.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>


class TestWorkFormJournal : public QObject {
    Q_OBJECT
    TWorkFixture F;

    TTvWorkJournalDataModule* Journal() const { return F.Material->WorkJournal(); }
    TTvWorkCalculateDataModule* Calculation() const { return F.Form->CalculateData; }
    double Stored(const QString& table, int riskId, const QString& column = "Examination") const {
        QSqlQuery q(F.Mediator->PatientDatabase->Connection());
        q.prepare(QString("SELECT \"%1\" FROM \"%2\" WHERE \"Risk id\" = ? ORDER BY rowid DESC").arg(column, table));
        q.addBindValue(riskId);
        if (!q.exec() || !q.next())
            return -1;
        return q.value(0).toDouble();
    }

    TTvWorkForm* OpenOnJournal(const QString& language = "en/gb") { return F.OpenOnJournal(language, QSize(1100, 760)); }

private slots:
    void initTestCase() { F.Start("WorkJournalSeed"); }
    void init() { F.Reset(); }
    void cleanup() { F.Close(); }
    void cleanupTestCase() { F.Stop(); }

    // No examination: no journal panel and no examination values; the first
    // examination shows both, with the template's values marked as transferred.
    void firstExamination() {
        TPatientRows rows = F.Reset();
        rows.Patient(1, EncodeDate(1966, 1, 1), "0001", "Erik", "Holm");
        TTvWorkForm* form = OpenOnJournal();
        QVERIFY(!form->JournalPanel->isVisible());
        QVERIFY(!form->ExamGrid->isVisible());
        QVERIFY(!form->TransferNote->isVisible());

        form->NewExaminationAction->trigger();
        Settle();
        QVERIFY(F.Errors.isEmpty());
        QVERIFY(form->JournalPanel->isVisible());
        QVERIFY(form->ExamGrid->isVisible());
        QVERIFY(form->TransferNote->isVisible());
        QCOMPARE(form->RecordCountText->text(), QString("1/1"));
        QVERIFY(form->DateEdit->hasFocus());
        // The template's blood pressure, marked, and its list of the factor.
        TBvPanelCombo* pressure = ComboOf(form->ExamGrid, 1, "DBExamExamination");
        QVERIFY(pressure);
        QCOMPARE(pressure->currentText(), QString("130 *"));
        QCOMPARE(ComboOf(form->ExamGrid, 1, "DBExamTreatment")->currentText(), QString("130"));
        // A factor with a pick list offers its texts.
        TBvPanelCombo* smoking = ComboOf(form->ExamGrid, 3, "DBExamExamination");
        QVERIFY(smoking->count() >= 3);
        QCOMPARE(QStringList({smoking->itemText(0), smoking->itemText(1), smoking->itemText(2)}),
                 *F.Material->CountryData->PickValues(3));
        // The label is the factor's name in the country's words.
        QCOMPARE(PanelOf(form->ExamGrid, 1)->findChild<TBvPanelText*>("ExamLabel")->text(),
                 Journal()->Exam->Lookup("Risk id", 1, "Locale name").toString());
        // The mark goes once the value is typed over.
        TypeValue(pressure, "150");
        QCOMPARE(Stored("Exam", 1), 150.0);
        QCOMPARE(pressure->currentText(), QString("150"));
        QVERIFY(F.Errors.isEmpty());
    }

    // A value typed and left, or typed and entered, is posted and the risk
    // follows: the published SCORE2 risk for the new value.
    void typedValueRecalculates_data() {
        QTest::addColumn<bool>("enter");
        QTest::newRow("left with Tab") << false;
        QTest::newRow("Enter") << true;
    }
    void typedValueRecalculates() {
        QFETCH(bool, enter);
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        QCOMPARE(Calculation()->PredictionYears(), 10);
        Score2Reference::Patient p;
        p.age = 60, p.sbp = 140, p.tc = 6.5, p.hdl = 1.1;
        QVERIFY(Calculation()->Calculated);
        QVERIFY(qAbs(Calculation()->ExaminationRisk - 100 * TenYearRisk(p, Score2Reference::Region::Low)) < 0.01);

        TBvPanelCombo* pressure = ComboOf(form->ExamGrid, 1, "DBExamExamination");
        if (enter) {
            pressure->setFocus(Qt::MouseFocusReason);
            pressure->lineEdit()->selectAll();
            QTest::keyClicks(pressure, "175");
            QTest::keyClick(pressure, Qt::Key_Return);
        } else {
            TypeValue(pressure, "175");
        }
        QVERIFY(F.Errors.isEmpty());
        QCOMPARE(Stored("Exam", 1), 175.0);
        p.sbp = 175;
        QVERIFY(qAbs(Calculation()->ExaminationRisk - 100 * TenYearRisk(p, Score2Reference::Region::Low)) < 0.01);
        // The goal is still the agreed one.
        p.sbp = 130, p.tc = 5;
        QVERIFY(qAbs(Calculation()->TreatmentRisk - 100 * TenYearRisk(p, Score2Reference::Region::Low)) < 0.01);
    }

    // A goal typed in the treatment column changes the treatment risk only;
    // a weight typed changes the BMI, a weight goal does not touch it.
    void goalsAndDependents() {
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        const double examinationRisk = Calculation()->ExaminationRisk;
        TypeValue(ComboOf(form->ExamGrid, 2, "DBExamTreatment"), "4");
        QCOMPARE(Stored("Exam", 2, "Treatment"), 4.0);
        QCOMPARE(Calculation()->ExaminationRisk, examinationRisk);
        Score2Reference::Patient goal;
        goal.age = 60, goal.sbp = 130, goal.tc = 4, goal.hdl = 1.1;
        QVERIFY(qAbs(Calculation()->TreatmentRisk - 100 * TenYearRisk(goal, Score2Reference::Region::Low)) < 0.01);
        QVERIFY(Calculation()->NNT > 0);

        TypeValue(ComboOf(form->ExamGrid, 4, "DBExamExamination"), "90");
        QCOMPARE(Stored("Exam", 4), 90.0);
        QVERIFY(qAbs(Stored("Exam", 33) - 90 / (1.7 * 1.7)) < 0.05);
        QCOMPARE(ComboOf(form->ExamGrid, 33, "DBExamExamination")->currentText(), QString("31.1"));
        const double bmi = Stored("Exam", 33);
        TypeValue(ComboOf(form->ExamGrid, 4, "DBExamTreatment"), "70");
        QCOMPARE(Stored("Exam", 4, "Treatment"), 70.0);
        QCOMPARE(Stored("Exam", 33), bmi);
        QVERIFY(F.Errors.isEmpty());
    }

    // Picking from the list stores the pick list's value; the base values'
    // list is that of their own factor.
    void pickedValues() {
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        TBvPanelCombo* smoking = ComboOf(form->ExamGrid, 3, "DBExamExamination");
        smoking->setFocus(Qt::MouseFocusReason);
        Settle();
        smoking->setCurrentIndex(2);
        emit smoking->activated(2);
        QVERIFY(F.Errors.isEmpty());
        QCOMPARE(Stored("Exam", 3), 2.0);
        Score2Reference::Patient p;
        p.age = 60, p.sbp = 140, p.tc = 6.5, p.hdl = 1.1, p.smoker = true;
        QVERIFY(qAbs(Calculation()->ExaminationRisk - 100 * TenYearRisk(p, Score2Reference::Region::Low)) < 0.01);

        TBvPanelCombo* sex = ComboOf(form->BaseGrid, 5, "DBBaseExamination");
        QVERIFY(sex);
        QCOMPARE(sex->count(), F.Material->CountryData->PickValues(5)->size());
        sex->setFocus(Qt::MouseFocusReason);
        Settle();
        sex->setCurrentIndex(1);
        emit sex->activated(1);
        QCOMPARE(Stored("Base", 5), 1.0);
        p.sex = Score2Reference::Sex::Female;
        QVERIFY(qAbs(Calculation()->ExaminationRisk - 100 * TenYearRisk(p, Score2Reference::Region::Low)) < 0.01);
        // A value typed into the base grid is posted once left, as in the
        // examination grid.
        TypeValue(ComboOf(form->BaseGrid, 8, "DBBaseExamination"), "180");
        QCOMPARE(Stored("Base", 8), 180.0);
        QVERIFY(F.Errors.isEmpty());
    }

    // A factor with named choices takes a choice typed by its name or its
    // number; any other text is refused with the choices named, the stored
    // answer kept (it used to become 0, "Never").
    void typedChoice_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("refused");
        QTest::newRow("name") << "Current" << 2.0 << false;
        QTest::newRow("name, other case") << "current" << 2.0 << false;
        QTest::newRow("number") << "2" << 2.0 << false;
        QTest::newRow("none of them") << "smokes" << 1.0 << true;
        QTest::newRow("no such number") << "7" << 1.0 << true;
        QTest::newRow("pressure not a number") << "1a0" << 140.0 << true;
    }
    void typedChoice() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(bool, refused);
        TPatientRows rows = F.Reset();
        SixtyYearOld(rows);
        rows.Exec("UPDATE Exam SET Examination = 1 WHERE \"Risk id\" = 3");
        TTvWorkForm* form = OpenOnJournal();
        const int riskId = QString(QTest::currentDataTag()).startsWith("pressure") ? 1 : 3;
        TModalAnswer answer(TModalAnswer::Key(Qt::Key_Return));
        TypeValue(ComboOf(form->ExamGrid, riskId, "DBExamExamination"), typed);
        QCOMPARE(Stored("Exam", riskId), stored);
        // The refusal is told, naming what was typed (and the choices).
        const QString told = (F.Errors + QStringList{answer.Text}).join('\n');
        QCOMPARE(!F.Errors.isEmpty() || answer.Shown, refused);
        if (refused)
            QVERIFY2(told.contains(typed.mid(1)), qPrintable(told));
        if (refused && riskId == 3)
            QVERIFY2(told.contains(F.Material->CountryData->PickValues(3)->join(", ")), qPrintable(told));
        Journal()->Exam->Cancel();
    }

    // Changing the date asks: No puts the old date back, Yes stores it, a
    // date more than fifty years ahead a century earlier.
    void dateChange_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("stored");
        QTest::newRow("No") << false << "020326" << QDate(2026, 7, 1);
        QTest::newRow("Yes") << true << "020326" << QDate(2026, 3, 2);
        QTest::newRow("Yes, sixty years ahead") << true << "010186" << QDate(1986, 1, 1);
    }
    void dateChange() {
        QFETCH(bool, yes);
        QFETCH(QString, typed);
        QFETCH(QDate, stored);
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        form->DateEdit->setFocus(Qt::MouseFocusReason);
        Settle();
        const QString old = form->DateEdit->text();
        QCOMPARE(old, QString("01-07-26"));
        form->DateEdit->setCursorPosition(0);
        QTest::keyClicks(form->DateEdit, typed);
        {
            TModalAnswer answer(AnswerWarning(yes));
            form->LastNameEdit->setFocus(Qt::TabFocusReason);
            Settle();
            QVERIFY(answer.Shown);
        }
        QVERIFY(F.Errors.isEmpty());
        QSqlQuery q(F.Mediator->PatientDatabase->Connection());
        QVERIFY(q.exec("SELECT Date FROM Journal WHERE \"Journal id\" = 10") && q.next());
        QCOMPARE(ToQDate(q.value(0).toDouble()), stored);
        if (!yes)
            QCOMPARE(form->DateEdit->text(), old);
        // Leaving it unchanged asks nothing.
        TModalAnswer none;
        form->DateEdit->setFocus(Qt::MouseFocusReason);
        Settle();
        form->LastNameEdit->setFocus(Qt::TabFocusReason);
        Settle();
        QVERIFY(!none.Shown);
    }

    // Three examinations: the indicator and the navigator follow the current one.
    void navigator() {
        TPatientRows rows = F.Reset();
        SixtyYearOld(rows);
        rows.Journal(11, 1, EncodeDate(2026, 8, 1));
        rows.Journal(12, 1, EncodeDate(2026, 9, 1));
        TTvWorkForm* form = OpenOnJournal();
        auto button = [form](const char* name) { return form->JournalNavigator->findChild<QToolButton*>(name); };
        Journal()->Journal->Last();
        QCOMPARE(form->RecordCountText->text(), QString("3/3"));
        QVERIFY(!button("NavigatorNext")->isEnabled());
        QVERIFY(button("NavigatorPrior")->isEnabled());
        QTest::mouseClick(button("NavigatorFirst"), Qt::LeftButton);
        QCOMPARE(form->RecordCountText->text(), QString("1/3"));
        QCOMPARE(form->DateEdit->text(), QString("01-07-26"));
        QVERIFY(!button("NavigatorPrior")->isEnabled());
        QTest::mouseClick(button("NavigatorNext"), Qt::LeftButton);
        QCOMPARE(form->RecordCountText->text(), QString("2/3"));
        QCOMPARE(form->DateEdit->text(), QString("01-08-26"));
    }

    // The doctor is typed or picked and stored with the examination.
    void doctor() {
        TPatientRows rows = F.Reset();
        rows.Exec("INSERT INTO Doctors (Name) VALUES ('Dr. Lund'), ('Dr. Møller')");
        SixtyYearOld(rows);
        TTvWorkForm* form = OpenOnJournal();
        QCOMPARE(form->DoctorCombo->count(), 2);
        QCOMPARE(form->DoctorCombo->itemText(1), QString("Dr. Møller"));
        QCOMPARE(form->DoctorCombo->currentText(), QString("Lind"));
        form->DoctorCombo->setFocus(Qt::MouseFocusReason);
        form->DoctorCombo->setCurrentIndex(1);
        emit form->DoctorCombo->activated(1);
        form->LastNameEdit->setFocus(Qt::TabFocusReason);
        Settle();
        QCOMPARE(TPatientRows{F.Mediator->PatientDatabase}.Count(
                     "SELECT COUNT(*) FROM Journal WHERE Doctor = 'Dr. Møller'"), 1);
        form->DoctorCombo->setFocus(Qt::MouseFocusReason);
        form->DoctorCombo->lineEdit()->selectAll();
        QTest::keyClicks(form->DoctorCombo, "Dr. Vik");
        form->LastNameEdit->setFocus(Qt::TabFocusReason);
        Settle();
        QCOMPARE(TPatientRows{F.Mediator->PatientDatabase}.Count(
                     "SELECT COUNT(*) FROM Journal WHERE Doctor = 'Dr. Vik'"), 1);
        QVERIFY(F.Errors.isEmpty());
    }

    // Tab leaves the base values for the date, Shift+Tab goes back to the
    // names, and from the first examination value to the doctor.
    void tabRules() {
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        TMlTable* base = Journal()->Base;
        base->Last();
        TBvPanelCombo* lastBase = nullptr;
        for (int i = 0; i < form->BaseGrid->PanelCount(); ++i)
            if (form->BaseGrid->PanelRow(i) == base->RecNo() - 1)
                lastBase = form->BaseGrid->Panel(i)->findChild<TBvPanelCombo*>("DBBaseExamination");
        QVERIFY(lastBase);
        lastBase->setFocus(Qt::MouseFocusReason);
        Settle();
        QTest::keyClick(lastBase, Qt::Key_Tab);
        QVERIFY(form->DateEdit->hasFocus());

        base->First();
        TBvPanelCombo* firstBase = form->BaseGrid->Panel(0)->findChild<TBvPanelCombo*>("DBBaseExamination");
        firstBase->setFocus(Qt::MouseFocusReason);
        Settle();
        QTest::keyClick(firstBase, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(form->FirstNameEdit->hasFocus());

        Journal()->Exam->First();
        TBvPanelCombo* firstExam = form->ExamGrid->Panel(0)->findChild<TBvPanelCombo*>("DBExamExamination");
        firstExam->setFocus(Qt::MouseFocusReason);
        Settle();
        QTest::keyClick(firstExam, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(form->DoctorCombo->hasFocus());
        QVERIFY(F.Errors.isEmpty());
    }

    // The page a doctor works in, for the README.
    void grab_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en/gb";
        QTest::newRow("da") << "da/dk";
    }
    void grab() {
        QFETCH(QString, language);
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal(language);
        Settle();
        GrabWindow(form, "journal-" + language.left(2));
    }
};

TAVLO_TEST(TestWorkFormJournal);

#include "tst_WorkFormJournal.moc"
