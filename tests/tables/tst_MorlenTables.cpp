/*
 * Tests the cached multi-variant tables: how a TMlSwitch moves the tables registered with it
 * between their "_P" and "_D" variants, what frozen tables keep in memory and how they number new
 * rows, and how posts and deletes are written back. It also covers the reconcile dialog that a
 * refused write-back opens, the copy helpers CopyTable, CopyPacket and RefillCopy, and the helpers
 * of the typed tables. Each slot builds its own database, so stored rows and statement counts
 * start fresh every time. MakeTable sets name, database, switch and dependence before any Open.
 * StoredCount and the check TTables read the store through a plain table, so they show what was
 * really written rather than what a cached packet holds. AnswerReconcileDialog answers the modal
 * dialog that a failing post may show.
 */
#include "BvDictionary.h"
#include "MorlenTables.h"
#include "RecError.h"
#include "ModalAnswer.h"
#include "TestDatabase.h"
#include "TestErrors.h"
#include "TestGrab.h"
#include "TestMain.h"

#include <QApplication>
#include <QDir>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// Two variants of three model tables; every row's Name tells its variant.
struct TModelDatabase : TTestDatabase {
    // Builds a "_P" and a "_D" copy of three model tables and a plain, unsuffixed Risks table with
    // an autoincrement id and a stored index "ByName" over Name. The tests read the plain table
    // when a table is not switchable, and they read the suffixed ones through the switch.
    TModelDatabase() {
        // Both variants of a table get the same columns, so a switch can refill the existing
        // fields in place instead of reopening the table.
        for (const QString suffix : {"_P", "_D"}) {
            Create("Risks" + suffix, {{"Risk id", TFieldType::ftInteger}, {"Name", TFieldType::ftString, 50}});
            Create("Values" + suffix, {{"Value id", TFieldType::ftAutoInc}, {"Risk id", TFieldType::ftInteger},
                                       {"Type", TFieldType::ftSmallint}, {"Value", TFieldType::ftFloat}});
            Create("Compose" + suffix, {{"Compose id", TFieldType::ftAutoInc}, {"Name", TFieldType::ftString, 100},
                                        {"Type", TFieldType::ftSmallint}, {"Expression", TFieldType::ftMemo}});
        }
        Create("Risks", {{"Risk id", TFieldType::ftAutoInc}, {"Name", TFieldType::ftString, 50},
                         {"Group", TFieldType::ftSmallint}, {"Visible", TFieldType::ftBoolean},
                         {"Obsolete", TFieldType::ftBoolean}},
               {{"ByName", "Name", true}});
        // P holds two risks and D holds one, so the record count alone shows which variant is
        // loaded.
        Exec("INSERT INTO Risks_P VALUES (1, 'P1')");
        Exec("INSERT INTO Risks_P VALUES (2, 'P2')");
        Exec("INSERT INTO Risks_D VALUES (1, 'D1')");
        Exec("INSERT INTO Values_P VALUES (3, 1, 1, 0.5)");
        // The highest Value id in Values_P is 12; frozenNumbersItsOwnRows expects frozen numbering
        // to go on from 13.
        Exec("INSERT INTO Values_P VALUES (12, 1, 2, 1.5)");
        // D's id of 25 is above every id in P, so a table that counted across variants would be
        // seen to jump to 26.
        Exec("INSERT INTO Values_D VALUES (25, 1, 1, 2.5)");
        Exec("INSERT INTO Compose_P VALUES (1, 'P text', 1, 'a')");
        Exec("INSERT INTO Compose_D VALUES (1, 'D text', 1, 'b')");
        // The plain Risks ids are 1, 7 and 8, so the store's next autoincrement is 9, as
        // insertStaysOnTheNewRow expects. Diabetes and Height form Group 2, which is the key the
        // copy tests take.
        Exec("INSERT INTO Risks VALUES (1, 'Blood pressure', 1, 1, 0)");
        Exec("INSERT INTO Risks VALUES (7, 'Diabetes', 2, 1, 0)");
        Exec("INSERT INTO Risks VALUES (8, 'Height', 2, 1, 0)");
    }
};

// A switch with both suffixes set; while diabetes is off it names the "_P" variant, as
// visibleTablesCountsRegisteredTables checks through CurrentSuffix.
struct TSwitchFixture {
    TMlSwitch Switch;
    TSwitchFixture() {
        Switch.SetSuffix1("_P");
        Switch.SetSuffix2("_D");
    }
};

// Every setting is made before the table opens. The caller's unique_ptr owns the table, and
// destroying it takes it off its switch's count (see visibleTablesCountsRegisteredTables).
template <class T = TMlTable>
std::unique_ptr<T> MakeTable(TTestDatabase& db, const QString& name, TMlSwitch* sw = nullptr, bool dependant = true) {
    auto t = std::make_unique<T>();
    t->SetDatabaseName(db.Name());
    t->SetTableName(name);
    t->SetDiabetesDependant(dependant);
    t->SetSwitch(sw);
    return t;
}

// A fresh plain TTable per call, so the count comes from the stored rows and never from a packet
// held by a cached table.
int StoredCount(TTestDatabase& db, const QString& table) {
    TTable t;
    t.SetDatabaseName(db.Name());
    t.SetTableName(table);
    t.Open();
    return t.RecordCount();
}

// Answers the next update-error dialog with `action`, editing a value first.
// Answers the reconcile dialog when it shows: types `text` into `field`'s
// new value and takes `action`; `seen` gets the shown update kind and message.
std::unique_ptr<TModalAnswer> AnswerReconcileDialog(TReconcileAction action, const QString& field = QString(),
                                                    const QString& text = QString(), QStringList* seen = nullptr) {
    // The lambda captures field, text and the seen pointer by value, so the list seen points to
    // must outlive the dialog.
    return std::make_unique<TModalAnswer>([=](QWidget* window) {
        auto* form = qobject_cast<TReconcileErrorForm*>(window);
        // Any other modal window fails the test and is closed, so its modal loop returns and the
        // test cannot hang.
        if (!form) {
            QTest::qFail("the modal window is not the reconcile dialog", __FILE__, __LINE__);
            window->close();
            return;
        }
        // Collects the update kind label and then the message label, in that order;
        // updateErrorDialogChoices compares against exactly that pair.
        if (seen) {
            *seen << form->findChild<QLabel*>("UpdateType")->text();
            *seen << form->findChild<QLabel*>("UpdateData")->text();
        }
        // Column 0 of the grid holds field names and column 1 the editable new values. With an
        // empty field nothing is edited.
        auto* grid = form->findChild<QTableWidget*>("UpdateGrid");
        for (int row = 0; row < grid->rowCount(); ++row)
            if (!field.isEmpty() && grid->item(row, 0)->text() == field)
                grid->item(row, 1)->setText(text);
        // An abort is answered by reject, as if the user closed the dialog;
        // updateErrorFormShowsTheRow shows that a form that is not accepted reports raAbort.
        if (action == TReconcileAction::raAbort) {
            form->reject();
            return;
        }
        // The action is set before accept, so the form reports it once its modal loop ends.
        form->SetAction(action);
        form->accept();
    });
}

} // namespace

class TestMorlenTables : public QObject {
    Q_OBJECT
private slots:
    // A switch takes the other variant's rows in place, as a refresh, table
    // by table in the switch's order, from the store's packet.
    void switchRefillsInOrderFromTheStoresPacket() {
        TModelDatabase db;
        TSwitchFixture f;
        auto risks = MakeTable(db, "Risks", &f.Switch);
        auto values = MakeTable(db, "Values", &f.Switch);
        auto compose = MakeTable(db, "Compose", &f.Switch);
        QStringList refreshed;
        int opens = 0;
        // The hooks are attached after each Open, so the first opens are not counted. An in-place
        // switch must then give refresh events and no opens at all.
        for (TMlTable* t : {risks.get(), values.get(), compose.get()}) {
            t->Open();
            t->AfterRefresh = [&refreshed](TDataSet* ds) { refreshed << static_cast<TMlTable*>(ds)->PhysicalTableName(); };
            t->AfterOpen = [&opens](TDataSet*) { ++opens; };
        }
        // VisibleTables counts the tables registered with the switch; here all three are.
        QCOMPARE(f.Switch.VisibleTables(), 3);
        QCOMPARE(risks->FieldByName("Name")->AsString(), QString("P1"));
        TField* const name = risks->FieldByName("Name");
        // The cursor is moved off row 1 first, so the later RecNo of 1 proves the switch puts the
        // cursor on the first row and does not keep the old place.
        risks->Next(); // on P2: the switch starts the other variant at its first row

        // Refresh events come in the order the tables were made: Risks, Values, Compose.
        f.Switch.SetDiabetes(true);
        QCOMPARE(refreshed, QStringList({"Risks_D", "Values_D", "Compose_D"}));
        QCOMPARE(opens, 0);
        // Comparing the pointers checks that the same TField object survives the switch, which is
        // what lets grids keep their columns.
        QCOMPARE(risks->FieldByName("Name"), name); // the fields, and the grids' columns, stay
        QCOMPARE(risks->RecNo(), 1);
        QCOMPARE(risks->FieldByName("Name")->AsString(), QString("D1"));
        QCOMPARE(compose->FieldByName("Name")->AsString(), QString("D text"));
        // Risks' provider has fetched twice by now: once for _P at open and once for _D on the
        // switch.
        const int fetches[] = {risks->SourceProvider()->FetchCount(), values->SourceProvider()->FetchCount(),
                               compose->SourceProvider()->FetchCount()};
        QCOMPARE(fetches[0], 2);

        // Every variant was read once: switching back reads nothing, and the
        // tables hold no copy of their own.
        const qint64 statements = db.Db->StatementCount();
        // Three more switches run no statement at all, yet Risks' fetch count grows by three. Each
        // switch still goes through the provider, but it is served from packets the store already
        // holds.
        refreshed.clear();
        f.Switch.SetDiabetes(false);
        f.Switch.SetDiabetes(true);
        f.Switch.SetDiabetes(false);
        QCOMPARE(refreshed, QStringList({"Risks_P", "Values_P", "Compose_P", "Risks_D", "Values_D", "Compose_D",
                                         "Risks_P", "Values_P", "Compose_P"}));
        QCOMPARE(db.Db->StatementCount(), statements);
        QCOMPARE(risks->SourceProvider()->FetchCount(), fetches[0] + 3);
        // Neither variant is held by a table, so the store's packets are the only copy.
        for (TMlTable* t : {risks.get(), values.get(), compose.get()})
            QVERIFY(!t->HasCachedPacket(false) && !t->HasCachedPacket(true));
        QCOMPARE(Column(risks.get(), "Name"), QStringList({"P1", "P2"}));
        QCOMPARE(values->RecordCount(), 2);

        // The store changes behind the tables' back: switching back shows it.
        db.Exec("UPDATE Risks_P SET Name = 'changed'");
        // After the stored rows change, switching away and back must show "changed". The test
        // expects the P variant not to come from a packet taken before the UPDATE.
        f.Switch.SetDiabetes(true);
        f.Switch.SetDiabetes(false);
        QCOMPARE(Column(risks.get(), "Name"), QStringList({"changed", "changed"}));
        QCOMPARE(values->RecordCount(), 2);
    }

    // Variants of other columns cannot share the fields: the switch closes
    // the one and opens the other.
    void switchBetweenVariantsOfOtherColumnsReopens() {
        // Notes_P has one column and Notes_D has two, so the fields cannot be reused between them.
        TModelDatabase db;
        db.Create("Notes_P", {{"Note id", TFieldType::ftInteger}});
        db.Create("Notes_D", {{"Note id", TFieldType::ftInteger}, {"Text", TFieldType::ftString, 20}});
        db.Exec("INSERT INTO Notes_P VALUES (1)");
        db.Exec("INSERT INTO Notes_D VALUES (2, 'diabetes')");
        TSwitchFixture f;
        auto notes = MakeTable(db, "Notes", &f.Switch);
        notes->Open();
        int opens = 0;
        // The counter is attached after the first Open, so each switch adds one reopen: 1, then 2.
        notes->AfterOpen = [&opens](TDataSet*) { ++opens; };
        f.Switch.SetDiabetes(true);
        QCOMPARE(opens, 1);
        QCOMPARE(notes->FieldByName("Text")->AsString(), QString("diabetes"));
        f.Switch.SetDiabetes(false);
        QCOMPARE(opens, 2);
        // Back on P the Text field is gone, which proves the field set was rebuilt rather than
        // refilled.
        QCOMPARE(notes->FindField("Text"), nullptr);
        QCOMPARE(notes->FieldByName("Note id")->AsInteger(), 1);
    }

    // A table holds the rows of the store's cached packet without copying
    // them until one changes: the change stays with its table, and a packet
    // taken from it keeps what it held.
    void aChangeInMemoryReachesNoOtherHolder() {
        TModelDatabase db;
        auto first = MakeTable(db, "Risks_P", nullptr, false);
        first->Open();
        // Frozen, the post stays in the table's memory and nothing is written to the store.
        first->SetFrozen(true);
        first->Edit();
        first->FieldByName("Name")->SetAsString("memory only");
        first->Post();
        // The second table opens after the first one's in-memory edit and still sees the stored
        // names.
        auto second = MakeTable(db, "Risks_P", nullptr, false);
        second->Open();
        QCOMPARE(Column(second.get(), "Name"), QStringList({"P1", "P2"}));
        QCOMPARE(Column(first.get(), "Name"), QStringList({"memory only", "P2"}));

        // The packet is taken before the next edit. It must keep "memory only" in Values[1], the
        // Name column, after the table changes again.
        const TDataPacket taken = first->Data();
        first->First();
        first->Edit();
        first->FieldByName("Name")->SetAsString("again");
        first->Post();
        QCOMPARE(taken.Rows[0].Values[1].toString(), QString("memory only"));
        // Deleting through a dataset loaded from the taken packet must leave the packet's two rows
        // alone.
        TClientDataSet copy;
        copy.SetData(taken);
        copy.Open();
        copy.Delete();
        QCOMPARE(taken.Rows.size(), 2);
        QCOMPARE(Column(second.get(), "Name"), QStringList({"P1", "P2"}));
    }

    void cachedContentKeepsChangesNotWrittenBack() {
        TModelDatabase db;
        TSwitchFixture f;
        auto risks = MakeTable(db, "Risks", &f.Switch);
        risks->Open();
        f.Switch.SetDiabetes(true);
        // After toggling, the store holds packets of both variants before the table freezes.
        f.Switch.SetDiabetes(false); // both variants cached
        f.Switch.SetFrozen(true);
        risks->Append();
        risks->FieldByName("Risk id")->SetAsInteger(5);
        risks->FieldByName("Name")->SetAsString("memory only");
        // The frozen append is kept by the table and is not written: after a round trip to D the P
        // rows show it, one change is pending and the store still has two rows.
        risks->Post();
        f.Switch.SetDiabetes(true);
        QCOMPARE(risks->FieldByName("Name")->AsString(), QString("D1"));
        f.Switch.SetDiabetes(false);
        QCOMPARE(Column(risks.get(), "Name"), QStringList({"P1", "P2", "memory only"}));
        QCOMPARE(risks->ChangeCount(), 1);
        QCOMPARE(StoredCount(db, "Risks_P"), 2);
    }

    // Frozen, a table has no provider: it takes a variant it never read from
    // the store itself, and keeps its changes in memory across switches.
    void frozenTakesAVariantFromTheStore() {
        TModelDatabase db;
        TSwitchFixture f;
        auto risks = MakeTable(db, "Risks", &f.Switch);
        risks->Open();
        // The table freezes before it has ever read D, so the switch must take D from the store
        // even though a frozen table has no provider.
        f.Switch.SetFrozen(true);
        f.Switch.SetDiabetes(true);
        QCOMPARE(Column(risks.get(), "Name"), QStringList({"D1"}));
        risks->Edit();
        risks->FieldByName("Name")->SetAsString("memory only");
        risks->Post();
        f.Switch.SetDiabetes(false);
        // After the edit, the table holds its changed D variant itself (true), while P is still
        // served from the store (false).
        QVERIFY(risks->HasCachedPacket(true));
        QVERIFY(!risks->HasCachedPacket(false));
        f.Switch.SetDiabetes(true);
        QCOMPARE(Column(risks.get(), "Name"), QStringList({"memory only"}));
        QCOMPARE(StoredCount(db, "Risks_D"), 1);
        // Unfreezing drops the held D variant, so the stored "D1" is shown again.
        f.Switch.SetFrozen(false); // forgets what was never written
        QVERIFY(!risks->HasCachedPacket(true));
        QCOMPARE(Column(risks.get(), "Name"), QStringList({"D1"}));
    }

    void aTableOpenedWhileAnotherOpensTakesTheStoresPacket() {
        TModelDatabase db;
        TSwitchFixture f;
        auto a = MakeTable(db, "Risks", &f.Switch);
        auto b = MakeTable(db, "Values", &f.Switch);
        a->Open();
        b->Open();
        f.Switch.SetDiabetes(true);
        // By now both variants of both tables have been fetched once into the store.
        f.Switch.SetDiabetes(false); // the store holds both variants of both tables
        b->Close();
        a->Close();
        const qint64 statements = db.Db->StatementCount();
        // b is opened from inside a's AfterOpen. The unchanged statement count shows both nested
        // opens were served from the store's packets.
        a->AfterOpen = [&](TDataSet*) { b->Open(); };
        a->Open();
        QVERIFY(b->Active());
        QCOMPARE(b->RecordCount(), 2);
        QCOMPARE(Column(a.get(), "Name"), QStringList({"P1", "P2"}));
        QCOMPARE(db.Db->StatementCount(), statements);
    }

    void joiningKeepsTheTablesOwnVariant() {
        TModelDatabase db;
        TSwitchFixture f;
        // The switch is set before the table is registered with it. The table opens on P and only
        // follows the next SetDiabetes call, even though that call repeats the value already set.
        f.Switch.SetDiabetes(true);
        auto risks = MakeTable(db, "Risks", &f.Switch);
        risks->Open();
        QVERIFY(!risks->Diabetes());
        QCOMPARE(risks->FieldByName("Name")->AsString(), QString("P1"));
        f.Switch.SetDiabetes(true); // the next setting reaches the table
        QVERIFY(risks->Diabetes());
        QCOMPARE(risks->FieldByName("Name")->AsString(), QString("D1"));
    }

    void tableNameChangeForgetsTheVariantsHeld_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        // A rename to the exact same text keeps the held packets, another case counts as a
        // different name, and another name drops them.
        QTest::newRow("same text") << "Risks" << true;
        QTest::newRow("other case") << "RISKS" << false;
        QTest::newRow("other name") << "Values" << false;
    }
    void tableNameChangeForgetsTheVariantsHeld() {
        QFETCH(QString, name);
        QFETCH(bool, kept);
        TModelDatabase db;
        TSwitchFixture f;
        auto t = MakeTable(db, "Risks", &f.Switch);
        // Freezing, editing on P and then switching D, P, D leaves the table holding its edited P
        // packet while it stands on D when it is renamed.
        t->Open();
        f.Switch.SetFrozen(true);
        t->Edit();
        t->FieldByName("Name")->SetAsString("memory only");
        t->Post();
        f.Switch.SetDiabetes(true);
        f.Switch.SetDiabetes(false);
        f.Switch.SetDiabetes(true);
        QVERIFY(t->HasCachedPacket(false));
        t->SetTableName(name);
        QVERIFY(!t->Active());
        QCOMPARE(t->HasCachedPacket(false), kept);
        // The table stays on D after the rename, so the source table name is the new name with
        // "_D".
        QCOMPARE(t->SourceTable()->TableName(), name + "_D");
    }

    void databaseNameChangeForgetsTheVariantsHeld() {
        TModelDatabase db;
        TSwitchFixture f;
        auto t = MakeTable(db, "Risks", &f.Switch);
        t->Open();
        f.Switch.SetFrozen(true);
        t->Edit();
        t->FieldByName("Name")->SetAsString("memory only");
        t->Post();
        // Closing alone keeps the held packet, and setting the same database name again keeps it
        // too.
        t->Close();
        t->SetDatabaseName(db.Name());
        QVERIFY(t->HasCachedPacket(false));
        // Any other database name drops the packet. The name is taken without the table opening.
        t->SetDatabaseName("Elsewhere");
        QVERIFY(!t->HasCachedPacket(false));
        QCOMPARE(t->DatabaseName(), QString("Elsewhere"));
    }

    void plainNameWhenNotSwitchable_data() {
        QTest::addColumn<bool>("withSwitch");
        QTest::addColumn<bool>("dependant");
        // Both cases fail one of the two conditions (a switch and dependence), so the plain Risks
        // table with three rows is read.
        QTest::newRow("dependant without a switch") << false << true;
        QTest::newRow("switch without dependance") << true << false;
    }
    void plainNameWhenNotSwitchable() {
        QFETCH(bool, withSwitch);
        QFETCH(bool, dependant);
        TModelDatabase db;
        TSwitchFixture f;
        auto t = MakeTable(db, "Risks", withSwitch ? &f.Switch : nullptr, dependant);
        t->Open();
        QCOMPARE(t->SourceTable()->TableName(), QString("Risks"));
        QCOMPARE(t->FieldByName("Name")->AsString(), QString("Blood pressure"));
        // Nothing is cached: every open reads the store again.
        t->Close();
        t->Open();
        QCOMPARE(t->SourceProvider()->FetchCount(), 2);
    }

    void emptySuffixesReadThePlainName() {
        TModelDatabase db;
        // A switch with no suffixes set makes the table not switchable, so it reads the plain
        // Risks table.
        TMlSwitch sw;
        auto t = MakeTable(db, "Risks", &sw);
        QVERIFY(!t->Switchable());
        t->Open();
        QCOMPARE(t->RecordCount(), 3);
    }

    void visibleTablesCountsRegisteredTables() {
        TModelDatabase db;
        TSwitchFixture f;
        auto a = MakeTable(db, "Risks", &f.Switch);
        {
            auto b = MakeTable(db, "Values", &f.Switch);
            // SetVisibleTables(10) does not change the count: VisibleTables reports the registered
            // tables, and b's destruction at the end of the block takes one off.
            f.Switch.SetVisibleTables(10);
            QCOMPARE(f.Switch.VisibleTables(), 2);
        }
        QCOMPARE(f.Switch.VisibleTables(), 1);
        TSwitchFixture other;
        // Moving a to another switch takes it off f's count and adds it to the other's. f's suffix
        // is untouched.
        a->SetSwitch(&other.Switch);
        QCOMPARE(f.Switch.VisibleTables(), 0);
        QCOMPARE(other.Switch.VisibleTables(), 1);
        QCOMPARE(f.Switch.CurrentSuffix(), QString("_P"));
    }

    void insertStaysOnTheNewRow_data() {
        QTest::addColumn<QString>("fieldOrder");
        QTest::addColumn<QString>("indexName");
        // Empty strings mean storage order; the stored index case sets IndexName instead of field
        // names.
        QTest::newRow("storage order") << "" << "";
        QTest::newRow("by name") << "Name" << "";
        QTest::newRow("by group and name") << "Group;Name" << "";
        QTest::newRow("stored index") << "" << "ByName";
    }
    void insertStaysOnTheNewRow() {
        QFETCH(QString, fieldOrder);
        QFETCH(QString, indexName);
        TModelDatabase db;
        // TMlRiskTable opens the plain Risks table without a switch.
        auto t = MakeTable<TMlRiskTable>(db, "Risks", nullptr, false);
        t->Open();
        if (!indexName.isEmpty())
            t->SetIndexName(indexName);
        else
            t->SetIndexFieldNames(fieldOrder);
        // The insert starts on the last row. "Age" sorts first by name, so in every sorted view
        // the new row moves away from where the cursor was. After the post the cursor must still
        // be on it, and the order settings must be unchanged.
        t->Last();
        t->Insert();
        t->FieldByName("Name")->SetAsString("Age"); // sorts first by name
        t->FieldByName("Group")->SetAsInteger(1);
        t->Post();
        QCOMPARE(t->FieldByName("Name")->AsString(), QString("Age"));
        QCOMPARE(t->RiskId(), 9); // the number the store gave
        QCOMPARE(t->IndexFieldNames(), fieldOrder);
        QCOMPARE(t->IndexName(), indexName);
        QCOMPARE(t->State(), TDataSetState::dsBrowse);
        QCOMPARE(StoredCount(db, "Risks"), 4);
    }

    void afterPostFollowsTheWriteBack() {
        TModelDatabase db;
        auto t = MakeTable(db, "Risks", nullptr, false);
        t->Open();
        int storedAtAfterPost = -1, calls = 0;
        // When the second post (the append) fires AfterPost, the store already has four rows:
        // three seeded plus the new one. The hook therefore runs after the row is written.
        t->AfterPost = [&](TDataSet*) {
            ++calls;
            storedAtAfterPost = StoredCount(db, "Risks");
        };
        t->Edit();
        t->FieldByName("Name")->SetAsString("Pressure");
        t->Post();
        t->Append();
        t->FieldByName("Name")->SetAsString("New");
        t->Post();
        QCOMPARE(calls, 2);
        QCOMPARE(storedAtAfterPost, 4);
        TTable check;
        check.SetDatabaseName(db.Name());
        check.SetTableName("Risks");
        check.Open();
        QVERIFY(check.Locate("Name", "Pressure"));
    }

    void deleteWritesBackAndRefreshes() {
        TModelDatabase db;
        auto t = MakeTable<TMlRiskTable>(db, "Risks", nullptr, false);
        t->Open();
        QVERIFY(t->Locate("Risk id", 7));
        // The edit is not posted before Delete. The delete discards it, so "edited, then deleted"
        // is never stored and no change remains pending.
        t->Edit();
        t->FieldByName("Name")->SetAsString("edited, then deleted");
        t->Delete();
        // Risk 7 is gone from the store and the cursor moves to the following row, Risk id 8.
        QCOMPARE(t->RiskId(), 8); // on the next row
        QCOMPARE(t->ChangeCount(), 0);
        QCOMPARE(StoredCount(db, "Risks"), 2);
        QCOMPARE(Column(t.get(), "Name"), QStringList({"Blood pressure", "Height"}));
    }

    // The number a frozen table gives a new row goes through the field's
    // hooks; one that refuses it fails the post and leaves the field as
    // read-only as it was.
    void frozenNumberRefusedKeepsTheFieldReadOnly() {
        TModelDatabase db;
        auto t = MakeTable<TMlValueTable>(db, "Values_P", nullptr, false);
        t->Open();
        t->SetFrozen(true);
        // While frozen, the autoincrement field is read-only; the post assigns its number anyway.
        TField* id = t->FieldByName("Value id");
        QVERIFY(id->ReadOnly());
        // The field's validate hook sees the number the frozen post assigns. Refusing it fails the
        // post, and the field must still be read-only afterwards.
        id->OnValidate = [](TField*) { throw EDatabaseError("refused"); };
        t->Append();
        QCOMPARE(ErrorOf([&] { t->Post(); }), QString("refused"));
        QVERIFY(id->ReadOnly());
    }

    void frozenNumbersItsOwnRows() {
        TModelDatabase db;
        TSwitchFixture f;
        auto t = MakeTable<TMlValueTable>(db, "Values", &f.Switch);
        t->Open();
        f.Switch.SetDiabetes(true);
        // Both variants are fetched into the store before freezing.
        f.Switch.SetDiabetes(false); // both variants cached
        f.Switch.SetFrozen(true);
        QVERIFY(t->Frozen());
        // Loading the table's own packet recomputes the last number from its rows, which gives 12,
        // the highest id in Values_P.
        t->LoadPacket(t->Data()); // an ordinary open: the last number is computed
        QCOMPARE(t->LastAutoIncValue(), 12);
        t->Append();
        t->FieldByName("Value")->SetAsFloat(9);
        t->Post();
        QCOMPARE(t->FieldByName("Value id")->AsInteger(), 13);
        QCOMPARE(t->Value(), 9.0);
        QCOMPARE(StoredCount(db, "Values_P"), 2); // never written
        // A frozen table ignores Refresh, so the in-memory row 13 stays and the count remains 3.
        t->Refresh();                              // ignored
        QCOMPARE(t->RecordCount(), 3);

        // Reopened on the store's packet, the table keeps counting from 13 (D's 25 is not looked at).
        f.Switch.SetDiabetes(true);
        // Although D's stored id of 25 is higher, the counter stays at 13 after the switch to D,
        // and the next append there gets 14.
        QCOMPARE(t->LastAutoIncValue(), 13);
        t->Append();
        t->Post();
        QCOMPARE(t->FieldByName("Value id")->AsInteger(), 14);
        // Back on P, the held P variant still has its three rows, and the counter is shared across
        // variants at 14.
        f.Switch.SetDiabetes(false);
        QCOMPARE(t->RecordCount(), 3);
        QCOMPARE(t->LastAutoIncValue(), 14);

        f.Switch.SetFrozen(false);
        // Unfreezing puts the table back on its source provider, so writes go to the store again.
        QCOMPARE(t->Provider(), t->SourceProvider());
    }

    void locateNeverRaises() {
        TModelDatabase db;
        auto t = MakeTable(db, "Risks", nullptr, false);
        t->Open();
        // A successful search moves the cursor to Height.
        QVERIFY(t->Locate("Name", "Height"));
        // An unknown field and a value that does not convert to the field's type both give false
        // instead of raising, and the cursor stays on Height.
        QVERIFY(!t->Locate("No such field", 1));
        QVERIFY(!t->Locate("Risk id", "not a number"));
        QCOMPARE(t->FieldByName("Name")->AsString(), QString("Height"));
        TDataSet* asDataSet = t.get();
        // The same holds when Locate is called through the TDataSet base type.
        QVERIFY(!asDataSet->Locate("Nope", 1));
    }

    void patientKeyIsCheckedBeforeWriting() {
        TTestDatabase db;
        // FillPatients stores three patients, so a successful insert brings the count to 4.
        db.FillPatients();
        auto t = MakeTable(db, "Patient", nullptr, false);
        t->Open();
        t->Append();
        t->FieldByName("Birth date")->SetAsDateTime(EncodeDate(1960, 4, 2));
        t->FieldByName("Sequence id")->SetAsString("0009");
        t->FieldByName("Export")->SetAsBoolean(false);
        t->FieldByName("Test")->SetAsBoolean(false);
        // The key as it stands after BeforePost counts.
        t->BeforePost = [](TDataSet* ds) { ds->FieldByName("Sequence id")->SetAsString("0002"); };
        try {
            t->Post();
            QFAIL("a second patient with the same key was posted");
        } catch (const EDatabaseError& error) {
            QCOMPARE(error.Message(), QString("Key violation."));
        }
        // The refused post keeps the typed row in insert state, so the user can correct it and
        // post again.
        QCOMPARE(t->State(), TDataSetState::dsInsert); // the typed row stays
        t->BeforePost = nullptr;
        t->FieldByName("Sequence id")->SetAsString("0003");
        t->Post();
        QCOMPARE(StoredCount(db, "Patient"), 4);
        // Editing a row keeps its own key.
        t->Edit();
        t->FieldByName("First name")->SetAsString("Dora");
        t->Post();
    }

    void largeTableReadsBackOnlyTheWrittenRow() {
        TTestDatabase db;
        db.CreatePatientTables();
        // 1200 stored patients, enough that a post reads back only the written row and not the
        // whole table.
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1200) "
                "INSERT INTO Patient (\"Birth date\", \"Sequence id\", \"Last name\", Export, Test) "
                "SELECT 20000 + i, '0001', 'Name' || i, 0, 0 FROM n");
        auto t = MakeTable(db, "Patient", nullptr, false);
        t->SetIndexFieldNames("Last name");
        t->Open();
        // The fetch count before the post; it must not change, which shows the write did not
        // reread the whole table.
        const int fetches = t->SourceProvider()->FetchCount();
        t->Append();
        t->FieldByName("Birth date")->SetAsDateTime(EncodeDate(1999, 9, 9));
        t->FieldByName("Sequence id")->SetAsString("0001");
        t->FieldByName("Last name")->SetAsString("Aaberg");
        t->FieldByName("Export")->SetAsBoolean(true);
        t->FieldByName("Test")->SetAsBoolean(false);
        t->Post();
        QCOMPARE(t->SourceProvider()->FetchCount(), fetches); // no whole read
        QCOMPARE(t->FieldByName("Last name")->AsString(), QString("Aaberg"));
        // The store gives the new row id 1201, the next after the 1200 seeded rows.
        QCOMPARE(t->FieldByName("Patient id")->AsInteger(), 1201);
        // In Last name order "Aaberg" sorts before every "Name…" row, so the new row is first. In
        // storage it sits at index 1200, after the 1200 rows read at open.
        QCOMPARE(t->RecNo(), 1);
        QCOMPARE(t->StorageIndexOf(t->GetBookmark()), 1200); // the newest row
        QCOMPARE(t->RecordCount(), 1201);
        QVERIFY(t->Locate("Last name", "Name7"));
        // A delete also runs without a whole read, and the row leaves both the view and the store.
        t->Delete();
        QCOMPARE(t->SourceProvider()->FetchCount(), fetches);
        QCOMPARE(t->RecordCount(), 1200);
        QCOMPARE(StoredCount(db, "Patient"), 1200);
        QVERIFY(!t->Locate("Last name", "Name7"));
    }

    void detailHoldsOnlyItsMastersRows() {
        TTestDatabase db;
        db.FillPatients();
        auto patients = MakeTable(db, "Patient", nullptr, false);
        TDataSource source;
        source.SetDataSet(patients.get());
        auto journal = MakeTable(db, "Journal", nullptr, false);
        // Patient 1's journal rows ordered by date give ids 11, 10, 12. Only those three rows are
        // read into the packet, not the whole Journal table.
        journal->SetIndexFieldNames("Patient id;Date;Journal id");
        journal->SetMasterSource(&source);
        journal->SetMasterFields("Patient id");
        patients->Open();
        journal->Open();
        QCOMPARE(Column(journal.get(), "Journal id"), QStringList({"11", "10", "12"}));
        QCOMPARE(journal->Data().Rows.size(), 3); // only patient 1's rows were read
        patients->Next();
        QCOMPARE(Column(journal.get(), "Journal id"), QStringList({"20"}));
        QCOMPARE(journal->Data().Rows.size(), 1);
        const int fetches = journal->SourceProvider()->FetchCount();

        journal->Append();
        journal->FieldByName("Date")->SetAsDateTime(EncodeDate(2000, 1, 1));
        // The appended row takes Patient id 2 from the master and id 21 from the store. Its date
        // of 2000 sorts first, so the cursor is on row 1.
        journal->Post();
        QCOMPARE(journal->FieldByName("Patient id")->AsInteger(), 2);
        QCOMPARE(journal->FieldByName("Journal id")->AsInteger(), 21);
        QCOMPARE(journal->RecNo(), 1); // first by date, and still the cursor's row
        QCOMPARE(journal->Data().Rows.size(), 2);
        // After the post, only the detail's own range is read again: one fetch and two rows.
        QCOMPARE(journal->SourceProvider()->FetchCount(), fetches + 1); // the refresh read this range
        patients->Next();
        // Patient 3 has no journal rows, and the count of five stored rows confirms the write.
        QVERIFY(journal->IsEmpty());
        QCOMPARE(StoredCount(db, "Journal"), 5);
    }

    // The user's own mistakes are no conflict to reconcile: a required
    // field left empty and a database that cannot be written are said at
    // once, naming the field or the file, and nothing is written.
    void ordinaryMistakesNeedNoDialog_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("required field") << false;
        QTest::newRow("read-only database") << true;
    }
    void ordinaryMistakesNeedNoDialog() {
        QFETCH(bool, readOnly);
        TTestDatabase db;
        // Name is NOT NULL, so clearing it is refused before anything is written.
        db.Exec("CREATE TABLE \"Doctors\" (\"Doctor id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Name\" VARCHAR(50) NOT NULL)");
        db.Exec("INSERT INTO Doctors (Name) VALUES ('Lind')");
        auto t = MakeTable<TMlTable>(db, "Doctors", nullptr, false);
        t->Open();
        if (readOnly)
            db.Exec("PRAGMA query_only = 1"); // as a file the user may not write
        // This answer closes any window that does appear, so a wrongly shown dialog fails the test
        // through Shown and cannot block it.
        TModalAnswer dialog([](QWidget* window) { window->close(); });
        t->Edit();
        if (readOnly)
            t->FieldByName("Name")->SetAsString("Vik");
        else
            t->FieldByName("Name")->Clear();
        const QString error = ErrorOf([&] { t->Post(); });
        // The short wait lets a dialog that was queued, rather than shown at once, appear before
        // Shown is checked.
        QTest::qWait(50);
        QVERIFY(!dialog.Shown);
        if (readOnly) {
            // The read-only message has to name the database file by its native path; QVERIFY2
            // prints the full message when the check fails.
            QVERIFY2(error.startsWith("The change cannot be saved: the database ") && error.endsWith(" is read-only.") &&
                         error.contains(QDir::toNativeSeparators(db.Dir.filePath("test.db"))),
                     qPrintable(error));
            db.Exec("PRAGMA query_only = 0");
        } else {
            QCOMPARE(error, QString("Field 'Name' must have a value"));
        }
        TTable check;
        check.SetDatabaseName(db.Name());
        check.SetTableName("Doctors");
        check.Open();
        // In both cases the stored name is still "Lind": nothing was written.
        QCOMPARE(Column(&check, "Name"), QStringList{"Lind"});
    }

    void updateErrorDialogChoices_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("pending");
        // stored is used as a flag: 4 means the name typed in the dialog, "Corrected", reached the
        // store, and 3 means row 1 still has its old name.
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("raised");
        // A row not stored is taken back and its error reaches the caller.
        QTest::newRow("correct") << int(TReconcileAction::raCorrect) << 0 << 4 << "no error";
        QTest::newRow("closed") << int(TReconcileAction::raAbort) << 0 << 3 << "Key violation.";
        QTest::newRow("skip") << int(TReconcileAction::raSkip) << 0 << 3 << "Key violation.";
        QTest::newRow("cancel") << int(TReconcileAction::raCancel) << 0 << 3 << "no error";
    }
    void updateErrorDialogChoices() {
        QFETCH(int, action);
        QFETCH(int, pending);
        QFETCH(int, stored);
        QFETCH(QString, raised);
        TModelDatabase db;
        auto t = MakeTable(db, "Risks", nullptr, false);
        t->Open();
        // Another writer takes the name after the table was read.
        db.Exec("UPDATE Risks SET Name = 'Taken' WHERE \"Risk id\" = 8");
        QVERIFY(t->Locate("Risk id", 1));
        t->Edit();
        t->FieldByName("Name")->SetAsString("Taken");
        QStringList seen;
        // The answer is prepared before Post, because the dialog is modal and blocks inside the
        // call.
        const auto answer = AnswerReconcileDialog(TReconcileAction(action), "Name", "Corrected", &seen);
        QCOMPARE(ErrorOf([&] { t->Post(); }), raised);
        QCOMPARE(seen, QStringList({"Modified", "Key violation."}));
        QCOMPARE(t->ChangeCount(), pending);
        TTable check;
        check.SetDatabaseName(db.Name());
        check.SetTableName("Risks");
        check.Open();
        QCOMPARE(check.Locate("Name", "Corrected"), stored == 4);
        QCOMPARE(check.Locate("Name", "Blood pressure"), stored == 3);
    }

    void updateErrorFormShowsTheRow() {
        TReconcileError error;
        // An insert is shown as "Inserted", and the boolean value as "True".
        error.UpdateKind = TUpdateKind::ukInsert;
        error.Message = "Key violation.";
        error.Defs = {{"Risk id", TFieldType::ftInteger}, {"Weight", TFieldType::ftFloat}, {"Seen", TFieldType::ftBoolean}};
        error.Values = {QVariant(3), QVariant(1.5), QVariant(true)};
        TReconcileErrorForm form(nullptr, error);
        auto* grid = form.findChild<QTableWidget*>("UpdateGrid");
        QCOMPARE(form.findChild<QLabel*>("UpdateType")->text(), QString("Inserted"));
        QCOMPARE(grid->item(1, 0)->text(), QString("Weight"));
        QCOMPARE(grid->item(1, 1)->text(), QString("1.5"));
        QCOMPARE(grid->item(2, 1)->text(), QString("True"));
        // Before the form is accepted, Action reads raAbort, the same as closing the dialog.
        QCOMPARE(form.Action(), TReconcileAction::raAbort); // not accepted
        grid->item(0, 1)->setText("4");
        // The edited cell comes back as the string "4", while the untouched values keep their
        // types.
        QCOMPARE(form.EditedValues(), QVector<QVariant>({QVariant("4"), QVariant(1.5), QVariant(true)}));
        form.SetAction(TReconcileAction::raCorrect);
        form.accept();
        QCOMPARE(form.Action(), TReconcileAction::raCorrect);
        const QList<QRadioButton*> buttons = form.findChildren<QRadioButton*>();
        QCOMPARE(buttons.size(), 5); // every choice that works; no "Merge"
    }

    void updateErrorFormInTheUsersLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts"); // caption, kind, headers, group, Skip, Refresh, OK, Cancel
        // Language 1 is English and 2 is Danish. The texts follow the order of the list built
        // below.
        QTest::newRow("english") << 1
                                 << QStringList{"Update Error", "Deleted", "Field Name", "Modified Value",
                                                "Original Value", "Reconcile Action", "Skip", "Refresh", "OK", "Cancel"};
        QTest::newRow("danish") << 2
                                << QStringList{"Opdateringsfejl", "Slettet", "Feltnavn", QString::fromUtf8("Ændret værdi"),
                                               QString::fromUtf8("Oprindelig værdi"), "Handling", "Spring over",
                                               QString::fromUtf8("Genindlæs"), "OK", "Annuller"};
    }
    void updateErrorFormInTheUsersLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        TBvDictionary dictionary;
        dictionary.SetDictionaryName("MainDictionary");
        // The dictionary file is looked for next to the test executable.
        dictionary.SetFileName(QCoreApplication::applicationDirPath() + "/Tavlo.mld");
        dictionary.SetCurrentLanguage(language);
        TReconcileError error;
        error.UpdateKind = TUpdateKind::ukDelete;
        error.Message = "Key violation.";
        error.Defs = {{"Name", TFieldType::ftString, 50}};
        error.Values = {QVariant("Weight")};
        TReconcileErrorForm form(nullptr, error);
        auto* grid = form.findChild<QTableWidget*>("UpdateGrid");
        auto* buttons = form.findChild<QDialogButtonBox*>("Buttons");
        const QStringList shown{form.windowTitle(),
                                form.findChild<QLabel*>("UpdateType")->text(),
                                grid->horizontalHeaderItem(0)->text(),
                                grid->horizontalHeaderItem(1)->text(),
                                grid->horizontalHeaderItem(2)->text(),
                                form.findChild<QGroupBox*>("ActionGroup")->title(),
                                form.findChild<QRadioButton*>("SkipButton")->text(),
                                form.findChild<QRadioButton*>("RefreshButton")->text(),
                                buttons->button(QDialogButtonBox::Ok)->text(),
                                buttons->button(QDialogButtonBox::Cancel)->text()};
        GrabWindow(&form, QStringLiteral("update-error-") + QTest::currentDataTag());
        QCOMPARE(shown, texts);
        // The engine's message and the row's values are data, shown as they are.
        QCOMPARE(form.findChild<QLabel*>("UpdateData")->text(), QString("Key violation."));
        QCOMPARE(grid->item(0, 0)->text(), QString("Name"));
        QCOMPARE(grid->item(0, 1)->text(), QString("Weight"));
    }

    void copyTableTakesContentAndPosition() {
        TModelDatabase db;
        auto source = MakeTable(db, "Risks", nullptr, false);
        source->SetIndexFieldNames("Name");
        source->Open();
        QVERIFY(source->Locate("Name", "Diabetes"));
        TClientDataSet target;
        // The target takes all three rows and stands on the source's current row, Diabetes, with
        // Risk id 7.
        CopyTable(&target, source.get());
        QCOMPARE(target.RecordCount(), 3);
        QCOMPARE(target.FieldByName("Risk id")->AsInteger(), 7);
        auto ml = MakeTable(db, "Values", nullptr, false);
        // A table named Values still takes the source's fields, so Name exists after the copy.
        CopyTable(ml.get(), source.get());
        QCOMPARE(ml->FieldByName("Name")->AsString(), QString("Diabetes"));
    }

    // The copy of one key: only its rows, on the source's row when it is one
    // of them; a source writing through reads them with one query and no
    // other row, a frozen one gives its rows in memory and reads nothing.
    void copyTableOfOneKey_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("frozen");
        QTest::addColumn<QString>("keyFields");
        QTest::addColumn<QVariant>("keyValues");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("standsOn");
        // statements is the expected number of SQL statements run by the copy alone.
        QTest::addColumn<int>("statements");
        QTest::newRow("stored, current among them")
            << "Diabetes" << false << "Group" << QVariant(2) << QStringList{"Diabetes", "Height"} << "Diabetes" << 1;
        QTest::newRow("stored, current not among them")
            << "Blood pressure" << false << "Group" << QVariant(2) << QStringList{"Diabetes", "Height"} << "Diabetes"
            << 1;
        // Obsolete is set on row 8 below, so Group 2 with Obsolete true matches Height only.
        QTest::newRow("stored, two key fields")
            << "Height" << false << "Group;Obsolete" << QVariant(QVariantList{2, true}) << QStringList{"Height"}
            << "Height" << 1;
        // A key with no rows gives an empty copy; with standsOn empty, no current name is checked.
        QTest::newRow("stored, no row of the key")
            << "Height" << false << "Group" << QVariant(5) << QStringList{} << "" << 1;
        // Frozen, the source gives its in-memory rows, "Tall" (renamed from Height) and the
        // appended "Weight", and runs no statement.
        QTest::newRow("frozen, changes in memory")
            << "Height" << true << "Group" << QVariant(2) << QStringList{"Diabetes", "Tall", "Weight"} << "Tall" << 0;
    }
    void copyTableOfOneKey() {
        QFETCH(QString, current);
        QFETCH(bool, frozen);
        QFETCH(QString, keyFields);
        QFETCH(QVariant, keyValues);
        QFETCH(QStringList, names);
        QFETCH(QString, standsOn);
        QFETCH(int, statements);
        TModelDatabase db;
        db.Exec("UPDATE Risks SET Obsolete = 1 WHERE \"Risk id\" = 8");
        auto source = MakeTable(db, "Risks", nullptr, false);
        source->Open();
        if (frozen) {
            source->SetFrozen(true);
            QVERIFY(source->Locate("Name", "Height"));
            source->Edit();
            source->FieldByName("Name")->SetAsString("Tall");
            source->Post();
            source->Append();
            source->FieldByName("Name")->SetAsString("Weight");
            source->FieldByName("Group")->SetAsInteger(2);
            source->Post();
            current = "Tall";
        }
        QVERIFY(source->Locate("Name", current));
        TMlTable target;
        // Counting from here covers CopyTable alone, not the source's open.
        const qint64 before = db.Db->StatementCount();
        CopyTable(&target, source.get(), keyFields, keyValues);
        QCOMPARE(db.Db->StatementCount() - before, qint64(statements));
        if (!standsOn.isEmpty())
            QCOMPARE(target.FieldByName("Name")->AsString(), standsOn);
        QStringList copied;
        for (target.First(); !target.Eof(); target.Next())
            copied << target.FieldByName("Name")->AsString();
        // The names are sorted before comparing, so the target's row order does not matter.
        copied.sort();
        QCOMPARE(copied, names);
        // The source must stand where it stood before the copy.
        QCOMPARE(source->FieldByName("Name")->AsString(), current); // the source stays where it was
    }

    void copyTableOfOneKeyRefusesAWrongKey() {
        TModelDatabase db;
        auto source = MakeTable(db, "Risks", nullptr, false);
        source->Open();
        TClientDataSet target;
        // An unknown key field, and two key fields given a single value, are both refused with
        // EDatabaseError.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, CopyTable(&target, source.get(), "Missing", QVariant(1)));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                                 CopyTable(&target, source.get(), "Group;Visible", QVariant(QVariantList{2})));
    }

    void copyTableRetriesOnceAfterRefreshing() {
        TModelDatabase db;
        auto source = MakeTable(db, "Risks", nullptr, false);
        source->Open();
        // A target whose own field is not in the packet cannot take it.
        TClientDataSet target;
        // The target's own field "Missing" is not in the source's packet, so loading the packet
        // fails.
        new TStringField(&target, "Missing", 10);
        const int fetches = source->SourceProvider()->FetchCount();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, CopyTable(&target, source.get()));
        // The fetch count grows by exactly one: the source is refreshed once and the copy tried
        // once more before the error reaches the caller.
        QCOMPARE(source->SourceProvider()->FetchCount(), fetches + 1);
    }

    // A copy filled again in place holds what a copy loaded afresh holds:
    // the rows of the key as stored now, the view in its order, the current
    // row. Rows of the same stored rows keep their bookmarks.
    void refillEqualsALoad_data() {
        QTest::addColumn<QString>("sql"); // the change in the store between the two copies
        QTest::addColumn<QString>("standOn"); // where the source stands then
        // sameRows says whether the bookmark taken on Diabetes stays valid, which is when the
        // refill holds the same stored rows.
        QTest::addColumn<bool>("sameRows");
        QTest::newRow("nothing changed") << "" << "Height" << true;
        QTest::newRow("a value changed") << "UPDATE Risks SET Name = 'Tall' WHERE \"Risk id\" = 8" << "Tall" << true;
        // "Adiposity" sorts before "Diabetes", so the name order of the copied rows changes
        // although the rows are the same.
        QTest::newRow("the order changed") << "UPDATE Risks SET Name = 'Adiposity' WHERE \"Risk id\" = 8" << "Diabetes"
                                           << true;
        QTest::newRow("a row of the key added")
            << "INSERT INTO Risks VALUES (9, 'Smoking', 2, 1, 0)" << "Smoking" << false;
        QTest::newRow("a row left the key") << "UPDATE Risks SET \"Group\" = 1 WHERE \"Risk id\" = 7" << "Height"
                                            << false;
        QTest::newRow("the current row deleted") << "DELETE FROM Risks WHERE \"Risk id\" = 8" << "" << false;
    }
    void refillEqualsALoad() {
        QFETCH(QString, sql);
        QFETCH(QString, standOn);
        QFETCH(bool, sameRows);
        TModelDatabase db;
        auto source = MakeTable(db, "Risks", nullptr, false);
        source->Open();
        QVERIFY(source->Locate("Name", "Height"));
        TMlTable refilled, loaded;
        for (TMlTable* target : {&refilled, &loaded})
            target->SetIndexFieldNames("Name");
        // In Name order the Group 2 rows are Diabetes and Height, so Height is RecNo 2. Storage
        // index 0 is Diabetes, with id 7.
        CopyTable(&refilled, source.get(), "Group", 2);
        const TDataSet::TBookmark diabetes = refilled.BookmarkAtStorageIndex(0);
        QCOMPARE(refilled.FieldByName("Name")->AsString(), QString("Height"));
        QCOMPARE(refilled.RecNo(), 2);
        if (!sql.isEmpty())
            db.Exec(sql);
        // The source is refreshed so the packet copied below reflects the store change.
        source->Refresh();
        if (!standOn.isEmpty())
            QVERIFY(source->Locate("Name", standOn));
        else
            source->First();
        int at = -1;
        // CopyPacket returns the key's rows and sets at to the position the copy should take.
        const TDataPacket packet = CopyPacket(source.get(), "Group", 2, at);
        QVERIFY(refilled.CanRefill(packet));
        int opened = 0;
        refilled.AfterOpen = [&](TDataSet*) { ++opened; };
        // The refill happens in place: AfterOpen must not fire.
        RefillCopy(&refilled, packet, at);
        QCOMPARE(opened, 0);
        CopyTable(&loaded, source.get(), "Group", 2);
        // Each row's SourceId and Name are compared, so the refilled copy must match a fresh load
        // in stored identities and in storage order, not only in the names shown.
        const auto rows = [](TMlTable& t) {
            QStringList out;
            for (const TPacketRow& row : t.Data().Rows)
                out << QString::number(row.SourceId) + ' ' + row.Values.value(1).toString();
            return out;
        };
        QCOMPARE(rows(refilled), rows(loaded));
        QCOMPARE(Column(&refilled, "Name"), Column(&loaded, "Name"));
        QCOMPARE(refilled.RecNo(), loaded.RecNo());
        QCOMPARE(refilled.FieldByName("Name")->AsString(), loaded.FieldByName("Name")->AsString());
        // After a row is added, a row leaves the key or a row is deleted, the old bookmark is no
        // longer valid; otherwise it still leads to Risk id 7.
        QCOMPARE(refilled.BookmarkValid(diabetes), sameRows);
        if (sameRows) {
            refilled.GotoBookmark(diabetes);
            QCOMPARE(refilled.FieldByName("Risk id")->AsInteger(), 7);
        }
    }

    // What only a load can take is refused, and the rows held stay.
    void refillRefused_data() {
        QTest::addColumn<QString>("why");
        QTest::newRow("closed") << "closed";
        QTest::newRow("editing") << "editing";
        // A frozen post leaves a change that is not written, which a refill would lose.
        QTest::newRow("a change not written") << "frozen";
        QTest::newRow("a packet with a change") << "changed packet";
        QTest::newRow("a packet of other columns") << "other columns";
    }
    void refillRefused() {
        QFETCH(QString, why);
        TModelDatabase db;
        auto source = MakeTable(db, "Risks", nullptr, false);
        source->Open();
        TMlTable target;
        CopyTable(&target, source.get(), "Group", 2);
        int at = -1;
        TDataPacket packet = CopyPacket(source.get(), "Group", 2, at);
        QVERIFY(target.CanRefill(packet));
        if (why == "closed")
            target.Close();
        else if (why == "editing")
            target.Edit();
        else if (why == "frozen") {
            target.SetFrozen(true);
            target.Edit();
            target.FieldByName("Name")->SetAsString("Tall");
            target.Post();
        } else if (why == "changed packet")
            packet.Rows[0].Status = TUpdateStatus::usModified;
        else {
            // Dropping the last column from the definitions and from every row gives a packet
            // whose columns differ from the target's.
            packet.Defs.removeLast();
            for (TPacketRow& row : packet.Rows)
                row.Values.removeLast();
        }
        // A closed target has no rows to read, so the comparison runs only while it is active.
        const QStringList before = target.Active() ? Column(&target, "Name") : QStringList();
        QVERIFY(!target.CanRefill(packet));
        // A refused refill raises and keeps the rows the target held.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, target.Refill(packet));
        if (target.Active())
            QCOMPARE(Column(&target, "Name"), before);
    }

    // ---------------------------------------------------------------- typed tables

    void selectType() {
        TModelDatabase db;
        auto t = MakeTable<TMlComposeTable>(db, "Compose_P", nullptr, false);
        // The second row's expression mixes CRLF and LF line ends; Lines must split it into x, y
        // and z either way.
        db.Exec("INSERT INTO Compose_P VALUES (2, 'second', 2, 'x\r\ny\nz\r\n')");
        t->Open();
        QCOMPARE(t->SelectName(), QString("Type"));
        QCOMPARE(t->SelectType(), -1);
        t->SetFilter("Name = 'P text'");
        t->SetFiltered(true);
        // Select type -1 turns filtering off but leaves the user's filter text in place.
        t->SetSelectType(-1);
        QCOMPARE(t->Filter(), QString("Name = 'P text'"));
        QVERIFY(!t->Filtered());
        QCOMPARE(t->RecordCount(), 2);
        // Any other select type replaces the filter with a test on the select field and turns
        // filtering on.
        t->SetSelectType(2);
        QCOMPARE(t->Filter(), QString("Type = 2"));
        QVERIFY(t->Filtered());
        QCOMPARE(t->RecordCount(), 1);
        QCOMPARE(t->Lines(), QStringList({"x", "y", "z"}));
    }

    void newRowTakesTheSelectedType_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QVariant>("type");
        QTest::newRow("type 3") << 3 << QVariant(3);
        QTest::newRow("all") << -1 << QVariant();
    }
    void newRowTakesTheSelectedType() {
        QFETCH(int, selected);
        QFETCH(QVariant, type);
        TModelDatabase db;
        auto t = MakeTable<TMlNameTable>(db, "Compose_P", nullptr, false);
        t->Open();
        // A new row gets the selected type, or no value when all types (-1) are selected. The
        // user's own OnNewRecord still runs exactly once.
        t->SetSelectType(selected);
        int userHandler = 0;
        t->OnNewRecord = [&](TDataSet*) { ++userHandler; };
        t->Append();
        QCOMPARE(userHandler, 1);
        QCOMPARE(t->FieldByName("Type")->Value(), type);
        t->FieldByName("Name")->SetAsString("new");
        t->Post();
        QCOMPARE(t->Name(), QString("new"));
    }

    void baseline_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<double>("age");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("covered");
        // Group 0 stores ages 40 (0.99) and 45 (0.95), and group 1 stores 30 (0.98) and 79.5
        // (0.90). Between ages, 42.5 gives 0.95, the next stored age up, not a value in between.
        // Age 20 in group 1 gives age 30's 0.98.
        QTest::newRow("stored age") << 0 << 40.0 << 0.99 << true;
        QTest::newRow("between two ages") << 0 << 42.5 << 0.95 << true;
        QTest::newRow("next stored age") << 0 << 45.0 << 0.95 << true;
        QTest::newRow("below the first age") << 1 << 20.0 << 0.98 << true;
        // Past group 0's last age, 46 gives 0.98, the value of the next row in Group;Age order
        // (group 1, age 30), and is not covered. Past every row, 90 gives the last row's 0.90.
        QTest::newRow("above the group's ages") << 0 << 46.0 << 0.98 << false;
        QTest::newRow("above the last group") << 1 << 90.0 << 0.90 << false;
    }
    void baseline() {
        QFETCH(int, group);
        QFETCH(double, age);
        QFETCH(double, value);
        QFETCH(bool, covered);
        TTestDatabase db;
        db.Create("Baseline_P", {{"BaselineId", TFieldType::ftAutoInc}, {"Group", TFieldType::ftInteger},
                                 {"Age", TFieldType::ftFloat}, {"Value", TFieldType::ftFloat}});
        // The rows are stored out of order, so only the Group;Age index puts them in sequence.
        db.Exec("INSERT INTO Baseline_P (\"Group\", Age, Value) VALUES (1, 30, 0.98), (1, 79.5, 0.90), "
                "(0, 45, 0.95), (0, 40, 0.99)");
        auto t = MakeTable<TMlBaselineTable>(db, "Baseline_P", nullptr, false);
        t->SetIndexFieldNames("Group;Age");
        t->Open();
        QCOMPARE(t->BaselineValue(group, age), value);
        QCOMPARE(t->AgeCovered(group, age), covered);
    }

    void ageLimits() {
        TTestDatabase db;
        db.Create("Baseline_D", {{"BaselineId", TFieldType::ftAutoInc}, {"Group", TFieldType::ftInteger},
                                 {"Age", TFieldType::ftFloat}, {"Value", TFieldType::ftFloat}});
        // Ages 30, 35 and so on up to 75, all with 0.9, and then 79.5 with 0.8.
        for (double age = 30; age < 79; age += 5)
            db.Exec("INSERT INTO Baseline_D (\"Group\", Age, Value) VALUES (0, ?, 0.9)", {age});
        db.Exec("INSERT INTO Baseline_D (\"Group\", Age, Value) VALUES (0, 79.5, 0.8)");
        auto t = MakeTable<TMlBaselineTable>(db, "Baseline_D", nullptr, false);
        t->SetIndexFieldNames("Group;Age");
        t->Open();
        int low = 0, high = 0;
        t->AgeLimits(10, low, high);
        QCOMPARE(low, 30);
        QCOMPARE(high, 69);
        // The call leaves the cursor at Eof, with the last row, age 79.5, still showing in the
        // fields.
        QVERIFY(t->Eof());
        QCOMPARE(t->FieldByName("Age")->AsFloat(), 79.5);
    }

    void riskIdByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::newRow("as stored") << "Height" << 8;
        // Names match without regard to case, an unknown name gives -1, and the table opens under
        // the upper-case name "RISKS".
        QTest::newRow("other case") << "bLOOD PRESSURE" << 1;
        QTest::newRow("absent") << "Weight" << -1;
    }
    void riskIdByName() {
        QFETCH(QString, name);
        QFETCH(int, id);
        TModelDatabase db;
        auto t = MakeTable<TMlRiskTable>(db, "RISKS", nullptr, false);
        t->Open();
        QCOMPARE(t->RiskIdByName(name), id);
    }

    void riskKinds_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QVariant>("visible");
        QTest::addColumn<QVariant>("obsolete");
        QTest::addColumn<bool>("base");
        QTest::addColumn<bool>("exam");
        // A base risk is a visible, non-obsolete risk of group 2. An exam risk is the same in
        // group 1. An empty Obsolete counts as not obsolete, and group 3 is neither.
        QTest::newRow("visible base") << 2 << QVariant(true) << QVariant(false) << true << false;
        QTest::newRow("visible exam") << 1 << QVariant(true) << QVariant(false) << false << true;
        QTest::newRow("empty obsolete") << 1 << QVariant(true) << QVariant() << false << true;
        QTest::newRow("hidden") << 2 << QVariant(false) << QVariant(false) << false << false;
        QTest::newRow("obsolete") << 1 << QVariant(true) << QVariant(true) << false << false;
        QTest::newRow("other group") << 3 << QVariant(true) << QVariant(false) << false << false;
    }
    void riskKinds() {
        QFETCH(int, group);
        QFETCH(QVariant, visible);
        QFETCH(QVariant, obsolete);
        QFETCH(bool, base);
        QFETCH(bool, exam);
        TClientDataSet ds;
        ds.CreateDataSet({{"Group", TFieldType::ftSmallint}, {"Visible", TFieldType::ftBoolean},
                          {"Obsolete", TFieldType::ftBoolean}});
        ds.Append();
        ds.FieldByName("Group")->SetAsInteger(group);
        ds.FieldByName("Visible")->SetValue(visible);
        ds.FieldByName("Obsolete")->SetValue(obsolete);
        ds.Post();
        QCOMPARE(IsBaseRisk(&ds), base);
        QCOMPARE(IsExamRisk(&ds), exam);
    }

    void locateLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("country");
        QTest::addColumn<bool>("found");
        // The language code matches without regard to case.
        QTest::newRow("same case") << "da/dk" << 2 << true;
        QTest::newRow("other case") << "EN/GB" << 1 << true;
        QTest::newRow("none: stays put") << "xx/yy" << 3 << false;
    }
    void locateLanguage() {
        QFETCH(QString, code);
        QFETCH(int, country);
        QFETCH(bool, found);
        TTestDatabase db;
        db.Create("Country", {{"Country id", TFieldType::ftAutoInc}, {"Name", TFieldType::ftString, 50},
                              {"ISOLanguage", TFieldType::ftString, 5}});
        db.Exec("INSERT INTO Country (Name, ISOLanguage) VALUES ('United Kingdom', 'en/gb'), ('Danmark', 'da/dk'), "
                "('Elsewhere', 'fr/fr')");
        auto t = MakeTable<TMlCountryTable>(db, "Country", nullptr, false);
        t->Open();
        // Starting on the last country shows that a failed search leaves the cursor there, on
        // country 3.
        t->Last();
        QCOMPARE(t->LocateLanguage(code), found);
        QCOMPARE(t->CountryId(), country);
    }
};

TAVLO_TEST(TestMorlenTables);
#include "tst_MorlenTables.moc"
