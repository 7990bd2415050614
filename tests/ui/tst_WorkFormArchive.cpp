// The work window's archive: the sortable patient list with its search, and
// the search page, whose typed names and birth date reach the store as
// parameters, never as statement text.

#include "ModalAnswer.h"
#include "TestMain.h"
#include "tst_WorkFormFixture.h"

#include "BvDBGrid.h"
#include "DBTables.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

class TestWorkFormArchive : public QObject {
    Q_OBJECT
    TWorkFixture F;

    // Collects the last names of the search result and sorts them, so expectations do not depend
    // on the order the store returns rows in. A query that never ran gives an empty list, the same
    // as a search that found nobody.
    QStringList Found(TTvWorkForm* form) {
        QStringList names;
        if (!form->Query->Active())
            return names;
        for (const QString& name : Column(form->Query, "Last name"))
            names << name;
        names.sort();
        return names;
    }

private slots:
    void initTestCase() { F.Start("WorkArchiveSeed"); }
    void init() {
        // Reset empties the patient tables after restoring the seed, so the five rows below are
        // the only patients every search test sees.
        TPatientRows rows = F.Reset();
        // Hansen and Holm share the birth date 1 Feb 1950 and Halsen has 1 Feb 2050, so a
        // two-digit year of 50 can match both centuries. Anna is the first name of both Hansen and
        // Berg.
        rows.Patient(1, EncodeDate(1950, 2, 1), "0001", "Anna", "Hansen");
        rows.Patient(2, EncodeDate(2050, 2, 1), "0001", "Bo", "Halsen");
        // The quote in O'Brien checks that a typed quote is matched as text and ends no statement.
        rows.Patient(3, EncodeDate(1970, 5, 3), "0001", "Cora", "O'Brien");
        rows.Patient(4, EncodeDate(1950, 2, 1), "0002", "Dan", "Holm");
        rows.Patient(5, EncodeDate(1980, 7, 9), "0001", "Anna", "Berg");
        // Only O'Brien and Berg are marked, which is what the export-only row expects.
        rows.Exec("UPDATE Patient SET Export = 1 WHERE \"Patient id\" IN (3, 5)");
    }
    void cleanup() { F.Close(); }
    void cleanupTestCase() { F.Stop(); }

    void search_data() {
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<bool>("exportOnly");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("format");
        // ".." in a typed name stands for any run of characters: "Ha..sen" finds Halsen and
        // Hansen, and "H..m" finds Holm only. An empty format column keeps the country's
        // birth-date format from the seed.
        QTest::newRow("wildcard") << "Ha..sen" << "" << "" << false << QStringList{"Halsen", "Hansen"} << QString();
        QTest::newRow("exact") << "Holm" << "" << "" << false << QStringList{"Holm"} << QString();
        QTest::newRow("quote in name") << "O'Brien" << "" << "" << false << QStringList{"O'Brien"} << QString();
        // The typed statement must find nobody, and the StoredCount check in search still sees all
        // five rows.
        QTest::newRow("statement typed") << "'); DROP TABLE Patient; --" << "" << "" << false << QStringList{} << QString();
        QTest::newRow("first name") << "" << "Anna" << "" << false << QStringList{"Berg", "Hansen"} << QString();
        // "..n" alone would match Hansen, Halsen and Berg-less names ending in n; with Anna as
        // first name only Hansen remains.
        QTest::newRow("both names") << "..n" << "Anna" << "" << false << QStringList{"Hansen"} << QString();
        // In dd-mm-yy, "010250" is 1 Feb of either century, so Halsen (2050) is found beside
        // Hansen and Holm (1950).
        QTest::newRow("two-digit year, both centuries") << "" << "" << "010250" << false
                                                       << QStringList{"Halsen", "Hansen", "Holm"} << QString();
        QTest::newRow("four-digit year") << "" << "" << "01021950" << false << QStringList{"Hansen", "Holm"}
                                         << "dd-mm-yyyy";
        QTest::newRow("year first") << "" << "" << "19500201" << false << QStringList{"Hansen", "Holm"} << "yyyy-mm-dd";
        // With mm-dd-yy the same date is typed month first as "020150".
        QTest::newRow("month first, two digits") << "" << "" << "020150" << false
                                                 << QStringList{"Halsen", "Hansen", "Holm"} << "mm-dd-yy";
        QTest::newRow("date and name") << "H..m" << "" << "010250" << false << QStringList{"Holm"} << QString();
        // An incomplete date raises no error and the name still finds Holm.
        QTest::newRow("too few digits") << "Holm" << "" << "0102" << false << QStringList{"Holm"} << QString();
        // 31 Feb cannot exist, so the search finds nobody and the notice is shown.
        QTest::newRow("impossible date") << "" << "" << "310250" << false << QStringList{} << QString();
        QTest::newRow("export") << "" << "" << "" << true << QStringList{"Berg", "O'Brien"} << QString();
    }
    void search() {
        QFETCH(QString, lastName);
        QFETCH(QString, firstName);
        QFETCH(QString, birthDate);
        QFETCH(bool, exportOnly);
        QFETCH(QStringList, found);
        QFETCH(QString, format);
        if (!format.isEmpty())
            F.Mediator->Database->ExecSql("UPDATE Country SET BirthDateFormat = ?", {format});
        TTvWorkForm* form = F.Open();
        // Page code 1 is the search page.
        form->SelectPageCode(1);
        QTest::keyClicks(form->QueryLastNameEdit, lastName);
        QTest::keyClicks(form->QueryFirstNameEdit, firstName);
        form->QueryBirthDateEdit->setFocus();
        // The cursor goes to the start so the typed digits fill the masked date from its first
        // position.
        form->QueryBirthDateEdit->setCursorPosition(0);
        QTest::keyClicks(form->QueryBirthDateEdit, birthDate);
        form->QueryExportCheck->setChecked(exportOnly);
        {
            // A search that finds nobody says so, and how to search.
            TModalAnswer notice;
            QTest::mouseClick(form->SearchButton, Qt::LeftButton);
            // The notice appears exactly when nobody is expected; its text must start with the
            // message and show "Jen.." as an example of a wildcard search.
            QCOMPARE(notice.Shown, found.isEmpty());
            if (notice.Shown) {
                QVERIFY2(notice.Text.startsWith("No patient matches the search."), qPrintable(notice.Text));
                QVERIFY2(notice.Text.contains("\"Jen..\""), qPrintable(notice.Text));
            }
        }
        // Errors holds the texts of exceptions caught by the hook the fixture sets in Reset.
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QCOMPARE(Found(form), found);
        QCOMPARE(F.StoredCount(), 5); // whatever was typed, the table is whole
    }

    // The same in Danish, typed and clicked as a doctor does.
    void nobodyFoundInDanish() {
        TTvWorkForm* form = F.Open("da/dk");
        form->SelectPageCode(1);
        QTest::keyClicks(form->QueryLastNameEdit, "Jen");
        TModalAnswer notice({}, "search-nobody-da");
        QTest::mouseClick(form->SearchButton, Qt::LeftButton);
        QVERIFY(notice.Shown);
        QVERIFY2(notice.Text.startsWith(QString::fromUtf8("Ingen patient passer til søgningen.")), qPrintable(notice.Text));
        QVERIFY2(notice.Text.contains("\"Jen..\""), qPrintable(notice.Text));
        // Unlike a search with nothing typed, this query has run and is empty.
        QVERIFY(form->Query->IsEmpty());
    }

    // The statement pastes no typed text: every value is a parameter.
    void statementBindsTypedText() {
        TTvWorkForm* form = F.Open();
        form->QueryLastNameEdit->setText("Ha..sen'");
        QVariantList params;
        // QueryStatement returns the statement text and fills params with the values to bind, one
        // per :P placeholder.
        const QString statement = form->QueryStatement(params);
        QVERIFY(!statement.contains("Ha"));
        QVERIFY(statement.contains("(Patient.\"Last name\" LIKE :P0)"));
        // The ".." becomes the SQL wildcard %, and the quote stays in the value unescaped, since
        // it is bound and never part of the text.
        QCOMPARE(params, QVariantList{"Ha%sen'"});
        QVERIFY(statement.startsWith("SELECT Patient.\"Patient ID\", Patient.\"Last name\""));
    }

    void nothingTypedSearchesNothing() {
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(1);
        QTest::keyClicks(form->QueryLastNameEdit, "Holm");
        QTest::mouseClick(form->SearchButton, Qt::LeftButton);
        QCOMPARE(Found(form), QStringList{"Holm"});
        // A new search empties the inputs and puts the focus back on the last name.
        QTest::mouseClick(form->NewSearchButton, Qt::LeftButton);
        QVERIFY(form->QueryLastNameEdit->text().isEmpty());
        QVERIFY(form->QueryLastNameEdit->hasFocus());
        // With nothing typed the search leaves the query closed and the grid empty, rather than
        // listing every patient.
        QTest::mouseClick(form->SearchButton, Qt::LeftButton);
        QVERIFY(!form->Query->Active());
        QCOMPARE(form->QueryGrid->model()->rowCount(), 0);
    }

    // Only digits and the date separator go into the birth-date input.
    void birthDateInputTakesDigits() {
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(1);
        form->QueryBirthDateEdit->setFocus();
        form->QueryBirthDateEdit->setCursorPosition(0);
        // Letters are dropped and the mask supplies the separators, so the digits 010250 become
        // 01-02-50.
        QTest::keyClicks(form->QueryBirthDateEdit, "0a1b0c2d5e0");
        QCOMPARE(form->QueryBirthDateEdit->text(), QString("01-02-50"));
    }

    // Moving in the result moves the current patient; back on the list it is the one chosen.
    void resultMovesPatient() {
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(1);
        QTest::keyClicks(form->QueryLastNameEdit, "H..");
        QTest::mouseClick(form->SearchButton, Qt::LeftButton);
        // "H.." finds Halsen, Hansen and Holm.
        QCOMPARE(form->Query->RecordCount(), 3);
        // Locating a row in the result also moves the journal's current patient.
        QVERIFY(form->Query->Locate("Last name", "Holm"));
        QCOMPARE(F.Current("Last name"), QString("Holm"));
        form->QueryGrid->setFocus();
        QTest::keyClick(form->QueryGrid, Qt::Key_Up);
        // A key move in the result grid moves the current patient with it.
        QCOMPARE(F.Current("Patient id"), form->Query->FieldByName("Patient ID")->AsString());
        form->SelectPageCode(0);
        // Page code 0 is the patient list; the patient found stays current there.
        QCOMPARE(F.Current("Patient id"), form->Query->FieldByName("Patient ID")->AsString());
    }

    // The inputs stand over the grid's first columns.
    void inputsOverColumns() {
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(1);
        QTest::keyClicks(form->QueryLastNameEdit, "H..");
        QTest::mouseClick(form->SearchButton, Qt::LeftButton);
        Settle();
        const int first = form->QueryGrid->Column(0)->Width();
        // The last-name edit is two pixels wider than the first column, and the first-name edit
        // starts one pixel past that column's width, so each input lines up over its column.
        QCOMPARE(form->QueryLastNameEdit->width(), first + 2);
        QCOMPARE(form->QueryFirstNameEdit->x() - form->QueryLastNameEdit->x(), first + 1);
        QCOMPARE(form->QueryLastNameLabel->x(), form->QueryLastNameEdit->x());
        QCOMPARE(form->QueryBirthDateEdit->width(), form->QueryGrid->Column(2)->Width() + 2);
    }

    // The list sorts by the column clicked and searches as the user types.
    void listSortsAndSearches() {
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(0);
        Settle();
        TBvDBGrid* grid = form->PatientGrid;
        // The list starts sorted on column 0, the last name, ascending.
        QCOMPARE(grid->SortColumn(), 0);
        QCOMPARE(Column(F.Patient(), "Last name"), QStringList({"Berg", "Halsen", "Hansen", "Holm", "O'Brien"}));
        grid->setFocus();
        // Typing in the list jumps to the first last name starting with the typed letters.
        QTest::keyClicks(grid, "Ho");
        QCOMPARE(F.Current("Last name"), QString("Holm"));
        grid->SetSortColumn(2);
        QCOMPARE(Column(F.Patient(), "Last name").first(), QString("Hansen"));
        // Delete and Enter in the list do nothing.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClick(grid, Qt::Key_Return);
        // Neither key removed a row or opened one for editing.
        QCOMPARE(F.StoredCount(), 5);
        QCOMPARE(F.Patient()->State(), TDataSetState::dsBrowse);
        // Insert starts a patient row, as the journal inserts one.
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(F.Patient()->State(), TDataSetState::dsInsert);
        QCOMPARE(form->ActivePageCode(), 0);
        // The inserted row is cancelled so nothing is left unposted.
        F.Patient()->Cancel();
    }
};

TAVLO_TEST(TestWorkFormArchive);

#include "tst_WorkFormArchive.moc"
