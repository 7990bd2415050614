// Taking over a predecessor's database: what arrives where, the recodings
// per predecessor, the legacy file left as it was, nothing changed after an
// error or Stop, a second run that changes nothing, a practice's worth of
// patients in one run, and the command line.

#include "OldDataFixture.h"
#include "TestDatabase.h"
#include "TestErrors.h"
#include "TestMain.h"

#include "BvGauge.h"
#include "ImportOldDataDM.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

namespace {

// The predecessor's practice: Anna with three examinations (two of them on
// one day) and no diabetes value, Bo with one, and a test patient.
void FillPractice(TLegacyFile& legacy, const QVariantList& smoking) {
    legacy.Patient(1, "Anna", "Berg", EncodeDate(1950, 3, 1), "0001");
    legacy.Patient(2, "Bo", "Dahl", EncodeDate(1960, 4, 2), "0002");
    // The trailing true marks this patient as a test patient, and the import leaves such patients
    // out: the target ends with two patients (Anna new, Bo merged), not three.
    legacy.Patient(3, "Test", "Person", EncodeDate(1970, 5, 3), "0003", true);
    // Anna has no risk-7 row here. The import supplies one (1 for Sendra, 0 for Morlen), and with
    // Anna's and Bo's risk-5 rows and Bo's risk-7 row that makes the four Base rows counted later.
    legacy.Base(1, 5, 1);
    legacy.Base(2, 5, 0);
    legacy.Base(2, 7, 0);
    legacy.Base(3, 7, 1);
    // Journal 10 is Anna's only visit with a memo in the first year. Journals 11 and 12 share a
    // date, so their order must come from the journal id.
    legacy.Journal(10, 1, EncodeDate(2020, 1, 10), "Lind", "first visit");
    // No memo is given, so this journal arrives with an empty or NULL Memo, which the check reads
    // through coalesce as the empty middle entry.
    legacy.Journal(11, 1, EncodeDate(2021, 2, 2), "Moe");
    legacy.Journal(12, 1, EncodeDate(2021, 2, 2), "Lind", "same day, later");
    legacy.Journal(20, 2, EncodeDate(2019, 6, 1), "Moe");
    legacy.Journal(30, 3, EncodeDate(2019, 6, 1), "Moe");
    // Risk 1 on each of Anna's journals carries 140, 150 and 155 as Examination, so the same-day
    // pair can be told apart after the import.
    legacy.Exam(10, 1, 140, 130);
    legacy.Exam(11, 1, 150, 130);
    legacy.Exam(12, 1, 155, 130);
    // Journal 30 belongs to the test patient, so these 199 values must never show up in the
    // target.
    legacy.Exam(30, 1, 199, 199);
    // The smoking values, one examination each, Examination and Treatment.
    const int journals[] = {10, 11, 12, 20};
    // Values come in pairs, one pair per journal in the order 10, 11, 12, 20, so up to four
    // smoking rows. For example, {1, 0, 0, 0, 1, 1} gives three rows, all Anna's, and an empty
    // list adds none.
    for (int i = 0; i < smoking.size() / 2; ++i)
        legacy.Exam(journals[i], 3, smoking[2 * i], smoking[2 * i + 1]);
    // The numbers 1 and 2 meet a target in which 2 is already Zed, so Moe must get a new number
    // and the doctors read Lind, Zed, Moe.
    legacy.Doctor(1, "Lind");
    legacy.Doctor(2, "Moe");
}

// Points a source straight at the legacy file's path instead of an alias. ShownName is the prefix
// of every error message, as in "legacy.db, patient Bo Dahl: ...".
TOldDataSource FileSource(const TLegacyFile& legacy, TOldDataKind kind) {
    TOldDataSource source;
    source.ShownName = QStringLiteral("legacy.db");
    source.Kind = kind;
    source.FileName = legacy.Path();
    return source;
}

// Flattens the target's risk-3 values into Examination, Treatment pairs. They are ordered by
// patient, date and journal id, the same order as the test data's expected column, so same-day
// journals 11 and 12 keep their places.
QVariantList Smoking(TTargetDatabase& target) {
    QVariantList values;
    QSqlQuery q(target.Db->Connection());
    q.exec("SELECT e.Examination, e.Treatment FROM Exam e JOIN Journal j ON j.\"Journal id\" = e.\"Journal id\" "
           "WHERE e.\"Risk id\" = 3 ORDER BY j.\"Patient id\", j.Date, j.\"Journal id\"");
    while (q.next())
        values << q.value(0).toDouble() << q.value(1).toDouble();
    return values;
}

// A practice of `count` patients with two examinations of three values each.
void FillLarge(TLegacyFile& legacy, int count) {
    // Each patient gets two Base rows (risks 5 and 8) and two journals with three examinations
    // each. The target is expected to end with a third Base row per patient, the one the import
    // supplies. Birth dates stay valid (day 1 to 28, month 1 to 12), and sequence ids are p %
    // 10000 in four digits, all distinct up to 10 000 patients.
    for (int p = 1; p <= count; ++p) {
        legacy.Patient(p, QStringLiteral("First%1").arg(p), QStringLiteral("Last%1").arg(p),
                       EncodeDate(1930 + p % 60, 1 + p % 12, 1 + p % 28), QStringLiteral("%1").arg(p % 10000, 4, 10, QChar('0')));
        legacy.Base(p, 5, p % 2);
        legacy.Base(p, 8, 170);
        for (int j = 0; j < 2; ++j) {
            // 2p and 2p + 1 never collide between patients: patient 1 gets journals 2 and 3,
            // patient 2 gets 4 and 5.
            const int journal = p * 2 + j;
            legacy.Journal(journal, p, EncodeDate(2015 + j, 3, 1), "Lind");
            legacy.Exam(journal, 1, 140 + j, 130);
            legacy.Exam(journal, 2, 5.5, 5);
            legacy.Exam(journal, 3, j, 0);
        }
    }
    legacy.Doctor(1, "Lind");
}

} // namespace

class TestImportOldData : public QObject {
    Q_OBJECT
    std::unique_ptr<TSeedDatabase> FSeed;

private slots:
    // One seed database serves every test and is passed as the second argument to each import
    // module.
    void initTestCase() { FSeed = std::make_unique<TSeedDatabase>(QStringLiteral("OldDataSeed")); }
    void cleanupTestCase() { FSeed.reset(); }

    void copiesThePredecessorsPatients_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantList>("smoking");  // the source's risk-3 values, Examination and Treatment
        QTest::addColumn<QVariantList>("expected"); // as they arrive, by patient and date
        QTest::addColumn<double>("diabetes");       // the diabetes value a patient without one gets
        // The old smoking coding has no 2 in it, so each 1 becomes 2 and each 0 stays 0. Sendra
        // gives a patient without a diabetes value 1, Morlen gives 0.
        QTest::newRow("Sendra, old smoking coding") << int(TOldDataKind::Sendra) << QVariantList{1, 0, 0, 0, 1, 1}
                                                    << QVariantList{2, 0, 0, 0, 2, 2} << 1.0;
        QTest::newRow("Morlen, old smoking coding") << int(TOldDataKind::Morlen) << QVariantList{1, 0, 0, 0, 1, 1}
                                                    << QVariantList{2, 0, 0, 0, 2, 2} << 0.0;
        // A 2 in an Examination slot (journal 11) shows that a Sendra source already uses today's
        // coding, so nothing is recoded.
        QTest::newRow("Sendra, today's coding (a 2 measured)") << int(TOldDataKind::Sendra) << QVariantList{1, 0, 2, 0, 1, 1}
                                                  << QVariantList{1, 0, 2, 0, 1, 1} << 1.0;
        // For Morlen the telltale 2 sits in a Treatment slot (journal 10), and again every value
        // comes across unchanged.
        QTest::newRow("Morlen, today's coding (a 2 as a goal)") << int(TOldDataKind::Morlen) << QVariantList{1, 2, 0, 0, 1, 1}
                                                   << QVariantList{1, 2, 0, 0, 1, 1} << 0.0;
    }
    void copiesThePredecessorsPatients() {
        QFETCH(int, kind);
        QFETCH(QVariantList, smoking);
        QFETCH(QVariantList, expected);
        QFETCH(double, diabetes);
        TLegacyFile legacy;
        FillPractice(legacy, smoking);
        legacy.Done();
        // The hash and file list are taken before any import so the end of the test can prove that
        // the legacy file and its folder were left untouched.
        const QByteArray hash = legacy.Hash();
        const QStringList files = legacy.Files();

        TTargetDatabase target;
        // Already here: Bo as a test patient of the same key, the doctor
        // Lind, and another doctor holding the number Moe had there.
        target.Db->ExecSql("INSERT INTO Patient (\"Patient id\", \"Identity\", \"Birth date\", \"Sequence id\", "
                           "\"First name\", \"Last name\", Export, Test) VALUES (40, 'id-40', ?, '0002', 'Bo', 'Old', 1, 1)",
                           {EncodeDate(1960, 4, 2)});
        target.Db->ExecSql("INSERT INTO Doctors (\"Doctor id\", Name) VALUES (1, 'Lind'), (2, 'Zed')");

        // The target is the first argument and the seed the second, the same order used in every
        // test here.
        TImportOldDataDataModule import(target.Db.get(), FSeed->Db.get());
        import.Import({FileSource(legacy, TOldDataKind(kind))});

        // Two patients, not three: Anna is added, Bo is merged into the existing patient 40, and
        // the test patient stays out.
        QCOMPARE(target.Value("SELECT count(*) FROM Patient").toInt(), 2);
        // Bo is the patient that was there, now as the predecessor had him;
        // his identity, which the predecessor did not know, stays.
        QCOMPARE(target.Value("SELECT \"Last name\" || '|' || Test || '|' || Export || '|' || Identity FROM Patient "
                              "WHERE \"Patient id\" = 40").toString(),
                 QStringLiteral("Dahl|0|0|id-40"));
        // Anna is found by name because the import picks her patient id.
        const int anna = target.Value("SELECT \"Patient id\" FROM Patient WHERE \"First name\" = 'Anna'").toInt();
        QCOMPARE(target.Value("SELECT Export FROM Patient WHERE \"Patient id\" = ?", {anna}).toInt(), 0);
        QCOMPARE(target.Value("SELECT Examination FROM Base WHERE \"Patient id\" = ? AND \"Risk id\" = 7", {anna}).toDouble(),
                 diabetes);
        // Bo's own risk-7 value of 0 comes across. The edition default fills in only for a patient
        // who has none.
        QCOMPARE(target.Value("SELECT Examination FROM Base WHERE \"Patient id\" = 40 AND \"Risk id\" = 7").toDouble(), 0.0);
        // Anna's rows for risks 5 and 7 plus Bo's rows for risks 5 and 7, with the test patient's
        // row left out.
        QCOMPARE(target.Value("SELECT count(*) FROM Base").toInt(), 4);
        // Two examinations on one day stay two, each with its own values.
        QCOMPARE(target.Value("SELECT group_concat(e.Examination, ',') FROM (SELECT e.Examination FROM Exam e JOIN "
                              "Journal j ON j.\"Journal id\" = e.\"Journal id\" WHERE j.\"Patient id\" = ? AND "
                              "e.\"Risk id\" = 1 ORDER BY j.Date, j.\"Journal id\") e", {anna}).toString(),
                 QStringLiteral("140.0,150.0,155.0"));
        // Journal 11's missing memo becomes the empty middle entry through coalesce, ordered by
        // journal id.
        QCOMPARE(target.Value("SELECT group_concat(Memo, ',') FROM (SELECT coalesce(Memo, '') AS Memo FROM Journal WHERE \"Patient id\" = ? "
                              "ORDER BY \"Journal id\")", {anna}).toString(),
                 QStringLiteral("first visit,,same day, later"));
        // Anna's three journals and Bo's one; the test patient's journal 30 does not arrive.
        QCOMPARE(target.Value("SELECT count(*) FROM Journal").toInt(), 4);
        // Every examination arrives with Transferred 0: the count of those equals the count of all
        // examinations.
        QCOMPARE(target.Value("SELECT count(*) FROM Exam WHERE Transferred = 0").toInt(),
                 target.Value("SELECT count(*) FROM Exam").toInt());
        QCOMPARE(Smoking(target), expected);
        // Lind is matched by name to the existing id 1. Moe's number 2 is taken by Zed, so Moe is
        // appended after it.
        QCOMPARE(target.Value("SELECT group_concat(Name, ',') FROM (SELECT Name FROM Doctors ORDER BY \"Doctor id\")").toString(),
                 QStringLiteral("Lind,Zed,Moe"));

        // A second run changes nothing; the legacy file is as it was.
        const QStringList after = target.Rows();
        // A fresh module on the same target; Rows must compare equal, so nothing is added twice or
        // rewritten.
        TImportOldDataDataModule again(target.Db.get(), FSeed->Db.get());
        again.Import({FileSource(legacy, TOldDataKind(kind))});
        QCOMPARE(target.Rows(), after);
        QCOMPARE(legacy.Hash(), hash);
        QCOMPARE(legacy.Files(), files);
    }

    // Through an alias of the alias file, as the predecessor installed it.
    void readsASourceThroughItsAlias() {
        TLegacyFile legacy;
        FillPractice(legacy, {});
        legacy.Done();
        // The alias is of SQLite type and points at the folder and file name, the way an installed
        // predecessor is found.
        Session().AddAlias("Sendra3", {"TYPE=SQLITE", "PATH=" + legacy.Folder(), "DATABASE NAME=legacy.db"});
        TTargetDatabase target;
        TImportOldDataDataModule import(target.Db.get(), FSeed->Db.get());
        // Index 2 is the Sendra3 source, matching the order in which the form lists the sources.
        // The count leaves out the test patient, so it is 2.
        QCOMPARE(import.PatientCount(OldDataSources()[2]), 2);
        // A source whose alias does not exist reports -1 rather than 0.
        QCOMPARE(import.PatientCount(OldDataSources()[0]), -1); // SENDRA98 is not installed
        import.Import({OldDataSources()[2]});
        QCOMPARE(target.Value("SELECT count(*) FROM Patient").toInt(), 2);
        // The alias is removed so that later tests do not see an installed Sendra3.
        Session().DeleteAlias("Sendra3");
    }

    void failureLeavesThePatientsAsTheyWere_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        // Journal 20 is Bo's, and its risk-1 row is added by the test body, so this fault has a
        // row to hit.
        QTest::newRow("unreadable value") << "UPDATE Exam SET Examination = 'abc' WHERE \"Journal id\" = 20 AND \"Risk id\" = 1"
                                          << "legacy.db, patient Bo Dahl: the value \"abc\" of Examination cannot be read.";
        QTest::newRow("no birth date") << "UPDATE Patient SET \"Birth date\" = NULL WHERE \"Patient id\" = 2"
                                       << "legacy.db, patient Bo Dahl has no birth date.";
        // An empty fault means the gauge is stopped before the import starts.
        QTest::newRow("stopped") << QString() << "The import was stopped.";
        // A sentinel, not SQL: the file is overwritten after Done, and SQLite then reports "file
        // is not a database".
        QTest::newRow("not a database") << "NOT A DATABASE" << "file is not a database";
    }
    void failureLeavesThePatientsAsTheyWere() {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        TLegacyFile legacy;
        // One smoking row on journal 10, so a partly done import would leave an Exam row behind.
        FillPractice(legacy, {1, 0});
        // Bo's journal 20 gets a risk-1 examination, the row the "unreadable value" fault
        // corrupts.
        legacy.Exam(20, 1, 120, 120);
        // The sentinel is skipped here because it is not a statement to run.
        if (!fault.isEmpty() && fault != "NOT A DATABASE")
            legacy.Exec(fault);
        legacy.Done();
        // 4096 bytes of 'x' replace the whole SQLite file after it is closed.
        if (fault == "NOT A DATABASE") {
            QFile file(legacy.Path());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray(4096, 'x'));
        }
        TTargetDatabase target;
        // Zed makes the snapshot non-empty, so a changed or added doctor would show in the
        // comparison.
        target.Db->ExecSql("INSERT INTO Doctors (Name) VALUES ('Zed')");
        const QStringList before = target.Rows();

        // A gauge with no parent and a callback that does nothing, passed so that Stop and the
        // level count can be checked.
        TBvGauge gauge(nullptr, [](TBvGauge*) {}, QStringLiteral("Importing..."));
        if (fault.isEmpty())
            gauge.Stop();
        TImportOldDataDataModule import(target.Db.get(), FSeed->Db.get());
        // ErrorOf runs the import and returns the text of the error it raised.
        const QString error = ErrorOf([&] { import.Import({FileSource(legacy, TOldDataKind::Sendra)}, &gauge); });
        QVERIFY2(error.contains(message), qPrintable(error));
        // Every progress level opened is closed again, even when the import fails.
        QCOMPARE(gauge.LevelCount(), 0);
        QCOMPARE(target.Rows(), before);
        // No transaction may stay open after the failure.
        QVERIFY(!target.Db->InTransaction());
        // The message the user sees ends with a line break, not "#13".
        QCOMPARE(TImportOldDataDataModule::FailureText(error),
                 QStringLiteral("Import of old data failed with the error: \"%1\"\n").arg(error));
    }

    // The cost follows the rows: the statements per patient do not grow
    // with the practice. 10 000 patients arrive in one run.
    void aPracticeInOneRun() {
        // Builds, imports and counts one practice of count patients. It returns the number of
        // statements run on the target and the elapsed milliseconds through its reference
        // arguments.
        auto run = [&](int count, qint64& statements, qint64& ms) {
            TLegacyFile legacy;
            FillLarge(legacy, count);
            legacy.Done();
            TTargetDatabase target;
            TImportOldDataDataModule import(target.Db.get(), FSeed->Db.get());
            const qint64 before = target.Db->StatementCount();
            QElapsedTimer timer;
            timer.start();
            import.Import({FileSource(legacy, TOldDataKind::Sendra)});
            ms = timer.elapsed();
            // Only statements run on the target during Import are counted, not those that built
            // it.
            statements = target.Db->StatementCount() - before;
            QCOMPARE(import.Counts().Patients, count);
            QCOMPARE(target.Value("SELECT count(*) FROM Patient").toInt(), count);
            QCOMPARE(target.Value("SELECT count(*) FROM Journal").toInt(), 2 * count);
            QCOMPARE(target.Value("SELECT count(*) FROM Exam").toInt(), 6 * count);
            // Two Base rows from the source plus the one the import supplies for each patient.
            QCOMPARE(target.Value("SELECT count(*) FROM Base").toInt(), 3 * count);
        };
        qint64 small = 0, large = 0, smallMs = 0, largeMs = 0;
        run(1000, small, smallMs);
        run(10000, large, largeMs);
        // Time is only printed. Only the statement count is asserted, because it does not depend
        // on the machine.
        qInfo("1 000 patients: %lld statements, %lld ms; 10 000 patients: %lld statements, %lld ms", small, smallMs,
              large, largeMs);
        // Ten times the patients may cost at most ten times the statements plus 10 %. Integer
        // arithmetic multiplies before it divides: 50 000 statements for 1 000 patients allows 550
        // 000 for 10 000.
        QVERIFY2(large <= small * 10 * 11 / 10, qPrintable(QStringLiteral("%1 against %2").arg(large).arg(small)));
    }

    // tavlo-cli import-legacy on a user's own folders.
    void commandLine_data() {
        // SOURCE is replaced by the legacy file's full path before the run.
        QTest::addColumn<QStringList>("arguments"); // SOURCE stands for the legacy file
        QTest::addColumn<bool>("broken");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("errors");
        QTest::addColumn<int>("patients");
        // The kind given as a separate argument in capitals.
        QTest::newRow("Sendra") << QStringList{"SOURCE", "--kind", "SENDRA"} << false << 0
                                << "Old data was succesfully imported." << 2;
        // The kind given with = and in lower case is accepted too.
        QTest::newRow("Morlen") << QStringList{"SOURCE", "--kind=morlen"} << false << 0
                                << "Old data was succesfully imported." << 2;
        // In the Combined edition the kind cannot be inferred, so a missing --kind ends with
        // status 2.
        QTest::newRow("no kind in the Combined edition") << QStringList{"SOURCE"} << false << 2 << "--kind" << 0;
        QTest::newRow("unknown kind") << QStringList{"SOURCE", "--kind", "OTHER"} << false << 2
                                      << "neither SENDRA nor MORLEN" << 0;
        // Relative to the temporary home, which is the working directory, where no such file
        // exists.
        QTest::newRow("missing file") << QStringList{"nowhere.db", "--kind", "SENDRA"} << false << 2
                                      << "Cannot open file \"nowhere.db\"" << 0;
        // The source is readable, but Bo's birth date becomes "soon", which fails during the
        // import.
        QTest::newRow("damaged source") << QStringList{"SOURCE", "--kind", "SENDRA"} << true << 2
                                        << "Import of old data failed with the error: \"legacy.db, patient Bo Dahl" << 0;
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, broken);
        QFETCH(int, status);
        QFETCH(QString, errors);
        QFETCH(int, patients);
        TLegacyFile legacy;
        FillPractice(legacy, {1, 0});
        if (broken)
            legacy.Exec("UPDATE Patient SET \"Birth date\" = 'soon' WHERE \"Patient id\" = 2");
        legacy.Done();
        const QByteArray hash = legacy.Hash();
        // Replaces the placeholder inside each argument string.
        arguments.replaceInStrings(QStringLiteral("SOURCE"), legacy.Path());

        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // HOME and the XDG folders all point into the temporary directory, so the program's
        // folders and database are made there and found by the search below, not in the user's
        // real home.
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        environment.insert("XDG_DATA_HOME", home.path() + "/.local/share");
        environment.insert("XDG_CACHE_HOME", home.path() + "/.cache");
        environment.insert("XDG_CONFIG_DIRS", home.path() + "/etc/xdg");
        auto runCli = [&] {
            QProcess process;
            process.setProcessEnvironment(environment);
            // A relative file name such as nowhere.db resolves inside the empty temporary home.
            process.setWorkingDirectory(home.path());
            // The program is expected next to the test binary.
            process.start(QDir(QCoreApplication::applicationDirPath()).filePath("tavlo-cli"),
                          QStringList{"import-legacy"} + arguments);
            // Waits at most two minutes for the process to finish.
            process.waitForFinished(120000);
            const QString text = QString::fromUtf8(process.readAllStandardError());
            QVERIFY2(text.contains(errors), qPrintable(text));
            QCOMPARE(process.exitCode(), status);
        };
        runCli();
        // A failed QVERIFY inside runCli returns only from the lambda, so the test has to stop
        // here itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(legacy.Hash(), hash);
        QString file;
        // The test does not fix the database's folder, so the whole temporary home is searched,
        // hidden folders included.
        QDirIterator it(home.path(), {"TavloPatients.db"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        if (it.hasNext())
            file = it.next();
        // No database file means the program refused before making its folders, which is allowed
        // only where no patients are expected.
        if (file.isEmpty()) {
            QCOMPARE(patients, 0); // refused before the program's folders were made
            return;
        }
        // Opens the database under its own connection name and returns the patient count, or -1 if
        // the query yields no row.
        auto count = [&] {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "cli-check");
            db.setDatabaseName(file);
            db.open();
            QSqlQuery q(db);
            q.exec("SELECT count(*) FROM Patient");
            const int n = q.next() ? q.value(0).toInt() : -1;
            // The query and connection are finished inside the lambda, so no handle to the
            // connection is alive when removeDatabase runs after it returns.
            q.finish();
            db.close();
            return n;
        };
        int n = count();
        QSqlDatabase::removeDatabase("cli-check");
        QCOMPARE(n, patients);
        if (status == 0) {
            // A successful run is repeated: it must succeed again and leave the same count.
            runCli(); // a second run finds every patient there
            n = count();
            QSqlDatabase::removeDatabase("cli-check");
            QCOMPARE(n, patients);
        }
    }
};

TAVLO_TEST(TestImportOldData);
#include "tst_ImportOldData.moc"
