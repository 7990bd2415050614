// Hostile patient files: thousands of damaged copies of a good file (fixed
// seeds). None may crash or hang the import; each refusal says why; the
// database stays sound and never holds half a patient.

#include "BuiltInPassword.h"
#include "CodePages.h"
#include "ExchangeFixture.h"
#include "RecordCipher.h"
#include "TestMain.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// seed % DamageKinds picks the kind, so DamageKinds must equal the number of values here; a value
// beyond it would never be tried.
enum TDamage { RandomBytes, Truncated, BlankLine, ShortLine, LfOnly, Nuls, WrongHeader, PlainFlips, SwappedLines, Garbage };
constexpr int DamageKinds = 10;

QByteArray Damaged(const QByteArray& good, const QByteArray& plain, TDamage kind, QRandomGenerator& random) {
    // PlainFlips damages the second form of the file that damagedFiles builds. Every other kind
    // starts from the bytes as exported.
    QByteArray bytes = kind == PlainFlips ? plain : good;
    // Returns a random index below size. A size of 0 is raised to 1, so bounded never gets 0, and
    // an empty line yields index 0.
    auto at = [&](qsizetype size) { return qsizetype(random.bounded(int(std::max<qsizetype>(size, 1)))); };
    QList<QByteArray> lines = bytes.split('\n');
    // The file ends in a newline, so split leaves an empty last piece. Dropping it keeps joined()
    // from adding an extra blank line.
    if (lines.last().isEmpty())
        lines.removeLast();
    auto joined = [&] {
        QByteArray out;
        for (const QByteArray& line : lines)
            out += line + '\n';
        return out;
    };
    switch (kind) {
    case RandomBytes:
    case PlainFlips:
        // Sets one to six bytes to random values; the same position may be hit twice.
        for (int i = 0, n = 1 + random.bounded(6); i < n; ++i)
            bytes[at(bytes.size())] = char(random.bounded(256));
        return bytes;
    // Keeps a random prefix, from nothing up to all but the last byte.
    case Truncated: return bytes.left(at(bytes.size()));
    // Inserts an empty record: just the CR, since joined adds the LF.
    case BlankLine: lines.insert(at(lines.size()), "\r"); return joined();
    case ShortLine: {
        const qsizetype i = at(lines.size());
        // Cuts one line to a random prefix and ends it with CR again, so only its length is wrong.
        lines[i] = lines[i].left(at(lines[i].size())) + '\r';
        return joined();
    }
    case LfOnly: return bytes.replace("\r\n", "\n");
    case Nuls:
        for (int i = 0, n = 1 + random.bounded(3); i < n; ++i)
            bytes[at(bytes.size())] = '\0';
        return bytes;
    // Cuts the first line at a random point and appends five copies of one random capital letter,
    // A to Z, ending with CR.
    case WrongHeader: lines[0] = lines[0].left(at(lines[0].size())) + QByteArray(5, char('A' + random.bounded(26))) + '\r'; return joined();
    case SwappedLines: {
        // a and b can be the same index. The file is then unchanged and must read like the good
        // one.
        const qsizetype a = at(lines.size()), b = at(lines.size());
        lines.swapItemsAt(a, b);
        return joined();
    }
    case Garbage: {
        // Holds 0 to 399 random bytes unrelated to the file; 0 gives an empty file.
        QByteArray garbage(random.bounded(400), Qt::Uninitialized);
        for (char& c : garbage)
            c = char(random.bounded(256));
        return garbage;
    }
    }
    return bytes;
}

} // namespace

class TestPatientFuzz : public QObject {
    Q_OBJECT
    std::unique_ptr<TExchangeFixture> F;
    QTemporaryDir FDir;

    // No patient without its examinations' owner, no value or item without
    // its examination; the count of patients is what the run said it read.
    void CheckSound(const TExchangeResult& result, const QString& what) {
        // Check on the patient database must report "ok" after every run, whether refused or read.
        QCOMPARE(F->Check(F->Patients()), QString("ok"));
        const int patients = F->Select(F->Patients(), "SELECT COUNT(*) FROM \"Patient\"").first().at(0).toInt();
        QVERIFY2(patients == result.Subjects, qPrintable(what));
        QCOMPARE(F->Select(F->Patients(), "SELECT COUNT(*) FROM \"Journal\" WHERE \"Patient id\" NOT IN (SELECT \"Patient id\" FROM \"Patient\")")
                     .first().at(0).toInt(), 0);
        QCOMPARE(F->Select(F->Patients(), "SELECT COUNT(*) FROM \"Base\" WHERE \"Patient id\" NOT IN (SELECT \"Patient id\" FROM \"Patient\")")
                     .first().at(0).toInt(), 0);
        QCOMPARE(F->Select(F->Patients(), "SELECT COUNT(*) FROM \"Exam\" WHERE \"Journal id\" NOT IN (SELECT \"Journal id\" FROM \"Journal\")")
                     .first().at(0).toInt(), 0);
        // A damaged file adds no rows of its own: never more examinations than the good file holds.
        QVERIFY2(F->Select(F->Patients(), "SELECT COUNT(*) FROM \"Journal\"").first().at(0).toInt() <= FGoodJournals, qPrintable(what));
    }
    // The journal count of the good practice, taken once in initTestCase; it is the upper bound
    // for any damaged import.
    int FGoodJournals = 0;

private slots:
    void initTestCase() {
        // Any exception that reaches the application fails the test at once: a damaged file must
        // be refused, never thrown.
        TApplication::OnException = [](const QString& text) { QFAIL(qPrintable(text)); };
        F = std::make_unique<TExchangeFixture>(QStringLiteral("FuzzSeed"));
        F->Reset();
        F->FillPractice();
        FGoodJournals = F->Select(F->Patients(), "SELECT COUNT(*) FROM \"Journal\"").first().at(0).toInt();
    }

    void damagedFiles() {
        TPatientExport exporter(F->Module.get());
        exporter.FileName = FDir.filePath("good.vtq");
        exporter.PatientIds = F->Module->AllPatientIds();
        QVERIFY(exporter.Execute().Written);
        QFile goodFile(exporter.FileName);
        QVERIFY(goodFile.open(QIODevice::ReadOnly));
        const QByteArray good = goodFile.readAll();
        QByteArray plain;
        // Each line has its trailing CR removed before it goes through RecordCiphered with the
        // built-in password, and gets CR LF again. This gives the second form that PlainFlips
        // damages.
        for (QByteArray line : good.split('\n')) {
            if (line.isEmpty())
                continue;
            line.chop(1);
            plain += RecordCiphered(line, BuiltInPassword().toLatin1(), "\r\n") + "\r\n";
        }
        const QString name = FDir.filePath("damaged.vtq");
        int refused = 0, read = 0;
        for (quint32 seed = 1; seed <= 2000; ++seed) {
            // Seeded per file, so a seed named in a failure message rebuilds the same damaged
            // file.
            QRandomGenerator random(seed);
            // Seeds 1 to 2000 cycle through the ten kinds, 200 files of each.
            const TDamage kind = TDamage(seed % DamageKinds);
            {
                QFile file(name);
                QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(Damaged(good, plain, kind, random));
            }
            // Patients are emptied before each run, so CheckSound's count reflects this run alone.
            F->EmptyPatients();
            TPatientImport run(F->Module.get());
            run.FileName = name;
            const bool accepted = run.CheckFile();
            // Execute runs even after CheckFile refused, to prove it then reports an error and
            // reads nothing.
            const TExchangeResult result = run.Execute();
            const QString what = QStringLiteral("seed %1, damage %2: %3").arg(seed).arg(int(kind)).arg(result.Error + result.Skipped.join('\n'));
            // A refusal must carry a reason in both places; an accepted file is only counted and
            // checked for soundness.
            if (!accepted) {
                ++refused;
                QVERIFY2(!run.CheckError.isEmpty(), qPrintable(what));
                QVERIFY2(!result.Error.isEmpty(), qPrintable(what));
                QVERIFY2(result.Subjects == 0, qPrintable(what));
            } else {
                ++read;
            }
            CheckSound(result, what);
        }
        // Both kinds of outcome were met.
        QVERIFY(refused > 100);
        QVERIFY(read > 10);
    }

    // Schemes a person edited badly: refused, naming the row, nothing read.
    void badSchemes_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("error");
        // Each row breaks one scheme row: a zero length, a position outside the line, an overlap,
        // or an unknown type letter. The error column is a part of the expected message.
        QTest::newRow("zero length") << "UPDATE SCHEME SET Length = 0 WHERE \"Record type\" = 'P' AND \"Field name\" = 'Last name'" << "Scheme row P.Last name";
        QTest::newRow("outside") << "UPDATE SCHEME SET Position = 90 WHERE \"Record type\" = 'J' AND \"Field name\" = 'Doctor'" << "Scheme row J.Doctor";
        QTest::newRow("overlap") << "UPDATE SCHEME SET Position = 3 WHERE \"Record type\" = 'E' AND \"Field name\" = 'Transferred'" << "overlaps";
        QTest::newRow("type letter") << "UPDATE SCHEME SET \"Field type\" = 'Q' WHERE \"Record type\" = 'B' AND \"Field name\" = 'Examination'" << "is not a field type";
    }
    void badSchemes() {
        QFETCH(QString, change);
        QFETCH(QString, error);
        F->Reset();
        F->FillPractice();
        TPatientExport exporter(F->Module.get());
        exporter.FileName = FDir.filePath("good.vtq");
        exporter.PatientIds = F->Module->AllPatientIds();
        QVERIFY(exporter.Execute().Written);
        F->EmptyPatients();
        // The scheme is changed after a good export, so the file is sound and only the scheme is
        // wrong.
        F->Application()->ExecSql(change);
        TPatientImport run(F->Module.get());
        run.FileName = exporter.FileName;
        QVERIFY(!run.CheckFile());
        QVERIFY2(run.CheckError.contains(error), qPrintable(run.CheckError));
        const TExchangeResult result = run.Execute();
        QVERIFY(!result.Error.isEmpty());
        // An empty snapshot: no patient was read.
        QVERIFY(F->Snapshot().isEmpty());
        // The export names the row as well, and writes nothing.
        TPatientExport again(F->Module.get());
        again.FileName = FDir.filePath("again.vtq");
        // A patient is added so the export has something to write; it must still stop on the
        // scheme.
        F->AddPatient("Ida", "Lund", EncodeDate(1970, 1, 1), "0001");
        again.PatientIds = F->Module->AllPatientIds();
        const TExchangeResult exported = again.Execute();
        QVERIFY2(exported.Error.contains(error), qPrintable(exported.Error));
        QVERIFY(!QFile::exists(again.FileName));
    }
};

TAVLO_TEST(TestPatientFuzz);
#include "tst_PatientFuzz.moc"
