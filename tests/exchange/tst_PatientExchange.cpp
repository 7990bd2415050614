// Patient files between installations: export and import round trip, the
// matching rules, and what neither run may do: lose a row, merge strangers,
// leave half a patient or half a file.

#include "BvGauge.h"
#include "CodePages.h"
#include "ExchangeFixture.h"
#include "RecordCipher.h"
#include "BuiltInPassword.h"
#include "Conversions.h"
#include "DataSet.h"
#include "TestErrors.h"
#include "TestMain.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// An exchange changes a run by overriding its steps: this export passes
// one patient over, this import does not accept another.
struct TExportWithout : TPatientExport {
    using TPatientExport::TPatientExport;
    QString LastName;
    void ProcessRecord(TBvFlexFile* file) override {
        // FCurrent indexes PatientIds for the patient being written, so the name is looked up
        // before any of its records go out; throwing ESkipRecord instead of calling the base step
        // is what the test expects to show up in Skipped with the patient missing from the file.
        if (FModule->PatientById(PatientIds.at(FCurrent))->LastName == LastName)
            throw ESkipRecord(LastName + QStringLiteral(" passed over"));
        TPatientExport::ProcessRecord(file);
    }
};
struct TImportWithout : TPatientImport {
    using TPatientImport::TPatientImport;
    QString LastName;
    bool AcceptRecord(TBvFlexFile* file) override {
        // Every record that is not a patient ("P") record is accepted, and a patient record is
        // refused only on an exact last-name match; an empty LastName therefore refuses no one.
        // The test expects the records that follow a refused patient record to stay out with it.
        return file->RecordTypeOf() != QLatin1String("P") || file->FieldOf(QStringLiteral("Last name"))->AsString() != LastName;
    }
};

} // namespace

// Each test starts from the seeded fixture reset in init() and writes its files into one temporary
// folder, so file names can be reused across tests without clashing.
class TestPatientExchange : public QObject {
    Q_OBJECT
    std::unique_ptr<TExchangeFixture> F;
    // QTemporaryDir removes its folder and contents when the test object is destroyed, so exported
    // files never outlive the run.
    QTemporaryDir FDir;
    QString Path(const QString& name = QStringLiteral("practice.vtq")) const { return FDir.filePath(name); }

    // ClearMarks defaults to false, so a test keeps the patients' export marks unless it asks for
    // them to be cleared after a written file.
    TExchangeResult Export(const QList<int>& ids, const QString& file, bool clearMarks = false) {
        TPatientExport run(F->Module.get());
        run.FileName = file;
        run.PatientIds = ids;
        run.ClearMarks = clearMarks;
        return run.Execute();
    }
    // create and change map to CreateNew and ChangeExisting; the defaults of true let a plain
    // Import both add missing patients and update matched ones.
    TExchangeResult Import(const QString& file, bool create = true, bool change = true) {
        TPatientImport run(F->Module.get());
        run.FileName = file;
        run.CreateNew = create;
        run.ChangeExisting = change;
        return run.Execute();
    }
    static QByteArray ReadAll(const QString& name) {
        QFile file(name);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    // Truncate makes the written bytes replace any earlier content, so a test can put a known "old
    // file" in place before an export.
    static void WriteAll(const QString& name, const QByteArray& bytes) {
        QFile file(name);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
    }
    // The plain lines of an enciphered DOS file.
    static QStringList PlainLines(const QByteArray& bytes) {
        QStringList lines;
        for (QByteArray line : bytes.split('\n')) {
            if (line.isEmpty())
                continue;
            // Splitting on '\n' leaves each DOS line ending in '\r', which is chopped before
            // deciphering; empty pieces, such as the one after the final newline, are skipped
            // above.
            line.chop(1);
            lines << OemToStr(RecordCiphered(line, BuiltInPassword().toLatin1(), "\r\n"));
        }
        return lines;
    }
    // Builds the inverse of PlainLines: each line is converted to OEM, enciphered and given its
    // own "\r\n", so edited lines can be written back as a file the import will read.
    static QByteArray Enciphered(const QStringList& lines) {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += RecordCiphered(StrToOem(line), BuiltInPassword().toLatin1(), "\r\n") + "\r\n";
        return bytes;
    }

private slots:
    void initTestCase() {
        // Any exception reported through the application fails the current test at once, instead
        // of being shown and swallowed.
        TApplication::OnException = [](const QString& text) { QFAIL(qPrintable(text)); };
        F = std::make_unique<TExchangeFixture>(QStringLiteral("ExchangeSeed"));
    }
    // Reset runs before every test function and every data row, so no test sees rows, marks or
    // triggers left by another.
    void init() { F->Reset(); }

    // Every row comes back equal in an empty installation; a second import
    // adds nothing, and with "Change existing" off changes nothing.
    void roundTrip() {
        F->FillPractice();
        // A patient read in is not marked for export.
        F->Patients()->ExecSql("UPDATE \"Patient\" SET \"Export\" = 0");
        const QStringList before = F->Snapshot();
        const TExchangeResult exported = Export(F->Module->AllPatientIds(), Path());
        QVERIFY2(exported.Error.isEmpty(), qPrintable(exported.Error));
        QCOMPARE(exported.ResultText, QString("3 subjects copied"));
        const QStringList lines = PlainLines(ReadAll(Path()));
        QCOMPARE(lines.first().left(4), QString("0VTQ"));
        // The header's count, read from column 53 on, includes the header line itself: it must
        // equal lines.size(), the whole file.
        QCOMPARE(lines.first().mid(53).trimmed(), QString::number(lines.size()));
        // The second line holds the subject count from column 11 on, here the three patients of
        // the filled practice.
        QCOMPARE(lines.at(1).mid(11).trimmed(), QString("3"));
        F->EmptyPatients();
        TExchangeResult imported = Import(Path());
        QVERIFY2(imported.Error.isEmpty(), qPrintable(imported.Error));
        QVERIFY2(imported.Skipped.isEmpty(), qPrintable(imported.Skipped.join('\n')));
        QCOMPARE(imported.ResultText, QString("3 subjects read"));
        QCOMPARE(F->Snapshot(), before);

        // A second import into the now-filled database matches all three patients (Subjects is 3)
        // yet the snapshot is unchanged, so nothing is duplicated.
        imported = Import(Path());
        QVERIFY2(imported.Skipped.isEmpty(), qPrintable(imported.Skipped.join('\n')));
        QCOMPARE(imported.Subjects, 3);
        QCOMPARE(F->Snapshot(), before);

        // Changing an examination code makes the database differ from the file; with
        // ChangeExisting off the import must skip all three matched patients and keep that change.
        F->Patients()->ExecSql("UPDATE \"Exam\" SET \"Examination\" = 170 WHERE \"Examination\" = 165");
        const QStringList changed = F->Snapshot();
        imported = Import(Path(), true, false);
        QCOMPARE(imported.Subjects, 0);
        QCOMPARE(imported.ResultText, QString("0 subjects read"));
        QCOMPARE(imported.Skipped.size(), 3);
        QCOMPARE(F->Snapshot(), changed);
        // Check on the patient database must report "ok" after the three imports, not only equal
        // snapshots.
        QCOMPARE(F->Check(F->Patients()), QString("ok"));
    }

    // The steps of a run are the exchange's to override: a patient passed
    // over by the export is named and not in the file, whose header counts
    // what it holds; a patient the import does not accept comes in with
    // none of its records, and the patients after it come in whole.
    void overriddenSteps_data() {
        QTest::addColumn<QString>("notExported");
        QTest::addColumn<QString>("notImported");
        QTest::addColumn<QStringList>("expected");
        // Row "one of each": Ærø is left out of the file and Zoradu is refused on import, so only
        // Dahl arrives; "import accepts all" passes an empty name, which refuses no one.
        QTest::newRow("one of each") << QString::fromUtf8("Ærø") << "Zoradu" << QStringList{"Dahl"};
        QTest::newRow("import accepts all") << "Dahl" << "" << QStringList{"Zoradu", QString::fromUtf8("Ærø")};
        QTest::newRow("other pair") << "Zoradu" << "Dahl" << QStringList{QString::fromUtf8("Ærø")};
    }
    void overriddenSteps() {
        QFETCH(QString, notExported);
        QFETCH(QString, notImported);
        QFETCH(QStringList, expected);
        F->FillPractice();
        QStringList all;
        for (const int id : F->Module->AllPatientIds())
            all << F->Module->PatientById(id)->LastName;
        QCOMPARE(all.size(), 3);
        // Guards each data row: the passed-over name must belong to one of the three patients, or
        // the export would skip nothing and the test would prove little.
        QVERIFY(all.contains(notExported));
        TExportWithout out(F->Module.get());
        out.LastName = notExported;
        out.FileName = Path("steps.vtq");
        out.PatientIds = F->Module->AllPatientIds();
        const TExchangeResult exported = out.Execute();
        QVERIFY2(exported.Error.isEmpty(), qPrintable(exported.Error));
        QVERIFY(exported.Written);
        QCOMPARE(exported.Subjects, 2);
        QCOMPARE(exported.Skipped, QStringList{notExported + " passed over"});
        const QStringList lines = PlainLines(ReadAll(Path("steps.vtq")));
        // After a skipped patient the header count still equals the number of lines, so the count
        // reflects what was written, not what was asked for.
        QCOMPARE(lines.first().mid(53).trimmed(), QString::number(lines.size()));
        QVERIFY(!lines.join('\n').contains(notExported));
        F->EmptyPatients();
        TImportWithout in(F->Module.get());
        in.LastName = notImported;
        in.FileName = Path("steps.vtq");
        const TExchangeResult imported = in.Execute();
        QVERIFY2(imported.Error.isEmpty(), qPrintable(imported.Error));
        // A patient refused by AcceptRecord is expected not to be reported in Skipped, unlike one
        // passed over by the export.
        QVERIFY2(imported.Skipped.isEmpty(), qPrintable(imported.Skipped.join('\n')));
        QCOMPARE(imported.Subjects, expected.size());
        QStringList names;
        for (const int id : F->Module->AllPatientIds())
            names << F->Module->PatientById(id)->LastName;
        // Both lists are sorted so the comparison does not depend on the order of the patient ids.
        names.sort();
        expected.sort();
        QCOMPARE(names, expected);
        // Every examination came with its patient, none without.
        QCOMPARE(F->Select(F->Patients(), "SELECT COUNT(*) FROM \"Journal\" WHERE \"Patient id\" NOT IN (SELECT \"Patient id\" FROM \"Patient\")")
                     .first().at(0).toInt(), 0);
        QCOMPARE(F->Check(F->Patients()), QString("ok"));
    }

    // The export sources end in a list of patients; the marks go only once the file is there.
    void exportMarks() {
        F->FillPractice();
        const QList<int> marked = F->Module->MarkedPatientIds();
        // The fixture's practice has exactly one marked patient; the rest of the test relies on
        // that being Zoradu.
        QCOMPARE(marked.size(), 1);
        const TExchangeResult result = Export(marked, Path("marked.vtq"), true);
        QCOMPARE(result.Subjects, 1);
        // ClearMarks is true here, so the mark is gone once the file has been written.
        QVERIFY(F->Module->MarkedPatientIds().isEmpty());
        const QStringList lines = PlainLines(ReadAll(Path("marked.vtq")));
        // Index 2 is the first record after the header and the count line, and must be the marked
        // patient's "P" record.
        QCOMPARE(lines.at(2).left(1), QString("P"));
        QVERIFY(lines.at(2).contains("Zoradu"));
    }

    // Stop, or a patient the file cannot hold, leaves the old file as it
    // was, says so, and keeps every mark.
    void incompleteExportLeavesTheOldFile_data() {
        QTest::addColumn<bool>("stop");
        QTest::addColumn<QString>("error");
        QTest::newRow("stopped") << true << QString();
        // The expected error names Dahl as "Bo"; the test inserts the "€" before comparing,
        // because the data is stored as "Bo€".
        QTest::newRow("character outside the code page") << false << QString::fromUtf8("Bo Dahl (02-04-1950 ): ");
    }
    void incompleteExportLeavesTheOldFile() {
        QFETCH(bool, stop);
        QFETCH(QString, error);
        F->FillPractice();
        // All three patients are marked so the test can show that a failed run clears none of
        // them.
        F->Patients()->ExecSql("UPDATE \"Patient\" SET \"Export\" = 1");
        if (!stop)
            F->Patients()->ExecSql(QString::fromUtf8("UPDATE \"Patient\" SET \"First name\" = 'Bo€' WHERE \"Last name\" = 'Dahl'"));
        WriteAll(Path("old.vtq"), "the old file");
        TPatientExport run(F->Module.get());
        run.FileName = Path("old.vtq");
        run.PatientIds = F->Module->AllPatientIds();
        run.ClearMarks = true;
        // The gauge's callback does nothing; stopping it before Execute makes the run see the stop
        // at once.
        TBvGauge gauge(nullptr, [](TBvGauge*) {});
        if (stop)
            gauge.Stop();
        run.Gauge = &gauge;
        const TExchangeResult result = run.Execute();
        QCOMPARE(result.Stopped, stop);
        QVERIFY(!result.Written);
        // NotWritten counts the three patients asked for, since a run that is stopped or fails
        // writes none of them.
        QCOMPARE(result.NotWritten, 3);
        QCOMPARE(result.ResultText, QString("0 subjects copied"));
        if (!stop) {
            // replace changes the fetched copy, turning the expected "Bo " into "Bo€ " before it
            // is looked for in the error text.
            QVERIFY2(result.Error.contains(error.replace("Bo ", QString::fromUtf8("Bo€ "))), qPrintable(result.Error));
            QVERIFY2(result.Error.contains("P.First name"), qPrintable(result.Error));
            QVERIFY2(result.Error.contains("Exchange error: "), qPrintable(result.Error));
        }
        QCOMPARE(ReadAll(Path("old.vtq")), QByteArray("the old file"));
        QCOMPARE(F->Module->MarkedPatientIds().size(), 3);
        // Exactly one file name containing "old.vtq", hidden files included, means no leftover
        // work file sits beside the kept old file.
        QCOMPARE(QDir(FDir.path()).entryList(QDir::Files | QDir::Hidden).filter("old.vtq").size(), 1);
    }

    // Files the import refuses as a whole, the database untouched.
    void refusedFiles_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("error");
        // Row "third record no patient" puts a value record, type "B", where the first patient
        // record belongs; the name is padded to 50 characters and the value right-aligned in 12.
        QTest::newRow("third record no patient") << 2 << "B" + QString("Blood pressure").leftJustified(50) + QString("1650000").rightJustified(12) << "Record 3 is no patient";
        QTest::newRow("other category") << 0 << "" << "is no patient file";
        QTest::newRow("record out of order") << 3 << "E" << "cannot follow";
        QTest::newRow("count of another file") << 0 << "count" << "its header says";
        QTest::newRow("truncated") << -1 << "" << "its header says";
    }
    void refusedFiles() {
        QFETCH(int, line);
        QFETCH(QString, replacement);
        QFETCH(QString, error);
        F->FillPractice();
        QVERIFY(Export(F->Module->AllPatientIds(), Path()).Written);
        QStringList lines = PlainLines(ReadAll(Path()));
        // The file category is the ten characters from column 9 of the header; writing "JOURNAL"
        // there gives the "is no patient file" refusal.
        if (line == 0 && replacement.isEmpty())
            lines[0].replace(9, 10, "JOURNAL   ");
        else if (line == 0)
            lines[0].replace(53, 8, "      99");
        else if (line < 0)
            lines.removeLast();
        else if (replacement.size() == 1) {
            // A value record moved before its examination.
            lines.move(int(lines.indexOf(lines.filter(QRegularExpression("^E")).first())), 3);
        } else
            lines[line] = replacement;
        WriteAll(Path("bad.vtq"), Enciphered(lines));
        F->EmptyPatients();
        TPatientImport run(F->Module.get());
        run.FileName = Path("bad.vtq");
        // CheckFile alone must refuse the file and leave TotalCount at 0; Execute is then still
        // called, must report an error and must leave the emptied database empty.
        QVERIFY(!run.CheckFile());
        QVERIFY2(run.CheckError.contains(error), qPrintable(run.CheckError));
        QCOMPARE(run.TotalCount, 0);
        const TExchangeResult result = run.Execute();
        QVERIFY(!result.Error.isEmpty());
        QVERIFY(F->Snapshot().isEmpty());
    }

    // A plain file of the enciphered format is read; the next file chosen
    // is enciphered again.
    void plainFileKeyDoesNotStick() {
        F->FillPractice();
        QVERIFY(Export(F->Module->AllPatientIds(), Path()).Written);
        QByteArray plain;
        // Writes the deciphered lines back in OEM with DOS line ends but without enciphering,
        // giving a plain file in the same layout.
        for (const QString& line : PlainLines(ReadAll(Path())))
            plain += StrToOem(line) + "\r\n";
        WriteAll(Path("plain.vtq"), plain);
        TPatientImport run(F->Module.get());
        run.FileName = Path("plain.vtq");
        QVERIFY2(run.CheckFile(), qPrintable(run.CheckError));
        QCOMPARE(run.TotalCount, 3);
        // The same run object is pointed at the enciphered file; it must check and read it as
        // enciphered, so the plain file's reading must not carry over.
        run.FileName = Path();
        QVERIFY2(run.CheckFile(), qPrintable(run.CheckError));
        F->EmptyPatients();
        const TExchangeResult result = run.Execute();
        QCOMPARE(result.Subjects, 3);
    }

    // The same key with another name is another person: reported, not merged.
    void strangerIsNotMerged() {
        F->FillPractice();
        QVERIFY(Export(F->Module->AllPatientIds(), Path()).Written);
        // Zoradu's key stays the same but the name becomes Karen Holm, so the file's Zoradu now
        // meets another person under that key.
        F->Patients()->ExecSql("UPDATE \"Patient\" SET \"First name\" = 'Karen', \"Last name\" = 'Holm' WHERE \"Last name\" = 'Zoradu'");
        const QStringList before = F->Snapshot();
        const TExchangeResult result = Import(Path());
        QCOMPARE(result.Subjects, 2);
        QCOMPARE(result.Skipped.size(), 1);
        // The report names the person from the file, with birth date and sequence id, and the
        // person who holds the key locally.
        QVERIFY2(result.Skipped.first().contains("Deda Zoradu (24-12-1998 0002)"), qPrintable(result.Skipped.first()));
        QVERIFY2(result.Skipped.first().contains("belong to Karen Holm here"), qPrintable(result.Skipped.first()));
        // The snapshot is unchanged: the stranger's rows are not merged into Karen Holm, and the
        // other two patients match and change nothing.
        QCOMPARE(F->Snapshot(), before);
    }

    // A patient whose rows the database refuses is rolled back whole; the
    // others come in, and the report names it.
    void refusedPatientRolledBack() {
        F->FillPractice();
        QVERIFY(Export(F->Module->AllPatientIds(), Path()).Written);
        F->EmptyPatients();
        // The trigger aborts any insert of examination 148; the test expects only Ærø's records to
        // reach it.
        F->Patients()->ExecSql("CREATE TRIGGER FailExam BEFORE INSERT ON \"Exam\" WHEN NEW.\"Examination\" = 148 "
                               "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
        const TExchangeResult result = Import(Path());
        QCOMPARE(result.Subjects, 2);
        QCOMPARE(result.Skipped.size(), 1);
        QVERIFY2(result.Skipped.first().contains(QString::fromUtf8("Søren Ærø (15-03-1961 1234)")), qPrintable(result.Skipped.first()));
        // No patient row with sequence id 1234 remains, so the patient row already inserted before
        // the refused examination was rolled back with it.
        QVERIFY(F->Select(F->Patients(), "SELECT * FROM \"Patient\" WHERE \"Sequence id\" = '1234'").isEmpty());
        // Only the rows of the two accepted patients remain in Journal and Exam, one each.
        QCOMPARE(F->Select(F->Patients(), "SELECT COUNT(*) FROM \"Journal\"").first().at(0).toInt(), 1);
        QCOMPARE(F->Select(F->Patients(), "SELECT COUNT(*) FROM \"Exam\"").first().at(0).toInt(), 1);
    }

    // A new patient's base values: the defaults, then the file's values,
    // also with "Change existing" off; a file from a SENDRA system makes
    // risk 7 (diabetes) 1 where the file has no value for it.
    void baseValuesOfNewPatient_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("change");
        QTest::addColumn<bool>("dropRisk7");
        QTest::addColumn<QVariant>("risk7");
        QTest::newRow("file value") << "TAVLO" << true << false << QVariant(0.5);
        QTest::newRow("file value, change off") << "TAVLO" << false << false << QVariant(0.5);
        QTest::newRow("default") << "TAVLO" << true << true << QVariant();
        QTest::newRow("SENDRA") << "SENDRA 2.1" << true << true << QVariant(1.0);
    }
    void baseValuesOfNewPatient() {
        QFETCH(QString, source);
        QFETCH(bool, change);
        QFETCH(bool, dropRisk7);
        QFETCH(QVariant, risk7);
        const int id = F->AddPatient("Ida", "Lund", EncodeDate(1970, 1, 1), "0001");
        // Gives risk 7 a base value of 0.5 so the exported file carries a value that differs from
        // the default.
        F->Patients()->ExecSql("UPDATE \"Base\" SET \"Examination\" = 0.5 WHERE \"Risk id\" = 7");
        QVERIFY(Export({id}, Path()).Written);
        QStringList lines = PlainLines(ReadAll(Path()));
        // The source system is the ten characters from column 19 of the header, padded with
        // spaces.
        lines[0].replace(19, 10, source.leftJustified(10));
        if (dropRisk7)
            lines.removeAll(lines.filter(QRegularExpression("^B" + QRegularExpression::escape(F->Module->RiskName(7)) + " ")).value(0));
        // The count is rewritten after the removal; a stale count would make the import refuse the
        // file as in refusedFiles.
        lines[0].replace(53, 8, QString::number(lines.size()).rightJustified(8));
        WriteAll(Path("base.vtq"), Enciphered(lines));
        F->EmptyPatients();
        const TExchangeResult result = Import(Path("base.vtq"), true, change);
        QVERIFY2(result.Error.isEmpty(), qPrintable(result.Error));
        QCOMPARE(result.Subjects, 1);
        const QList<QVariantList> rows = F->Select(F->Patients(), "SELECT \"Examination\" FROM \"Base\" WHERE \"Risk id\" = 7");
        QCOMPARE(rows.size(), 1);
        const QVariant stored = rows.first().at(0);
        // With no value in the file the stored value must equal the Risks default, both formatted
        // with '.' and a null or empty value taken as an empty string.
        if (!risk7.isValid()) {
            const QString text = F->Select(F->Application(), "SELECT \"Default\" FROM \"Risks\" WHERE \"Risk id\" = 7").first().at(0).toString();
            QCOMPARE(stored.isNull() ? QString() : FloatToStr(stored.toDouble(), '.'), text.isEmpty() ? QString() : FloatToStr(DataToFloat(text), '.'));
        } else {
            QCOMPARE(stored.toDouble(), risk7.toDouble());
        }
        // One base row per default shows that the defaults fill every risk, not only the ones the
        // file names.
        QCOMPARE(F->Select(F->Patients(), "SELECT COUNT(*) FROM \"Base\"").first().at(0).toInt(), int(F->Module->BaseDefaults().size()));
    }

    // The schemes read from the SCHEME rows through a dataset are those of
    // the lines, and the dataset is left on the row it was on.
    void schemesFromSchemeData() {
        TTable scheme;
        scheme.SetDatabaseName(F->Application()->DatabaseName());
        scheme.SetTableName("SCHEME");
        scheme.SetIndexFieldNames("Scheme;Record type;Field number");
        // The filter limits the dataset to the PATIENT scheme, the same scheme SchemeLines reads
        // for the other file.
        scheme.SetFilter("Scheme = 'PATIENT'");
        scheme.SetFiltered(true);
        scheme.Open();
        // Two Next calls move the cursor off the first row, so a SetSchemeData that rewound the
        // dataset would show up in the later comparison.
        scheme.Next();
        scheme.Next();
        const QString before = scheme.FieldByName("Field name")->AsString();
        TBvFlexFile fromData, fromLines;
        fromData.SetSchemeData(&scheme);
        fromLines.SetSchemeList(SchemeLines(F->Application(), "PATIENT"));
        for (TBvFlexFile* file : {&fromData, &fromLines}) {
            file->FileName = Path("schemes.vtq");
            // Both files are created and opened on the same path, so their field lists come from
            // the two scheme sources alone.
            file->CreateFile();
            file->Open();
        }
        QCOMPARE(scheme.FieldByName("Field name")->AsString(), before);
        QCOMPARE(fromData.Fields().size(), fromLines.Fields().size());
        for (size_t i = 0; i < fromData.Fields().size(); ++i) {
            const TFlexSchemeField* a = fromData.Fields()[i]->Def();
            const TFlexSchemeField* b = fromLines.Fields()[i]->Def();
            QCOMPARE(fromData.Fields()[i]->FieldName(), fromLines.Fields()[i]->FieldName());
            // Position, length, decimals and type are compared together as ints, so a mismatch in
            // any of them shows in one failure.
            QCOMPARE(QList<int>({a->Position, a->Length, a->Decimals, a->Type.unicode()}),
                     QList<int>({b->Position, b->Length, b->Decimals, b->Type.unicode()}));
            QVERIFY(a->FieldNumber > 0);
        }
        QCOMPARE(fromData.RecordSize(), 80 + 2); // the note record: type and 79 characters
        QCOMPARE(fromData.FieldByName("P.Birth date")->Def()->Type, QChar('D'));
    }

    // Items by group, name and dose; dose 0 takes the smallest dose of that name.
    void itemMatching_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("dose");
        QTest::addColumn<int>("itemId");
        QTest::newRow("exact") << "Ramipril" << 10.0 << 4;
        QTest::newRow("dose 0: smallest") << "Ramipril" << 0.0 << 2;
        QTest::newRow("other dose: none") << "Ramipril" << 7.5 << -1;
        // 2.50001 rounded to 4 decimals meets the dose of item 2, the same item dose 0 picks as
        // the smallest Ramipril dose.
        QTest::newRow("rounded to 4 decimals") << "Ramipril" << 2.50001 << 2;
        QTest::newRow("unknown name") << "Aspirin" << 0.0 << -1;
    }
    void itemMatching() {
        QFETCH(QString, item);
        QFETCH(double, dose);
        QFETCH(int, itemId);
        QCOMPARE(F->Module->ItemIdOf(item, dose), itemId);
    }

    void proposedFileNames_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("one patient") << "/media/usb/old.vtq" << 1 << "/media/usb/jh241298.vtq";
        QTest::newRow("several") << "/media/usb/old.vtq" << 5 << "/media/usb/ml261213.vtq";
        QTest::newRow("no folder") << "" << 1 << "jh241298.vtq";
    }
    void proposedFileNames() {
        QFETCH(QString, current);
        QFETCH(int, count);
        QFETCH(QString, proposed);
        // Arguments are the current file, the patient count, first name, last name, birth date and
        // today's date; with one patient the expected name joins the initials and the birth date
        // as day, month and two-digit year, in the folder of the current file.
        QCOMPARE(TPatientExport::ProposedFileName(current, count, "Jens", "Holm", EncodeDate(1998, 12, 24), EncodeDate(2026, 12, 13)),
                 proposed);
    }
};

TAVLO_TEST(TestPatientExchange);
#include "tst_PatientExchange.moc"
