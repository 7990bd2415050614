/*
 * Tests the database setup: building the two SQLite databases from seed scripts on a first start,
 * reusing them later, migrating older files to the current schema version, refusing newer or
 * inconsistent files, keeping the data folder and files private under any umask, and splitting SQL
 * scripts into statements. TAliasRedirect points the session's aliases at a temporary folder so
 * the store's own calls work on files the test owns. TPlainFile and TSeed read those files through
 * separate QtSql connections and turn schema and content into strings, so a migrated file and a
 * fresh one compare line by line. Scoped blocks close each plain connection before the store's
 * functions work on the same file again.
 */
#include "BvExpr.h"
#include "BvExprSource.h"
#include "DatabaseSetup.h"
#include "PrivateFiles.h"
#include "MorlenTables.h"
#include "TableStore.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Points the two database aliases into a folder of the test's own for its
// lifetime, as the alias file in the user's data folder would.
struct TAliasRedirect {
    // The folder is removed with the object, taking both databases with it. Dir must stay declared
    // before Folder: members are built in declaration order, and Folder's initializer reads
    // Dir.path().
    QTemporaryDir Dir;
    // The aliases' parameters as they were before the redirect, put back by the destructor.
    QStringList SavedCalc, SavedPatients;
    QString Folder;
    // With an empty subFolder the databases go straight into the temporary folder. With a name,
    // the path is only computed here and not created, so a test can create it first with the
    // rights it wants.
    explicit TAliasRedirect(const QString& subFolder = QString())
        : Folder(subFolder.isEmpty() ? Dir.path() : QDir(Dir.path()).filePath(subFolder)) {
        // Read before AddAlias overwrites them, so the destructor can restore the user's settings.
        Session().GetAliasParams(ApplicationAliasName, SavedCalc);
        Session().GetAliasParams(PatientAliasName, SavedPatients);
        // Both aliases share one folder and differ only in the database file name.
        Session().AddAlias(ApplicationAliasName, {"TYPE=SQLITE", "PATH=" + Folder, "DATABASE NAME=TavloCalc.db"});
        Session().AddAlias(PatientAliasName, {"TYPE=SQLITE", "PATH=" + Folder, "DATABASE NAME=TavloPatients.db"});
    }
    ~TAliasRedirect() {
        Session().AddAlias(ApplicationAliasName, SavedCalc);
        Session().AddAlias(PatientAliasName, SavedPatients);
    }
    // Joins a file name to the redirected folder, e.g. "TavloCalc.db" becomes
    // "<temp>/TavloCalc.db" or "<temp>/data/TavloCalc.db".
    QString File(const QString& name) const { return QDir(Folder).filePath(name); }
};

// Opens a TDatabase under the given name and alias and hands over ownership. Tables then name that
// database, so the tests keep the returned object alive while those tables are open.
std::unique_ptr<TDatabase> Connect(const QString& databaseName, const QString& alias) {
    auto db = std::make_unique<TDatabase>();
    db->SetDatabaseName(databaseName);
    db->SetAliasName(alias);
    db->Params << "PASSWORD=secret";
    db->Open();
    return db;
}

// A field's kind as the schema tables write it: "text50", "memo", "int",
// with "!" when the field is required.
QString KindOf(const TField* field) {
    // For a string field the size is part of the kind: a 50-character field gives "text50", and
    // "text50!" when it is also required.
    QString kind;
    switch (field->DataType()) {
    case TFieldType::ftAutoInc: kind = "auto"; break;
    case TFieldType::ftInteger: kind = "int"; break;
    case TFieldType::ftSmallint: kind = "small"; break;
    case TFieldType::ftFloat: kind = "float"; break;
    case TFieldType::ftBoolean: kind = "logical"; break;
    case TFieldType::ftDateTime: kind = "datetime"; break;
    case TFieldType::ftMemo: kind = "memo"; break;
    case TFieldType::ftString: kind = "text" + QString::number(field->Size()); break;
    // Any type the schema lists do not use becomes "other", so an unexpected column type shows up
    // as a mismatch and not as a match.
    default: kind = "other"; break;
    }
    // Required is checked after the switch, so the "!" applies to every kind alike, e.g.
    // "logical!" for a required boolean.
    return field->Required() ? kind + '!' : kind;
}

// Walks the dataset from First to Eof and collects one field as strings in dataset order. The
// dataset is left at Eof, and an empty dataset gives an empty list.
QStringList ColumnOf(TDataSet* ds, const QString& field) {
    QStringList values;
    for (ds->First(); !ds->Eof(); ds->Next())
        values << ds->FieldByName(field)->AsString();
    return values;
}

// The application database as a first start makes it, read with plain SQL:
// made once for all the cases that look at the seed.
class TSeed {
public:
    // The seed is built on the first call only, and the function-local static keeps it, with its
    // temporary folder and connection, until the program ends. Every case that reads the seed
    // shares this one file.
    static TSeed& Instance() {
        static TSeed seed;
        return seed;
    }
    // Each row's values joined by blanks, the rows by ";".
    QString Rows(const QString& sql) {
        // Runs on the named connection opened in the constructor. A failing statement returns
        // "failed: " and the SQL, so a comparison shows which query broke.
        QSqlQuery query(QSqlDatabase::database(Connection));
        if (!query.exec(sql))
            return "failed: " + sql;
        QStringList rows;
        while (query.next()) {
            QStringList values;
            // Values join with single blanks, so an empty value leaves a doubled blank: the
            // smoking row reads "3 Smoking 1 2  ", with an empty unit name and an empty dependent
            // field.
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
            rows << values.join(' ');
        }
        return rows.join(';');
    }

private:
    // A fixed name that differs from the "tavlo-plain-" names TPlainFile uses, so the two kinds of
    // connection never replace each other.
    static constexpr const char* Connection = "tavlo-seed-test";
    QTemporaryDir Dir;
    TSeed() {
        // The file lies in Dir, which lives as long as the singleton.
        const QString file = QDir(Dir.path()).filePath("TavloCalc.db");
        // Built by the same function a first start uses, from the application seed script.
        CreateDatabaseFile(file, SeedFileName(ApplicationSeedName));
        // The connection is never removed: the singleton lives to the end of the run.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", Connection);
        db.setDatabaseName(file);
        db.open();
    }
};


// A plain SQLite connection to one file, for looking at it from outside the
// store; gone with the object.
class TPlainFile {
public:
    // Each object takes the next Counter value for its connection name, so two files can be open
    // at once, as the migration tests do with the migrated and the fresh file.
    explicit TPlainFile(const QString& fileName) : Name(QStringLiteral("tavlo-plain-%1").arg(++Counter)) {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", Name);
        db.setDatabaseName(fileName);
        // The result of open is not checked here; a file that cannot be opened shows up later as
        // "failed:" rows or error texts.
        db.open();
    }
    // Closes, then removes the connection. The handle that database() returns is a temporary that
    // is gone before removeDatabase runs, so no handle still holds the connection when it is
    // removed.
    ~TPlainFile() {
        QSqlDatabase::database(Name).close();
        QSqlDatabase::removeDatabase(Name);
    }
    // The error text, empty when it ran.
    QString Exec(const QString& sql, const QVariantList& values = {}) {
        QSqlQuery query(QSqlDatabase::database(Name));
        query.prepare(sql);
        for (const QVariant& value : values)
            query.addBindValue(value);
        return query.exec() ? QString() : query.lastError().text();
    }
    // Each row's values joined by "|" (NULL for a null), the rows by ";".
    QString Rows(const QString& sql) {
        QSqlQuery query(QSqlDatabase::database(Name));
        if (!query.exec(sql))
            return "failed: " + sql;
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.value(i).isNull() ? QString("NULL") : query.value(i).toString());
            rows << values.join('|');
        }
        return rows.join(';');
    }
    // Sorted by name, so two files with the same tables list them in the same order. The list
    // includes sqlite_sequence, which SQLite keeps for AUTOINCREMENT tables.
    QStringList Tables() { return Rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").split(';'); }
    // Every table's columns (name, declared type, not null, default, key),
    // its indexes with their columns and collations, whether it numbers its
    // rows itself.
    QStringList Schema() {
        // Gives three lines per table; comparing two of these lists compares the set of tables,
        // each column's definition, each index with its key columns and collations, and the
        // numbering mode.
        QStringList lines;
        for (const QString& table : Tables()) {
            lines << table + ": " + Rows("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(" +
                                         SqlText(table) + ")");
            lines << table + " indexes: " +
                         Rows("SELECT l.name, l.\"unique\", (SELECT group_concat(name || ' ' || coll, ',') FROM "
                              "pragma_index_xinfo(l.name) WHERE key)"
                              " FROM pragma_index_list(" + SqlText(table) + ") l ORDER BY l.name");
            // Gives 1 when the CREATE statement contains AUTOINCREMENT, else 0. With
            // AUTOINCREMENT, SQLite never hands out a number again after its row is deleted.
            lines << table + " numbers rows: " +
                         Rows("SELECT sql LIKE '%AUTOINCREMENT%' FROM sqlite_master WHERE name = " + SqlText(table));
        }
        return lines;
    }
    // Every row of every table as the program reads its values, in row order.
    QStringList Content() {
        // Rows come out in rowid order, which is the order they were inserted unless a rowid was
        // given explicitly. sqlite_sequence is sorted by table name instead, so its order does not
        // depend on which table numbered a row first.
        QStringList lines;
        for (const QString& table : Tables())
            lines << table + ": " +
                         Rows("SELECT * FROM " + QuoteName(table) +
                              (table == "sqlite_sequence" ? " ORDER BY name" : " ORDER BY rowid"));
        return lines;
    }
    int Version() { return Rows("PRAGMA user_version").toInt(); }

private:
    // Doubles each single quote inside the text: a'b becomes 'a''b'.
    static QString SqlText(const QString& text) { return "'" + QString(text).replace("'", "''") + "'"; }
    // Shared by every object in the process and never reset, so connection names stay unique for
    // the whole run.
    static inline int Counter = 0;
    QString Name;
};

// TAVLO_TEST_DIR comes from the build; fixtures are the SQL scripts of older file versions.
QString Fixture(const QString& name) { return QString(TAVLO_TEST_DIR) + "/fixtures/" + name; }

// A file as the previous program made it at first start: the script of that
// time, which set no schema version.
// The content line of an older file's colour bands as the migration leaves
// them: each band in scale 0, without an Upper.
QString WithBandScale(const QString& line) {
    // Other tables' lines and an empty Colors table pass unchanged. Splitting "Colors: " would
    // make one empty row, which would then gain a false "|0|NULL".
    if (!line.startsWith("Colors: ") || line == "Colors: ")
        return line;
    // mid(8) skips the eight characters of "Colors: ". A row "1|5|Low|255" becomes
    // "1|5|Low|255|0|NULL", with the two new columns last, as the migrated table has them.
    QStringList rows = line.mid(8).split(';');
    for (QString& row : rows)
        row += "|0|NULL";
    return "Colors: " + rows.join(';');
}

QString OldFile(const QTemporaryDir& dir, const QString& fixture) {
    // The database sits next to the script's name: "TavloCalc-v0.sql" becomes
    // "<dir>/TavloCalc-v0.db".
    const QString file = QDir(dir.path()).filePath(QString(fixture).replace(".sql", ".db"));
    // Builds the old file with the same function a first start uses, but from the fixture script,
    // so the file's version is whatever that script sets.
    CreateDatabaseFile(file, Fixture(fixture));
    return file;
}

// The rights of a path in octal ("600").
QString Permissions(const QString& path) {
    // Only the nine rights bits are kept and printed in base 8: a mode of 0100644 prints "644". A
    // path that stat cannot reach gives "missing", which never equals a rights string.
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return "missing";
    return QString::number(info.st_mode & 0777, 8);
}

// The process's umask for the object's lifetime.
struct TUmask {
    mode_t Saved;
    explicit TUmask(mode_t mask) : Saved(::umask(mask)) {}
    ~TUmask() { ::umask(Saved); }
};
} // namespace

// Qt Test runs each private slot as a test case; a slot named with "_data" supplies the rows of
// the slot with the same base name.
class TestDatabaseSetup : public QObject {
    Q_OBJECT
private slots:
    void firstStartCreatesBothDatabases() {
        TAliasRedirect folder;
        // Returns the paths it created, application database first, then patients.
        const QStringList created = CreateMissingDatabases();
        QCOMPARE(created, QStringList({folder.File("TavloCalc.db"), folder.File("TavloPatients.db")}));
        // The database is built under a temporary ".creating" name first; nothing of that name may
        // be left next to it after a successful build.
        QVERIFY(!QFile::exists(folder.File("TavloCalc.db.creating")));

        // Kept open for the rest of the case: the tables below find the database by the name
        // "ApplicationAlias".
        auto calc = Connect("ApplicationAlias", ApplicationAliasName);
        TMlRiskTable risks;
        risks.SetDatabaseName("ApplicationAlias");
        risks.SetTableName("Risks");
        risks.SetIndexFieldNames("Risk id");
        risks.Open();
        // Ordered by "Risk id", so this lists the ids in ascending order; they jump from 9 to 19
        // and then to 33.
        QCOMPARE(ColumnOf(&risks, "Risk id"), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "19", "33", "34", "35", "36"}));
        // The seed names this factor "Diabetes", so the lookup here matches a lower-case spelling
        // of it.
        QCOMPARE(risks.RiskIdByName("diabetes"), 7);

        TMlTable general;
        general.SetDatabaseName("ApplicationAlias");
        general.SetTableName("General");
        general.Open();
        QCOMPARE(general.RecordCount(), 1);
        // General holds exactly one row; the seed test checks these values as well.
        QCOMPARE(general.FieldByName("Version")->AsInteger(), 1);
        QCOMPARE(general.FieldByName("Prediction")->AsString(), QString("5,10"));
        QCOMPARE(general.FieldByName("Absolute max")->AsFloat(), 40.0);

        // Both variants of the model, read through the switch.
        TMlSwitch sw;
        // With SetDiabetes(true) the table reads "Risks" followed by the second suffix, as the
        // next lines show; each variant must be non-empty.
        sw.SetSuffix1("_P");
        sw.SetSuffix2("_D");
        TMlRiskTable calcRisks;
        calcRisks.SetDatabaseName("ApplicationAlias");
        calcRisks.SetTableName("Risks");
        calcRisks.SetDiabetesDependant(true);
        calcRisks.SetSwitch(&sw);
        calcRisks.Open();
        QVERIFY(!calcRisks.IsEmpty());
        sw.SetDiabetes(true);
        QCOMPARE(calcRisks.SourceTable()->TableName(), QString("Risks_D"));
        QVERIFY(!calcRisks.IsEmpty());

        auto patients = Connect("PatientAlias", PatientAliasName);
        // A new patient database holds no patients, journals or doctors.
        for (const QString table : {"Patient", "Journal", "Base", "Exam", "Doctors"}) {
            TTable t;
            t.SetDatabaseName("PatientAlias");
            t.SetTableName(table);
            t.Open();
            QVERIFY2(t.IsEmpty(), qPrintable(table));
        }
    }

    // Every table of both databases opens as the modules read it: its
    // columns (in any order) with their kind, size and required flag
    // ("text50", "memo", "logical!" for a required one), its first field an
    // auto-increment where the store numbers the rows, and the orders and
    // filters of the modules. Table names compare without regard to case.
    void everyTableOpensAsTheModulesReadIt_data() {
        // One row per table as a module opens it: the database name, the table name as written
        // there, the index order, the filter, the expected columns as "Name=kind", and whether the
        // first field is auto-increment.
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("autoInc");
        const QString app = "ApplicationAlias", patients = "PatientAlias";
        // The lists below are shared by tables that have the same layout, e.g. Risks_P and Risks_D
        // both use modelRisks.
        const QStringList risks{"Risk id=auto",     "Name=text50",        "Obsolete=logical", "Group=small",
                                "Type=small",       "Color=int",          "Default=text50",   "Decimals=small",
                                "Dependent=text100", "Expression=memo",   "Adjust=memo",      "Min=float",
                                "Max=float",        "UnitCategory=text30", "UnitName=text15"};
        const QStringList modelRisks{"Risk id=int",     "Active=logical!", "Visible=logical!",      "Enabled=logical",
                                     "Expression=memo", "Adjust=memo",     "NotUsedInCalc=logical", "CalcID=int"};
        const QStringList values{"Value id=auto", "Risk id=int", "Type=small", "Value=float", "CalcID=int"};
        const QStringList baseline{"BaselineId=auto", "Group=int", "Age=float", "Value=float", "CalcID=int"};
        const QStringList groups{"Group=int", "Name=text50"};
        const QStringList compose{"Compose id=auto", "Country id=int", "Name=text100", "Type=small", "Expression=memo"};
        const QStringList country{"Country id=auto",       "Name=text50",          "BirthDateFormat=text15",
                                  "PatientIdValidation=text20", "PatientIdAutoNumber=logical", "PredictionYears=small",
                                  "Separator name=text1",  "ISOLanguage=text5",    "CalcID=int",
                                  "Program title=text40",  "Splash title=text40",  "Print title=text40",
                                  "SplashMessage=memo",    "AboutMessage=memo",    "ScaleFactor=small",
                                  "HelpFile=text20",       "Enabled=logical"};
        const QStringList names{"Country id=int", "Risk id=int", "Type=int", "Name=text50"};
        const QStringList patient{"Patient id=auto",  "Identity=text20",   "Auto=int",
                                  "Birth date=datetime!", "Sequence id=text4", "First name=text30",
                                  "Last name=text30", "Export=logical!",   "Test=logical!"};
        // Adds one data row with its tag; it only shortens the calls below.
        const auto row = [](const char* tag, const QString& db, const QString& table, const QString& order,
                            const QString& filter, const QStringList& columns, bool autoInc) {
            QTest::newRow(tag) << db << table << order << filter << columns << autoInc;
        };
        row("Risks", app, "Risks", "", "", risks, true);
        // The upper-case and lower-case spellings must open the same table as "Risks".
        row("RISKS", app, "RISKS", "", "", risks, true);
        row("risks", app, "risks", "", "", risks, true);
        row("Risks_P", app, "Risks_P", "CalcID;Risk id", "", modelRisks, false);
        row("Risks_D", app, "Risks_D", "CalcID;Risk id", "", modelRisks, false);
        row("Values_P", app, "Values_P", "CalcID;Risk Id;Type;Value id", "Type = 1", values, true);
        row("Values_D", app, "Values_D", "CalcID;Risk Id;Type;Value id", "Type = 1", values, true);
        row("Baseline_P", app, "Baseline_P", "Group;Age", "CalcID = 1", baseline, true);
        row("Baseline_D", app, "Baseline_D", "Group;Age", "CalcID = 1", baseline, true);
        row("Group_P", app, "Group_P", "", "", groups, false);
        row("Group_D", app, "Group_D", "", "", groups, false);
        row("CalcModel", app, "CalcModel", "CalcID", "", {"CalcID=int", "Description=text50"}, false);
        row("General", app, "General", "", "",
            {"Version=int", "Prediction=text50", "PrintLogo=text100", "Absolute min=float", "Absolute max=float",
             "Validation=text20"},
            false);
        row("Country", app, "Country", "", "", country, true);
        row("Names", app, "Names", "Country id", "Type = 1", names, false);
        // The same table as the "Names" row, opened with a different order, as a second module
        // uses it.
        row("NamesLookup", app, "Names", "Country id;Risk id;Type", "", names, false);
        row("Colors", app, "Colors", "Country id;Max", "",
            {"Country id=int", "Max=int", "Text=text50", "Color=int", "Scale=int", "Upper=float"},
            false);
        row("Compose_P", app, "Compose_P", "Country id;Name", "Type = 1", compose, true);
        row("Compose_D", app, "Compose_D", "Country id;Compose id", "", compose, true);
        row("ID", app, "ID", "", "", {"Name=text20", "Expression=text1000", "Pattern=text50"}, false);
        row("UNITCNV", app, "UNITCNV", "", "",
            {"Category=text30", "FromUnit=text15", "ToUnit=text15", "Expression=text255"}, false);
        row("EXCHANGE", app, "EXCHANGE", "", "Category = 'PATIENT'",
            {"Format=text30", "Category=text20", "Class=text30", "Scheme=text20", "Date format=text15",
             "Extension=text5", "Description=text100", "Enabled=logical", "OEM=logical", "Encrypted=logical",
             "Internal=logical"},
            false);
        row("SCHEME", app, "SCHEME", "Scheme;Record type;Field number", "",
            {"Scheme=text20", "Record type=text5", "Field name=text30", "Field type=text10", "Field number=int",
             "Position=int", "Length=int", "Decimals=int"},
            false);
        row("Item", app, "Item", "Name;Dose", "ID > 1", {"ID=auto", "Name=text25", "Dose=float"}, true);
        row("ItemGroup", app, "ItemGroup", "Name", "ID > 1", {"ID=auto", "Name=text25"}, true);
        row("ItemLink", app, "ItemLink", "JournalID;GroupID;ItemID", "", {"JournalID=int", "GroupID=int", "ItemID=int"},
            false);
        row("Patient", patients, "Patient", "", "", patient, true);
        // The patient table opened with the key order and the export filter, under an upper-case
        // name.
        row("PATIENT", patients, "PATIENT", "Birth date;Sequence id", "Export = True", patient, true);
        // Tagged "Journal" but opened as "JOURNAL", which again depends on names comparing without
        // regard to case.
        row("Journal", patients, "JOURNAL", "Patient id;Date;Journal id", "",
            {"Journal id=auto", "Patient id=int", "Date=datetime", "Doctor=text50", "Memo=memo", "CalcID=int"}, true);
        row("Base", patients, "Base", "Patient id;Risk id", "[Risk id] <> 7",
            {"Patient id=int", "Risk id=int", "Examination=float"}, false);
        row("Exam", patients, "Exam", "Journal id;Risk id", "",
            {"Journal id=int", "Risk id=int", "Examination=float", "Treatment=float", "Transferred=logical"}, false);
        row("Doctors", patients, "Doctors", "", "", {"Doctor id=auto", "Name=text50"}, true);
    }
    void everyTableOpensAsTheModulesReadIt() {
        QFETCH(QString, database);
        QFETCH(QString, table);
        QFETCH(QString, order);
        QFETCH(QString, filter);
        QFETCH(QStringList, columns);
        QFETCH(bool, autoInc);
        // Each data row gets fresh databases in its own temporary folder.
        TAliasRedirect folder;
        CreateMissingDatabases();
        // Picks the alias from the database name so the table finds an open database of that name.
        auto db = Connect(database, database == "PatientAlias" ? PatientAliasName : ApplicationAliasName);
        TMlTable t;
        t.SetDatabaseName(database);
        t.SetTableName(table);
        t.SetIndexFieldNames(order);
        t.SetFilter(filter);
        // Filtering is switched on only when the row gives a filter, so rows without one read
        // every record.
        t.SetFiltered(!filter.isEmpty());
        t.Open();
        QStringList fields;
        for (int i = 0; i < t.FieldCount(); ++i)
            fields << t.FieldAt(i)->FieldName() + '=' + KindOf(t.FieldAt(i));
        // Both lists are sorted without regard to case, so column order and the case of names do
        // not matter; field kinds still have to match.
        fields.sort(Qt::CaseInsensitive);
        columns.sort(Qt::CaseInsensitive);
        QCOMPARE(fields, columns);
        QCOMPARE(t.FieldAt(0)->DataType() == TFieldType::ftAutoInc, autoInc);
        // The order must be kept exactly as given, so a module that reads IndexFieldNames back
        // gets the same text.
        QCOMPARE(t.IndexFieldNames(), order);
        // Every row can be read in that order.
        int rows = 0;
        for (t.First(); !t.Eof(); t.Next())
            ++rows;
        // Counting rows by walking from First to Eof must agree with RecordCount when the order
        // and the filter are in force.
        QCOMPARE(rows, t.RecordCount());
    }

    void secondStartReusesThem() {
        TAliasRedirect folder;
        // Both files are new here, so both are created.
        QCOMPARE(CreateMissingDatabases().size(), 2);
        {
            auto patients = Connect("PatientAlias", PatientAliasName);
            // The scope closes this connection before the next call checks the files.
            patients->ExecSql("INSERT INTO Doctors (Name) VALUES ('Lind')");
        }
        // With both files present nothing is created, and the row written above is still there.
        QCOMPARE(CreateMissingDatabases(), QStringList());
        auto patients = Connect("PatientAlias", PatientAliasName);
        TTable doctors;
        doctors.SetDatabaseName("PatientAlias");
        doctors.SetTableName("Doctors");
        doctors.Open();
        QCOMPARE(ColumnOf(&doctors, "Name"), QStringList({"Lind"}));
    }

    void patientKeyIsUnique_data() {
        // The same key rule is checked once through TTable and once through TMlTable.
        QTest::addColumn<bool>("cached");
        QTest::newRow("stored table") << false;
        QTest::newRow("model table") << true;
    }
    void patientKeyIsUnique() {
        QFETCH(bool, cached);
        TAliasRedirect folder;
        CreateMissingDatabases();
        auto patients = Connect("PatientAlias", PatientAliasName);
        // Held through the TDataSet base, so the add lambda runs the same steps on either class.
        std::unique_ptr<TDataSet> table;
        if (cached) {
            auto t = std::make_unique<TMlTable>();
            t->SetDatabaseName("PatientAlias");
            t->SetTableName("Patient");
            table = std::move(t);
        } else {
            auto t = std::make_unique<TTable>();
            t->SetDatabaseName("PatientAlias");
            t->SetTableName("Patient");
            table = std::move(t);
        }
        table->Open();
        auto add = [&] {
            table->Append();
            // Birth date and sequence id form the patient key. Export and Test are required
            // booleans, so they are set for Post to succeed.
            table->FieldByName("Birth date")->SetAsDateTime(EncodeDate(1950, 3, 1));
            table->FieldByName("Sequence id")->SetAsString("0001");
            table->FieldByName("Export")->SetAsBoolean(false);
            table->FieldByName("Test")->SetAsBoolean(false);
            table->Post();
        };
        add();
        // The first patient in a new file gets number 1.
        QCOMPARE(table->FieldByName("Patient id")->AsInteger(), 1);
        try {
            add();
            QFAIL("a second patient with the same birth date and sequence id was stored");
        } catch (const EDatabaseError& error) {
            // The second Post with the same birth date and sequence id must raise EDatabaseError
            // with exactly this text.
            QCOMPARE(error.Message(), QString("Key violation."));
        }
        // Drops the record that failed to post, so the table is no longer in an append state.
        table->Cancel();
        // The first examination gets number 2: 1 is the template's.
        TTable journal;
        journal.SetDatabaseName("PatientAlias");
        journal.SetTableName("Journal");
        journal.Open();
        journal.Append();
        journal.FieldByName("Patient id")->SetAsInteger(1);
        journal.Post();
        // Journal is empty in a new file, yet the first number handed out is 2, so the file's
        // counter already stands at 1.
        QCOMPARE(journal.FieldByName("Journal id")->AsInteger(), 2);
    }

    // Long texts come back exactly as written, also those that look like
    // numbers: a MEMO column read "007" as 7 and "1e3" as 1000.
    void memoTextsAreKeptExactly_data() {
        // Every memo column of both databases, by database, table and column.
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        const QString app = "ApplicationAlias";
        QTest::newRow("Risks Expression") << app << "Risks" << "Expression";
        QTest::newRow("Risks Adjust") << app << "Risks" << "Adjust";
        QTest::newRow("Risks_P Expression") << app << "Risks_P" << "Expression";
        QTest::newRow("Risks_D Adjust") << app << "Risks_D" << "Adjust";
        QTest::newRow("Country SplashMessage") << app << "Country" << "SplashMessage";
        QTest::newRow("Country AboutMessage") << app << "Country" << "AboutMessage";
        QTest::newRow("Compose_P Expression") << app << "Compose_P" << "Expression";
        QTest::newRow("Compose_D Expression") << app << "Compose_D" << "Expression";
        QTest::newRow("Journal Memo") << "PatientAlias" << "Journal" << "Memo";
    }
    void memoTextsAreKeptExactly() {
        QFETCH(QString, database);
        QFETCH(QString, table);
        QFETCH(QString, column);
        TAliasRedirect folder;
        CreateMissingDatabases();
        // Picks the alias from the database name, as everyTableOpensAsTheModulesReadIt does.
        auto db = Connect(database, database == "PatientAlias" ? PatientAliasName : ApplicationAliasName);
        // Emptied first, so the column read back holds only the texts written here, in the order
        // they were written.
        db->ExecSql("DELETE FROM " + QuoteName(table));
        // Each text would change if stored or read as a number: leading zeros, an exponent, a long
        // number with leading zeros, a trailing zero, blanks around digits, a signed zero, a hex
        // prefix.
        const QStringList texts{"007", "1e3", "004512345678", "1.50", " 12 ", "-0", "0x1F"};
        {
            TTable t;
            t.SetDatabaseName(database);
            t.SetTableName(table);
            t.Open();
            QCOMPARE(t.FieldByName(column)->DataType(), TFieldType::ftMemo);
            for (const QString& text : texts) {
                t.Append();
                for (TField* field : t.Fields())
                    if (field->Required() && field->DataType() == TFieldType::ftBoolean)
                        field->SetAsBoolean(false);
                t.FieldByName(column)->SetAsString(text);
                t.Post();
            }
        }
        TTable t;
        t.SetDatabaseName(database);
        t.SetTableName(table);
        t.Open();
        QCOMPARE(ColumnOf(&t, column), texts);
    }

    // A file of the previous program takes the current schema in one go:
    // the same tables, columns, indexes and numbering as a new file, and
    // every row as the program read it before (a missing sequence id becomes
    // the empty one). What the old columns had already altered stays so;
    // what is written afterwards is kept exactly.
    void oldFileIsMigrated_data() {
        // Each row names the old fixture, the seed script for the fresh file, SQL run on the old
        // file before the migration, a table whose content the migration alters with its expected
        // rows (empty for none), a "Table.Column" memo to write afterwards, and
        // "insert|select|expected" for the numbering check.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("fill");
        QTest::addColumn<QString>("changedTable");
        QTest::addColumn<QString>("changedRows");
        QTest::addColumn<QString>("memo");
        QTest::addColumn<QString>("numbered");
        QTest::newRow("application database")
            << "TavloCalc-v0.sql" << ApplicationSeedName
            << QStringList{"INSERT INTO Country (Name, SplashMessage, AboutMessage) VALUES ('Norge', '007', '1e3')",
                           "INSERT INTO Country (Name, SplashMessage) VALUES ('Island', '2.5e1')",
                           "INSERT INTO Country (Name, SplashMessage, AboutMessage) VALUES ('Suomi', "
                           "'12345678901234567890', '1e20')",
                           "INSERT INTO Compose_D (\"Country id\", Name, Type, Expression) VALUES (1, 'x', 1, "
                           "'Result := ''1.50''')",
                           "UPDATE Risks SET Adjust = '0.125' WHERE \"Risk id\" = 33",
                           "DELETE FROM Country WHERE Name = 'Island'"}
            << "" << "" << "Country.SplashMessage"
            << "INSERT INTO Country (Name) VALUES ('Sverige')|SELECT max(\"Country id\") FROM Country|6";
        QTest::newRow("patient database")
            << "TavloPatients-v0.sql" << PatientSeedName
            << QStringList{"INSERT INTO Patient (\"Birth date\", \"Sequence id\", \"Last name\", Export, Test) VALUES "
                           "(20000, NULL, 'Ask', 0, 0), (20000, '0001', 'Bo', 1, 0), (20001, '', 'Cai', 0, 1), "
                           "(20002, NULL, 'Dan', 0, 0), (20003, '0002', 'Eik', 0, 0)",
                           "DELETE FROM Patient WHERE \"Last name\" = 'Eik'",
                           "INSERT INTO Journal (\"Patient id\", Date, Doctor, Memo) VALUES (1, 45000, 'Lind', "
                           "'004512345678'), (1, 45001.5, NULL, '1e3'), (2, 45002, 'Lind', 'BT 120/80')",
                           "INSERT INTO Base VALUES (1, 8, 180.5)", "INSERT INTO Exam VALUES (2, 1, 120, 110, 1)",
                           "INSERT INTO Doctors (Name) VALUES ('Lind')"}
            << "Patient"
            << "1|NULL|NULL|20000||NULL|Ask|0|0;2|NULL|NULL|20000|0001|NULL|Bo|1|0;3|NULL|NULL|20001||NULL|Cai|0|1;"
               "4|NULL|NULL|20002||NULL|Dan|0|0"
            << "Journal.Memo"
            << "INSERT INTO Patient (\"Birth date\", Export, Test) VALUES (1, 0, 0)|SELECT max(\"Patient id\") FROM "
               "Patient|6";
    }
    void oldFileIsMigrated() {
        QFETCH(QString, fixture);
        QFETCH(QString, script);
        QFETCH(QStringList, fill);
        QFETCH(QString, changedTable);
        QFETCH(QString, changedRows);
        QFETCH(QString, memo);
        QFETCH(QString, numbered);
        QTemporaryDir dir;
        const QString file = OldFile(dir, fixture);
        QStringList before;
        {
            // The old file carries no schema version. Every fill statement must run, and the
            // content is taken after it, so migration is compared against the file as the user had
            // it.
            TPlainFile old(file);
            QCOMPARE(old.Version(), 0);
            for (const QString& sql : fill)
                QCOMPARE(old.Exec(sql), QString());
            before = old.Content();
        }
        // The first upgrade reports that it changed the file; the second finds it current and
        // reports false.
        QVERIFY(UpgradeDatabaseFile(file));
        QVERIFY(!UpgradeDatabaseFile(file)); // current now
        const QString freshFile = QDir(dir.path()).filePath("fresh.db");
        // A file made from today's seed for the same database, the pattern the migrated schema
        // must match.
        QVERIFY(CreateDatabaseFile(freshFile, SeedFileName(script)));
        TPlainFile migrated(file), fresh(freshFile);
        QCOMPARE(fresh.Version(), SchemaVersion);
        QCOMPARE(migrated.Version(), SchemaVersion);
        QCOMPARE(migrated.Schema(), fresh.Schema());
        // The archive's search by name ignoring case runs on an index.
        if (script == PatientSeedName)
            for (TPlainFile* db : {&migrated, &fresh})
                QVERIFY2(db->Rows("EXPLAIN QUERY PLAN SELECT * FROM Patient WHERE \"Last name\" = 'ask' COLLATE NOCASE")
                             .contains("IX_Patient_LastName_NoCase"),
                         qPrintable(db->Rows("EXPLAIN QUERY PLAN SELECT * FROM Patient WHERE \"Last name\" = 'ask' "
                                             "COLLATE NOCASE")));
        const QStringList after = migrated.Content();
        // Equal sizes mean the migration added and dropped no table.
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            // The one table the migration rewrites compares with the expected rows; every other
            // line compares with the old content, Colors gaining its band scale.
            if (!changedTable.isEmpty() && after[i].startsWith(changedTable + ": "))
                QCOMPARE(after[i], changedTable + ": " + changedRows);
            else
                QCOMPARE(after[i], WithBandScale(before[i]));
        }
        // New long texts are kept exactly.
        const QString memoTable = memo.section('.', 0, 0), memoColumn = QuoteName(memo.section('.', 1));
        QCOMPARE(migrated.Exec("UPDATE " + memoTable + " SET " + memoColumn + " = ?", {"007"}), QString());
        // Every row was set to "007", so a single distinct "007" shows that no row turned it into
        // 7. Both fixtures' fills leave rows in this table, so the select is not empty.
        QCOMPARE(migrated.Rows("SELECT DISTINCT " + memoColumn + " FROM " + memoTable), QString("007"));
        // Numbers freed by deleted rows stay unused.
        QCOMPARE(migrated.Exec(numbered.section('|', 0, 0)), QString());
        // numbered splits into the insert, the select and its expected answer.
        QCOMPARE(migrated.Rows(numbered.section('|', 1, 1)), numbered.section('|', 2, 2));
    }

    // A file of version 1 gets the shipped models of today (SCORE2 with
    // SCORE2-OP and SCORE2-Diabetes) with their new factors, names and unit
    // rules, keeping every setting a user changed: countries, colour bands,
    // names, a factor switched off. A model changed here, or a factor of
    // the practice's own under a new factor's id, leaves the models as they
    // were.
    void version1ModelsAreBroughtUp_data() {
        // fill is SQL run on the version 1 file; newModels says whether the migration must replace
        // the shipped models.
        QTest::addColumn<QStringList>("fill");
        QTest::addColumn<bool>("newModels");
        // Settings a user may change: a country, a colour band, a name, a factor hidden in a
        // model, a drug. All must survive a model update.
        const QStringList settings{"UPDATE Country SET PredictionYears = 5 WHERE \"Country id\" = 2",
                                   "UPDATE Colors SET Color = 65280 WHERE \"Country id\" = 1 AND Max = 5",
                                   "UPDATE Names SET Name = 'SBP' WHERE \"Country id\" = 1 AND \"Risk id\" = 1 AND Type = 1",
                                   "UPDATE Risks_P SET Visible = 0 WHERE \"Risk id\" = 6 AND CalcID = 1",
                                   "INSERT INTO Item (Name, Dose) VALUES ('Empagliflozin', 10)"};
        QTest::newRow("as shipped, settings changed") << settings << true;
        QTest::newRow("a coefficient changed here")
            << settings + QStringList{"UPDATE Values_P SET Value = 0.5 WHERE \"Value id\" = 3"} << false;
        QTest::newRow("a text changed here")
            << QStringList{"UPDATE Compose_D SET Expression = 'Result := ''Ours''' WHERE \"Compose id\" = 9"} << false;
        QTest::newRow("a factor of its own at id 34")
            << QStringList{"INSERT INTO Risks (\"Risk id\", Name, Obsolete, \"Group\", Type) VALUES (34, 'Lp(a)', 0, 1, 1)"}
            << false;
    }
    void version1ModelsAreBroughtUp() {
        QFETCH(QStringList, fill);
        QFETCH(bool, newModels);
        QTemporaryDir dir;
        const QString file = OldFile(dir, "TavloCalc-v1.sql");
        QStringList before;
        {
            TPlainFile old(file);
            // The fixture sets version 1.
            QCOMPARE(old.Version(), 1);
            for (const QString& sql : fill)
                QCOMPARE(old.Exec(sql), QString());
            before = old.Content();
        }
        QVERIFY(UpgradeDatabaseFile(file));
        const QString freshFile = QDir(dir.path()).filePath("fresh.db");
        QVERIFY(CreateDatabaseFile(freshFile, SeedFileName(ApplicationSeedName)));
        // The migrated file is compared with a fresh seed: same schema in every case, same model
        // rows only when newModels holds.
        TPlainFile migrated(file), fresh(freshFile);
        QCOMPARE(migrated.Version(), SchemaVersion);
        QCOMPARE(migrated.Schema(), fresh.Schema());
        const QStringList models{"Risks_P", "Risks_D", "Values_P", "Values_D", "Baseline_P", "Baseline_D", "Compose_P",
                                 "Compose_D", "CalcModel"};
        const QStringList after = migrated.Content();
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            // The table name is the text before the first ": " of a content line.
            const QString table = after[i].section(": ", 0, 0);
            // With new models, Colors keeps the old bands, now in scale 0, as its first rows and
            // gains further rows after a ";".
            if (table == "Colors" && newModels) // the bands of the other scales follow the country's own
                QVERIFY2(after[i].startsWith(WithBandScale(before[i]) + ";"), qPrintable(after[i]));
            else if (!newModels || !(models.contains(table) || table == "Risks" || table == "Names" || table == "UNITCNV" ||
                                     table == "sqlite_sequence"))
                QCOMPARE(after[i], WithBandScale(before[i]));
        }
        if (!newModels)
            return;
        // The models as a new file has them, the factor switched off still off.
        const auto modelRows = [](TPlainFile& db, const QString& table) {
            // The columns that make up a model. Visible is left out of Risks so the factor the
            // user hid does not break the comparison, and the id columns of Compose are not
            // compared.
            const QString key = table.startsWith("Compose")  ? "Name, Type, Expression, \"Country id\""
                                : table == "CalcModel"       ? "CalcID, Description"
                                : table.startsWith("Risks")  ? "CalcID, \"Risk id\", Active, Enabled, Expression, Adjust, NotUsedInCalc"
                                : table.startsWith("Values") ? "CalcID, \"Risk id\", Type, Value"
                                                             : "CalcID, \"Group\", Age, Value";
            // Rows in rowid order, so the migrated and the fresh tables must hold the model rows
            // in the same order.
            return db.Rows("SELECT " + key + " FROM " + table + " ORDER BY rowid");
        };
        for (const QString& table : models)
            QVERIFY2(modelRows(migrated, table) == modelRows(fresh, table), qPrintable(table));
        QCOMPARE(migrated.Rows("SELECT Visible FROM Risks_P WHERE \"Risk id\" = 6 AND CalcID = 1"), QString("0"));
        // The migrated file hides exactly one more factor than the fresh one: the one the fill
        // hid.
        QCOMPARE(migrated.Rows("SELECT count(*) FROM Risks_P WHERE Visible = 0"),
                 QString::number(fresh.Rows("SELECT count(*) FROM Risks_P WHERE Visible = 0").toInt() + 1));
        // The factors from id 34 up, their names and the HbA1c unit rules come exactly as the seed
        // has them.
        QCOMPARE(migrated.Rows("SELECT * FROM Risks WHERE \"Risk id\" >= 34"), fresh.Rows("SELECT * FROM Risks WHERE \"Risk id\" >= 34"));
        QCOMPARE(migrated.Rows("SELECT * FROM Names WHERE \"Risk id\" >= 34"), fresh.Rows("SELECT * FROM Names WHERE \"Risk id\" >= 34"));
        QCOMPARE(migrated.Rows("SELECT Name FROM Names WHERE \"Country id\" = 1 AND \"Risk id\" = 1 AND Type = 1"), QString("SBP"));
        QCOMPARE(migrated.Rows("SELECT * FROM UNITCNV WHERE Category = 'HbA1c'"), fresh.Rows("SELECT * FROM UNITCNV WHERE Category = 'HbA1c'"));
        QCOMPARE(migrated.Rows("SELECT PredictionYears FROM Country WHERE \"Country id\" = 2"), QString("5"));
        // The user's colour stays on the scale 0 band, while the bands of the other scales match
        // the seed's.
        QCOMPARE(migrated.Rows("SELECT Color FROM Colors WHERE \"Country id\" = 1 AND Max = 5 AND Scale = 0"), QString("65280"));
        QCOMPARE(migrated.Rows("SELECT \"Country id\", Max, Text, Color, Scale, Upper FROM Colors WHERE Scale <> 0"),
                 fresh.Rows("SELECT \"Country id\", Max, Text, Color, Scale, Upper FROM Colors WHERE Scale <> 0"));
        QCOMPARE(migrated.Rows("SELECT count(*) FROM Item WHERE Name = 'Empagliflozin'"), QString("1"));
    }

    // The first examination of a migrated file still gets number 2.
    void migratedFileKeepsTheTemplatesNumber() {
        QTemporaryDir dir;
        // The old patient file is migrated with no rows added first.
        const QString file = OldFile(dir, "TavloPatients-v0.sql");
        QVERIFY(UpgradeDatabaseFile(file));
        TPlainFile migrated(file);
        QCOMPARE(migrated.Exec("INSERT INTO Journal (\"Patient id\") VALUES (1)"), QString());
        // Journal is empty, so this lists the single new row: the migrated counter starts where a
        // new file's does.
        QCOMPARE(migrated.Rows("SELECT \"Journal id\" FROM Journal"), QString("2"));
    }

    // Neither part of the patient key is NULL, in a new file and in a
    // migrated one: a missing sequence id is the empty one, and counts as
    // one value.
    void patientKeyHasNoNullParts_data() {
        // The key rule is checked on a new file and on one migrated from the old script.
        QTest::addColumn<bool>("migrated");
        QTest::newRow("new file") << false;
        QTest::newRow("migrated file") << true;
    }
    void patientKeyHasNoNullParts() {
        QFETCH(bool, migrated);
        QTemporaryDir dir;
        QString file = QDir(dir.path()).filePath("Patients.db");
        if (migrated) {
            file = OldFile(dir, "TavloPatients-v0.sql");
            QVERIFY(UpgradeDatabaseFile(file));
        } else {
            QVERIFY(CreateDatabaseFile(file, SeedFileName(PatientSeedName)));
        }
        TPlainFile patients(file);
        // Only birth date and sequence id vary; Export and Test are required and set to 0.
        const QString add = "INSERT INTO Patient (\"Birth date\", \"Sequence id\", Export, Test) VALUES (?, ?, 0, 0)";
        QCOMPARE(patients.Exec(add, {20000, QVariant()}), QString());
        // quote() shows the stored value as SQL text: "''" means the NULL was stored as an empty
        // text.
        QCOMPARE(patients.Rows("SELECT quote(\"Sequence id\") FROM Patient"), QString("''"));
        // A second NULL on the same date also becomes empty and collides, and so does an explicit
        // empty text.
        QVERIFY(patients.Exec(add, {20000, QVariant()}).contains("UNIQUE"));
        QVERIFY(patients.Exec(add, {20000, ""}).contains("UNIQUE"));
        // A missing birth date is refused outright rather than stored.
        QVERIFY(patients.Exec(add, {QVariant(), "0001"}).contains("NOT NULL"));
        QCOMPARE(patients.Exec(add, {20000, "0001"}), QString());
        // Setting the second patient's sequence id to NULL turns it into the empty text of the
        // first patient with the same date, so the update fails and two rows remain.
        QVERIFY(patients.Exec("UPDATE Patient SET \"Sequence id\" = NULL WHERE \"Sequence id\" = '0001'").contains("UNIQUE"));
        QCOMPARE(patients.Rows("SELECT count(*) FROM Patient"), QString("2"));
    }

    // A file whose patients the key cannot hold is refused with the file and
    // the patients named, and left exactly as it was.
    void migrationRefusesPatientsTheKeyCannotHold_data() {
        // patients is a VALUES list of (birth date, sequence id) pairs; named holds texts the
        // error must contain.
        QTest::addColumn<QString>("patients");
        QTest::addColumn<QStringList>("named");
        // The ISO form of day 20000, the date the colliding patients share, as the message is
        // expected to print it.
        const QString date = ToQDate(20000).toString(Qt::ISODate);
        QTest::newRow("NULL and empty sequence id")
            << "(20001, '0001'), (20000, NULL), (20000, '')" << QStringList{"patients 2 and 3", date};
        QTest::newRow("two NULL sequence ids")
            << "(20000, NULL), (20001, NULL), (20000, NULL)" << QStringList{"patients 1 and 3", date};
        // A patient without a birth date cannot be given the key at all.
        QTest::newRow("no birth date") << "(20000, '0001'), (NULL, '0002')" << QStringList{"patient 2 has no birth date"};
    }
    void migrationRefusesPatientsTheKeyCannotHold() {
        QFETCH(QString, patients);
        QFETCH(QStringList, named);
        QTemporaryDir dir;
        const QString file = OldFile(dir, "TavloPatients-v0.sql");
        QStringList content, schema;
        {
            TPlainFile old(file);
            // SQLite names the VALUES columns column1 and column2, which the select maps onto
            // birth date and sequence id.
            QCOMPARE(old.Exec("INSERT INTO Patient (\"Birth date\", \"Sequence id\", Export, Test) SELECT column1, "
                              "column2, 0, 0 FROM (VALUES " + patients + ")"),
                     QString());
            content = old.Content();
            schema = old.Schema();
        }
        try {
            UpgradeDatabaseFile(file);
            QFAIL("a file whose patients share a key was migrated");
        } catch (const EDatabaseError& error) {
            // The message names the file with the platform's separators.
            QVERIFY2(error.Message().contains(QDir::toNativeSeparators(file)), qPrintable(error.Message()));
            for (const QString& part : named)
                QVERIFY2(error.Message().contains(part), qPrintable(error.Message()));
        }
        TPlainFile old(file);
        // Version, schema and content are unchanged, so a refused migration writes nothing.
        QCOMPARE(old.Version(), 0);
        QCOMPARE(old.Schema(), schema);
        QCOMPARE(old.Content(), content);
    }

    void newerFileIsRefused() {
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath("Calc.db");
        QVERIFY(CreateDatabaseFile(file, SeedFileName(ApplicationSeedName)));
        {
            TPlainFile newer(file);
            // Marks the file as one of a schema version past this program's.
            QCOMPARE(newer.Exec(QString("PRAGMA user_version = %1").arg(SchemaVersion + 1)), QString());
        }
        try {
            UpgradeDatabaseFile(file);
            QFAIL("a file of a newer program was taken");
        } catch (const EDatabaseError& error) {
            QVERIFY2(error.Message().contains(QDir::toNativeSeparators(file)), qPrintable(error.Message()));
            QVERIFY2(error.Message().contains("newer version"), qPrintable(error.Message()));
        }
        // The refused file still reports the newer version.
        QCOMPARE(DatabaseFileVersion(file), SchemaVersion + 1);
    }

    // The folder and every file of the patient data open to the user alone,
    // whatever the umask: the databases, and the WAL and shared-memory files
    // that SQLite makes with the database file's rights. A first start has
    // nothing to report.
    void databasesArePrivate() {
        // With 022, files would get 0644 and folders 0755 by default, readable by others.
        TUmask mask(022);
        TAliasRedirect folder("data");
        // Created before the databases, with the loose rights the mask gives.
        QVERIFY(QDir().mkpath(folder.Folder)); // as the alias file's writer leaves it: 0755
        QStringList tightened;
        QCOMPARE(CreateMissingDatabases(&tightened).size(), 2);
        // The folder was 0755 before the call, and still nothing is reported.
        QCOMPARE(tightened, QStringList());
        QCOMPARE(Permissions(folder.Folder), QString("700"));
        QCOMPARE(Permissions(folder.File("TavloCalc.db")), QString("600"));
        QCOMPARE(Permissions(folder.File("TavloPatients.db")), QString("600"));
        auto patients = Connect("PatientAlias", PatientAliasName);
        // Writing a row makes SQLite create the WAL and shared-memory files, which must then have
        // 0600.
        patients->ExecSql("INSERT INTO Doctors (Name) VALUES ('Lind')");
        QCOMPARE(Permissions(folder.File("TavloPatients.db-wal")), QString("600"));
        QCOMPARE(Permissions(folder.File("TavloPatients.db-shm")), QString("600"));
    }

    // The alias file's folder (the user's data folder) and the file itself
    // are made private when the alias file is first written, and a database the program creates
    // (an export) is private from its first byte, with its WAL.
    void aliasFolderAndCreatedExportArePrivate() {
        TUmask mask(022);
        // The real alias file of the user's data folder; its bytes are saved so they can be
        // written back at the end.
        const QString aliasFile = Session().AliasFile();
        const QString aliasFolder = QFileInfo(aliasFile).absolutePath();
        QByteArray saved;
        {
            QFile file(aliasFile);
            if (file.open(QIODevice::ReadOnly))
                saved = file.readAll();
        }
        // Removing the file and loosening the folder sets up a first write of the alias file.
        QFile::remove(aliasFile);
        QVERIFY(QDir().mkpath(aliasFolder));
        QVERIFY(::chmod(QFile::encodeName(aliasFolder).constData(), 0755) == 0);
        // Reload lets the session see that the file is gone.
        Session().Reload();
        QVERIFY(Session().AliasExists(ApplicationAliasName)); // writes the alias file afresh
        QVERIFY(QFile::exists(aliasFile));
        QCOMPARE(Permissions(aliasFolder), QString("700"));
        QCOMPARE(Permissions(aliasFile), QString("600")); // it names where the patient data lies

        QTemporaryDir dir;
        // An alias for a file that does not exist yet; "CREATE=TRUE" below lets Open create it.
        Session().AddAlias("PrivateExport", {"TYPE=SQLITE", "PATH=" + dir.path(), "DATABASE NAME=Export.mdb"});
        {
            TDatabase db;
            db.SetAliasName("PrivateExport");
            db.Params << "CREATE=TRUE";
            db.Open();
            db.ExecSql("CREATE TABLE \"T\" (\"x\" INTEGER)");
            // Checked while the database is open, since the WAL file exists alongside an open
            // connection.
            QCOMPARE(Permissions(QDir(dir.path()).filePath("Export.mdb")), QString("600"));
            QCOMPARE(Permissions(QDir(dir.path()).filePath("Export.mdb-wal")), QString("600"));
            db.Close();
        }
        Session().DeleteAlias("PrivateExport");
        // The saved bytes go back only when there were some; the alias file written above stays
        // otherwise, and Reload picks up either one.
        if (!saved.isEmpty()) {
            QFile file(aliasFile);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(saved);
        }
        Session().Reload();
    }

    // At start what others could read is tightened, and named once.
    void looseRightsAreTightenedAtStart() {
        TUmask mask(022);
        TAliasRedirect folder("data");
        // Creates both files private, then the test loosens each path by hand.
        CreateMissingDatabases();
        QVERIFY(::chmod(QFile::encodeName(folder.Folder).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder.File("TavloCalc.db")).constData(), 0644) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder.File("TavloPatients.db")).constData(), 0640) == 0);
        QStringList tightened;
        QCOMPARE(CreateMissingDatabases(&tightened), QStringList());
        // Each loosened path is reported once, in native form: the folder, then the application
        // database, then the patient database.
        QCOMPARE(tightened, QStringList({QDir::toNativeSeparators(folder.Folder),
                                         QDir::toNativeSeparators(folder.File("TavloCalc.db")),
                                         QDir::toNativeSeparators(folder.File("TavloPatients.db"))}));
        QCOMPARE(Permissions(folder.Folder), QString("700"));
        QCOMPARE(Permissions(folder.File("TavloCalc.db")), QString("600"));
        QCOMPARE(Permissions(folder.File("TavloPatients.db")), QString("600"));
        // The notice must name every tightened path.
        const QString notice = TightenedNotice(tightened);
        for (const QString& path : tightened)
            QVERIFY(notice.contains(path));
        tightened.clear();
        CreateMissingDatabases(&tightened);
        // Once tightened, a later start finds nothing and gives an empty notice.
        QCOMPARE(tightened, QStringList());
        QCOMPARE(TightenedNotice(tightened), QString());
    }

    void privateFilesWhateverTheUmask_data() {
        // 0277 takes away the owner's write right too, so the private rights cannot come from the
        // mask alone.
        QTest::addColumn<int>("umask");
        QTest::newRow("000") << 0;
        QTest::newRow("022") << 022;
        QTest::newRow("077") << 077;
        QTest::newRow("277") << 0277;
    }
    void privateFilesWhateverTheUmask() {
        QFETCH(int, umask);
        QTemporaryDir dir;
        // Two levels that do not exist yet, so MakePrivateFolder has to create parents.
        const QString folder = QDir(dir.path()).filePath("a/b");
        const QString file = QDir(folder).filePath("f.db");
        // Masked to the nine rights bits before use as a umask.
        TUmask mask(mode_t(umask & 0777));
        QVERIFY(MakePrivateFolder(folder));
        QVERIFY(CreatePrivateFile(file));
        // Creating a file that already exists fails.
        QVERIFY(!CreatePrivateFile(file)); // exists
        QCOMPARE(Permissions(folder), QString("700"));
        QCOMPARE(Permissions(file), QString("600"));
    }

    void failureLeavesNoDatabase() {
        QTemporaryDir dir;
        const QString script = QDir(dir.path()).filePath("broken.sql");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The script builds a table and inserts a row, then fails on a table that was never
        // created, inside one transaction.
        file.write("BEGIN TRANSACTION;\nCREATE TABLE \"A\" (\"x\" INTEGER);\nINSERT INTO \"A\" VALUES (1);\n"
                   "INSERT INTO \"Missing\" VALUES (1);\nCOMMIT;\n");
        file.close();
        // The subfolder does not exist yet.
        const QString target = QDir(dir.path()).filePath("sub/Target.db");
        try {
            CreateDatabaseFile(target, script);
            QFAIL("a broken script made a database");
        } catch (const EDatabaseError& error) {
            QVERIFY2(error.Message().contains("Missing"), qPrintable(error.Message()));
            // The message starts with "Cannot create database" and includes SQLite's complaint
            // naming the missing table.
            QVERIFY(error.Message().startsWith("Cannot create database"));
        }
        QVERIFY(!QFile::exists(target));
        // Neither the target nor a ".creating" file is left in the subfolder.
        QCOMPARE(QDir(dir.path() + "/sub").entryList(QDir::Files), QStringList());
        // A missing script is refused the same way.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, CreateDatabaseFile(target, script + ".none"));
        QVERIFY(!QFile::exists(target));
    }

    void leftoverOfAnInterruptedStartIsReplaced() {
        QTemporaryDir dir;
        const QString target = QDir(dir.path()).filePath("Patients.db");
        // A half-made file with junk content, as a start interrupted while building would leave.
        QFile half(target + ".creating");
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.write("not a database");
        half.close();
        // The build replaces the leftover and takes its place under the target name.
        QVERIFY(CreateDatabaseFile(target, SeedFileName(PatientSeedName)));
        QVERIFY(QFile::exists(target));
        QVERIFY(!QFile::exists(target + ".creating"));
        // Once the target exists, a second call reports that nothing was created.
        QVERIFY(!CreateDatabaseFile(target, SeedFileName(PatientSeedName)));
    }

    // What the program and the later model data rely on, row by row.
    void seedHoldsWhatTheProgramReliesOn_data() {
        // Each row holds a query on the seed and its expected answer as TSeed::Rows prints it; the
        // rows whose expected answer is "" list violations, so an empty answer means none.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rows");
        QTest::newRow("general") << "SELECT Version, Prediction, \"Absolute min\" IS NULL, \"Absolute max\" FROM General"
                                 << "1 5,10 1 40";
        QTest::newRow("calculation models") << "SELECT CalcID FROM CalcModel ORDER BY 1" << "1;2;3;4";
        QTest::newRow("groups P") << "SELECT \"Group\", Name FROM Group_P ORDER BY 1" << "0 Men;1 Women";
        QTest::newRow("groups D") << "SELECT \"Group\", Name FROM Group_D ORDER BY 1" << "0 Men;1 Women";
        QTest::newRow("risk factors")
            << "SELECT \"Risk id\", Name, \"Group\", Type, UnitName, Dependent FROM Risks ORDER BY 1"
            << QString::fromUtf8("1 Blood pressure 1 1 mmHg ;2 Cholesterol 1 1 mmol/L ;3 Smoking 1 2  ;"
                                 "4 Weight 1 1 kg BMI;5 Sex 2 2  ;6 Family history 2 2  ;7 Diabetes 2 2  ;8 Height 2 1 cm BMI;"
                                 "9 Previous heart disease 2 2  ;19 HDL 1 1 mmol/L ;33 BMI 1 1 kg/m² ;34 HbA1c 1 1 mmol/mol ;"
                                 "35 eGFR 1 1 mL/min/1.73 m² ;36 Age at diabetes diagnosis 2 1 years ");
        QTest::newRow("plausible limits around the default")
            << "SELECT \"Risk id\" FROM Risks WHERE Min IS NULL OR Max IS NULL OR Min >= Max "
               "OR CAST(\"Default\" AS REAL) < Min OR CAST(\"Default\" AS REAL) > Max" << "";
        QTest::newRow("model rows per variant")
            << "SELECT 'P', CalcID, COUNT(*) FROM Risks_P GROUP BY CalcID UNION ALL "
               "SELECT 'D', CalcID, COUNT(*) FROM Risks_D GROUP BY CalcID" << "P 1 14;P 2 14;P 3 14;P 4 14;D 1 14;D 2 14;D 3 14;D 4 14";
        QTest::newRow("model rows name shared factors")
            << "SELECT \"Risk id\" FROM Risks_P WHERE \"Risk id\" NOT IN (SELECT \"Risk id\" FROM Risks) UNION "
               "SELECT \"Risk id\" FROM Risks_D WHERE \"Risk id\" NOT IN (SELECT \"Risk id\" FROM Risks)" << "";
        QTest::newRow("countries")
            << "SELECT Name, ISOLanguage, \"Separator name\", BirthDateFormat, PredictionYears, PatientIdAutoNumber, "
               "Enabled, CalcID FROM Country ORDER BY Name"
            << "Danmark da/dk , dd-mm-yy 10 0 1 1;United Kingdom en/gb . dd-mm-yy 10 1 1 1";
        QTest::newRow("names, pick lists and units per country")
            << "SELECT \"Country id\", Type, COUNT(*) FROM Names GROUP BY 1, 2" << "1 1 14;1 2 14;1 3 9;2 1 14;2 2 14;2 3 9";
        QTest::newRow("every factor has a pick list in each country")
            << "SELECT c.\"Country id\", r.\"Risk id\" FROM Country c, Risks r WHERE NOT EXISTS (SELECT 1 FROM Names n "
               "WHERE n.\"Country id\" = c.\"Country id\" AND n.\"Risk id\" = r.\"Risk id\" AND n.Type = 2)" << "";
        QTest::newRow("smoking pick list")
            << "SELECT Name FROM Names WHERE \"Country id\" = 1 AND \"Risk id\" = 3 AND Type = 2"
            << "[Never;0],[Former;1],[Current;2]";
        QTest::newRow("colour bands of every scale reach 100")
            << "SELECT \"Country id\", Scale, COUNT(*), MAX(Max), COUNT(Upper) FROM Colors GROUP BY 1, 2"
            << "1 0 3 100 0;1 1 3 100 2;1 2 3 100 2;1 3 4 100 3;2 0 3 100 0;2 1 3 100 2;2 2 3 100 2;2 3 4 100 3";
        QTest::newRow("identity rule of every country")
            << "SELECT c.Name FROM Country c LEFT JOIN ID i ON i.Name = c.PatientIdValidation WHERE i.Name IS NULL" << "";
        QTest::newRow("unit rules")
            << "SELECT Category, FromUnit, ToUnit, Expression FROM UNITCNV"
            << "Cholesterol mmol/L mg/dL 38.67;Pressure mmHg kPa 0.133322;Mass kg lb 2.20462262;"
               "Length cm inch Result := X / 2.54;Length inch cm Result := X * 2.54;"
               "HbA1c mmol/mol % Result := X * 0.09148 + 2.152;HbA1c % mmol/mol Result := (X - 2.152) / 0.09148";
        QTest::newRow("patient exchange format")
            << "SELECT Format, Category, Class, Scheme, Extension, Enabled, Internal FROM EXCHANGE"
            << "Patient PATIENT TBvFlexFile PATIENT vtq 1 1";
        QTest::newRow("patient record types") << "SELECT DISTINCT \"Record type\" FROM SCHEME WHERE Scheme = 'PATIENT' ORDER BY 1"
                                              << "0;1;B;E;J;M;P;T";
        QTest::newRow("record type first in every record")
            << "SELECT \"Record type\" FROM SCHEME GROUP BY \"Record type\" HAVING SUM(\"Field name\" = 'Record type' "
               "AND Position = 1 AND Length = 1) <> 1" << "";
        QTest::newRow("layouts without gaps or overlaps")
            << "SELECT \"Record type\" FROM SCHEME GROUP BY Scheme, \"Record type\" "
               "HAVING MIN(Position) <> 1 OR SUM(Length) <> MAX(Position + Length) - 1" << "";
        QTest::newRow("captions and reserved groups") << "SELECT 'G', ID, Name FROM ItemGroup WHERE ID <= 2 UNION ALL "
                                                         "SELECT 'I', ID, Name FROM Item WHERE ID = 1"
                                                      << "G 1 Drug group;G 2 Prescribed;I 1 Drug";
        QTest::newRow("catalogue of the drug groups")
            << "SELECT COUNT(DISTINCT GroupID), MIN(GroupID), SUM(ItemID = 1) FROM ItemLink WHERE JournalID = 1" << "9 3 0";
        QTest::newRow("catalogue names existing rows")
            << "SELECT L.GroupID, L.ItemID FROM ItemLink L LEFT JOIN Item I ON I.ID = L.ItemID "
               "LEFT JOIN ItemGroup G ON G.ID = L.GroupID WHERE I.ID IS NULL OR G.ID IS NULL" << "";
        QTest::newRow("model tables hold the SCORE2 models")
            << "SELECT (SELECT COUNT(*) FROM Baseline_P), (SELECT COUNT(*) FROM Baseline_D), "
               "(SELECT COUNT(*) FROM Values_P), (SELECT COUNT(*) FROM Compose_D)" << "480 480 424 20";
    }
    void seedHoldsWhatTheProgramReliesOn() {
        QFETCH(QString, sql);
        QFETCH(QString, rows);
        // All rows read the one shared seed file.
        QCOMPARE(TSeed::Instance().Rows(sql), rows);
    }

    // The seed's identity rule, run as the journal runs it: ten digits
    // ddmmyy and a sequence above 0, the date one that exists.
    void seedIdentityRule_data() {
        // Ten-character identities; the rule reads them through GetIdentity.
        QTest::addColumn<QString>("identity");
        QTest::addColumn<bool>("valid");
        QTest::newRow("first of January") << "0101500001" << true;
        QTest::newRow("last of December") << "3112999999" << true;
        QTest::newRow("30 April") << "3004800001" << true;
        QTest::newRow("31 April") << "3104800001" << false;
        QTest::newRow("29 February, leap year") << "2902840001" << true;
        // The year 00 counts as a leap year here.
        QTest::newRow("29 February, year 00") << "2902000001" << true;
        QTest::newRow("29 February, common year") << "2902850001" << false;
        QTest::newRow("28 February") << "2802850001" << true;
        QTest::newRow("day 0") << "0001800001" << false;
        QTest::newRow("month 0") << "0100800001" << false;
        QTest::newRow("month 13") << "0113800001" << false;
        QTest::newRow("sequence 0") << "0101800000" << false;
        QTest::newRow("nine digits") << "010180001" << false;
        QTest::newRow("eleven digits") << "01018000011" << false;
        QTest::newRow("a letter") << "01018A0001" << false;
        // The dash makes eleven characters, so an identity with its input mask's dash is refused.
        QTest::newRow("with the mask's dash") << "010180-0001" << false;
        QTest::newRow("empty") << "" << false;
    }
    void seedIdentityRule() {
        QFETCH(QString, identity);
        QFETCH(bool, valid);
        // The rule's text as stored in the seed's ID table.
        const QString rule = TSeed::Instance().Rows("SELECT Expression FROM ID WHERE Name = 'DateSequence'");
        QVERIFY(!rule.isEmpty());
        TBvExprSource source;
        // The rule calls GetIdentity with no arguments; the lambda returns this row's identity,
        // captured by reference.
        source.FuncList().AddFunc("GetIdentity", 0, [&](TVarList&, TVarItem& result) { result.SetString(identity); });
        TBvExprResult formula;
        formula.SetSource(&source);
        formula.SetExpressionText(rule);
        formula.Compile();
        // The rule yields a boolean, compared with the expected validity.
        QCOMPARE(formula.Evaluate().AsBoolean(), valid);
    }

    void splitSqlScript_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("statements");
        // Comment lines, blank lines and the BEGIN TRANSACTION and COMMIT lines are dropped; each
        // statement keeps its semicolon.
        QTest::newRow("comments and transaction dropped")
            << "-- head;\nBEGIN TRANSACTION;\n\nCREATE TABLE A (x INTEGER);\n-- between\nCOMMIT;\n"
            << QStringList({"CREATE TABLE A (x INTEGER);"});
        QTest::newRow("statement over lines")
            << "INSERT INTO A VALUES ('a -- b',\r\n  'c; d');\nINSERT INTO A VALUES (2);"
            << QStringList({"INSERT INTO A VALUES ('a -- b',\n  'c; d');", "INSERT INTO A VALUES (2);"});
        QTest::newRow("text line ending in a semicolon")
            << "INSERT INTO A VALUES ('first;\nit''s;\nlast');\nINSERT INTO \"B;\n\" VALUES (1);\nSELECT 1;"
            << QStringList({"INSERT INTO A VALUES ('first;\nit''s;\nlast');", "INSERT INTO \"B;\n\" VALUES (1);",
                            "SELECT 1;"});
        QTest::newRow("quote in a comment inside a statement")
            << "CREATE TABLE A (\n  x INTEGER -- the user's\n);\nSELECT 1;"
            << QStringList({"CREATE TABLE A (\n  x INTEGER -- the user's\n);", "SELECT 1;"});
        // A last statement without a semicolon is kept as written.
        QTest::newRow("last statement without semicolon") << "SELECT 1;\nSELECT 2" << QStringList({"SELECT 1;", "SELECT 2"});
    }
    void splitSqlScript() {
        QFETCH(QString, text);
        QFETCH(QStringList, statements);
        QCOMPARE(SplitSqlScript(text), statements);
    }
};

// The test class is declared in this .cpp with Q_OBJECT, which is why the moc output included
// below has to be compiled with it.
TAVLO_TEST(TestDatabaseSetup);
#include "tst_DatabaseSetup.moc"
