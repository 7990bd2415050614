/*
 * Checks the dataset layer against a small patient database: cursor moves, bookmarks, editing
 * events, field conversions, calculated and lookup fields, master-detail links, key searches,
 * Locate, filters, indexes, data sources and the grid model. Each test builds its own
 * TTestDatabase, so no state passes between tests except the format settings, which init resets.
 * Many checks run twice through TEither, once on a TTable over the stored table and once on a
 * TClientDataSet fed by a TDataSetProvider, and expect the same result from both. What reached the
 * store is read back through a fresh table made by OpenTable.
 */
#include "Conversions.h"
#include "FormatSettings.h"
#include "TestDatabase.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <cmath>
#include <QTest>

namespace {

// An empty order keeps the table's own order; the returned pointer owns the opened table.
std::unique_ptr<TTable> OpenTable(TTestDatabase& db, const QString& name, const QString& order = QString()) {
    auto t = std::make_unique<TTable>();
    t->SetDatabaseName(db.Name());
    t->SetTableName(name);
    if (!order.isEmpty())
        t->SetIndexFieldNames(order);
    t->Open();
    return t;
}

// The same stored table as a table or as an in-memory dataset fed by a provider.
struct TEither {
    std::unique_ptr<TTable> Source;
    std::unique_ptr<TDataSetProvider> Provider;
    std::unique_ptr<TClientDataSet> Client;
    TDataSet* DataSet = nullptr;
    TEither(TTestDatabase& db, const QString& table, bool memory) {
        Source = std::make_unique<TTable>();
        Source->SetDatabaseName(db.Name());
        Source->SetTableName(table);
        // Nothing is opened here, so callers can set order, filter or master links on DataSet
        // before they open it.
        if (!memory) {
            DataSet = Source.get();
            return;
        }
        Provider = std::make_unique<TDataSetProvider>();
        Provider->SetDataSet(Source.get());
        Client = std::make_unique<TClientDataSet>();
        Client->SetProvider(Provider.get());
        DataSet = Client.get();
    }
    // For the in-memory dataset a post changes only the client's copy, and ApplyUpdates writes it
    // back; keyViolation expects a write-back the store refuses to raise here.
    void Post() {
        DataSet->Post();
        if (Client)
            Client->ApplyUpdates(0);
    }
};

} // namespace

class TestDataSet : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test, so a separator or date format set in one test never reaches the
    // next.
    void init() { FormatSettings() = TFormatSettings(); }

    void cursorMoves_data() {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<bool>("bof");
        QTest::addColumn<bool>("eof");
        // Moves: N next, P prior, L last, F first, + MoveBy(2), - MoveBy(-5); the three patients
        // hold ids 1 to 3 in record order.
        QTest::newRow("open") << "" << 1 << true << false;
        QTest::newRow("next") << "N" << 2 << false << false;
        // Four Nexts over three rows stop on row 3 with Eof set.
        QTest::newRow("past the end") << "NNNN" << 3 << false << true;
        QTest::newRow("prior from last") << "LP" << 2 << false << false;
        QTest::newRow("before the start") << "P" << 1 << true << false;
        // Last sets Eof at once, while reaching row 3 by MoveBy(2) leaves Eof clear.
        QTest::newRow("last") << "L" << 3 << false << true;
        QTest::newRow("move by 2") << "+" << 3 << false << false;
        // From row 3 a move by -5 stops at row 1 and sets Bof.
        QTest::newRow("move by -5") << "L-" << 1 << true << false;
        QTest::newRow("first after last") << "LF" << 1 << true << false;
    }
    void cursorMoves() {
        QFETCH(QString, moves);
        QFETCH(int, recNo);
        QFETCH(bool, bof);
        QFETCH(bool, eof);
        TTestDatabase db;
        db.FillPatients();
        auto t = OpenTable(db, "Patient");
        int scrolls = 0;
        t->AfterScroll = [&](TDataSet*) { ++scrolls; };
        for (QChar m : moves) {
            switch (m.toLatin1()) {
            case 'N': t->Next(); break;
            case 'P': t->Prior(); break;
            case 'L': t->Last(); break;
            case 'F': t->First(); break;
            case '+': t->MoveBy(2); break;
            case '-': t->MoveBy(-5); break;
            }
        }
        QCOMPARE(t->RecNo(), recNo);
        QCOMPARE(t->Bof(), bof);
        QCOMPARE(t->Eof(), eof);
        // Each call fires AfterScroll once, even one that cannot move, as the past-the-end and
        // before-the-start rows show.
        QCOMPARE(scrolls, int(moves.size()));
        QCOMPARE(t->FieldByName("Patient id")->AsInteger(), recNo);
    }

    void emptyDataSet() {
        TTestDatabase db;
        db.CreatePatientTables();
        auto t = OpenTable(db, "Patient");
        // An open empty table is at both ends at once with RecNo 0; fields read null and Delete
        // raises.
        QVERIFY(t->Bof() && t->Eof() && t->IsEmpty());
        QCOMPARE(t->RecNo(), 0);
        QVERIFY(t->FieldByName("Last name")->IsNull());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->Delete());
    }

    void bookmarksAndRefresh() {
        TTestDatabase db;
        db.FillPatients();
        auto t = OpenTable(db, "Patient", "Last name");
        // Ordered by last name the rows are Berg, Dahl, Ek.
        t->Next(); // Dahl
        const auto mark = t->GetBookmark();
        t->Last();
        t->GotoBookmark(mark);
        QCOMPARE(t->FieldByName("Last name")->AsString(), QString("Dahl"));
        // A row stored by someone else before the current one: refresh keeps the row.
        db.AddPatient(4, "Ada", "Aalto", EncodeDate(1940, 1, 1), "0004");
        // Aalto sorts before Dahl, so after Refresh the cursor is still on Dahl, now row 3 of 4.
        t->Refresh();
        QCOMPARE(t->FieldByName("Last name")->AsString(), QString("Dahl"));
        QCOMPARE(t->RecNo(), 3);
        QCOMPARE(t->RecordCount(), 4);
        t->Delete();
        // Deleting Dahl invalidates the bookmark taken on it, and going to it raises.
        QVERIFY(!t->BookmarkValid(mark));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->GotoBookmark(mark));
    }

    void editingEvents_data() {
        QTest::addColumn<bool>("memory");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("events");
        for (bool memory : {false, true}) {
            const char* kind = memory ? "memory " : "table ";
            // Both kinds of dataset must fire the same events in the same order; insert and append
            // add a scroll pair around OnNewRecord, and delete fires one too.
            QTest::addRow("%sedit post", kind) << memory << "edit-post" << "BeforeEdit AfterEdit BeforePost AfterPost";
            QTest::addRow("%sedit cancel", kind) << memory << "edit-cancel" << "BeforeEdit AfterEdit BeforeCancel AfterCancel";
            QTest::addRow("%sinsert post", kind) << memory << "insert-post"
                                                  << "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforePost AfterPost";
            QTest::addRow("%sappend cancel", kind) << memory << "append-cancel"
                                                    << "BeforeInsert BeforeScroll OnNewRecord AfterInsert AfterScroll BeforeCancel AfterCancel";
            QTest::addRow("%sdelete", kind) << memory << "delete" << "BeforeDelete BeforeScroll AfterDelete AfterScroll";
        }
    }
    void editingEvents() {
        QFETCH(bool, memory);
        QFETCH(QString, operation);
        QFETCH(QString, events);
        TTestDatabase db;
        db.FillPatients();
        TEither e(db, "Patient", memory);
        TDataSet* ds = e.DataSet;
        ds->Open();
        QStringList log;
        // Each handler appends its own name; the name pointer is captured by value and points at a
        // string literal, so it outlives the handler.
        auto note = [&](const char* name) { return [&log, name](TDataSet*) { log << name; }; };
        ds->BeforeEdit = note("BeforeEdit");
        ds->AfterEdit = note("AfterEdit");
        ds->BeforeInsert = note("BeforeInsert");
        ds->AfterInsert = note("AfterInsert");
        ds->BeforePost = note("BeforePost");
        ds->AfterPost = note("AfterPost");
        ds->BeforeCancel = note("BeforeCancel");
        ds->AfterCancel = note("AfterCancel");
        ds->BeforeDelete = note("BeforeDelete");
        ds->AfterDelete = note("AfterDelete");
        ds->BeforeScroll = note("BeforeScroll");
        ds->AfterScroll = note("AfterScroll");
        // The two booleans are required, so the new row could not be posted without them;
        // requiredAndReadOnly shows a post failing on Export.
        ds->OnNewRecord = [&](TDataSet* d) {
            log << "OnNewRecord";
            d->FieldByName("Export")->SetAsBoolean(false);
            d->FieldByName("Test")->SetAsBoolean(false);
        };
        const QStringList parts = operation.split('-');
        if (parts[0] == "edit") {
            ds->Edit();
            QCOMPARE(ds->State(), TDataSetState::dsEdit);
            ds->FieldByName("Last name")->SetAsString("Changed");
        } else if (parts[0] == "insert" || parts[0] == "append") {
            parts[0] == "insert" ? ds->Insert() : ds->Append();
            QCOMPARE(ds->State(), TDataSetState::dsInsert);
            ds->FieldByName("Last name")->SetAsString("New");
            ds->FieldByName("Birth date")->SetAsDateTime(EncodeDate(1999, 9, 9));
            ds->FieldByName("Sequence id")->SetAsString("0009");
        } else {
            ds->Delete();
        }
        // parts.value(1) is empty for delete, so neither post nor cancel runs.
        if (parts.value(1) == "post")
            e.Post();
        else if (parts.value(1) == "cancel")
            ds->Cancel();
        QCOMPARE(log.join(' '), events);
        QCOMPARE(ds->State(), TDataSetState::dsBrowse);
        // After the operation, posted or cancelled, a second ApplyUpdates on the in-memory dataset
        // must return 0.
        if (e.Client)
            QCOMPARE(e.Client->ApplyUpdates(0), 0);

        // What reached the store.
        auto check = OpenTable(db, "Patient");
        QStringList names = Column(check.get(), "Last name");
        if (operation == "edit-post")
            QCOMPARE(names, QStringList({"Changed", "Dahl", "Ek"}));
        else if (operation == "insert-post") {
            QCOMPARE(names, QStringList({"Berg", "Dahl", "Ek", "New"}));
            QCOMPARE(ds->FieldByName("Last name")->AsString(), QString("New"));
            QCOMPARE(ds->FieldByName("Patient id")->AsInteger(), 4); // assigned by the store
        } else if (operation == "delete")
            QCOMPARE(names, QStringList({"Dahl", "Ek"}));
        else
            QCOMPARE(names, QStringList({"Berg", "Dahl", "Ek"}));
    }

    void abortInBeforePostKeepsTheEdit() {
        TTestDatabase db;
        db.FillPatients();
        auto t = OpenTable(db, "Patient");
        // Abort raises EAbort out of Post; the dataset stays in dsEdit with the typed value, and
        // Cancel brings back Berg, which the store still holds.
        t->BeforePost = [](TDataSet*) { Abort(); };
        t->Edit();
        t->FieldByName("Last name")->SetAsString("Nope");
        QVERIFY_THROWS_EXCEPTION(EAbort, t->Post());
        QCOMPARE(t->State(), TDataSetState::dsEdit);
        t->Cancel();
        QCOMPARE(t->FieldByName("Last name")->AsString(), QString("Berg"));
        auto check = OpenTable(db, "Patient");
        QCOMPARE(check->FieldByName("Last name")->AsString(), QString("Berg"));
    }

    void requiredAndReadOnly() {
        TTestDatabase db;
        db.FillPatients();
        auto t = OpenTable(db, "Patient");
        // Setting a field outside edit or insert raises.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->FieldByName("Last name")->SetAsString("x")); // not editing
        t->Insert();
        try {
            t->Post();
            QFAIL("posted without the required fields");
        } catch (const EDatabaseError& e) {
            // A post of an inserted row without values names the required Export field.
            QCOMPARE(e.Message(), QString("Field 'Export' must have a value"));
        }
        // The auto-increment id cannot be set even while inserting, and Cancel drops the row,
        // leaving three.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->FieldByName("Patient id")->SetAsInteger(9));
        t->Cancel();
        QCOMPARE(t->RecordCount(), 3);
    }

    void fieldValuesAndText() {
        TTestDatabase db;
        db.FillPatients();
        auto t = OpenTable(db, "Journal", "Journal id");
        TField* date = t->FieldByName("Date");
        // Field names match whatever their case: "journal ID" finds "Journal id".
        TField* id = t->FieldByName("journal ID");
        QCOMPARE(id->DataType(), TFieldType::ftAutoInc);
        QCOMPARE(t->FieldByName("Doctor")->Size(), 50);
        QCOMPARE(date->AsDateTime(), EncodeDate(2020, 1, 10));
        // With the default settings from init a date shows as day-month-year with a four-digit
        // year, and SetText parses the same form, 02-03-2021 being 2 March.
        QCOMPARE(date->DisplayText(), QString("10-01-2020"));
        QCOMPARE(id->AsString(), QString("10"));
        QCOMPARE(id->AsFloat(), 10.0);
        QVERIFY(t->FieldByName("Memo")->IsNull());
        // FindField gives null for an unknown name, while FieldByName raises with the name in its
        // message.
        QVERIFY(t->FindField("Nothing") == nullptr);
        try {
            t->FieldByName("Nothing");
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            QVERIFY(e.Message().contains("Field 'Nothing' not found"));
        }
        t->Edit();
        date->SetText("02-03-2021");
        QCOMPARE(date->AsDateTime(), EncodeDate(2021, 3, 2));
        t->FieldByName("Memo")->SetValue("note");
        t->FieldByName("CalcID")->SetAsString("7");
        // Text that is no number raises EConvertError on CalcID, and the 7 set before reaches the
        // store.
        QVERIFY_THROWS_EXCEPTION(EConvertError, t->FieldByName("CalcID")->SetAsString("seven"));
        t->Post();
        auto check = OpenTable(db, "Journal", "Journal id");
        QCOMPARE(check->FieldByName("Date")->AsDateTime(), EncodeDate(2021, 3, 2));
        QCOMPARE(check->FieldByName("CalcID")->AsInteger(), 7);
        QCOMPARE(check->FieldByName("Memo")->AsString(), QString("note"));
    }

    void integerRanges_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("small at its top") << "S" << QVariant(32767) << true;
        QTest::newRow("small beyond 16 bits") << "S" << QVariant(70000) << false;
        QTest::newRow("small below") << "S" << QVariant(-32769) << false;
        QTest::newRow("small from text") << "S" << QVariant("40000") << false;
        QTest::newRow("small from float") << "S" << QVariant(32767.4) << true;
        QTest::newRow("integer beyond 32 bits") << "I" << QVariant(qint64(5000000000)) << false;
        QTest::newRow("integer from a huge float") << "I" << QVariant(1e20) << false;
        // -2147483648 is the lowest 32-bit value and is accepted.
        QTest::newRow("integer at its bottom") << "I" << QVariant(qint64(-2147483648LL)) << true;
    }
    void integerRanges() {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        TClientDataSet c;
        c.CreateDataSet({{"I", TFieldType::ftInteger}, {"S", TFieldType::ftSmallint}});
        c.Append();
        // The field starts at 1, so a refused value can be seen to leave the old value.
        c.FieldByName(field)->SetAsInteger(1);
        try {
            c.FieldByName(field)->SetValue(value);
            QVERIFY(accepted);
            // An accepted value reads back rounded: 32767.4 reads back as 32767.
            QCOMPARE(c.FieldByName(field)->AsFloat(), std::round(value.toDouble()));
        } catch (const EDatabaseError& e) {
            QVERIFY2(!accepted, qPrintable(e.Message()));
            QVERIFY2(e.Message().contains("is not a valid value for field '" + field + "'"), qPrintable(e.Message()));
            QCOMPARE(c.FieldByName(field)->AsInteger(), 1); // the old value stays
        }
    }

    void textEventsAndOverriddenFields() {
        // A dataset whose float fields show their value doubled: the hook a
        // converting field uses.
        class TDoubledField : public TFloatField {
        public:
            using TFloatField::TFloatField;

        protected:
            // GetText shows twice the stored value and null as empty; SetTextValue halves what is
            // typed, so texts round-trip while the store keeps the half.
            QString GetText(bool) const override { return IsNull() ? QString() : FloatToStr(AsFloat() * 2); }
            void SetTextValue(const QString& text) override { SetAsFloat(StrToFloat(text) / 2); }
        };
        class TDoublingTable : public TTable {
        protected:
            // Only float fields get the doubling class; every other type comes from TTable as
            // before.
            TField* CreateField(const TFieldDef& def) override {
                if (def.DataType == TFieldType::ftFloat)
                    return new TDoubledField(this, def.Name);
                return TTable::CreateField(def);
            }
        };
        TTestDatabase db;
        db.FillPatients();
        // The float 1.25 is stored, so it shows as 2.5 while AsString gives the stored value.
        db.Exec("INSERT INTO Base VALUES (1, 5, 1.25)");
        TDoublingTable t;
        t.SetDatabaseName(db.Name());
        t.SetTableName("Base");
        t.Open();
        TField* value = t.FieldByName("Examination");
        QCOMPARE(value->DisplayText(), QString("2.5"));
        QCOMPARE(value->AsString(), QString("1.25")); // the stored value
        {
            // Inside the scope the decimal separator is a comma, so 2.5 reads 2,5; the scope ends
            // with the block.
            TDecimalSeparatorScope comma(',');
            QCOMPARE(value->Text(), QString("2,5"));
        }
        t.Edit();
        // Typing 5 stores 2.5.
        value->SetText("5");
        QCOMPARE(value->AsFloat(), 2.5);
        // OnGetText takes over from the class's text: the display flag picks "shown" or "edit",
        // and AsString still gives the stored 2.5.
        value->OnGetText = [](TField* f, QString& text, bool display) {
            text = (display ? "shown " : "edit ") + f->AsString();
        };
        value->OnSetText = [](TField* f, const QString& text) { f->SetAsFloat(text.size()); };
        QCOMPARE(value->DisplayText(), QString("shown 2.5"));
        QCOMPARE(value->Text(), QString("edit 2.5"));
        // OnSetText stores the text's length: "abc" gives 3.
        value->SetText("abc");
        QCOMPARE(value->AsFloat(), 3.0);
        t.Post();
    }

    void calculatedAndLookupFields() {
        TTestDatabase db;
        db.FillPatients();
        auto patients = OpenTable(db, "Patient");
        TTable journal;
        journal.SetDatabaseName(db.Name());
        journal.SetTableName("Journal");
        journal.SetIndexFieldNames("Journal id");
        // Persistent fields: the data fields used plus a lookup and a calculated field.
        new TAutoIncField(&journal, "Journal id");
        new TIntegerField(&journal, "Patient id");
        new TDateTimeField(&journal, "Date");
        new TStringField(&journal, "Doctor", 50);
        // The lookup takes Last name from the patient whose Patient id equals the journal row's.
        auto* last = new TStringField(&journal, "Last name", 30, TFieldKind::fkLookup);
        last->SetLookupDataSet(patients.get());
        last->KeyFields = "Patient id";
        last->LookupKeyFields = "Patient id";
        last->LookupResultField = "Last name";
        auto* label = new TStringField(&journal, "Label", 40, TFieldKind::fkCalculated);
        // The handler reads the lookup field, so Label joins the doctor and the patient's last
        // name.
        journal.OnCalcFields = [&](TDataSet* ds) {
            ds->FieldByName("Label")->SetAsString(ds->FieldByName("Doctor")->AsString() + "/" +
                                                  ds->FieldByName("Last name")->AsString());
        };
        journal.Open();
        QCOMPARE(journal.FieldCount(), 6);
        QCOMPARE(Column(&journal, "Label"), QStringList({"Lind/Berg", "Moe/Berg", "Lind/Berg", "Moe/Dahl"}));
        // Resolving the lookups leaves the patients cursor on its first row.
        QCOMPARE(patients->RecNo(), 1); // the lookup did not move the other dataset
        // A calculated field cannot be set outside the handler.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, label->SetAsString("x"));
        journal.Edit();
        journal.FieldByName("Patient id")->SetAsInteger(3);
        // Changing Patient id while editing recomputes the lookup and Label at once: patient 3 is
        // Ek; Cancel brings back Berg.
        QCOMPARE(label->AsString(), QString("Lind/Ek")); // recomputed as the row changes
        journal.Cancel();
        QCOMPARE(label->AsString(), QString("Lind/Berg"));
        QCOMPARE(patients->Lookup("Patient id", 2, "First name").toString(), QString("Bo"));
        // Lookup gives an invalid QVariant when no row matches.
        QVERIFY(!patients->Lookup("Patient id", 99, "First name").isValid());
    }

    void masterDetail_data() {
        QTest::addColumn<bool>("memory");
        QTest::newRow("table") << false;
        QTest::newRow("memory") << true;
    }
    void masterDetail() {
        QFETCH(bool, memory);
        TTestDatabase db;
        db.FillPatients();
        auto patients = OpenTable(db, "Patient");
        TDataSource source;
        source.SetDataSet(patients.get());
        TEither e(db, "Journal", memory);
        TDataSet* journal = e.DataSet;
        // The detail is ordered by the master field, then date, then id, and linked to the
        // patients by Patient id.
        journal->SetIndexFieldNames("Patient id;Date;Journal id");
        journal->SetMasterFields("Patient id");
        journal->SetMasterSource(&source);
        int scrolls = 0;
        journal->AfterScroll = [&](TDataSet*) { ++scrolls; };
        journal->Open();
        // Patient 1's rows in date order are 11, 10, 12.
        QCOMPARE(Column(journal, "Journal id"), QStringList({"11", "10", "12"})); // by date
        patients->Next();
        QCOMPARE(Column(journal, "Journal id"), QStringList({"20"}));
        QVERIFY(scrolls >= 1); // the detail went to its first row
        patients->Next();
        // Patient 3 has no journal rows.
        QVERIFY(journal->IsEmpty());
        // A new detail row takes the master's key.
        journal->Append();
        // Append on the detail takes Patient id from the master, here 3.
        QCOMPARE(journal->FieldByName("Patient id")->AsInteger(), 3);
        journal->FieldByName("Date")->SetAsDateTime(EncodeDate(2022, 1, 1));
        e.Post();
        QCOMPARE(journal->RecordCount(), 1);
        patients->First();
        // The new row stays with patient 3: back on patient 1 there are three rows, on patient 3
        // one.
        QCOMPARE(journal->RecordCount(), 3);
        patients->Last();
        QCOMPARE(journal->RecordCount(), 1);
        auto check = OpenTable(db, "Journal");
        QVERIFY(check->Locate("Patient id;Date", QVariantList{3, EncodeDate(2022, 1, 1)}));
        // A master inserting a row has no key yet: the detail shows nothing.
        patients->OnNewRecord = nullptr;
        patients->Insert();
        QVERIFY(journal->IsEmpty());
        patients->Cancel();
        QCOMPARE(journal->RecordCount(), 1);
    }

    void nearestAndExactKey_data() {
        QTest::addColumn<QDate>("key");
        QTest::addColumn<int>("journalId");
        // FindNearest goes to the first row at or after the date, row 20 having the earliest date,
        // and to the last row when the date is past all; FindKey is true only for the exact date.
        QTest::newRow("exact") << QDate(2020, 1, 10) << 10;
        QTest::newRow("between") << QDate(2019, 7, 1) << 10;
        QTest::newRow("before all") << QDate(2000, 1, 1) << 20;
        QTest::newRow("after all: last") << QDate(2030, 1, 1) << 12;
    }
    void nearestAndExactKey() {
        QFETCH(QDate, key);
        QFETCH(int, journalId);
        TTestDatabase db;
        db.FillPatients();
        for (bool memory : {false, true}) {
            TEither e(db, "Journal", memory);
            e.DataSet->SetIndexFieldNames("Date");
            e.DataSet->Open();
            e.DataSet->FindNearest({DateOf(key)});
            QCOMPARE(e.DataSet->FieldByName("Journal id")->AsInteger(), journalId);
            QCOMPARE(e.DataSet->FindKey({DateOf(key)}), key == QDate(2020, 1, 10));
        }
    }

    void locate_data() {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QVariant>("values");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("found"); // Patient id, 0 = none
        // found is the patient id expected, 0 for none; a failed Locate leaves the cursor where it
        // was, on patient 4.
        QTest::newRow("one field") << "Last name" << QVariant("Dahl") << 0 << 2;
        QTest::newRow("case differs") << "Last name" << QVariant("dahl") << 0 << 0;
        QTest::newRow("case-insensitive") << "Last name" << QVariant("dahl") << int(loCaseInsensitive) << 2;
        QTest::newRow("partial") << "First name" << QVariant("Co") << int(loPartialKey) << 3;
        QTest::newRow("partial needs the option") << "First name" << QVariant("Co") << 0 << 0;
        QTest::newRow("two fields") << "Last name;Sequence id" << QVariant(QVariantList{"Ek", "0003"}) << 0 << 3;
        QTest::newRow("two fields, one wrong") << "Last name;Sequence id" << QVariant(QVariantList{"Ek", "0001"}) << 0 << 0;
        QTest::newRow("integer from text") << "Patient id" << QVariant("2") << 0 << 2;
        const int both = int(loCaseInsensitive) | int(loPartialKey);
        QTest::newRow("partial, case-insensitive") << "First name" << QVariant("cO") << both << 3;
        QTest::newRow("partial, case differs") << "First name" << QVariant("co") << int(loPartialKey) << 0;
        // % and _ are matched as letters, not as wildcards.
        QTest::newRow("partial: % is a letter") << "Last name" << QVariant("D%") << both << 0;
        QTest::newRow("partial: _ is a letter") << "Last name" << QVariant("_ahl") << both << 0;
        // Case-insensitive matching folds å to Å, yet a stays distinct from å.
        QTest::newRow("case-insensitive: å finds Å") << "Last name" << QVariant("ågård") << int(loCaseInsensitive) << 4;
        QTest::newRow("partial, case-insensitive: å finds Å") << "Last name" << QVariant("åG") << both << 4;
        QTest::newRow("partial, case-insensitive: a is not å") << "Last name" << QVariant("ag") << both << 0;
    }
    void locate() {
        QFETCH(QString, fields);
        QFETCH(QVariant, values);
        QFETCH(int, options);
        QFETCH(int, found);
        TTestDatabase db;
        db.FillPatients();
        db.AddPatient(4, "Åse", "Ågård", EncodeDate(1980, 6, 4), "0004");
        auto t = OpenTable(db, "Patient");
        // Starting from Last lets a failed Locate show that the cursor stayed on patient 4.
        t->Last();
        QCOMPARE(t->Locate(fields, values, options), found != 0);
        QCOMPARE(t->FieldByName("Patient id")->AsInteger(), found != 0 ? found : 4);
    }

    void filters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<QString>("ids");
        QTest::newRow("bracketed name") << "[Risk id] <> 7" << false << "1 2 4 5";
        QTest::newRow("greater") << "ID > 1" << false << "2 3 4 5";
        QTest::newRow("less or equal") << "Value <= 2.5" << false << "1 2";
        QTest::newRow("greater or equal") << "Value >= 2.5" << false << "2 3 4";
        QTest::newRow("less") << "Value < 2" << false << "1";
        // Item 5's Enabled is NULL, so it matches neither True nor False.
        QTest::newRow("logical = True") << "Enabled = True" << false << "1 3";
        QTest::newRow("logical = False") << "Enabled = False" << false << "2 4";
        QTest::newRow("bare logical") << "Enabled" << false << "1 3";
        QTest::newRow("text") << "Name = 'Alpha'" << false << "1";
        // Double quotes delimit text too, and matching is exact without the case option: alpha
        // finds only item 4.
        QTest::newRow("double-quoted text") << "Name = \"alpha\"" << false << "4";
        QTest::newRow("text without case") << "Name = 'ALPHA'" << true << "1 4";
        QTest::newRow("text order without case") << "Name < 'b'" << true << "1 4";
        QTest::newRow("and/or/parentheses") << "(Type = 3 or Type = 1) and Enabled" << false << "1 3";
        // and binds tighter: Type = 1 or (Type = 3 and Enabled) gives items 1 and 4, then 3.
        QTest::newRow("or binds looser") << "Type = 1 or Type = 3 and Enabled" << false << "1 3 4";
        QTest::newRow("keywords in any case") << "enabled = TRUE AND id < 3" << false << "1";
        QTest::newRow("False") << "False" << false << "";
        QTest::newRow("True") << "True" << false << "1 2 3 4 5";
        // Item 5's NULL Value does not match <> 1, so only 2, 3 and 4 pass.
        QTest::newRow("empty value never matches") << "Value <> 1" << false << "2 3 4";
        QTest::newRow("empty filter") << "" << false << "1 2 3 4 5";
    }
    void filters() {
        QFETCH(QString, filter);
        QFETCH(bool, caseInsensitive);
        QFETCH(QString, ids);
        TTestDatabase db;
        db.Create("Items", {{"ID", TFieldType::ftAutoInc}, {"Risk id", TFieldType::ftInteger},
                            {"Name", TFieldType::ftString, 20}, {"Type", TFieldType::ftSmallint},
                            {"Enabled", TFieldType::ftBoolean}, {"Value", TFieldType::ftFloat}});
        db.Exec("INSERT INTO Items VALUES (1, 1, 'Alpha', 1, 1, 1.0), (2, 2, 'Beta', 2, 0, 2.5), "
                "(3, 7, 'Gamma', 3, 1, 3.0), (4, 4, 'alpha', 1, 0, 4.0), (5, 5, 'delta', 2, NULL, NULL)");
        // The same filter must give the same ids on the table and on the in-memory dataset.
        for (bool memory : {false, true}) {
            TEither e(db, "Items", memory);
            e.DataSet->SetFilter(filter);
            e.DataSet->SetFilterOptions(caseInsensitive ? foCaseInsensitive : 0);
            e.DataSet->SetFiltered(true);
            e.DataSet->Open();
            QCOMPARE(Column(e.DataSet, "ID").join(' '), ids);
            // With filtering off all five rows count again.
            e.DataSet->SetFiltered(false);
            QCOMPARE(e.DataSet->RecordCount(), 5);
        }
    }

    void malformedFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::newRow("missing operand") << "Name = ";
        QTest::newRow("missing parenthesis") << "(ID = 1";
        QTest::newRow("dangling and") << "ID = 1 and";
        QTest::newRow("unclosed bracket") << "[Risk id <> 7";
        QTest::newRow("unknown operator") << "ID ! 1";
        QTest::newRow("unterminated text") << "Name = 'abc";
        QTest::newRow("unknown field") << "Nope = 1";
        // Comparing text with a number is refused, as is a bare field that is not a boolean.
        QTest::newRow("text against number") << "Name = 1";
        QTest::newRow("bare number") << "ID";
        QTest::newRow("two operands") << "ID 1";
    }
    void malformedFilters() {
        QFETCH(QString, filter);
        TTestDatabase db;
        db.Create("Items", {{"ID", TFieldType::ftAutoInc}, {"Risk id", TFieldType::ftInteger},
                            {"Name", TFieldType::ftString, 20}});
        db.Exec("INSERT INTO Items VALUES (1, 1, 'a'), (2, 7, 'b')");
        auto t = OpenTable(db, "Items");
        // A working filter is set first so a refused filter can be seen to leave it in force.
        t->SetFilter("ID = 2");
        t->SetFiltered(true);
        try {
            t->SetFilter(filter);
            QFAIL("accepted a malformed filter");
        } catch (const EDatabaseError& e) {
            QVERIFY2(!e.Message().isEmpty(), "no message");
        }
        // The old filter still holds; nothing silently matches everything.
        QCOMPARE(Column(t.get(), "ID"), QStringList({"2"}));
    }

    void caseInsensitiveNames_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::newRow("as stored") << "Risks" << "Risk id";
        QTest::newRow("upper") << "RISKS" << "RISK ID";
        QTest::newRow("lower") << "risks" << "risk Id";
    }
    void caseInsensitiveNames() {
        QFETCH(QString, table);
        QFETCH(QString, field);
        TTestDatabase db;
        db.Create("Risks", {{"Risk id", TFieldType::ftAutoInc}, {"Name", TFieldType::ftString, 50}});
        db.Exec("INSERT INTO Risks (Name) VALUES ('Age')");
        // The table name, the order field, the Locate field and the bracketed filter name all
        // match whatever their case.
        auto t = OpenTable(db, table, field);
        QCOMPARE(t->FieldByName(field)->AsInteger(), 1);
        QVERIFY(t->Locate(field, 1));
        t->SetFilter(QString("[%1] = 1").arg(field));
        t->SetFiltered(true);
        QCOMPARE(t->RecordCount(), 1);
    }

    void keyViolation_data() {
        QTest::addColumn<bool>("memory");
        QTest::newRow("table") << false;
        QTest::newRow("memory with write-back") << true;
    }
    void keyViolation() {
        QFETCH(bool, memory);
        TTestDatabase db;
        db.FillPatients();
        TEither e(db, "Patient", memory);
        e.DataSet->Open();
        e.DataSet->Append();
        // Birth date 1960-04-02 with sequence 0002 is Dahl's key, as indexName finds, so this post
        // breaks the key.
        e.DataSet->FieldByName("Birth date")->SetAsDateTime(EncodeDate(1960, 4, 2));
        e.DataSet->FieldByName("Sequence id")->SetAsString("0002");
        e.DataSet->FieldByName("Export")->SetAsBoolean(false);
        e.DataSet->FieldByName("Test")->SetAsBoolean(false);
        try {
            e.Post();
            QFAIL("a second patient with the same key was stored");
        } catch (const EDatabaseError& error) {
            QCOMPARE(error.Message(), QString("Key violation."));
        }
        // The table keeps its insert open; the in-memory dataset has posted locally and keeps its
        // change pending for a later write-back.
        if (!memory)
            QCOMPARE(e.DataSet->State(), TDataSetState::dsInsert); // the typed row is kept
        else
            QCOMPARE(e.Client->ChangeCount(), 1); // the change is kept, not lost
        auto check = OpenTable(db, "Patient");
        QCOMPARE(check->RecordCount(), 3);
    }

    void indexName() {
        TTestDatabase db;
        db.FillPatients();
        auto t = OpenTable(db, "Patient");
        // DEFAULT_ORDER orders by birth date then sequence id: Ek comes last, and FindKey takes a
        // value for each field.
        t->SetIndexName("DEFAULT_ORDER");
        QCOMPARE(t->OrderFieldNames(), QStringList({"Birth date", "Sequence id"}));
        t->Last();
        QCOMPARE(t->FieldByName("Last name")->AsString(), QString("Ek"));
        QVERIFY(t->FindKey({EncodeDate(1960, 4, 2), "0002"}));
        QCOMPARE(t->FieldByName("Last name")->AsString(), QString("Dahl"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, t->SetIndexName("NoSuchIndex"));
        // Setting order fields clears the index name.
        t->SetIndexFieldNames("Last name");
        QVERIFY(t->IndexName().isEmpty());
        // A one-field index named after its field, as the older stores kept it.
        for (bool memory : {false, true}) {
            TEither e(db, "Journal", memory);
            // A one-field index can be named by its field; an unknown index name raises on both
            // kinds.
            e.DataSet->SetIndexName("Patient id");
            e.DataSet->Open();
            QCOMPARE(e.DataSet->OrderFieldNames(), QStringList({"Patient id"}));
            QCOMPARE(Column(e.DataSet, "Patient id").join(' '), QString("1 1 1 2"));
            QVERIFY(e.DataSet->FindKey({2}));
            QCOMPARE(e.DataSet->FieldByName("Journal id")->AsInteger(), 20);
            QVERIFY_THROWS_EXCEPTION(EDatabaseError, e.DataSet->SetIndexName("Doctor id"));
        }
    }

    void autoCalcFields_data() {
        QTest::addColumn<bool>("autoCalc");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void autoCalcFields() {
        QFETCH(bool, autoCalc);
        TTestDatabase db;
        db.FillPatients();
        TTable t;
        t.SetDatabaseName(db.Name());
        t.SetTableName("Patient");
        new TAutoIncField(&t, "Patient id");
        new TStringField(&t, "Last name", 30);
        new TStringField(&t, "Upper", 30, TFieldKind::fkCalculated);
        int calcs = 0;
        t.OnCalcFields = [&](TDataSet* ds) {
            ++calcs;
            ds->FieldByName("Upper")->SetAsString(ds->FieldByName("Last name")->AsString().toUpper());
        };
        t.Open();
        // AutoCalcFields is set after Open, and calcs is reset after Edit so only the field
        // change's calculations count; with it off the old BERG stays until Post.
        t.SetAutoCalcFields(autoCalc);
        t.Edit();
        calcs = 0;
        t.FieldByName("Last name")->SetAsString("Borg");
        QCOMPARE(calcs, autoCalc ? 1 : 0);
        QCOMPARE(t.FieldByName("Upper")->AsString(), QString(autoCalc ? "BORG" : "BERG"));
        t.Post(); // a row read again is calculated either way
        QCOMPARE(t.FieldByName("Upper")->AsString(), QString("BORG"));
    }

    // A detail held whole shows its master's range in order; the view of a
    // range shown before, and every view after a change of the rows, the
    // filter or the order, is what a look at every row gives.
    void masterRangeOfARowsInOrder() {
        TClientDataSet groups;
        groups.CreateDataSet({{"Group", TFieldType::ftInteger}});
        for (int g : {0, 1, 2}) {
            groups.Append();
            groups.FieldByName("Group")->SetAsInteger(g);
            groups.Post();
        }
        TDataSource source;
        source.SetDataSet(&groups);
        TClientDataSet rows;
        rows.CreateDataSet({{"Seq", TFieldType::ftInteger},
                            {"Group", TFieldType::ftInteger},
                            {"Age", TFieldType::ftInteger},
                            {"Kind", TFieldType::ftInteger}});
        // Stored out of order, ages repeating: equal keys keep their stored order.
        for (int i = 0; i < 120; ++i) {
            rows.Append();
            rows.FieldByName("Seq")->SetAsInteger(i);
            rows.FieldByName("Group")->SetAsInteger((i * 7) % 3);
            rows.FieldByName("Age")->SetAsInteger(40 + (i * 13) % 17);
            rows.FieldByName("Kind")->SetAsInteger(i % 4);
            rows.Post();
        }
        rows.SetIndexFieldNames("Group;Age");
        rows.SetFilter("Kind = 1 or Kind = 2");
        rows.SetFiltered(true);
        rows.SetMasterFields("Group");
        rows.SetMasterSource(&source);
        QString filter = "Kind = 1 or Kind = 2";
        QString order = "Age";
        // Rebuilds the view from the raw packet (values: Seq, Group, Age, Kind): rows of the
        // current group that pass the test's filter, stably sorted on the order's second field, so
        // equal keys keep their stored order.
        const auto expected = [&] {
            struct TRow {
                int Seq, Age, Kind, At;
            };
            QList<TRow> kept;
            const TDataPacket packet = rows.Data();
            for (int at = 0; at < packet.Rows.size(); ++at) {
                const QVector<QVariant>& v = packet.Rows[at].Values;
                const int kind = v[3].toInt();
                // Models only the filters this test sets: Kind 1 or 2, Kind = 3, or none when
                // empty.
                const bool passes = filter.isEmpty() || (filter.startsWith("Kind = 1") ? kind == 1 || kind == 2 : kind == 3);
                if (v[1].toInt() == groups.FieldByName("Group")->AsInteger() && passes)
                    kept.append({v[0].toInt(), v[order == "Age" ? 2 : 3].toInt(), kind, at});
            }
            std::stable_sort(kept.begin(), kept.end(), [](const TRow& a, const TRow& b) { return a.Age < b.Age; });
            QStringList seqs;
            for (const TRow& row : kept)
                seqs << QString::number(row.Seq);
            return seqs;
        };
        // Visits every group, then group 1 again, comparing the detail's Seq column with the model
        // each time.
        const auto check = [&](const char* step) {
            for (int g = 0; g < 3; ++g) {
                QVERIFY(groups.Locate("Group", g));
                QVERIFY2(Column(&rows, "Seq") == expected(), step);
            }
            QVERIFY(groups.Locate("Group", 1)); // back to a range seen before
            QVERIFY2(Column(&rows, "Seq") == expected(), step);
        };
        check("first views");
        QVERIFY(groups.Locate("Group", 1));
        // Seq 1 has group 7%3 = 1; moving it to group 0 must take it from this view and put it in
        // group 0's.
        QVERIFY(rows.Locate("Seq", 1));
        rows.Edit();
        rows.FieldByName("Group")->SetAsInteger(0); // leaves the range
        rows.Post();
        check("a row moved to another range");
        rows.Append();
        rows.FieldByName("Seq")->SetAsInteger(500);
        // Age 1 is below every stored age, 40 to 56, so the row comes first in its range.
        rows.FieldByName("Age")->SetAsInteger(1);
        rows.FieldByName("Kind")->SetAsInteger(1);
        rows.Post();
        check("a row added");
        QVERIFY(groups.Locate("Group", 2));
        // The last row of group 2's range is deleted.
        rows.Last();
        rows.Delete();
        check("a row deleted");
        filter = "Kind = 3";
        rows.SetFilter(filter);
        check("another filter");
        // The model treats an empty filter as none, matching SetFiltered(false).
        filter.clear();
        rows.SetFiltered(false);
        check("no filter");
        // The model's second sort key becomes Kind to match the Group;Kind order.
        order = "Kind";
        rows.SetIndexFieldNames("Group;Kind");
        check("another order");
    }

    // Rows read, aside or by a move, compute their calculated fields once
    // one is read: readers of the stored values alone never run the
    // handler, and each row read shows its own values.
    void calculatedFieldsOfRowsReadAside() {
        TClientDataSet t;
        // Fields made before CreateDataSet: Value is data, Twice and Label are calculated.
        new TIntegerField(&t, "Value");
        new TIntegerField(&t, "Twice", TFieldKind::fkCalculated);
        new TStringField(&t, "Label", 20, TFieldKind::fkCalculated);
        int calcs = 0;
        bool fail = false;
        t.OnCalcFields = [&](TDataSet* ds) {
            ++calcs;
            if (fail)
                throw Exception("no calculation now");
            ds->FieldByName("Twice")->SetAsInteger(ds->FieldByName("Value")->AsInteger() * 2);
            // A handler reads what it set already.
            ds->FieldByName("Label")->SetAsString("x" + ds->FieldByName("Twice")->AsString());
        };
        t.CreateDataSet({{"Value", TFieldType::ftInteger}});
        for (int v : {1, 2, 3}) {
            t.Append();
            t.FieldByName("Value")->SetAsInteger(v);
            t.Post();
        }
        t.First();
        // Reading Label on the first row runs the handler: 1 doubled is 2, giving x2.
        QCOMPARE(t.FieldByName("Label")->AsString(), QString("x2"));
        calcs = 0;
        // With fail set the handler throws, so reading stored values with Column must not call it
        // and calcs stays 0.
        fail = true;
        QCOMPARE(Column(&t, "Value"), QStringList({"1", "2", "3"}));
        QCOMPARE(calcs, 0);
        // Reading a calculated field of row 1 aside runs the handler, and its exception comes out
        // of WithRecord.
        QVERIFY_THROWS_EXCEPTION(Exception, t.WithRecord(1, [&] { t.FieldByName("Twice")->AsInteger(); }));
        fail = false;
        calcs = 0;
        QStringList seen;
        // Each row i yields three entries: its Twice and Label, row 2-i's Label read nested, and
        // its own Label again; row 0 gives 2x2, x6, x2. Three outer and three nested reads make
        // six calculations.
        for (int i = 0; i < t.RecordCount(); ++i)
            t.WithRecord(i, [&] {
                seen << t.FieldByName("Twice")->AsString() + t.FieldByName("Label")->AsString();
                // Another row read meanwhile has its own values; this one's stay.
                t.WithRecord(2 - i, [&] { seen << t.FieldByName("Label")->AsString(); });
                seen << t.FieldByName("Label")->AsString();
            });
        QCOMPARE(seen, QStringList({"2x2", "x6", "x2", "4x4", "x4", "x4", "6x6", "x2", "x6"}));
        QCOMPARE(calcs, 6);
        // After the reads aside the current first row shows its own x2 again.
        QCOMPARE(t.FieldByName("Label")->AsString(), QString("x2")); // the current row as it was
        // Moves alone compute nothing; the row reached shows its own values.
        calcs = 0;
        // Next and Last compute nothing; the first read of Label on the last row computes once,
        // giving x6.
        t.Next();
        t.Last();
        QCOMPARE(calcs, 0);
        QCOMPARE(t.FieldByName("Label")->AsString(), QString("x6"));
        QCOMPARE(calcs, 1);
    }

    // Fields found by name follow the fields as they come and go.
    void fieldsByNameFollowTheFields() {
        TClientDataSet t;
        auto* value = new TIntegerField(&t, "Value");
        auto* label = new TStringField(&t, "Label", 20, TFieldKind::fkCalculated);
        // Fields are found whatever the case of the name.
        QCOMPARE(t.FindField("value"), value);
        QCOMPARE(t.FindField("LABEL"), label);
        QCOMPARE(t.FindField("Missing"), nullptr);
        // Deleting a field drops it from the search at once, and a new field under the same name
        // is found instead.
        delete label;
        QCOMPARE(t.FindField("LABEL"), nullptr);
        auto* again = new TStringField(&t, "label", 20, TFieldKind::fkCalculated);
        QCOMPARE(t.FindField("LABEL"), again);
        auto* missing = new TIntegerField(&t, "Missing", TFieldKind::fkCalculated);
        QCOMPARE(t.FindField("Missing"), missing);
        // Two names differing in case: the first in field order is found.
        auto* upper = new TIntegerField(&t, "VALUE", TFieldKind::fkCalculated);
        QCOMPARE(t.FindField("Value"), value);
        upper->SetIndex(0);
        QCOMPARE(t.FindField("Value"), upper);
        delete upper;
        delete missing;
        // A lookup names its fields as texts: a field made anew under a
        // name is the one read.
        t.OnCalcFields = [](TDataSet* ds) { ds->FieldByName("Label")->SetAsString("L" + ds->FieldByName("Value")->AsString()); };
        t.CreateDataSet({{"Value", TFieldType::ftInteger}});
        t.Append();
        value->SetAsInteger(5);
        t.Post();
        // Lookup gives the values of Value and Label for the row whose Value is 5.
        QCOMPARE(t.Lookup("value", 5, "Value;Label").toList(), QVariantList({5, "L5"}));
        // After closing, Label is deleted and made anew with a new handler; the next Lookup must
        // read the new field, giving N5, not L5.
        t.Close();
        delete again;
        new TStringField(&t, "Label", 20, TFieldKind::fkCalculated);
        t.OnCalcFields = [](TDataSet* ds) { ds->FieldByName("Label")->SetAsString("N" + ds->FieldByName("Value")->AsString()); };
        t.CreateDataSet({{"Value", TFieldType::ftInteger}});
        t.Append();
        t.FieldByName("Value")->SetAsInteger(5);
        t.Post();
        QCOMPARE(t.Lookup("value", 5, "Value;Label").toList(), QVariantList({5, "N5"}));
    }

    void dataSourceEventsAndSuspension() {
        TTestDatabase db;
        db.FillPatients();
        auto t = OpenTable(db, "Patient");
        TDataSource source;
        QStringList log;
        source.OnDataChange = [&](QObject*, TField* f) { log << (f ? "field " + f->FieldName() : QString("data")); };
        source.OnStateChange = [&](QObject*) { log << "state"; };
        source.SetDataSet(t.get());
        log.clear();
        t->Next();
        t->Edit();
        t->FieldByName("Last name")->SetAsString("X");
        t->Cancel();
        // The events in order for Next, Edit, the field change and Cancel; only the field change
        // names its field.
        QCOMPARE(log, QStringList({"data", "state", "data", "field Last name", "state", "data"}));
        log.clear();
        // Suspensions nest: two disables need two enables, and nothing reaches the source in
        // between; on resuming it gets one state and data pair, with the cursor where Next then
        // Prior left it, row 2.
        t->DisableControls();
        t->DisableControls();
        t->Next();
        t->EnableControls();
        t->Prior();
        QVERIFY(log.isEmpty()); // still suspended: the calls nest
        t->EnableControls();
        QCOMPARE(log, QStringList({"state", "data"})); // resumed as a whole
        QCOMPARE(t->RecNo(), 2);
    }

    void destroyingSourceCallsNoHandler() {
        // The window that owns a data source frees its handlers' state first.
        TTestDatabase db;
        db.FillPatients();
        auto t = OpenTable(db, "Patient");
        int calls = 0;
        auto source = std::make_unique<TDataSource>();
        source->SetDataSet(t.get());
        source->OnStateChange = [&](QObject*) { ++calls; };
        source->OnDataChange = [&](QObject*, TField*) { ++calls; };
        // The source is destroyed while the table lives; no handler may run then, nor when the
        // table moves afterwards.
        source.reset();
        QCOMPARE(calls, 0);
        t->Next(); // the dataset no longer knows the source
        QCOMPARE(calls, 0);
    }

    void detailFollowsAfterSuspension() {
        TTestDatabase db;
        db.FillPatients();
        auto patients = OpenTable(db, "Patient");
        TDataSource source;
        source.SetDataSet(patients.get());
        TTable journal;
        journal.SetDatabaseName(db.Name());
        journal.SetTableName("Journal");
        journal.SetIndexFieldNames("Patient id;Date");
        journal.SetMasterFields("Patient id");
        journal.SetMasterSource(&source);
        journal.Open();
        {
            // While the master is suspended the detail keeps patient 1's three rows; when the
            // scope ends it follows to patient 2's one row.
            TDisableControlsScope scope(patients.get());
            patients->Next();
            QCOMPARE(journal.RecordCount(), 3); // not followed while suspended
        }
        QCOMPARE(journal.RecordCount(), 1);
    }

    void gridModel() {
        TTestDatabase db;
        db.FillPatients();
        auto t = OpenTable(db, "Patient");
        // With Identity hidden the model has seven columns: 4 is Last name, 1 the birth date and 3
        // the first name.
        t->FieldByName("Identity")->SetVisible(false);
        TDataSource source;
        source.SetDataSet(t.get());
        TDataSetModel model;
        model.SetDataSource(&source);
        QSignalSpy current(&model, &TDataSetModel::currentRowChanged);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 7);
        QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QString("Last name"));
        QCOMPARE(model.data(model.index(2, 4)).toString(), QString("Ek"));
        QCOMPARE(model.data(model.index(1, 1)).toString(), QString("02-04-1960"));
        // Reading cells of other rows leaves the cursor on row 1, and moving it signals
        // currentRowChanged once.
        QCOMPARE(t->RecNo(), 1); // reading other rows leaves the cursor
        t->Next();
        QCOMPARE(model.CurrentRow(), 1);
        QCOMPARE(current.count(), 1);
        // setData on row 3 moves the cursor there and starts an edit; the new value shows after
        // Post.
        QVERIFY(model.setData(model.index(2, 4), "Eklund"));
        QCOMPARE(t->RecNo(), 3);
        QCOMPARE(t->State(), TDataSetState::dsEdit);
        t->Post();
        QCOMPARE(model.data(model.index(2, 4)).toString(), QString("Eklund"));
        // The auto-increment column is not editable.
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable)); // auto-increment
        t->Insert();
        // An inserted row shows as a fourth row until Cancel removes it.
        QCOMPARE(model.rowCount(), 4);
        t->Cancel();
        QCOMPARE(model.rowCount(), 3);
        // A text handler that fails shows an empty cell; nothing crosses the view.
        t->FieldByName("First name")->OnGetText = [](TField* f, QString& text, bool) {
            if (f->AsString() == "Bo")
                throw EConvertError("no text");
            text = f->AsString();
        };
        QCOMPARE(model.data(model.index(1, 3)).toString(), QString());
        QCOMPARE(model.data(model.index(0, 3)).toString(), QString("Anna"));
    }
};

TAVLO_TEST(TestDataSet);
#include "tst_DataSet.moc"
