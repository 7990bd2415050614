// The journal module on a practice's scale (100 000 patients, 1 000 000
// examinations), against bare QSqlQuery reading and writing the same rows in
// the same run:
//   1. opening the material module (country, journal, a calculation);
//   2. moving to a patient, with JournalChanged refilling the calculation's
//      copy of the journal (a real journal module);
//   3. inserting an examination with its transferred values and items;
//   4. posting one examination value (the copy refilled after it);
//   5. deleting a patient with 10 examinations;
//   6. peak memory of the run.
// Every figure is printed with its target; the exit code is 1 on a miss.

#include "BenchReport.h"
#include "BenchTiming.h"
#include "PeakMemory.h"
#include "UserFolders.h"
#include "PracticeDatabase.h"

#include "BuildMediatorDM.h"
#include "Edition.h"
#include "JournalCalculation.h"
#include "MorlenTables.h"
#include "TableStore.h"
#include "TvConvertField.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"
#include "TvWorkMaterialDM.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Besides its ratio, the patient move has an absolute target: its median time must not exceed 2
// ms.
constexpr double MoveMsTarget = 2;
// Every figure's median may be at most this many times the bare statements' median for the same
// step.
constexpr double RatioTarget = 5;
// The peak figure also requires a reading above zero, so a failed memory reading counts as a miss.
constexpr double PeakMbTarget = 400;
// Each move is timed once for the module and once for a bare read of a different patient, giving
// 300 samples a side.
constexpr int Moves = 300;
// Used by both the insert and the post steps, each of which takes 25 samples a side.
constexpr int Writes = 25;
constexpr int Deletes = 10;
// Every patient with ten examinations of four values each; no drug links,
// the bench adds the ones it needs.
constexpr int ExamsPerPatient = 10;
// Fewest and most examinations are both 10, so every patient has exactly ten, which the delete
// step checks before each deletion; the four exam risks are the values the bare insert writes per
// new examination.
const TPracticeOptions JournalPractice{.Name = QStringLiteral("journal"),
                                       .FewestExaminations = ExamsPerPatient,
                                       .MostExaminations = ExamsPerPatient,
                                       .BaseRisks = {7, 8},
                                       .ExamRisks = {1, 2, 3, 4},
                                       .DrugLinks = false};

// Three decimals, because a move is measured against a 2 ms target.
QString Ms(double ms) { return QString::number(ms, 'f', 3) + " ms"; }

// ---------------------------------------------------------------- the calculation's stand-in

// What the journal asks of a calculation, without calculating: the model's
// risks (Risks_P of model 1 with the shared columns) and a real journal
// module as its copy, so the copy's refill is measured.
class TBenchCalculation : public TJournalCalculation {
public:
    // Shared reads the Risks table unfiltered, while Risks reads Risks_P with declared fields;
    // Shared is opened first because the three lookup fields of Risks resolve their values from it
    // by Risk id.
    TBenchCalculation() {
        const QString application = MediatorDataModule->Database->DatabaseName();
        Shared.SetDatabaseName(application);
        Shared.SetTableName(QStringLiteral("Risks"));
        Shared.Open();
        Risks.SetDatabaseName(application);
        Risks.SetTableName(QStringLiteral("Risks_P"));
        new TIntegerField(&Risks, QStringLiteral("Risk id"));
        new TBooleanField(&Risks, QStringLiteral("Visible"));
        new TBooleanField(&Risks, QStringLiteral("Enabled"));
        new TIntegerField(&Risks, QStringLiteral("CalcID"));
        // The key on both sides is Risk id, and each lookup returns the Shared column that has the
        // field's own name.
        const auto lookup = [&](TField* field) {
            field->SetLookupDataSet(&Shared);
            field->KeyFields = field->LookupKeyFields = QStringLiteral("Risk id");
            field->LookupResultField = field->FieldName();
        };
        lookup(new TSmallintField(&Risks, QStringLiteral("Group"), TFieldKind::fkLookup));
        lookup(new TBooleanField(&Risks, QStringLiteral("Obsolete"), TFieldKind::fkLookup));
        lookup(new TStringField(&Risks, QStringLiteral("Default"), 50, TFieldKind::fkLookup));
        Risks.SetFilter(QStringLiteral("CalcID = 1"));
        Risks.SetFiltered(true);
        Risks.Open();
        // The copy is a real journal module from the copy factory, so the refill that
        // JournalChanged triggers does real work.
        Copy.reset(static_cast<TTvWorkJournalDataModule*>(JournalCopyFactory()(nullptr)));
    }
    // The copy is released in the body, before any of the risk tables are destroyed.
    ~TBenchCalculation() override { Copy.reset(); }
    TJournalDataModuleBase* JournalCopy() const override { return Copy.get(); }
    // Recalculation and dependents are no-ops, so only the journal's work and its copy's refill
    // are timed.
    void Recalculate() override {}
    void UpdateDependents(int) override {}
    // The interface is const but hands out a mutable table, hence the cast.
    TMlRiskTable* ModelRisks() const override { return const_cast<TMlRiskTable*>(&Risks); }
    int ModelId() const override { return 1; }

    TMlRiskTable Shared, Risks;
    std::unique_ptr<TTvWorkJournalDataModule> Copy;
};

class TBenchMaterial : public TTvWorkMaterialDataModule {
protected:
    TJournalCalculation* CreateCalculateData() override { return new TBenchCalculation(); }
};

// ---------------------------------------------------------------- the baseline

// Bare statements on a connection of their own to the same files.
class TBare {
public:
    // Two fixed connection names are used, so only one TBare can exist at a time.
    TBare(const QString& patients, const QString& application) {
        Open(QStringLiteral("bench-bare-patients"), patients);
        Open(QStringLiteral("bench-bare-application"), application);
    }
    // database(name, false) looks a connection up without reopening it, so close and
    // removeDatabase act only on what the constructor opened.
    ~TBare() {
        for (const QString& name : {QStringLiteral("bench-bare-patients"), QStringLiteral("bench-bare-application")}) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
    // Both accessors look the connection up by name without opening it.
    QSqlDatabase Patients() const { return QSqlDatabase::database(QStringLiteral("bench-bare-patients"), false); }
    QSqlDatabase Application() const { return QSqlDatabase::database(QStringLiteral("bench-bare-application"), false); }

    // Every row of the statement, each value read.
    int Read(QSqlDatabase db, const QString& sql, const QVariantList& params = {}) {
        // The statement is prepared once per connection and SQL text, and parameters are bound by
        // position.
        QSqlQuery& q = Prepared(db, sql);
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params[i]);
        if (!q.exec())
            throw Exception(q.lastError().text());
        int rows = 0;
        // Every value of every row is fetched into a reused buffer, so the cost of converting
        // values is counted like a real reader's; the result is the row count.
        const int columns = q.record().count();
        QVector<QVariant> values(columns);
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                values[c] = q.value(c);
            ++rows;
        }
        q.finish();
        return rows;
    }
    // Returns the first column of every row as an int, in the statement's order.
    QList<int> Ints(QSqlDatabase db, const QString& sql, const QVariantList& params) {
        QSqlQuery& q = Prepared(db, sql);
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params[i]);
        if (!q.exec())
            throw Exception(q.lastError().text());
        QList<int> values;
        while (q.next())
            values << q.value(0).toInt();
        q.finish();
        return values;
    }
    void Exec(QSqlDatabase db, const QString& sql, const QVariantList& params = {}) {
        QSqlQuery& q = Prepared(db, sql);
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params[i]);
        if (!q.exec())
            throw Exception(q.lastError().text());
        q.finish();
    }

    // What the journal shows of a patient and the copy the calculation gets:
    // the patient's examinations, base values, the first examination's values
    // and items; the patient row, and the values of every examination.
    void ReadPatient(int patient) {
        // The ordered reads match what the journal shows; the repeated unordered reads of Patient,
        // Journal, Base and every Exam match the calculation's copy.
        QSqlDatabase p = Patients();
        const QList<int> journals = Ints(p, "SELECT \"Journal id\" FROM Journal WHERE \"Patient id\" = ? "
                                            "ORDER BY \"Patient id\", Date, \"Journal id\"", {patient});
        Read(p, "SELECT * FROM Journal WHERE \"Patient id\" = ? ORDER BY \"Patient id\", Date, \"Journal id\"", {patient});
        Read(p, "SELECT * FROM Base WHERE \"Patient id\" = ? ORDER BY \"Patient id\", \"Risk id\"", {patient});
        // If the patient has no journal, value(0) yields 0 and the first-examination reads return
        // no rows.
        const int first = journals.value(0);
        Read(p, "SELECT * FROM Exam WHERE \"Journal id\" = ? ORDER BY \"Journal id\", \"Risk id\"", {first});
        Read(Application(), "SELECT * FROM ItemLink WHERE JournalID = ?", {first});
        Read(p, "SELECT * FROM Patient WHERE \"Patient id\" = ?", {patient});
        Read(p, "SELECT * FROM Journal WHERE \"Patient id\" = ?", {patient});
        Read(p, "SELECT * FROM Base WHERE \"Patient id\" = ?", {patient});
        for (int journal : journals)
            Read(p, "SELECT * FROM Exam WHERE \"Journal id\" = ?", {journal});
    }

private:
    void Open(const QString& name, const QString& file) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // The five-second busy timeout lets these statements wait while the program's own store
        // holds a lock on the same files.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open())
            throw Exception(file + ": " + db.lastError().text());
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=FULL")); // as the store writes
    }
    // The cache key joins connection name and SQL with a newline, so identical SQL on the two
    // connections gets separate prepared queries; a failed prepare throws.
    QSqlQuery& Prepared(QSqlDatabase db, const QString& sql) {
        const QString key = db.connectionName() + QLatin1Char('\n') + sql;
        auto it = FQueries.find(key);
        if (it == FQueries.end()) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.prepare(sql))
                throw Exception(q.lastError().text());
            it = FQueries.insert(key, q);
        }
        return *it;
    }
    QHash<QString, QSqlQuery> FQueries;
};

// ---------------------------------------------------------------- measurements

struct TTimes {
    QVector<double> Ours, Bare;
    // A bare median of zero gives a ratio of 0 instead of dividing by it.
    double Ratio() const { return Median(Bare) > 0 ? Median(Ours) / Median(Bare) : 0; }
};

// The time figure is added only for a positive target, which among the steps only the move passes.
void Report(TBenchReport& report, const QString& name, const TTimes& times, double msTarget = 0) {
    const double ours = Median(times.Ours), ratio = times.Ratio();
    report.Figure(name + ": ratio", QStringLiteral("%1 (%2 vs bare %3)").arg(QString::number(ratio, 'f', 2) + "x", Ms(ours),
                                                                          Ms(Median(times.Bare))),
                  "<= " + QString::number(RatioTarget) + "x", ratio <= RatioTarget);
    if (msTarget > 0)
        report.Figure(name + ": time", Ms(ours), "<= " + Ms(msTarget), ours <= msTarget);
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is used only when no platform is set, so the bench runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    // User folders point into the temporary home before the application starts, so nothing is
    // written to the real profile.
    PointUserFoldersInto(home.path());
    QApplication application(argc, argv);
    TBenchReport report(40, 36);
    try {
        SetEdition(TEdition::Combined);
        // The cached practice, copied so the run's writes leave it as generated.
        const TPracticeDatabase practice = PracticeDatabase(JournalPractice);
        const QString run = home.path() + QStringLiteral("/run");
        // Both the module, through the BenchCalc alias, and TBare work on this copy.
        UsePracticeCopy(practice, run, QStringLiteral("BenchCalc"));
        TBare bare(run + QStringLiteral("/patients.db"), run + QStringLiteral("/TavloCalc.db"));
        // The treatment items of the examinations the bench inserts after.
        {
            QSqlDatabase app = bare.Application();
            // One transaction holds all the added item links. Patients run 1, 98, 195 and so on;
            // for p = 98 the JournalID is 2 + 980 - 1 = 981.
            app.transaction();
            for (int p = 1; p <= JournalPractice.Patients; p += 97)
                bare.Exec(app, "INSERT INTO ItemLink (JournalID, GroupID, ItemID) VALUES (?, 3, 2)",
                          {2 + p * ExamsPerPatient - 1});
            app.commit();
        }

        TMediatorDataModule mediator;
        mediator.ConnectDatabases(QStringLiteral("BenchCalc"), true);

        // 1. Opening.
        TTimes open;
        std::unique_ptr<TBenchMaterial> material;
        // Three rounds; the previous module is destroyed and the new one constructed outside the
        // timing, so only CreateModules and the language selection are timed.
        for (int i = 0; i < 3; ++i) {
            material.reset();
            open.Bare << Timed([&] {
                // The bare opening reads the whole patient table and patient 1's journal and copy.
                bare.Read(bare.Patients(), "SELECT rowid, * FROM Patient");
                bare.ReadPatient(1);
            });
            auto made = std::make_unique<TBenchMaterial>();
            open.Ours << Timed([&] {
                made->CreateModules();
                made->CountryData->SelectLanguage(QStringLiteral("en/gb"));
            });
            material = std::move(made);
        }
        Report(report, "open the material module", open);
        // The journal of the last module built is the one the later steps use.
        TXTvWorkJournalDataModule* journal = material->JournalData;
        for (TMlTable* table : {journal->Patient, journal->Journal, journal->Base, journal->Exam, journal->JournalLink})
            table->OnReconcileError = nullptr; // a failed write raises instead of asking no one
        // A wrong patient count stops the run before anything is timed.
        if (journal->Patient->RecordCount() != JournalPractice.Patients)
            throw Exception(QStringLiteral("the practice has %1 patients").arg(journal->Patient->RecordCount()));

        // 2. Moving to a patient.
        TTimes move;
        for (int i = 0; i < Moves; ++i) {
            // Each move takes a spread-out record number: i = 0 gives 14 and i = 1 gives 7933; the
            // bare side follows its own sequence (i = 0 gives 78).
            const int recNo = 1 + int((quint64(i) * 7919 + 13) % JournalPractice.Patients);
            move.Ours << Timed([&] { journal->Patient->SetRecNo(recNo); });
            const int other = 1 + int((quint64(i) * 104729 + 77) % JournalPractice.Patients);
            move.Bare << Timed([&] { bare.ReadPatient(other); });
        }
        Report(report, "patient move + JournalChanged", move, MoveMsTarget);

        // 3. A new examination with its values and items.
        TTimes insert;
        for (int i = 0; i < Writes; ++i) {
            // Patients 98, 195 and so on up to 2426; the bare side works on the patient 50 records
            // further on.
            const int patient = 1 + 97 * (i + 1);
            journal->Patient->SetRecNo(patient);
            // Only Insert() is timed; the module adds the transferred values and items on its own.
            insert.Ours << Timed([&] { journal->Journal->Insert(); });
            const int other = patient + 50;
            insert.Bare << Timed([&] {
                QSqlDatabase p = bare.Patients(), a = bare.Application();
                const QList<int> journals =
                    bare.Ints(p, "SELECT \"Journal id\" FROM Journal WHERE \"Patient id\" = ? "
                                 "ORDER BY \"Patient id\", Date, \"Journal id\"", {other});
                // Both files are written in their own transactions, which are committed before the
                // patient is reread, as the journal would refill.
                p.transaction();
                a.transaction();
                bare.Exec(p, "INSERT INTO Journal (\"Patient id\", Date, CalcID) VALUES (?, ?, 1)", {other, 50000.0});
                // With no parameters, Ints returns the new journal row's id from the same
                // connection.
                const int id = bare.Ints(p, "SELECT last_insert_rowid()", {}).value(0);
                bare.Read(p, "SELECT * FROM Exam WHERE \"Journal id\" = ?", {journals.last()});
                for (int risk : JournalPractice.ExamRisks)
                    bare.Exec(p, "INSERT INTO Exam (\"Journal id\", \"Risk id\", Examination, Treatment, Transferred) "
                                 "VALUES (?, ?, 120, 120, 1)", {id, risk});
                bare.Read(a, "SELECT * FROM ItemLink WHERE JournalID = ?", {journals.last()});
                bare.Exec(a, "INSERT INTO ItemLink (JournalID, GroupID, ItemID) VALUES (?, 3, 2)", {id});
                p.commit();
                a.commit();
                bare.ReadPatient(other);
            });
        }
        Report(report, "insert an examination", insert);

        // 4. One examination value posted.
        TTimes post;
        for (int i = 0; i < Writes; ++i) {
            // Patients 90, 179 and so on; the timed part edits the first examination value of the
            // patient's last journal and posts it.
            const int patient = 1 + 89 * (i + 1);
            journal->Patient->SetRecNo(patient);
            journal->Journal->Last();
            journal->Exam->First();
            post.Ours << Timed([&] {
                journal->Exam->Edit();
                journal->ExamExaminationView->SetAsFloat(130 + i);
                journal->Exam->Post();
            });
            const int other = patient + 40;
            post.Bare << Timed([&] {
                QSqlDatabase p = bare.Patients();
                // This query has no ORDER BY, so last() is simply the last journal row returned.
                const QList<int> journals =
                    bare.Ints(p, "SELECT \"Journal id\" FROM Journal WHERE \"Patient id\" = ?", {other});
                bare.Exec(p, "UPDATE Exam SET Examination = ? WHERE \"Journal id\" = ? AND \"Risk id\" = 1",
                          {130 + i, journals.last()});
                bare.ReadPatient(other);
            });
        }
        Report(report, "post one examination value", post);

        // 5. A patient with 10 examinations deleted.
        TTimes remove;
        for (int i = 0; i < Deletes; ++i) {
            // Patients 60000, 60211 and so on up to 61899; the bare side deletes 60100, 60311 and
            // so on, which never meet them at a spacing of 211.
            const int patient = 60000 + 211 * i;
            if (!journal->Patient->Locate(QStringLiteral("Patient id"), patient))
                throw Exception(QStringLiteral("patient %1 is missing").arg(patient));
            // Without exactly ten examinations the figure would not be the one named, so the run
            // stops.
            if (journal->Journal->RecordCount() != ExamsPerPatient)
                throw Exception(QStringLiteral("patient %1 has %2 examinations").arg(patient).arg(journal->Journal->RecordCount()));
            remove.Ours << Timed([&] { journal->Patient->Delete(); });
            const int other = patient + 100;
            remove.Bare << Timed([&] {
                QSqlDatabase p = bare.Patients(), a = bare.Application();
                p.transaction();
                a.transaction();
                const QList<int> journals =
                    bare.Ints(p, "SELECT \"Journal id\" FROM Journal WHERE \"Patient id\" = ?", {other});
                // Each examination's values and item links go first, then the patient's journals,
                // base values and the patient row, all in two transactions.
                for (int id : journals) {
                    bare.Exec(p, "DELETE FROM Exam WHERE \"Journal id\" = ?", {id});
                    bare.Exec(a, "DELETE FROM ItemLink WHERE JournalID = ?", {id});
                }
                bare.Exec(p, "DELETE FROM Journal WHERE \"Patient id\" = ?", {other});
                bare.Exec(p, "DELETE FROM Base WHERE \"Patient id\" = ?", {other});
                bare.Exec(p, "DELETE FROM Patient WHERE \"Patient id\" = ?", {other});
                p.commit();
                a.commit();
                // Reading the next patient matches the journal showing another patient after the
                // deletion.
                bare.ReadPatient(other + 1);
            });
        }
        Report(report, "delete a patient with 10 examinations", remove);

        // The module is released before the reading, which is taken from the process high-water
        // mark and so still covers the whole run.
        material.reset();
        const double peakMb = PeakMemoryKb() / 1024.0;
        report.Figure("peak memory (VmHWM)", QString::number(peakMb, 'f', 1) + " MB",
                      "< " + QString::number(PeakMbTarget) + " MB", peakMb > 0 && peakMb < PeakMbTarget);
    } catch (const std::exception& e) {
        // A failure exits with 1 and no summary; otherwise the summary decides the exit code.
        std::printf("bench failed: %s\n", e.what());
        return 1;
    }
    return report.Summary();
}
