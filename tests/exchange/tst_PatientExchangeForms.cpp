// The patient export and import dialogs driven as a person does: a source
// chosen, a file name typed, the action button pressed, the result read;
// in English and in Danish.

#include "BvDictionary.h"
#include "BvGauge.h"
#include "DateTime.h"
#include "ExchangeFixture.h"
#include "ModalAnswer.h"
#include "MorlenSettings.h"
#include "PatientExchangeFM.h"
#include "TestGrab.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

namespace {

// Answers the result message with Enter once it shows. The progress window
// is modal as well while a run lasts, and must not be answered: Enter there
// is Stop.
struct TResultAnswer : QObject {
    QString Text;
    bool Shown = false;
    // The box is opened modally from inside the button click, so the test's next line does not run
    // until the box has closed. A timer firing every 20 ms still runs inside that nested event
    // loop, which is why the answer comes from here.
    TResultAnswer() {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A progress window is modal but is not a QMessageBox, so qobject_cast gives null and
            // the tick is skipped. Once Shown is set, every later box is ignored, so only the
            // first message box after construction is recorded and answered.
            if (!box || Shown)
                return;
            Shown = true;
            Text = box->text();
            // Return presses the box's default button, which closes it and lets the click in the
            // test return.
            QTest::keyClick(box, Qt::Key_Return);
        });
        timer->start(20);
    }
};

// The dialogs with their progress step watched: the run must take its
// progress window from the overridable step.
template <class TForm>
struct TWatchedProgress : TForm {
    using TForm::TForm;
    QStringList Captions;
    // Calls the form's own CreateProgress and records the gauge's caption before handing ownership
    // on. A test can then check both that the run took its progress window from this overridable
    // step and in which language it was captioned. Each call adds one entry, so a run that built
    // two gauges would show two captions.
    std::unique_ptr<TBvGauge> CreateProgress() override {
        std::unique_ptr<TBvGauge> gauge = TForm::CreateProgress();
        Captions << gauge->Caption();
        return gauge;
    }
};

} // namespace

// init gives each test and data row the same practice and an empty list of shown errors. cleanup
// sets the language back to English, so a Danish row cannot leak into the next one, and fails if
// any exception text reached the application's handler.
class TestPatientExchangeForms : public QObject {
    Q_OBJECT
    std::unique_ptr<TExchangeFixture> F;
    QTemporaryDir FDir;
    QStringList FShown;

    // Replaces the combo box's text the way a person would: select all, press Delete, then type
    // each character. The form therefore sees the same edit events as from the keyboard instead of
    // one setText.
    static void TypeFileName(TStandardExchangeForm* form, const QString& name) {
        QLineEdit* edit = form->FileComboBox->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, name);
    }

private slots:
    void initTestCase() {
        // Every exception the application would show is collected instead of displayed. A failure
        // inside a dialog then fails the test in cleanup instead of blocking on a message.
        TApplication::OnException = [this](const QString& text) { FShown << text; };
        F = std::make_unique<TExchangeFixture>(QStringLiteral("FormsSeed"));
    }
    void init() {
        FShown.clear();
        F->Reset();
        // exportAndImport relies on this data holding three patients, one of them marked.
        F->FillPractice();
    }
    void cleanup() {
        Settings()->SetDefaultLanguage(QStringLiteral("en/us"));
        F->Mediator->SelectDefaultLanguage();
        QVERIFY2(FShown.isEmpty(), qPrintable(FShown.join('\n')));
    }

    void exportAndImport_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("read");
        QTest::newRow("english") << "en/us" << "3 subjects copied" << "3 subjects read";
        QTest::newRow("danish") << "da/dk" << "3 emner kopieret" << "3 emner indlæst";
    }
    void exportAndImport() {
        QFETCH(QString, language);
        QFETCH(QString, copied);
        QFETCH(QString, read);
        Settings()->SetDefaultLanguage(language);
        F->Mediator->SelectDefaultLanguage();
        // The first two letters, en or da, keep each row's file and grabbed images apart.
        const QString suffix = language.left(2);
        const QStringList before = F->Snapshot();
        const QString file = FDir.filePath("practice-" + suffix + ".vtq");
        {
            TFormPtr<TPatientExportForm> form(CreateForm<TPatientExportForm>(nullptr, nullptr, nullptr, nullptr));
            // CurrentPatient is asked for although it cannot be offered here; the checks below
            // show the form falling back to all patients.
            form->SelectChoice(TPatientExportForm::CurrentPatient);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            // Without a current patient or a query only the whole archive and the marked patients are offered.
            QVERIFY(!form->CurrentPatientCheck->isEnabled());
            QVERIFY(!form->AllPatientsFromQueryCheckBox->isEnabled());
            QVERIFY(form->AllMarkedPatientsCheckBox->isEnabled());
            QVERIFY(form->AllPatientsCheckBox->isChecked());
            // With all patients chosen the indicator shows the count, 3. With the marked patients
            // it shows the one marked patient's name, and the file name proposed from it.
            QCOMPARE(form->ExportIndicatorLabel->text(), QString("3"));
            form->PageControl->setCurrentWidget(form->VolumeSheet);
            GrabWindow(form.get(), "exchange-export-volume-" + suffix);
            // Clicking 8 pixels in from the left edge at half the height hits the check box
            // indicator, not its label text.
            QTest::mouseClick(form->AllMarkedPatientsCheckBox, Qt::LeftButton, {}, QPoint(8, form->AllMarkedPatientsCheckBox->height() / 2));
            QCOMPARE(form->ExportIndicatorLabel->text(), QString("Deda Zoradu"));
            QVERIFY(form->GetFileName().endsWith("/dz241298.vtq"));
            // Back to all patients, so the export writes all three, which the import later counts.
            QTest::mouseClick(form->AllPatientsCheckBox, Qt::LeftButton, {}, QPoint(8, form->AllPatientsCheckBox->height() / 2));
            form->PageControl->setCurrentWidget(form->GeneralSheet);
            TypeFileName(form.get(), file);
            QVERIFY(form->OkButton->isEnabled());
            GrabWindow(form.get(), "exchange-export-" + suffix);
            TResultAnswer answer;
            QTest::mouseClick(form->OkButton, Qt::LeftButton);
            QTRY_VERIFY(answer.Shown);
            QCOMPARE(answer.Text, copied);
            // After a run the cancel button reads Close. Both sides are compared without
            // ampersands, so only the words must match, not where the accelerator sits.
            QCOMPARE(form->CancelButton->text().remove('&'), TranslateText("&Close").remove('&'));
            QVERIFY(QFile::exists(file));
            // Every mark went with the file.
            QVERIFY(F->Module->MarkedPatientIds().isEmpty());
            QTest::mouseClick(form->CancelButton, Qt::LeftButton);
            // Closing after a successful export leaves the dialog Accepted, although the button
            // pressed is the cancel button.
            QCOMPARE(form->result(), int(QDialog::Accepted));
        }
        // With no patients left, the import creates all three anew.
        F->EmptyPatients();
        {
            TFormPtr<TPatientImportForm> form(CreateForm<TPatientImportForm>(nullptr));
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            // For a file that does not exist, the import cannot start and counts 0 subjects.
            TypeFileName(form.get(), FDir.filePath("none.vtq"));
            QVERIFY(!form->OkButton->isEnabled());
            QCOMPARE(form->CountValueLabel->text(), QString("0"));
            TypeFileName(form.get(), file);
            QVERIFY(form->OkButton->isEnabled());
            QCOMPARE(form->CountValueLabel->text(), QString("3"));
            GrabWindow(form.get(), "exchange-import-" + suffix);
            form->PageControl->setCurrentWidget(form->ConditionSheet);
            GrabWindow(form.get(), "exchange-import-condition-" + suffix);
            QVERIFY(form->CreateNewCheck->isChecked());
            QVERIFY(form->ChangeExistingCheck->isChecked());
            QVERIFY(!form->DeleteFolderCheck->isEnabled());
            TResultAnswer answer;
            QTest::mouseClick(form->OkButton, Qt::LeftButton);
            QTRY_VERIFY(answer.Shown);
            QCOMPARE(answer.Text, read);
        }
        // The marks were cleared by the export, and nothing else differs.
        QStringList expected = before;
        // A patient line ending in |1 is a marked patient. Since the export cleared the marks, it
        // is expected with |0: "P ...|1" becomes "P ...|0". All other lines must be unchanged.
        for (QString& line : expected)
            if (line.startsWith("P ") && line.endsWith("|1"))
                line.chop(1), line += "0";
        QCOMPARE(F->Snapshot(), expected);
        // The file name is remembered per dialog.
        TFormPtr<TPatientImportForm> again(CreateForm<TPatientImportForm>(nullptr));
        // A new import form starts with the last file name, and its OK button is enabled because
        // that file exists.
        QCOMPARE(again->GetFileName(), file);
        QVERIFY(again->OkButton->isEnabled());
    }

    // The run's progress window comes from CreateProgress, captioned in the
    // user's language; FileDate is the chosen file's modification time, 0
    // for a file that is not there.
    void progressAndFileDate_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("exporting");
        QTest::addColumn<QString>("importing");
        QTest::newRow("english") << "en/us" << "Exporting" << "Importing";
        QTest::newRow("danish") << "da/dk" << "Eksporterer" << "Importerer";
    }
    void progressAndFileDate() {
        QFETCH(QString, language);
        QFETCH(QString, exporting);
        QFETCH(QString, importing);
        Settings()->SetDefaultLanguage(language);
        F->Mediator->SelectDefaultLanguage();
        const QString file = FDir.filePath("dated-" + language.left(2) + ".vtq");
        // The file is removed first, so FileDate is 0 before the export even if an earlier run
        // left the file behind.
        QFile::remove(file);
        // A fixed time is set on the file after the export, so FileDate can be compared with an
        // exact value instead of with "now".
        const QDateTime stamp(QDate(2024, 12, 24), QTime(10, 30, 15));
        {
            TFormPtr<TWatchedProgress<TPatientExportForm>> form(
                CreateForm<TWatchedProgress<TPatientExportForm>>(nullptr, nullptr, nullptr, nullptr));
            form->SelectChoice(TPatientExportForm::AllPatients);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            TypeFileName(form.get(), file);
            QCOMPARE(form->FileDate(), TDateTime(0));
            TResultAnswer answer;
            QTest::mouseClick(form->OkButton, Qt::LeftButton);
            QTRY_VERIFY(answer.Shown);
            // There is exactly one caption: the run built one progress window through
            // CreateProgress, titled in the chosen language.
            QCOMPARE(form->Captions, QStringList{exporting});
            QVERIFY(form->FileDate() > 0);
            QFile written(file);
            QVERIFY(written.open(QIODevice::ReadWrite));
            // Changing the modification time after the run shows that FileDate reads the file when
            // asked, not the time the export ended.
            QVERIFY(written.setFileTime(stamp, QFileDevice::FileModificationTime));
            written.close();
            QCOMPARE(form->FileDate(), DateTimeOf(stamp));
        }
        TFormPtr<TWatchedProgress<TPatientImportForm>> form(CreateForm<TWatchedProgress<TPatientImportForm>>(nullptr));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        TypeFileName(form.get(), file);
        // The import form reports the same stamp for the same file.
        QCOMPARE(form->FileDate(), DateTimeOf(stamp));
        TResultAnswer answer;
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        QTRY_VERIFY(answer.Shown);
        QCOMPARE(form->Captions, QStringList{importing});
        // Once the name points to a missing file, FileDate drops back to 0.
        TypeFileName(form.get(), FDir.filePath("none.vtq"));
        QCOMPARE(form->FileDate(), TDateTime(0));
    }

    // An existing file is replaced only when the user says so.
    void overrideAnsweredNo() {
        const QString file = FDir.filePath("existing.vtq");
        {
            QFile existing(file);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("kept");
        }
        TFormPtr<TPatientExportForm> form(CreateForm<TPatientExportForm>(nullptr, nullptr, nullptr, nullptr));
        form->SelectChoice(TPatientExportForm::AllPatients);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        TypeFileName(form.get(), file);
        // No is clicked on the override question. The text read back is the question itself, with
        // the full path in quotes.
        TModalAnswer answer(TModalAnswer::Click("&No"));
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        QTRY_VERIFY(answer.Shown);
        QCOMPARE(answer.Text, QString("Override \"%1\"?").arg(file));
        QFile existing(file);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("kept"));
        // The one marked patient is still marked, because no export took place.
        QCOMPARE(F->Module->MarkedPatientIds().size(), 1);
    }
};

TAVLO_TEST(TestPatientExchangeForms);
#include "tst_PatientExchangeForms.moc"
