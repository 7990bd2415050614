// A general practitioner's morning in the Danish program, in the real
// window, by mouse and keyboard: three doctors added in the settings, a new
// patient typed from the keyboard alone, a returning patient with three
// examinations, a patient the model does not cover, the chart's scale
// switched both ways, and a new patient abandoned before it had a birth
// date. With TAVLO_GRAB_DIR set the steps are saved as pictures.

#include "JournalPageHelpers.h"
#include "ModalAnswer.h"
#include "TestGrab.h"
#include "TestMain.h"

#include "BvDBGrid.h"
#include "DBTables.h"
#include "TvHelpFM.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkJournalDM.h"
#include "TvWorkSettingsFM.h"

#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QValueAxis>

namespace {
void Shortcut(QKeySequence keys) {
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keySequence(focused, keys);
    Settle();
}

void TypeHere(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void TabOn() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    Settle();
}

void ClickTab(QTabWidget* pages, QWidget* page) {
    QTabBar* bar = pages->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(pages->indexOf(page)).center());
    Settle();
}

// Looks a patient up on the search page by the start of the last name and
// opens the journal.
void FindPatient(TTvWorkForm* form, const QString& lastName) {
    ClickTab(form->MainPageControl, form->ArchiveSheet);
    ClickTab(form->GridPageControl, form->QuerySheet);
    QTest::mouseClick(form->NewSearchButton, Qt::LeftButton);
    QTest::keyClicks(form->QueryLastNameEdit, lastName + "..");
    QTest::keyClick(form->QueryLastNameEdit, Qt::Key_Return);
    Settle();
    ClickTab(form->MainPageControl, form->JournalSheet);
}

void ValuesOf(TPatientRows& rows, int patient, int journal, TDateTime date, double pressure, double cholesterol) {
    rows.Journal(journal, patient, date);
    rows.Exam(journal, 1, pressure, 135);
    rows.Exam(journal, 2, cholesterol, 5);
    rows.Exam(journal, 3, 0, 0);
    rows.Exam(journal, 4, 80, 78);
    rows.Exam(journal, 19, 1.2, 1.2);
}

void BaseOf(TPatientRows& rows, int patient) {
    for (int risk : {5, 6, 7, 9})
        rows.Base(patient, risk, 0);
    rows.Base(patient, 8, 175);
}
} // namespace

class TestGpMorning : public QObject {
    Q_OBJECT
    TWorkFixture F;

    TTvWorkJournalDataModule* Journal() const { return F.Material->WorkJournal(); }

private slots:
    void initTestCase() { F.Start("GpMorningSeed"); }
    void cleanup() {
        F.Close();
        // The doctors of the morning are no other test's.
        TPatientRows{F.Mediator->PatientDatabase}.Exec("DELETE FROM Doctors");
    }
    void cleanupTestCase() { F.Stop(); }

    void morning() {
        TPatientRows rows = F.Reset();
        rows.Exec("DELETE FROM Doctors");
        // Hanne Holm comes back for her third check; Mads Lund is 25.
        rows.Patient(1, EncodeDate(1962, 5, 20), "1234", "Hanne", "Holm");
        BaseOf(rows, 1);
        ValuesOf(rows, 1, 10, EncodeDate(2024, 3, 1), 162, 7.1);
        ValuesOf(rows, 1, 11, EncodeDate(2025, 3, 3), 150, 6.2);
        ValuesOf(rows, 1, 12, EncodeDate(2026, 3, 2), 141, 5.6);
        rows.Patient(2, EncodeDate(2001, 2, 2), "2345", "Mads", "Lund");
        BaseOf(rows, 2);
        ValuesOf(rows, 2, 20, EncodeDate(2026, 3, 2), 128, 4.9);
        TTvWorkForm* form = F.OpenOnJournal("da/dk");

        // Three doctors, each with "+" and the name typed at once.
        {
            TModalAnswer settings([](QWidget* window) {
                auto* dialog = qobject_cast<TTvWorkSettingsForm*>(window);
                QVERIFY(dialog);
                for (const QString name : {"Dr. Holm", "Dr. Lind", "Dr. Vik"}) {
                    QTest::mouseClick(dialog->DoctorNavigator->Button(nbInsert), Qt::LeftButton);
                    QTest::keyClick(dialog->DoctorGrid, name.at(0).toLatin1(), Qt::ShiftModifier);
                    // The cell's editor; the one of the row before may not be gone yet.
                    QLineEdit* editor = nullptr;
                    for (QLineEdit* edit : dialog->DoctorGrid->viewport()->findChildren<QLineEdit*>())
                        if (edit->isVisible())
                            editor = edit;
                    QVERIFY(editor);
                    QTest::keyClicks(editor, name.mid(1));
                    QTest::keyClick(editor, Qt::Key_Return);
                }
                GrabWindow(dialog, "morning-1-doctors");
                QTest::mouseClick(dialog->OkButton, Qt::LeftButton);
            });
            form->FunctionsSettingsMenu->trigger();
            QVERIFY(settings.Shown);
        }
        // The window is active again once the dialog is gone.
        QApplication::setActiveWindow(form);
        Settle();
        QStringList doctors;
        for (int i = 0; i < form->DoctorCombo->count(); ++i)
            doctors << form->DoctorCombo->itemText(i);
        doctors.sort();
        QCOMPARE(doctors, QStringList({"Dr. Holm", "Dr. Lind", "Dr. Vik"}));
        QCOMPARE(TPatientRows{F.Mediator->PatientDatabase}.Count("SELECT COUNT(*) FROM Doctors"), 3);

        // A new patient from the keyboard alone: birth date, Id, names, and
        // on into her values.
        form->LastNameEdit->setFocus(Qt::MouseFocusReason);
        Shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
        QCOMPARE(QApplication::focusWidget(), form->BirthDateEdit);
        TypeHere("150361");
        TabOn();
        QCOMPARE(QApplication::focusWidget(), form->SequenceIdEdit);
        TypeHere("5678");
        TabOn();
        TypeHere("Jensen");
        TabOn();
        TypeHere("Karen");
        TabOn();
        QVERIFY(form->BaseGrid->isAncestorOf(QApplication::focusWidget()));
        Shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QCOMPARE(F.StoredCount("\"Last name\" = 'Jensen' AND \"First name\" = 'Karen' AND \"Sequence id\" = '5678'"), 1);
        TypeValue(ComboOf(form->ExamGrid, 1, "DBExamExamination"), "165");
        TypeValue(ComboOf(form->ExamGrid, 2, "DBExamExamination"), "6,8");
        TypeValue(ComboOf(form->ExamGrid, 19, "DBExamExamination"), "1,2");
        TypeValue(ComboOf(form->ExamGrid, 4, "DBExamExamination"), "82");
        TypeValue(ComboOf(form->ExamGrid, 1, "DBExamTreatment"), "135");
        TypeValue(ComboOf(form->ExamGrid, 2, "DBExamTreatment"), "5");
        form->LastNameEdit->setFocus(Qt::MouseFocusReason);
        Settle();
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QVERIFY(form->CalculateData->Calculated);
        QVERIFY(form->CalculateData->TreatmentRisk < form->CalculateData->ExaminationRisk);
        GrabWindow(form, "morning-2-new-patient");

        // The returning patient: her three examinations, the newest shown.
        FindPatient(form, "Hol");
        QCOMPARE(Journal()->Patient->FieldByName("Last name")->AsString(), QString("Holm"));
        QCOMPARE(Journal()->Journal->RecordCount(), 3);
        QVERIFY2(form->RecordCountText->text().contains("3"), qPrintable(form->RecordCountText->text()));
        QVERIFY(form->CalculateData->Calculated);
        GrabWindow(form, "morning-3-returning");

        // The chart's scale, up and down again.
        const auto top = [form] {
            auto* axis = qobject_cast<QValueAxis*>(form->BarChart->chart()->axes(Qt::Vertical).value(0));
            return axis ? axis->max() : -1.0;
        };
        for (QRadioButton* scale : {form->Scale100, form->Scale10, form->Scale50, form->Scale10}) {
            QTest::mouseClick(scale, Qt::LeftButton);
            Settle();
            QVERIFY(scale->isChecked());
            QCOMPARE(top(), scale == form->Scale10 ? 10.0 : scale == form->Scale50 ? 50.0 : 100.0);
        }

        // A patient the model does not cover: said, in Danish, not drawn.
        FindPatient(form, "Lun");
        QCOMPARE(Journal()->Patient->FieldByName("Last name")->AsString(), QString("Lund"));
        QVERIFY(!form->CalculateData->Calculated);
        QVERIFY2(form->InfoLabel->text().contains(QString::fromUtf8("Alderen skal være")),
                 qPrintable(form->InfoLabel->text()));
        GrabWindow(form, "morning-4-not-covered");

        // A new patient begun and left for the archive before a birth date:
        // discarded at the doctor's word, nothing stored.
        const int stored = F.StoredCount();
        Shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
        QTest::mouseClick(form->LastNameEdit, Qt::LeftButton);
        QTest::keyClicks(form->LastNameEdit, "Berg");
        Settle();
        {
            TModalAnswer question([](QWidget* window) {
                auto* box = qobject_cast<QMessageBox*>(window);
                QVERIFY(box);
                for (QAbstractButton* button : box->buttons())
                    if (box->buttonRole(button) == QMessageBox::YesRole)
                        QTest::mouseClick(button, Qt::LeftButton);
            }, "morning-5-discard");
            ClickTab(form->MainPageControl, form->ArchiveSheet);
            QVERIFY(question.Shown);
            QCOMPARE(question.Text, QString::fromUtf8("Den nye patient har ingen fødselsdato. Skal patienten kasseres?"));
        }
        QCOMPARE(F.StoredCount(), stored);
        QCOMPARE(F.StoredCount("\"Last name\" = 'Berg'"), 0);

        // A question the day leaves: F1 opens the guide, in Danish.
        QApplication::setActiveWindow(form);
        Settle();
        QTest::keyClick(form, Qt::Key_F1);
        auto* help = form->findChild<TTvHelpForm*>();
        QVERIFY2(help && help->isVisible(), "F1 opened no help window");
        QCOMPARE(help->Language(), QString("da"));
        QVERIFY(help->GuideBrowser->toPlainText().contains("konsultation", Qt::CaseInsensitive));
        GrabWindow(help, "morning-6-help");
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
    }
};

TAVLO_TEST(TestGpMorning);

#include "tst_GpMorning.moc"
