/*
 * Builds a combined-edition test setup: a seed database, a mediator that connects the application
 * and patient databases through an alias, and a patient exchange module bound to both. Reset must
 * run before the Add helpers, because AddPatient reads the base defaults from Module, which only
 * Reset creates. Each Add helper inserts one row and reads back the newest id with MAX.
 * FillPractice uses them to lay out a fixed practice, and Snapshot renders every patient tree as
 * text lines ordered by key, so two installations can be compared. Select throws an Exception
 * naming the SQL whenever a query fails.
 */
#pragma once
// The exchange tests run on the seed of the application database and the
// patient database the mediator makes at first start. A small practice:
// patients with base values, several examinations (two of them on one day,
// one without a date), notes with line breaks and Danish letters, values
// and treatment items.

#include "Application.h"
#include "BuildMediatorDM.h"
#include "DBTables.h"
#include "DateTime.h"
#include "Edition.h"
#include "PatientExchangeDM.h"
#include "TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <memory>

class TExchangeFixture {
public:
    // The alias name is derived from name, so "Exchange" gives "ExchangeAlias". Module stays empty
    // until Reset.
    explicit TExchangeFixture(const QString& name) {
        SetEdition(TEdition::Combined);
        Seed = std::make_unique<TSeedDatabase>(name);
        Mediator = std::make_unique<TMediatorDataModule>();
        FAlias = name + QStringLiteral("Alias");
    }

    // Both databases as at first start, the practice's patients not yet there.
    void Reset() {
        // The module was built on both databases, so it is dropped before they close and is made
        // again at the end.
        Module.reset();
        Mediator->Database->Close();
        Mediator->PatientDatabase->Close();
        Seed->Reset();
        Mediator->ConnectDatabases(FAlias, true);
        // Doctors is cleared here but not in EmptyPatients.
        for (const char* table : {"Patient", "Journal", "Base", "Exam", "Doctors"})
            Patients()->ExecSql(QStringLiteral("DELETE FROM \"%1\"").arg(table));
        // Dropping FailExam keeps a trigger of that name in the patient database from carrying
        // into the next test.
        Patients()->ExecSql(QStringLiteral("DROP TRIGGER IF EXISTS FailExam"));
        Module = std::make_unique<TPatientExchangeDataModule>(Patients(), Application());
    }

    TDatabase* Patients() const { return Mediator->PatientDatabase; }
    TDatabase* Application() const { return Mediator->Database; }

    // Parameters are bound by position. Each row holds its column values in select order, and a
    // query with no rows gives an empty list.
    QList<QVariantList> Select(TDatabase* db, const QString& sql, const QVariantList& params = {}) {
        QSqlQuery query(db->Connection());
        query.prepare(sql);
        for (int i = 0; i < params.size(); ++i)
            query.bindValue(i, params.at(i));
        if (!query.exec())
            throw Exception(QStringLiteral("%1: %2").arg(sql, query.lastError().text()));
        QList<QVariantList> rows;
        while (query.next()) {
            QVariantList row;
            for (int c = 0; c < query.record().count(); ++c)
                row << query.value(c);
            rows << row;
        }
        return rows;
    }

    int AddPatient(const QString& first, const QString& last, TDateTime birth, const QString& seq, bool mark = false) {
        Patients()->ExecSql(QStringLiteral("INSERT INTO \"Patient\" (\"Birth date\", \"Sequence id\", \"First name\", \"Last name\", "
                                           "\"Export\", \"Test\") VALUES (?, ?, ?, ?, ?, 0)"),
                            {birth, seq, first, last, mark ? 1 : 0});
        // The highest id is the row just inserted only as long as ids grow and nothing else writes
        // in between.
        const int id = Select(Patients(), QStringLiteral("SELECT MAX(\"Patient id\") FROM \"Patient\"")).first().at(0).toInt();
        // Every base value the installation knows, as a new patient gets them.
        int n = 0;
        // Every third base value is a typed null and the others are 1.25 times the incremented
        // counter. The ternary's condition runs n++ before either branch, so the values go 1.25,
        // 2.5, null, 5.0, 6.25, null and so on.
        for (const auto& base : Module->BaseDefaults())
            Patients()->ExecSql(QStringLiteral("INSERT INTO \"Base\" (\"Patient id\", \"Risk id\", \"Examination\") VALUES (?, ?, ?)"),
                                {id, base.RiskId, n++ % 3 == 2 ? QVariant(QMetaType::fromType<double>()) : QVariant(1.25 * n)});
        return id;
    }

    // date may be a null QVariant, which gives an examination without a date.
    int AddExamination(int patientId, const QVariant& date, const QString& doctor, const QString& memo) {
        Patients()->ExecSql(QStringLiteral("INSERT INTO \"Journal\" (\"Patient id\", \"Date\", \"Doctor\", \"Memo\") VALUES (?, ?, ?, ?)"),
                            {patientId, date, doctor, memo});
        return Select(Patients(), QStringLiteral("SELECT MAX(\"Journal id\") FROM \"Journal\"")).first().at(0).toInt();
    }

    // Transferred is stored as 1 or 0.
    void AddValue(int journalId, int riskId, const QVariant& examination, const QVariant& treatment, bool transferred = false) {
        Patients()->ExecSql(QStringLiteral("INSERT INTO \"Exam\" (\"Journal id\", \"Risk id\", \"Examination\", \"Treatment\", \"Transferred\") "
                                           "VALUES (?, ?, ?, ?, ?)"),
                            {journalId, riskId, examination, treatment, transferred ? 1 : 0});
    }

    // Treatment items go into the application database's ItemLink, keyed by journal id, not into
    // the patient database.
    void AddItem(int journalId, int groupId, int itemId) {
        Application()->ExecSql(QStringLiteral("INSERT INTO \"ItemLink\" (\"JournalID\", \"GroupID\", \"ItemID\") VALUES (?, ?, ?)"),
                               {journalId, groupId, itemId});
    }

    // Three patients; the first with three examinations (two on one day),
    // a note with line breaks and Danish letters and treatment items.
    void FillPractice() {
        // A null of type double stands for a missing value wherever a value or a date is left
        // empty.
        const QVariant noValue(QMetaType::fromType<double>());
        const int a = AddPatient(QString::fromUtf8("Søren"), QString::fromUtf8("Ærø"), EncodeDate(1961, 3, 15), "1234");
        // The memo holds CRLF line breaks, Danish letters, a run of 90 'x' and a trailing space.
        const int j1 = AddExamination(a, EncodeDate(2020, 1, 10), "Lind",
                                      QString::fromUtf8("Blodtryk højt.\r\nRygning: stoppet å følge op.\r\n") + QString(90, 'x') + " ");
        AddValue(j1, 1, 165.0, 135.0, true);
        AddValue(j1, 2, 6.8, 5.0);
        AddValue(j1, 3, -0.25, noValue);
        AddItem(j1, 3, 3);
        AddItem(j1, 3, 5);
        // j2 and j3 share a date, so Snapshot orders them by journal id.
        const int j2 = AddExamination(a, EncodeDate(2021, 2, 2), "Lind", QString());
        AddValue(j2, 1, 150.0, 135.0);
        const int j3 = AddExamination(a, EncodeDate(2021, 2, 2), QString::fromUtf8("Ørsted"), "Second on the day");
        AddValue(j3, 1, 148.0, 130.0);
        AddItem(j3, 3, 4);
        // The second patient is marked for export, and her only examination, just below, has no
        // date.
        const int b = AddPatient("Deda", "Zoradu", EncodeDate(1998, 12, 24), "0002", true);
        const int j4 = AddExamination(b, noValue, "Moe", QString());
        AddValue(j4, 2, 4.5, 4.5);
        // The third patient has an empty sequence id and no examinations.
        AddPatient("Bo", "Dahl", EncodeDate(1950, 4, 2), "");
    }

    // Every patient row with its rows, by key (not by id): equal for two
    // installations that hold the same patients.
    QStringList Snapshot() {
        QStringList lines;
        // Nulls print as "null", so a null stays distinct from an empty string.
        auto text = [](const QVariant& v) { return v.isNull() ? QStringLiteral("null") : v.toString(); };
        // Ids are left out of every line and used only to find child rows. Patients are ordered by
        // birth date and sequence id, and journals by date and then id, so two databases with
        // different ids give equal lines.
        for (const QVariantList& p : Select(Patients(), QStringLiteral("SELECT \"Patient id\", \"Birth date\", \"Sequence id\", \"First name\", "
                                                                       "\"Last name\", \"Test\", \"Export\" FROM \"Patient\" "
                                                                       "ORDER BY \"Birth date\", \"Sequence id\""))) {
            lines << QStringLiteral("P %1|%2|%3|%4|%5|%6").arg(text(p[1]), text(p[2]), text(p[3]), text(p[4]), text(p[5]), text(p[6]));
            for (const QVariantList& b : Select(Patients(), QStringLiteral("SELECT \"Risk id\", \"Examination\" FROM \"Base\" WHERE \"Patient id\" = ? "
                                                                           "ORDER BY \"Risk id\""), {p[0]}))
                lines << QStringLiteral("  B %1|%2").arg(text(b[0]), text(b[1]));
            for (const QVariantList& j : Select(Patients(), QStringLiteral("SELECT \"Journal id\", \"Date\", \"Doctor\", \"Memo\" FROM \"Journal\" "
                                                                           "WHERE \"Patient id\" = ? ORDER BY \"Date\", \"Journal id\""), {p[0]})) {
                lines << QStringLiteral("  J %1|%2|%3").arg(text(j[1]), text(j[2]), text(j[3]));
                for (const QVariantList& e : Select(Patients(), QStringLiteral("SELECT \"Risk id\", \"Examination\", \"Treatment\", \"Transferred\" "
                                                                               "FROM \"Exam\" WHERE \"Journal id\" = ? ORDER BY \"Risk id\""), {j[0]}))
                    lines << QStringLiteral("    E %1|%2|%3|%4").arg(text(e[0]), text(e[1]), text(e[2]), text(e[3]));
                // Treatment items are read from the application database by the patient database's
                // journal id.
                for (const QVariantList& t : Select(Application(), QStringLiteral("SELECT \"GroupID\", \"ItemID\" FROM \"ItemLink\" WHERE \"JournalID\" = ? "
                                                                                  "ORDER BY \"GroupID\", \"ItemID\""), {j[0]}))
                    lines << QStringLiteral("    T %1|%2").arg(text(t[0]), text(t[1]));
            }
        }
        return lines;
    }

    // The installation's patients gone, as on a new computer.
    void EmptyPatients() {
        // ItemLink rows are removed first, while Journal still lists the ids that find them.
        for (const QVariantList& j : Select(Patients(), QStringLiteral("SELECT \"Journal id\" FROM \"Journal\"")))
            Application()->ExecSql(QStringLiteral("DELETE FROM \"ItemLink\" WHERE \"JournalID\" = ?"), {j.at(0)});
        for (const char* table : {"Patient", "Journal", "Base", "Exam"})
            Patients()->ExecSql(QStringLiteral("DELETE FROM \"%1\"").arg(table));
    }

    // Returns the first row of SQLite's integrity check, which is "ok" for a sound file.
    QString Check(TDatabase* db) { return Select(db, QStringLiteral("PRAGMA integrity_check")).first().at(0).toString(); }

    std::unique_ptr<TSeedDatabase> Seed;
    std::unique_ptr<TMediatorDataModule> Mediator;
    // Empty until Reset.
    std::unique_ptr<TPatientExchangeDataModule> Module;

private:
    QString FAlias;
};
