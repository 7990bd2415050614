// Update medical system from the work window, with the program's own
// dialog handed in: it opens on the window's current patient.

#include "tst_WorkFormFixture.h"

#include "ModalAnswer.h"
#include "TestMain.h"
#include "TvPatientUpdateFM.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

// Each slot opens the work window through the fixture `F`; `init` seeds two patients and `cleanup`
// closes the window and clears the dialogs handed in, so every test starts from the same rows and
// with no dialog left over.
class TestWorkFormUpdate : public QObject {
    Q_OBJECT
    TWorkFixture F;

private slots:
    void initTestCase() { F.Start("WorkUpdateSeed"); }
    void init() {
        TPatientRows rows = F.Reset();
        rows.Patient(1, EncodeDate(1950, 3, 1), "0001", "Anna", "Berg");
        rows.Patient(2, EncodeDate(1960, 4, 2), "0001", "Bo", "Dahl");
    }
    void cleanup() {
        F.Close();
        // Empties the handed-in dialogs, so the dialog set by a test does not reach the next
        // test's window.
        WorkDialogs() = {};
    }
    void cleanupTestCase() { F.Stop(); }

    void actionOpensTheDialogOnTheCurrentPatient() {
        // Set before the window opens, and the action is then expected to be enabled.
        WorkDialogs().UpdateMedicalSystem = ShowUpdateMedicalSystemDialog;
        TTvWorkForm* form = F.Open();
        QVERIFY(form->UpdateMedicalSystemAction->isEnabled());
        // Moves to Dahl, patient 2, so that the current patient is not simply the first row.
        QVERIFY(F.Patient()->Locate(QStringLiteral("Last name"), QStringLiteral("Dahl")));
        const int current = F.Patient()->FieldByName(QStringLiteral("Patient id"))->AsInteger();
        int shownFor = 0;
        QString okText;
        // Runs on the modal window once it shows. It records the patient and the OK caption, then
        // cancels so the modal loop ends.
        TModalAnswer answer([&](QWidget* window) {
            auto* dialog = qobject_cast<TTvPatientUpdateForm*>(window);
            QVERIFY(dialog);
            shownFor = dialog->UpdateRun()->PatientId;
            okText = dialog->OkButton->text();
            dialog->CancelButton->click();
        });
        form->UpdateMedicalSystemAction->trigger();
        QTRY_VERIFY(answer.Shown);
        QCOMPARE(answer.Caption, QStringLiteral("Update medical system"));
        QCOMPARE(okText, QStringLiteral("Update"));
        QCOMPARE(shownFor, current);
        // Errors the fixture collected while the dialog ran, joined so a failure shows them all.
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
    }
};

TAVLO_TEST(TestWorkFormUpdate);
#include "tst_WorkFormUpdate.moc"
