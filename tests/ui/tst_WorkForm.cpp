// The work window: its pages, actions, menus and tool buttons, the page it
// remembers, the patient and examination actions with their questions, and
// closing without a birth date.

#include "TestGrab.h"
#include "TestMain.h"
#include "ModalAnswer.h"
#include "tst_WorkFormFixture.h"

#include "BvDBGrid.h"
#include "SettingsWarningFM.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include "BvDictionary.h"
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace {
// Answers the switchable warning with its first (Yes) or second (No) button
// and keeps its text.
TModalAnswer::TAct AnswerWarning(bool yes, QString& text) {
    // The lambda holds a reference to the caller's QString, so that string must outlive the
    // dialog. A failing QVERIFY here returns from the lambda only, not from the test.
    return [yes, &text](QWidget* window) {
        auto* warning = qobject_cast<TSettingsWarningForm*>(window);
        QVERIFY(warning);
        text = warning->WarningLabel->text();
        QTest::mouseClick(yes ? warning->Button1 : warning->Button2, Qt::LeftButton);
    };
}
} // namespace

// Each test starts from the same data, because init reseeds the fixture before every test, and
// cleanup closes whatever window the test opened.
class TestWorkForm : public QObject {
    Q_OBJECT
    TWorkFixture F;

    // Three patients; Berg has two examinations, Ek is a test patient.
    void ThreePatients(TPatientRows rows) {
        // All three patients share the sequence id "0001", so only names and patient ids tell them
        // apart in the tests below.
        rows.Patient(1, EncodeDate(1950, 3, 1), "0001", "Anna", "Berg");
        rows.Patient(2, EncodeDate(1960, 4, 2), "0001", "Bo", "Dahl");
        // The trailing true is what makes Ek the test patient that testPatientDelete and debugPage
        // locate by patient id 3.
        rows.Patient(3, EncodeDate(1970, 5, 3), "0001", "Cora", "Ek", true);
        // Both journal rows belong to patient 1. Dahl (id 2) and Ek have none: deleteExamination
        // uses Dahl as the patient with nothing to delete, and newExamination counts Dahl's single
        // new row.
        rows.Journal(10, 1, EncodeDate(2020, 1, 10));
        rows.Journal(11, 1, EncodeDate(2021, 2, 2));
    }

private slots:
    void initTestCase() { F.Start("WorkFormSeed"); }
    // F.Reset hands back the rows to fill. ThreePatients takes them by value and writes through
    // them into the database.
    void init() { ThreePatients(F.Reset()); }
    void cleanup() { F.Close(); }
    void cleanupTestCase() { F.Stop(); }

    void structureAndActions() {
        TTvWorkForm* form = F.Open();
        // Each part is looked up by object name, and the name is printed when it is missing.
        for (const char* name : {"MainPageControl", "ArchiveSheet", "JournalSheet", "GridPageControl", "PatientSheet",
                                 "QuerySheet", "PatientGrid", "QueryGrid", "SearchButton", "AdvancedButton",
                                 "NewSearchButton", "ToolBar1", "NewButton", "DeleteButton", "PrintButton",
                                 "ImportButton", "ExportButton", "ToolUpdateButton", "MainMenu", "StatusBar",
                                 "PatientPanel", "BaseGrid", "JournalPanel", "ExamGrid", "MainNotebook"})
            QVERIFY2(form->findChild<QObject*>(name), name);
        QVERIFY(form->SearchButton->isDefault());
        // isVisibleTo measures visibility against the form itself, so the check holds whether or
        // not the form is on screen.
        QVERIFY(!form->AdvancedButton->isVisibleTo(form) && !form->AdvancedButton->isEnabled());
        QCOMPARE(form->windowTitle(), ApplicationTitle());

        // Each row pairs an action with its English caption, shortcut and the start of its status
        // tip.
        struct Row { QAction* action; const char* caption; const char* shortcut; const char* tip; };
        const QList<Row> rows{
            {form->NewPatientAction, "New patient", "Ctrl+Shift+P", "Create a new patient"},
            {form->NewExaminationAction, "New examination", "Ctrl+Shift+E", "Create a new examination"},
            {form->DeletePatientAction, "Delete patient", "Ctrl+Alt+P", "Delete current patient"},
            {form->DeleteExaminationAction, "Delete examination", "Ctrl+Alt+E", "Delete current examination"},
            {form->PrintAction, "Print...", "Ctrl+P", "Print current examination"}};
        for (const Row& row : rows) {
            // The mnemonic ampersand is stripped so that "New &patient" compares equal to "New
            // patient".
            QCOMPARE(TBvDictionary::StripMnemonic(row.action->text()), QString(row.caption));
            QCOMPARE(row.action->shortcut(), QKeySequence(row.shortcut));
            // Only the start of the status tip is fixed; the action may carry more text after it.
            QVERIFY2(row.action->statusTip().startsWith(row.tip), row.caption);
        }
        QCOMPARE(form->NewPatientAction->toolTip(), QString("New patient"));
        // Exchange, printing and the update are there, disabled, and say why.
        for (QAction* action : {form->PatientImportAction, form->PatientExportAction,
                                form->CompleteExportAction, form->UpdateMedicalSystemAction}) {
            QVERIFY(!action->isEnabled());
            QVERIFY2(action->statusTip().contains("later version"), qPrintable(action->objectName()));
        }
        // Printing needs the print dialog, which the program gives the window.
        QVERIFY(!form->PrintAction->isEnabled());
        QVERIFY(form->UpdateMedicalSystemAction->isVisible());
        QVERIFY(!form->FilesPrinterSettingsMenu->isVisible());
        // Unlike the captions above, this text is compared with its mnemonic and the application
        // title included.
        QCOMPARE(form->HelpAboutMenu->text(), "&About " + ApplicationTitle() + "...");
        QCOMPARE(form->NewPopupMenu->actions(), QList<QAction*>({form->NewPatientAction, form->NewExaminationAction}));
        QCOMPARE(form->DeletePopupMenu->actions(),
                 QList<QAction*>({form->DeletePatientAction, form->DeleteExaminationAction}));
        // The design sizes follow the screen.
        QCOMPARE(TTvWorkForm::ScaledBy(492, 144), 738);
        // Width 620 and height 492 go through the form's own Scaled, so the expected size tracks
        // the screen the test runs on.
        QCOMPARE(form->minimumSize(), QSize(form->Scaled(620), form->Scaled(492)));
        // The list: three columns, the names growing with the grid, sortable.
        QCOMPARE(form->PatientGrid->ColumnCount(), 3);
        // Only column 0 is checked as growing and only column 2 as fixed; column 1 is left
        // unchecked.
        QVERIFY(form->PatientGrid->Column(0)->SizeWithGrid && !form->PatientGrid->Column(2)->SizeWithGrid);
        QCOMPARE(F.Patient()->RecordCount(), 3);
    }

    void statusBarShowsLongHint() {
        TTvWorkForm* form = F.Open();
        // The hint has a short and a long part split by "|", and DisplayHint puts only the part
        // after the bar into the status bar.
        SetApplicationHint("Short|The long part");
        form->DisplayHint(form);
        QCOMPARE(form->StatusBar->currentMessage(), QString("The long part"));
        // A menu item tells its long hint by an event to the window.
        QStatusTipEvent tip(form->NewPatientAction->statusTip());
        QApplication::sendEvent(form, &tip);
        QCOMPARE(form->StatusBar->currentMessage(), QString("Create a new patient"));
    }

    void debugPage_data() {
        QTest::addColumn<bool>("canDebug");
        QTest::newRow("off") << false;
        QTest::newRow("on") << true;
    }
    void debugPage() {
        QFETCH(bool, canDebug);
        // Both settings are made before Open, so the window is built with them.
        Settings()->SetCanDebug(canDebug);
        Settings()->SetCanExchange(true);
        TTvWorkForm* form = F.Open();
        // The debug sheet is among the main pages only when debugging is allowed.
        QCOMPARE(form->MainPageControl->indexOf(form->DebugSheet) >= 0, canDebug);
        if (!canDebug)
            return;
        QVERIFY(form->CanExchangeCheck->isChecked());
        QVERIFY(!form->IgnoreTestPatientCheck->isChecked());
        // Unchecking the box writes through to the settings at once.
        QTest::mouseClick(form->CanExchangeCheck, Qt::LeftButton);
        QVERIFY(!Settings()->CanExchange());
        // Ignoring test patients makes the test patient deletable at once.
        form->SelectPageCode(0);
        // Patient 3 is Ek, the test patient, so the delete action starts disabled.
        QVERIFY(F.Patient()->Locate("Patient id", 3));
        QVERIFY(!form->DeletePatientAction->isEnabled());
        QTest::mouseClick(form->IgnoreTestPatientCheck, Qt::LeftButton);
        QVERIFY(Settings()->IgnoreTestPatient());
        // The click alone re-enables the action, with no new Locate. testPatientDelete, by
        // contrast, changes the setting directly and then moves the record.
        QVERIFY(form->DeletePatientAction->isEnabled());
        form->DebugSheet->show();
        // The cast gives both sides of QCOMPARE the same pointer type.
        QCOMPARE(form->DebugGrid->DataSet(), static_cast<TDataSet*>(F.Material->JournalData->Journal));
    }

    // The tool buttons and menus follow the page.
    void actionsPerPage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("newAction");
        QTest::addColumn<QString>("deleteAction");
        QTest::addColumn<bool>("menus");
        QTest::newRow("patient list") << 0 << "NewPatientAction" << "DeletePatientAction" << true;
        QTest::newRow("search page") << 1 << "" << "" << false;
        QTest::newRow("journal") << 2 << "NewExaminationAction" << "DeleteExaminationAction" << true;
    }
    void actionsPerPage() {
        QFETCH(int, page);
        QFETCH(QString, newAction);
        QFETCH(QString, deleteAction);
        QFETCH(bool, menus);
        TTvWorkForm* form = F.Open();
        // The form first moves to a different page so that SelectPageCode(page) is a real change:
        // page 0 is reached from 2, and the others from 0.
        form->SelectPageCode(page == 0 ? 2 : 0); // a change of page to come
        form->SelectPageCode(page);
        QCOMPARE(form->ActivePageCode(), page);
        // A button without a default action yields an empty name, which matches the empty strings
        // of the search-page row.
        auto actionName = [](QToolButton* b) { return b->defaultAction() ? b->defaultAction()->objectName() : QString(); };
        QCOMPARE(actionName(form->NewButton), newAction);
        QCOMPARE(actionName(form->DeleteButton), deleteAction);
        QCOMPARE(form->NewButton->isEnabled(), !newAction.isEmpty());
        QCOMPARE(form->DeleteButton->isEnabled(), !deleteAction.isEmpty());
        QCOMPARE(form->FilesNewMenu->isEnabled(), menus);
        QCOMPARE(form->FilesDeleteMenu->isEnabled(), menus);
        // A shortcut on the search page does nothing either.
        QCOMPARE(form->NewPatientAction->isEnabled(), menus);
    }

    // The page and the position are stored on closing and restored on start.
    void storedPage_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("patient list") << 0;
        QTest::newRow("search page") << 1;
        QTest::newRow("journal") << 2;
    }
    void storedPage() {
        QFETCH(int, page);
        // Without SetSavePosition(true) nothing would be stored on closing.
        Settings()->SetSavePosition(true);
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(page);
        form->move(40, 30);
        form->resize(720, 520); // within the test screen (800 x 600)
        // close must succeed here, since no new patient is pending.
        QVERIFY(form->close());
        F.Close();
        // The page is read from the settings only after the fixture has closed the window.
        QCOMPARE(Settings()->LastActivePage(), page);
        form = F.Open();
        QCOMPARE(form->ActivePageCode(), page);
        // Only the size is compared after reopening; the position set by move is not checked.
        QCOMPARE(form->size(), QSize(720, 520));
    }

    // The patient's test state decides whether it can be deleted.
    void testPatientDelete() {
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(0);
        QVERIFY(F.Patient()->Locate("Patient id", 3));
        QVERIFY(!form->DeletePatientAction->isEnabled());
        form->DeletePatient(); // the shortcut's way in: nothing happens
        // A count of 3 means every patient, Ek included, is still stored.
        QCOMPARE(F.StoredCount(), 3);
        Settings()->SetIgnoreTestPatient(true);
        QVERIFY(F.Patient()->Locate("Patient id", 2));
        // Moving to patient 2 and back to 3 lets the action's state be worked out again under the
        // new setting.
        QVERIFY(F.Patient()->Locate("Patient id", 3));
        QVERIFY(form->DeletePatientAction->isEnabled());
    }

    void deletePatient_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("left");
        QTest::newRow("yes") << true << 2;
        QTest::newRow("no") << false << 3;
    }
    void deletePatient() {
        QFETCH(bool, yes);
        QFETCH(int, left);
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(0);
        QVERIFY(F.Patient()->Locate("Patient id", 1));
        QString text;
        TModalAnswer answer(AnswerWarning(yes, text));
        form->DeletePatientAction->trigger();
        QVERIFY(answer.Shown);
        // The question names the patient by first and last name.
        QCOMPARE(text, QString("Delete patient Anna Berg including all examinations?"));
        QCOMPARE(F.StoredCount(), left);
        // "Yes" leaves 2 patients and takes Berg's two journal rows with him, so 0 remain; "No"
        // keeps all 3 patients and both rows.
        QCOMPARE(TPatientRows{F.Mediator->PatientDatabase}.Count("SELECT COUNT(*) FROM Journal"), left == 2 ? 0 : 2);
    }

    void deleteExamination() {
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(2);
        QVERIFY(F.Patient()->Locate("Patient id", 1));
        // Last moves to Berg's second journal, dated 2021-02-02, which the question shows as
        // 02-02-21.
        F.Material->JournalData->Journal->Last();
        {
            QString text;
            TModalAnswer answer(AnswerWarning(true, text));
            form->DeleteExaminationAction->trigger();
            QVERIFY(answer.Shown);
            QCOMPARE(text, QString("Delete examination of 02-02-21?"));
        }
        // One row remains, the 2020 examination.
        QCOMPARE(TPatientRows{F.Mediator->PatientDatabase}.Count("SELECT COUNT(*) FROM Journal"), 1);
        // A patient without examinations: nothing is asked.
        QVERIFY(F.Patient()->Locate("Patient id", 2));
        TModalAnswer none;
        form->DeleteExamination();
        // The short wait gives any question time to appear before the check that none did.
        QTest::qWait(50);
        QVERIFY(!none.Shown);
    }

    void newExaminationNeedsPatient() {
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(0);
        // A new patient moves the window to the journal, leaves the patient in insert state and
        // puts focus on the birth date.
        form->NewPatientAction->trigger();
        QCOMPARE(form->ActivePageCode(), 2);
        QCOMPARE(F.Patient()->State(), TDataSetState::dsInsert);
        QVERIFY(form->BirthDateEdit->hasFocus());
        TModalAnswer answer;
        // While the patient is still unsaved, the call only warns, and the journal stays in browse
        // state.
        form->NewExamination();
        QVERIFY(answer.Shown);
        QCOMPARE(answer.Text, QString("Please fill out patient information before creating new examination!"));
        QCOMPARE(answer.Icon, QMessageBox::Warning);
        QCOMPARE(F.Material->JournalData->Journal->State(), TDataSetState::dsBrowse);
    }

    void newExamination() {
        TTvWorkForm* form = F.Open();
        QVERIFY(F.Patient()->Locate("Patient id", 2));
        // The action is triggered on whatever page the window opens on, and it still switches to
        // the journal.
        form->NewExaminationAction->trigger();
        QCOMPARE(form->ActivePageCode(), 2);
        // Dahl had no journal rows, so a count of 1 means exactly one examination was stored.
        QCOMPARE(TPatientRows{F.Mediator->PatientDatabase}.Count("SELECT COUNT(*) FROM Journal WHERE \"Patient id\" = 2"), 1);
        QVERIFY(F.Errors.isEmpty());
    }

    // A new patient without a birth date keeps the window open unless the
    // doctor discards it; No is the answer Enter gives.
    void closingWithoutBirthDate() {
        TTvWorkForm* form = F.Open();
        form->NewPatientAction->trigger();
        QTest::keyClicks(form->LastNameEdit, "Holm");
        {
            // An answer with no action given answers the box as Enter would, which the comment
            // above says is No. So close returns false and the window stays open.
            TModalAnswer answer;
            QVERIFY(!form->close());
            QVERIFY(answer.Shown);
            QCOMPARE(answer.Text, QString("The new patient has no date of birth. Discard the patient?"));
        }
        QVERIFY(form->isVisible());
        // Cancelling the insert removes the pending patient, so the second close goes through
        // without a question.
        F.Patient()->Cancel();
        QVERIFY(form->close());
    }

    void grab_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en/gb";
        QTest::newRow("da") << "da/dk";
    }
    void grab() {
        QFETCH(QString, language);
        TTvWorkForm* form = F.Open(language);
        // The fixed size gives the pictures of both languages the same frame.
        form->resize(1000, 680);
        form->SelectPageCode(0);
        // Settle runs before each grab so that the newly selected page is laid out and painted.
        Settle();
        GrabWindow(form, "work-window-" + language.left(2));
        form->SelectPageCode(1);
        Settle();
        GrabWindow(form, "work-window-query-" + language.left(2));
        form->SelectPageCode(2);
        Settle();
        GrabWindow(form, "work-window-journal-" + language.left(2));
        if (language == "da/dk") {
            QCOMPARE(form->NewPatientAction->text(), TranslateText("New &patient"));
            // Only the first four characters of the translation are compared, because the rest of
            // the source text holds a %s placeholder where the menu shows the title.
            QVERIFY(form->HelpAboutMenu->text().startsWith(TranslateText("&About %s...").left(4)));
        }
    }
};

TAVLO_TEST(TestWorkForm);

#include "tst_WorkForm.moc"
