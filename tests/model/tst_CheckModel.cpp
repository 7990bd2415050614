// The model check on the shipped data, and on copies with one fault of each
// kind it looks for: in process, and through the built `tavlo-cli
// check-model` with its exit status.

#include "Application.h"
#include "BuildMediatorDM.h"
#include "DBTables.h"
#include "Edition.h"
#include "ModelCheck.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

QStringList Texts(const QList<TModelProblem>& problems) {
    QStringList texts;
    for (const TModelProblem& problem : problems)
        texts << problem.Text();
    return texts;
}

struct TCliResult {
    int Status = -1;
    QString Output;
    QString Errors;
};

TCliResult RunCli(const QStringList& arguments) {
    const QString exe = QDir(QCoreApplication::applicationDirPath()).filePath("tavlo-cli");
    if (!QFileInfo::exists(exe))
        return {-1, QString(), "no " + exe};
    QProcess process;
    process.start(exe, QStringList{"check-model"} + arguments);
    // A run takes seconds; the margin is for a machine busy with other tests.
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, QString(), "tavlo-cli did not finish"};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The faults, each as statements on the shipped data and the line that must name it.
struct TFault {
    const char* Name;
    QStringList Sql;
    QString Line;
};

const QList<TFault>& Faults() {
    static const QList<TFault> faults = {
        {"formula that does not compile",
         {"UPDATE Risks_P SET Expression = 'Result := (Beta(''HDL'') * 2' WHERE \"Risk id\" = 19 AND CalcID = 2"},
         "Risks_P row Risk id 19, CalcID 2: Expression: "},
        {"model function with too many arguments",
         {"UPDATE Risks_D SET Adjust = 'Result := Const(''HDL'', 2)' WHERE \"Risk id\" = 19 AND CalcID = 4"},
         "Risks_D row Risk id 19, CalcID 4: Adjust: "},
        {"function the calculation does not offer",
         {"UPDATE Compose_D SET Expression = 'Result := Exam(''HDL'')' WHERE \"Country id\" = 2 AND Name = 'Kvinder'"},
         "Compose_D row Compose id "},
        {"active factor without a formula",
         {"UPDATE Risks_P SET Expression = NULL WHERE \"Risk id\" = 1 AND CalcID = 3"},
         "Risks_P row Risk id 1, CalcID 3: Expression: an active risk factor without a formula"},
        {"model without baseline rows for a group",
         {"DELETE FROM Baseline_D WHERE CalcID = 3 AND \"Group\" = 1"},
         "Baseline_D: CalcID 3 has no baseline rows for group 1"},
        {"coefficient missing for a group",
         {"DELETE FROM Values_P WHERE \"Value id\" = (SELECT MAX(\"Value id\") FROM Values_P "
          "WHERE CalcID = 2 AND \"Risk id\" = 1 AND Type = 1)"},
         "Values_P row Risk id 1, Type 1, CalcID 2: 1 coefficient rows for 2 groups"},
        {"pick list that does not parse",
         {"UPDATE Names SET Name = '[Never;0],[Former;1] [Current;2]' WHERE \"Country id\" = 2 AND \"Risk id\" = 3 "
          "AND Type = 2"},
         "Names row Country id 2, Risk id 3: Pick list: Comma expected"},
        {"baseline above 1",
         {"UPDATE Baseline_P SET Value = 1.5 WHERE CalcID = 1 AND \"Group\" = 0 AND Age = 50"},
         "Baseline_P row Baseline id "},
        {"baseline that rises with age",
         {"UPDATE Baseline_D SET Value = (SELECT Value FROM Baseline_D WHERE CalcID = 2 AND \"Group\" = 1 AND Age = 59) "
          "+ 0.001 WHERE CalcID = 2 AND \"Group\" = 1 AND Age = 60"},
         "Baseline_D row Baseline id "},
        {"pick list range without its end",
         {"UPDATE Names SET Name = '(80;250' WHERE \"Country id\" = 1 AND \"Risk id\" = 1 AND Type = 2"},
         "Names row Country id 1, Risk id 1: Pick list: "},
    };
    return faults;
}

} // namespace

class TestCheckModel : public QObject {
    Q_OBJECT
    std::unique_ptr<TSeedDatabase> FSeed;
    std::unique_ptr<TMediatorDataModule> FMediator;
    QStringList FShown;

private slots:
    void initTestCase() {
        TApplication::OnException = [this](const QString& text) { FShown << text; };
        SetEdition(TEdition::Combined);
        FSeed = std::make_unique<TSeedDatabase>("CheckSeed");
        FMediator = std::make_unique<TMediatorDataModule>();
    }
    void init() {
        FShown.clear();
        FMediator->Database->Close();
        FSeed->Reset();
        FMediator->ConnectDatabases("CheckSeedAlias", true);
    }
    void cleanup() { QVERIFY2(FShown.isEmpty(), qPrintable(FShown.join('\n'))); }
    void cleanupTestCase() {
        FMediator.reset();
        FSeed.reset();
        TApplication::OnException = nullptr;
    }

    void shippedModelsAreClean() { QCOMPARE(Texts(CheckModels()), QStringList()); }

    // Each fault is named with its table and row, and only it.
    void faultIsNamed_data() {
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<QString>("line");
        for (const TFault& fault : Faults())
            QTest::newRow(fault.Name) << fault.Sql << fault.Line;
    }
    void faultIsNamed() {
        QFETCH(QStringList, sql);
        QFETCH(QString, line);
        for (const QString& statement : sql)
            FSeed->Db->ExecSql(statement);
        const QStringList texts = Texts(CheckModels());
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith(line), qPrintable(texts[0]));
        if (line.endsWith(": ")) // the compiler's or the parser's own message follows
            QVERIFY2(texts[0].size() > line.size(), qPrintable(texts[0]));
    }

    // Every fault at once: none hides another.
    void faultsAreAllListed() {
        for (const TFault& fault : Faults())
            for (const QString& statement : fault.Sql)
                FSeed->Db->ExecSql(statement);
        const QStringList texts = Texts(CheckModels());
        QCOMPARE(texts.size(), Faults().size());
        for (const TFault& fault : Faults())
            QVERIFY2(std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(fault.Line); }),
                     qPrintable(fault.Line + "\nnot in\n" + texts.join('\n')));
    }

    // The built command: the shipped script, a faulty script and a database
    // file, the exit statuses, and the file it was given left as it was.
    void command() {
        TCliResult clean = RunCli({});
        QCOMPARE(clean.Errors, QString());
        QCOMPARE(clean.Output, QStringLiteral("no problems\n"));
        QCOMPARE(clean.Status, 0);

        QFile shipped(QStringLiteral(TAVLO_SOURCE_DIR "/data/TavloCalc.sql"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QString script = QString::fromUtf8(shipped.readAll());
        const QString smoking = "IF Measure(''Smoking'') = 2 THEN";
        QVERIFY(script.contains(smoking));
        script.replace(smoking, "IF Measure(''Smoking'') = 2 THEM");
        const QString never = "'[Never;0],[Former;1],[Current;2]'";
        QVERIFY(script.contains(never));
        script.replace(never, "'[Never;0],[Former;1],[Current;2'");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString faulty = dir.filePath("Faulty.sql");
        QFile out(faulty);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(script.toUtf8());
        out.close();
        TCliResult bad = RunCli({faulty});
        QCOMPARE(bad.Status, 1);
        const QStringList lines = bad.Output.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 8 + 1 + 1); // 4 models in 2 variants, one pick list, the count
        QVERIFY2(lines.contains(QRegularExpression("^Risks_D row Risk id 3, CalcID 4: Expression: .+")),
                 qPrintable(bad.Output));
        QVERIFY2(lines.contains(QRegularExpression("^Names row Country id 1, Risk id 3: Pick list: .+")),
                 qPrintable(bad.Output));
        QCOMPARE(lines.last(), QStringLiteral("9 problem(s)"));

        // A database file: the faults of the file, the file untouched.
        FSeed->Db->ExecSql(Faults()[4].Sql[0]);
        FMediator->Database->Close();
        FSeed->Db->Close();
        const QString file = Session().AliasFileName("CheckSeedAlias");
        QFile before(file);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        TCliResult db = RunCli({file});
        QCOMPARE(db.Errors, QString());
        QCOMPARE(db.Output, Faults()[4].Line + "\n1 problem(s)\n");
        QCOMPARE(db.Status, 1);
        QVERIFY(before.open(QIODevice::ReadOnly));
        QVERIFY(before.readAll() == bytes);
        before.close();
        FSeed->Db->Open();

        TCliResult missing = RunCli({dir.filePath("none.db")});
        QCOMPARE(missing.Status, 1);
        QVERIFY(missing.Errors.contains("none.db"));
        for (const QStringList& usage : {QStringList{"--all"}, QStringList{"a.db", "b.db"}}) {
            TCliResult wrong = RunCli(usage);
            QCOMPARE(wrong.Status, 2);
            QVERIFY(wrong.Errors.contains("usage: tavlo-cli check-model"));
        }
    }

    // A baseline fault names its row and what is wrong with the value.
    void baselineFaultIsExplained_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("above 1") << "UPDATE Baseline_P SET Value = 1.5 WHERE CalcID = 1 AND \"Group\" = 0 AND Age = 50"
                                 << ", CalcID 1, Group 0, Age 50: the baseline value 1.5 is outside (0, 1]";
        QTest::newRow("0") << "UPDATE Baseline_P SET Value = 0 WHERE CalcID = 4 AND \"Group\" = 1 AND Age = 55"
                           << ", CalcID 4, Group 1, Age 55: the baseline value 0 is outside (0, 1]";
        QTest::newRow("none") << "UPDATE Baseline_D SET Value = NULL WHERE CalcID = 3 AND \"Group\" = 0 AND Age = 79"
                              << ", CalcID 3, Group 0, Age 79: the baseline value (none) is outside (0, 1]";
        QTest::newRow("as high as the age before")
            << "UPDATE Baseline_P SET Value = (SELECT Value FROM Baseline_P WHERE CalcID = 2 AND \"Group\" = 0 AND "
               "Age = 44) WHERE CalcID = 2 AND \"Group\" = 0 AND Age = 45"
            << ", CalcID 2, Group 0, Age 45: the baseline value ";
    }
    void baselineFaultIsExplained() {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        FSeed->Db->ExecSql(sql);
        const QStringList texts = Texts(CheckModels());
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].contains(message), qPrintable(texts[0]));
        if (message.endsWith("value "))
            QVERIFY2(texts[0].contains("does not fall from") && texts[0].endsWith("at age 44"), qPrintable(texts[0]));
    }

    // The command runs every model: a formula that fails at run time for
    // some input is named with the model, the variant and the inputs; the
    // shipped models run clean (above).
    void modelRunFaults_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("line");
        QTest::newRow("formula that never ends")
            << "UPDATE Risks_P SET Expression = 'Result := 0\nWHILE TRUE DO x := 1' WHERE \"Risk id\" = 6 AND CalcID = 2"
            << "Risks_P row CalcID 2: Sex 0, Age 40, 5 years: Runtime error Family history: Formula runs too long";
        QTest::newRow("formula that overflows at the factor's Max")
            << "UPDATE Risks_D SET Expression = 'Result := 10 ^ (Measure(''Family history'') * 400)' "
               "WHERE \"Risk id\" = 6 AND CalcID = 3"
            << "Risks_D row CalcID 3: Sex 0, Age 40, 5 years, Family history Max (1): ";
        // SCORE2-Diabetes runs only with HbA1c, eGFR and the age at diagnosis
        // together, and they have no default: the run gives them all at once.
        QTest::newRow("formula that fails only with the three diabetes values")
            << "UPDATE Risks_D SET Expression = REPLACE(Expression, 'FOR i := 1 TO 12 DO y := y - 1 + x / e ^ y', "
               "'WHILE x > 0 DO y := y + 1') WHERE \"Risk id\" = 35 AND CalcID = 4"
            << "Risks_D row CalcID 4: Sex 0, Age 40, 5 years, HbA1c Min (20), eGFR Min (5), Age at diabetes diagnosis "
               "Min (10): Runtime error eGFR: Formula runs too long";
    }
    void modelRunFaults() {
        QFETCH(QString, sql);
        QFETCH(QString, line);
        FSeed->Db->ExecSql(sql);
        FMediator->Database->Close();
        FSeed->Db->Close();
        const TCliResult result = RunCli({Session().AliasFileName("CheckSeedAlias")});
        FSeed->Db->Open();
        QCOMPARE(result.Status, 1);
        const QStringList lines = result.Output.split('\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.size() >= 2 && lines.first().startsWith(line), qPrintable(result.Output + result.Errors));
        QVERIFY2(lines.last().endsWith("problem(s)"), qPrintable(result.Output));
        // The one model and variant only.
        for (const QString& text : lines.mid(0, lines.size() - 1))
            QVERIFY2(text.startsWith(line.section(':', 0, 0)), qPrintable(result.Output));
    }

    // A model script from elsewhere may hold anything. Only what makes a
    // model database runs, and only in memory: a statement that would reach
    // another file, change or drop what is there, or run code is refused with
    // its line, the patient database and the file system stay untouched.
    void hostileScriptIsRefused_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refused"); // what the message names
        QTest::newRow("attach the patients and delete them")
            << "ATTACH DATABASE '%patients%' AS v;\nDELETE FROM v.Patient;" << "ATTACH";
        QTest::newRow("attach a new file") << "ATTACH DATABASE '%new%' AS w;" << "ATTACH";
        QTest::newRow("vacuum into a file") << "VACUUM INTO '%new%';" << "VACUUM";
        QTest::newRow("delete") << "DELETE FROM \"Risks\";" << "DELETE";
        QTest::newRow("drop a table") << "DROP TABLE \"General\";" << "DROP";
        QTest::newRow("a trigger")
            << "CREATE TRIGGER t AFTER INSERT ON \"General\" BEGIN DELETE FROM \"Risks\"; END;" << "CREATE TRIGGER";
        QTest::newRow("another pragma") << "PRAGMA writable_schema = 1;" << "PRAGMA writable_schema";
        QTest::newRow("a view") << "CREATE VIEW v AS SELECT 1;" << "CREATE VIEW";
        QTest::newRow("a select") << "SELECT * FROM \"Risks\";" << "SELECT";
        QTest::newRow("a function in an insert")
            << "INSERT INTO \"CalcModel\" VALUES (9, load_extension('x'));" << "a function";
    }
    void hostileScriptIsRefused() {
        QFETCH(QString, statement);
        QFETCH(QString, refused);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A patient database as it lies in the user's folder.
        const QString patients = dir.filePath("TavloPatients.db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "hostile-patients");
            db.setDatabaseName(patients);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec("CREATE TABLE Patient (id INTEGER)"));
            QVERIFY(query.exec("INSERT INTO Patient VALUES (1)"));
            db.close();
        }
        QSqlDatabase::removeDatabase("hostile-patients");
        QFile before(patients);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        const QString created = dir.filePath("created.db");
        statement.replace("%patients%", patients).replace("%new%", created);

        // Placed first, after the shipped script's opening lines, and as the
        // last statement: the check stops at it wherever it stands.
        QFile shipped(QStringLiteral(TAVLO_SOURCE_DIR "/data/TavloCalc.sql"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QString script = QString::fromUtf8(shipped.readAll());
        const int lines = int(script.count('\n'));
        for (const bool atEnd : {false, true}) {
            const QString text = atEnd ? script + "\n" + statement + "\n" : statement + "\n" + script;
            const QString file = dir.filePath("Hostile.sql");
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(text.toUtf8());
            out.close();
            const TCliResult result = RunCli({file});
            QCOMPARE(result.Status, 1);
            // At the start a statement naming a table not made yet fails
            // as it is prepared; at the end the guard names what it refused.
            const QString line = QStringLiteral("line %1: ").arg(atEnd ? lines + 2 : 1);
            QVERIFY2(result.Errors.contains(line) && result.Errors.contains(statement.section('\n', 0, 0).trimmed()),
                     qPrintable(result.Errors));
            if (atEnd || !result.Errors.contains("no such table"))
                QVERIFY2(result.Errors.contains(line + refused + " is not allowed"), qPrintable(result.Errors));
            QVERIFY(!result.Output.contains("no problems"));
            QVERIFY(before.open(QIODevice::ReadOnly));
            QVERIFY(before.readAll() == bytes);
            before.close();
            QVERIFY(!QFile::exists(created));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // the patients and the script
        }
    }

    // A database given to check is opened read-only, in the journal mode it
    // has: a database the program keeps in WAL mode, with rows still in its
    // WAL file, is checked as it stands and left byte for byte.
    void databaseInUseIsLeftAsItIs() {
        FSeed->Db->ExecSql(Faults()[4].Sql[0]);
        FMediator->Database->Close();
        FSeed->Db->Close();
        QTemporaryDir dir;
        const QString file = dir.filePath("InUse.db");
        QVERIFY(QFile::copy(Session().AliasFileName("CheckSeedAlias"), file));
        FSeed->Db->Open();
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "in-use");
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("PRAGMA journal_mode = WAL"));
        QVERIFY(query.exec("PRAGMA wal_autocheckpoint = 0"));
        QVERIFY(query.exec("UPDATE Baseline_P SET Value = 2 WHERE CalcID = 1 AND \"Group\" = 1 AND Age = 70"));
        QVERIFY(QFile::exists(file + "-wal"));
        auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
        };
        const QByteArray main = read(file), wal = read(file + "-wal");
        const TCliResult result = RunCli({file});
        QCOMPARE(result.Status, 1);
        QVERIFY2(result.Output.contains(Faults()[4].Line), qPrintable(result.Output + result.Errors));
        QVERIFY2(result.Output.contains(", CalcID 1, Group 1, Age 70: the baseline value 2 is outside (0, 1]"),
                 qPrintable(result.Output));
        QVERIFY(read(file) == main);
        QVERIFY(read(file + "-wal") == wal);
        query.finish();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("in-use");
    }
};

TAVLO_TEST(TestCheckModel);
#include "tst_CheckModel.moc"
