/*
 * Provides both sides of an import test. TLegacyFile writes an older-schema database in a
 * temporary folder through its own QSQLITE connection. It keeps one transaction open from
 * construction until Done commits and closes, so rows from Patient, Base, Journal, Exam and Doctor
 * reach the file only then. Hash and Files let a test check afterwards that the file was left
 * unchanged and that no side files appeared. TTargetDatabase makes a patient database from the
 * program's seed through an alias, opens it, and flattens its tables to text with Rows.
 */
#pragma once
// A predecessor's database as its program left it: the patient tables under
// our names, older (no Identity, Auto or Export of a patient, no CalcID of
// an examination, no Transferred of a value), no indexes, the classic
// rollback journal. And a patient database as the program makes it.

#include "DatabaseSetup.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "TableStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <memory>

// The constructor splits this script on ';', so no statement may contain a semicolon inside a
// literal.
inline const char* LegacyScript = R"(
CREATE TABLE "Patient" ("Patient id" INTEGER PRIMARY KEY, "Birth date" DATETIME, "Sequence id" VARCHAR(4),
  "First name" VARCHAR(30), "Last name" VARCHAR(30), "Test" BOOLEAN);
CREATE TABLE "Base" ("Patient id" INTEGER, "Risk id" INTEGER, "Examination" FLOAT);
CREATE TABLE "Journal" ("Journal id" INTEGER PRIMARY KEY, "Patient id" INTEGER, "Date" DATETIME,
  "Doctor" VARCHAR(50), "Memo" TEXT);
CREATE TABLE "Exam" ("Journal id" INTEGER, "Risk id" INTEGER, "Examination" FLOAT, "Treatment" FLOAT);
CREATE TABLE "Doctors" ("Doctor id" INTEGER PRIMARY KEY, "Name" VARCHAR(50))
)";

class TLegacyFile {
public:
    // FPath is built from FDir in the initializer list. This works only because FDir is declared
    // before FPath and is therefore constructed first.
    explicit TLegacyFile(const QString& name = QStringLiteral("legacy.db")) : FPath(QDir(FDir.path()).filePath(name)) {
        // The counter gives each instance its own connection name, such as "legacy-fixture-2" for
        // the second, because Qt keys connections by name.
        static int counter = 0;
        FConnection = QStringLiteral("legacy-fixture-%1").arg(++counter);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
        db.setDatabaseName(FPath);
        if (!db.open())
            throw Exception(db.lastError().text());
        // Empty pieces are skipped, including the whitespace after the last statement.
        for (const QString& statement : QString::fromUtf8(LegacyScript).split(';', Qt::SkipEmptyParts))
            if (!statement.trimmed().isEmpty())
                Exec(statement);
        // This transaction stays open until Done.
        Exec(QStringLiteral("BEGIN"));
    }
    ~TLegacyFile() {
        {
            // The handle is scoped so that it is gone before removeDatabase, which Qt expects of a
            // connection being removed.
            QSqlDatabase db = QSqlDatabase::database(FConnection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(FConnection);
    }
    QString Path() const { return FPath; }
    QString Folder() const { return FDir.path(); }

    void Exec(const QString& sql, const QVariantList& values = {}) {
        // The connection is looked up without being opened again.
        QSqlQuery q(QSqlDatabase::database(FConnection, false));
        q.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec())
            throw Exception(sql + ": " + q.lastError().text());
    }
    void Patient(int id, const QString& first, const QString& last, const QVariant& birth, const QVariant& seq,
                 bool test = false) {
        // The arguments are reordered into the table's column order: id, birth date, sequence id,
        // first name, last name, test.
        Exec("INSERT INTO Patient VALUES (?, ?, ?, ?, ?, ?)", {id, birth, seq, first, last, test ? 1 : 0});
    }
    void Base(int patient, int risk, double value) { Exec("INSERT INTO Base VALUES (?, ?, ?)", {patient, risk, value}); }
    void Journal(int id, int patient, TDateTime date, const QString& doctor, const QString& memo = QString()) {
        Exec("INSERT INTO Journal VALUES (?, ?, ?, ?, ?)", {id, patient, date, doctor, memo});
    }
    void Exam(int journal, int risk, const QVariant& examination, const QVariant& treatment) {
        Exec("INSERT INTO Exam VALUES (?, ?, ?, ?)", {journal, risk, examination, treatment});
    }
    void Doctor(int id, const QString& name) { Exec("INSERT INTO Doctors VALUES (?, ?)", {id, name}); }
    // Written and closed as the predecessor leaves it.
    void Done() {
        Exec(QStringLiteral("COMMIT"));
        QSqlDatabase::database(FConnection, false).close();
    }
    // Returns an empty array when the file cannot be read.
    QByteArray Hash() const {
        QFile f(FPath);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    // The folder's files, so that a journal or WAL left behind is seen too.
    QStringList Files() const { return QDir(FDir.path()).entryList(QDir::Files, QDir::Name); }

private:
    QTemporaryDir FDir;
    QString FPath;
    QString FConnection;
};

// A patient database made by the program's own script, through an alias.
class TTargetDatabase {
public:
    // The alias points at the temporary folder and the file TavloPatients.db, which is created
    // from the patient seed before the database opens. The constructor throws if the file is not
    // made.
    explicit TTargetDatabase(const QString& name = QStringLiteral("TargetPatients")) {
        Session().AddAlias(name + QStringLiteral("Alias"),
                           {"TYPE=SQLITE", "PATH=" + FDir.path(), "DATABASE NAME=TavloPatients.db"});
        if (!CreateDatabaseFile(QDir(FDir.path()).filePath("TavloPatients.db"), SeedFileName(PatientSeedName)))
            throw Exception(QStringLiteral("the patient database was not made"));
        Db = std::make_unique<TDatabase>();
        Db->SetDatabaseName(name);
        Db->SetAliasName(name + QStringLiteral("Alias"));
        Db->Open();
    }
    // Every row of the patient tables, keys by value, for comparing states.
    QStringList Rows() {
        QStringList rows;
        // The first column tags each row with its table, and ORDER BY 2 sorts each table by its
        // key. Nulls print as "null".
        for (const char* sql :
             {"SELECT 'P', \"Patient id\", \"Identity\", \"Birth date\", \"Sequence id\", \"First name\", \"Last name\", "
              "\"Export\", \"Test\" FROM Patient ORDER BY 2",
              "SELECT 'B', \"Patient id\", \"Risk id\", \"Examination\" FROM Base ORDER BY 2, 3",
              "SELECT 'J', \"Journal id\", \"Patient id\", \"Date\", \"Doctor\", \"Memo\", \"CalcID\" FROM Journal ORDER BY 2",
              "SELECT 'E', \"Journal id\", \"Risk id\", \"Examination\", \"Treatment\", \"Transferred\" FROM Exam ORDER BY 2, 3",
              "SELECT 'D', \"Doctor id\", \"Name\" FROM Doctors ORDER BY 2"}) {
            QSqlQuery q(Db->Connection());
            q.exec(QString::fromLatin1(sql));
            while (q.next()) {
                QStringList fields;
                for (int i = 0; i < q.record().count(); ++i)
                    fields << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
                rows << fields.join('|');
            }
        }
        return rows;
    }
    QVariant Value(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery q(Db->Connection());
        q.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        // A failed query and a query with no row both give an invalid QVariant.
        if (!q.exec() || !q.next())
            return QVariant();
        return q.value(0);
    }
    std::unique_ptr<TDatabase> Db;

private:
    QTemporaryDir FDir;
};
