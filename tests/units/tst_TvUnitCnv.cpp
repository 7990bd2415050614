/*
 * Unit-conversion tests that build rule tables, feed them to a TUnitConverter and check both the
 * converted values and the exact error texts. The expectations treat each rule string as
 * category|from unit|to unit|expression, with plain numbers acting as factors and "Result := ..."
 * text acting as formulas. Load ties a fresh converter to a fresh table, and Convert looks up a
 * category and delegates to it. Data-driven tests cover forward, backward and bridged conversions.
 * Further tests cover activation and reload rules, ownership of items and categories, and the
 * seeded SQL rules.
 */
#include "TestDatabase.h"
#include "TestLocale.h"
#include "TestMain.h"
#include "UnitsFixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestUnitConverter : public QObject {
    Q_OBJECT

    std::unique_ptr<TClientDataSet> FRules;
    std::unique_ptr<TUnitConverter> FConverter;

    // SetDataSet comes before SetActive because activation is what reads the rows; the reverse
    // order would load nothing.
    TUnitConverter* Load(const QStringList& rules) {
        FRules = RuleTable(rules);
        FConverter = std::make_unique<TUnitConverter>();
        FConverter->SetDataSet(FRules.get());
        FConverter->SetActive(true);
        return FConverter.get();
    }

    // A missing category throws like a failed conversion would, so ErrorOf reports both kinds of
    // failure the same way.
    double Convert(const QString& category, const QString& from, const QString& to, double value) {
        TUnitCategory* found = FConverter->CategoryByName(category);
        if (!found)
            throw EUnitConvertError(QStringLiteral("no category ") + category);
        return found->Convert(from, to, value);
    }

private slots:
    // The converter is dropped before the table it points into, and format settings are reset so a
    // separator chosen by one row cannot leak into the next test.
    void cleanup() {
        FConverter.reset();
        FRules.reset();
        FormatSettings() = TFormatSettings();
    }

    void convert_data() {
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QChar>("separator");

        const QStringList single{"C|A|B|38.67"};
        // Forward use multiplies by the factor: 5 × 38.67 = 193.35.
        QTest::newRow("factor forwards") << single << "A" << "B" << 5.0 << 193.35 << QChar('.');
        // Backward use divides by the factor: 193.35 / 38.67 = 5.
        QTest::newRow("factor backwards") << single << "B" << "A" << 193.35 << 5.0 << QChar('.');
        QTest::newRow("unit name case ignored") << single << "b" << "a" << 193.35 << 5.0 << QChar('.');
        // The factor is always written with a point, whatever the country's separator.
        QTest::newRow("factor under a comma locale") << single << "A" << "B" << 5.0 << 193.35 << QChar(',');
        // Units equal apart from case convert to themselves even though no rule names them.
        QTest::newRow("same unit, no rule for it") << single << "kg" << "KG" << 7.5 << 7.5 << QChar('.');
        // Going from B to C, the rule A→B (factor 2) is read backwards to reach A: 4 / 2 = 2. The
        // rule A→C (factor 3) then gives 2 × 3 = 6.
        QTest::newRow("bridge B to C through A")
            << QStringList{"C|A|B|2", "C|A|C|3"} << "B" << "C" << 4.0 << 6.0 << QChar('.');
        // A formula rule into B does not accept B, so D→B is the first bridge candidate.
        QTest::newRow("formula into the source unit is no bridge")
            << QStringList{"C|A|B|Result := X", "C|D|B|2", "C|D|E|3"} << "B" << "E" << 4.0 << 6.0 << QChar('.');
        // The formula gets X = 3 and yields 3 × 2 + 1 = 7.
        QTest::newRow("formula forwards")
            << QStringList{"C|A|B|Result := X * 2 + 1"} << "A" << "B" << 3.0 << 7.0 << QChar('.');
        // Only the first A→B rule is used: 3 × 2 = 6, not 3 × 10 = 30.
        QTest::newRow("first matching rule wins")
            << QStringList{"C|A|B|2", "C|A|B|10"} << "A" << "B" << 3.0 << 6.0 << QChar('.');
        // Backward conversion uses the explicit B→A formula, (7 − 1) / 2 = 3, because a formula is
        // never inverted.
        QTest::newRow("formula for the way back")
            << QStringList{"C|A|B|Result := X * 2 + 1", "C|B|A|Result := (X - 1) / 2"} << "B" << "A" << 7.0
            << 3.0 << QChar('.');
    }

    void convert() {
        QFETCH(QStringList, rules);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, value);
        QFETCH(double, expected);
        QFETCH(QChar, separator);
        // The separator scope and the lambda both wrap Load, so rules are parsed under the tested
        // separator, not merely converted under it.
        TDecimalSeparatorScope scope(separator);
        InEveryLocale([&] {
            Load(rules);
            double result = 0;
            QCOMPARE(ErrorOf([&] { result = Convert("C", from, to, value); }), QStringLiteral("no error"));
            QCOMPARE(result, expected);
        });
    }

    void convertFails_data() {
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");

        // The first rule accepting A (A→B) is not read backwards: no bridge.
        QTest::newRow("no bridge A to C") << QStringList{"C|A|B|2", "C|B|C|3"} << "A" << "C"
                                          << "Cannot convert between A and C.";
        QTest::newRow("formula one way only") << QStringList{"C|A|B|Result := X * 2 + 1"} << "B" << "A"
                                              << "Cannot convert between B and A.";
        // A comma does not make a decimal factor, so the text goes to the formula parser and fails
        // there.
        QTest::newRow("comma is a formula") << QStringList{"C|A|B|2,5"} << "A" << "B" << "Assignment expected";
        QTest::newRow("unknown unit keeps the caller's spelling")
            << QStringList{"C|A|B|2"} << "a" << "xY" << "Cannot convert between a and xY.";
        // Only the first rule that accepts B is a bridge candidate, and B→D is
        // not a factor read backwards, although A→B would have served.
        QTest::newRow("only the first accepting rule bridges")
            << QStringList{"C|B|D|5", "C|A|B|2", "C|A|C|3"} << "B" << "C" << "Cannot convert between B and C.";
        // Reading a zero factor backwards divides by it, and that error surfaces unchanged.
        QTest::newRow("zero factor backwards") << QStringList{"C|A|B|0"} << "B" << "A"
                                               << "Floating point division by zero";
        QTest::newRow("formula leaving a text") << QStringList{"C|A|B|Result := 'x'"} << "A" << "B"
                                                << "Variabel 'Result' isn't a number type";
    }

    void convertFails() {
        QFETCH(QStringList, rules);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        // Every row converts the value 1; only the error text is compared.
        Load(rules);
        QCOMPARE(ErrorOf([&] { Convert("C", from, to, 1); }), message);
    }

    // A formula is compiled for every conversion: X is there before parsing
    // and the evaluator serves rule after rule.
    void formulaEvaluatorIsReused() {
        Load({"Length|cm|inch|Result := X / 2.54", "Length|inch|cm|Result := X * 2.54"});
        // Checks 254 / 2.54 = 100, then 10 × 2.54 = 25.4, both using the same converter.
        QCOMPARE(Convert("length", "cm", "inch", 254), 100.0);
        QCOMPARE(Convert("length", "inch", "cm", 10), 25.4);
        // The X variable is still present after both conversions, so it outlives a single formula
        // evaluation.
        QVERIFY(FConverter->UnitExpr()->XItem());
        QCOMPARE(FConverter->UnitExpr()->XItem()->Name, QStringLiteral("X"));
    }

    void categoriesInFirstSeenOrder() {
        Load({"Mass|kg|lb|2.2", "Length|cm|inch|Result := X / 2.54", "MASS|g|kg|0.001", "Pressure|mmHg|kPa|0.13"});
        // "MASS" joins the existing Mass category because category names match without regard to
        // case. That leaves three categories, and each keeps the spelling it was first seen with.
        QCOMPARE(FConverter->CategoryCount(), 3);
        QCOMPARE(FConverter->Categories(0)->Name(), QStringLiteral("Mass"));
        QCOMPARE(FConverter->Categories(1)->Name(), QStringLiteral("Length"));
        QCOMPARE(FConverter->Categories(2)->Name(), QStringLiteral("Pressure"));
        TUnitCategory* mass = FConverter->CategoryByName("mAsS");
        QCOMPARE(mass, FConverter->Categories(0));
        QCOMPARE(mass->Count(), 2);
        // Items keep row order, so the g→kg rule read third comes second within Mass.
        QCOMPARE(mass->Items(1)->FromUnit(), QStringLiteral("g"));
        // 2.2 is a plain number and counts as a factor, while the Length rule's "Result :=" text
        // does not.
        QVERIFY(mass->Items(0)->IsFactor());
        QVERIFY(!FConverter->CategoryByName("Length")->Items(0)->IsFactor());
        QVERIFY(!FConverter->CategoryByName("Glucose"));
        // g to lb: through kg? The first rule accepting g is g→kg, read forwards: no bridge.
        QCOMPARE(ErrorOf([&] { Convert("Mass", "g", "lb", 1000); }), QStringLiteral("Cannot convert between g and lb."));
    }

    void activation() {
        FRules = RuleTable({"Mass|kg|lb|2.2", "Length|m|cm|100"});
        TUnitConverter converter;
        converter.SetDataSet(FRules.get());
        QCOMPARE(converter.CategoryCount(), 0); // inactive: nothing loaded

        // An open dataset is read from its first row, whatever the current one.
        FRules->Last();
        converter.SetActive(true);
        // Activation reads both rows even though the cursor was left on the last one.
        QCOMPARE(converter.CategoryCount(), 2);

        // Rules are not reread when the table changes, nor on setting the same value.
        FRules->Append();
        FRules->FieldByName("Category")->SetAsString("Pressure");
        FRules->FieldByName("FromUnit")->SetAsString("mmHg");
        FRules->FieldByName("ToUnit")->SetAsString("kPa");
        FRules->FieldByName("Expression")->SetAsString("0.13");
        FRules->Post();
        converter.SetActive(true);
        QCOMPARE(converter.CategoryCount(), 2);

        // Deactivating drops every loaded category.
        converter.SetActive(false);
        QCOMPARE(converter.CategoryCount(), 0);

        converter.SetActive(true);
        // Reactivating rereads the table, so the row appended while active is picked up now.
        QCOMPARE(converter.CategoryCount(), 3);

        // Another dataset reloads.
        auto other = RuleTable({"Pressure|mmHg|kPa|0.13"});
        // Changing the dataset of an active converter reloads at once, with no further SetActive
        // call.
        converter.SetDataSet(other.get());
        QCOMPARE(converter.CategoryCount(), 1);
        QCOMPARE(converter.Categories(0)->Name(), QStringLiteral("Pressure"));
        // A null dataset leaves the converter with no categories.
        converter.SetDataSet(nullptr);
        QCOMPARE(converter.CategoryCount(), 0);
    }

    // A rule table without the rule columns refuses activation and leaves no
    // half-loaded rules behind; activating again retries.
    void failedLoadStaysInactive() {
        auto wrong = std::make_unique<TClientDataSet>();
        // The table has only a Category column, so activation has no unit or expression columns to
        // read.
        wrong->CreateDataSet({{"Category", TFieldType::ftString, 30}});
        wrong->Append();
        wrong->FieldAt(0)->SetAsString("Mass");
        wrong->Post();
        TUnitConverter converter;
        converter.SetDataSet(wrong.get());
        QVERIFY(ErrorOf([&] { converter.SetActive(true); }) != QStringLiteral("no error"));
        QVERIFY(!converter.Active());
        QCOMPARE(converter.CategoryCount(), 0);

        // After the failure, a valid table and a new activation load normally, so the failed
        // attempt left nothing blocking.
        FRules = RuleTable({"Mass|kg|lb|2.2"});
        converter.SetDataSet(FRules.get());
        converter.SetActive(true);
        QCOMPARE(converter.CategoryCount(), 1);
    }

    void rulesLeaveTheirOwners() {
        TUnitConverter converter;
        converter.AddUnit("Mass", "kg", "lb", "2.2");
        // "mass" lands in the existing Mass category, and the new item is returned so it can be
        // deleted directly.
        TUnitItem* gram = converter.AddUnit("mass", "g", "kg", "0.001");
        // A category built with the converter as its owner registers itself, which raises the
        // count to 2.
        TUnitCategory* empty = new TUnitCategory(&converter, "Empty");
        QCOMPARE(empty->Convert("x", "X", 3), 3.0); // itself, even without rules
        QCOMPARE(converter.CategoryCount(), 2);
        // Deleting an item removes it from its category's list.
        delete gram;
        QCOMPARE(converter.CategoryByName("Mass")->Count(), 1);
        // Deleting a category likewise removes it from the converter.
        delete empty;
        QCOMPARE(converter.CategoryCount(), 1);
        // Clear empties the converter while it still owns the remaining category.
        converter.Clear();
        QCOMPARE(converter.CategoryCount(), 0);
    }

    // The shipped rules of the application database's seed.
    void seededRules_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("cholesterol") << "Cholesterol" << "mmol/L" << "mg/dL" << 5.0 << 193.35;
        QTest::newRow("cholesterol back") << "cholesterol" << "mg/dL" << "mmol/L" << 193.35 << 5.0;
        QTest::newRow("pressure") << "Pressure" << "mmHg" << "kPa" << 120.0 << 15.99864;
        QTest::newRow("pressure back") << "Pressure" << "kPa" << "mmHg" << 15.99864 << 120.0;
        QTest::newRow("mass") << "Mass" << "kg" << "lb" << 70.0 << 154.3235834;
        QTest::newRow("mass back") << "Mass" << "lb" << "kg" << 154.3235834 << 70.0;
        QTest::newRow("length") << "Length" << "cm" << "inch" << 177.8 << 70.0;
        QTest::newRow("length back") << "Length" << "inch" << "cm" << 70.0 << 177.8;
        QTest::newRow("HbA1c") << "HbA1c" << "mmol/mol" << "%" << 48.0 << 6.54304;
        QTest::newRow("HbA1c back") << "HbA1c" << "%" << "mmol/mol" << 6.54304 << 48.0;
    }

    void seededRules() {
        QFETCH(QString, category);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, value);
        QFETCH(double, expected);

        // The seed script is read from the source tree, and only its unit table statements are
        // replayed into a test database.
        QFile seed(QStringLiteral(TAVLO_SOURCE_DIR "/data/TavloCalc.sql"));
        QVERIFY(seed.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString sql = QString::fromUtf8(seed.readAll());
        // "[^;]*;" stops at the first semicolon, so exactly one CREATE statement is taken.
        const QRegularExpression create(QStringLiteral("CREATE TABLE \"UNITCNV\"[^;]*;"));
        // MultilineOption makes ^ and $ match at each line, so every single-line INSERT is matched
        // separately.
        const QRegularExpression insert(QStringLiteral("^INSERT INTO \"UNITCNV\".*;$"),
                                        QRegularExpression::MultilineOption);
        TTestDatabase db;
        db.Exec(create.match(sql).captured());
        int rows = 0;
        // The row counter grows in the loop's increment, so it counts executed INSERTs; at least
        // five are required.
        for (auto it = insert.globalMatch(sql); it.hasNext(); ++rows)
            db.Exec(it.next().captured());
        QVERIFY(rows >= 5);

        TTable table;
        table.SetDatabaseName(db.Name());
        table.SetTableName("UnitCnv");
        TUnitConverter converter;
        converter.SetDataSet(&table);
        // The table is not opened before this call, so the assertion below shows that activation
        // opened it.
        converter.SetActive(true); // opens the closed table
        QVERIFY(table.Active());
        QCOMPARE(converter.CategoryCount(), 5);
        TUnitCategory* found = converter.CategoryByName(category);
        QVERIFY(found);
        double result = 0;
        QCOMPARE(ErrorOf([&] { result = found->Convert(from, to, value); }), QStringLiteral("no error"));
        // The tolerance is relative, 1e-9 × |expected|, but never below 1e-9 absolute; the result
        // is printed to 17 digits when it fails.
        QVERIFY2(qAbs(result - expected) < 1e-9 * qMax(1.0, qAbs(expected)),
                 qPrintable(QString::number(result, 'g', 17)));
    }
};

TAVLO_TEST(TestUnitConverter);
#include "tst_TvUnitCnv.moc"
