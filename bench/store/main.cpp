// Master-detail stepping over a practice-sized patient database: Patient →
// Journal → Exam through the table store, against the same indexed reads
// with bare QSqlQuery in the same run. The database (100 000 patients, 10
// examinations each, 12 values per examination) is generated once and kept
// in the system's temporary folder between runs.

#include "PeakMemory.h"
#include "TableStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

// With these counts the generated database holds 1,000,000 journal rows and 12,000,000 exam rows,
// and the 2000 patient steps below read 2000 × 10 × 12 = 240,000 exam rows on each side.
constexpr int Patients = 100000;
constexpr int Examinations = 10;
constexpr int Values = 12;
constexpr int Steps = 2000;

// Creates the three tables through the table store, fills them with prepared raw inserts in
// batched transactions, and only then builds the indexes, so they are built once over the loaded
// rows instead of being updated on every insert.
void Generate(TDatabase& db) {
    const auto create = [&](const QString& name, const TFieldDefs& defs, const QVector<TIndexDef>& indexes) {
        TTable t;
        t.SetDatabaseName(db.DatabaseName());
        t.SetTableName(name);
        t.CreateTable(defs, indexes);
    };
    create("Patient",
           {{"Patient id", TFieldType::ftAutoInc}, {"Identity", TFieldType::ftString, 20},
            {"Birth date", TFieldType::ftDateTime}, {"Sequence id", TFieldType::ftString, 4},
            {"First name", TFieldType::ftString, 30}, {"Last name", TFieldType::ftString, 30},
            {"Export", TFieldType::ftBoolean, 0, true}, {"Test", TFieldType::ftBoolean, 0, true}},
           {});
    create("Journal",
           {{"Journal id", TFieldType::ftAutoInc}, {"Patient id", TFieldType::ftInteger}, {"Date", TFieldType::ftDateTime},
            {"Doctor", TFieldType::ftString, 50}, {"Memo", TFieldType::ftMemo}, {"CalcID", TFieldType::ftInteger}},
           {});
    create("Exam",
           {{"Journal id", TFieldType::ftInteger}, {"Risk id", TFieldType::ftInteger}, {"Examination", TFieldType::ftFloat},
            {"Treatment", TFieldType::ftFloat}, {"Transferred", TFieldType::ftBoolean}},
           {});
    // The bulk load runs with synchronous off, and FULL is set back after the indexes exist.
    QSqlDatabase c = db.Connection();
    QSqlQuery q(c);
    q.exec("PRAGMA synchronous=OFF");
    c.transaction();
    QSqlQuery patient(c), journal(c), exam(c);
    // The inserts are positional, so their placeholders must follow the column order of the field
    // definitions above; Export and Test are always 0, the journal Memo is always NULL and CalcID
    // always 1.
    patient.prepare("INSERT INTO Patient VALUES (?, ?, ?, ?, ?, ?, 0, 0)");
    journal.prepare("INSERT INTO Journal VALUES (?, ?, ?, ?, NULL, 1)");
    exam.prepare("INSERT INTO Exam VALUES (?, ?, ?, ?, 0)");
    int journalId = 0;
    for (int p = 1; p <= Patients; ++p) {
        patient.bindValue(0, p);
        patient.bindValue(1, QString::number(1000000 + p));
        // Birth date and Sequence id together give back p (p = sequence × 20000 + day offset),
        // which keeps the unique index below valid. For example, p = 1 gives offset 1 and "0000",
        // and p = 20000 gives offset 0 and "0001".
        patient.bindValue(2, EncodeDate(1930, 1, 1) + p % 20000);
        patient.bindValue(3, QString("%1").arg(p / 20000, 4, 10, QChar('0')));
        patient.bindValue(4, QString("First%1").arg(p % 997));
        patient.bindValue(5, QString("Last%1").arg(p % 4999));
        if (!patient.exec())
            qFatal("%s", qPrintable(patient.lastError().text()));
        for (int j = 0; j < Examinations; ++j) {
            journal.bindValue(0, ++journalId);
            journal.bindValue(1, p);
            // Later journal ids get earlier dates (j = 0 is 900 days after the start, j = 9 is 90
            // days), so ordering by Date runs against the id order.
            journal.bindValue(2, EncodeDate(2010, 1, 1) + (Examinations - j) * 90);
            journal.bindValue(3, "Doctor");
            journal.exec();
            for (int r = 1; r <= Values; ++r) {
                exam.bindValue(0, journalId);
                exam.bindValue(1, r);
                exam.bindValue(2, r * 1.5 + j);
                exam.bindValue(3, r * 1.25);
                exam.exec();
            }
        }
        // A commit every 10,000 patients (1,200,000 exam rows) keeps each transaction bounded and
        // prints progress.
        if (p % 10000 == 0) {
            c.commit();
            c.transaction();
            std::printf("  generated %d patients\n", p);
            std::fflush(stdout);
        }
    }
    c.commit();
    q.exec("CREATE INDEX \"Journal:ByPatient\" ON Journal (\"Patient id\", Date, \"Journal id\")");
    q.exec("CREATE INDEX \"Exam:ByJournal\" ON Exam (\"Journal id\", \"Risk id\")");
    q.exec("CREATE UNIQUE INDEX \"Patient:DEFAULT_ORDER\" ON Patient (\"Birth date\", \"Sequence id\")");
    q.exec("PRAGMA synchronous=FULL");
    // Called last, after the raw index statements that the store did not issue itself.
    db.SchemaChanged();
}

// Uses the same rule as sumRow below (text counts its length, every other value is summed as a
// number), so the store's sum and the bare sum can be compared.
double Checksum(const TDataSet* ds) {
    double sum = 0;
    for (TField* f : ds->Fields()) {
        const QVariant v = f->Value();
        sum += v.metaType().id() == QMetaType::QString ? v.toString().size() : v.toDouble();
    }
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = QDir::tempPath() + "/tavlo-bench-store";
    QDir().mkpath(folder);
    const QString file = folder + "/patients.db";
    Session().AddAlias("BenchPatients", {"TYPE=SQLITE", "PATH=" + folder, "DATABASE NAME=patients.db"});
    // The "complete" marker is written only after generation ends, so a run cut off during
    // generation leaves a partial file that the next run deletes and rebuilds.
    const bool exists = QFile::exists(file) && QFile::exists(folder + "/complete");
    if (!exists)
        QFile::remove(file);
    TDatabase db;
    db.SetDatabaseName("BenchDB");
    db.SetAliasName("BenchPatients");
    db.Params << "CREATE=TRUE";
    db.Open();
    if (!exists) {
        std::printf("generating %d patients x %d examinations x %d values in %s\n", Patients, Examinations, Values,
                    qPrintable(file));
        QElapsedTimer g;
        g.start();
        Generate(db);
        QFile done(folder + "/complete");
        done.open(QIODevice::WriteOnly);
        std::printf("  generation took %.1f s\n", g.elapsed() / 1000.0);
    }

    // The table store.
    QElapsedTimer timer;
    // Only the opening of the Patient table is timed here.
    timer.start();
    TTable patient;
    patient.SetDatabaseName("BenchDB");
    patient.SetTableName("Patient");
    patient.Open();
    const double openMs = timer.nsecsElapsed() / 1e6;
    TDataSource patientSource;
    patientSource.SetDataSet(&patient);
    TTable journal;
    journal.SetDatabaseName("BenchDB");
    journal.SetTableName("Journal");
    // The index fields match the "Journal:ByPatient" index, and the master field ties each journal
    // row to the current patient.
    journal.SetIndexFieldNames("Patient id;Date;Journal id");
    journal.SetMasterFields("Patient id");
    journal.SetMasterSource(&patientSource);
    journal.Open();
    TDataSource journalSource;
    journalSource.SetDataSet(&journal);
    TTable exam;
    exam.SetDatabaseName("BenchDB");
    exam.SetTableName("Exam");
    // The exam rows follow the current journal row in the same way, matching "Exam:ByJournal".
    exam.SetIndexFieldNames("Journal id;Risk id");
    exam.SetMasterFields("Journal id");
    exam.SetMasterSource(&journalSource);
    exam.Open();

    double storeSum = 0;
    long storeRows = 0;
    timer.restart();
    // The end-of-run comparison holds only if the store visits the same 2000 patients that the
    // bare query takes in rowid order.
    for (int step = 0; step < Steps && !patient.Eof(); ++step) {
        storeSum += Checksum(&patient);
        // The detail is re-filtered whenever its master moves, so each patient's journals and each
        // journal's exams start again from First.
        for (journal.First(); !journal.Eof(); journal.Next()) {
            storeSum += Checksum(&journal);
            for (exam.First(); !exam.Eof(); exam.Next()) {
                storeSum += Checksum(&exam);
                ++storeRows;
            }
        }
        patient.Next();
    }
    const double storeMs = timer.nsecsElapsed() / 1e6;

    // The same reads with bare queries.
    QSqlDatabase c = db.Connection();
    QSqlQuery patients(c), journals(c), exams(c);
    patients.setForwardOnly(true);
    journals.setForwardOnly(true);
    exams.setForwardOnly(true);
    // Each statement selects rowid first, and sumRow starts at column 1 to skip it, so only the
    // table's own columns enter the sum.
    journals.prepare("SELECT rowid, \"Journal id\", \"Patient id\", Date, Doctor, Memo, CalcID FROM Journal WHERE "
                     "\"Patient id\" = ? ORDER BY \"Patient id\", Date, \"Journal id\"");
    exams.prepare("SELECT rowid, \"Journal id\", \"Risk id\", Examination, Treatment, Transferred FROM Exam WHERE "
                  "\"Journal id\" = ? ORDER BY \"Journal id\", \"Risk id\"");
    double bareSum = 0;
    long bareRows = 0;
    auto sumRow = [](const QSqlQuery& q, int columns) {
        double sum = 0;
        for (int i = 1; i <= columns; ++i) {
            const QVariant v = q.value(i);
            sum += v.metaType().id() == QMetaType::QString ? v.toString().size() : v.toDouble();
        }
        return sum;
    };
    timer.restart();
    patients.exec(QString("SELECT rowid, * FROM Patient ORDER BY rowid LIMIT %1").arg(Steps));
    while (patients.next()) {
        bareSum += sumRow(patients, 8);
        // Column 1 is "Patient id", since column 0 is rowid.
        journals.bindValue(0, patients.value(1));
        journals.exec();
        // The journal ids are collected before any exams are read. The bare sum therefore adds
        // values in a different order from the store, which the relative tolerance at the end
        // allows for.
        QList<QVariant> ids;
        while (journals.next()) {
            bareSum += sumRow(journals, 6);
            ids << journals.value(1);
        }
        for (const QVariant& id : ids) {
            exams.bindValue(0, id);
            exams.exec();
            while (exams.next()) {
                bareSum += sumRow(exams, 5);
                ++bareRows;
            }
        }
    }
    const double bareMs = timer.nsecsElapsed() / 1e6;

    // The targets printed here are for reading only; the exit code depends only on the mismatch
    // check below.
    std::printf("store: open Patient (%d rows) %.1f ms\n", patient.RecordCount(), openMs);
    std::printf("store: %d patient steps, %ld exam rows, %.3f ms per step\n", Steps, storeRows, storeMs / Steps);
    std::printf("bare : %d patient steps, %ld exam rows, %.3f ms per step\n", Steps, bareRows, bareMs / Steps);
    std::printf("ratio store/bare: %.2f (target <= 3)\n", storeMs / bareMs);
    std::printf("peak memory: %.1f MB (target < 400)\n", PeakMemoryKb() / 1024.0);
    // The row counts must be equal, and the sums must agree within one part in a million of the
    // bare sum.
    if (storeRows != bareRows || qAbs(storeSum - bareSum) > 1e-6 * qAbs(bareSum)) {
        std::printf("MISMATCH: the store read other values than the bare queries (%.3f vs %.3f)\n", storeSum, bareSum);
        return 1;
    }
    return 0;
}
