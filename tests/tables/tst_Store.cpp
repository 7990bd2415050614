/*
 * Exercises the SQLite-backed store through its public classes: alias and configuration
 * persistence, engine error messages, journal mode and commit, tables following their database
 * through close and rollback, key packets re-read only after a change, client datasets with
 * providers and reconciliation, batch copies, and queries. Each slot builds its own TTestDatabase,
 * usually filled by FillPatients, and checks rows by field name through Column. Each data-driven
 * slot pairs an X_data method, which declares columns and rows, with slot X, which runs once per
 * row and QFETCHes them. Query binds a TQuery to a test database by its name.
 */
#include "TestDatabase.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

namespace {

// Returns an owned TQuery that is not yet opened, with the test database's name and the given SQL
// lines. Callers bind parameters and then call Open or ExecSQL themselves, and the unique_ptr
// frees the query when the slot returns.
std::unique_ptr<TQuery> Query(TTestDatabase& db, const QStringList& lines) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db.Name());
    // The same database name works in every other slot, so the EDatabaseError that
    // typedTextNeverBecomesSql expects from Query must come from this step, when the text holds
    // more than one statement.
    q->SetSQL(lines);
    return q;
}

} // namespace

// Each private slot is one QtTest case. A slot named X_data supplies rows for slot X, which runs
// once for each row.
class TestStore : public QObject {
    Q_OBJECT
private slots:
    void aliasFileDefaults() {
        // Deleting the file first makes Reload start from nothing, so every check below sees the
        // built-in defaults rather than a file left by an earlier run.
        QFile::remove(Session().AliasFile());
        Session().Reload();
        QStringList names;
        Session().GetAliasNames(names);
        for (const char* alias : {"TavloCalc", "TavloPatients", "TavloExp"})
            QVERIFY2(names.contains(alias), alias);
        // Reload by itself is expected to write the default file back.
        QVERIFY(QFile::exists(Session().AliasFile()));
        // Compared as clean paths: with HOME=/ the data folder reads "//...".
        QCOMPARE(QDir::cleanPath(Session().AliasPath("tavlocalc")),
                 QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
        // The alias resolves to a file name, and a space in that name is kept as it is.
        QVERIFY(Session().AliasFileName("TavloExp").endsWith("Tavlo Export.db"));
        QStringList config;
        Session().GetConfigParams("\\SYSTEM\\FORMATS\\NUMBER", config);
        QVERIFY(config.contains("DECIMALSEPARATOR=."));
        // Configuration sections and aliases are kept apart: a section that can be read is still
        // not an alias.
        QVERIFY(!Session().AliasExists("\\SYSTEM\\FORMATS\\NUMBER"));
        // What is written survives a fresh read of the file.
        Session().SetConfigParams("\\SYSTEM\\FORMATS\\NUMBER", {"DECIMALSEPARATOR=,"});
        Session().Reload();
        Session().GetConfigParams("\\SYSTEM\\FORMATS\\NUMBER", config);
        // Comparing the whole list shows that Set replaces the section instead of adding to it,
        // because the earlier "DECIMALSEPARATOR=." line is gone.
        QCOMPARE(config, QStringList({"DECIMALSEPARATOR=,"}));
        Session().AddPassword("abc123");
        QVERIFY(Session().Passwords().contains("abc123"));
    }

    void engineMessages_data() {
        // "what" picks the failure to provoke. "message" only has to appear somewhere inside the
        // exception text, so the text may contain more around it.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing alias") << "alias" << "Alias 'NoSuchAlias' does not exist";
        QTest::newRow("missing database file") << "file" << "the file";
        QTest::newRow("missing table") << "table" << "Table 'Nowhere' does not exist";
        QTest::newRow("missing persistent field") << "field" << "Field 'Ghost' not found";
        QTest::newRow("unknown database name") << "dbname" << "Unknown database 'NoSuchDatabase'";
    }
    void engineMessages() {
        QFETCH(QString, what);
        QFETCH(QString, message);
        // The database is filled so that only the named part is wrong: Patient exists for the
        // field row, and the file exists for the table row.
        TTestDatabase db;
        db.FillPatients();
        try {
            if (what == "alias") {
                TDatabase d;
                d.SetDatabaseName("X");
                d.SetAliasName("NoSuchAlias");
                d.Open();
            } else if (what == "file") {
                // The alias points to the test folder, but no none.db was created there, so Open
                // must fail on the missing file.
                Session().AddAlias("MissingFileAlias", {"PATH=" + db.Dir.path(), "DATABASE NAME=none.db"});
                TDatabase d;
                d.SetDatabaseName("Missing");
                d.SetAliasName("MissingFileAlias");
                d.Open();
            } else {
                TTable t;
                // The dbname row keeps the real table name but gives an unknown database, while
                // the table row keeps the real database.
                t.SetDatabaseName(what == "dbname" ? "NoSuchDatabase" : db.Name());
                t.SetTableName(what == "table" ? "Nowhere" : "Patient");
                // A persistent field declared before Open must match a column. Patient has no
                // Ghost column, so Open is expected to throw.
                if (what == "field")
                    new TStringField(&t, "Ghost");
                t.Open();
            }
            // This line is reached only when nothing threw, and QFAIL then ends the row as failed.
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            // On a mismatch, the actual message is printed with the failure.
            QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
        }
    }

    void walAndDurableCommit() {
        TTestDatabase db;
        db.FillPatients();
        QSqlQuery q(db.Db->Connection());
        QVERIFY(q.exec("PRAGMA journal_mode") && q.next());
        QCOMPARE(q.value(0).toString().toLower(), QString("wal"));
        QVERIFY(q.exec("PRAGMA synchronous") && q.next());
        QCOMPARE(q.value(0).toInt(), 2); // FULL
        // A posted row is committed at once: another connection sees it.
        TTable t;
        t.SetDatabaseName(db.Name());
        t.SetTableName("Journal");
        t.Open();
        t.Append();
        t.FieldByName("Patient id")->SetAsInteger(3);
        t.Post();
        TDatabase other;
        other.SetDatabaseName("Other");
        // The alias of the default test database, so this opens the same file through a separate
        // connection.
        other.SetAliasName("TestDBAlias");
        other.Open();
        QSqlQuery check(other.Connection());
        QVERIFY(check.exec("SELECT count(*) FROM Journal WHERE \"Patient id\" = 3") && check.next());
        QCOMPARE(check.value(0).toInt(), 1);
    }

    void closingTheDatabaseClosesItsTables() {
        TTestDatabase db;
        db.FillPatients();
        // The second file starts identical to the first, then loses patient 2, so its rows can be
        // told apart from the first file's rows.
        TTestDatabase other("OtherDB", "other.db");
        other.FillPatients();
        other.Exec("DELETE FROM Patient WHERE \"Patient id\" = 2");
        TTable t;
        t.SetDatabaseName(db.Name());
        t.SetTableName("Patient");
        t.Open();
        // Last leaves the table on its final row, so a table that kept its old position or
        // identities across the rebind would show it.
        t.Last();
        // Rebound to another file, as the start-up does: the open table must
        // not go on reading (or writing) rows by the old file's identities.
        db.Db->Close();
        // Closing a database deactivates its open tables.
        QVERIFY(!t.Active());
        db.Db->SetAliasName("OtherDBAlias");
        db.Db->Open();
        t.Open();
        // Only Berg and Ek remain in other.db, which proves that the reopened table read the new
        // file.
        QCOMPARE(Column(&t, "Last name"), QStringList({"Berg", "Ek"}));
        // Freeing the database calls none of the table's handlers.
        bool called = false;
        // `called` is declared after t, so it goes out of scope first. The handlers are cleared
        // below so that t's own teardown cannot write to it.
        t.BeforeClose = [&](TDataSet*) { called = true; };
        t.AfterClose = [&](TDataSet*) { called = true; };
        // Frees the TDatabase while t still names it.
        db.Db.reset();
        QVERIFY(!called);
        t.BeforeClose = nullptr;
        t.AfterClose = nullptr;
    }

    void rollbackRereadsOpenTables() {
        TTestDatabase db;
        db.FillPatients();
        TTable t;
        t.SetDatabaseName(db.Name());
        t.SetTableName("Journal");
        // Ordering by Journal id keeps the row positions stable while rows are added and removed.
        t.SetIndexFieldNames("Journal id");
        t.Open();
        TTable other;
        other.SetDatabaseName(db.Name());
        other.SetTableName("Journal");
        other.Open();
        db.Db->StartTransaction();
        t.Append();
        t.FieldByName("Patient id")->SetAsInteger(3);
        // The post runs inside the open transaction, so it stays undone until Commit or Rollback.
        t.Post();
        const int rolledBack = t.FieldByName("Journal id")->AsInteger();
        other.Refresh();
        // FillPatients stores four journal rows, and the pending one makes five, which this
        // connection already sees inside its own transaction.
        QCOMPARE(other.RecordCount(), 5);
        db.Db->Rollback();
        // Neither table is refreshed by hand: Rollback must re-read both, bringing them back to
        // the four stored rows.
        QCOMPARE(t.RecordCount(), 4);
        QCOMPARE(other.RecordCount(), 4);
        QVERIFY(!t.Locate("Journal id", rolledBack));
        // The freed identity goes to the next row; no table holds a stale copy of it.
        db.AddJournal(rolledBack, 2, EncodeDate(2024, 1, 1), "New");
        other.Refresh();
        QVERIFY(other.Locate("Journal id", rolledBack));
        QCOMPARE(other.FieldByName("Doctor")->AsString(), QString("New"));
    }

    // A packet of a key is read again once its table may have changed, by
    // any way the store writes, a rollback or another connection; else the
    // rows read before serve again, and no statement runs.
    void packetReadAgainAfterAChange_data() {
        // readAgain says whether the second read must run a statement, which StatementCount shows.
        // doctor is the value expected for journal 10 after the change.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("readAgain");
        QTest::addColumn<QString>("doctor"); // of journal 10 after the change
        // The baseline row: with no change, the cached rows serve again.
        QTest::newRow("nothing") << "nothing" << false << "Lind";
        QTest::newRow("another table") << "other table" << false << "Lind";
        // Only patient 2's rows change, and patient 1's rows still read Lind, yet the packet is
        // read again: a change is tracked per table, not per key.
        QTest::newRow("another key of the table") << "other key" << true << "Lind";
        QTest::newRow("a table's post") << "post" << true << "Post";
        QTest::newRow("a prepared statement") << "prepared" << true << "Prepared";
        QTest::newRow("a query") << "query" << true << "Query";
        QTest::newRow("a statement of no plain table") << "with" << true << "With";
        QTest::newRow("a trigger of another table") << "trigger" << true << "Trigger";
        QTest::newRow("a trigger another connection made") << "other trigger" << true << "Trigger";
        // The Gone update made inside the transaction is undone, so the re-read shows Lind again.
        QTest::newRow("a rollback") << "rollback" << true << "Lind";
        QTest::newRow("another connection's commit") << "other connection" << true << "Other";
    }
    void packetReadAgainAfterAChange() {
        QFETCH(QString, change);
        QFETCH(bool, readAgain);
        QFETCH(QString, doctor);
        TTestDatabase db;
        db.FillPatients();
        // The store is never opened: ReadPacket reads the rows of one key directly.
        TTable store;
        store.SetDatabaseName(db.Name());
        store.SetTableName("Journal");
        // Reads patient 1's packet and formats each row as "source id doctor". The Doctor column
        // is found through the packet's own field definitions.
        const auto doctors = [&] {
            const TDataPacket packet = store.ReadPacket("Patient id", 1);
            const int column = IndexOfFieldDef(packet.Defs, "Doctor");
            QStringList out;
            for (const TPacketRow& row : packet.Rows)
                out << QString::number(row.SourceId) + ' ' + row.Values.value(column).toString();
            return out;
        };
        if (change == "rollback")
            db.Db->StartTransaction();
        // The first read fills the cache: patient 1 owns journals 10, 11 and 12.
        QCOMPARE(doctors(), QStringList({"10 Lind", "11 Moe", "12 Lind"}));
        TDatabase other;
        other.SetDatabaseName("OtherConnection");
        // This connection is opened only in the rows that need it. Its alias is the database name
        // followed by "Alias".
        other.SetAliasName(db.Name() + "Alias");
        if (change == "other table")
            db.Exec("UPDATE Patient SET \"First name\" = 'Ann' WHERE \"Patient id\" = 1");
        else if (change == "other key")
            db.Exec("UPDATE Journal SET Doctor = 'Else' WHERE \"Patient id\" = 2");
        else if (change == "post") {
            TTable journal;
            journal.SetDatabaseName(db.Name());
            journal.SetTableName("Journal");
            journal.Open();
            QVERIFY(journal.Locate("Journal id", 10));
            journal.Edit();
            journal.FieldByName("Doctor")->SetAsString("Post");
            journal.Post();
        } else if (change == "prepared") {
            QSqlQuery& q = db.Db->Prepared("UPDATE \"Journal\" SET Doctor = ? WHERE \"Journal id\" = ?");
            q.bindValue(0, "Prepared");
            q.bindValue(1, 10);
            QVERIFY(q.exec());
            q.finish();
        } else if (change == "query") {
            auto update = Query(db, {"UPDATE Journal SET Doctor = 'Query' WHERE \"Journal id\" = 10"});
            update->ExecSQL();
        } else if (change == "with")
            db.Exec("WITH names(n) AS (SELECT 'With') UPDATE Journal SET Doctor = (SELECT n FROM names) "
                    "WHERE \"Journal id\" = 10");
        else if (change == "trigger") {
            db.Exec("CREATE TRIGGER Renamed AFTER UPDATE ON Patient BEGIN "
                    "UPDATE Journal SET Doctor = 'Trigger' WHERE \"Journal id\" = 10; END");
            // Creating the trigger changes no Journal row. Only the Patient update below fires it.
            QCOMPARE(doctors(), QStringList({"10 Lind", "11 Moe", "12 Lind"}));
            db.Exec("UPDATE Patient SET \"First name\" = 'Ann' WHERE \"Patient id\" = 1");
        } else if (change == "other trigger") {
            other.Open();
            other.ExecSql("CREATE TRIGGER Renamed AFTER UPDATE ON Patient BEGIN "
                          "UPDATE Journal SET Doctor = 'Trigger' WHERE \"Journal id\" = 10; END");
            // Ending this connection's read snapshot lets it see the trigger that the other
            // connection committed.
            db.Db->ReleaseReadSnapshot();
            QCOMPARE(doctors(), QStringList({"10 Lind", "11 Moe", "12 Lind"}));
            db.Exec("UPDATE Patient SET \"First name\" = 'Ann' WHERE \"Patient id\" = 1");
        } else if (change == "rollback") {
            db.Exec("UPDATE Journal SET Doctor = 'Gone' WHERE \"Journal id\" = 10");
            // Inside the transaction, the store's own update is read back at once.
            QCOMPARE(doctors(), QStringList({"10 Gone", "11 Moe", "12 Lind"}));
            db.Db->Rollback();
        } else if (change == "other connection") {
            other.Open();
            other.ExecSql("UPDATE Journal SET Doctor = 'Other' WHERE \"Journal id\" = 10");
            db.Db->ReleaseReadSnapshot(); // as the event loop does
        }
        // StatementCount rising across the read means the packet was fetched again rather than
        // served from the rows read earlier.
        const qint64 before = db.Db->StatementCount();
        const QStringList read = doctors();
        QCOMPARE(db.Db->StatementCount() > before, readAgain);
        QCOMPARE(read, QStringList({"10 " + doctor, "11 Moe", "12 Lind"}));
    }

    void dataPacketRoundTrip() {
        TTestDatabase db;
        db.FillPatients();
        TTable source;
        source.SetDatabaseName(db.Name());
        source.SetTableName("Journal");
        TDataSetProvider provider;
        // The client dataset fetches all its rows from the unopened source through the provider.
        provider.SetDataSet(&source);
        TClientDataSet memory;
        memory.SetProvider(&provider);
        memory.SetIndexFieldNames("Date");
        memory.Open();
        // Ordered by Date: journal 20 has the earliest date, and 12 the latest.
        QCOMPARE(Column(&memory, "Journal id"), QStringList({"20", "11", "10", "12"}));
        QVERIFY(memory.Locate("Journal id", 11));
        memory.Edit();
        memory.FieldByName("Doctor")->SetAsString("Vik");
        memory.Post();
        memory.Append();
        memory.FieldByName("Patient id")->SetAsInteger(3);
        memory.FieldByName("Date")->SetAsDateTime(EncodeDate(2023, 1, 1));
        // The appended row has no Journal id yet. The store assigns one only when the updates are
        // applied.
        memory.Post();
        QVERIFY(memory.Locate("Journal id", 20));
        memory.Delete();
        // One edit, one insert and one delete make three logged changes.
        QCOMPARE(memory.ChangeCount(), 3);

        // The packet carries the changes; a second dataset loaded from it has them too.
        const TDataPacket packet = memory.Data();
        TClientDataSet copy;
        // Loading from Data keeps the change log. Four stored rows, less the deleted one, plus the
        // appended one, gives four rows.
        copy.SetData(packet);
        QCOMPARE(copy.ChangeCount(), 3);
        QCOMPARE(copy.RecordCount(), 4);

        // The argument is the error limit, and the result is the number of errors, so 0 means
        // every change was written.
        QCOMPARE(memory.ApplyUpdates(0), 0);
        QCOMPARE(memory.ChangeCount(), 0);
        QVERIFY(memory.Locate("Date", EncodeDate(2023, 1, 1)));
        QCOMPARE(memory.FieldByName("Journal id")->AsInteger(), 21); // assigned by the store
        auto check = std::make_unique<TTable>();
        check->SetDatabaseName(db.Name());
        check->SetTableName("Journal");
        check->SetIndexFieldNames("Journal id");
        check->Open();
        // Journal 20 is gone, and the appended row is stored as 21.
        QCOMPARE(Column(check.get(), "Journal id"), QStringList({"10", "11", "12", "21"}));
        QVERIFY(check->Locate("Journal id", 11));
        QCOMPARE(check->FieldByName("Doctor")->AsString(), QString("Vik"));
        // Changes after the write-back go to the same stored rows.
        memory.Edit();
        memory.FieldByName("Doctor")->SetAsString("Ny");
        memory.Post();
        QCOMPARE(memory.ApplyUpdates(0), 0);
        check->Refresh();
        QVERIFY(check->Locate("Journal id", 21));
        QCOMPARE(check->FieldByName("Doctor")->AsString(), QString("Ny"));
    }

    void reconcileChoices_data() {
        // errors is what ApplyUpdates returns, pending is the change count afterwards, and stored
        // is the Patient row count, which starts at three.
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("errors");
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("stored");
        // Abort stops at the first conflict, "0002", so "0005" is never written either.
        QTest::newRow("abort keeps both changes") << int(TReconcileAction::raAbort) << 1 << 2 << 3;
        QTest::newRow("skip goes on") << int(TReconcileAction::raSkip) << 1 << 1 << 4;
        // Cancel drops the failing insert, so it is no longer an error, while "0005" is still
        // written.
        QTest::newRow("cancel takes the change back") << int(TReconcileAction::raCancel) << 0 << 0 << 4;
        // Correct retries with the Sequence id rewritten, so both inserts are stored.
        QTest::newRow("correct writes the corrected row") << int(TReconcileAction::raCorrect) << 0 << 0 << 5;
    }
    void reconcileChoices() {
        QFETCH(int, action);
        QFETCH(int, errors);
        QFETCH(int, pending);
        QFETCH(int, stored);
        TTestDatabase db;
        db.FillPatients();
        TTable source;
        source.SetDatabaseName(db.Name());
        source.SetTableName("Patient");
        TDataSetProvider provider;
        provider.SetDataSet(&source);
        TClientDataSet memory;
        memory.SetProvider(&provider);
        memory.Open();
        auto add = [&](const QString& seq) {
            memory.Append();
            memory.FieldByName("Birth date")->SetAsDateTime(EncodeDate(1960, 4, 2));
            memory.FieldByName("Sequence id")->SetAsString(seq);
            memory.FieldByName("Export")->SetAsBoolean(false);
            memory.FieldByName("Test")->SetAsBoolean(false);
            memory.Post();
        };
        add("0002"); // same key as patient 2
        add("0005");
        QStringList seen;
        // Records each message and returns the row's action. For raCorrect, the handler first
        // rewrites the Sequence id in the error's values, and the retry uses those values.
        memory.OnReconcileError = [&](TDataSet*, TReconcileError& error) {
            seen << error.Message;
            if (TReconcileAction(action) == TReconcileAction::raCorrect)
                error.Values[IndexOfFieldDef(error.Defs, "Sequence id")] = "0009";
            return TReconcileAction(action);
        };
        QCOMPARE(memory.ApplyUpdates(-1), errors); // no limit: the choice decides
        // Exactly one conflict is reported for every action: the corrected retry does not raise a
        // second one.
        QCOMPARE(seen, QStringList({"Key violation."}));
        QCOMPARE(memory.ChangeCount(), pending);
        TTable check;
        check.SetDatabaseName(db.Name());
        check.SetTableName("Patient");
        check.Open();
        QCOMPARE(check.RecordCount(), stored);
    }

    // A filter SQL states exactly is copied by SQLite in one statement,
    // from another file attached or within one file; one that SQL cannot
    // state (a text compared without regard to case) row by row, a source
    // inside a transaction as well: all take the same rows.
    void batchCopyWithFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<bool>("sameFile");
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("in SQL") << "Export = True" << false << false << false;
        QTest::newRow("in SQL, one file") << "Export = True" << false << true << false;
        QTest::newRow("row by row") << "Export = True and [Last name] <> 'nobody'" << true << false << false;
        QTest::newRow("source in a transaction") << "Export = True" << false << false << true;
    }
    void batchCopyWithFilter() {
        QFETCH(QString, filter);
        QFETCH(bool, caseInsensitive);
        QFETCH(bool, sameFile);
        QFETCH(bool, inTransaction);
        TTestDatabase source("SourceDB", "source.db");
        source.FillPatients();
        TTestDatabase target("TargetDB", "target.db");
        // With sameFile set, the source database also receives the copy, so the move stays within
        // one file.
        TTestDatabase& into = sameFile ? source : target;
        // Other has no counterpart in Patient and must stay empty after the copy.
        into.Create("Copied", {{"Patient id", TFieldType::ftInteger}, {"Birth date", TFieldType::ftDateTime},
                               {"Last name", TFieldType::ftString, 30}, {"Other", TFieldType::ftInteger}});
        TTable from;
        from.SetDatabaseName(source.Name());
        from.SetTableName("Patient");
        from.SetFilter(filter);
        // The case-insensitive option is set only on the row-by-row row, since that option is what
        // makes the filter something SQL cannot state.
        from.SetFilterOptions(caseInsensitive ? foCaseInsensitive : 0);
        from.SetFiltered(true);
        from.Open();
        // The transaction opens after the filtered source is already open and before the move
        // runs.
        if (inTransaction)
            source.Db->StartTransaction();
        TTable to;
        to.SetDatabaseName(into.Name());
        // The destination is named in a different case from the one it was created with, so the
        // table lookup must not depend on case.
        to.SetTableName("COPIED");
        TBatchMove move;
        move.Source = &from;
        move.Destination = &to;
        move.Execute();
        if (inTransaction)
            source.Db->Commit();
        // Only Berg and Ek carry Export = True, which gives two moved rows.
        QCOMPARE(move.MovedCount(), 2);
        to.Open();
        QCOMPARE(Column(&to, "Last name"), QStringList({"Berg", "Ek"}));
        QCOMPARE(Column(&to, "Patient id"), QStringList({"1", "3"}));
        // The source is still open, so its birth dates serve as the expected values, unchanged by
        // the copy.
        QCOMPARE(Column(&to, "Birth date"), Column(&from, "Birth date"));
        // A column that the source lacks stays null, and null reads back as empty text.
        QCOMPARE(Column(&to, "Other"), QStringList({"", ""}));
    }

    void journalOrdinalQuery_data() {
        // ordinal is the journal's rank among patient 1's journals, ordered by date and then by
        // id.
        QTest::addColumn<int>("journalId");
        QTest::addColumn<int>("ordinal");
        QTest::newRow("earliest") << 11 << 1;
        QTest::newRow("middle") << 10 << 2;
        QTest::newRow("latest") << 12 << 4;
        // 13 shares 10's date. Counting rows with an earlier date, or the same date and an id up
        // to 13, gives 11, 10 and 13, which is 3.
        QTest::newRow("same date, higher id") << 13 << 3;
    }
    void journalOrdinalQuery() {
        QFETCH(int, journalId);
        QFETCH(int, ordinal);
        TTestDatabase db;
        db.FillPatients();
        db.AddJournal(13, 1, EncodeDate(2020, 1, 10)); // ties with 10
        // JournalDate appears twice in the SQL, and one parameter value serves both places.
        auto q = Query(db, {"SELECT \"Journal ID\" FROM Journal WHERE \"Patient ID\" = :PatientID and (\"Date\" < "
                            ":JournalDate or (\"Date\" = :JournalDate and \"Journal ID\" <= :JournalID))"});
        TTable journal;
        journal.SetDatabaseName(db.Name());
        journal.SetTableName("Journal");
        journal.Open();
        QVERIFY(journal.Locate("Journal id", journalId));
        q->ParamByName("PatientID").SetAsInteger(journal.FieldByName("Patient id")->AsInteger());
        q->ParamByName("JournalDate").SetAsDateTime(journal.FieldByName("Date")->AsDateTime());
        q->ParamByName("JournalID").SetAsInteger(journalId);
        q->Open();
        QCOMPARE(q->RecordCount(), ordinal);
    }

    void treatmentItemQueries() {
        TTestDatabase db;
        db.Create("Item", {{"ID", TFieldType::ftAutoInc}, {"Name", TFieldType::ftString, 25}, {"Dose", TFieldType::ftFloat}});
        db.Create("ItemGroup", {{"ID", TFieldType::ftAutoInc}, {"Name", TFieldType::ftString, 25}});
        db.Create("ItemLink", {{"JournalID", TFieldType::ftInteger}, {"GroupID", TFieldType::ftInteger},
                               {"ItemID", TFieldType::ftInteger}});
        db.Exec("INSERT INTO Item VALUES (1, 'Items', 0), (2, 'Aspirin', 75), (3, 'Statin', 20), (4, 'Aspirin', 500)");
        db.Exec("INSERT INTO ItemGroup VALUES (1, 'Groups'), (2, 'Ticked'), (3, 'Heart')");
        db.Exec("INSERT INTO ItemLink VALUES (1, 3, 4), (1, 3, 2), (1, 4, 3), (77, 3, 2), (77, 4, 3), (78, 3, 4)");
        TTable groups;
        groups.SetDatabaseName(db.Name());
        groups.SetTableName("ItemGroup");
        groups.Open();
        // The groups table is left on group 3, whose ID fills the link query's :ID parameter.
        QVERIFY(groups.Locate("ID", 3));
        TDataSource groupSource;
        groupSource.SetDataSet(&groups);
        auto link = Query(db, {"SELECT JournalID, GroupID, ItemID, Name, Dose", "FROM ItemLink, Item",
                               "WHERE JournalID = 1 and ", "  GroupID = :ID and", "  ID = ItemID", "ORDER BY ",
                               "  Name, Dose"});
        // No parameter is set by hand: :ID is taken from the field of the same name on the data
        // source's current row.
        link->SetDataSource(&groupSource);
        link->Open();
        // Journal 1 links items 4 and 2 in group 3. Both are Aspirin, and ordering by Dose puts 75
        // (item 2) before 500 (item 4).
        QCOMPARE(Column(link.get(), "ItemID"), QStringList({"2", "4"}));
        QCOMPARE(link->FieldByName("Dose")->DataType(), TFieldType::ftFloat);
        // The type and size of the joined columns come from Item's declared fields.
        QCOMPARE(link->FieldByName("Name")->Size(), 25);

        // The ticked items of an examination, with the parameter taken from the journal row.
        db.Create("Journal", {{"Journal id", TFieldType::ftAutoInc}, {"Patient id", TFieldType::ftInteger}});
        db.Exec("INSERT INTO Journal VALUES (77, 1), (78, 1)");
        TTable journal;
        journal.SetDatabaseName(db.Name());
        journal.SetTableName("Journal");
        journal.Open();
        TDataSource journalSource;
        journalSource.SetDataSet(&journal);
        auto ticked = Query(db, {"SELECT JournalID, GroupID, ItemID, Name, Dose", "FROM ItemLink, Item", "WHERE",
                                 "JournalID = :\"Journal ID\" and", "ID = ItemID", "ORDER BY Name, Dose"});
        ticked->SetDataSource(&journalSource);
        ticked->Open();
        // Journal 77 links items 2 (Aspirin) and 3 (Statin), ordered by name.
        QCOMPARE(Column(ticked.get(), "ItemID"), QStringList({"2", "3"}));
        journal.Next(); // the query follows the row
        // Moving the master to journal 78 re-runs the detail query without any explicit call.
        QCOMPARE(Column(ticked.get(), "ItemID"), QStringList({"4"}));
    }

    void patientSearch_data() {
        // condition is pasted into the WHERE clause. found is the space-joined list of last names
        // expected.
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("found");
        QTest::newRow("last name with wildcard") << "(Patient.\"Last name\" LIKE 'B%')" << "Berg";
        QTest::newRow("two names") << "(Patient.\"Last name\" LIKE 'E%') AND (Patient.\"First name\" LIKE 'Co%')" << "Ek";
        // A date in double quotes must still compare as a date: it matches Dahl's birth date of
        // 1960-04-02.
        QTest::newRow("quoted date") << "(Patient.\"Birth date\" = \"4/2/1960\")" << "Dahl";
        QTest::newRow("two centuries")
            << "((Patient.\"Birth date\" = #5/3/1970#) OR (Patient.\"Birth date\" = #5/3/2070#))" << "Ek";
        QTest::newRow("export marked") << "(Patient.\"Export\" = True)" << "Berg Ek";
        // QuotedStr doubles the apostrophe, so the name stays a single literal.
        QTest::newRow("apostrophe in a name") << "(Patient.\"Last name\" LIKE " + QuotedStr("O'Hara") + ")" << "O'Hara";
        // The text stays inside one literal, so nothing matches and no extra clause or statement
        // runs. The row count at the end checks this.
        QTest::newRow("injection through a name")
            << "(Patient.\"Last name\" LIKE " + QuotedStr("x') OR (1=1") + ")" << "";
        QTest::newRow("statement through a name")
            << "(Patient.\"Last name\" LIKE " + QuotedStr("'; DROP TABLE Patient; --") + ")" << "";
        QTest::newRow("double quotes in a name") << "(Patient.\"Last name\" LIKE " + QuotedStr("\"Q%") + ")" << "\"Quote\"";
    }
    void patientSearch() {
        QFETCH(QString, condition);
        QFETCH(QString, found);
        TTestDatabase db;
        db.FillPatients();
        db.AddPatient(4, "Sean", "O'Hara", EncodeDate(1980, 1, 1), "0004");
        db.AddPatient(5, "Qi", "\"Quote\"", EncodeDate(1981, 1, 1), "0005");
        auto q = Query(db, {"SELECT Patient.\"Patient ID\", Patient.\"Last name\", Patient.\"First name\", "
                            "Patient.\"Birth date\", Patient.\"Export\"",
                            " FROM Patient", "WHERE (", condition, ")"});
        q->Open();
        QCOMPARE(Column(q.get(), "Last name").join(' '), found);
        // The query reports the declared field types, not the loose storage classes that SQLite
        // uses.
        QCOMPARE(q->FieldByName("Birth date")->DataType(), TFieldType::ftDateTime);
        QCOMPARE(q->FieldByName("Export")->DataType(), TFieldType::ftBoolean);
        TTable t;
        t.SetDatabaseName(db.Name());
        t.SetTableName("Patient");
        t.Open();
        // Five rows, the three from FillPatients plus the two added here, prove that the search
        // changed nothing.
        QCOMPARE(t.RecordCount(), 5); // nothing ran but the search
    }

    void typedTextNeverBecomesSql() {
        TTestDatabase db;
        db.FillPatients();
        db.AddPatient(4, "Sean", "O'Hara", EncodeDate(1980, 1, 1), "0004");
        // Pasted without quoting, the text breaks the statement: refused, not run.
        QVERIFY_THROWS_EXCEPTION(
            EDatabaseError, Query(db, {"SELECT * FROM Patient WHERE \"Last name\" LIKE 'x'; DELETE FROM Patient; --'"}));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, Query(db, {"SELECT * FROM Patient; DROP TABLE Patient"}));
        // As a parameter it is only ever a value.
        auto q = Query(db, {"SELECT * FROM Patient WHERE \"Last name\" LIKE :Name"});
        // The same query is reused. It is closed before each new parameter value and then opened
        // again.
        for (const QString& name : {QString("O'Hara"), QString("' OR 1=1 --"), QString("%'; DELETE FROM Patient;")}) {
            q->Close();
            q->ParamByName("Name").SetAsString(name);
            q->Open();
            // Only the exact name matches. The other values are plain LIKE patterns that match no
            // stored name.
            QCOMPARE(q->RecordCount(), name == "O'Hara" ? 1 : 0);
        }
        TTable t;
        t.SetDatabaseName(db.Name());
        t.SetTableName("Patient");
        t.Open();
        // All four rows remain, so the DELETE inside the parameter text never ran.
        QCOMPARE(t.RecordCount(), 4);
    }

    void warningQueries() {
        TTestDatabase db;
        db.FillPatients();
        // Patient 1 has risks 7 and 8 in examination 1, and risk 9 in examination 0. Patient 2 has
        // risk 7.
        db.Exec("INSERT INTO Base VALUES (1, 7, 1), (1, 8, 1), (1, 9, 0), (2, 7, 1)");
        db.Create("Risks_D", {{"Risk id", TFieldType::ftInteger}, {"NotUsedInCalc", TFieldType::ftBoolean}});
        db.Exec("INSERT INTO Risks_D VALUES (7, 0), (8, 1), (9, 1)");
        auto base = Query(db, {QString("SELECT * FROM Base B WHERE B.\"Patient id\" = %1 and Examination = 1").arg(1)});
        base->Open();
        QString conditions;
        for (const QString& risk : Column(base.get(), "Risk id"))
            conditions += " or R.\"Risk id\" = " + risk;
        QCOMPARE(conditions, QString(" or R.\"Risk id\" = 7 or R.\"Risk id\" = 8"));
        auto notUsed = Query(db, {QString("SELECT NotUsedInCalc FROM Risks%1 R WHERE NotUsedInCalc = True and (%2)")
                                      .arg("_D", conditions.mid(4))});
        notUsed->Open();
        // Of risks 7 and 8, only 8 is marked NotUsedInCalc.
        QCOMPARE(notUsed->RecordCount(), 1);
        QCOMPARE(notUsed->FieldByName("NotUsedInCalc")->AsBoolean(), true);
    }

    void queryWithFilterAndOrder() {
        TTestDatabase db;
        db.Create("Country", {{"Country id", TFieldType::ftAutoInc}, {"Name", TFieldType::ftString, 50},
                              {"ISOLanguage", TFieldType::ftString, 5}, {"Enabled", TFieldType::ftBoolean}});
        db.Exec("INSERT INTO Country (Name, ISOLanguage, Enabled) VALUES ('Sweden', 'sv', 1), ('Austria', 'de', 1), "
                "('Norway', 'no', 0)");
        auto iso = Query(db, {"SELECT ISOLanguage, Name, Enabled", "FROM Country", "ORDER BY Name"});
        // The filter runs on the dataset after the SQL's ORDER BY, so Norway, which is disabled,
        // drops out.
        iso->SetFilter("Enabled = True");
        iso->SetFiltered(true);
        iso->Open();
        QCOMPARE(Column(iso.get(), "Name"), QStringList({"Austria", "Sweden"}));
        // A query result here cannot be edited: Edit throws rather than opening the row for
        // change.
        QVERIFY(!iso->CanModify());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, iso->Edit());
        auto update = Query(db, {"UPDATE Country SET Enabled = True WHERE Name = :Name"});
        // The parameter is named in lower case while the SQL says :Name, so the lookup must not
        // depend on case.
        update->ParamByName("name").SetAsString("Norway");
        update->ExecSQL();
        QCOMPARE(update->RowsAffected(), 1);
        iso->Refresh();
        // Refresh re-runs the SQL with the filter still applied, and Norway now counts, giving
        // three rows.
        QCOMPARE(iso->RecordCount(), 3);
    }
};

TAVLO_TEST(TestStore);
#include "tst_Store.moc"
