// The offer at start: which predecessors are offered per edition, how the
// list ticks, what each button leaves for the next start, a failed import
// that keeps the offer, the work window that asks first, and the dialog as
// the user sees it in English and Danish.

#include "../ui/tst_WorkFormFixture.h"
#include "ModalAnswer.h"
#include "OldDataFixture.h"
#include "TestGrab.h"
#include "TestMain.h"

#include "ImportOldDataFM.h"
#include "MorlenTables.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTest>

namespace {

// Two ordinary patients with no test patient and no diabetes value, with one examination for Anna.
void FillTwoPatients(TLegacyFile& legacy) {
    legacy.Patient(1, "Anna", "Berg", EncodeDate(1950, 3, 1), "0001");
    legacy.Patient(2, "Bo", "Dahl", EncodeDate(1960, 4, 2), "0002");
    legacy.Journal(10, 1, EncodeDate(2020, 1, 10), "Lind");
    legacy.Exam(10, 1, 140, 130);
}

// The alias name alone decides which predecessor the file is offered as.
void Install(const QString& alias, const TLegacyFile& legacy) {
    Session().AddAlias(alias, {"TYPE=SQLITE", "PATH=" + legacy.Folder(), "DATABASE NAME=legacy.db"});
}

// "name:ticked", "name:cleared" or "name:greyed" per entry.
QStringList Entries(TImportOldDataForm* form) {
    QStringList entries;
    for (int i = 0; i < form->AliasListBox->count(); ++i) {
        const QListWidgetItem* item = form->AliasListBox->item(i);
        entries << item->text() + ':' +
                       (!(item->flags() & Qt::ItemIsEnabled) ? "greyed"
                        : item->checkState() == Qt::Checked  ? "ticked"
                                                             : "cleared");
    }
    return entries;
}

// Answers the next message box with its default button and keeps its
// text. Only a message box: the progress window of the import is modal too
// while it is shown, and answering it would press its Stop.
class TBoxAnswer : public QObject {
public:
    // Polls every 5 ms, because the box is modal and blocks the code that opened it. It stops at
    // the first visible message box, so it answers exactly one. It presses the default button,
    // else the first button, else rejects the box.
    TBoxAnswer() {
        auto* timer = new QTimer(this);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            timer->stop();
            Shown = true;
            Text = box->text();
            QAbstractButton* button = box->defaultButton() ? box->defaultButton() : box->buttons().value(0);
            if (button)
                button->click();
            else
                box->reject();
        });
        timer->start();
    }
    // Stays false when no box appears; Text then stays empty.
    bool Shown = false;
    QString Text;
};

// A real mouse click in the centre of the item, so the form's own click handling is exercised
// rather than a direct change of the check state.
void ClickEntry(TImportOldDataForm* form, int row) {
    QListWidget* list = form->AliasListBox;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

} // namespace

class TestImportOldDataForm : public QObject {
    Q_OBJECT
    TWorkFixture F;

    // Counts the patients stored in the fixture's patient database.
    int Patients() { return F.StoredCount(); }

private slots:
    void initTestCase() { F.Start(QStringLiteral("OldDataFormSeed")); }
    void cleanupTestCase() {
        // Cleared here too, in case theWorkWindowAsksFirst stopped at a failed check before it
        // reset the hook.
        WorkDialogs().LegacyDataCheck = nullptr;
        F.Stop();
    }
    // Each test starts in the Combined edition with no alias of any predecessor installed. Names
    // are compared without regard to case.
    void init() {
        F.Reset();
        SetEdition(TEdition::Combined);
        QStringList aliases;
        Session().GetAliasNames(aliases);
        for (const TOldDataSource& source : OldDataSources())
            if (aliases.contains(source.Alias, Qt::CaseInsensitive))
                Session().DeleteAlias(source.Alias);
    }
    void cleanup() { SetEdition(TEdition::Combined); }

    void offersWhatSuitsTheEdition_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QStringList>("aliases");
        QTest::addColumn<bool>("readOldData");
        QTest::addColumn<QStringList>("entries"); // empty: no dialog
        // In this edition nothing from the lone Sendra can be ticked, so CreateWhenOffered returns
        // no form.
        QTest::newRow("Prevention, only a Sendra") << int(TEdition::Prevention) << QStringList{"SENDRA"} << true
                                                   << QStringList{};
        // The same two aliases give Prevention a greyed Sendra and a ticked Morlen, and Diabetes
        // the reverse.
        QTest::newRow("Prevention, Sendra and Morlen")
            << int(TEdition::Prevention) << QStringList{"Sendra3", "Morlen"} << true
            << QStringList{"Sendra 3.0:greyed", "Morlen 2.2:ticked"};
        // The list follows the order of the sources, not the order of the aliases: Sendra comes
        // first although MORLEN98 was installed first.
        QTest::newRow("Diabetes, Sendra and Morlen")
            << int(TEdition::Diabetes) << QStringList{"MORLEN98", "SENDRA98"} << true
            << QStringList{"Sendra 2.0:ticked", "Morlen 2.1:greyed"};
        // Two aliases map to each shown version: SENDRA98 and SENDRA to Sendra 2.0, Sendra3 and
        // Tavlo to Sendra 3.0.
        QTest::newRow("Combined, all six")
            << int(TEdition::Combined) << QStringList{"SENDRA98", "SENDRA", "Sendra3", "Tavlo", "MORLEN98", "Morlen"}
            << true
            << QStringList{"Sendra 2.0:ticked", "Sendra 2.0:ticked", "Sendra 3.0:ticked",
                           "Sendra 3.0:ticked", "Morlen 2.1:ticked", "Morlen 2.2:ticked"};
        // With the setting off, no dialog appears even though a predecessor is installed.
        QTest::newRow("offer switched off") << int(TEdition::Combined) << QStringList{"SENDRA"} << false << QStringList{};
        // An alias to a folder that does not exist is not offered.
        QTest::newRow("alias to a missing file") << int(TEdition::Combined) << QStringList{"MISSING:SENDRA"} << true
                                                 << QStringList{};
        // A file holding only a test patient has nothing to take over, so no dialog appears.
        QTest::newRow("only test patients") << int(TEdition::Combined) << QStringList{"TEST:Morlen"} << true
                                            << QStringList{};
    }
    void offersWhatSuitsTheEdition() {
        QFETCH(int, edition);
        QFETCH(QStringList, aliases);
        QFETCH(bool, readOldData);
        QFETCH(QStringList, entries);
        TLegacyFile legacy, testOnly;
        FillTwoPatients(legacy);
        legacy.Done();
        testOnly.Patient(1, "Test", "Person", EncodeDate(1950, 3, 1), "0001", true);
        testOnly.Done();
        SetEdition(TEdition(edition));
        Settings()->SetReadOldData(readOldData);
        for (const QString& alias : aliases) {
            // mid(8) strips the eight characters "MISSING:"; section takes the part after the last
            // colon, so "TEST:Morlen" installs Morlen and plain names stay as they are.
            if (alias.startsWith("MISSING:"))
                Session().AddAlias(alias.mid(8), {"TYPE=SQLITE", "PATH=" + legacy.Folder() + "/gone", "DATABASE NAME=x.db"});
            else
                Install(alias.section(':', -1), alias.startsWith("TEST:") ? testOnly : legacy);
        }
        // Building the offer only reads: the legacy file's hash is the same before and after.
        const QByteArray hash = legacy.Hash();
        TFormPtr<TImportOldDataForm> form(TImportOldDataForm::CreateWhenOffered());
        QCOMPARE(legacy.Hash(), hash);
        if (entries.isEmpty()) {
            QVERIFY(!form);
            return;
        }
        QVERIFY(form);
        QCOMPARE(Entries(form.get()), entries);
        // A click clears a ticked entry and ticks it again; a greyed one stays.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Each entry is clicked twice. For a ticked one the first click clears it and the second
        // ticks it again; for a greyed one the replace does nothing and both checks expect it
        // unchanged.
        for (int row = 0; row < entries.size(); ++row) {
            ClickEntry(form.get(), row);
            QString clicked = entries[row];
            clicked.replace(":ticked", ":cleared");
            QCOMPARE(Entries(form.get())[row], clicked);
            ClickEntry(form.get(), row);
            QCOMPARE(Entries(form.get())[row], entries[row]);
        }
        // Showing the form and clicking entries imports nothing.
        QCOMPARE(Patients(), 0);
    }

    void eachButtonDecidesTheNextStart_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("readOldData");
        QTest::addColumn<int>("patients");
        QTest::addColumn<QString>("message");
        // Import turns the offer off and brings both patients; the other two buttons import
        // nothing, and only Remind keeps the offer for the next start.
        QTest::newRow("Import") << "ImportButton" << false << 2 << "Old data was succesfully imported.";
        QTest::newRow("Don't bother me again") << "DontBotherButton" << false << 0 << QString();
        QTest::newRow("Remind me later") << "RemindButton" << true << 0 << QString();
    }
    void eachButtonDecidesTheNextStart() {
        QFETCH(QString, button);
        QFETCH(bool, readOldData);
        QFETCH(int, patients);
        QFETCH(QString, message);
        TLegacyFile legacy;
        FillTwoPatients(legacy);
        legacy.Done();
        Install("SENDRA", legacy);
        TFormPtr<TImportOldDataForm> form(TImportOldDataForm::CreateWhenOffered());
        QVERIFY(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Created before the click, because the click opens a modal box and would not return until
        // it is answered.
        TBoxAnswer answer;
        QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);
        // A box must appear exactly when a message is expected, and its text must equal that
        // message (empty when none).
        QCOMPARE(answer.Shown, !message.isEmpty());
        QCOMPARE(answer.Text, message);
        QVERIFY(!form->isVisible());
        QCOMPARE(Settings()->ReadOldData(), readOldData);
        QCOMPARE(Patients(), patients);
        TFormPtr<TImportOldDataForm> next(TImportOldDataForm::CreateWhenOffered());
        // A form is offered at the next start only while ReadOldData stays true.
        QCOMPARE(bool(next), readOldData);
    }

    // A failed import changes nothing and keeps the offer; so does Import
    // with nothing ticked.
    void aFailureKeepsTheOffer() {
        TLegacyFile legacy;
        FillTwoPatients(legacy);
        // Every Treatment becomes unreadable, so the import fails at the first patient, Anna.
        legacy.Exec("UPDATE Exam SET Treatment = 'x'");
        legacy.Done();
        Install("Morlen", legacy);
        TFormPtr<TImportOldDataForm> form(TImportOldDataForm::CreateWhenOffered());
        QVERIFY(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        {
            TBoxAnswer error;
            QTest::mouseClick(form->ImportButton, Qt::LeftButton);
            QVERIFY(error.Shown);
            // The message uses the shown name of the Morlen source and ends with a line break.
            QCOMPARE(error.Text, QStringLiteral("Import of old data failed with the error: \"Morlen 2.2, patient Anna "
                                                "Berg: the value \"x\" of Treatment cannot be read.\"\n"));
        }
        // The form stays open after the failure, so the user can try again.
        QVERIFY(form->isVisible());
        QCOMPARE(Patients(), 0);
        QVERIFY(Settings()->ReadOldData());
        QVERIFY(!MediatorDataModule->PatientDatabase->InTransaction());

        // Clears the only entry, so Import is pressed with nothing ticked.
        ClickEntry(form.get(), 0);
        {
            TBoxAnswer info;
            QTest::mouseClick(form->ImportButton, Qt::LeftButton);
            QVERIFY(info.Shown);
            QCOMPARE(info.Text, QStringLiteral("Tick the programs whose data shall be taken over."));
        }
        QVERIFY(form->isVisible());
        QVERIFY(Settings()->ReadOldData());
        TFormPtr<TImportOldDataForm> next(TImportOldDataForm::CreateWhenOffered());
        QVERIFY(next);
    }

    // A predecessor's file this computer has no alias for, as the user
    // picks it: offered only with patients, imported like any other.
    void anotherDatabaseFile() {
        TLegacyFile legacy, empty;
        FillTwoPatients(legacy);
        legacy.Done();
        empty.Done();
        // A text file under a database name, to be refused as not a database of patients.
        QFile text(legacy.Folder() + "/notes.db");
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Dear colleague,\n");
        text.close();
        // Diabetes disables picking a Morlen file and allows a Sendra one, matching the greyed
        // Morlen entry in that edition.
        SetEdition(TEdition::Diabetes);
        // The form is created directly, since no alias is installed for it to offer.
        TFormPtr<TImportOldDataForm> form(CreateForm<TImportOldDataForm>());
        QVERIFY(!form->findChild<QAction*>("MorlenFileAction")->isEnabled());
        QVERIFY(form->findChild<QAction*>("SendraFileAction")->isEnabled());
        {
            TBoxAnswer error;
            // Refused, with the path in native separators in the message.
            QVERIFY(!form->AddFile(text.fileName(), TOldDataKind::Sendra));
            QCOMPARE(error.Text, QDir::toNativeSeparators(text.fileName()) + " is not a database of patients.");
        }
        {
            TBoxAnswer error;
            QVERIFY(!form->AddFile(empty.Path(), TOldDataKind::Sendra));
            QCOMPARE(error.Text, QDir::toNativeSeparators(empty.Path()) + " holds no patients to take over.");
        }
        QVERIFY(form->AddFile(legacy.Path(), TOldDataKind::Sendra));
        // Adding the same file again still reports success but leaves a single entry.
        QVERIFY(form->AddFile(legacy.Path(), TOldDataKind::Sendra)); // once in the list
        QCOMPARE(Entries(form.get()), QStringList{"legacy.db:ticked"});
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        TBoxAnswer success;
        QTest::mouseClick(form->ImportButton, Qt::LeftButton);
        QCOMPARE(success.Text, QStringLiteral("Old data was succesfully imported."));
        QCOMPARE(Patients(), 2);
        // Neither patient had a diabetes value, so both get the Sendra default of 1.
        QCOMPARE(TPatientRows{MediatorDataModule->PatientDatabase}.Count(
                     "SELECT count(*) FROM Base WHERE \"Risk id\" = 7 AND Examination = 1"),
                 2);
    }

    // The work window asks first; the patients taken over are in its archive.
    void theWorkWindowAsksFirst() {
        TLegacyFile legacy;
        FillTwoPatients(legacy);
        legacy.Done();
        Install("Sendra3", legacy);
        // Installs the check that the work window runs when it opens.
        WorkDialogs().LegacyDataCheck = LegacyDataCheck;
        QString success;
        QStringList offered;
        // Called with the modal window that opens during F.Open. It reads the offer and presses
        // Import, while a nested TBoxAnswer takes the success box.
        TModalAnswer dialog([&](QWidget* window) {
            auto* form = qobject_cast<TImportOldDataForm*>(window);
            QVERIFY(form);
            offered = Entries(form);
            TBoxAnswer box;
            QTest::mouseClick(form->ImportButton, Qt::LeftButton);
            success = box.Text;
        });
        F.Open();
        QCOMPARE(offered, QStringList{"Sendra 3.0:ticked"});
        QCOMPARE(success, QStringLiteral("Old data was succesfully imported."));
        QCOMPARE(F.Patient()->RecordCount(), 2);
        // Both imported patients are in the work window's patient list, Berg before Dahl.
        QCOMPARE(Column(F.Patient(), "Last name"), (QStringList{"Berg", "Dahl"}));
        F.Close();
        // Not asked again.
        TModalAnswer none;
        F.Open();
        QVERIFY(!none.Shown);
        F.Close();
        // Reset so other tests open the work window without the check.
        WorkDialogs().LegacyDataCheck = nullptr;
    }

    void looksRight_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("import");
        QTest::newRow("English") << "en/gb" << "Legacy data import" << "&Import";
        QTest::newRow("Danish") << "da/dk" << "Import af gamle data" << "&Importér";
    }
    void looksRight() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, import);
        TLegacyFile legacy;
        FillTwoPatients(legacy);
        legacy.Done();
        Install("SENDRA", legacy);
        // Two aliases give the Diabetes dialog a ticked and a greyed entry to render.
        Install("MORLEN98", legacy);
        SetEdition(TEdition::Diabetes);
        SetLanguageByIndex(IndexOfLanguage(language));
        TFormPtr<TImportOldDataForm> form(TImportOldDataForm::CreateWhenOffered());
        QVERIFY(form);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Lets the layout settle before sizes are read.
        Settle();
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(form->ImportButton->text(), import);
        // Every button shows its whole caption.
        for (QPushButton* button : form->findChildren<QPushButton*>())
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        // Saves an image per language, named by the first two letters, such as ImportOldData-da.
        GrabWindow(form.get(), "ImportOldData-" + language.left(2));
        // English is set back for the tests that follow.
        SetLanguageByIndex(IndexOfLanguage("en/gb"));
    }
};

TAVLO_TEST(TestImportOldDataForm);
#include "tst_ImportOldDataForm.moc"
