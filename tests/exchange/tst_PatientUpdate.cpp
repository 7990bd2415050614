// The medical-system update: the file byte for byte against one written by
// hand, the question about an existing file, the logs, the dialog and
// tavlo-cli update.

#include "BvDictionary.h"
#include "CodePages.h"
#include "DialogResults.h"
#include "ExchangeFixture.h"
#include "FileVersion.h"
#include "FormatSettings.h"
#include "ModalAnswer.h"
#include "MorlenSettings.h"
#include "TestGrab.h"
#include "TestMain.h"
#include "TvPatientUpdateFM.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>

namespace {

// Returns empty for a file that cannot be opened, so a missing file and an empty one read alike;
// tests needing the difference check QFile::exists.
QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's permission bits.
int Mode(const QString& fileName) {
    struct stat info {};
    // Keeps only the low twelve bits (permissions plus setuid, setgid, sticky), so 0600 compares
    // directly. Returns -1 when stat fails, for example on a missing file.
    return ::stat(QFile::encodeName(fileName).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

void WriteAll(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    // QVERIFY returns from this helper only, so a failed open fails the test but does not stop the
    // caller's next lines.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The lines of a log with their time stamps checked and taken off.
QStringList LogLines(const QString& fileName) {
    // The stamp is "[dd.mm.yyyy hh:mm:ss] " and is replaced by "[stamp] ". Lines without one, such
    // as an error text or the empty piece after the last CR LF, stay as they are.
    static const QRegularExpression stamp(QStringLiteral("^\\[\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\] "));
    QStringList lines = QString::fromLatin1(ReadAll(fileName)).split(QStringLiteral("\r\n"));
    for (QString& line : lines)
        if (const auto match = stamp.match(line); match.hasMatch())
            line = QStringLiteral("[stamp] ") + line.mid(match.capturedLength());
    return lines;
}

// Answers the message boxes one after the other, each with its own act;
// the progress window between them is left alone.
struct TBoxAnswers : QObject {
    QList<TModalAnswer::TAct> Acts;
    QStringList Texts;
    QList<QStringList> Buttons;
    // QPointer becomes null when the box is deleted, so a new box at the same address is not
    // mistaken for the one already answered.
    QPointer<QMessageBox> Last;
    // Polls every 10 ms. The n-th box shown gets the n-th act, and Texts and Buttons record each
    // box in order for the test. Once every act is used, further boxes are left to the test.
    explicit TBoxAnswers(QList<TModalAnswer::TAct> acts) : Acts(std::move(acts)) {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box already answered but still the active modal widget is skipped. So is a box not
            // yet visible, and any box once the acts run out.
            if (!box || box == Last || Texts.size() >= Acts.size() || !box->isVisible())
                return;
            Last = box;
            Texts << box->text();
            QStringList buttons;
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            Buttons << buttons;
            Acts.at(Texts.size() - 1)(box);
        });
        timer->start(10);
    }
};

// The run watched at each examination: the log as it stands then.
struct TWatchedUpdate : TPatientUpdate {
    using TPatientUpdate::TPatientUpdate;
    QString LogFile;
    QList<QByteArray> LogAtStep;
    // Reads the whole log before handing on to the next record. For one patient with two
    // examinations the test finds two calls: after the patient and after the first journal.
    void NextRecord(TBvFlexFile* file) override {
        LogAtStep << ReadAll(LogFile);
        TPatientUpdate::NextRecord(file);
    }
};

// A null QVariant of type double stands for a value left empty, which must give no line in the
// file.
const QVariant NoValue(QMetaType::fromType<double>());

} // namespace

class TestPatientUpdate : public QObject {
    Q_OBJECT
    std::unique_ptr<TExchangeFixture> F;
    std::unique_ptr<QTemporaryDir> FDir;
    QStringList FShown;
    int FPatient = 0;
    int FFirstJournal = 0;

    // The hand-written reference file kept with the tests.
    QString Golden() const { return QStringLiteral(TAVLO_TEST_DIR "/update/patient.exp"); }

    // Jørgen Læsø with three base values and two examinations, the later
    // one entered first; the earlier has every value, a value the file
    // leaves out and a note with every kind of line break.
    void FillPatient() {
        // Birth date 15.03.1961 and sequence 1234, the same pair the command-line test uses for
        // its patient.
        F->Patients()->ExecSql(QStringLiteral("INSERT INTO \"Patient\" (\"Birth date\", \"Sequence id\", \"First name\", \"Last name\", "
                                              "\"Export\", \"Test\") VALUES (?, '1234', ?, ?, 0, 0)"),
                               {EncodeDate(1961, 3, 15), QString::fromUtf8("Jørgen"), QString::fromUtf8("Læsø")});
        FPatient = F->Select(F->Patients(), QStringLiteral("SELECT MAX(\"Patient id\") FROM \"Patient\"")).first().at(0).toInt();
        // Base values by risk id: 8 gets 178, 7 gets 0, and 9 gets 1. Risk 6 follows with no value
        // at all.
        for (const auto& [risk, value] : QList<QPair<int, double>>{{8, 178}, {7, 0}, {9, 1}})
            F->Patients()->ExecSql(QStringLiteral("INSERT INTO \"Base\" (\"Patient id\", \"Risk id\", \"Examination\") VALUES (?, ?, ?)"),
                                   {FPatient, risk, value});
        F->Patients()->ExecSql(QStringLiteral("INSERT INTO \"Base\" (\"Patient id\", \"Risk id\", \"Examination\") VALUES (?, 6, ?)"),
                               {FPatient, NoValue});
        // The later examination is inserted first, so a file in date order shows that the run
        // sorts by date, not by insertion.
        const int later = F->AddExamination(FPatient, EncodeDate(2021, 2, 2), QString::fromUtf8("Ørsted"), QString());
        F->AddValue(later, 1, 150.0, 135.0);
        F->AddValue(later, 2, NoValue, 5.0);
        FFirstJournal = F->AddExamination(FPatient, EncodeDate(2020, 1, 10), QStringLiteral("Lind"),
                                          QString::fromUtf8("Blodtryk højt.\r\nRygning: stoppet\rså følg op\nUS=Hacker"));
        F->AddValue(FFirstJournal, 1, 165.0, 135.0);
        F->AddValue(FFirstJournal, 2, 6.8, 5.0);
        F->AddValue(FFirstJournal, 3, 1.0, 0.0);
        F->AddValue(FFirstJournal, 4, 82.5, 80.0);
        F->AddValue(FFirstJournal, 5, 5.5, 5.0);
        F->AddValue(FFirstJournal, 19, 1.2, 1.5);
    }

    QString LogFolder() const { return FDir->filePath(QStringLiteral("data")); }
    QString Target() const { return FDir->filePath(QStringLiteral("patient.exp")); }

    // Today and Version are fixed, so the file does not depend on the day or the build and can
    // match the golden file byte for byte.
    std::unique_ptr<TPatientUpdate> NewRun(TUpdateLogs& logs, const QString& target) {
        auto run = std::make_unique<TPatientUpdate>(F->Module.get(), &logs);
        run->PatientId = FPatient;
        run->FileName = target;
        run->Today = EncodeDate(2024, 5, 7);
        run->Version = QStringLiteral("4.0");
        return run;
    }

    static void TypeFileName(TStandardExchangeForm* form, const QString& name) {
        QLineEdit* edit = form->FileComboBox->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, name);
    }

private slots:
    void initTestCase() {
        TApplication::OnException = [this](const QString& text) { FShown << text; };
        F = std::make_unique<TExchangeFixture>(QStringLiteral("UpdateSeed"));
    }
    void init() {
        FShown.clear();
        // A fresh temporary folder per test, so an existing patient.exp or .ex1 appears only where
        // a test writes one.
        FDir = std::make_unique<QTemporaryDir>();
        F->Reset();
        FillPatient();
    }
    void cleanup() {
        Settings()->SetDefaultLanguage(QStringLiteral("en/us"));
        F->Mediator->SelectDefaultLanguage();
        QVERIFY2(FShown.isEmpty(), qPrintable(FShown.join('\n')));
    }

    // The whole file against one written by hand: keys in their order,
    // Danish letters as Windows-1252 bytes, CR LF, no line for an empty
    // value, the note on one line, the examinations by date.
    void fileIsTheHandWrittenOne() {
        // The golden file has decimal points, so the separator is set to "." for this test.
        const TDecimalSeparatorScope point(QLatin1Char('.'));
        TUpdateLogs logs(LogFolder());
        auto run = NewRun(logs, Target());
        // No file is at Target yet, so the existing-file choice has nothing to act on.
        const TExchangeResult& result = run->Execute(TPatientUpdate::TExistingFile::Rename);
        QVERIFY2(result.Error.isEmpty(), qPrintable(result.Error));
        QVERIFY(result.Written);
        const QByteArray golden = ReadAll(Golden());
        QVERIFY(!golden.isEmpty());
        QCOMPARE(ReadAll(Target()), golden);
        // The file must be readable and writable by its owner only.
        QCOMPARE(Mode(Target()), 0600);
        QCOMPARE(result.ResultText, QStringLiteral("Numbers of patients exported: 1 with 0 returning errors.\r\n"
                                                   "Numbers of journals exported: 2 with 0 returning errors."));
        // Nothing is left beside it.
        QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"patient.exp"});
    }

    // Numbers with the process's decimal separator, as the window shows them.
    void valuesUseTheDecimalSeparator() {
        const TDecimalSeparatorScope comma(QLatin1Char(','));
        TUpdateLogs logs(LogFolder());
        NewRun(logs, Target())->Execute(TPatientUpdate::TExistingFile::Rename);
        const QByteArray bytes = ReadAll(Target());
        // Risk 2 on the first examination is 6.8, so it appears with the comma. Dates keep their
        // points whatever the decimal separator.
        QVERIFY(bytes.contains("\r\nKOLESTEROL=6,8\r\n"));
        QVERIFY(bytes.contains("\r\nV\xc6GT=82,5\r\n"));
        QVERIFY(bytes.contains("\r\nDATOUS=10.01.2020\r\n"));
    }

    // No value can break the key=value lines: a line break of any kind
    // becomes one blank, wherever the value comes from.
    void valuesStayOnTheirLine_data() {
        // Each row sets the first examination's note and doctor, plus bytes that must appear.
        // Every break of any kind becomes one blank, so "a\n\nb" gives two blanks.
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QByteArray>("lines");
        QTest::newRow("CR LF, CR, LF") << "a\r\nb\rc\nd" << "Lind" << QByteArray("HDL=1.2\r\nKOMM=a b c d\r\n");
        // A key typed after a break stays inside KOMM's value; the next real line still starts
        // with DATOUS=.
        QTest::newRow("a key typed in the note") << "ok\r\nANTALUS=99" << "Lind" << QByteArray("KOMM=ok ANTALUS=99\r\nDATOUS=");
        QTest::newRow("two breaks two blanks") << "a\n\nb" << "Lind" << QByteArray("KOMM=a  b\r\n");
        // Vertical tab, form feed, the Unicode line and paragraph separators and NEL count as
        // breaks too.
        QTest::newRow("other line ends") << QString::fromUtf8("a\vb\fc\u2028d\u2029e\u0085f") << "Lind" << QByteArray("KOMM=a b c d e f\r\n");
        QTest::newRow("the doctor's name") << "x" << "Lind\r\nHDL=9" << QByteArray("US=Lind HDL=9\r\n");
        QTest::newRow("only a break") << "\r\n" << "Lind" << QByteArray("KOMM= \r\n");
    }
    void valuesStayOnTheirLine() {
        QFETCH(QString, memo);
        QFETCH(QString, doctor);
        QFETCH(QByteArray, lines);
        F->Patients()->ExecSql(QStringLiteral("UPDATE \"Journal\" SET \"Memo\" = ?, \"Doctor\" = ? WHERE \"Journal id\" = ?"),
                               {memo, doctor, FFirstJournal});
        TUpdateLogs logs(LogFolder());
        QVERIFY(NewRun(logs, Target())->Execute(TPatientUpdate::TExistingFile::Rename).Written);
        const QByteArray bytes = ReadAll(Target());
        QVERIFY2(bytes.contains(lines), bytes.constData());
        // Every line is a key, "=" and a value, or the one empty line.
        QList<QByteArray> all = bytes.split('\n');
        // The file ends with CR LF, so the piece after the last LF is empty.
        QCOMPARE(all.takeLast(), QByteArray());
        // There is exactly one empty line, the blank line that ends the header.
        QCOMPARE(all.count("\r"), 1);
        // A key is capital letters, with U+00C6 and U+00D8 allowed, which fromLatin1 gives back
        // from their single bytes. Then comes "=", a value with no CR, and the CR.
        static const QRegularExpression keyLine(QStringLiteral("^[A-Z\u00c6\u00d8]+=[^\r]*\r$"));
        for (const QByteArray& line : all)
            QVERIFY2(line == "\r" || keyLine.match(QString::fromLatin1(line)).hasMatch(), line.constData());
        // The file closes with the counts: one patient, two examinations.
        QVERIFY(bytes.endsWith("ANTALPT=1\r\nANTALUS=2\r\n"));
    }

    // A patient without base values or notes: no lines for them.
    void emptyValuesGiveNoLine() {
        F->Patients()->ExecSql(QStringLiteral("DELETE FROM \"Base\""));
        F->Patients()->ExecSql(QStringLiteral("UPDATE \"Journal\" SET \"Memo\" = NULL, \"Doctor\" = ''"));
        F->Patients()->ExecSql(QStringLiteral("UPDATE \"Patient\" SET \"First name\" = ''"));
        TUpdateLogs logs(LogFolder());
        QVERIFY(NewRun(logs, Target())->Execute(TPatientUpdate::TExistingFile::Rename).Written);
        const QByteArray bytes = ReadAll(Target());
        for (const char* key : {"HØJDE=", "DIABETES=", "TIDLHJSYG=", "FAMDISP=", "KOMM=", "US=", "FORNAVN="})
            QVERIFY2(!bytes.contains(QByteArray("\n") + StrToAnsi(QString::fromUtf8(key))), key);
        // The last name followed directly by DATOUS shows no base-value line in between.
        QVERIFY(bytes.contains("\r\nEFTERNAVN=L\xe6s\xf8\r\nDATOUS=10.01.2020\r\nBLODTRYK=165\r\n"));
    }

    // A character Windows-1252 lacks fails its step with the key and the
    // character named; nothing is written, never a "?" in its place.
    void charactersTheFileCannotHoldFail_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("error");
        // The log shows "?" where the character was, being Windows-1252 text itself. The expected
        // error gets the same replacement at the end of the test.
        QTest::newRow("first name") << "Patient.First name" << QString::fromUtf8("Łukasz")
                                    << "[stamp] Exporting patient: ?ukasz L\u00e6s\u00f8\t\t[FAILED]"
                                    << QString::fromUtf8("FORNAVN: the character Ł cannot be written in the file's code page");
        QTest::newRow("note") << "Journal.Memo" << QString::fromUtf8("BT ≥ 140")
                              << "[stamp] Exporting journal: 10.01.2020\t\t[FAILED]"
                              << QString::fromUtf8("KOMM: the character ≥ cannot be written in the file's code page");
    }
    void charactersTheFileCannotHoldFail() {
        QFETCH(QString, column);
        QFETCH(QString, text);
        QFETCH(QString, line);
        QFETCH(QString, error);
        const QStringList parts = column.split('.');
        // Sets the column on every row of that table: Patient.First name for the one patient, or
        // Journal.Memo for both examinations.
        F->Patients()->ExecSql(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ?").arg(parts.at(0), parts.at(1)), {text});
        TUpdateLogs logs(LogFolder());
        // One failed step is enough for nothing to be written.
        QVERIFY(!NewRun(logs, Target())->Execute(TPatientUpdate::TExistingFile::Rename).Written);
        QVERIFY(!QFile::exists(Target()));
        QVERIFY2(LogLines(logs.LogFileName()).join('\n').toLatin1().contains(StrToAnsi(line)), qPrintable(LogLines(logs.LogFileName()).join('\n')));
        // The error log's second line, after the stamped step line, is the error itself.
        QCOMPARE(AnsiToStr(ReadAll(logs.ErrorLogFileName())).split("\r\n").value(1), error.replace(QString::fromUtf8("Ł"), "?").replace(QString::fromUtf8("≥"), "?"));
    }

    // The log of an update that went well, line by line; no error log.
    void logOfASuccessfulUpdate() {
        TUpdateLogs logs(LogFolder());
        // Two runs into one log. The first finds no file and logs a bare stamp line; the second
        // finds the first run's file, overwrites it and logs that instead.
        NewRun(logs, Target())->Execute(TPatientUpdate::TExistingFile::Rename);
        NewRun(logs, Target())->Execute(TPatientUpdate::TExistingFile::Overwrite);
        const QString run = QStringLiteral("[stamp] Patient export startet. Data is being exported to %1...").arg(Target());
        const QStringList steps = {QString::fromUtf8("[stamp] Exporting patient: Jørgen Læsø\t\t[OK]"),
                                   QStringLiteral("[stamp] Exporting journal: 10.01.2020\t\t[OK]"),
                                   QStringLiteral("[stamp] Exporting journal: 02.02.2021\t\t[OK]"),
                                   QStringLiteral("[stamp] Numbers of patients exported: 1 with 0 returning errors."),
                                   QStringLiteral("[stamp] Numbers of journals exported: 2 with 0 returning errors."),
                                   QStringLiteral("[stamp] Patient export completed succesfully."),
                                   QString()};
        QStringList expected = QStringList{run, QStringLiteral("[stamp] ")} + steps
            + QStringList{run, QStringLiteral("[stamp] File exists! Existing file overwritten.")} + steps + QStringList{QString()};
        // Read as Windows-1252.
        QStringList lines;
        for (const QString& line : LogLines(logs.LogFileName()))
            lines << AnsiToStr(line.toLatin1());
        QCOMPARE(lines, expected);
        // The log is owner-only as well, stays in LogFolder, and no error log is made when every
        // step succeeds.
        QCOMPARE(Mode(logs.LogFileName()), 0600);
        QVERIFY(!QFile::exists(logs.ErrorLogFileName()));
        QCOMPARE(QFileInfo(logs.LogFileName()).path(), LogFolder());
    }

    // A step that fails is marked and copied with its error to the error
    // log; the others go on; no file is written, and the old one and its
    // .ex1 stay as they were, whatever the answer about the old file.
    void failedStepIsLoggedAndNothingWritten_data() {
        QTest::addColumn<bool>("rename");
        QTest::newRow("Yes") << true;
        QTest::newRow("Ignore") << false;
    }
    void failedStepIsLoggedAndNothingWritten() {
        QFETCH(bool, rename);
        // An old file and an older .ex1 exist, so any write or rename would show in them.
        WriteAll(Target(), "old\r\n");
        WriteAll(FDir->filePath("patient.ex1"), "older\r\n");
        // "high" as risk 2 on the first examination makes that step fail because it is not a
        // number.
        F->Patients()->ExecSql(QStringLiteral("UPDATE \"Exam\" SET \"Examination\" = 'high' WHERE \"Journal id\" = ? AND \"Risk id\" = 2"),
                               {FFirstJournal});
        TUpdateLogs logs(LogFolder());
        auto run = NewRun(logs, Target());
        const TExchangeResult& result =
            run->Execute(rename ? TPatientUpdate::TExistingFile::Rename : TPatientUpdate::TExistingFile::Overwrite);
        QVERIFY(!result.Written);
        QCOMPARE(ReadAll(Target()), QByteArray("old\r\n"));
        QCOMPARE(ReadAll(FDir->filePath("patient.ex1")), QByteArray("older\r\n"));
        QCOMPARE(QDir(FDir->path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"patient.ex1", "patient.exp"}));
        // Journal counts are successes then failures: of two journals, 1 succeeded and 1 failed.
        QCOMPARE(result.ResultText, QStringLiteral("Numbers of patients exported: 1 with 0 returning errors.\r\n"
                                                   "Numbers of journals exported: 1 with 1 returning errors."));
        QVERIFY(result.Error.contains(logs.ErrorLogFileName()));
        const QStringList lines = LogLines(logs.LogFileName());
        QVERIFY(lines.contains(QStringLiteral("[stamp] Exporting journal: 10.01.2020\t\t[FAILED]")));
        QVERIFY(lines.contains(QStringLiteral("[stamp] Exporting journal: 02.02.2021\t\t[OK]")));
        QVERIFY(lines.contains(QStringLiteral("[stamp] Nothing was written to %1; a file there is left as it was.").arg(Target())));
        // Each run ends with a blank line, so splitting on CR LF leaves two empty pieces after the
        // last text.
        QCOMPARE(lines.mid(lines.size() - 3), (QStringList{QStringLiteral("[stamp] Patient export completed with errors."), QString(), QString()}));
        QCOMPARE(LogLines(logs.ErrorLogFileName()),
                 (QStringList{QStringLiteral("[stamp] Exporting journal: 10.01.2020\t\t[FAILED]"),
                              QStringLiteral("KOLESTEROL: the value \"high\" is not a number"), QString()}));
        QCOMPARE(Mode(logs.ErrorLogFileName()), 0600);
    }

    // A patient that is gone fails its step; the file is not written.
    void missingPatientFails() {
        F->Patients()->ExecSql(QStringLiteral("DELETE FROM \"Patient\""));
        TUpdateLogs logs(LogFolder());
        const TExchangeResult& result = NewRun(logs, Target())->Execute(TPatientUpdate::TExistingFile::Rename);
        QVERIFY(!result.Written);
        QVERIFY(!QFile::exists(Target()));
        // With no patient both names are empty, leaving two blanks before the tabs.
        QVERIFY(LogLines(logs.LogFileName()).contains(QStringLiteral("[stamp] Exporting patient:  \t\t[FAILED]")));
        QVERIFY(ReadAll(logs.ErrorLogFileName()).contains("There is no patient with the Patient id"));
    }

    // Each line is on disk when it happens: what a crash would leave.
    void logIsWrittenAsItHappens() {
        TUpdateLogs logs(LogFolder());
        TWatchedUpdate run(F->Module.get(), &logs);
        run.PatientId = FPatient;
        run.FileName = Target();
        run.LogFile = logs.LogFileName();
        run.Execute(TPatientUpdate::TExistingFile::Rename);
        // Two reads, per the note at NextRecord. The first holds only the patient's line, which
        // shows each line is flushed before the run moves on.
        QCOMPARE(run.LogAtStep.size(), 2);
        QVERIFY(run.LogAtStep.at(0).contains("Exporting patient: J\xf8rgen L\xe6s\xf8\t\t[OK]"));
        QVERIFY(!run.LogAtStep.at(0).contains("Exporting journal"));
        // endsWith: at that point nothing of the second journal is logged yet.
        QVERIFY(run.LogAtStep.at(1).endsWith("Exporting journal: 10.01.2020\t\t[OK]"));
    }

    // The question about an existing file, answered each way in the dialog.
    void existingFile_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QByteArray>("ex1");
        QTest::addColumn<QString>("note");
        QTest::newRow("Yes renames it, replacing an older .ex1") << "&Yes" << true << QByteArray("old\r\n")
                                                                 << "[stamp] File exists! Existing file renamed.";
        QTest::newRow("Ignore overwrites it") << "&Ignore" << true << QByteArray("older\r\n")
                                              << "[stamp] File exists! Existing file overwritten.";
        QTest::newRow("Abort leaves everything") << "&Abort" << false << QByteArray("older\r\n") << QString();
    }
    void existingFile() {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        QFETCH(QByteArray, ex1);
        QFETCH(QString, note);
        WriteAll(Target(), "old\r\n");
        WriteAll(FDir->filePath("patient.ex1"), "older\r\n");
        TFormPtr<TTvPatientUpdateForm> form(CreateForm<TTvPatientUpdateForm>(nullptr, FPatient, LogFolder()));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        TypeFileName(form.get(), Target());
        QVERIFY(form->OkButton->isEnabled());
        // A written run shows a result box after the question, answered with Return. Abort shows
        // no second box.
        QList<TModalAnswer::TAct> acts{TModalAnswer::Click(answer)};
        if (written)
            acts << TModalAnswer::Key(Qt::Key_Return);
        TBoxAnswers answers(acts);
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        // Equal counts also prove that Abort brings up no result box.
        QCOMPARE(answers.Texts.size(), acts.size());
        // The question names the .ex1 beside the target: patient.exp is to become patient.ex1.
        QCOMPARE(answers.Texts.first(), QStringLiteral("File already exists. Rename old file to %1?").arg(FDir->filePath("patient.ex1")));
        QCOMPARE(answers.Buttons.first().size(), 3);
        for (const char* button : {"&Yes", "&Abort", "&Ignore"})
            QVERIFY(answers.Buttons.first().contains(QString::fromLatin1(button)));
        // Yes moves "old" into .ex1 and replaces "older"; Ignore and Abort leave .ex1 as it was.
        QCOMPARE(ReadAll(FDir->filePath("patient.ex1")), ex1);
        if (written) {
            QVERIFY(ReadAll(Target()).startsWith("DATO="));
            QVERIFY(answers.Texts.at(1).startsWith("Numbers of patients exported: 1 with 0 returning errors."));
            QCOMPARE(LogLines(form->Logs().LogFileName()).at(1), note);
        } else {
            QCOMPARE(ReadAll(Target()), QByteArray("old\r\n"));
            // An aborted run creates no log at all.
            QVERIFY(!QFile::exists(form->Logs().LogFileName()));
        }
        QCOMPARE(form->CancelButton->text(), QStringLiteral("&Close"));
    }

    // The dialog in each language: its texts, the question and the result,
    // grabbed for the guide.
    void dialogInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("otherButtons");
        QTest::addColumn<QString>("result");
        QTest::newRow("en") << "en/gb" << "Update medical system" << "Update" << "&Yes"
                            << "File already exists. Rename old file to %1?" << QStringList{"&Abort", "&Ignore"}
                            << "Numbers of patients exported: 1 with 0 returning errors.";
        QTest::newRow("da") << "da/dk" << QString::fromUtf8("Opdatér lægesystem") << QString::fromUtf8("Opdatér")
                            << "&Ja" << QString::fromUtf8("Filen findes allerede. Omdøb den gamle fil til %1?")
                            << QStringList{"&Afbryd", "&Ignorer"}
                            << QString::fromUtf8("Antal eksporterede patienter: 1, heraf 0 med fejl.");
    }
    void dialogInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, update);
        QFETCH(QString, yes);
        QFETCH(QString, question);
        QFETCH(QStringList, otherButtons);
        QFETCH(QString, result);
        Settings()->SetDefaultLanguage(language);
        F->Mediator->SelectDefaultLanguage();
        WriteAll(Target(), "old\r\n");
        TFormPtr<TTvPatientUpdateForm> form(CreateForm<TTvPatientUpdateForm>(nullptr, FPatient, LogFolder()));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(form->OkButton->text(), update);
        TypeFileName(form.get(), Target());
        const QString tag = language.left(2);
        GrabWindow(form.get(), "update-dialog-" + tag);
        // Each act grabs its box before answering, so the images show the box open.
        TBoxAnswers answers({[&](QWidget* box) {
                                 GrabWindow(box, "update-question-" + tag);
                                 TModalAnswer::Click(yes)(box);
                             },
                             [&](QWidget* box) {
                                 GrabWindow(box, "update-result-" + tag);
                                 TModalAnswer::Key(Qt::Key_Return)(box);
                             }});
        QTest::mouseClick(form->OkButton, Qt::LeftButton);
        QCOMPARE(answers.Texts.size(), 2);
        QCOMPARE(answers.Texts.at(0), question.arg(FDir->filePath("patient.ex1")));
        for (const QString& button : otherButtons)
            QVERIFY2(answers.Buttons.at(0).contains(button), qPrintable(answers.Buttons.at(0).join(' ')));
        QVERIFY2(answers.Texts.at(1).startsWith(result), qPrintable(answers.Texts.at(1)));
        // The log is the record system's file, the same in every language.
        QVERIFY(LogLines(form->Logs().LogFileName()).contains(QStringLiteral("[stamp] Patient export completed succesfully.")));
    }

    // Without a patient nothing can be updated; the process's date format
    // stays as it is while the dialog is open and after it.
    void noPatientAndDateFormatUntouched() {
        // The process's date format is read before any dialog opens. Both the refused dialog and
        // the finished one must leave it unchanged.
        const TFormatSettings before = FormatSettings();
        {
            TFormPtr<TTvPatientUpdateForm> form(CreateForm<TTvPatientUpdateForm>(nullptr, 0, LogFolder()));
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            TypeFileName(form.get(), Target());
            // Patient id 0 means no patient, so Update stays disabled even with a file name.
            QVERIFY(!form->OkButton->isEnabled());
            QCOMPARE(FormatSettings().ShortDateFormat, before.ShortDateFormat);
            QCOMPARE(FormatSettings().DateSeparator, before.DateSeparator);
        }
        {
            TFormPtr<TTvPatientUpdateForm> form(CreateForm<TTvPatientUpdateForm>(nullptr, FPatient, LogFolder()));
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form.get()));
            TypeFileName(form.get(), Target());
            QVERIFY(form->OkButton->isEnabled());
            // No file exists at the target, so no question is asked; only the result box appears.
            TBoxAnswers answers({TModalAnswer::Key(Qt::Key_Return)});
            QTest::mouseClick(form->OkButton, Qt::LeftButton);
            QCOMPARE(answers.Texts.size(), 1);
            QCOMPARE(FormatSettings().ShortDateFormat, before.ShortDateFormat);
            QCOMPARE(FormatSettings().DateSeparator, before.DateSeparator);
        }
        // Nothing was there to rename, so no .ex1 appears.
        QVERIFY(!QFile::exists(FDir->filePath("patient.ex1")));
        // The file name is remembered for the next time.
        TFormPtr<TTvPatientUpdateForm> again(CreateForm<TTvPatientUpdateForm>(nullptr, FPatient, LogFolder()));
        QCOMPARE(again->GetFileName(), Target());
    }

    // tavlo-cli update on a user's own folders.
    void commandLine() {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // HOME and every XDG folder point into the temporary folder, so the command creates and
        // uses its installation there.
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.path() + "/.config");
        environment.insert("XDG_DATA_HOME", home.path() + "/.local/share");
        environment.insert("XDG_CACHE_HOME", home.path() + "/.cache");
        environment.insert("XDG_CONFIG_DIRS", home.path() + "/etc/xdg");
        const QString target = home.filePath("out.exp");
        QString errors, output;
        auto cli = [&](const QStringList& arguments) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.setWorkingDirectory(home.path());
            process.start(QDir(QCoreApplication::applicationDirPath()).filePath("tavlo-cli"), QStringList{"update"} + arguments);
            // Waits up to two minutes per run. Each call captures the exit code and both outputs.
            process.waitForFinished(120000);
            errors = QString::fromUtf8(process.readAllStandardError());
            output = QString::fromUtf8(process.readAllStandardOutput());
            return process.exitCode();
        };
        // Three refusals before any data exists: unknown patient, wrong form of --patient, and no
        // --patient. Each exits 2 and writes no file.
        QCOMPARE(cli({"--patient", "1961-03-15:1234", target}), 2);
        QVERIFY2(errors.contains("there is no such patient"), qPrintable(errors));
        QCOMPARE(cli({"--patient", "15.03.1961", target}), 2);
        QVERIFY2(errors.contains("not of the form YYYY-MM-DD:SEQ"), qPrintable(errors));
        QCOMPARE(cli({target}), 2);
        QVERIFY2(errors.contains("--patient is needed"), qPrintable(errors));
        QVERIFY(!QFile::exists(target));

        // The practice's patient in the installation the command made.
        QString file;
        // The database the command made on its first run; its folder is also where the logs go.
        QDirIterator it(home.path(), {"TavloPatients.db"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        if (it.hasNext())
            file = it.next();
        QVERIFY(!file.isEmpty());
        const QString dataFolder = QFileInfo(file).path();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "cli-update");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The memo holds a CR LF that must become "KOMM=a b".
            QVERIFY(q.exec(QStringLiteral("INSERT INTO \"Patient\" (\"Birth date\", \"Sequence id\", \"First name\", \"Last name\", "
                                          "\"Export\", \"Test\") VALUES (%1, '1234', 'Jens', 'Hansen', 0, 0)").arg(EncodeDate(1961, 3, 15))));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO \"Journal\" (\"Patient id\", \"Date\", \"Doctor\", \"Memo\") "
                                          "VALUES (last_insert_rowid(), %1, 'Lind', 'a' || char(13, 10) || 'b')").arg(EncodeDate(2020, 1, 10))));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO \"Exam\" (\"Journal id\", \"Risk id\", \"Examination\") VALUES (last_insert_rowid(), 2, 6.5)")));
            q.finish();
            db.close();
        }
        // Called after the block, once the QSqlDatabase and QSqlQuery are destroyed, as Qt
        // requires before a connection is removed.
        QSqlDatabase::removeDatabase("cli-update");
        WriteAll(target, "old\r\n");
        // out.exp already exists, so this run meets the existing-file case and must answer it
        // itself.
        QCOMPARE(cli({"--patient", "1961-03-15:1234", target}), 0);
        QVERIFY2(output.contains("Numbers of journals exported: 1 with 0 returning errors."), qPrintable(output + errors));
        // Yes is the command's answer: the old file is kept as .ex1.
        QCOMPARE(ReadAll(home.filePath("out.ex1")), QByteArray("old\r\n"));
        const QByteArray bytes = ReadAll(target);
        // Today and the program's own version.
        QVERIFY2(bytes.startsWith(("DATO=" + FormatDateTime("dd.mm.yyyy", Date()) + "\r\nVER=1.0\r\nRUDIZO=" + ShortVersion() + "\r\n\r\n").toLatin1()),
                 bytes.constData());
        // CPRNR is the birth date as ddmmyy followed by the sequence: 15, 03, 61 and 1234 give
        // 1503611234.
        QVERIFY(bytes.contains("\r\nCPRNR=1503611234\r\nFORNAVN=Jens\r\n"));
        QVERIFY(bytes.contains("\r\nKOLESTEROL=6.5\r\nKOMM=a b\r\nANTALPT=1\r\nANTALUS=1\r\n"));
        // The logs live in the user's data folder.
        QVERIFY(ReadAll(QDir(dataFolder).filePath("ZIVOZAD.LOG")).contains("Exporting patient: Jens Hansen\t\t[OK]"));
        // A successful run creates no error log.
        QVERIFY(!QFile::exists(QDir(dataFolder).filePath("VURARIZA.LOG")));

        // A value that is no number: exit 2 with the counts and why, the file as it was.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "cli-update");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("UPDATE \"Exam\" SET \"Examination\" = 'high'")));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("cli-update");
        // The one journal now fails, so the run exits 2 with "0 with 1".
        QCOMPARE(cli({"--patient", "1961-03-15:1234", target}), 2);
        QVERIFY2(errors.contains("Numbers of journals exported: 0 with 1 returning errors.") && errors.contains("was not written"),
                 qPrintable(errors));
        // The last good file stays where the record system reads it.
        QCOMPARE(ReadAll(target), bytes);
        QCOMPARE(ReadAll(home.filePath("out.ex1")), QByteArray("old\r\n"));
        QVERIFY(ReadAll(QDir(dataFolder).filePath("VURARIZA.LOG")).contains("KOLESTEROL: the value \"high\" is not a number"));
    }
};

TAVLO_TEST(TestPatientUpdate);
#include "tst_PatientUpdate.moc"
