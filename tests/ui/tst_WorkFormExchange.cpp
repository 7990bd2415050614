// The work window's Patient import and Patient export once the program has
// handed the dialogs in: enabled, the export told whether the current
// patient is meant, the journal refreshed after an import.

#include "tst_WorkFormFixture.h"

#include "BvDBGrid.h"
#include "PatientExchangeFM.h"
#include "TestMain.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

class TestWorkFormExchange : public QObject {
    Q_OBJECT
    TWorkFixture F;

private slots:
    void initTestCase() { F.Start("WorkExchangeSeed"); }
    void init() {
        // Each test starts with two patients; Berg, written first, is the current patient when the
        // window opens.
        TPatientRows rows = F.Reset();
        rows.Patient(1, EncodeDate(1950, 3, 1), "0001", "Anna", "Berg");
        rows.Patient(2, EncodeDate(1960, 4, 2), "0001", "Bo", "Dahl");
    }
    void cleanup() {
        F.Close();
        // Handlers are emptied after each test, since they capture that test's locals by reference
        // and those are gone once it returns.
        WorkDialogs() = {};
    }
    void cleanupTestCase() { F.Stop(); }

    void exchangeActions_data() {
        QTest::addColumn<int>("page"); // the page code of SelectPageCode
        // The flag the export handler must receive: true on the list and journal pages, false on
        // the search page.
        QTest::addColumn<bool>("current");
        QTest::newRow("patient list") << 0 << true;
        QTest::newRow("search page") << 1 << false;
        QTest::newRow("journal page") << 2 << true;
    }
    void exchangeActions() {
        QFETCH(int, page);
        QFETCH(bool, current);
        QStringList calls;
        // Declared before the handlers so they capture it by reference and see the window assigned
        // after Open.
        TTvWorkForm* form = nullptr;
        WorkDialogs().PatientImport = [&](TTvWorkForm* window) {
            QCOMPARE(window, form);
            calls << "import";
            // What an import writes, the window shows after it.
            TPatientRows{F.Mediator->PatientDatabase}.Patient(3, EncodeDate(1970, 5, 3), "0001", "Cora", "Ek");
        };
        WorkDialogs().PatientExport = [&](TTvWorkForm* window, bool currentPatient) {
            QCOMPARE(window, form);
            calls << QStringLiteral("export %1").arg(currentPatient);
        };
        form = F.Open();
        for (QAction* action : {form->PatientImportAction, form->PatientExportAction}) {
            QVERIFY(action->isEnabled());
            // A handed-in dialog means the action is enabled and its tip no longer speaks of a
            // later version.
            QVERIFY2(!action->statusTip().contains("later version"), qPrintable(action->statusTip()));
        }
        form->SelectPageCode(page);
        Settle();
        form->PatientExportAction->trigger();
        // The export handler ran once, with the flag for the current page; both sides are
        // formatted the same way.
        QCOMPARE(calls, QStringList{QStringLiteral("export %1").arg(current)});
        const int before = F.Patient()->RecordCount();
        form->PatientImportAction->trigger();
        QCOMPARE(calls.last(), QString("import"));
        QCOMPARE(F.Patient()->RecordCount(), before + 1);
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
    }

    // The complete export and the update work once handed in; the update
    // needs a current patient, and without its dialog an action says it
    // comes later.
    void completeExportAndUpdate() {
        QStringList calls;
        TTvWorkForm* form = F.Open();
        for (QAction* action : {form->CompleteExportAction, form->UpdateMedicalSystemAction}) {
            // With no handler set, both actions are disabled and their tips say they come later.
            QVERIFY(!action->isEnabled());
            QVERIFY2(action->statusTip().contains("later version"), qPrintable(action->statusTip()));
        }
        // The handlers are set with the window closed, and only the window opened afterwards is
        // checked for enabled actions.
        F.Close();
        WorkDialogs().CompleteExport = [&](TTvWorkForm*) { calls << "complete"; };
        WorkDialogs().UpdateMedicalSystem = [&](TTvWorkForm* window) {
            // The update handler records the current patient's first name; Anna is current in the
            // seeded archive.
            calls << window->JournalData->Patient->FieldByName("First name")->AsString();
        };
        form = F.Open();
        QVERIFY(form->CompleteExportAction->isEnabled());
        QVERIFY(form->UpdateMedicalSystemAction->isEnabled());
        form->CompleteExportAction->trigger();
        form->UpdateMedicalSystemAction->trigger();
        QCOMPARE(calls, (QStringList{"complete", "Anna"}));
        F.Close();

        // An empty archive has no current patient to update.
        F.Reset();
        form = F.Open();
        QVERIFY(form->CompleteExportAction->isEnabled());
        QVERIFY(!form->UpdateMedicalSystemAction->isEnabled());
        form->UpdateMedicalSystemAction->trigger();
        // Triggering the disabled update called no handler; the list still holds the two earlier
        // calls.
        QCOMPARE(calls.size(), 2);
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
    }

    // The export's sources from the search page: every row found, or the
    // rows selected, in the order of selection; the current patient.
    void exportSourcesFromTheSearch() {
        // A second Berg, so the search below finds two rows.
        TPatientRows{F.Mediator->PatientDatabase}.Patient(3, EncodeDate(1970, 5, 3), "0002", "Cora", "Berg");
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(1);
        QTest::keyClicks(form->QueryLastNameEdit, "Berg");
        QTest::mouseClick(form->SearchButton, Qt::LeftButton);
        QCOMPARE(form->QueryGrid->model()->rowCount(), 2);
        QItemSelectionModel* selection = form->QueryGrid->selectionModel();
        const QModelIndex second = form->QueryGrid->model()->index(1, 0);
        const QModelIndex first = form->QueryGrid->model()->index(0, 0);
        // The grid selects its current row; the user picks the second alone.
        selection->select(second, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        TFormPtr<TPatientExportForm> dialog(CreateForm<TPatientExportForm>(
            form, F.Material->JournalData->Patient, form->QueryGrid, form->Query));
        // The second result row's id, read through WithRecord on row 1; 0 if the query is not
        // open.
        const int secondId = form->Query->Active() ? [&] {
            int id = 0;
            form->Query->WithRecord(1, [&] { id = form->Query->FieldByName("Patient ID")->AsInteger(); });
            return id;
        }() : 0;
        QCOMPARE(dialog->PatientsOf(TPatientExportForm::AllPatientsFromQuery).size(), 2);
        QCOMPARE(dialog->PatientsOf(TPatientExportForm::AllSelectedPatientsFromQuery), QList<int>{secondId});
        dialog->SelectChoice(TPatientExportForm::AllSelectedPatientsFromQuery);
        QVERIFY(dialog->AllSelectedPatientsFromQueryCheckBox->isChecked());
        // With one patient selected, the indicator ends with that patient's last name.
        QVERIFY(dialog->ExportIndicatorLabel->text().endsWith("Berg"));
        selection->select(first, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        const QList<int> both = dialog->PatientsOf(TPatientExportForm::AllSelectedPatientsFromQuery);
        QCOMPARE(both.size(), 2);
        // The second row, selected first, stays first in the list of selected patients.
        QCOMPARE(both.first(), secondId);
        dialog->SelectChoice(TPatientExportForm::AllPatientsFromQuery);
        // For all patients of the query the indicator shows their count.
        QCOMPARE(dialog->ExportIndicatorLabel->text(), QString("2"));
        QVERIFY(dialog->OkButton->isEnabled());
        dialog->SelectChoice(TPatientExportForm::CurrentPatient);
        QVERIFY(dialog->CurrentPatientCheck->isChecked());
        QCOMPARE(dialog->PatientsOf(TPatientExportForm::CurrentPatient),
                 QList<int>{F.Patient()->FieldByName("Patient id")->AsInteger()});
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
    }
};

TAVLO_TEST(TestWorkFormExchange);
#include "tst_WorkFormExchange.moc"
