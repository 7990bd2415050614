// Taking over a predecessor's practice of 10 000 patients (5 examinations
// of 6 values each, 3 base values), against bare QSqlQuery copying the same
// rows without looking for anything, in the same run:
//   1. the first import into an empty patient database;
//   2. the second import of the same file, which finds every row and
//      changes nothing.
// Every figure is printed with its target; the exit code is 1 on a miss.

#include "UserFolders.h"

#include "DatabaseSetup.h"
#include "DateTime.h"
#include "ImportOldDataDM.h"
#include "TableStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Each patient gets 3 Base rows and Journals journal rows of Values Exam rows each. That makes 30
// 000 Base, 50 000 Journal and 300 000 Exam rows in all.
constexpr int Patients = 10000;
constexpr int Journals = 5;
constexpr int Values = 6;
// Each import may take at most this many times the bare copy. For example, a 400 ms bare copy
// allows up to 1200 ms.
constexpr double RatioTarget = 3;

// Binds the values by position in list order, so the list must follow the placeholders of the
// prepared statement. On failure the driver's message goes to stderr and false is returned.
bool Exec(QSqlQuery& q, const QVariantList& values) {
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

bool MakeLegacy(const QString& file) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "legacy");
    db.setDatabaseName(file);
    if (!db.open())
        return false;
    QSqlQuery q(db);
    // The last statement is BEGIN, so every insert below runs in one transaction that the COMMIT
    // at the end closes.
    for (const char* sql :
         {"CREATE TABLE Patient (\"Patient id\" INTEGER PRIMARY KEY, \"Birth date\" DATETIME, \"Sequence id\" "
          "VARCHAR(4), \"First name\" VARCHAR(30), \"Last name\" VARCHAR(30), Test BOOLEAN)",
          "CREATE TABLE Base (\"Patient id\" INTEGER, \"Risk id\" INTEGER, Examination FLOAT)",
          "CREATE TABLE Journal (\"Journal id\" INTEGER PRIMARY KEY, \"Patient id\" INTEGER, Date DATETIME, "
          "Doctor VARCHAR(50), Memo TEXT)",
          "CREATE TABLE Exam (\"Journal id\" INTEGER, \"Risk id\" INTEGER, Examination FLOAT, Treatment FLOAT)",
          "CREATE TABLE Doctors (\"Doctor id\" INTEGER PRIMARY KEY, Name VARCHAR(50))", "BEGIN"})
        if (!q.exec(QString::fromLatin1(sql)))
            return false;
    QSqlQuery patient(db), base(db), journal(db), exam(db);
    patient.prepare("INSERT INTO Patient VALUES (?, ?, ?, ?, ?, 0)");
    base.prepare("INSERT INTO Base VALUES (?, ?, ?)");
    journal.prepare("INSERT INTO Journal VALUES (?, ?, ?, 'Lind', 'memo')");
    exam.prepare("INSERT INTO Exam VALUES (?, ?, ?, ?)");
    // The id is raised before each insert, so journal ids run from 2 to 50 001.
    int journalId = 1;
    for (int p = 1; p <= Patients; ++p) {
        // The birth date cycles with p: p = 1 gives 1931-02-02. The sequence id is padded to four
        // digits, so 7 becomes "0007", while 10000 keeps all five.
        if (!Exec(patient, {p, EncodeDate(1930 + p % 60, 1 + p % 12, 1 + p % 28), QString::number(p).rightJustified(4, '0'),
                            QStringLiteral("First%1").arg(p), QStringLiteral("Last%1").arg(p)}))
            return false;
        // Risks 5 and 6 alternate 0 and 1 with the patient's parity, and risk 8 is always 170.
        for (int risk : {5, 6, 8})
            if (!Exec(base, {p, risk, risk == 8 ? 170 : p % 2}))
                return false;
        for (int j = 0; j < Journals; ++j) {
            ++journalId;
            if (!Exec(journal, {journalId, p, EncodeDate(2010 + j, 3, 1)}))
                return false;
            // Risk 3 holds j % 2 with treatment 0. The other five risks hold 100 + j with
            // treatment 90, so values differ between a patient's journals.
            for (int risk : {1, 2, 3, 4, 19, 33})
                if (!Exec(exam, {journalId, risk, risk == 3 ? j % 2 : 100 + j, risk == 3 ? 0 : 90}))
                    return false;
        }
    }
    return q.exec("INSERT INTO Doctors VALUES (1, 'Lind')") && q.exec("COMMIT");
}

// The same rows copied by bare statements: no search, no conversion.
qint64 Baseline(const QString& legacy, const QString& target) {
    QElapsedTimer timer;
    timer.start();
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "baseline");
    db.setDatabaseName(target);
    db.open();
    QSqlQuery q(db);
    q.exec("PRAGMA journal_mode=WAL");
    q.exec("PRAGMA synchronous=FULL");
    // The source is attached as "old": reads name old.Patient and the like, while unqualified
    // inserts go to the target's own tables.
    q.exec(QStringLiteral("ATTACH DATABASE '%1' AS old").arg(legacy));
    q.exec("BEGIN");
    QSqlQuery insertPatient(db), insertBase(db), insertJournal(db), insertExam(db);
    // The target assigns the patient id itself. lastInsertId below carries the new id to the
    // patient's Base and Journal rows.
    insertPatient.prepare("INSERT INTO Patient (\"Birth date\", \"Sequence id\", \"First name\", \"Last name\", Export, "
                          "Test) VALUES (?, ?, ?, ?, 0, 0)");
    insertBase.prepare("INSERT INTO Base VALUES (?, ?, ?)");
    insertJournal.prepare("INSERT INTO Journal (\"Patient id\", Date, Doctor, Memo) VALUES (?, ?, ?, ?)");
    insertExam.prepare("INSERT INTO Exam VALUES (?, ?, ?, ?, 0)");
    QSqlQuery patients(db), bases(db), journals(db), exams(db);
    for (QSqlQuery* query : {&patients, &bases, &journals, &exams})
        query->setForwardOnly(true);
    patients.exec("SELECT \"Patient id\", \"Birth date\", \"Sequence id\", \"First name\", \"Last name\" FROM old.Patient");
    bases.prepare("SELECT \"Risk id\", Examination FROM old.Base WHERE \"Patient id\" = ?");
    journals.prepare("SELECT \"Journal id\", Date, Doctor, Memo FROM old.Journal WHERE \"Patient id\" = ?");
    exams.prepare("SELECT \"Risk id\", Examination, Treatment FROM old.Exam WHERE \"Journal id\" = ?");
    // Patients are read in one pass. For each one its Base rows, then its journals, and for each
    // journal its Exam rows are read by the old key and written under the new key.
    while (patients.next()) {
        Exec(insertPatient, {patients.value(1), patients.value(2), patients.value(3), patients.value(4)});
        const QVariant id = insertPatient.lastInsertId();
        bases.bindValue(0, patients.value(0));
        bases.exec();
        while (bases.next())
            Exec(insertBase, {id, bases.value(0), bases.value(1)});
        journals.bindValue(0, patients.value(0));
        journals.exec();
        while (journals.next()) {
            Exec(insertJournal, {id, journals.value(1), journals.value(2), journals.value(3)});
            const QVariant journalId = insertJournal.lastInsertId();
            exams.bindValue(0, journals.value(0));
            exams.exec();
            while (exams.next())
                Exec(insertExam, {journalId, exams.value(0), exams.value(1), exams.value(2)});
        }
    }
    q.exec("COMMIT");
    return timer.elapsed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    PointUserFoldersInto(home.path());
    const QString legacy = QDir(home.path()).filePath("legacy.db");
    if (!MakeLegacy(legacy)) {
        std::fprintf(stderr, "the legacy practice could not be made\n");
        return 2;
    }
    // The bare copy reads the legacy tables by key: give it the indexes a
    // legacy file lacks, on a copy, so it is the fair lower bound.
    const QString indexed = QDir(home.path()).filePath("indexed.db");
    // Only this copy gets the indexes; the timed import below still reads the unindexed legacy
    // file.
    QFile::copy(legacy, indexed);
    {
        // The braces end the QSqlDatabase and QSqlQuery before removeDatabase runs on the
        // connection name.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "index");
        db.setDatabaseName(indexed);
        db.open();
        QSqlQuery q(db);
        q.exec("CREATE INDEX b ON Base(\"Patient id\")");
        q.exec("CREATE INDEX j ON Journal(\"Patient id\")");
        q.exec("CREATE INDEX e ON Exam(\"Journal id\")");
    }
    QSqlDatabase::removeDatabase("index");

    const QString baselineFile = QDir(home.path()).filePath("baseline.db");
    // The bare copy writes into its own file built from the patient seed, so the import's
    // patients.db starts empty.
    CreateDatabaseFile(baselineFile, SeedFileName(PatientSeedName));
    const qint64 baseline = Baseline(indexed, baselineFile);

    // The alias points the store at patients.db in the temporary home, which the next line creates
    // from the same seed.
    Session().AddAlias("BenchPatientsAlias", {"TYPE=SQLITE", "PATH=" + home.path(), "DATABASE NAME=patients.db"});
    CreateDatabaseFile(QDir(home.path()).filePath("patients.db"), SeedFileName(PatientSeedName));
    TDatabase patients;
    patients.SetDatabaseName("BenchPatients");
    patients.SetAliasName("BenchPatientsAlias");
    patients.Open();
    TImportOldDataDataModule import(&patients, nullptr);
    TOldDataSource source;
    source.ShownName = "legacy.db";
    source.FileName = legacy;
    QElapsedTimer timer;
    timer.start();
    import.Import({source});
    // restart returns the time since start and restarts the timer, so first covers the first
    // import only and second the repeat.
    const qint64 first = timer.restart();
    import.Import({source});
    const qint64 second = timer.elapsed();

    int missed = 0;
    auto figure = [&](const char* name, qint64 ms) {
        // A bare copy of 0 ms gives a ratio of 0, which counts as met.
        const double ratio = baseline > 0 ? double(ms) / double(baseline) : 0;
        const bool ok = ratio <= RatioTarget;
        std::printf("%-44s %6lld ms  %5.2f x bare copy  target <= %.0f x  %s\n", name, ms, ratio, RatioTarget,
                    ok ? "ok" : "MISSED");
        missed += ok ? 0 : 1;
    };
    std::printf("%-44s %6lld ms\n", "bare copy of 10 000 patients", baseline);
    figure("import of 10 000 patients, 50 000 examinations", first);
    figure("the same import again (changes nothing)", second);
    // Any missed figure gives exit code 1. A legacy file that could not be made returned 2 above.
    return missed ? 1 : 0;
}
