// `tavlo-cli risks` as the built command, on an installation of its own:
// a journal years old scored examination by examination at the age of each
// date, each the risk `calc` gives at that age (the window's own, as its
// tests show); test patients and patients without an examination left out;
// the recall list of --min-risk; bad options; the databases only read.

#include "DateTime.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct TCliResult {
    int Status = -1;
    QString Output;
    QString Errors;
};

TCliResult Run(const QStringList& arguments, const QProcessEnvironment& environment, const QByteArray& input = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath("tavlo-cli"), arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(120000);
    TCliResult result;
    result.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Output = QString::fromUtf8(process.readAllStandardOutput());
    result.Errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The rows of the output; none of these fields is quoted.
QList<QStringList> Rows(const QString& output) {
    QList<QStringList> rows;
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts))
        rows << line.split(',');
    return rows;
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

const QString Header = "Birth date,Sequence id,Last name,First name,Examination date,Age,Examination risk,"
                       "Treatment risk,NNT,Calculated,Error";

} // namespace

class TestCliRisks : public QObject {
    Q_OBJECT
    QTemporaryDir FHome;
    QProcessEnvironment FEnvironment;
    QString FPatients;

private slots:
    // An installation of its own, made by the command's first start, with a
    // practice written into its patient database.
    void initTestCase() {
        QVERIFY(FHome.isValid());
        FEnvironment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            QDir(FHome.path()).mkdir(name);
            FEnvironment.insert(name, FHome.filePath(name));
        }
        const TCliResult first = Run({"risks"}, FEnvironment);
        QCOMPARE(first.Status, 0);
        QCOMPARE(first.Output, Header + "\n");
        FPatients = FHome.filePath("XDG_DATA_HOME/Brovik/Tavlo/TavloPatients.db");
        QVERIFY(QFile::exists(FPatients));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "practice");
            db.setDatabaseName(FPatients);
            QVERIFY(db.open());
            QSqlQuery q(db);
            auto exec = [&](const QString& sql, const QVariantList& values = {}) {
                QVERIFY2(q.prepare(sql), qPrintable(sql));
                for (const QVariant& v : values)
                    q.addBindValue(v);
                QVERIFY2(q.exec(), qPrintable(sql));
            };
            auto patient = [&](int id, QDate birth, const QString& seq, const QString& last, const QString& first,
                               bool test, int sex, int diabetes = 0) {
                exec("INSERT INTO Patient (\"Patient id\", \"Birth date\", \"Sequence id\", \"Last name\", \"First name\", "
                     "Export, Test) VALUES (?, ?, ?, ?, ?, 0, ?)",
                     {id, DateOf(birth), seq, last, first, test ? 1 : 0});
                for (const auto& [risk, value] : QList<QPair<int, double>>{{5, sex}, {6, 0}, {7, diabetes}, {8, 170}, {9, 0}})
                    exec("INSERT INTO Base VALUES (?, ?, ?)", {id, risk, value});
            };
            auto examination = [&](int id, int patientId, QDate date, double pressure) {
                exec("INSERT INTO Journal (\"Journal id\", \"Patient id\", Date, Doctor) VALUES (?, ?, ?, 'Lind')",
                     {id, patientId, DateOf(date)});
                for (const auto& [risk, values] : QList<QPair<int, QPair<double, double>>>{
                         {1, {pressure, 130}}, {2, {6.5, 5}}, {3, {0, 0}}, {19, {1.1, 1.1}}})
                    exec("INSERT INTO Exam VALUES (?, ?, ?, ?, 0)", {id, risk, values.first, values.second});
            };
            patient(1, QDate(1970, 3, 15), "0001", "Holm", "Erik", false, 0);
            examination(10, 1, QDate(2021, 6, 1), 140);
            examination(11, 1, QDate(2016, 6, 1), 140);
            examination(12, 1, QDate(2026, 1, 10), 140);
            patient(2, QDate(1960, 1, 1), "0002", "Prøve", "Test", true, 0);
            examination(20, 2, QDate(2020, 1, 1), 150);
            // Between the others in the archive's order: a diabetic patient,
            // calculated with the diabetes variant.
            patient(3, QDate(1975, 7, 7), "0003", "Sukker", "Svend", false, 0, 1);
            examination(30, 3, QDate(2024, 8, 1), 140);
            patient(5, QDate(1965, 5, 5), "0005", "Uden", "Ulla", false, 1);
            patient(4, QDate(1980, 2, 2), "0004", "Berg", "Anna", false, 1);
            examination(40, 4, QDate(2016, 2, 2), 120);
            examination(41, 4, QDate(2025, 2, 2), 150);
            db.close();
        }
        QSqlDatabase::removeDatabase("practice");
    }

    // Every examination, oldest first, at the age of its date, each the risk
    // `calc` gives for the same values at that age; a patient too young at
    // an examination has the age message and makes the status 1.
    void allExaminations() {
        const QByteArray before = ReadFile(FPatients);
        const TCliResult result = Run({"risks", "--all-examinations"}, FEnvironment);
        QCOMPARE(result.Status, 1);
        QVERIFY2(result.Errors.contains("1 patient(s) without an examination left out"), qPrintable(result.Errors));
        QVERIFY2(result.Errors.contains("1 of 6 rows were not calculated"), qPrintable(result.Errors));
        const QList<QStringList> rows = Rows(result.Output);
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows[0].join(','), Header);
        QCOMPARE(rows[1].mid(0, 6), (QStringList{"1970-03-15", "0001", "Holm", "Erik", "2016-06-01", "46"}));
        QCOMPARE(rows[2].mid(0, 6), (QStringList{"1970-03-15", "0001", "Holm", "Erik", "2021-06-01", "51"}));
        QCOMPARE(rows[3].mid(0, 6), (QStringList{"1970-03-15", "0001", "Holm", "Erik", "2026-01-10", "55"}));
        QCOMPARE(rows[4].mid(0, 6), (QStringList{"1975-07-07", "0003", "Sukker", "Svend", "2024-08-01", "49"}));
        QCOMPARE(rows[5].mid(0, 6), (QStringList{"1980-02-02", "0004", "Berg", "Anna", "2016-02-02", "36"}));
        QCOMPARE(rows[5].mid(9), (QStringList{"0", "Unable to calculate the risk. The age must be between 40 and 89 years!"}));
        QCOMPARE(rows[6].mid(4, 2), (QStringList{"2025-02-02", "45"}));
        QString calc = "Sex,Age,Blood pressure,Cholesterol,HDL,Smoking,Blood pressure goal,Cholesterol goal,Diabetes\n";
        const QList<int> scoredRows{1, 2, 3, 4, 6};
        for (const int row : scoredRows)
            calc += QStringLiteral("%1,%2,%3,6.5,1.1,0,130,5,%4\n")
                        .arg(row == 6 ? "F" : "M", rows[row][5], row == 6 ? "150" : "140", row == 4 ? "1" : "0");
        const TCliResult expected = Run({"calc"}, FEnvironment, calc.toUtf8());
        QCOMPARE(expected.Status, 0);
        const QList<QStringList> scored = Rows(expected.Output);
        QCOMPARE(scored.size(), scoredRows.size() + 1);
        int at = 1;
        for (const int row : scoredRows) {
            QCOMPARE(rows[row].mid(6, 4), scored[at].mid(9, 4));
            ++at;
        }
        // The diabetic patient has the diabetes variant's risk: more than
        // the same values without diabetes.
        QVERIFY(rows[4][6].toDouble() > scored[2][9].toDouble());
        QVERIFY(rows[1][6].toDouble() < rows[2][6].toDouble() && rows[2][6].toDouble() < rows[3][6].toDouble());
        QVERIFY(ReadFile(FPatients) == before);
    }

    // By default the latest examination of each patient; --min-risk keeps
    // those at or above the risk, and every row that could not be
    // calculated (nobody drops out of a recall list unseen).
    void latestAndRecallList() {
        const TCliResult latest = Run({"risks"}, FEnvironment);
        QCOMPARE(latest.Status, 0);
        const QList<QStringList> rows = Rows(latest.Output);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[1][4], QString("2026-01-10"));
        QCOMPARE(rows[2][4], QString("2024-08-01"));
        QCOMPARE(rows[3][4], QString("2025-02-02"));
        // The highest risk as written keeps its row alone; the lowest keeps all.
        int highest = 1, lowest = 1;
        for (int i = 2; i < rows.size(); ++i) {
            if (rows[i][6].toDouble() > rows[highest][6].toDouble())
                highest = i;
            if (rows[i][6].toDouble() < rows[lowest][6].toDouble())
                lowest = i;
        }
        QVERIFY(rows[lowest][6].toDouble() < rows[highest][6].toDouble());
        const TCliResult recall = Run({"risks", "--min-risk", rows[highest][6]}, FEnvironment);
        QCOMPARE(recall.Status, 0);
        QCOMPARE(Rows(recall.Output), (QList<QStringList>{rows[0], rows[highest]}));
        const TCliResult all = Run({"risks", "--min-risk", rows[lowest][6]}, FEnvironment);
        QCOMPARE(Rows(all.Output), rows);
        const TCliResult five = Run({"risks", "--years", "5"}, FEnvironment);
        QCOMPARE(five.Status, 0);
        QVERIFY(Rows(five.Output)[1][6].toDouble() < rows[1][6].toDouble());
    }

    void badOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << QStringList{"--all"} << "unknown option --all";
        QTest::newRow("risk not a number") << QStringList{"--min-risk", "high"} << "--min-risk: 'high' is not a percentage";
        QTest::newRow("risk above 100") << QStringList{"--min-risk", "101"} << "--min-risk: '101' is not a percentage";
        QTest::newRow("risk missing") << QStringList{"--min-risk"} << "--min-risk needs a number";
        QTest::newRow("period not offered") << QStringList{"--years", "7"} << "--years 7: the periods offered are 5, 10";
    }
    void badOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const TCliResult result = Run(QStringList{"risks"} + arguments, FEnvironment);
        QCOMPARE(result.Status, 2);
        QVERIFY2(result.Errors.contains(message), qPrintable(result.Errors));
        QVERIFY(result.Errors.contains("usage: tavlo-cli risks"));
        QCOMPARE(result.Output, QString());
    }

    // A patient database the command cannot read is refused as a whole.
    void unreadableDatabase() {
        QTemporaryDir home;
        QProcessEnvironment environment = FEnvironment;
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
            QDir(home.path()).mkdir(name);
            environment.insert(name, home.filePath(name));
        }
        QDir(home.path()).mkpath("XDG_DATA_HOME/Brovik/Tavlo");
        QFile broken(home.filePath("XDG_DATA_HOME/Brovik/Tavlo/TavloPatients.db"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray(4096, 'x'));
        broken.close();
        const TCliResult result = Run({"risks"}, environment);
        QCOMPARE(result.Status, 2);
        QVERIFY2(result.Errors.contains("the databases cannot be read"), qPrintable(result.Errors));
        QCOMPARE(result.Output, QString());
    }
};

TAVLO_TEST(TestCliRisks);

#include "tst_CliRisks.moc"
