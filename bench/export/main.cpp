// The complete export of the benches' practice (100 000 patients) beside
// the bare copy of the same rows in the same run: a new file made from the
// same template, both databases attached, and one INSERT ... SELECT per
// table (the same filters and variant) in one transaction. The export does
// more than that (its private file beside the target, a transaction per
// table with the progress between them, the file synced and moved into
// place); target: at most 3x the bare copy. The median of three runs of
// each, in turns. The figure is printed with its target; the exit code is
// 1 on a miss.

#include "BenchReport.h"
#include "BenchTiming.h"
#include "PracticeDatabase.h"

#include "BuildMediatorDM.h"
#include "DBTables.h"
#include "DatabaseSetup.h"
#include "Edition.h"
#include "MorlenTables.h"
#include "PatientCompleteExchangeDM.h"
#include "TableStore.h"
#include "UserFolders.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr double RatioTarget = 3;
constexpr int Repeats = 3;

void Exec(QSqlQuery& query, const QString& sql) {
    if (!query.exec(sql))
        throw Exception(sql + ": " + query.lastError().text());
}

// The bare copy: the template's tables, then every table's rows by SQLite
// alone, in one transaction.
void BareCopy(const TTvPatientCompleteExchangeDataModule& module, const QString& target) {
    QFile::remove(target);
    QFile script(module.TemplateFileName);
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Exception("cannot read " + module.TemplateFileName);
    QTextStream in(&script);
    const QStringList statements = SplitSqlScript(in.readAll());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "BareCopy");
        db.setDatabaseName(target);
        if (!db.open())
            throw Exception(db.lastError().text());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            Exec(query, statement);
        Exec(query, QStringLiteral("ATTACH DATABASE '%1' AS patients").arg(MediatorDataModule->PatientDatabase->FileName()));
        Exec(query, QStringLiteral("ATTACH DATABASE '%1' AS application").arg(MediatorDataModule->Database->FileName()));
        Exec(query, "BEGIN");
        for (const auto& copy : module.Copies()) {
            QString where;
            if (copy.Table == "ItemGroup" || copy.Table == "Item")
                where = copy.Table == "Item" ? " WHERE ID > 1" : " WHERE ID > 2";
            else if (copy.Table == "ItemLink")
                where = " WHERE JournalID <> 1";
            const QString schema = copy.Source == MediatorDataModule->PatientDatabase ? "patients" : "application";
            Exec(query, QStringLiteral("INSERT INTO \"%1\" SELECT * FROM %2.\"%3\"%4").arg(copy.Table, schema, copy.SourceTable, where));
        }
        Exec(query, "COMMIT");
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase("BareCopy");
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
        QDir().mkpath(run + "/exports");
        CopyPracticeDatabase(practice, run + "/patients.db", run + "/TavloCalc.db");
        Session().AddAlias(QStringLiteral("BenchCalc"), {"TYPE=SQLITE", "PATH=" + run, "DATABASE NAME=TavloCalc.db"});
        Session().AddAlias(PatientAliasName, {"TYPE=SQLITE", "PATH=" + run, "DATABASE NAME=patients.db"});
        TMediatorDataModule mediator;
        mediator.ConnectDatabases(QStringLiteral("BenchCalc"), true);
        TTvPatientCompleteExchangeDataModule module(mediator.PatientDatabase, mediator.Database, mediator.DiabetesSwitch->CurrentSuffix());
        const QString target = run + "/exports/" + TTvPatientCompleteExchangeDataModule::ExportFileName;
        QList<double> oursTimes, bareTimes;
        TCompleteExportResult result;
        for (int r = 0; r < Repeats; ++r) {
            oursTimes << Timed([&] { result = module.Export(target); });
            if (!result.Written)
                throw Exception("the export failed: " + result.Error);
            bareTimes << Timed([&] { BareCopy(module, run + "/bare.db"); });
        }
        const double ours = Median(oursTimes), bare = Median(bareTimes);
        qint64 rows = 0;
        for (const auto& table : result.Tables)
            rows += table.second;
        report.Info("rows exported", QString::number(rows));
        report.Info("export file", QStringLiteral("%1 MB").arg(QFileInfo(target).size() / 1e6, 0, 'f', 1));
        report.Figure(QStringLiteral("complete export %1 patients").arg(result.Tables.first().second),
                      QStringLiteral("%1 (bare %2, %3x)").arg(Ms(ours), Ms(bare)).arg(ours / bare, 0, 'f', 2),
                      QStringLiteral("<= %1x").arg(RatioTarget), ours <= RatioTarget * bare);
    } catch (const Exception& e) {
        std::fprintf(stderr, "export bench: %s\n", qPrintable(e.Message()));
        return 2;
    }
    return report.Summary();
}
