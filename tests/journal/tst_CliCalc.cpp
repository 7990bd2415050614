// `tavlo-cli calc` as the built command: CSV rows scored through the work
// window's journal and calculation, checked against the published SCORE2
// equations, with its handling of missing values, goals, other columns,
// quoting and bad input.

#include "TestMain.h"
#include "../model/Score2Reference.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What one run of the command leaves: Status stays -1 when the process never started or did not
// end normally, so any check for 0, 1 or 2 fails on it.
struct TCliResult {
    int Status = -1;
    QByteArray Output;
    QString Errors;
};

// Runs the built tavlo-cli from the test binary's own folder with "calc" put before the given
// arguments, feeds input on standard input, and collects the exit code, output bytes and error
// text. A run that cannot start returns the default result.
TCliResult RunCalc(const QStringList& arguments, const QByteArray& input,
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // The executable must sit next to the test binary; nothing else on the PATH is tried.
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath("tavlo-cli"), QStringList{"calc"} + arguments);
    if (!process.waitForStarted())
        return {};
    process.write(input);
    // Closing the write channel ends standard input, so a command that reads to the end of input
    // can finish. Without it, the wait below would run out its time.
    process.closeWriteChannel();
    // Waits at most two minutes, which covers the large inputs of everyModelAgainstReference and
    // readAcrossBlocks.
    process.waitForFinished(120000);
    TCliResult result;
    // A crash counts as -1, never as the exit code it happens to leave.
    result.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.Output = process.readAllStandardOutput();
    result.Errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// The records of the command's output, quoted fields read as RFC 4180 has them.
QList<QStringList> ReadCsv(const QByteArray& bytes) {
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    // True between an opening quote and its closing quote; there, commas and line breaks belong to
    // the field.
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character; the second one is
            // skipped. For example, "said ""hi""" reads as: said "hi".
            if (c == '"' && i + 1 < text.size() && text.at(i + 1) == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            // A quote outside quotes opens quoting without being kept, so fields that are quoted
            // and unquoted read the same.
            quoted = true;
        } else if (c == ',') {
            record << field;
            field.clear();
        } else if (c == '\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    // Keeps a last record that has no closing line break. Empty input gives no records at all.
    if (!field.isEmpty() || !record.isEmpty())
        records << (record << field);
    return records;
}

// One column of the output's rows, by its header name.
QStringList Column(const QList<QStringList>& records, const QString& name) {
    QStringList values;
    if (records.isEmpty())
        return values;
    // The first record is the header. A name it lacks gives -1, and value(-1) yields an empty
    // string for every row.
    const int at = records.first().indexOf(name);
    // Rows start after the header, so entry 0 of the result is the first data row, and a short row
    // gives an empty string, not a failure.
    for (int i = 1; i < records.size(); ++i)
        values << records.at(i).value(at);
    return values;
}

double Percent(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok); // the command always writes "."
    // -1 marks text that is not a number. Since risks are at least 0, it misses any expected risk
    // by at least 1, well over the 0.0001 the tests allow.
    return ok ? value : -1;
}

// The six columns that every test row fills in this order. Smoking takes 0, 1 or 2, as the
// pick-list message in badInput_data lists them.
const QByteArray Header = "Sex,Age,Blood pressure,Cholesterol,HDL,Smoking";

} // namespace

class TestCliCalc : public QObject {
    Q_OBJECT
private slots:
    // The risks are those of the published equations, for men and women, in
    // the model and variant asked for, with goals in place for the treatment risk.
    void againstReference_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("region");
        QTest::addColumn<bool>("diabetes");
        QTest::addColumn<QByteArray>("sex"); // M or F
        QTest::addColumn<double>("age");
        QTest::addColumn<double>("sbp");
        QTest::addColumn<double>("tc");
        QTest::addColumn<double>("hdl");
        QTest::addColumn<bool>("smoker");
        QTest::addColumn<double>("sbpGoal");
        QTest::addColumn<bool>("smokerGoal");
        // "-" as the only argument must read standard input just as no argument does. With no goal
        // columns, the goals equal the examined values.
        QTest::newRow("a man") << QStringList{"-"} << QByteArray(Header + "\nM,55,140,5.5,1.2,0\n") << 1 << false
                               << QByteArray("M") << 55.0 << 140.0 << 5.5 << 1.2 << false << 140.0 << false;
        QTest::newRow("a woman who smokes, with goals")
            << QStringList{} << QByteArray(Header + ",Blood pressure goal,Smoking goal\nFemale,62,150,6.5,1.1,2,130,0\n")
            << 1 << false << QByteArray("F") << 62.0 << 150.0 << 6.5 << 1.1 << true << 130.0 << false;
        // Sex "1" is expected to read as female, and Smoking 2 as a current smoker. With no goal
        // columns the smoker goal is also true, so the treatment risk equals the examination risk.
        QTest::newRow("sex as 1, high-risk model")
            << QStringList{"--model", "3"} << QByteArray(Header + "\n1,45,125,4.8,1.6,2\n") << 3 << false
            << QByteArray("F") << 45.0 << 125.0 << 4.8 << 1.6 << true << 125.0 << true;
        // The expected region stays 1 under --country 2, so the test holds that the country leaves
        // this model's risk as it is. The Diabetes column and --diabetes both say diabetic.
        QTest::newRow("a diabetic man, Danish country")
            << QStringList{"--diabetes", "--country", "2"} << QByteArray(Header + ",Diabetes\nmale,68,160,7.1,0.9,0,1\n")
            << 1 << true << QByteArray("M") << 68.0 << 160.0 << 7.1 << 0.9 << false << 160.0 << false;
    }
    void againstReference() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, region);
        QFETCH(bool, diabetes);
        QFETCH(QByteArray, sex);
        QFETCH(double, age);
        QFETCH(double, sbp);
        QFETCH(double, tc);
        QFETCH(double, hdl);
        QFETCH(bool, smoker);
        QFETCH(double, sbpGoal);
        QFETCH(bool, smokerGoal);
        // One row in, so the output must be the header plus one record, calculated and with an
        // empty Error.
        const TCliResult result = RunCalc(arguments, input);
        QVERIFY2(result.Status == 0, qPrintable(result.Errors));
        const QList<QStringList> records = ReadCsv(result.Output);
        QCOMPARE(records.size(), 2);
        QCOMPARE(Column(records, "Calculated"), QStringList{"1"});
        QCOMPARE(Column(records, "Error"), QStringList{""});
        using namespace Score2Reference;
        // The sex column of the data is the letter of the expected sex, whatever the input row
        // wrote, such as "Female" or "1".
        const Sex group = sex == "M" ? Sex::Male : Sex::Female;
        const Patient patient{group, age, sbp, tc, hdl, smoker, diabetes};
        // The treatment risk is the same patient with the goal blood pressure and smoking in
        // place. Age, cholesterol and HDL have no goal in these rows.
        const Patient goals{group, age, sbpGoal, tc, hdl, smokerGoal, diabetes};
        const double examination = 100 * TenYearRisk(patient, Region(region));
        const double treatment = 100 * TenYearRisk(goals, Region(region));
        const QString examinationText = Column(records, "Examination risk").value(0);
        QVERIFY2(qAbs(Percent(examinationText) - examination) < 0.0001, qPrintable(examinationText));
        // The text after the point must have exactly four digits, for example "7.1234", whatever
        // the value.
        QCOMPARE(examinationText.section('.', 1).size(), 4);
        QVERIFY(qAbs(Percent(Column(records, "Treatment risk").value(0)) - treatment) < 0.0001);
        const double difference = examination - treatment;
        // The number needed to treat is 100 divided by the drop in percent points, rounded. A drop
        // of 2.5 gives qRound(40.0) = 40. No drop, or a rise, must be written as "0".
        const QString nnt = difference > 0 ? QString::number(qRound(100 / difference)) : QString("0");
        QCOMPARE(Column(records, "NNT").value(0), nnt);
    }

    // Every model over the ages it scores, as the command gives it: SCORE2 to
    // 69, SCORE2-Diabetes for a diabetic with HbA1c, eGFR and the age at
    // diagnosis, SCORE2 with its diabetes terms when one is missing (an empty
    // cell is no value, never a default), SCORE2-OP from 70 to 89; every
    // region, both sexes, smokers and not. 90 is past every model.
    void everyModelAgainstReference_data() {
        QTest::addColumn<int>("region");
        for (int region : {1, 2, 3, 4})
            QTest::addRow("region %d", region) << region;
    }
    void everyModelAgainstReference() {
        QFETCH(int, region);
        using namespace Score2Reference;
        // One input holds every combination below, with the diabetes columns after the six of
        // Header, so a single run scores them all.
        QByteArray input = Header + ",Diabetes,HbA1c,eGFR,Age at diabetes diagnosis\n";
        QList<Patient> patients;
        struct TDiabetes {
            bool Diabetic;
            double HbA1c, Egfr, Diagnosis; // below 0: an empty cell; a diagnosis of 0: at the age
        };
        // The six kinds: not diabetic; diabetic with all three cells empty; two with every value;
        // and two with one value left empty (eGFR, then the age at diagnosis).
        const QList<TDiabetes> kinds{{false, -1, -1, -1}, {true, -1, -1, -1}, {true, 35, 110, 30},
                                     {true, 90, 30, 0},   {true, 60, -1, 45}, {true, 53, 75, -1}};
        // A negative value becomes an empty cell, which the command must take as no value.
        auto cell = [](double value) { return value < 0 ? QByteArray() : QByteArray::number(value); };
        // The loops give 10 × 2 × 2 × 3 × 3 × 3 × 6 = 6480 rows. The ages cross the 69/70 boundary
        // between models and reach the ends 40 and 89.
        for (int age : {40, 47, 54, 61, 68, 69, 70, 75, 82, 89})
            for (Sex sex : {Sex::Male, Sex::Female})
                for (bool smoker : {false, true})
                    for (double sbp : {100.0, 150.0, 200.0})
                        for (double tc : {3.0, 5.5, 8.0})
                            for (double hdl : {0.8, 1.6, 2.5})
                                for (const TDiabetes& kind : kinds) {
                                    Patient p{sex, double(age), sbp, tc, hdl, smoker, kind.Diabetic};
                                    p.hba1c = kind.HbA1c;
                                    p.egfr = kind.Egfr;
                                    // A diagnosis of 0 means diagnosed at the row's age, so 40
                                    // gives 40. The patient and the written cell get the same
                                    // value.
                                    p.ageAtDiagnosis = kind.Diagnosis == 0 ? age : kind.Diagnosis;
                                    patients << p;
                                    input += QByteArray(sex == Sex::Male ? "M," : "F,") + QByteArray::number(age) + ',' +
                                             QByteArray::number(sbp) + ',' + QByteArray::number(tc) + ',' +
                                             QByteArray::number(hdl) + ',' + (smoker ? "2," : "0,") +
                                             (kind.Diabetic ? "1," : "0,") + cell(p.hba1c) + ',' + cell(p.egfr) + ',' +
                                             cell(p.ageAtDiagnosis) + '\n';
                                }
        // The one row past every model: it must be reported and not scored, and it makes the exit
        // status 1.
        input += "M,90,140,5.5,1.3,0,0,,,\n";
        const TCliResult result = RunCalc({"--model", QString::number(region)}, input);
        QCOMPARE(result.Status, 1); // the row at 90
        const QList<QStringList> records = ReadCsv(result.Output);
        // Header, 6480 scored rows and the row at 90.
        QCOMPARE(records.size(), patients.size() + 2);
        const QStringList risks = Column(records, "Examination risk");
        const QStringList calculated = Column(records, "Calculated");
        double worst = 0;
        QString where;
        for (int i = 0; i < patients.size(); ++i) {
            QCOMPARE(calculated.at(i), QString("1"));
            // Risk i belongs to patient i because Column drops the header and the rows keep their
            // order.
            const double difference = qAbs(Percent(risks.at(i)) - 100 * TenYearRisk(patients.at(i), Region(region)));
            if (difference > worst) {
                worst = difference;
                where = QString("row %1: %2").arg(i + 2).arg(records.at(i + 1).join(','));
            }
        }
        QVERIFY2(worst <= 0.0001, qPrintable(QString("%1 at %2").arg(worst).arg(where))); // the four decimals written
        // The last record is the row at 90: not calculated, with an Error that gives the age
        // range.
        QCOMPARE(calculated.last(), QString("0"));
        QVERIFY2(Column(records, "Error").last().contains("between 40 and 89"), qPrintable(Column(records, "Error").last()));
    }

    // The checks of the published models: SCORE2-OP at 75 (low-risk region)
    // and SCORE2-Diabetes for a man of 60 (moderate-risk region).
    void publishedChecks_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("risk");
        // Only the Diabetes column, so these rows are scored without HbA1c, eGFR or the age at
        // diagnosis.
        const QByteArray op = Header + ",Diabetes\n";
        const QByteArray dm = Header + ",Diabetes,HbA1c,eGFR,Age at diabetes diagnosis\n";
        QTest::newRow("SCORE2-OP, man") << QStringList{"--model", "1"} << QByteArray(op + "M,75,140,5.5,1.3,2,0\n") << "18.56";
        QTest::newRow("SCORE2-OP, woman") << QStringList{"--model", "1"} << QByteArray(op + "F,75,140,5.5,1.3,2,0\n") << "15.16";
        // The same man with two sets of diabetes values. The second row also passes --diabetes,
        // which must not change a row that already says Diabetes 1.
        QTest::newRow("SCORE2-Diabetes, diagnosed at 60")
            << QStringList{"--model", "2"} << QByteArray(dm + "M,60,140,5.5,1.3,0,1,50,90,60\n") << "10.96";
        QTest::newRow("SCORE2-Diabetes, diagnosed at 50")
            << QStringList{"--model", "2", "--diabetes"} << QByteArray(dm + "M,60,140,5.5,1.3,0,1,70,60,50\n") << "17.19";
    }
    void publishedChecks() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, row);
        QFETCH(QString, risk);
        const TCliResult result = RunCalc(arguments, row);
        QVERIFY2(result.Status == 0, qPrintable(result.Errors));
        const QString got = Column(ReadCsv(result.Output), "Examination risk").value(0);
        // The output has four decimals; it is rounded to two here to compare with the two decimals
        // of the expected value.
        QCOMPARE(QString::number(Percent(got), 'f', 2), risk);
    }

    // The prediction period asked for is the one calculated: five years
    // give a smaller risk than ten for the same patient.
    void predictionPeriod() {
        const QByteArray input = Header + "\nM,55,140,5.5,1.2,0\n";
        // No --years gives the default period, which the comparison below takes as ten years.
        const TCliResult ten = RunCalc({}, input);
        const TCliResult five = RunCalc({"--years", "5"}, input);
        QVERIFY2(five.Status == 0, qPrintable(five.Errors));
        const double tenYears = Percent(Column(ReadCsv(ten.Output), "Examination risk").value(0));
        const double fiveYears = Percent(Column(ReadCsv(five.Output), "Examination risk").value(0));
        // Both must parse; an unparsable cell becomes -1 and fails the first condition.
        QVERIFY2(fiveYears > 0 && fiveYears < tenYears, qPrintable(QString("%1 %2").arg(fiveYears).arg(tenYears)));
    }

    // A factor without a column takes its default (cholesterol 5, HDL 1.5);
    // an empty cell is no value either.
    void missingFactorsTakeTheirDefaults() {
        // Cholesterol and Smoking have no column, and HDL has a column with an empty cell. All
        // three must fall back, as the expected call below shows: 5, 1.5 and not a smoker.
        const TCliResult result = RunCalc({}, "Age,Sex,Blood pressure,HDL\n60,F,140,\n");
        QVERIFY2(result.Status == 0, qPrintable(result.Errors));
        const QList<QStringList> records = ReadCsv(result.Output);
        using namespace Score2Reference;
        // The expected risk uses the low-risk region, which the command must use when no --model
        // is given.
        const double expected = 100 * TenYearRisk({Sex::Female, 60, 140, 5, 1.5, false, false}, Region::Low);
        QVERIFY(qAbs(Percent(Column(records, "Examination risk").value(0)) - expected) < 0.0001);
        // No goals: the treatment risk is the examination risk.
        QCOMPARE(Column(records, "Treatment risk"), Column(records, "Examination risk"));
        // Equal risks leave no drop, so the number needed to treat is "0".
        QCOMPARE(Column(records, "NNT"), QStringList{"0"});
    }

    // Every input column comes back in its place and as it was, quoted
    // where it has to be; the results follow.
    void passThroughAndQuoting() {
        QTemporaryDir dir;
        const QString path = dir.filePath("patients.csv");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // CRLF line ends, a quoted field with a comma, one with doubled quotes and a line break,
        // and an empty last cell. The command must keep each of these through to the output.
        file.write("Name,Sex,Note,Age,Blood pressure,Room\r\n"
                   "\"Berg, Anna\",F,\"said \"\"hi\"\"\nand left\",60,150,\r\n"
                   "Dahl,M,,50,130,7\r\n");
        file.close();
        // The path is the argument and standard input is empty, so the rows can come only from the
        // file.
        const TCliResult result = RunCalc({path}, {});
        QVERIFY2(result.Status == 0, qPrintable(result.Errors));
        // The raw bytes, not the parsed fields: the header and row end in "\n", the Note keeps its
        // doubled quotes and line break inside quotes, and the empty Room cell appears as ",,"
        // before the results.
        QVERIFY(result.Output.startsWith("Name,Sex,Note,Age,Blood pressure,Room,Examination risk,Treatment risk,"
                                         "NNT,Calculated,Error\n\"Berg, Anna\",F,\"said \"\"hi\"\"\nand left\",60,150,,"));
        const QList<QStringList> records = ReadCsv(result.Output);
        QCOMPARE(records.size(), 3);
        // The parsed fields equal the written ones once the quoting is taken off. The results
        // start at column 6.
        QCOMPARE(records.at(1).mid(0, 6), (QStringList{"Berg, Anna", "F", "said \"hi\"\nand left", "60", "150", ""}));
        QCOMPARE(records.at(2).mid(0, 6), (QStringList{"Dahl", "M", "", "50", "130", "7"}));
        QCOMPARE(Column(records, "Calculated"), (QStringList{"1", "1"}));
    }

    // One patient and examination serve every row: a file gives each row
    // what the row gives alone, whatever the rows before it left.
    void fileEqualsEachRowAlone() {
        const QByteArray header = Header + ",Blood pressure goal,Cholesterol goal,Note";
        // Goal columns, empty cells, a patient too young and two identical patients that differ
        // only in Note. Any state one row left behind would change a later row.
        const QList<QByteArray> rows{"M,45,170,7.5,0.8,2,130,5,first",
                                     "F,66,120,4.0,2.1,0,,,",
                                     "F,52,,,,2,,4,empty cells",
                                     "M,30,140,5,1.3,0,,,too young",
                                     "M,69,200,9.5,0.7,1,140,,former smoker",
                                     "M,69,200,9.5,0.7,1,140,,again"};
        const TCliResult whole = RunCalc({}, header + '\n' + rows.join('\n') + '\n');
        // The patient of 30 is the only bad row and sets the exit status to 1.
        QCOMPARE(whole.Status, 1); // the young patient
        const QList<QStringList> records = ReadCsv(whole.Output);
        QCOMPARE(records.size(), rows.size() + 1);
        for (int i = 0; i < rows.size(); ++i) {
            const TCliResult alone = RunCalc({}, header + '\n' + rows.at(i) + '\n');
            const QList<QStringList> single = ReadCsv(alone.Output);
            // Each row run alone must give the same record, every field included, as it got inside
            // the whole file.
            QCOMPARE(single.value(1), records.at(i + 1));
        }
        // The fourth row, at 30, is not calculated and gives its age range in Error.
        QCOMPARE(Column(records, "Calculated"), (QStringList{"1", "1", "1", "0", "1", "1"}));
        QVERIFY(Column(records, "Error").value(3).contains("between 40 and 89"));
        // Fields from 9 on are the results, after the nine input columns. The last two rows differ
        // only in Note, so their results must match.
        QCOMPARE(records.at(6).mid(9), records.at(5).mid(9));
    }

    // One file holds diabetic patients and others: a row with Diabetes 1
    // is calculated with the diabetes variant, as --diabetes calculates
    // every row, and the rows after it are not (Diabetes 0 or empty).
    void diabetesDecidedPerRow() {
        const QByteArray header = Header + ",Diabetes";
        // Diabetes 1, 0, empty, 1, 0. The empty cell must count as not diabetic, and a diabetic
        // row must not carry over to the rows after it.
        const QList<QByteArray> rows{"M,55,140,5.5,1.2,0,1", "M,55,140,5.5,1.2,0,0", "F,62,150,6.5,1.1,2,",
                                     "F,62,150,6.5,1.1,2,1", "F,62,150,6.5,1.1,2,0"};
        const TCliResult mixed = RunCalc({}, header + '\n' + rows.join('\n') + '\n');
        QVERIFY2(mixed.Status == 0, qPrintable(mixed.Errors));
        const QStringList risks = Column(ReadCsv(mixed.Output), "Examination risk");
        QCOMPARE(risks.size(), rows.size());
        using namespace Score2Reference;
        // The expected diabetes flags follow the rows in order, the empty cell as false.
        const QList<Patient> patients{{Sex::Male, 55, 140, 5.5, 1.2, false, true},
                                      {Sex::Male, 55, 140, 5.5, 1.2, false, false},
                                      {Sex::Female, 62, 150, 6.5, 1.1, true, false},
                                      {Sex::Female, 62, 150, 6.5, 1.1, true, true},
                                      {Sex::Female, 62, 150, 6.5, 1.1, true, false}};
        for (int i = 0; i < rows.size(); ++i) {
            const double expected = 100 * TenYearRisk(patients[i], Region::Low);
            QVERIFY2(qAbs(Percent(risks[i]) - expected) < 0.0001, qPrintable(QString("row %1: %2, not %3").arg(i).arg(risks[i]).arg(expected)));
        }
        // The same man scores higher when diabetic.
        QVERIFY(Percent(risks[0]) > Percent(risks[1]));
        // The same as --diabetes gives the diabetic rows.
        const TCliResult all = RunCalc({"--diabetes"}, header + '\n' + rows[0] + '\n' + rows[3] + '\n');
        // --diabetes applied to the two diabetic rows alone must give exactly the risk text they
        // got in the mixed file.
        QCOMPARE(Column(ReadCsv(all.Output), "Examination risk"), (QStringList{risks[0], risks[3]}));
    }

    // The input is read a block at a time: a record, a quoted field with a
    // line break and a character of several bytes that straddle the blocks
    // are read whole, and a large file is scored to its last row.
    void readAcrossBlocks() {
        QByteArray input = Header + ",Note\n";
        const QByteArray row = "M,55,140,5.5,1.2,0,";
        int rows = 0;
        QStringList notes;
        // The input grows past 3 × 65536 + 1000 bytes, so that it runs across several blocks of
        // read input.
        while (input.size() < 3 * 65536 + 1000) {
            // Notes of changing length move the seams through every kind of byte.
            const QString note = QStringLiteral("Søren \"Ærø\"\nlinje %1 ").arg(rows) + QString(rows % 37, QChar(0x00E5));
            QString quoted = note;
            // Doubling the quotes is what CSV needs inside a quoted field; ReadCsv undoes it, so
            // the notes compare as written.
            quoted.replace("\"", "\"\"");
            input += row + "\"" + quoted.toUtf8() + "\"\r\n";
            notes << note;
            ++rows;
        }
        QTemporaryDir dir;
        QFile file(dir.filePath("large.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(input);
        file.close();
        // The same input is read twice, once from the file given as the argument with empty
        // standard input, and once from standard input with no argument.
        for (const QStringList& arguments : {QStringList{file.fileName()}, QStringList{}}) {
            const TCliResult result = RunCalc(arguments, arguments.isEmpty() ? input : QByteArray());
            QVERIFY2(result.Status == 0, qPrintable(result.Errors));
            const QList<QStringList> records = ReadCsv(result.Output);
            QCOMPARE(records.size(), rows + 1);
            QCOMPARE(Column(records, "Note"), notes);
            const QStringList risks = Column(records, "Examination risk");
            // Every row is the same patient, so all risks must be one value. A row cut apart at a
            // block edge would show up in the notes or the count.
            QCOMPARE(QSet<QString>(risks.begin(), risks.end()).size(), 1);
        }
    }

    // The run works on databases of its own: the user's folders (settings,
    // aliases, databases) are neither read nor written.
    void leavesTheUsersFoldersAlone() {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Each XDG location points to an empty folder of its own inside the temporary home, so
        // anything the command writes there is caught.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
            QDir(home.path()).mkdir(name);
            environment.insert(name, home.filePath(name));
        }
        // The changed environment goes to the command only; the test's own process keeps its
        // folders.
        const TCliResult result = RunCalc({}, Header + "\nM,55,140,5,1.3,0\n", environment);
        QVERIFY2(result.Status == 0, qPrintable(result.Errors));
        // Each folder must still be empty after the run; the failure message names the variable.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
            QVERIFY2(QDir(home.filePath(name)).isEmpty(), name);
    }

    // A bad row is told in its Error and the others are scored (exit 1);
    // a bad option or input the command cannot read stops it (exit 2) with
    // a message naming what and where.
    void badInput_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("rowError"); // of the first row, when rows are written
        QTest::addColumn<QString>("message");  // on the error output
        // The "1 of 2 rows" message on the error output counts the bad rows. The second row is
        // good and must still be scored.
        QTest::newRow("bad number") << QStringList{} << QByteArray(Header + "\nM,55,1a0,5,1.3,0\nF,60,140,5,1.3,0\n") << 1
                                    << "Blood pressure: '1a0' is not a number" << "1 of 2 rows";
        // A decimal comma, quoted so the field stays whole, must not be read as 5.5.
        QTest::newRow("decimal comma") << QStringList{} << QByteArray(Header + "\nM,55,140,\"5,5\",1.3,0\n") << 1
                                       << "Cholesterol: '5,5' is not a number" << "";
        QTest::newRow("bad sex") << QStringList{} << QByteArray(Header + "\nX,55,140,5,1.3,0\n") << 1
                                 << "Sex: 'X' is none of M, F, Male, Female, 0, 1" << "";
        QTest::newRow("age not whole") << QStringList{} << QByteArray(Header + "\nM,55.5,140,5,1.3,0\n") << 1
                                       << "Age: '55.5' is not a whole number of years above 0" << "";
        QTest::newRow("outside the factor's range") << QStringList{} << QByteArray(Header + "\nM,55,400,5,1.3,0\n") << 1
                                                    << "Blood pressure: 400 is outside 70 to 250" << "";
        QTest::newRow("age in hex") << QStringList{} << QByteArray(Header + "\nM,$37,140,5,1.3,0\n") << 1
                                    << "Age: '$37' is not a whole number of years above 0" << "";
        // A row with fewer fields than the header is a row error (status 1), not a stop of the
        // whole run.
        QTest::newRow("too few fields") << QStringList{} << QByteArray(Header + "\nM,55,140\n") << 1
                                        << "line 2 has 3 fields, the header 6" << "";
        QTest::newRow("not a choice of the pick list")
            << QStringList{} << QByteArray(Header + "\nM,55,140,5,1.3,0.5\nF,60,140,5,1.3,2\n") << 1
            << "Smoking: '0.5' is not one of the choices: 0 (Never), 1 (Former), 2 (Current)." << "1 of 2 rows";
        QTest::newRow("a goal not a choice") << QStringList{} << QByteArray(Header + ",Smoking goal\nM,55,140,5,1.3,2,1.5\n") << 1
                                             << "Smoking goal: '1.5' is not one of the choices: 0 (Never), 1 (Former), 2 (Current)."
                                             << "";
        QTest::newRow("HbA1c outside its range") << QStringList{} << QByteArray(Header + ",Diabetes,HbA1c\nM,55,140,5,1.3,0,1,7\n")
                                                 << 1 << "HbA1c: 7 is outside 20 to 200" << "";
        QTest::newRow("diabetes neither 0 nor 1") << QStringList{} << QByteArray(Header + ",Diabetes\nM,55,140,5,1.3,0,2\n")
                                                  << 1 << "Diabetes: '2' is neither 0 nor 1" << "";
        QTest::newRow("unknown option") << QStringList{"--frobnicate"} << QByteArray(Header + "\n") << 2 << ""
                                        << "unknown option --frobnicate";
        QTest::newRow("option without its number") << QStringList{"--years"} << QByteArray() << 2 << ""
                                                   << "--years needs a number";
        QTest::newRow("a period not offered") << QStringList{"--years", "7"} << QByteArray(Header + "\n") << 2 << ""
                                              << "--years 7: the periods offered are 5, 10";
        QTest::newRow("no such model") << QStringList{"--model", "99"} << QByteArray(Header + "\n") << 2 << ""
                                       << "--model 99: there is no such model";
        QTest::newRow("no such country") << QStringList{"--country", "7"} << QByteArray(Header + "\n") << 2 << ""
                                         << "--country 7: there is no such country";
        QTest::newRow("unreadable file") << QStringList{"/nonexistent/rows.csv"} << QByteArray() << 2 << ""
                                         << "cannot read /nonexistent/rows.csv";
        // The second data row opens a quote that the input never closes, and this stops the run
        // with status 2 after a good row. Nothing may be written then.
        QTest::newRow("quote never closed") << QStringList{} << QByteArray(Header + "\nM,55,140,5,1.3,0\n\"F,60\n") << 2
                                            << "" << "line 3: the quoted field is never closed";
        QTest::newRow("no Age column") << QStringList{} << QByteArray("Sex,Blood pressure\nM,140\n") << 2 << ""
                                       << "line 1: there is no column Age";
        QTest::newRow("empty input") << QStringList{} << QByteArray() << 2 << "" << "the input has no header row";
        // The bytes 0xff and 0xfe can never appear in UTF-8, so the whole input is refused.
        QTest::newRow("not UTF-8") << QStringList{} << QByteArray(Header + "\n\xff\xfe,55,140,5,1.3,0\n") << 2 << ""
                                   << "the input is not UTF-8 text";
    }
    void badInput() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, rowError);
        QFETCH(QString, message);
        const TCliResult result = RunCalc(arguments, input);
        QCOMPARE(result.Status, status);
        // An empty expected message matches any error text, since contains("") is true.
        QVERIFY2(result.Errors.contains(message), qPrintable(result.Errors));
        const QList<QStringList> records = ReadCsv(result.Output);
        // A stopped run must write no output at all: no header, no partial rows.
        if (status == 2) {
            QVERIFY(result.Output.isEmpty());
            return;
        }
        // At least the header and the bad first row. The first row's Error, an unset Calculated
        // and an empty risk all show that it was not scored.
        QVERIFY(records.size() >= 2);
        QCOMPARE(Column(records, "Error").value(0), rowError);
        QCOMPARE(Column(records, "Calculated").value(0), QString("0"));
        QCOMPARE(Column(records, "Examination risk").value(0), QString());
        // The rows after a bad one are scored.
        for (int i = 2; i < records.size(); ++i)
            QCOMPARE(records.at(i).value(records.first().indexOf("Calculated")), QString("1"));
    }
};

TAVLO_TEST(TestCliCalc);

#include "tst_CliCalc.moc"
