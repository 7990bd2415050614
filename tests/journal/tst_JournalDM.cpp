// The journal data module on the seed and the mediator's patient database:
// calculated fields, value texts, identity, new patients and examinations
// with their inherited values, the recalculation link, the delete cascades
// (one transaction each), the catalogue guards, the diabetes switch and the
// model restriction.

#include "Application.h"
#include "BvDictionary.h"
#include "MorlenSettings.h"
#include "BvMask.h"
#include "BvExprNode.h"
#include "Conversions.h"
#include "JournalFixture.h"
#include "ModalAnswer.h"
#include "TestErrors.h"
#include "TestMain.h"
#include "TvConvertField.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Each value picks the step journalChanged takes before it compares the call log. The data rows
// carry it as an int, so the test casts it back with TAction(action).
enum TAction { Scroll, PostValue, PostDependent, NewExamination, NewPatient, CancelEdit, DeleteExamination,
               DeletePatient, MovePatient };
// Each value names what copyInPlace changes between the first and second JournalChanged call. Its
// data rows pair it with whether the copy's four tables may stay open (true) or must be rebuilt
// (false).
enum TCopyChange { NoChange, ValuePosted, ValueWritten, ValueRowAdded, CurrentValueRowGone, BaseValuesWritten,
                   OtherExamination, ExaminationAdded, PatientRenamed, AgeTyped, OtherPatient, ModelFilter };

} // namespace

// One seed database and one mediator serve every test. init closes both connections, resets the
// seed, reconnects, drops the failure triggers and empties the patient tables, so each test starts
// from no patients and no journals.
class TestJournalDM : public QObject {
    Q_OBJECT
    std::unique_ptr<TSeedDatabase> FSeed;
    // Holds both connections the tests use: Database for the application catalogue (ItemLink,
    // Risks, Risks_P, ID, ItemGroup, Item) and PatientDatabase for Patient, Journal, Base and
    // Exam.
    std::unique_ptr<TMediatorDataModule> FMediator;
    // Filled by the TApplication::OnException hook set in initTestCase. cleanup fails the test
    // when anything arrived here, so an error shown to the user during a test counts as a failure
    // even if the test's own checks pass.
    QStringList FShown;
    // Taken in init and written back in cleanup, because several tests change the global decimal
    // separator, date separator or short date format, and later tests would otherwise see those
    // changes.
    TFormatSettings FSavedFormats;

    // A new TPatientRows on the patient connection each call. Its Count runs a query and returns
    // the first column of the first row, so tests use it to read a stored value as well as to
    // count rows.
    TPatientRows Rows() { return TPatientRows{FMediator->PatientDatabase}; }
    // Runs on the application database, not the patient database. Item links, groups, items, risk
    // defaults and model flags live there.
    void ExecApplication(const QString& sql, const QVariantList& params = {}) { FMediator->Database->ExecSql(sql, params); }

    // Patient 1 with three examinations (two on one day) and values; patient 2 with one.
    void TwoPatients() {
        // Risk 1's examination value is 140 plus the journal id, which gives 150, 151, 152 and 160
        // for journals 10, 11, 12 and 20; risk 2 is 6.5 in every journal. Patient 1 ends with 2
        // base rows, 3 journals and 6 values, and patient 2 with 1, 1 and 2.
        TPatientRows rows = Rows();
        rows.Patient(1, EncodeDate(1950, 3, 1), "0001", "Anna", "Berg");
        rows.Patient(2, EncodeDate(1960, 4, 2), "0002", "Bo", "Dahl");
        // Journals 10 and 11 share one date and 12 lies earlier. In date order that gives 12, 10,
        // 11, the order recordIndicator and the copy tests expect.
        rows.Journal(10, 1, EncodeDate(2020, 1, 10));
        rows.Journal(11, 1, EncodeDate(2020, 1, 10));
        rows.Journal(12, 1, EncodeDate(2019, 6, 1));
        rows.Journal(20, 2, EncodeDate(2018, 3, 3));
        for (int journal : {10, 11, 12, 20}) {
            rows.Exam(journal, 1, 140 + journal, 130);
            rows.Exam(journal, 2, 6.5, 5);
        }
        // Patient 1 gets risks 8 and 7, with 7 at 1; diabetesSwitch relies on it as the diabetes
        // value. Patient 2 has no risk 7 row, which reads as non-diabetic.
        rows.Base(1, 8, 180);
        rows.Base(1, 7, 1);
        rows.Base(2, 8, 160);
        // The item links sit in the application database, keyed by journal id. Journal 12 gets
        // none, so LinksOf({10, 11, 12}) is 2 after TwoPatients.
        ExecApplication("INSERT INTO ItemLink (JournalID, GroupID, ItemID) VALUES (10, 3, 2)");
        ExecApplication("INSERT INTO ItemLink (JournalID, GroupID, ItemID) VALUES (11, 3, 3)");
        ExecApplication("INSERT INTO ItemLink (JournalID, GroupID, ItemID) VALUES (20, 3, 4)");
    }
    // Sums the patient's Base, Journal and Exam rows. After TwoPatients this is 2 + 3 + 6 = 11 for
    // patient 1 and 1 + 1 + 2 = 4 for patient 2. The delete and insert tests compare against these
    // totals to show that nothing, or everything, went.
    int PatientRowsInStore(int patient) {
        TPatientRows rows = Rows();
        return rows.Count("SELECT COUNT(*) FROM Base WHERE \"Patient id\" = ?", {patient}) +
               rows.Count("SELECT COUNT(*) FROM Journal WHERE \"Patient id\" = ?", {patient}) +
               rows.Count("SELECT COUNT(*) FROM Exam WHERE \"Journal id\" IN (SELECT \"Journal id\" FROM Journal "
                          "WHERE \"Patient id\" = ?)",
                          {patient});
    }
    // What a reader finds in a table of a copy.
    static QString ValueText(const QVariant& v) {
        // The variant's type name goes in front of the value, so a double 1 and a string "1" give
        // different texts; QVariant(6.5) gives "double:6.5". Invalid and null values both give
        // "null".
        return v.isValid() && !v.isNull() ? QString::fromLatin1(v.typeName()) + ':' + v.toString() : QStringLiteral("null");
    }
    // Records the filter text and flag, then every stored packet row with its source id, status
    // and values, including rows the filter hides. Then come the fields of each row shown and of
    // the current record. Two copies with equal snapshots agree on data, view, position and
    // calculated fields.
    static QStringList CopySnapshot(TMlTable* table) {
        QStringList out{QStringLiteral("filter %1 %2").arg(table->Filter()).arg(table->Filtered())};
        for (const TPacketRow& row : table->Data().Rows) {
            QStringList values;
            for (const QVariant& v : row.Values)
                values << ValueText(v);
            out << QStringLiteral("row %1 %2: %3").arg(row.SourceId).arg(int(row.Status)).arg(values.join('|'));
        }
        // Reads the fields of whatever record the table stands on. It is called only inside
        // WithRecord or after the loop, so each text belongs to one definite record.
        const auto fields = [&] {
            QStringList values;
            for (TField* field : table->Fields())
                values << field->FieldName() + '=' + ValueText(field->Value());
            return values.join('|');
        };
        // RecordCount counts only the rows shown, while Data().Rows above holds every stored row.
        // copyForTheCalculation shows 6 stored against 2 shown, so both lists are needed to tell
        // copies apart.
        for (int i = 0; i < table->RecordCount(); ++i)
            table->WithRecord(i, [&] { out << QStringLiteral("shown ") + fields(); });
        out << QStringLiteral("current %1: %2").arg(table->RecNo()).arg(fields());
        return out;
    }
    // Sums the ItemLink rows of the listed journals in the application database. After
    // TwoPatients, {10, 11, 12} gives 1 + 1 + 0 = 2.
    int LinksOf(const QList<int>& journals) {
        int count = 0;
        TPatientRows app{FMediator->Database};
        for (int journal : journals)
            count += app.Count("SELECT COUNT(*) FROM ItemLink WHERE JournalID = ?", {journal});
        return count;
    }

private slots:
    // The hook captures this, so errors are collected in FShown instead of being shown. The
    // edition is set before the mediator is built, and the seed and mediator are made once for the
    // whole class.
    void initTestCase() {
        TApplication::OnException = [this](const QString& text) { FShown << text; };
        SetEdition(TEdition::Combined);
        FSeed = std::make_unique<TSeedDatabase>("JournalSeed");
        FMediator = std::make_unique<TMediatorDataModule>();
    }
    // Both connections are closed before the seed is reset and reopened through the alias. The
    // failure triggers are dropped before the tables are emptied: a BEFORE DELETE trigger still
    // present from deleteFailsHalfway would abort these DELETE statements.
    void init() {
        FShown.clear();
        FSavedFormats = FormatSettings();
        SetEdition(TEdition::Combined);
        FMediator->Database->Close();
        FMediator->PatientDatabase->Close();
        FSeed->Reset();
        FMediator->ConnectDatabases("JournalSeedAlias", true);
        FMediator->DiabetesSwitch->SetDiabetes(false);
        for (const char* trigger : {"FailExam", "FailJournal", "FailBase", "FailPatient"})
            FMediator->PatientDatabase->ExecSql(QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(trigger));
        for (const char* table : {"Patient", "Journal", "Base", "Exam", "Doctors"})
            FMediator->PatientDatabase->ExecSql(QStringLiteral("DELETE FROM \"%1\"").arg(table));
    }
    // The format settings, the edition and the diabetes switch are global, so each is set back
    // here whatever the test changed.
    void cleanup() {
        QVERIFY2(FShown.isEmpty(), qPrintable(FShown.join('\n')));
        FormatSettings() = FSavedFormats;
        SetEdition(TEdition::Combined);
        FMediator->DiabetesSwitch->SetDiabetes(false);
    }
    // The mediator goes before the seed, the reverse of creation. The hook is cleared because its
    // lambda captures this test object.
    void cleanupTestCase() {
        FMediator.reset();
        FSeed.reset();
        TApplication::OnException = nullptr;
    }

    // ------------------------------------------------------------ calculated fields

    void age_data() {
        // -1 means no age: no birth date and no typed age. A typed age other than 0 wins over the
        // birth date. Someone born on 29 Feb 1960 is 40 on 28 Feb 2001 and 41 on 1 Mar 2001. On
        // the birthday itself the age has already gone up: 15 Jun 1960 to 15 Jun 2001 is 41.
        QTest::addColumn<QVariant>("birth");
        QTest::addColumn<int>("typed");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age");
        QTest::newRow("no birth date, no typed age") << QVariant() << 0 << QDate(2001, 2, 28) << -1;
        QTest::newRow("a typed age wins") << QVariant(EncodeDate(1960, 2, 29)) << 45 << QDate(2001, 2, 28) << 45;
        QTest::newRow("the day before a leap birthday") << QVariant(EncodeDate(1960, 2, 29)) << 0 << QDate(2001, 2, 28) << 40;
        QTest::newRow("the day after a leap birthday") << QVariant(EncodeDate(1960, 2, 29)) << 0 << QDate(2001, 3, 1) << 41;
        QTest::newRow("on the birthday") << QVariant(EncodeDate(1960, 6, 15)) << 0 << QDate(2001, 6, 15) << 41;
    }
    void age() {
        QFETCH(QVariant, birth);
        QFETCH(int, typed);
        QFETCH(QDate, today);
        QFETCH(int, age);
        // A missing birth date is stored as the date 0.0, not NULL, so the "no birth date" row
        // tests a zero date.
        Rows().Exec("INSERT INTO Patient (\"Patient id\", \"Birth date\", \"Sequence id\", \"First name\", "
                    "\"Last name\", Export, Test) VALUES (1, ?, '0001', 'Anna', 'Berg', 0, 0)",
                    {birth.isValid() ? birth : QVariant(0.0)});
        TJournalWorld world(false);
        // Day replaces today as the date the age is counted to, so the data rows do not depend on
        // the clock.
        world.Journal->Day = DateOf(today);
        // 0 leaves the age to the birth date, as the first and third data rows show.
        world.Journal->AgeOverride = typed;
        QCOMPARE(world.Journal->GetAge(), age);
        // Day and AgeOverride were set after the world opened the patient, so the row is read
        // again before its Age field is checked.
        world.Journal->Patient->Refresh(); // the calculated column follows
        QCOMPARE(world.Journal->Patient->FieldByName("Age")->AsInteger(), age);
    }

    void patientTexts() {
        // With this format and separator, 1 Mar 1950 with sequence 0A12 gives CalcID
        // "01-03-1950-0A12": the date in the short format with '-', then '-', then the sequence.
        FormatSettings().ShortDateFormat = "dd/mm/yyyy";
        FormatSettings().DateSeparator = '-'; // as the work window sets it
        Rows().Patient(1, EncodeDate(1950, 3, 1), "0A12", "Anna", "Berg");
        TJournalWorld world(false);
        TMlTable* patient = world.Journal->Patient;
        QCOMPARE(patient->FieldByName("FullName")->AsString(), QString("Anna Berg"));
        QCOMPARE(patient->FieldByName("CalcID")->AsString(), QString("01-03-1950-0A12"));
        // The masks use the EditMask syntax, where 9 is an optional digit, 0 a required digit and
        // A a required letter or digit. ";1" keeps the literals in the value and ";0" drops them.
        // The birth date keeps '/', while the journal date takes the '-' set above.
        QCOMPARE(patient->FieldByName("Birth date")->EditMask(), QString("90/90/00;1;_"));
        QCOMPARE(patient->FieldByName("Sequence id")->EditMask(), QString("0AA0;0;_"));
        QCOMPARE(world.Journal->Journal->FieldByName("Date")->EditMask(), QString("90-90-00;1;_"));
    }

    void recordIndicator() {
        TwoPatients();
        TJournalWorld world(false);
        TMlTable* journal = world.Journal->Journal;
        QStringList seen;
        // RecordIndicator reads "position/count" in the journal's date order. Journals 10 and 11
        // share a date, so the lower Journal id comes first.
        for (journal->First(); !journal->Eof(); journal->Next())
            seen << journal->FieldByName("Journal id")->AsString() + "=" +
                        journal->FieldByName("RecordIndicator")->AsString();
        // By date, the two of one day by Journal id.
        QCOMPARE(seen, QStringList({"12=1/3", "10=2/3", "11=3/3"}));
    }

    void linkFullName_data() {
        // Doses are in milligrams. 0 gives the name alone; from 1000 the dose is shown in grams
        // with the user's decimal separator, so 2500 gives "2,5 g" and 1000 gives "1 g" without
        // decimals. 999 and 0.5 stay in mg.
        QTest::addColumn<double>("dose");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("no dose") << 0.0 << "." << "Aspirin";
        QTest::newRow("grams with the user's separator") << 2500.0 << "," << "Aspirin (2,5 g)";
        QTest::newRow("1000 mg is 1 g") << 1000.0 << "." << "Aspirin (1 g)";
        QTest::newRow("999 mg") << 999.0 << "." << "Aspirin (999 mg)";
        QTest::newRow("a fraction of a milligram") << 0.5 << "," << "Aspirin (0,5 mg)";
    }
    void linkFullName() {
        QFETCH(double, dose);
        QFETCH(QString, separator);
        QFETCH(QString, text);
        // The link hangs on journal id 1, the id the catalogue check in deleteExamination looks
        // for, so no patient journal is needed.
        ExecApplication("INSERT INTO ItemGroup (ID, Name) VALUES (40, 'Test group')");
        ExecApplication("INSERT INTO Item (ID, Name, Dose) VALUES (400, 'Aspirin', ?)", {dose});
        ExecApplication("INSERT INTO ItemLink (JournalID, GroupID, ItemID) VALUES (1, 40, 400)");
        TJournalWorld world(false);
        // The separator changes after the world is built and the expected text still uses it. So
        // the full name is worked out when the links are read after the group is located, not when
        // the world opens.
        FormatSettings().DecimalSeparator = separator.at(0);
        // Locating group 40 makes the link table show that group's links, hence exactly one row.
        QVERIFY(world.Journal->Group->Locate("ID", 40));
        QCOMPARE(world.Journal->Link->RecordCount(), 1);
        QCOMPARE(world.Journal->Link->FieldByName("FullName")->AsString(), text);
    }

    void unitFieldsAndLabels() {
        TwoPatients();
        // Without a pick item the display unit stays empty.
        ExecApplication("DELETE FROM Names WHERE \"Risk id\" = 2 AND Type = 2");
        TJournalWorld world(false);
        TMlTable* exam = world.Journal->Exam;
        QVERIFY(exam->Locate("Risk id", 1));
        QCOMPARE(exam->FieldByName("StoreCategory")->AsString(), QString("Pressure"));
        QCOMPARE(exam->FieldByName("StoreUnit")->AsString(), QString("mmHg"));
        QCOMPARE(exam->FieldByName("DisplayUnit")->AsString(), QString("mmHg"));
        QCOMPARE(exam->FieldByName("RiskType")->AsInteger(), 1);
        QVERIFY(exam->FieldByName("Locale name")->AsString().endsWith(" (mmHg)"));
        // 152 is 140 + 12, so the view opened on journal 12, the first in date order. 130 is the
        // treatment value every journal was given.
        QCOMPARE(exam->FieldByName("_Examination")->AsFloat(), 152.0);
        QCOMPARE(exam->FieldByName("_Treatment")->AsFloat(), 130.0);
        QVERIFY(exam->Locate("Risk id", 2));
        QCOMPARE(exam->FieldByName("DisplayUnit")->AsString(), QString());
        QVERIFY2(exam->FieldByName("Locale name")->AsString().endsWith(" ()"),
                 qPrintable(exam->FieldByName("Locale name")->AsString()));
    }

    // The text of a value without conversion comes from the pick list, typed
    // text goes back through it; a converting one is the converted number.
    void valueTexts() {
        TPatientRows rows = Rows();
        rows.Patient(1, EncodeDate(1950, 3, 1), "0001");
        rows.Journal(10, 1, EncodeDate(2020, 1, 10));
        // Risk 3 shows the pick list's text for the stored number. Typed text is looked up in the
        // same list and stored as its number: "former" becomes 1.
        rows.Exam(10, 3, 2, 0);      // smoking, a named pick list
        rows.Exam(10, 1, 141.5, 130); // blood pressure, converted
        TJournalWorld world(false);
        TDatedJournal* journal = world.Journal.get();
        QVERIFY(journal->Exam->Locate("Risk id", 3));
        QCOMPARE(journal->ExamExaminationView->DisplayText(), QString("Current"));
        journal->Exam->Edit();
        journal->ExamExaminationView->SetText("former");
        journal->Exam->Post();
        QCOMPARE(journal->ExamExaminationView->AsFloat(), 1.0);
        QVERIFY(journal->Exam->Locate("Risk id", 1));
        // Risk 1 converts, so its text is the converted number: 141.5 in the store reads as "141".
        QCOMPARE(journal->ExamExaminationView->DisplayText(), QString("141"));
    }

    void textToFieldAnsweredNo() {
        TPatientRows rows = Rows();
        rows.Patient(1, EncodeDate(1950, 3, 1), "0001");
        rows.Journal(10, 1, EncodeDate(2020, 1, 10));
        // BMI has no unit category and a range of 10 to 70, so typing 80 raises a question instead
        // of storing the value.
        rows.Exam(10, 33, 24, 25); // BMI: no unit category, so not converted; 10..70
        TJournalWorld world(false);
        TDatedJournal* journal = world.Journal.get();
        QVERIFY(journal->Exam->Locate("Risk id", 33));
        journal->Exam->Edit();
        {
            // The answer object lives only in this block. The question has to appear while the
            // text is set, and Shown is checked before the answer goes away.
            TModalAnswer question(TModalAnswer::Click("No"));
            journal->ExamExaminationView->SetText("80");
            QVERIFY(question.Shown);
        }
        // Answering No ends the edit: the row returns to browse and both the view and the store
        // still hold 24.
        QCOMPARE(journal->Exam->State(), TDataSetState::dsBrowse);
        QCOMPARE(journal->ExamExaminationView->AsFloat(), 24.0);
        QCOMPARE(Rows().Count("SELECT Examination FROM Exam WHERE \"Risk id\" = 33"), 24);
    }

    // ------------------------------------------------------------ identity

    void identity_data() {
        // The identity is the birth date as ddmmyy followed by the sequence: 1 Mar 1950 with
        // "0012" gives "0103500012". Only four digits other than 0000 count as valid.
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<bool>("valid");
        QTest::newRow("a sequence of four digits") << "0012" << true;
        QTest::newRow("sequence 0000") << "0000" << false;
        QTest::newRow("letters in the sequence") << "0A12" << false;
    }
    void identity() {
        QFETCH(QString, sequence);
        QFETCH(bool, valid);
        Rows().Patient(1, EncodeDate(1950, 3, 1), sequence);
        TJournalWorld world(false);
        TDatedJournal* journal = world.Journal.get();
        QCOMPARE(journal->GetIdentity(), "010350" + sequence);
        QCOMPARE(journal->IdentityValid(), valid);

        // Editing an existing patient checks the identity on post.
        bool focused = false;
        // The data module calls this when a post fails the identity check. The flag shows the call
        // happened only for invalid sequences.
        journal->OnIdentityFocus = [&] { focused = true; };
        journal->Patient->Edit();
        journal->Patient->FieldByName("First name")->SetAsString("Anne");
        const QString error = ErrorOf([&] { journal->Patient->Post(); });
        QCOMPARE(error, valid ? QString("no error") : QString("Patient ID error"));
        QCOMPARE(focused, !valid);
        // On failure the patient stays in edit, so the typed change is kept for correction.
        QCOMPARE(journal->Patient->State(), valid ? TDataSetState::dsBrowse : TDataSetState::dsEdit);
        if (!valid) {
            // The mask switched off lets the row go.
            FMediator->MainDictionary->SetFileName(ApplicationDirectory() + "Tavlo.mld");
            FMediator->MainDictionary->SetCurrentLanguage(2);
            QCOMPARE(ErrorOf([&] { journal->Patient->Post(); }), QString("Fejl i patient-id"));
            FMediator->MainDictionary->SetCurrentLanguage(1);
            // With the mask off the check is skipped, and the post stores the changed first name.
            journal->Mask->SetActive(false);
            journal->Patient->Post();
            QCOMPARE(Rows().Count("SELECT COUNT(*) FROM Patient WHERE \"First name\" = 'Anne'"), 1);
        }
    }

    void identityExpressionError() {
        // The ID table's DateSequence expression does the check. The ID table is refreshed after
        // each edit so that the data module reads the new formula.
        ExecApplication("UPDATE ID SET Expression = 'Result := (' WHERE Name = 'DateSequence'");
        FMediator->ID->Refresh();
        Rows().Patient(1, EncodeDate(1950, 3, 1), "0001");
        TJournalWorld world(false);
        // Not "invalid": the formula's own error reaches the caller.
        QVERIFY(ErrorOf([&] { world.Journal->IdentityValid(); }) != "no error");
        // An unknown function has to come out as EExprError, not as an invalid identity.
        ExecApplication("UPDATE ID SET Expression = 'Result := Undefined(1)' WHERE Name = 'DateSequence'");
        FMediator->ID->Refresh();
        QVERIFY_THROWS_EXCEPTION(EExprError, world.Journal->IdentityValid());
    }

    // ------------------------------------------------------------ new patient

    void newPatientBaseValues_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("diabetic");
        QTest::addColumn<double>("risk7");
        // Expected stored risk 7 and the number of base rows shown. The Diabetes edition hides
        // risk 7, so 4 of the 5 rows show, yet it still stores 1 there.
        QTest::addColumn<int>("shown"); // the Diabetes edition hides risk 7
        QTest::newRow("Combined") << int(TEdition::Combined) << false << 0.0 << 5;
        QTest::newRow("Combined, diabetic asked") << int(TEdition::Combined) << true << 1.0 << 5;
        QTest::newRow("Diabetes edition") << int(TEdition::Diabetes) << false << 1.0 << 4;
        QTest::newRow("Prevention") << int(TEdition::Prevention) << false << 0.0 << 5;
    }
    void newPatientBaseValues() {
        QFETCH(int, edition);
        QFETCH(bool, diabetic);
        QFETCH(double, risk7);
        QFETCH(int, shown);
        SetEdition(TEdition(edition));
        TJournalWorld world;
        TDatedJournal* journal = world.Journal.get();
        journal->Patient->Insert();
        QVERIFY(journal->Inserting());
        // A new patient starts with Export off before anything is typed.
        QCOMPARE(journal->Patient->FieldByName("Export")->AsBoolean(), false);
        journal->Patient->FieldByName("Birth date")->SetAsDateTime(EncodeDate(1955, 5, 5));
        journal->Patient->FieldByName("Sequence id")->SetAsString("0001");
        journal->Patient->Post();
        QVERIFY(!journal->Inserting());
        const int id = journal->Patient->FieldByName("Patient id")->AsInteger();
        QVERIFY(id > 0);
        // In the Combined edition the post alone leaves risk 7 at 0. This second call with true on
        // the patient's own rows raises it to 1, as the data row "Combined, diabetic asked"
        // expects.
        if (diabetic)
            journal->SetBaseDefaults(nullptr, true);
        TPatientRows rows = Rows();
        // One row per base risk 5 to 9. Risk 8's default is 170 in the seed.
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Base WHERE \"Patient id\" = ?", {id}), 5); // risks 5, 6, 7, 8, 9
        QCOMPARE(rows.Count("SELECT Examination FROM Base WHERE \"Patient id\" = ? AND \"Risk id\" = 8", {id}), 170);
        QCOMPARE(rows.Count("SELECT Examination FROM Base WHERE \"Patient id\" = ? AND \"Risk id\" = 7", {id}), int(risk7));
        // The view on its first row, risk 7 among the rows outside the Diabetes edition.
        QCOMPARE(journal->Base->RecordCount(), shown);
        QCOMPARE(journal->Base->RecNo(), 1);
        if (!diabetic)
            QVERIFY(world.Log().isEmpty()); // ending an insert does not recalculate
    }

    // ------------------------------------------------------------ new examination

    void firstExaminationFromTemplate() {
        TPatientRows rows = Rows();
        rows.Patient(1, EncodeDate(1950, 3, 1), "0001");
        // Journal id 1 holds the template. The patient has no examinations yet, so the new one
        // takes its blood pressure from here and every other risk from its default, e.g. risk 4 at
        // 75.
        rows.Exam(1, 1, 135, 125); // the template's blood pressure
        TJournalWorld world;
        TDatedJournal* journal = world.Journal.get();
        journal->Day = EncodeDate(2024, 5, 6);
        journal->Journal->Insert();
        // The insert posts the examination and its values itself; the journal never stays in
        // insert.
        QCOMPARE(journal->Journal->State(), TDataSetState::dsBrowse); // posted at once
        QCOMPARE(journal->Journal->FieldByName("Date")->AsDateTime(), EncodeDate(2024, 5, 6));
        QCOMPARE(journal->Journal->FieldByName("CalcID")->AsInteger(), 1);
        const int id = journal->Journal->FieldByName("Journal id")->AsInteger();
        // The id must lie above 1, the id the template rows use.
        QVERIFY(id > 1);
        // Every enabled examination risk of the model: 1, 2, 3, 4, 19, 33.
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Exam WHERE \"Journal id\" = ?", {id}), 6);
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Exam WHERE \"Journal id\" = ? AND Transferred = 1", {id}), 6);
        QCOMPARE(rows.Count("SELECT Examination FROM Exam WHERE \"Journal id\" = ? AND \"Risk id\" = 1", {id}), 135);
        QCOMPARE(rows.Count("SELECT Treatment FROM Exam WHERE \"Journal id\" = ? AND \"Risk id\" = 1", {id}), 125);
        QCOMPARE(rows.Count("SELECT Examination FROM Exam WHERE \"Journal id\" = ? AND \"Risk id\" = 4", {id}), 75);
        QCOMPARE(journal->Exam->RecordCount(), 6);
        QCOMPARE(journal->Exam->RecNo(), 1);

        // The mark shows until the value is changed; the goal keeps it.
        QVERIFY(journal->Exam->Locate("Risk id", 4));
        // " *" marks a value carried over rather than typed. Text leaves the mark out, and
        // HideTransferMark hides it from the display text too.
        QCOMPARE(journal->ExamExaminationView->DisplayText(), QString("75 *"));
        QCOMPARE(journal->ExamExaminationView->Text(), QString("75"));
        journal->HideTransferMark = true;
        QCOMPARE(journal->ExamExaminationView->DisplayText(), QString("75"));
        journal->HideTransferMark = false;
        journal->Exam->Edit();
        journal->ExamTreatmentView->SetAsFloat(70);
        journal->Exam->Post();
        // A changed treatment keeps the mark. Only a new examination value clears it, both on
        // screen and in the Transferred column.
        QCOMPARE(journal->ExamExaminationView->DisplayText(), QString("75 *"));
        journal->Exam->Edit();
        journal->ExamExaminationView->SetText("80");
        journal->Exam->Post();
        QCOMPARE(journal->ExamExaminationView->DisplayText(), QString("80"));
        QVERIFY(!journal->Exam->FieldByName("Transferred")->AsBoolean());
        // HDL's default "1.5" is read as data, whatever the separator.
        QVERIFY(journal->Exam->Locate("Risk id", 19));
        // The default is stored as the text "1.5" and read as data, not through the user's decimal
        // separator.
        QCOMPARE(journal->Exam->FieldByName("_Examination")->AsFloat(), 1.5);
    }

    void nextExaminationInherits() {
        TwoPatients();
        TJournalWorld world;
        TDatedJournal* journal = world.Journal.get();
        journal->Day = EncodeDate(2024, 5, 6);
        // With ',' as the separator the value 6.25 must still be copied exactly. A number passed
        // through text in the user's format would break here.
        FormatSettings().DecimalSeparator = ','; // the user's separator never touches the numbers
        Rows().Exec("UPDATE Exam SET Examination = 6.25 WHERE \"Journal id\" = 11 AND \"Risk id\" = 2");
        // Two inserts on one Day: the first takes 2024-05-06 and the second moves to the next day,
        // 2024-05-07.
        journal->Journal->Insert();
        const int first = journal->Journal->FieldByName("Journal id")->AsInteger();
        journal->Journal->Insert();
        const int second = journal->Journal->FieldByName("Journal id")->AsInteger();
        TPatientRows rows = Rows();
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Journal WHERE \"Journal id\" = ? AND Date = ?",
                            {first, EncodeDate(2024, 5, 6)}), 1);
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Journal WHERE \"Journal id\" = ? AND Date = ?",
                            {second, EncodeDate(2024, 5, 7)}), 1);
        // The first new one took the values of examination 11, the last before it.
        QCOMPARE(rows.Count("SELECT Examination FROM Exam WHERE \"Journal id\" = ? AND \"Risk id\" = 1", {first}), 151);
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Exam WHERE \"Journal id\" = ? AND \"Risk id\" = 2 AND "
                            "Examination = 6.25", {second}), 1);
        // Risks the previous examination did not have take their defaults.
        QCOMPARE(rows.Count("SELECT Examination FROM Exam WHERE \"Journal id\" = ? AND \"Risk id\" = 4", {first}), 75);
        // The previous examinations are untouched.
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Exam WHERE \"Journal id\" = 11"), 2);
        // Only the new rows are marked as carried over; none of the old examinations' values
        // changed.
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Exam WHERE Transferred = 1 AND \"Journal id\" IN (10, 11, 12, 20)"), 0);
        // The treatment items of the last examination went along, twice over.
        QCOMPARE(LinksOf({first}), 1);
        QCOMPARE(LinksOf({second}), 1);
        QCOMPARE(journal->LastJournalId, 0);
        QCOMPARE(journal->JournalLink->RecordCount(), 1);
    }

    // The new examination, its values and its items are one transaction:
    // a value the store refuses takes the examination back with it.
    void newExaminationFailsWhole() {
        TwoPatients();
        // The trigger fails only on risk 3. Risk 3 is among the defaults a new examination gets,
        // so the insert fails partway through its values.
        Rows().Exec("CREATE TRIGGER FailExam BEFORE INSERT ON Exam WHEN new.\"Risk id\" = 3 BEGIN "
                    "SELECT RAISE(ABORT, 'injected'); END");
        TJournalWorld world;
        TDatedJournal* journal = world.Journal.get();
        // The store's refusal opens the update-error dialog, and Escape closes it so that the
        // error reaches ErrorOf.
        TModalAnswer reconcile(TModalAnswer::Key(Qt::Key_Escape));
        const QString error = ErrorOf([&] { journal->Journal->Insert(); });
        QVERIFY2(error.contains("injected"), qPrintable(error));
        // Still 2 + 3 + 6 rows: the journal row, the values already written and the copied links
        // were all taken back together.
        QCOMPARE(PatientRowsInStore(1), 2 + 3 + 6);
        QCOMPARE(LinksOf({10, 11, 12}), 2);
        // The existing journals go up to 20, so a link above that could only belong to the failed
        // examination.
        QCOMPARE(TPatientRows{FMediator->Database}.Count("SELECT COUNT(*) FROM ItemLink WHERE JournalID > 20"), 0);
        QVERIFY(!journal->Inserting());
        QCOMPARE(journal->LastJournalId, 0);
        // Neither a leftover transaction nor a journal left in insert may remain; the view is back
        // in browse showing the 3 stored journals.
        QVERIFY(!FMediator->PatientDatabase->InTransaction());
        QCOMPARE(journal->Journal->RecordCount(), 3);
        QCOMPARE(journal->Journal->State(), TDataSetState::dsBrowse);
    }

    void examinationNeedsAPatient() {
        TJournalWorld world;
        TDatedJournal* journal = world.Journal.get();
        // Without a current patient the insert is refused with this message.
        QCOMPARE(ErrorOf([&] { journal->Journal->Insert(); }),
                 QString("Save or choose a patient before adding an examination."));
        journal->Patient->Insert();
        // A patient still being inserted counts as no patient, because it is not yet stored.
        QCOMPARE(ErrorOf([&] { journal->Journal->Insert(); }),
                 QString("Save or choose a patient before adding an examination."));
        // Cancelling the patient insert clears Inserting, and no journal row was written along the
        // way.
        journal->Patient->Cancel();
        QVERIFY(!journal->Inserting());
        QCOMPARE(Rows().Count("SELECT COUNT(*) FROM Journal"), 0);
    }

    // ------------------------------------------------------------ the link to the calculation

    void journalChanged_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("calls");
        // One recalculation logs these three calls in this order: the copy is filled, the
        // calculation runs, then the journal's own hook. DependentUpdate puts "UpdateDependents"
        // with the risk id in front.
        const QStringList once{"AssignFrom", "Recalculate", "OnJournalChange"};
        QTest::newRow("examination scrolled") << int(Scroll) << once;
        QTest::newRow("patient moved") << int(MovePatient) << once;
        QTest::newRow("value posted") << int(PostValue) << once;
        QTest::newRow("value posted, dependents") << int(PostDependent) << QStringList{"UpdateDependents 1"} + once;
        // The insert's end is quiet; the scroll that follows it is not.
        QTest::newRow("new examination") << int(NewExamination) << once;
        // A new patient logs nothing. Posting a patient insert ends quietly and no scroll follows
        // it.
        QTest::newRow("new patient") << int(NewPatient) << QStringList();
        QTest::newRow("edit cancelled") << int(CancelEdit) << once;
        // Once for the delete's end, once for the scroll after it.
        QTest::newRow("examination deleted") << int(DeleteExamination) << once + once;
        QTest::newRow("patient deleted") << int(DeletePatient) << once;
    }
    void journalChanged() {
        QFETCH(int, action);
        QFETCH(QStringList, calls);
        TwoPatients();
        TJournalWorld world;
        TDatedJournal* journal = world.Journal.get();
        // The hook writes to the world's log, so the comparison shows where the journal's own
        // notification comes relative to the calculation's calls.
        journal->OnJournalChange = [&](TDataSet*) { world.Log() << "OnJournalChange"; };
        // Cleared after the world opened, so only the calls caused by the action are compared.
        world.Log().clear();
        switch (TAction(action)) {
        case Scroll: journal->Journal->Next(); break;
        case MovePatient: journal->Patient->Next(); break;
        case PostValue:
        case PostDependent:
            // Only the PostDependent row sets the flag, which adds "UpdateDependents 1" for risk
            // 1, the risk posted.
            journal->DependentUpdate = action == PostDependent;
            QVERIFY(journal->Exam->Locate("Risk id", 1));
            journal->Exam->Edit();
            journal->ExamExaminationView->SetText("150");
            journal->Exam->Post();
            break;
        case NewExamination: journal->Journal->Insert(); break;
        case NewPatient:
            journal->Patient->Insert();
            journal->Patient->FieldByName("Birth date")->SetAsDateTime(EncodeDate(1955, 5, 5));
            journal->Patient->FieldByName("Sequence id")->SetAsString("0003");
            journal->Patient->Post();
            break;
        case CancelEdit:
            journal->Patient->Edit();
            journal->Patient->Cancel();
            break;
        case DeleteExamination: journal->Journal->Delete(); break;
        case DeletePatient: journal->Patient->Delete(); break;
        }
        QCOMPARE(world.Log(), calls);
        // After every action neither Inserting nor Deleting may stay set, or later changes would
        // be taken for part of an insert or delete.
        QVERIFY(!journal->Inserting());
        QVERIFY(!journal->Deleting());
    }

    // The posted value's risk goes to the calculation even when the row
    // leaves the view on posting and the cursor stands on another.
    void dependentsOfAValueLeavingTheView() {
        TwoPatients();
        TJournalWorld world;
        TDatedJournal* journal = world.Journal.get();
        // Values of 200 and more are hidden. Posting 250 below therefore moves the edited row out
        // of the view before the calculation hears of it.
        journal->Exam->SetFilter("Examination < 200");
        journal->Exam->SetFiltered(true);
        journal->DependentUpdate = true;
        QVERIFY(journal->Exam->Locate("Risk id", 1));
        world.Log().clear();
        journal->Exam->Edit();
        journal->ExamExaminationView->SetAsFloat(250);
        journal->Exam->Post();
        // The first log entry still names risk 1, even though the cursor now stands on another
        // row.
        QCOMPARE(world.Log().value(0), QString("UpdateDependents 1"));
    }

    void testPatient_data() {
        QTest::addColumn<bool>("test");
        QTest::addColumn<bool>("ignore");
        QTest::addColumn<bool>("result");
        // The result is true only for a test patient while test patients are not being ignored.
        QTest::newRow("a test patient") << true << false << true;
        QTest::newRow("test patients ignored") << true << true << false;
        QTest::newRow("an ordinary patient") << false << false << false;
    }
    void testPatient() {
        QFETCH(bool, test);
        QFETCH(bool, ignore);
        QFETCH(bool, result);
        Rows().Patient(1, EncodeDate(1950, 3, 1), "0001", "Anna", "Berg", test);
        // The setting is global and is switched back after the check.
        Settings()->SetIgnoreTestPatient(ignore);
        TJournalWorld world(false);
        QCOMPARE(world.Journal->IsTestPatient(), result);
        Settings()->SetIgnoreTestPatient(false);
    }

    // An import fills its own table: rows by Risk id, the defaults as data.
    void baseDefaultsOfAnotherTable() {
        TJournalWorld world(false);
        // The default below is the text '172.5' while the separator is ','. The expected 172.5
        // shows the default is read as data.
        FormatSettings().DecimalSeparator = ',';
        ExecApplication("UPDATE Risks SET \"Default\" = '172.5' WHERE \"Risk id\" = 8");
        // The Risks table is read again so the world sees the changed default.
        world.Country->Risks->Refresh();
        TClientDataSet imported;
        imported.CreateDataSet({{"Risk id", TFieldType::ftInteger}, {"Examination", TFieldType::ftFloat}});
        imported.Append();
        imported.FieldByName("Risk id")->SetAsInteger(9);
        imported.FieldByName("Examination")->SetAsFloat(1);
        imported.Post();
        // Fills the given table, not the patient's Base. It ends with 5 rows, one per base risk,
        // and stands on the first.
        world.Journal->SetBaseDefaults(&imported, true);
        QCOMPARE(imported.RecordCount(), 5);
        QCOMPARE(imported.RecNo(), 1);
        QVERIFY(imported.Locate("Risk id", 8));
        QCOMPARE(imported.FieldByName("Examination")->AsFloat(), 172.5);
        QVERIFY(imported.Locate("Risk id", 7));
        QCOMPARE(imported.FieldByName("Examination")->AsFloat(), 1.0);
        QVERIFY(imported.Locate("Risk id", 9));
        // Risk 9 came in at 1 and now holds its default 0; the store's Base stays empty.
        QCOMPARE(imported.FieldByName("Examination")->AsFloat(), 0.0); // the default replaces it
        QCOMPARE(Rows().Count("SELECT COUNT(*) FROM Base"), 0);
    }

    // The copy holds the current patient only, positioned as the journal is.
    void copyForTheCalculation() {
        TwoPatients();
        TJournalWorld world;
        TDatedJournal* journal = world.Journal.get();
        journal->AgeOverride = 52;
        QVERIFY(journal->Journal->Locate("Journal id", 10));
        QVERIFY(journal->Exam->Locate("Risk id", 2));
        // Filling the copy directly, with no sender, while the journal stands on examination 10
        // and its risk 2 value.
        journal->JournalChanged(nullptr);
        TTvWorkJournalDataModule* copy = world.Calculation->Copy.get();
        QCOMPARE(copy->Patient->RecordCount(), 1);
        QCOMPARE(copy->Patient->FieldByName("Patient id")->AsInteger(), 1);
        // Only patient 1's journals, in date order, with the copy on 10 as the journal is. The
        // typed age 52 comes across too.
        QCOMPARE(Column(copy->Journal, "Journal id"), QStringList({"12", "10", "11"}));
        QCOMPARE(copy->Journal->FieldByName("Journal id")->AsInteger(), 10);
        QCOMPARE(copy->AgeOverride, 52);
        QCOMPARE(copy->GetAge(), 52);
        // Base values of the patient, the diabetes row among them (shown in
        // the Combined edition, where it chooses the model's variant).
        QCOMPARE(copy->Base->Data().Rows.size(), 2);
        QCOMPARE(copy->Base->RecordCount(), 2);
        // The values of every examination; the view shows the current one's.
        QCOMPARE(copy->Exam->Data().Rows.size(), 6);
        QCOMPARE(copy->Exam->RecordCount(), 2);
        QCOMPARE(copy->Exam->FieldByName("Risk id")->AsInteger(), 2);
        QCOMPARE(copy->Exam->FieldByName("_Examination")->AsFloat(), 6.5);

        // Moving to the other patient replaces everything.
        journal->Patient->Next();
        QCOMPARE(copy->Patient->RecordCount(), 1);
        QCOMPARE(copy->Patient->FieldByName("Patient id")->AsInteger(), 2);
        QCOMPARE(Column(copy->Journal, "Journal id"), QStringList({"20"}));
        QCOMPARE(copy->Exam->Data().Rows.size(), 2);
        // For patient 2 the copy shows journal 20. 160 is 140 + 20, risk 1's value there.
        QCOMPARE(copy->Exam->FieldByName("_Examination")->AsFloat(), 160.0);
    }

    // After the first copy of a patient the copy takes the patient's rows in
    // its open tables: whatever changed in between, it then holds what a
    // copy made afresh holds (rows, rows shown, current rows with their
    // calculated fields, filters, the typed age). Another patient or another
    // filter of the values is copied afresh.
    void copyInPlace_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("nothing changed") << int(NoChange) << true;
        QTest::newRow("a value posted") << int(ValuePosted) << true;
        QTest::newRow("a value written to the store") << int(ValueWritten) << true;
        QTest::newRow("a value row added") << int(ValueRowAdded) << true;
        QTest::newRow("the current value row deleted, another added") << int(CurrentValueRowGone) << true;
        QTest::newRow("base values, the hidden one too") << int(BaseValuesWritten) << true;
        QTest::newRow("another examination chosen") << int(OtherExamination) << true;
        QTest::newRow("an examination added") << int(ExaminationAdded) << true;
        QTest::newRow("the patient renamed") << int(PatientRenamed) << true;
        QTest::newRow("an age typed") << int(AgeTyped) << true;
        QTest::newRow("another patient") << int(OtherPatient) << false;
        QTest::newRow("the model's filter") << int(ModelFilter) << false;
    }
    void copyInPlace() {
        QFETCH(int, change);
        QFETCH(bool, inPlace);
        TwoPatients();
        TJournalWorld world;
        TDatedJournal* journal = world.Journal.get();
        journal->AgeOverride = 52;
        QVERIFY(journal->Journal->Locate("Journal id", 10));
        QVERIFY(journal->Exam->Locate("Risk id", 2));
        journal->JournalChanged(nullptr);
        TTvWorkJournalDataModule* copy = world.Calculation->Copy.get();
        // Counts closings of any of the copy's four tables. A count of 0 means the second
        // JournalChanged updated the open tables in place.
        int closed = 0;
        for (TMlTable* table : {copy->Patient, copy->Journal, copy->Base, copy->Exam})
            table->AfterClose = [&](TDataSet*) { ++closed; };

        TPatientRows rows = Rows();
        switch (change) {
        case ValuePosted:
            journal->Exam->Edit();
            journal->Exam->FieldByName("Examination")->SetAsFloat(7.25);
            journal->Exam->Post();
            break;
        case ValueWritten:
            // Written straight to the store behind the journal, not through its views; the copy
            // must still end up with 171 and 120.
            rows.Exec("UPDATE Exam SET Examination = 171, Treatment = 120 WHERE \"Journal id\" = 10 AND \"Risk id\" = 1");
            break;
        case ValueRowAdded: rows.Exam(10, 3, 1, 0); break;
        case CurrentValueRowGone: // another row takes its place in the view
            // Deleting the current value row and adding risk 3 makes the copy's current row
            // disappear. It then has to stand where a fresh copy would.
            rows.Exec("DELETE FROM Exam WHERE \"Journal id\" = 10 AND \"Risk id\" = 2");
            rows.Exam(10, 3, 1, 0);
            break;
        case BaseValuesWritten:
            rows.Exec("UPDATE Base SET Examination = 0 WHERE \"Patient id\" = 1 AND \"Risk id\" = 7");
            rows.Exec("UPDATE Base SET Examination = 175 WHERE \"Patient id\" = 1 AND \"Risk id\" = 8");
            break;
        case OtherExamination: QVERIFY(journal->Journal->Locate("Journal id", 12)); break;
        case ExaminationAdded:
            rows.Journal(13, 1, EncodeDate(2019, 1, 5));
            rows.Exam(13, 1, 150, 140);
            break;
        case PatientRenamed: rows.Exec("UPDATE Patient SET \"First name\" = 'Ann' WHERE \"Patient id\" = 1"); break;
        case AgeTyped: journal->AgeOverride = 61; break;
        case OtherPatient: journal->Patient->Next(); break;
        // A model restriction changes the journal's filters, and a changed filter is one of the
        // two changes that force a fresh copy.
        case ModelFilter: journal->RestrictToModel(&world.Calculation->Risks); break;
        }
        // The call under test: the copy now either updates in place or rebuilds, and closed
        // records which.
        journal->JournalChanged(nullptr);
        QCOMPARE(closed == 0, inPlace);

        // The reference copy, built from nothing with AssignFrom on the same journal. Each
        // snapshot has to match it exactly.
        TTvWorkJournalDataModule fresh(nullptr, TJournalUse::Copy);
        fresh.CountryData = world.Country.get();
        fresh.AssignFrom(journal);
        QCOMPARE(copy->AgeOverride, fresh.AgeOverride);
        QCOMPARE(CopySnapshot(copy->Patient), CopySnapshot(fresh.Patient));
        QCOMPARE(CopySnapshot(copy->Journal), CopySnapshot(fresh.Journal));
        QCOMPARE(CopySnapshot(copy->Base), CopySnapshot(fresh.Base));
        QCOMPARE(CopySnapshot(copy->Exam), CopySnapshot(fresh.Exam));
        // The hooks capture the local closed by reference. closed is destroyed before world, and
        // closing the copy's tables while world is torn down would run the hook on a dead
        // variable.
        for (TMlTable* table : {copy->Patient, copy->Journal, copy->Base, copy->Exam})
            table->AfterClose = nullptr;
    }

    // ------------------------------------------------------------ deleting

    void deleteExamination() {
        TwoPatients();
        // Journal 10 gets a risk 33 value that the filter below hides from the view. The delete
        // must still remove it.
        Rows().Exam(10, 33, 25, 25); // a value a model's filter may hide
        TJournalWorld world;
        TDatedJournal* journal = world.Journal.get();
        journal->Exam->SetFilter("[Risk id] <> 33");
        journal->Exam->SetFiltered(true);
        QVERIFY(journal->Journal->Locate("Journal id", 10));
        journal->Journal->Delete();
        TPatientRows rows = Rows();
        // Everything of journal 10 is gone, the hidden value included: 8 + 1 − 3 = 6 values
        // remain.
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Exam WHERE \"Journal id\" = 10"), 0);
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Journal WHERE \"Journal id\" = 10"), 0);
        QCOMPARE(LinksOf({10}), 0);
        QCOMPARE(LinksOf({11, 20}), 2);
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Exam"), 6);
        // The catalogue stays.
        QVERIFY(TPatientRows{FMediator->Database}.Count("SELECT COUNT(*) FROM ItemLink WHERE JournalID = 1") > 0);
        QCOMPARE(journal->Journal->RecordCount(), 2);
    }

    void deletePatient() {
        TwoPatients();
        TJournalWorld world;
        TDatedJournal* journal = world.Journal.get();
        QCOMPARE(journal->Patient->FieldByName("Patient id")->AsInteger(), 1);
        // Deleting the current patient removes all 11 of their rows and both of their item links,
        // and moves the views to patient 2.
        journal->Patient->Delete();
        QCOMPARE(PatientRowsInStore(1), 0);
        QCOMPARE(LinksOf({10, 11, 12}), 0);
        // Patient 2 keeps 1 + 1 + 2 rows and its one link. The views then show journal 20 and its
        // two values.
        QCOMPARE(PatientRowsInStore(2), 1 + 1 + 2);
        QCOMPARE(LinksOf({20}), 1);
        QCOMPARE(journal->Patient->FieldByName("Patient id")->AsInteger(), 2);
        QCOMPARE(Column(journal->Journal, "Journal id"), QStringList({"20"}));
        QCOMPARE(journal->Exam->RecordCount(), 2);
    }

    // A failure halfway leaves every row where it was, and reaches the caller.
    void deleteFailsHalfway_data() {
        QTest::addColumn<QString>("trigger");
        // The first four rows delete the whole patient and fail at different stages. Exam fails
        // only for journal 11, after other rows may already be gone, and the patient row is
        // deleted last. The last row deletes only journal 11.
        QTest::addColumn<bool>("patient");
        QTest::newRow("an examination's values") << "CREATE TRIGGER FailExam BEFORE DELETE ON Exam WHEN "
                                                    "old.\"Journal id\" = 11 BEGIN SELECT RAISE(ABORT, 'injected'); END"
                                                 << true;
        QTest::newRow("the examinations") << "CREATE TRIGGER FailJournal BEFORE DELETE ON Journal BEGIN "
                                             "SELECT RAISE(ABORT, 'injected'); END"
                                          << true;
        QTest::newRow("the base values") << "CREATE TRIGGER FailBase BEFORE DELETE ON Base BEGIN "
                                            "SELECT RAISE(ABORT, 'injected'); END"
                                         << true;
        QTest::newRow("the patient row, last") << "CREATE TRIGGER FailPatient BEFORE DELETE ON Patient BEGIN "
                                                  "SELECT RAISE(ABORT, 'injected'); END"
                                               << true;
        QTest::newRow("an examination alone") << "CREATE TRIGGER FailJournal BEFORE DELETE ON Journal BEGIN "
                                                 "SELECT RAISE(ABORT, 'injected'); END"
                                              << false;
    }
    void deleteFailsHalfway() {
        QFETCH(QString, trigger);
        QFETCH(bool, patient);
        TwoPatients();
        Rows().Exec(trigger);
        TJournalWorld world;
        TDatedJournal* journal = world.Journal.get();
        QVERIFY(journal->Journal->Locate("Journal id", 11));
        // A row the store refuses to delete is shown in the update-error
        // dialog; the user closes it.
        TModalAnswer reconcile(TModalAnswer::Key(Qt::Key_Escape));
        const QString error = ErrorOf([&] { patient ? journal->Patient->Delete() : journal->Journal->Delete(); });
        QVERIFY2(error.contains("injected"), qPrintable(error));
        // Every row is back, links included, even when the failure came after earlier deletes.
        // Both databases have left their transactions.
        QCOMPARE(PatientRowsInStore(1), 2 + 3 + 6);
        QCOMPARE(Rows().Count("SELECT COUNT(*) FROM Patient"), 2);
        QCOMPARE(LinksOf({10, 11, 12}), 2);
        QVERIFY(!journal->Deleting());
        QVERIFY(!FMediator->PatientDatabase->InTransaction());
        QVERIFY(!FMediator->Database->InTransaction());
        // The views show the rows that are stored.
        QCOMPARE(journal->Patient->RecordCount(), 2);
        // After the failure the views may stand on either patient; patient 1 shows 3 journals and
        // patient 2 shows 1.
        QCOMPARE(journal->Journal->RecordCount(), journal->Patient->FieldByName("Patient id")->AsInteger() == 1 ? 3 : 1);
    }

    // ------------------------------------------------------------ catalogue guards

    void reservedGroups_data() {
        QTest::addColumn<int>("id");
        // Group 1 is reached through GroupLable and the others through Group. Groups 1 and 2 are
        // refused with a dialog and EAbort, while group 3 is deleted.
        QTest::addColumn<bool>("refused");
        QTest::newRow("the caption") << 1 << true;
        QTest::newRow("the second reserved word") << 2 << true;
        QTest::newRow("an ordinary group") << 3 << false;
    }
    void reservedGroups() {
        QFETCH(int, id);
        QFETCH(bool, refused);
        TJournalWorld world(false);
        TMlTable* table = id == 1 ? world.Journal->GroupLable : world.Journal->Group;
        QVERIFY(table->Locate("ID", id));
        // Records whether a dialog was shown and its text, so the refusal message can be checked
        // without anyone clicking.
        TModalAnswer dialog;
        const bool aborted = [&] {
            try {
                table->Delete();
            } catch (const EAbort&) {
                return true;
            }
            return false;
        }();
        QCOMPARE(aborted, refused);
        QCOMPARE(dialog.Shown, refused);
        if (refused)
            QCOMPARE(dialog.Text, QString::fromUtf8("Reserveret ord må ikke slettes!"));
        TPatientRows app{FMediator->Database};
        // A refused group stays in the application database; an ordinary one is gone.
        QCOMPARE(app.Count("SELECT COUNT(*) FROM ItemGroup WHERE ID = ?", {id}), refused ? 1 : 0);
    }

    void captionItem() {
        TJournalWorld world(false);
        // Item is opened by the test itself before use.
        world.Journal->Item->Open();
        QVERIFY(world.Journal->ItemLable->Locate("ID", 1));
        QVERIFY_THROWS_EXCEPTION(EAbort, world.Journal->ItemLable->Delete());
        // Item's filter is switched off so that Locate can reach item 1. The refusal must hold
        // through this table as well as through ItemLable.
        world.Journal->Item->SetFiltered(false);
        QVERIFY(world.Journal->Item->Locate("ID", 1));
        QVERIFY_THROWS_EXCEPTION(EAbort, world.Journal->Item->Delete());
        TPatientRows app{FMediator->Database};
        QCOMPARE(app.Count("SELECT COUNT(*) FROM Item WHERE ID = 1"), 1);
    }

    // ------------------------------------------------------------ diabetes and models

    void diabetesSwitch_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("switches");
        QTest::newRow("Combined") << int(TEdition::Combined) << true;
        QTest::newRow("Prevention") << int(TEdition::Prevention) << false;
    }
    void diabetesSwitch() {
        QFETCH(int, edition);
        QFETCH(bool, switches);
        // Patient 1 has risk 7 at 1 and patient 2 has no risk 7 row. First, Next, First therefore
        // passes diabetes, non-diabetes, diabetes, each with a model switch in Combined and none
        // in Prevention.
        TwoPatients(); // patient 1 has the diabetes value 1, patient 2 no row
        SetEdition(TEdition(edition));
        TJournalWorld world(false);
        TDatedJournal* journal = world.Journal.get();
        QStringList raised;
        journal->OnModelSwitch = [&](QObject*) {
            raised << (FMediator->DiabetesSwitch->Diabetes() ? "diabetes" : "non-diabetes");
        };
        journal->Patient->First();
        journal->Patient->Next();
        journal->Patient->First();
        QCOMPARE(raised, switches ? QStringList({"diabetes", "non-diabetes", "diabetes"}) : QStringList());
        // Typing the value of risk 7 switches too, once it is stored: the
        // row being typed does not see the model's tables reopen.
        raised.clear();
        // The filter is turned off so that risk 7 can be located whatever the edition shows.
        journal->Base->SetFiltered(false);
        QVERIFY(journal->Base->Locate("Risk id", 7));
        journal->Base->Edit();
        // The typed "No" stays in the edit buffer and no switch happens yet. The switch comes with
        // the post, once the value is stored.
        journal->BaseExaminationView->SetText("No");
        QVERIFY(raised.isEmpty());
        journal->Base->Post();
        QCOMPARE(raised, switches ? QStringList({"non-diabetes"}) : QStringList());
    }

    void restrictToModel() {
        TwoPatients();
        Rows().Exam(12, 33, 25, 25);
        // Model 1 hides risks 2 and 8. They are left out of both filters, and the filters list the
        // remaining risks in the Base and Exam order of the model.
        ExecApplication("UPDATE Risks_P SET Visible = 0 WHERE \"Risk id\" IN (2, 8) AND CalcID = 1");
        TRecordingCalculation model;
        TJournalWorld world(false);
        TDatedJournal* journal = world.Journal.get();
        journal->RestrictToModel(&model.Risks);
        QCOMPARE(journal->Base->Filter(), QString("[Risk id] = 5 or [Risk id] = 6 or [Risk id] = 7 or [Risk id] = 9"));
        QCOMPARE(journal->Exam->Filter(),
                 QString("[Risk id] = 1 or [Risk id] = 3 or [Risk id] = 4 or [Risk id] = 19 or [Risk id] = 33"));
        QVERIFY(journal->Base->Filtered());
        // Patient 1 has base risks 7 and 8, so only 7 remains. Journal 12, the current one, has
        // values for 1, 2 and 33, so 1 and 33 remain.
        QCOMPARE(Column(journal->Base, "Risk id"), QStringList({"7"}));
        QCOMPARE(Column(journal->Exam, "Risk id"), QStringList({"1", "33"}));
        // Not a risk table: both filters empty and off.
        journal->RestrictToModel(journal->Patient);
        QVERIFY(!journal->Base->Filtered());
        QCOMPARE(journal->Exam->RecordCount(), 3);
    }

    // The copy stands where the journal stands, also on a value the copy's
    // own filter would hide (the diabetes value, shown by a model's filter).
    void copyOnAModelsValue() {
        TwoPatients();
        // In Prevention the copy's own filter hides risk 7. The journal is restricted to the
        // model's risks, where risk 7 shows.
        SetEdition(TEdition::Prevention);
        TJournalWorld world;
        TTvWorkJournalDataModule* journal = world.Journal.get();
        journal->RestrictToModel(&world.Calculation->Risks);
        QVERIFY(journal->Base->Locate("Risk id", 7));
        journal->JournalChanged(nullptr);
        TTvWorkJournalDataModule* copy = world.Calculation->Copy.get();
        QCOMPARE(copy->Base->FieldByName("Risk id")->AsInteger(), 7);
        // The copy stands on risk 7 like the journal, with patient 1's stored value 1.
        QCOMPARE(copy->Base->FieldByName("_Examination")->AsFloat(), 1.0);
    }

    // The Enabled lookup follows the calculation's model risks.
    void enabledLookup() {
        TwoPatients();
        // Model 1 disables risk 2, so the Enabled lookup of risk 2's row reads false while risk 1
        // stays true.
        ExecApplication("UPDATE Risks_P SET Enabled = 0 WHERE \"Risk id\" = 2 AND CalcID = 1");
        TJournalWorld world;
        TMlTable* exam = world.Journal->Exam;
        QVERIFY(exam->Locate("Risk id", 1));
        QCOMPARE(exam->FieldByName("Enabled")->AsBoolean(), true);
        QVERIFY(exam->Locate("Risk id", 2));
        QCOMPARE(exam->FieldByName("Enabled")->AsBoolean(), false);
    }
    // ------------------------------------------------------------ sex from a Danish identity

    // A new Danish patient's sex is proposed by the last digit of the
    // sequence id (odd a man, even a woman) in place of the default; other
    // countries and other sequence ids keep the default.
    void proposedSex_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("sequence");
        QTest::addColumn<QString>("defaultSex");
        QTest::addColumn<double>("sex");
        // Sex is coded 0 for a man and 1 for a woman. Sequence 0013 ends odd, giving 0 although
        // the default is "1". "0010" ends in 0, which counts as even. "001X" and the British row
        // keep the default.
        QTest::newRow("Danish, odd: man") << "da/dk" << "0013" << "1" << 0.0;
        QTest::newRow("Danish, even: woman") << "da/dk" << "0014" << "0" << 1.0;
        QTest::newRow("Danish, zero is even") << "da/dk" << "0010" << "0" << 1.0;
        QTest::newRow("Danish, no digit at the end") << "da/dk" << "001X" << "1" << 1.0;
        QTest::newRow("British: the default") << "en/gb" << "0014" << "0" << 0.0;
    }
    void proposedSex() {
        QFETCH(QString, language);
        QFETCH(QString, sequence);
        QFETCH(QString, defaultSex);
        QFETCH(double, sex);
        // Each row sets the default opposite to the proposed value where there is one. The stored
        // value then shows whether the proposal or the default won.
        ExecApplication("UPDATE Risks SET \"Default\" = ? WHERE \"Risk id\" = 5", {defaultSex});
        TJournalWorld world(true, language);
        TDatedJournal* journal = world.Journal.get();
        journal->Patient->Insert();
        journal->Patient->FieldByName("Birth date")->SetAsDateTime(EncodeDate(1955, 5, 5));
        journal->Patient->FieldByName("Sequence id")->SetAsString(sequence);
        journal->Patient->Post();
        const int id = journal->Patient->FieldByName("Patient id")->AsInteger();
        TPatientRows rows = Rows();
        // Exactly one row for risk 5; the proposal does not add a second.
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Base WHERE \"Patient id\" = ? AND \"Risk id\" = 5", {id}), 1);
        QCOMPARE(rows.Count("SELECT Examination FROM Base WHERE \"Patient id\" = ? AND \"Risk id\" = 5", {id}), int(sex));
        // The other base values take their defaults as before.
        QCOMPARE(rows.Count("SELECT Examination FROM Base WHERE \"Patient id\" = ? AND \"Risk id\" = 8", {id}), 170);
    }

    // Only a default is proposed: a sex the patient has already is kept,
    // while the base values without one are still made.
    void proposedSexKeepsAValue() {
        TPatientRows rows = Rows();
        // Sequence 0013 would propose 0, but the patient already has risk 5 stored as 1.
        rows.Patient(1, EncodeDate(1950, 3, 1), "0013");
        rows.Base(1, 5, 1);
        TJournalWorld world(true, "da/dk");
        TDatedJournal* journal = world.Journal.get();
        // ProposedSex still gives 0 from the sequence. Only SetBaseDefaults decides whether it is
        // used.
        QCOMPARE(journal->ProposedSex(), std::optional<int>(0));
        // The defaults are made inside an insert. The flag is cleared again afterwards so the
        // journal does not stay in insert.
        journal->SetInserting(true);
        journal->SetBaseDefaults(nullptr, false);
        journal->SetInserting(false);
        // The stored 1 is kept, and the other four base rows are made, for 5 in all.
        QCOMPARE(rows.Count("SELECT Examination FROM Base WHERE \"Patient id\" = 1 AND \"Risk id\" = 5"), 1);
        QCOMPARE(rows.Count("SELECT COUNT(*) FROM Base WHERE \"Patient id\" = 1"), 5);
    }
};

TAVLO_TEST(TestJournalDM);

#include "tst_JournalDM.moc"
