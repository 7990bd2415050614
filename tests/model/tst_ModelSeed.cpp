// The seed of the application database and the lists agree: every pick-list
// definition of every country parses, and every formula of both model
// variants and every calculation model compiles and yields a number.

#include "Conversions.h"
#include "DatabaseSetup.h"
#include "ModelFixture.h"
#include "TableStore.h"
#include "TestDatabase.h"
#include "TestLocale.h"
#include "TestMain.h"
#include "TvExprList.h"
#include "TvPickList.h"

#include <QTest>

namespace {

// The model functions of the calculation, by name and number of arguments;
// numbers are 0 and texts empty here, which is all a compile and a first run need.
void AddModelFunctions(TBvExprSource& source) {
    // Each pair is a function name and its argument count as registered with the expression
    // source; every call returns a constant, so a formula's compile and first evaluation depend
    // only on its own structure and the names it uses.
    const QList<QPair<QString, int>> functions = {
        {"Examination", 1}, {"Treatment", 1}, {"Translate", 2}, {"Prediction", 0},
        {"ExaminationRisk", 0}, {"TreatmentRisk", 0}, {"Measure", 1}, {"Beta", 1},
        {"Const", 1}, {"Inter", 1}, {"Calc", 1}, {"Adjust", 1}, {"Age", 0}, {"Coefficient", 2}};
    for (const auto& [name, count] : functions) {
        // Only Translate yields a text; each of the other functions yields the number 0.
        const bool text = name == "Translate";
        // The flag is captured by value, so each registered lambda keeps the kind of its own entry
        // after the loop moves on.
        source.FuncList().AddFunc(name, count, [text](TVarList&, TVarItem& r) {
            if (text)
                r.SetString(QString());
            else
                r.SetNumber(0);
        });
    }
}

} // namespace

// Each private slot is a Qt test function; FSeed lives from initTestCase to cleanupTestCase.
class TestModelSeed : public QObject {
    Q_OBJECT
    std::unique_ptr<TSeedDatabase> FSeed;
private slots:
    // One seed database named "ModelSeed" is built for the whole class, and every table below
    // opens it by that name.
    void initTestCase() { FSeed = std::make_unique<TSeedDatabase>("ModelSeed"); }
    // Qt calls init before each test function and before each data row, so Reset runs once per run
    // of a test.
    void init() { FSeed->Reset(); }
    void cleanupTestCase() { FSeed.reset(); }

    void everyPickListDefinitionParses() {
        TMlCountryTable country;
        country.SetDatabaseName("ModelSeed");
        country.SetTableName("Country");
        country.SetIndexFieldNames("Country id");
        country.Open();
        TDataSource countrySource;
        countrySource.SetDataSet(&country);
        TMlNameTable names;
        names.SetDatabaseName("ModelSeed");
        names.SetTableName("Names");
        names.SetIndexFieldNames("Country id;Risk id;Type");
        // Names is a detail of the country table on "Country id", so each step of the country loop
        // below limits names to that country's rows.
        names.SetMasterSource(&countrySource);
        names.SetMasterFields("Country id");
        names.Open();
        TMlRiskTable risks;
        risks.SetDatabaseName("ModelSeed");
        risks.SetTableName("Risks");
        risks.Open();

        // The seed holds exactly two countries, and the checks further down tell them apart only
        // by their decimal separator.
        QCOMPARE(country.RecordCount(), 2);
        for (country.First(); !country.Eof(); country.Next()) {
            const QString countryName = country.FieldByName("Name")->AsString();
            // The first character of the country's separator name is its decimal separator; the
            // field must not be empty for at(0).
            const QChar separator = country.FieldByName("Separator name")->AsString().at(0);
            names.SetSelectType(-1);
            int definitions = 0;
            // Rows of Type 2 are counted as the pick-list definitions, and the loaded list must
            // hold exactly that many items.
            for (names.First(); !names.Eof(); names.Next())
                definitions += names.FieldByName("Type")->AsInteger() == 2 ? 1 : 0;
            QVERIFY(definitions > 0);

            TPickList list;
            list.SetSeparator(separator);
            list.Load(&names, &risks);
            QVERIFY2(list.Count() == definitions, qPrintable(countryName));
            for (int i = 0; i < list.Count(); ++i) {
                const TPickItem& item = list[i];
                const QString what = countryName + " risk " + QString::number(item.RiskId());
                QVERIFY2(!item.Values.isEmpty(), qPrintable(what));
                // Values (shown texts) and Source (stored values as text) are parallel lists,
                // matched by index.
                QVERIFY2(item.Values.size() == item.Source.size(), qPrintable(what));
                QVERIFY2(item.RiskType == 1 || item.RiskType == 2, qPrintable(what));
                // Every choice reads back as its value, and every value shows as its text.
                TDecimalSeparatorScope process(separator);
                for (int k = 0; k < item.Values.size(); ++k) {
                    // The stored value is parsed with the country's separator; it must then
                    // convert to its own shown text and back to the same double, so a choice
                    // survives being written and read again.
                    const double value = StrToFloat(item.Source[k], separator);
                    QVERIFY2(item.ValueToText(value) == item.Values[k], qPrintable(what + " " + item.Values[k]));
                    QVERIFY2(item.TextToValue(item.Values[k]) == value, qPrintable(what + " " + item.Values[k]));
                }
            }

            // Risk 19 has 26 choices with one decimal, stored in mmol/L, the last shown as 3, the
            // separator and 0, so "3,0" in the comma country.
            const TPickItem* hdl = list.FindByRiskId(19);
            QVERIFY(hdl);
            QCOMPARE(hdl->Values.size(), 26);
            QCOMPARE(hdl->Values.last(), QString("3") + separator + "0");
            QCOMPARE(hdl->Decimals, 1);
            QCOMPARE(hdl->StoreUnit, QString("mmol/L"));
            QCOMPARE(list.FindByRiskId(33)->StoreUnit, QString("kg/m²"));
            // Risk 3 is a type 2 list with no unit and the stored values 0, 1 and 2; its texts are
            // chosen by separator because the comma country is the Danish one.
            const TPickItem* smoking = list.FindByRiskId(3);
            QCOMPARE(smoking->RiskType, 2);
            QCOMPARE(smoking->StoreUnit, QString());
            QCOMPARE(smoking->Source, QStringList({"0", "1", "2"}));
            if (separator == ',')
                QCOMPARE(smoking->Values, QStringList({"Aldrig", "Tidligere", "Nuværende"}));
            else
                QCOMPARE(smoking->Values, QStringList({"Never", "Former", "Current"}));
        }
    }

    // A risk's `Default` is data with a point: under the comma of Denmark and
    // a Danish C library locale it is still the seed's number, within Min..Max.
    // The factors of SCORE2-Diabetes have none: a value not typed is absent.
    void everyRiskDefaultReadsAsData() {
        TMlRiskTable risks;
        risks.SetDatabaseName("ModelSeed");
        risks.SetTableName("Risks");
        risks.Open();
        QVERIFY(risks.RecordCount() >= 10);
        // The process separator stays a comma for the whole loop, and InEveryLocale reruns the
        // body under each locale it applies, so the reading of Default must not depend on either.
        TDecimalSeparatorScope process(',');
        InEveryLocale([&] {
            for (risks.First(); !risks.Eof(); risks.Next()) {
                const QString what = "risk " + risks.FieldByName("Risk id")->AsString();
                double value = 0;
                const int id = risks.FieldByName("Risk id")->AsInteger();
                // Risks 34, 35 and 36 must have a null Default and are skipped before the parse,
                // which would otherwise be asked to read an absent value.
                if (id == 34 || id == 35 || id == 36) {
                    QVERIFY2(risks.FieldByName("Default")->IsNull(), qPrintable(what));
                    continue;
                }
                // TryDataToFloat must accept the stored text, and the result must fall within the
                // risk's Min and Max; risk 19 must read exactly 1.5.
                QVERIFY2(TryDataToFloat(risks.FieldByName("Default")->AsString(), value), qPrintable(what));
                QVERIFY2(value >= risks.FieldByName("Min")->AsFloat(), qPrintable(what));
                QVERIFY2(value <= risks.FieldByName("Max")->AsFloat(), qPrintable(what));
                if (risks.FieldByName("Risk id")->AsInteger() == 19)
                    QCOMPARE(value, 1.5);
            }
        });
    }

    // Sixteen rows: two variant tables, four calc models, and the Expression and Adjust memos;
    // every row expects risks 4 and 8 to be the inactive ones.
    void everyFormulaCompiles_data() {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("calcId");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<int>>("inactive"); // weight and height only feed BMI; both variants weigh diabetes
        for (const QString variant : {"Risks_P", "Risks_D"})
            for (int calcId : {1, 2, 3, 4})
                for (const QString field : {"Expression", "Adjust"})
                    QTest::newRow(qPrintable(QString("%1 model %2 %3").arg(variant).arg(calcId).arg(field)))
                        << variant << calcId << field
                        << QList<int>{4, 8};
    }
    void everyFormulaCompiles() {
        QFETCH(QString, variant);
        QFETCH(int, calcId);
        QFETCH(QString, field);
        QFETCH(QList<int>, inactive);
        TQuery risks;
        risks.SetDatabaseName("ModelSeed");
        // Each row of the variant table is joined to Risks for its name, colour, group and
        // obsolete flag, restricted to one calc model.
        risks.SetSQL({"SELECT m.\"Risk id\", r.\"Name\" AS \"Locale name\", r.\"Color\", r.\"Group\",",
                      "r.\"Obsolete\", m.\"Active\", m.\"Expression\", m.\"Adjust\"",
                      "FROM \"" + variant + "\" m JOIN \"Risks\" r ON r.\"Risk id\" = m.\"Risk id\"",
                      "WHERE m.\"CalcID\" = :CalcID"});
        risks.ParamByName("CalcID").SetValue(calcId);
        risks.Open();
        QList<int> active;
        QStringList formulas;
        // A risk counts when it is active and not obsolete; ids and memo texts are collected in
        // query order, so index i here matches item i of the loaded list.
        for (risks.First(); !risks.Eof(); risks.Next())
            if (risks.FieldByName("Active")->AsBoolean() && !risks.FieldByName("Obsolete")->AsBoolean()) {
                active << risks.FieldByName("Risk id")->AsInteger();
                formulas << risks.FieldByName(field)->AsString();
            }
        // Every row is either active or one of the inactive ids, and none of those ids is active.
        QCOMPARE(active.size() + inactive.size(), risks.RecordCount());
        for (int id : inactive)
            QVERIFY(!active.contains(id));

        TBvExprSource source;
        AddModelFunctions(source);
        // The expression list keeps only the rows it takes as active, so its count and order must
        // match the ones gathered above.
        TExprList list(&source);
        list.Load(&risks, field);
        QCOMPARE(list.Count(), active.size());
        for (int i = 0; i < list.Count(); ++i) {
            QCOMPARE(list[i].RiskId(), active[i]);
            // An empty Adjust memo means the factor has no automatic goal.
            if (field == "Expression" || !formulas[i].isEmpty())
                QCOMPARE(list[i].Expr().Evaluate().Type(), dtNumber);
        }
        // Every Expression memo of an active risk must be non-empty, whereas Adjust may be empty.
        if (field == "Expression")
            for (int i = 0; i < list.Count(); ++i)
                QVERIFY2(!formulas[i].isEmpty(), qPrintable(list[i].Name));
    }
};

TAVLO_TEST(TestModelSeed);
#include "tst_ModelSeed.moc"
