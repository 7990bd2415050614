// A consultation from the first minute: a new patient typed into an empty
// practice, the first examination, today's values, the goals agreed with
// the patient, the advice and the drugs; then patients of low, moderate and
// very high risk as the doctor sees them. With TAVLO_GRAB_DIR set each step
// is saved as a picture (the README's walk-through shows them).

#include "TestGrab.h"
#include "TestMain.h"
#include "JournalPageHelpers.h"

#include "BvArranger.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkJournalDM.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Returns the first direct child button of the arranger's contents whose "group" property equals
// the given number, or nullptr if none matches. A button without the property reads as 0, so
// asking for group 0 would also match unmarked buttons.
QToolButton* GroupButton(TTvWorkForm* form, int group) {
    for (QToolButton* button : form->BarArranger->Contents()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (button->property("group").toInt() == group)
            return button;
    return nullptr;
}
} // namespace

class TestConsultation : public QObject {
    Q_OBJECT
    TWorkFixture F;

    // Reads the calculation module of the form the fixture has open, so it is only usable after
    // Open or OpenOnJournal has set F.Form.
    TTvWorkCalculateDataModule* Calculation() const { return F.Form->CalculateData; }

private slots:
    // The fixture is seeded once for the whole class, reset before each test and closed after it,
    // then stopped when the class ends.
    void initTestCase() { F.Start("ConsultationSeed"); }
    void init() { F.Reset(); }
    void cleanup() { F.Close(); }
    void cleanupTestCase() { F.Stop(); }

    void consultation() {
        F.Reset();
        TTvWorkForm* form = F.Open();
        // A fixed window size keeps every grabbed picture the same size.
        form->resize(1200, 800);
        Settle();

        // A new patient: her birth date; the sequence number comes by itself.
        form->NewPatientAction->trigger();
        // The new-patient action must put the cursor in the birth date field, because the key
        // clicks that follow go to whichever widget has focus.
        QVERIFY(form->BirthDateEdit->hasFocus());
        QTest::keyClicks(form->BirthDateEdit, "150361");
        // Moving focus away from a field lets its typed text be taken in; the age check further
        // down only passes once the birth date "150361" has been accepted this way.
        form->LastNameEdit->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::keyClicks(form->LastNameEdit, "Jensen");
        form->FirstNameEdit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form->FirstNameEdit, "Karen");
        // Focus goes back to the last name so that the first name is taken in before the error
        // list is checked.
        form->LastNameEdit->setFocus(Qt::TabFocusReason);
        Settle();
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QCOMPARE(form->AgeEdit->text(), QString("65"));
        GrabWindow(form, "walk-1-new-patient");

        // The first examination, with the values of the template marked.
        form->NewExaminationAction->trigger();
        Settle();
        QVERIFY(form->ExamGrid->isVisible());
        // Group 1 must exist, because its button is clicked without a check. Rows 1, 2, 3, 4 and
        // 19 then get the same values that riskLevels seeds for pressure, cholesterol, smoking,
        // row 4 and HDL.
        GroupButton(form, 1)->click();
        TypeValue(ComboOf(form->ExamGrid, 1, "DBExamExamination"), "165");
        TypeValue(ComboOf(form->ExamGrid, 2, "DBExamExamination"), "6.8");
        TypeValue(ComboOf(form->ExamGrid, 19, "DBExamExamination"), "1.2");
        TypeValue(ComboOf(form->ExamGrid, 3, "DBExamExamination"), "Current");
        TypeValue(ComboOf(form->ExamGrid, 4, "DBExamExamination"), "82");
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QVERIFY(Calculation()->Calculated);
        const double risk = Calculation()->ExaminationRisk;
        QVERIFY(risk > 10);
        QVERIFY(form->Scale50->isChecked());
        GrabWindow(form, "walk-2-examination");

        // The goals agreed: blood pressure, cholesterol, stopping smoking.
        TypeValue(ComboOf(form->ExamGrid, 1, "DBExamTreatment"), "135");
        TypeValue(ComboOf(form->ExamGrid, 2, "DBExamTreatment"), "5");
        TypeValue(ComboOf(form->ExamGrid, 3, "DBExamTreatment"), "Never");
        form->LastNameEdit->setFocus(Qt::TabFocusReason);
        Settle();
        // Only treatment values changed, so the examination risk must stay exactly as it was,
        // while the treatment risk must fall below half of it.
        QCOMPARE(Calculation()->ExaminationRisk, risk);
        QVERIFY(Calculation()->TreatmentRisk < risk / 2);
        QVERIFY(Calculation()->NNT > 0);
        QCOMPARE(form->NNTIndicatorLabel->text(), QString::number(Calculation()->NNT));
        GrabWindow(form, "walk-3-goals");

        form->ChartPageControl->setCurrentWidget(form->InterventionSheet);
        Settle();
        QVERIFY(!form->InterventionMemo->toPlainText().isEmpty());
        GrabWindow(form, "walk-4-advice");

        form->ChartPageControl->setCurrentWidget(form->TreatmentSheet);
        const int statins = form->DBGroupComboBox->findText("Statins");
        form->DBGroupComboBox->setCurrentIndex(statins);
        // setCurrentIndex does not emit activated, which Qt emits only on user choice, so it is
        // emitted by hand to fill the drug list for the statin group.
        emit form->DBGroupComboBox->activated(statins);
        // Item 0 exists only if activating the group filled the list.
        form->DrugsCheckListBox->item(0)->setCheckState(Qt::Checked);
        Settle();
        GrabWindow(form, "walk-5-drugs");
        QVERIFY(F.Errors.isEmpty());
    }

    // Three patients as the doctor sees them, in both languages.
    void riskLevels_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("birthYear");
        QTest::addColumn<int>("sex");
        QTest::addColumn<double>("pressure");
        QTest::addColumn<double>("cholesterol");
        QTest::addColumn<double>("hdl");
        QTest::addColumn<int>("smoking");
        QTest::addColumn<int>("diabetes");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        for (const QString language : {"en/gb", "da/dk"}) {
            const QString suffix = language.left(2);
            QTest::newRow(qPrintable("low-" + suffix)) << language << "low" << 1981 << 1 << 118.0 << 4.8 << 1.7 << 0 << 0 << 0.0 << 2.5;
            QTest::newRow(qPrintable("moderate-" + suffix)) << language << "moderate" << 1971 << 0 << 142.0 << 5.9 << 1.2 << 0 << 0 << 2.5 << 7.5;
            QTest::newRow(qPrintable("very-high-" + suffix)) << language << "very-high" << 1958 << 0 << 172.0 << 7.2 << 0.9 << 2 << 1 << 20.0 << 100.0;
        }
    }
    void riskLevels() {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QFETCH(int, birthYear);
        QFETCH(int, sex);
        QFETCH(double, pressure);
        QFETCH(double, cholesterol);
        QFETCH(double, hdl);
        QFETCH(int, smoking);
        QFETCH(int, diabetes);
        QFETCH(double, low);
        QFETCH(double, high);
        // Reset returns a builder for seed rows. Exam takes the journal, the row, the examination
        // value and the treatment value.
        TPatientRows rows = F.Reset();
        rows.Patient(1, EncodeDate(birthYear, 3, 1), "0001", "Anna", "Berg");
        rows.Base(1, 5, sex);
        rows.Base(1, 6, 0);
        rows.Base(1, 7, diabetes);
        rows.Base(1, 8, 172);
        rows.Base(1, 9, 0);
        rows.Journal(10, 1, EncodeDate(2026, 11, 2));
        // Goals are capped at 135 and 5.0. For the very-high patient, 172 becomes 135 and 7.2
        // becomes 5.0; the low patient's 118 and 4.8 stay unchanged.
        rows.Exam(10, 1, pressure, qMin(pressure, 135.0));
        rows.Exam(10, 2, cholesterol, qMin(cholesterol, 5.0));
        rows.Exam(10, 3, smoking, 0);
        rows.Exam(10, 4, 78, 78);
        rows.Exam(10, 19, hdl, hdl);
        rows.Exam(10, 33, 26.4, 26.4);
        // Opening straight onto the seeded journal in the given language computes the risk without
        // any typing.
        TTvWorkForm* form = F.OpenOnJournal(language);
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        // On failure the message shows the actual risk that fell outside the range.
        QVERIFY2(Calculation()->ExaminationRisk >= low && Calculation()->ExaminationRisk < high,
                 qPrintable(QString::number(Calculation()->ExaminationRisk)));
        GrabWindow(form, "risk-" + name + "-" + language.left(2));
        form->ChartPageControl->setCurrentWidget(form->InterventionSheet);
        Settle();
        // The advice page is grabbed per patient and per language, for example
        // "risk-low-advice-en".
        GrabWindow(form, "risk-" + name + "-advice-" + language.left(2));
    }
};

TAVLO_TEST(TestConsultation);

#include "tst_Consultation.moc"
