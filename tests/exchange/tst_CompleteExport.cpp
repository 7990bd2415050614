// The complete export: every table of the practice in one SQLite file that
// other programs open, replaced only by a complete new export, never
// written among the live databases; the dialog driven as a person does and
// tavlo-cli export-all on a user's own folders.

#include "BvDictionary.h"
#include "BvGauge.h"
#include "ExchangeFixture.h"
#include "ModalAnswer.h"
#include "MorlenSettings.h"
#include "PatientCompleteExportFM.h"
#include "TestGrab.h"
#include "TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using TModule = TTvPatientCompleteExchangeDataModule;

// The export's tables in their order, with the rows each takes from its
// source (an SQL condition; empty for all).
struct TExpected {
    // The table's name in the export; in the source it is the same, with the variant's suffix when
    // Variant is set.
    QString Table;
    bool Patients; // from the patient database, else the application database
    bool Variant;  // the source carries the model variant's suffix
    // Placed after WHERE in the source query; empty takes every row.
    QString Condition;
};
// Eighteen tables in export order, built once; slots index into it, with Patient at 0, Exam at 3
// and Doctors at 7.
const QList<TExpected>& ExpectedTables() {
    static const QList<TExpected> tables = {
        {"Patient", true, false, ""},       {"Base", true, false, ""},           {"Journal", true, false, ""},
        {"Exam", true, false, ""},          {"Risks", false, false, ""},         {"Baseline", false, true, ""},
        {"Country", false, false, ""},      {"Doctors", true, false, ""},        {"Group", false, true, ""},
        {"Names", false, false, ""},        {"Values", false, true, ""},         {"Colors", false, false, ""},
        {"Id", false, false, ""},           {"General", false, false, ""},       {"Compose", false, true, ""},
        {"ItemGroup", false, false, "\"ID\" > 2"}, {"ItemLink", false, false, "\"JournalID\" <> 1"},
        {"Item", false, false, "\"ID\" > 1"},
    };
    return tables;
}

// An unopenable file hashes to an empty array, so two checks of a file that is missing both times
// compare equal.
QByteArray Hash(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Everything in the folder but the export itself: what a run left behind.
QStringList Leftovers(const QString& folder) {
    // Hidden and System bring in dot files and journals, so anything an export leaves beside the
    // file shows up.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeAll(TModule::ExportFileName);
    return names;
}

// Rows of a read-only connection to the export.
QList<QVariantList> ExportRows(const QString& file, const QString& sql) {
    QList<QVariantList> rows;
    {
        // A named connection opened read-only, so checking the export never changes it or makes a
        // journal beside it.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "export-check");
        db.setDatabaseName(file);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery q(db);
            if (!q.exec(sql))
                rows << QVariantList{q.lastError().text()};
            while (q.next()) {
                QVariantList row;
                for (int c = 0; c < q.record().count(); ++c)
                    row << q.value(c);
                rows << row;
            }
        }
        // The inner scope ends the query and the database handle before removeDatabase, which
        // needs the connection no longer in use.
        db.close();
    }
    QSqlDatabase::removeDatabase("export-check");
    return rows;
}

// The message boxes of a run answered in turn, each with its own answer
// (a button's text, or Enter when empty). The progress window is modal
// too while the run lasts and is left alone: Enter there is Stop.
struct TBoxAnswers : QObject {
    // The text of each answered box in order; its size also picks the answer for the next box.
    QStringList Texts;
    explicit TBoxAnswers(QStringList answers) : FAnswers(std::move(answers)) {
        // The timer is owned by this object and polls every 10 ms, firing inside the nested event
        // loops of the dialog and its boxes.
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Only visible message boxes are answered, each once; the progress window is also
            // modal but is no QMessageBox, so it is skipped.
            if (!box || box == FLast || !box->isVisible())
                return;
            FLast = box;
            Texts << box->text();
            // value() past the end of the list gives an empty string, so extra boxes are answered
            // with Enter.
            const QString answer = FAnswers.value(int(Texts.size()) - 1);
            if (answer.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Return);
                return;
            }
            // Button texts are compared whole, mnemonic included, so answers are written like
            // "&Yes".
            for (QAbstractButton* button : box->buttons())
                if (button->text() == answer) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            // With no matching button the box is rejected, so the run never waits on it.
            box->reject();
        });
        timer->start(10);
    }

private:
    QStringList FAnswers;
    // QPointer turns null once the box is deleted, so a new box at the same address is not
    // mistaken for the last one.
    QPointer<QMessageBox> FLast;
};

// The dialog with Stop pressed in its progress window before the first copy.
struct TStoppedExportForm : TTvPatientCompleteExportForm {
    using TTvPatientCompleteExportForm::TTvPatientCompleteExportForm;
    // Stop is clicked as soon as the base class makes the progress window, before the export gets
    // it and starts copying.
    std::unique_ptr<TBvGauge> CreateProgress() override {
        std::unique_ptr<TBvGauge> gauge = TTvPatientCompleteExportForm::CreateProgress();
        QTest::mouseClick(gauge->Window()->StopButton, Qt::LeftButton);
        return gauge;
    }
};

} // namespace

// F is one fixture for the whole object, reset in init; FShown gathers texts passed to
// TApplication::OnException, and cleanup fails the slot when any arrived.
class TestCompleteExport : public QObject {
    Q_OBJECT
    std::unique_ptr<TExchangeFixture> F;
    QStringList FShown;

    // The suffix picks the model variant's tables, such as Values_P; "_P" is the case without
    // diabetes.
    std::unique_ptr<TModule> Module(const QString& suffix = "_P") {
        return std::make_unique<TModule>(F->Patients(), F->Application(), suffix);
    }
    static QString DataFolder(TDatabase* db) { return QFileInfo(db->FileName()).absolutePath(); }
    // The old text is selected and deleted, then the path is typed key by key, so the dialog sees
    // typing; OK becomes enabled only after this.
    static void TypePath(TStandardExchangeForm* form, const QString& path) {
        QLineEdit* edit = form->FileComboBox->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, path);
    }

private slots:
    void initTestCase() {
        // The handler is set before the fixture, so texts raised while building it are caught too.
        TApplication::OnException = [this](const QString& text) { FShown << text; };
        F = std::make_unique<TExchangeFixture>(QStringLiteral("CompleteSeed"));
    }
    void init() {
        FShown.clear();
        // Reset and refill give every slot the same practice, with three patients.
        F->Reset();
        F->FillPractice();
        // Two doctors, the second bound as a parameter for its non-ASCII letter; they make Doctors
        // hold 2 rows.
        F->Patients()->ExecSql("INSERT INTO \"Doctors\" (\"Name\") VALUES ('Lind'), (?)", {QString::fromUtf8("Ørsted")});
        // Each dialog starts without a remembered path.
        Settings()->WriteString("Export\\Complete", "FileName", QString(), false);
    }
    void cleanup() {
        // Rows in Danish change the language, so it is set back to English for the slots that
        // follow.
        Settings()->SetDefaultLanguage(QStringLiteral("en/us"));
        F->Mediator->SelectDefaultLanguage();
        QVERIFY2(FShown.isEmpty(), qPrintable(FShown.join('\n')));
    }

    // Every table in its order under its plain name, with exactly the rows
    // of its source (the variant's for the model tables, the filtered ones
    // for the treatment items), value for value.
    void exportHoldsEveryTable_data() {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("without diabetes") << "_P";
        QTest::newRow("diabetes") << "_D";
    }
    void exportHoldsEveryTable() {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        const QString file = dir.filePath(TModule::ExportFileName);
        // The result lists each table with its row count, in export order.
        const TCompleteExportResult result = Module(suffix)->Export(file);
        QVERIFY2(result.Written, qPrintable(result.Error));
        QVERIFY(result.Error.isEmpty());
        QStringList names;
        for (const auto& table : result.Tables)
            names << table.first;
        QStringList expectedNames;
        for (const TExpected& expected : ExpectedTables())
            expectedNames << expected.Table;
        QCOMPARE(names, expectedNames);
        // Exactly 18 tables in the export's schema: none missing and none extra.
        QCOMPARE(ExportRows(file, "SELECT count(*) FROM sqlite_master WHERE type = 'table'").value(0).value(0).toInt(), 18);
        for (int i = 0; i < ExpectedTables().size(); ++i) {
            const TExpected& expected = ExpectedTables().at(i);
            QStringList columns;
            for (const QVariantList& column : ExportRows(file, QStringLiteral("PRAGMA table_info(\"%1\")").arg(expected.Table)))
                columns << QStringLiteral("\"%1\"").arg(column.value(1).toString());
            // No columns means the table is missing from the export.
            QVERIFY2(!columns.isEmpty(), qPrintable(expected.Table));
            const QString where = expected.Condition.isEmpty() ? QString() : " WHERE " + expected.Condition;
            // The same columns from the source table, with the variant's suffix and the filter
            // where given; both sides are ordered by rowid, so row order is compared too.
            const QList<QVariantList> source = F->Select(expected.Patients ? F->Patients() : F->Application(),
                                                         QStringLiteral("SELECT %1 FROM \"%2%3\"%4 ORDER BY rowid")
                                                             .arg(columns.join(", "), expected.Table,
                                                                  expected.Variant ? suffix : QString(), where));
            const QList<QVariantList> exported =
                ExportRows(file, QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(columns.join(", "), expected.Table));
            QVERIFY2(exported == source, qPrintable(expected.Table));
            // The count the result reports equals the rows in the source.
            QCOMPARE(result.Tables.at(i).second, int(source.size()));
        }
        // The practice is in it, and the filters took something away.
        QCOMPARE(result.Tables.at(0).second, 3);
        QVERIFY(result.Tables.at(3).second > 0);
        QVERIFY(result.Tables.at(7).second == 2);
        // Each filtered table exports fewer rows than its source holds, so every condition removed
        // something.
        for (const char* table : {"ItemGroup", "ItemLink", "Item"}) {
            const int all = F->Select(F->Application(), QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).first().first().toInt();
            QVERIFY2(ExportRows(file, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).first().first().toInt() < all, table);
        }
        // The examinations' ticked items are there, the catalogue is not.
        QCOMPARE(ExportRows(file, "SELECT count(*) FROM ItemLink").first().first().toInt(), 3);
    }

    // One private file that opens read-only in a folder nothing may be
    // written to, without a WAL or journal beside it, passing SQLite's check.
    void exportIsOneSelfContainedPrivateFile() {
        QTemporaryDir dir;
        // The exports folder does not exist yet; the export makes it.
        const QString folder = dir.filePath("exports");
        const QString file = QDir(folder).filePath(TModule::ExportFileName);
        QVERIFY(Module()->Export(file).Written);
        QCOMPARE(Leftovers(folder), QStringList());
        // No permission bit for group or others may be set on the export.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(file).permissions() & others, QFileDevice::Permissions());
        // With the folder read-only, nothing can be created beside the file, so sqlite3 must
        // manage with the file alone.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QProcess sqlite;
        // Expected output: "ok" from the integrity check, "delete" as journal mode (no WAL) and 3
        // patients.
        sqlite.start("sqlite3", {"-readonly", file, "PRAGMA integrity_check; PRAGMA journal_mode; SELECT count(*) FROM Patient;"});
        const bool ran = sqlite.waitForFinished(30000);
        // Write permission is given back before any check, so a failing check still leaves a
        // folder that can be removed.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY2(ran, "sqlite3 did not run");
        QCOMPARE(QString::fromUtf8(sqlite.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                 QStringList({"ok", "delete", "3"}));
        QCOMPARE(sqlite.exitCode(), 0);
        QCOMPARE(Leftovers(folder), QStringList());
    }

    void secondExportReplacesTheFirst() {
        QTemporaryDir dir;
        const QString file = dir.filePath(TModule::ExportFileName);
        QVERIFY(Module()->Export(file).Written);
        // A fourth patient makes the second export differ from the first.
        F->AddPatient("Ida", "Holm", EncodeDate(1970, 5, 6), "0003");
        const TCompleteExportResult second = Module()->Export(file);
        QVERIFY2(second.Written, qPrintable(second.Error));
        QCOMPARE(ExportRows(file, "SELECT count(*) FROM Patient").first().first().toInt(), 4);
        // Doctors stays at 2, so the second export replaces the tables rather than adding to them.
        QCOMPARE(ExportRows(file, "SELECT count(*) FROM Doctors").first().first().toInt(), 2);
        QCOMPARE(Leftovers(dir.path()), QStringList());
    }

    // The folder of either live database, however the path reaches it, is
    // refused before anything is made there.
    void databaseFolderRefused_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("application database folder") << "application";
        QTest::newRow("patient database folder") << "patients";
        QTest::newRow("through ..") << "dotdot";
        QTest::newRow("through a link") << "link";
        QTest::newRow("through a link and a folder not made yet") << "link-new";
        QTest::newRow("other case") << "case";
    }
    void databaseFolderRefused() {
        QFETCH(QString, how);
        QTemporaryDir dir;
        const QString application = DataFolder(F->Application());
        const QString patients = DataFolder(F->Patients());
        QString folder = how == "patients" ? patients : application;
        if (how == "dotdot")
            folder = application + "/elsewhere/..";
        else if (how == "link" || how == "link-new") {
            // A symbolic link in the temporary folder that points at the application database
            // folder.
            QVERIFY(QFile::link(application, dir.filePath("shortcut")));
            // For link-new the path goes through the link into a folder not yet made and back with
            // "..".
            folder = how == "link" ? dir.filePath("shortcut") : dir.filePath("shortcut/new/..");
        } else if (how == "case")
            folder = application.toUpper();
        // The folder listing and the patient database's hash before the export, compared after it
        // to show nothing was made or changed.
        const QStringList before = QDir(application).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QByteArray patientsHash = Hash(F->Patients()->FileName());
        const TCompleteExportResult result = Module()->Export(QDir(folder).filePath(TModule::ExportFileName));
        QVERIFY(!result.Written);
        QCOMPARE(result.Error, QString("The target path is the same as the database path. Change the target path!"));
        QCOMPARE(QDir(application).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        QCOMPARE(Hash(F->Patients()->FileName()), patientsHash);
        // A folder beside them is fine.
        QVERIFY(Module()->Export(QDir(dir.path()).filePath("beside/" + TModule::ExportFileName)).Written);
    }

    // Stop, a template that cannot be used or a copy that fails: the
    // previous export stays byte for byte, nothing is left beside it, and
    // the message says what became of it.
    void failedExportKeepsThePrevious_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("previous");
        QTest::addColumn<QString>("message");
        // Each fault is run with a previous export and without one: 8 rows.
        for (const bool previous : {true, false}) {
            const char* kept = previous ? ", previous" : ", none before";
            QTest::addRow("stop%s", kept) << "stop" << previous << "The complete export was stopped.";
            QTest::addRow("template missing%s", kept) << "missing" << previous << "Error copying file: ";
            QTest::addRow("template broken%s", kept) << "broken" << previous << "Error copying file: ";
            QTest::addRow("copy fails%s", kept) << "copy" << previous << "Table 'Colors' does not exist";
        }
    }
    void failedExportKeepsThePrevious() {
        QFETCH(QString, fault);
        QFETCH(bool, previous);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString file = dir.filePath(TModule::ExportFileName);
        if (previous)
            QVERIFY(Module()->Export(file).Written);
        // Empty when there is no previous export, which the final check then expects again.
        const QByteArray before = Hash(file);
        // A new patient, so any export written now would change the hash.
        F->AddPatient("Ida", "Holm", EncodeDate(1970, 5, 6), "0003");
        std::unique_ptr<TModule> module = Module();
        if (fault == "missing")
            module->TemplateFileName = dir.filePath("nowhere/TavloExport.sql");
        if (fault == "broken") {
            QFile script(dir.filePath("broken.sql"));
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The script creates a table, then an ATTACH statement.
            script.write("CREATE TABLE \"Patient\" (\"Patient id\" INTEGER);\nATTACH DATABASE 'x.db' AS x;\n");
            script.close();
            module->TemplateFileName = script.fileName();
        }
        if (fault == "copy") {
            // With Colors renamed the copy of that table fails; SchemaChanged lets the database
            // object see the new schema.
            F->Application()->ExecSql("ALTER TABLE \"Colors\" RENAME TO \"Colours\"");
            F->Application()->SchemaChanged();
        }
        // The gauge's callback stops the run when the top step's text is "ExamBatch".
        TBvGauge gauge(nullptr, [&](TBvGauge* g) {
            if (fault == "stop" && g->Top() && g->Top()->Text == "ExamBatch")
                g->Stop();
        });
        const TCompleteExportResult result = module->Export(file, &gauge);
        if (fault == "copy") {
            // Renamed back before any check, so later rows and slots find Colors even when a check
            // fails.
            F->Application()->ExecSql("ALTER TABLE \"Colours\" RENAME TO \"Colors\"");
            F->Application()->SchemaChanged();
        }
        QVERIFY(!result.Written);
        QCOMPARE(result.Stopped, fault == "stop");
        QVERIFY2(result.Error.startsWith(message), qPrintable(result.Error));
        if (fault == "missing")
            QVERIFY(result.Error.contains(QDir::toNativeSeparators(module->TemplateFileName)));
        QVERIFY2(result.Error.endsWith(previous ? QStringLiteral("The previous export %1 is left as it was.").arg(file)
                                                : QStringLiteral("No export was written.")),
                 qPrintable(result.Error));
        if (fault == "stop") // Stop skips the copies not yet begun
            QCOMPARE(result.Tables.size(), 3);
        QCOMPARE(Hash(file), before);
        // Without a previous export no file may appear.
        QCOMPARE(QFileInfo::exists(file), previous);
        // broken.sql was written into the same folder, so it is the one file allowed there.
        QCOMPARE(Leftovers(dir.path()), fault == "broken" ? QStringList{"broken.sql"} : QStringList());
    }

    // The dialog: a folder typed, Export, the question answered; in English and Danish.
    void dialogExportsToTheTypedFolder_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("yes");
        // The answer is the button text with its mnemonic, as TBoxAnswers compares whole texts.
        QTest::newRow("english") << "en/us" << "This export will permanently override all previous exports. Continue anyway?" << "&Yes";
        QTest::newRow("danish") << "da/dk" << QString::fromUtf8("Denne eksport overskriver permanent alle tidligere eksporter. Fortsæt alligevel?")
                                << "&Ja";
    }
    void dialogExportsToTheTypedFolder() {
        QFETCH(QString, language);
        QFETCH(QString, question);
        QFETCH(QString, yes);
        // The mediator applies the language before the dialog is made.
        Settings()->SetDefaultLanguage(language);
        F->Mediator->SelectDefaultLanguage();
        QTemporaryDir dir;
        // Two levels of folder not yet made; the export must create them.
        const QString folder = dir.filePath("practice/exports");
        {
            TFormPtr<TTvPatientCompleteExportForm> form(CreateForm<TTvPatientCompleteExportForm>(nullptr));
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            QCOMPARE(form->windowTitle(), TranslateText("Complete export"));
            QCOMPARE(form->FileLabel->text(), TranslateText("Path"));
            // OK stays disabled until a path is typed.
            QVERIFY(!form->OkButton->isEnabled());
            TypePath(form.get(), folder);
            QVERIFY(form->OkButton->isEnabled());
            GrabWindow(form.get(), "complete-export-" + language.left(2));
            // The answers are set up before the click, because the question box opens during the
            // click.
            TBoxAnswers answers({yes});
            QTest::mouseClick(form->OkButton, Qt::LeftButton);
            // The click returns after the run, so exactly one box, the question, was seen.
            QCOMPARE(answers.Texts, QStringList{question});
            QVERIFY(form->ExportResult().Written);
            QCOMPARE(ExportRows(QDir(folder).filePath(TModule::ExportFileName), "SELECT count(*) FROM Patient").first().first().toInt(), 3);
            // After a written export Cancel reads Close; mnemonics are removed before comparing.
            QCOMPARE(form->CancelButton->text().remove('&'), TranslateText("&Close").remove('&'));
            QTest::mouseClick(form->CancelButton, Qt::LeftButton);
            QCOMPARE(form->result(), int(QDialog::Accepted));
        }
        // The path is remembered for the next time.
        TFormPtr<TTvPatientCompleteExportForm> again(CreateForm<TTvPatientCompleteExportForm>(nullptr));
        // init cleared the remembered path, so this one comes from the export just made.
        QCOMPARE(again->GetFileName(), folder);
        QVERIFY(again->OkButton->isEnabled());
    }

    // No to the question, the data folder and Stop: each leaves the previous export.
    void dialogLeavesThePreviousExport_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("texts");
        const QString question = "This export will permanently override all previous exports. Continue anyway?";
        // No to the question ends the run before anything is written.
        QTest::newRow("no") << "no" << QStringList{"&No"} << QStringList{question};
        // The data folder brings an error box, answered with Enter.
        QTest::newRow("data folder") << "data folder" << QStringList{""}
                                     << QStringList{"The target path is the same as the database path. Change the target path!"};
        // Yes to the question, then Enter on the message that the run was stopped.
        QTest::newRow("stop") << "stop" << QStringList{"&Yes", ""}
                              << QStringList{question, "The complete export was stopped.\nThe previous export %1 is left as it was."};
    }
    void dialogLeavesThePreviousExport() {
        QFETCH(QString, how);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, texts);
        QTemporaryDir dir;
        const QString file = dir.filePath(TModule::ExportFileName);
        QVERIFY(Module()->Export(file).Written);
        const QByteArray before = Hash(file);
        F->AddPatient("Ida", "Holm", EncodeDate(1970, 5, 6), "0003");
        // Only the stop row uses the form that presses Stop at once.
        TFormPtr<TTvPatientCompleteExportForm> form(how == "stop" ? CreateForm<TStoppedExportForm>(nullptr)
                                                                  : CreateForm<TTvPatientCompleteExportForm>(nullptr));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        TypePath(form.get(), how == "data folder" ? DataFolder(F->Patients()) : dir.path());
        TBoxAnswers boxes(answers);
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        // %1 becomes the export's path with native separators.
        texts.replaceInStrings("%1", QDir::toNativeSeparators(file));
        // Box texts are joined with | and any CR is made LF, so line breaks compare whatever form
        // they take.
        QCOMPARE(boxes.Texts.join('|').replace('\r', '\n'), texts.join('|'));
        QVERIFY(!form->ExportResult().Written);
        QCOMPARE(Hash(file), before);
        QCOMPARE(Leftovers(dir.path()), QStringList());
    }

    // tavlo-cli export-all on a user's own, fresh folders.
    void commandLine_data() {
        QTest::addColumn<QString>("target"); // HOME and DATA stand for the folders
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<QString>("written");
        // A trailing slash marks a folder, and the export's own file name is appended.
        QTest::newRow("folder") << "HOME/exports/" << 0 << "written: " << "HOME/exports/Tavlo Export.db";
        // An existing folder without a slash is also taken as a folder.
        QTest::newRow("existing folder") << "HOME" << 0 << "written: " << "HOME/Tavlo Export.db";
        // A path ending in .db is used as the file, with its folders made.
        QTest::newRow("file") << "HOME/a/b/practice.db" << 0 << "written: " << "HOME/a/b/practice.db";
        // A refused target gives exit status 2.
        QTest::newRow("data folder") << "DATA/" << 2
                                     << "The target path is the same as the database path. Change the target path!" << "";
        // Climbs out of the data folder and back into it with "..".
        QTest::newRow("data folder through ..") << "DATA/../Tavlo/x.db" << 2
                                                << "The target path is the same as the database path. Change the target path!" << "";
        QTest::newRow("no path") << "" << 2 << "You must specify a target path." << "";
    }
    void commandLine() {
        QFETCH(QString, target);
        QFETCH(int, status);
        QFETCH(QString, errors);
        QFETCH(QString, written);
        QTemporaryDir home;
        // The data folder under HOME's XDG data directory, where the tool keeps its databases.
        const QString data = home.path() + "/.local/share/Brovik/Tavlo";
        target.replace("HOME", home.path()).replace("DATA", data);
        written.replace("HOME", home.path());
        // HOME and every XDG directory point into the temporary folder, so the tool starts on
        // fresh folders and touches no real user data.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        environment.insert("XDG_DATA_HOME", home.path() + "/.local/share");
        environment.insert("XDG_CACHE_HOME", home.path() + "/.cache");
        environment.insert("XDG_CONFIG_DIRS", home.path() + "/etc/xdg");
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        // The tool is started from the folder that holds this test program.
        process.start(QDir(QCoreApplication::applicationDirPath()).filePath("tavlo-cli"), {"export-all", target});
        QVERIFY(process.waitForFinished(120000));
        const QString errorText = QString::fromUtf8(process.readAllStandardError());
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // On success stderr holds "written: " with the path.
        QVERIFY2(errorText.contains(errors), qPrintable(errorText));
        QCOMPARE(process.exitCode(), status);
        // On failure nothing is printed to stdout, and every .db file under HOME lies in the data
        // folder: the tool's own databases, no export.
        if (status != 0) {
            QVERIFY(lines.isEmpty());
            QDirIterator exports(home.path(), {"*.db"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (exports.hasNext())
                QVERIFY2(exports.next().startsWith(data + "/Tavlo"), "no export was written");
            return;
        }
        // One line per table, "name<TAB>count", 18 in all.
        QCOMPARE(lines.size(), 18);
        // Fresh folders hold no patients.
        QCOMPARE(lines.first(), QString("Patient\t0"));
        // The fresh Risks table has as many rows as the fixture's application database.
        QVERIFY(lines.contains("Risks\t" + QString::number(F->Select(F->Application(), "SELECT count(*) FROM Risks").first().first().toInt())));
        QVERIFY(QFileInfo::exists(written));
        // The file written opens and passes SQLite's integrity check.
        QCOMPARE(ExportRows(written, "PRAGMA integrity_check").first().first().toString(), QString("ok"));
    }
};

TAVLO_TEST(TestCompleteExport);
#include "tst_CompleteExport.moc"
