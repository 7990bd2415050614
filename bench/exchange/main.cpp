// Patient files on a practice's scale (the benches' practice of 100 000
// patients), each beside its bare cost in the same run:
//   1. export of the first 1 000, 10 000 and 100 000 patients against
//      reading the same rows with prepared QSqlQuery statements and writing
//      the same bytes to a file;
//   2. import of those files into an empty installation against reading
//      the same rows back (as above) and inserting them with prepared
//      statements in one transaction.
// Targets: export <= 3x its bare cost, import <= 4x, and the cost per
// patient constant: its ratio to the bare cost at 100 000 at most 1.5x that
// at 1 000 (the raw milliseconds per patient are printed too).
// Every figure is printed with its target; the exit code is 1 on a miss.

#include "BenchReport.h"
#include "BenchTiming.h"
#include "PracticeDatabase.h"
#include "UserFolders.h"

#include "BuildMediatorDM.h"
#include "DBTables.h"
#include "DatabaseSetup.h"
#include "Edition.h"
#include "PatientExchangeDM.h"
#include "TableStore.h"

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <tuple>

namespace {

constexpr double ExportRatioTarget = 3;
constexpr double ImportRatioTarget = 4;
constexpr double PerPatientGrowthTarget = 1.5;
constexpr int Sizes[] = {1000, 10000, 100000};

// The bare reading of a patient's rows, one patient after another, as the
// export reads them; each patient's rows go to `sink` (nothing, or the
// bare import's inserts).
struct TRows {
    QList<QVariantList> Patients, Base, Journal, Exam, Links;
    void Clear() {
        Patients.clear();
        Base.clear();
        Journal.clear();
        Exam.clear();
        Links.clear();
    }
};

QSqlQuery Prepare(QSqlDatabase db, const QString& sql) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw Exception(query.lastError().text());
    return query;
}

void Read(QSqlQuery& query, const QVariantList& params, QList<QVariantList>& into) {
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
    if (!query.exec())
        throw Exception(query.lastError().text());
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        into << row;
    }
    query.finish();
}

void BareRead(QSqlDatabase patients, QSqlDatabase application, const QList<int>& ids, const std::function<void(const TRows&)>& sink) {
    QSqlQuery patient = Prepare(patients, "SELECT \"Patient id\", \"Birth date\", \"Sequence id\", \"First name\", \"Last name\", \"Test\" FROM Patient WHERE \"Patient id\" = ?");
    QSqlQuery base = Prepare(patients, "SELECT \"Patient id\", \"Risk id\", \"Examination\" FROM Base WHERE \"Patient id\" = ? ORDER BY \"Risk id\"");
    QSqlQuery journal = Prepare(patients, "SELECT \"Journal id\", \"Patient id\", \"Date\", \"Doctor\", \"Memo\" FROM Journal WHERE \"Patient id\" = ? ORDER BY \"Date\", \"Journal id\"");
    QSqlQuery exam = Prepare(patients, "SELECT \"Journal id\", \"Risk id\", \"Examination\", \"Treatment\", \"Transferred\" FROM Exam WHERE \"Journal id\" = ? ORDER BY \"Risk id\"");
    QSqlQuery link = Prepare(application, "SELECT l.\"JournalID\", l.\"GroupID\", l.\"ItemID\", g.\"Name\", i.\"Name\", i.\"Dose\" FROM ItemLink l "
                                          "JOIN ItemGroup g ON g.ID = l.GroupID JOIN Item i ON i.ID = l.ItemID WHERE l.JournalID = ?");
    TRows rows;
    for (const int id : ids) {
        rows.Clear();
        Read(patient, {id}, rows.Patients);
        Read(base, {id}, rows.Base);
        Read(journal, {id}, rows.Journal);
        for (const QVariantList& j : rows.Journal) {
            Read(exam, {j.at(0)}, rows.Exam);
            Read(link, {j.at(0)}, rows.Links);
        }
        sink(rows);
    }
}

void BareWrite(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(file.errorString());
    // Line by line, as a writer of records does.
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        end = end < 0 ? bytes.size() : end + 1;
        file.write(bytes.constData() + at, end - at);
        at = end;
    }
    file.flush();
}

// Reads the patients' rows from the source and inserts them with prepared
// statements, in one transaction per database.
void BareImport(QSqlDatabase source, QSqlDatabase sourceCalc, QSqlDatabase patients, QSqlDatabase application, const QList<int>& ids) {
    patients.transaction();
    application.transaction();
    QSqlQuery patient = Prepare(patients, "INSERT INTO Patient (\"Patient id\", \"Birth date\", \"Sequence id\", \"First name\", \"Last name\", \"Test\", \"Export\") VALUES (?, ?, ?, ?, ?, ?, 0)");
    QSqlQuery base = Prepare(patients, "INSERT INTO Base (\"Patient id\", \"Risk id\", \"Examination\") VALUES (?, ?, ?)");
    QSqlQuery journal = Prepare(patients, "INSERT INTO Journal (\"Journal id\", \"Patient id\", \"Date\", \"Doctor\", \"Memo\") VALUES (?, ?, ?, ?, ?)");
    QSqlQuery exam = Prepare(patients, "INSERT INTO Exam (\"Journal id\", \"Risk id\", \"Examination\", \"Treatment\", \"Transferred\") VALUES (?, ?, ?, ?, ?)");
    QSqlQuery link = Prepare(application, "INSERT INTO ItemLink (JournalID, GroupID, ItemID) VALUES (?, ?, ?)");
    auto insert = [](QSqlQuery& query, const QList<QVariantList>& list, int columns) {
        for (const QVariantList& row : list) {
            for (int c = 0; c < columns; ++c)
                query.bindValue(c, row.at(c));
            if (!query.exec())
                throw Exception(query.lastError().text());
        }
    };
    BareRead(source, sourceCalc, ids, [&](const TRows& rows) {
        insert(patient, rows.Patients, 6);
        insert(base, rows.Base, 3);
        insert(journal, rows.Journal, 5);
        insert(exam, rows.Exam, 5);
        insert(link, rows.Links, 3);
    });
    patients.commit();
    application.commit();
}

void EmptyPatients(TDatabase* patients, TDatabase* application) {
    application->ExecSql("DELETE FROM ItemLink WHERE JournalID > 1");
    for (const char* table : {"Patient", "Journal", "Base", "Exam"})
        patients->ExecSql(QStringLiteral("DELETE FROM \"%1\"").arg(table));
}

QString Ms(double ms) { return QString::number(ms, 'f', 1) + " ms"; }

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    PointUserFoldersInto(home.path());
    QApplication app(argc, argv);
    TBenchReport report(44, 40);
    try {
        SetEdition(TEdition::Combined);
        const TPracticeDatabase practice = PracticeDatabase();
        const QString run = home.path() + QStringLiteral("/run");
        UsePracticeCopy(practice, run, QStringLiteral("BenchCalc"));
        // The practice as it was generated, to read the rows back after the imports emptied the working copy.
        CopyPracticeDatabase(practice, run + "/source.db", run + "/sourcecalc.db");
        TMediatorDataModule mediator;
        mediator.ConnectDatabases(QStringLiteral("BenchCalc"), true);
        QSqlDatabase source = QSqlDatabase::addDatabase("QSQLITE", "BenchSource");
        source.setDatabaseName(run + "/source.db");
        QSqlDatabase sourceCalc = QSqlDatabase::addDatabase("QSQLITE", "BenchSourceCalc");
        sourceCalc.setDatabaseName(run + "/sourcecalc.db");
        if (!source.open() || !sourceCalc.open())
            throw Exception("cannot open the source practice");
        TPatientExchangeDataModule module(mediator.PatientDatabase, mediator.Database);
        const QList<int> all = module.AllPatientIds();
        double exportPerPatient[3] = {}, importPerPatient[3] = {}, exportRatio[3] = {}, importRatio[3] = {};
        for (int s = 0; s < 3; ++s) {
            const int size = std::min<int>(Sizes[s], int(all.size()));
            const QList<int> ids = all.mid(0, size);
            const QString file = run + QStringLiteral("/practice%1.vtq").arg(size);
            // 1. Export.
            TPatientExport exporter(&module);
            exporter.FileName = file;
            exporter.PatientIds = ids;
            // The smaller sizes are short enough to be disturbed: the median of three, in turns.
            const int repeats = size <= 10000 ? 3 : 1;
            QVector<double> oursTimes, bareTimes;
            QByteArray bytes;
            for (int r = 0; r < repeats; ++r) {
                TExchangeResult exported;
                oursTimes << Timed([&] { exported = exporter.Execute(); });
                if (!exported.Written)
                    throw Exception("the export failed: " + exported.Error);
                QFile written(file);
                written.open(QIODevice::ReadOnly);
                bytes = written.readAll();
                bareTimes << Timed([&] {
                    BareRead(source, sourceCalc, ids, [](const TRows&) {});
                    BareWrite(run + "/bare.vtq", bytes);
                });
            }
            std::sort(oursTimes.begin(), oursTimes.end());
            std::sort(bareTimes.begin(), bareTimes.end());
            const double ours = oursTimes.at(repeats / 2), bare = bareTimes.at(repeats / 2);
            exportPerPatient[s] = ours / size;
            exportRatio[s] = ours / bare;
            report.Figure(QStringLiteral("export %1 patients").arg(size), QStringLiteral("%1 (bare %2, %3x)").arg(Ms(ours), Ms(bare)).arg(ours / bare, 0, 'f', 2),
                          QStringLiteral("<= %1x").arg(ExportRatioTarget), ours <= ExportRatioTarget * bare);
            // 2. Import into an empty installation.
            EmptyPatients(mediator.PatientDatabase, mediator.Database);
            TPatientImport importer(&module);
            importer.FileName = file;
            TExchangeResult imported;
            const double oursImport = Timed([&] {
                if (!importer.CheckFile())
                    throw Exception(importer.CheckError);
                imported = importer.Execute();
            });
            if (imported.Subjects != size || !imported.Error.isEmpty())
                throw Exception(QStringLiteral("the import read %1 of %2: %3").arg(imported.Subjects).arg(size).arg(imported.Error));
            EmptyPatients(mediator.PatientDatabase, mediator.Database);
            mediator.PatientDatabase->Close();
            mediator.Database->Close();
            QSqlDatabase bareTarget = QSqlDatabase::addDatabase("QSQLITE", "BenchTarget");
            bareTarget.setDatabaseName(run + "/patients.db");
            QSqlDatabase bareCalc = QSqlDatabase::addDatabase("QSQLITE", "BenchTargetCalc");
            bareCalc.setDatabaseName(run + "/TavloCalc.db");
            bareTarget.open();
            bareCalc.open();
            const double bareImport = Timed([&] { BareImport(source, sourceCalc, bareTarget, bareCalc, ids); });
            bareTarget.close();
            bareCalc.close();
            bareTarget = QSqlDatabase();
            bareCalc = QSqlDatabase();
            QSqlDatabase::removeDatabase("BenchTarget");
            QSqlDatabase::removeDatabase("BenchTargetCalc");
            mediator.Database->Open();
            mediator.PatientDatabase->Open();
            importPerPatient[s] = oursImport / size;
            importRatio[s] = oursImport / bareImport;
            report.Figure(QStringLiteral("import %1 patients").arg(size),
                          QStringLiteral("%1 (bare %2, %3x)").arg(Ms(oursImport), Ms(bareImport)).arg(oursImport / bareImport, 0, 'f', 2),
                          QStringLiteral("<= %1x").arg(ImportRatioTarget), oursImport <= ImportRatioTarget * bareImport);
            // The practice back for the next size's export.
            mediator.PatientDatabase->Close();
            mediator.Database->Close();
            CopyPracticeDatabase(practice, run + "/patients.db", run + "/TavloCalc.db");
            mediator.Database->Open();
            mediator.PatientDatabase->Open();
        }
        // The database's own cost per row grows with the file (more pages
        // than its cache holds), for the bare statements as much as for
        // ours: what must stay constant is ours against the bare cost of the
        // same rows. The raw figures are printed beside it.
        for (const auto& [name, perPatient, ratio] : {std::tuple<const char*, double*, double*>{"export", exportPerPatient, exportRatio},
                                                      std::tuple<const char*, double*, double*>{"import", importPerPatient, importRatio}}) {
            const double growth = ratio[2] / ratio[0];
            report.Figure(QStringLiteral("%1 cost per patient vs bare, 100 000 / 1 000").arg(name),
                          QStringLiteral("%1x / %2x (%3x)").arg(ratio[2], 0, 'f', 2).arg(ratio[0], 0, 'f', 2).arg(growth, 0, 'f', 2),
                          QStringLiteral("<= %1x").arg(PerPatientGrowthTarget), growth <= PerPatientGrowthTarget);
            std::printf("  %s ms per patient at 1 000 / 10 000 / 100 000: %.3f / %.3f / %.3f\n", name, perPatient[0], perPatient[1], perPatient[2]);
        }
    } catch (const Exception& e) {
        std::fprintf(stderr, "exchange bench: %s\n", qPrintable(e.Message()));
        return 2;
    }
    return report.Summary();
}
