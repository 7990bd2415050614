// The country data module on the seed of the application database and an
// empty patient database, reached through the mediator as at start-up:
// locale names, separators, the translated wording, colour bands, the
// country choice with its pick lists, and typed risk values.

#include "Application.h"
#include "BuildMediatorDM.h"
#include "BvDictionary.h"
#include "Edition.h"
#include "FormatSettings.h"
#include "ModalAnswer.h"
#include "ModelFixture.h"
#include "MorlenSettings.h"
#include "TableStore.h"
#include "TestDatabase.h"
#include "SettingsWarningFM.h"
#include "TestMain.h"
#include "TvConvertField.h"
#include "TvPickList.h"
#include "TvWorkCountryDM.h"

#include <QLabel>
#include <QTest>

namespace {

// The wording's texts with Danish translations, as a translator adds them.
const QString DanishDictionary = QString::fromUtf8(
    "language 0 en/us \"English\"\n"
    "language 1 en/gb \"English (United Kingdom)\"\n"
    "language 2 da/dk \"Dansk\"\n"
    "text \"Examination\"\n"
    "da/dk \"Undersøgelse\"\n"
    "text \"Treatment goal\"\n"
    "da/dk \"Behandlingsmål\"\n"
    "text \"Absolute risk\"\n"
    "da/dk \"Absolut risiko\"\n"
    "text \"Risk estimation for the next %s years.\"\n"
    "da/dk \"Risikovurdering for de næste %s år.\"\n"
    "text \"Risks\"\n"
    "da/dk \"Risici\"\n"
    "text \"Measures to follow\"\n"
    "da/dk \"Tiltag\"\n"
    "text \"Unable to calculate the risk. The age must be between %s and %s years!\"\n"
    "da/dk \"Risikoen kan ikke beregnes. Alderen skal være mellem %s og %s år!\"\n"
    "text \"Invalid patient id\"\n"
    "da/dk \"Ugyldigt patient-id\"\n"
    "text \"Risk not used in calculation.\"\n"
    "da/dk \"Risikoen indgår ikke i beregningen.\"\n"
    "text \"SNotValidNumber\"\n"
    "da/dk \"Værdien er ikke et gyldigt tal.\"\n");

// Gathers the ten texts in a fixed order, so one QStringList comparison in wordingIsTranslated
// checks each text in its own position; the last, EmptyComposeText, is expected to be empty in
// both languages.
QStringList Wording(const TBuildCountryDataModule& country) {
    return {country.ExaminationTitle(), country.TreatmentTitle(), country.AbsoluteRiskTitle(),
            country.PredictionTitle(),  country.RisksTitle(),     country.MeasuresTitle(),
            country.AgeRangeMessage(),  country.InvalidIdMessage(), country.NotUsedMessage(),
            country.EmptyComposeText()};
}

// A row of risk values being typed: Risk id and the value.
std::unique_ptr<TClientDataSet> ValueRow(int riskId, double value) {
    // Builds an in-memory table with one row for the given risk and value. The row is put in edit
    // state so that TextToField writes into a row that is being edited, and a test can then tell a
    // kept edit (dsEdit) from a cancelled one (dsBrowse). Callers pass 100, the value they later
    // check as unchanged.
    auto row = MemoryTable({{"Risk id", TFieldType::ftInteger}, {"Examination", TFieldType::ftFloat}},
                           {{riskId, value}});
    row->Edit();
    return row;
}

} // namespace

// All slots share one seed database and one mediator for the whole run; init rebuilds the seed
// before each test, so rows a test inserts or updates never reach the next one.
class TestCountryDM : public QObject {
    Q_OBJECT
    std::unique_ptr<TSeedDatabase> FSeed;
    std::unique_ptr<TMediatorDataModule> FMediator;
    // Filled by the TApplication::OnException hook set in initTestCase; cleanup fails the test if
    // anything was shown.
    QStringList FShown; // what the application's error display showed
    // The process-wide decimal separator as init found it. Several tests set
    // FormatSettings().DecimalSeparator themselves, and cleanup puts this value back.
    QChar FSavedSeparator;

    // Runs on the mediator's application database, which init has just reconnected to the freshly
    // reset seed.
    void Exec(const QString& sql) { FMediator->Database->ExecSql(sql); }
    // Replaces the main dictionary's contents with DanishDictionary and selects language 2, the
    // da/dk entry of that text. init undoes this by pointing the dictionary back at the installed
    // Tavlo.mld with language 1.
    void UseDanishDictionary() {
        FMediator->MainDictionary->LoadFromText(DanishDictionary, "test dictionary");
        FMediator->MainDictionary->SetCurrentLanguage(2);
    }

private slots:
    void initTestCase() {
        // Routes the application's error display into FShown instead of a window, so errors show
        // up as test failures.
        TApplication::OnException = [this](const QString& text) { FShown << text; };
        SetEdition(TEdition::Combined);
        FSeed = std::make_unique<TSeedDatabase>("CountrySeed");
        FMediator = std::make_unique<TMediatorDataModule>();
    }
    // Every test starts on the seed as it was built, with the installed dictionary in English.
    void init() {
        FShown.clear();
        // Saved before anything in the test can change it, so cleanup can restore it.
        FSavedSeparator = FormatSettings().DecimalSeparator;
        SetEdition(TEdition::Combined);
        SetApplicationTitle(QString());
        // The mediator's connection is closed before the seed is reset and reopened afterwards
        // through the alias, so it reads the seed as rebuilt.
        FMediator->Database->Close();
        FSeed->Reset();
        FMediator->ConnectDatabases("CountrySeedAlias", true);
        // Emptied so doctorNames sees only the doctors it inserts itself.
        FMediator->PatientDatabase->ExecSql("DELETE FROM Doctors");
        FMediator->MainDictionary->SetFileName(ApplicationDirectory() + "Tavlo.mld");
        // Language 1 is en/gb in the installed dictionary, so every test starts in English.
        FMediator->MainDictionary->SetCurrentLanguage(1);
    }
    void cleanup() {
        QVERIFY2(FShown.isEmpty(), qPrintable(FShown.join('\n')));
        // Restored here as well as in init, because a failed check ends the test early.
        FormatSettings().DecimalSeparator = FSavedSeparator;
        SetEdition(TEdition::Combined);
    }
    void cleanupTestCase() {
        FMediator.reset();
        FSeed.reset();
        TApplication::OnException = nullptr;
    }

    void localeName_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("riskId");
        QTest::addColumn<QString>("name");
        QTest::newRow("the country's name") << "en/gb" << 1 << "Systolic BP";
        QTest::newRow("the other country's name") << "da/dk" << 1 << "Blodtryk";
        // Risk 50 has a locale name only for country 1, so under da/dk its plain name appears in
        // parentheses. Risk 51 has no Names row at all, and id 999 is no risk factor, which gives
        // "999?".
        QTest::newRow("named only for another country") << "da/dk" << 50 << "(Uric acid)";
        QTest::newRow("named for this country") << "en/gb" << 50 << "Urate";
        QTest::newRow("no locale name") << "en/gb" << 51 << "(Lipoprotein a)";
        QTest::newRow("no risk factor") << "en/gb" << 999 << "999?";
    }
    void localeName() {
        QFETCH(QString, language);
        QFETCH(int, riskId);
        QFETCH(QString, name);
        // Risks 50 and 51 are added inside each data row's run; init's reset removes them again.
        Exec("INSERT INTO Risks (\"Risk id\", Name, Obsolete, \"Group\", Type) VALUES (50, 'Uric acid', 0, 1, 1)");
        Exec("INSERT INTO Risks (\"Risk id\", Name, Obsolete, \"Group\", Type) VALUES (51, 'Lipoprotein a', 0, 1, 1)");
        Exec("INSERT INTO Names (\"Country id\", \"Risk id\", Type, Name) VALUES (1, 50, 1, 'Urate')");
        TTvWorkCountryDataModule country;
        country.SelectLanguage(language);
        QCOMPARE(country.LocaleName(riskId), name);
        QCOMPARE(country.RiskName(riskId), name);

        // The module's own risk table and any other risk table compute it so.
        if (riskId != 999) {
            // The module's own Risks table carries "Locale name" as a field and must agree with
            // LocaleName.
            QVERIFY(country.Risks->Locate("Risk id", riskId));
            QCOMPARE(country.Risks->FieldByName("Locale name")->AsString(), name);
        }
        // A separate table with only the two fields; its calculated "Locale name" is filled by the
        // country module's FillLocaleName on every record calculation.
        TMlRiskTable other; // as the calculation module's risk table
        other.SetDatabaseName(FMediator->Database->DatabaseName());
        other.SetTableName("Risks");
        new TAutoIncField(&other, "Risk id");
        new TStringField(&other, "Locale name", 25, TFieldKind::fkCalculated);
        other.OnCalcFields = [&](TDataSet* dataSet) { country.FillLocaleName(dataSet); };
        // Passing a closed dataset must neither fill anything nor report an error, which cleanup
        // checks through FShown.
        country.FillLocaleName(&other); // closed: nothing to fill
        other.Open();
        if (riskId != 999) {
            QVERIFY(other.Locate("Risk id", riskId));
            QCOMPARE(other.FieldByName("Locale name")->AsString(), name);
        }

        // With NamesLookup closed, LocaleName returns an empty string even for known risks, so the
        // name depends on that lookup being open.
        country.NamesLookup->Close();
        QCOMPARE(country.LocaleName(riskId), QString());
    }

    // Active and Visible are those of the current model in the mediator's CalcRisks.
    void riskColumnsFollowTheModel() {
        // Only risk 1's row for CalcID 2 is switched off. The loop over 1, 2, 1 checks that the
        // columns follow a switch of model and also return when switching back.
        Exec("UPDATE Risks_P SET Active = 0, Visible = 0 WHERE \"Risk id\" = 1 AND CalcID = 2");
        // Refreshed so that CalcRisks holds the changed row before the module reads from it.
        FMediator->CalcRisks->Refresh();
        TTvWorkCountryDataModule country;
        for (int calcId : {1, 2, 1}) {
            FMediator->CalcRisks->SetFilter("CalcID = " + QString::number(calcId));
            QVERIFY(country.Risks->Locate("Risk id", 1));
            QCOMPARE(country.Risks->FieldByName("Active")->AsBoolean(), calcId == 1);
            QCOMPARE(country.Risks->FieldByName("Visible")->AsBoolean(), calcId == 1);
            QCOMPARE(country.Risks->IsExamRisk(), calcId == 1);
            QVERIFY(country.Risks->Locate("Risk id", 4));
            // Risk 4 stays inactive but visible in every model.
            QCOMPARE(country.Risks->FieldByName("Active")->AsBoolean(), false); // only feeds BMI
            QCOMPARE(country.Risks->FieldByName("Visible")->AsBoolean(), true);
        }
    }

    void decimalSeparator_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("pickText"); // cholesterol 5.5 in the pick list
        QTest::newRow("comma") << "," << QChar(',') << "5,5";
        QTest::newRow("point") << "." << QChar('.') << "5.5";
        // The lists keep the separator they had rather than write the character 0.
        QTest::newRow("empty") << "" << QChar(0) << "5.5";
        QTest::newRow("null") << "NULL" << QChar(0) << "5.5";
    }
    void decimalSeparator() {
        QFETCH(QString, stored);
        QFETCH(QChar, separator);
        QFETCH(QString, pickText);
        Exec("UPDATE Country SET \"Separator name\" = " + (stored == "NULL" ? stored : "'" + stored + "'") +
             " WHERE \"Country id\" = 2");
        // Gives the process the '.' that the pick list is expected to take when the module is
        // created, whatever an earlier test left.
        TDecimalSeparatorScope process('.');
        TTvWorkCountryDataModule country;
        QCOMPARE(country.PickList()->Separator(), QChar('.')); // the separator current at creation
        country.SelectLanguage("da/dk");
        QCOMPARE(country.DecimalSeparatorChar(), separator);
        // The expected separator is the middle character of the pick text; for example, "5,5"
        // gives ','.
        QCOMPARE(country.PickList()->Separator(), pickText.at(1));
        // Checks that risk 2's pick list was rebuilt with that separator in its values.
        QVERIFY(country.PickValues(2)->contains(pickText));
    }

    void predictionTitle_data() {
        QTest::addColumn<int>("years");
        QTest::addColumn<bool>("danish");
        QTest::addColumn<QString>("title");
        // The untranslated rows check that the English template has its %s filled with
        // PredictionYears.
        QTest::newRow("untranslated") << 10 << false << "Risk estimation for the next 10 years.";
        QTest::newRow("untranslated, 5 years") << 5 << false << "Risk estimation for the next 5 years.";
        QTest::newRow("Danish") << 10 << true << "Risikovurdering for de næste 10 år.";
    }
    void predictionTitle() {
        QFETCH(int, years);
        QFETCH(bool, danish);
        QFETCH(QString, title);
        // No WHERE clause, so every country gets the same number of years.
        Exec("UPDATE Country SET PredictionYears = " + QString::number(years));
        // The Danish dictionary is loaded before the module exists; wordingIsTranslated loads it
        // afterwards.
        if (danish)
            UseDanishDictionary();
        TTvWorkCountryDataModule country;
        country.SelectLanguage(danish ? "da/dk" : "en/gb");
        QCOMPARE(country.PredictionTitle(), title);
    }

    void wordingIsTranslated() {
        TTvWorkCountryDataModule country;
        country.SelectLanguage("en/gb");
        const QStringList english{"Examination", "Treatment goal", "Absolute risk",
                                  "Risk estimation for the next 10 years.", "Risks", "Measures to follow",
                                  "Unable to calculate the risk. The age must be between %s and %s years!",
                                  "Invalid patient id", "Risk not used in calculation.", ""};
        // The age range message keeps its two %s placeholders; only the prediction title is filled
        // in, here with the seed's 10 years.
        QCOMPARE(Wording(country), english);
        // Switched after the module was created, so the wording must be looked up in the current
        // language each time it is read.
        UseDanishDictionary();
        QCOMPARE(Wording(country), QStringList({"Undersøgelse", "Behandlingsmål", "Absolut risiko",
                                                "Risikovurdering for de næste 10 år.", "Risici", "Tiltag",
                                                "Risikoen kan ikke beregnes. Alderen skal være mellem %s og %s år!",
                                                "Ugyldigt patient-id", "Risikoen indgår ikke i beregningen.", ""}));
        FMediator->MainDictionary->SetCurrentLanguage(0); // the primary language is never translated
        QCOMPARE(Wording(country), english);
    }

    void colorBand_data() {
        QTest::addColumn<double>("risk");
        QTest::addColumn<int>("max");
        QTest::newRow("below the first") << 0.0 << 1;
        QTest::newRow("the first's end") << 1.0 << 1;
        QTest::newRow("inside the second") << 4.0 << 5;
        QTest::newRow("the second's end") << 5.0 << 5;
        // 5.4 belongs to the band ending at 10; it is not rounded down into the band ending at 5.
        QTest::newRow("just above an end") << 5.4 << 10; // not rounded to 5
        QTest::newRow("above every band") << 11.0 << 10;
    }
    void colorBand() {
        QFETCH(double, risk);
        QFETCH(int, max);
        // Country 1 gets exactly three bands. A risk falls into the band with the smallest Max at
        // or above it, and a risk above every Max falls into the highest band: 4.0 gives 5, 11.0
        // gives 10. Color and Max are equal, so one expected number checks both.
        Exec("DELETE FROM Colors WHERE \"Country id\" = 1");
        // Stored out of order: the bands count by Max.
        Exec("INSERT INTO Colors (\"Country id\", Max, Text, Color) VALUES (1, 10, 'Ten', 10)");
        Exec("INSERT INTO Colors (\"Country id\", Max, Text, Color) VALUES (1, 1, 'One', 1)");
        Exec("INSERT INTO Colors (\"Country id\", Max, Text, Color) VALUES (1, 5, 'Five', 5)");
        TTvWorkCountryDataModule country;
        country.SelectLanguage("en/gb");
        const std::optional<TColorBand> band = country.ColorBand(risk);
        QVERIFY(band);
        QCOMPARE(band->Max, max);
        QCOMPARE(band->Color, max);
        QCOMPARE(band->Text, max == 1 ? QString("One") : max == 5 ? QString("Five") : QString("Ten"));

        // The other country keeps its own bands; a country without any has none.
        country.SelectLanguage("da/dk");
        // The seed's own bands for country 2.
        QCOMPARE(country.ColorBand(4)->Text, QString("Lav til moderat risiko"));
        Exec("DELETE FROM Colors WHERE \"Country id\" = 2");
        // Without this refresh the module's Colors would still hold the deleted rows; with no
        // bands left, ColorBand returns an empty optional.
        country.Colors->Refresh();
        QVERIFY(!country.ColorBand(4));
    }

    void selectLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("changes");
        // Codes are matched without regard to case. An unknown or empty code keeps the country
        // already chosen and announces no change.
        QTest::newRow("exact") << "da/dk" << "Danmark" << 1;
        QTest::newRow("other case") << "DA/Dk" << "Danmark" << 1;
        QTest::newRow("unknown code") << "xx/yy" << "United Kingdom" << 0;
        QTest::newRow("empty code") << "" << "United Kingdom" << 0;
    }
    void selectLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, chosen);
        QFETCH(int, changes);
        TTvWorkCountryDataModule country;
        // Chosen before the handler is set, so only the second SelectLanguage is counted.
        country.SelectLanguage("en/gb");
        QList<QObject*> senders;
        country.OnCountryChange = [&](QObject* sender) { senders << sender; };
        country.SelectLanguage(code);
        QCOMPARE(country.Country->FieldByName("Name")->AsString(), chosen);
        QCOMPARE(country.CountryId(), chosen == "Danmark" ? 2 : 1);
        // Expects `changes` entries, each the module itself as sender.
        QCOMPARE(senders, QList<QObject*>(changes, static_cast<QObject*>(&country)));
    }

    void countryChoice_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("title");
        // Only the Prevention edition's title depends on the country; the other editions keep the
        // title set below.
        QTest::newRow("prevention") << int(TEdition::Prevention) << "Tavlo - Hjerte-kar-risiko";
        QTest::newRow("diabetes") << int(TEdition::Diabetes) << "edition title";
        QTest::newRow("combined") << int(TEdition::Combined) << "edition title";
    }
    void countryChoice() {
        QFETCH(int, edition);
        QFETCH(QString, title);
        SetEdition(TEdition(edition));
        SetApplicationTitle("edition title");
        TTvWorkCountryDataModule country;
        // Creating the module chooses nothing: the work window chooses by language.
        QCOMPARE(country.PickList()->Count(), 0);
        QCOMPARE(ApplicationTitle(), QString("edition title"));

        QStringList seen; // what the work window finds when it is told
        country.OnCountryChange = [&](QObject*) {
            // Sets the process separator from the country, as the work window does, so the values
            // read in the handler use the Danish ','.
            FormatSettings().DecimalSeparator = country.DecimalSeparatorChar(); // as the work window does
            seen << ApplicationTitle() << QString(country.PickList()->Separator())
                 << country.PickValues(3)->join('|');
        };
        country.SelectLanguage("da/dk");
        // The handler already sees the new title, the ',' separator and the Danish values of risk
        // 3, so everything is chosen before the work window is told.
        QCOMPARE(seen, QStringList({title, ",", "Aldrig|Tidligere|Nuværende"}));
        // Country 2 has 14 pick lists, and Names is left filtered to its 14 rows of Type 2.
        QCOMPARE(country.PickList()->Count(), 14);
        QCOMPARE(country.Names->SelectType(), 2);
        QCOMPARE(country.Names->RecordCount(), 14);
        // ValueText maps a value to the pick list entry at that index (1 gives "Tidligere"). For a
        // risk with no named choices, or no pick list at all, it formats the number with the
        // country's ','.
        QCOMPARE(country.ValueText(3, 1), QString("Tidligere"));
        QCOMPARE(country.ValueText(19, 1.5), QString("1,5"));
        QVERIFY(!country.PickValues(999));
        QCOMPARE(country.ValueText(999, 2.25), QString("2,25"));
        QCOMPARE(country.AboutMessage(), QString("Brovik"));
        QVERIFY(country.Compose->Active());
        QCOMPARE(country.Compose->PhysicalTableName(), QString("Compose_P"));
        QCOMPARE(FirstCountryDataModule(), &country);

        seen.clear();
        country.SelectLanguage("en/gb");
        QCOMPARE(seen, QStringList({edition == int(TEdition::Prevention) ? "Tavlo - Cardiovascular risk" : title,
                                    ".", "Never|Former|Current"}));
    }

    // The definitions before the faulty one are loaded, the faulty one up to
    // its fault; the work window is not told of a country half chosen.
    void faultyPickListDefinition() {
        // Risk 4's pick list definition for country 2 gets a stray character after its range.
        Exec("UPDATE Names SET Name = '(1;2;1)x' WHERE \"Country id\" = 2 AND \"Risk id\" = 4 AND Type = 2");
        TTvWorkCountryDataModule country;
        int changes = 0;
        country.OnCountryChange = [&](QObject*) { ++changes; };
        // The error message starts with the id of the risk whose definition failed.
        QCOMPARE(ErrorOf([&] { country.SelectLanguage("da/dk"); }), QString("4: Comma expected"));
        QCOMPARE(changes, 0);
        // Four lists are kept: the three read before the fault, and risk 4's, parsed as far as the
        // fault, with the range giving "1" and "2".
        QCOMPARE(country.PickList()->Count(), 4);
        QCOMPARE(country.PickList()->Item(2).Values, QStringList({"Aldrig", "Tidligere", "Nuværende"}));
        QCOMPARE(country.PickList()->Item(3).RiskId(), 4);
        QCOMPARE(country.PickList()->Item(3).Values, QStringList({"1", "2"}));
        // The separator has already switched to ',' even though the change was never announced.
        QCOMPARE(country.PickList()->Separator(), QChar(','));
    }

    void textToField_data() {
        QTest::addColumn<int>("riskId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("answer"); // the button pressed; empty: no question
        QTest::addColumn<double>("stored");  // -1: unchanged and the edit cancelled
        // Risk 1 accepts 250 as within its limits, ignores a trailing unit, and asks about values
        // outside the limits. "current" maps to the index of the Current choice, 2.
        QTest::newRow("inside the limits") << 1 << "140" << "" << 140.0;
        QTest::newRow("on the upper limit") << 1 << "250" << "" << 250.0;
        QTest::newRow("with the unit") << 1 << "150 mmHg" << "" << 150.0;
        QTest::newRow("above, answered No") << 1 << "260" << "No" << -1.0;
        QTest::newRow("below, answered No") << 1 << "60" << "No" << -1.0;
        QTest::newRow("above, answered Yes") << 1 << "260" << "Yes" << 260.0;
        QTest::newRow("a named choice") << 3 << "current" << "" << 2.0;
        QTest::newRow("decimal point of the country") << 19 << "1.5" << "" << 1.5;
        QTest::newRow("without pick list") << 999 << "7.25" << "" << 7.25;
    }
    void textToField() {
        QFETCH(int, riskId);
        QFETCH(QString, text);
        QFETCH(QString, answer);
        QFETCH(double, stored);
        TTvWorkCountryDataModule country;
        country.SelectLanguage("en/gb");
        // Set after SelectLanguage, so "1.5" is parsed with a point.
        FormatSettings().DecimalSeparator = '.';
        auto row = ValueRow(riskId, 100);
        TField* field = row->FieldByName("Examination");
        // Answers any dialog with the given button. For rows with no question a "Yes" click is
        // armed, but Shown must stay false.
        TModalAnswer question(TModalAnswer::Click(answer.isEmpty() ? "Yes" : answer));
        country.TextToField(text, riskId, field);
        QCOMPARE(question.Shown, !answer.isEmpty());
        if (stored < 0) {
            // Answering No cancels the edit and leaves the old 100.
            QCOMPARE(row->State(), TDataSetState::dsBrowse);
            QCOMPARE(field->AsFloat(), 100.0);
        } else {
            QCOMPARE(row->State(), TDataSetState::dsEdit);
            QCOMPARE(field->AsFloat(), stored);
        }
    }

    // A risk field the journal converts: typed in its display unit, stored in
    // the store unit, the limits asked about in the display unit.
    void textToConvertingField() {
        TTvWorkCountryDataModule country;
        country.SelectLanguage("en/gb");
        FormatSettings().DecimalSeparator = '.';
        TClientDataSet exam;
        new TIntegerField(&exam, "Risk id");
        // The value field converts between the store unit and the display unit; the calculated
        // fields beside it supply the units.
        auto* value = new TTvRiskField(&exam, "Examination");
        auto* category = new TStringField(&exam, "StoreCategory", 30, TFieldKind::fkCalculated);
        auto* store = new TStringField(&exam, "StoreUnit", 15, TFieldKind::fkCalculated);
        auto* display = new TStringField(&exam, "DisplayUnit", 15, TFieldKind::fkCalculated);
        auto* type = new TSmallintField(&exam, "RiskType", TFieldKind::fkCalculated);
        // Every record gets the same category and units: stored in mmol/L, displayed in mg/dL.
        exam.OnCalcFields = [&](TDataSet*) {
            category->SetAsString("Cholesterol");
            store->SetAsString("mmol/L");
            display->SetAsString("mg/dL");
            type->SetAsInteger(1);
        };
        value->SetConverter(FMediator->UnitConverter);
        value->SetConvertActive(true);
        value->SetStoreCategoryField(category);
        value->SetStoreUnitField(store);
        value->SetDisplayUnitField(display);
        value->SetRiskUnitTypeField(type);
        // The dataset is created after all fields are declared, and the appended row is for risk
        // 2.
        exam.CreateDataSet({{"Risk id", TFieldType::ftInteger}, {"Examination", TFieldType::ftFloat}});
        exam.Append();
        exam.FieldByName("Risk id")->SetAsInteger(2);
        QVERIFY(value->IsConvertActive());

        // 386.7 typed in mg/dL is stored as 10 mmol/L, a factor of 38.67.
        country.TextToField("386.7", 2, value);
        QVERIFY(qAbs(value->AsFloat() - 10.0) < 1e-9);

        QString asked;
        TModalAnswer question([&](QWidget* window) {
            if (auto* warning = qobject_cast<TSettingsWarningForm*>(window))
                asked = warning->WarningLabel->text();
            TModalAnswer::Click("No")(window);
        });
        country.TextToField("1000", 2, value); // 25.9 mmol/L, above 20
        QVERIFY(question.Shown);
        // The limit appears in the display unit: 20 mmol/L × 38.67 = 773.4 mg/dL.
        QCOMPARE(asked, QString("Cholesterol must be below 773.4. Change risk value anyway?"));
        // Answering No gives up the appended row, not just the value.
        QCOMPARE(exam.State(), TDataSetState::dsBrowse); // the new row is given up
    }

    void textThatIsNoNumber_data() {
        QTest::addColumn<int>("riskId");
        QTest::addColumn<bool>("danish");
        QTest::addColumn<QString>("message");
        QTest::newRow("pick list, translated") << 2 << true << "Værdien er ikke et gyldigt tal.";
        QTest::newRow("no pick list, translated") << 999 << true << "Værdien er ikke et gyldigt tal.";
        // Without a translation the key would say nothing to the user.
        QTest::newRow("pick list, untranslated") << 2 << false << "'abc' is not a valid floating point value";
        QTest::newRow("no pick list, untranslated") << 999 << false << "'abc' is not a valid floating point value";
    }
    void textThatIsNoNumber() {
        QFETCH(int, riskId);
        QFETCH(bool, danish);
        QFETCH(QString, message);
        if (danish)
            UseDanishDictionary();
        TTvWorkCountryDataModule country;
        country.SelectLanguage("en/gb");
        auto row = ValueRow(riskId, 100);
        TField* field = row->FieldByName("Examination");
        bool converting = false;
        try {
            // Text that is no number raises EConvertError both with and without a pick list;
            // nothing catches it on the way out.
            country.TextToField("abc", riskId, field);
        } catch (const EConvertError& e) {
            converting = true;
            QCOMPARE(e.Message(), message);
        }
        QVERIFY(converting);
        // Unlike a No answer, the error leaves the row in edit state with its old value.
        QCOMPARE(field->AsFloat(), 100.0);
        QCOMPARE(row->State(), TDataSetState::dsEdit);
    }

    void doctorNames() {
        FMediator->PatientDatabase->ExecSql("INSERT INTO Doctors (Name) VALUES ('Lind')");
        FMediator->PatientDatabase->ExecSql("INSERT INTO Doctors (Name) VALUES ('Berg')");
        TTvWorkCountryDataModule country;
        // Starts with a stray entry to show that DoctorNames replaces the list rather than
        // appending to it; names come in the order they were inserted.
        QStringList names{"left over"};
        country.DoctorNames(names);
        QCOMPARE(names, QStringList({"Lind", "Berg"}));

        // The settings dialog adds a doctor through a table of its own.
        TTable dialogDoctors;
        dialogDoctors.SetDatabaseName(FMediator->PatientDatabase->DatabaseName());
        dialogDoctors.SetTableName("Doctors");
        dialogDoctors.Open();
        dialogDoctors.Append();
        dialogDoctors.FieldByName("Name")->SetAsString("Moe");
        dialogDoctors.Post();
        country.DoctorNames(names);
        QCOMPARE(names, QStringList({"Lind", "Berg", "Moe"}));
    }
};

TAVLO_TEST(TestCountryDM);
#include "tst_CountryDM.moc"
