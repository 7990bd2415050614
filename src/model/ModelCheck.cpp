/*
 * Checks a model database table by table and returns every problem found, without stopping at the
 * first. Run reads the risk factors' Type and Decimals and the model ids first, because the later
 * checks look them up. It then checks each table variant: risk formulas, group coverage, baseline
 * survival values and compose expressions. Last come the pick-list definitions in Names. Each
 * problem names a table, an optional row label and a message. The parameterless CheckModels
 * borrows the mediator's database and the expression source of a calculation module that has no
 * patient journal.
 */
#include "ModelCheck.h"

#include "BuildMediatorDM.h"
#include "BvExpr.h"
#include "Conversions.h"
#include "DBTables.h"
#include "Exceptions.h"
#include "TvPickList.h"
#include "TvWorkCalculateDM.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <cmath>
#include <memory>

namespace {

// The table suffixes every per-variant check runs over, so that for example both "Risks_P" and
// "Risks_D" are read.
const QStringList Variants = {QStringLiteral("_P"), QStringLiteral("_D")};

// Parameters bind by position to the names P0, P1, ...: params[1] fills ":P1". The caller owns the
// opened query.
std::unique_ptr<TQuery> Query(const QString& db, const QString& sql, const QVariantList& params = {}) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName(db);
    query->SetSQLText(sql);
    for (int i = 0; i < params.size(); ++i)
        query->ParamByName(QStringLiteral("P") + IntToStr(i)).SetValue(params[i]);
    query->Open();
    return query;
}

QString Text(TQuery& query, const char* field) { return query.FieldByName(QString::fromLatin1(field))->AsString(); }
int Integer(TQuery& query, const char* field) { return query.FieldByName(QString::fromLatin1(field))->AsInteger(); }

// The compiler's message for the text, empty when it compiles. Empty texts
// are not formulas and are not compiled.
QString CompileMessage(TBvExprSource* source, const QString& text) {
    if (text.trimmed().isEmpty())
        return QString();
    TBvExprResult expr;
    expr.SetSource(source);
    try {
        expr.SetExpressionText(text);
        expr.Compile();
    } catch (const Exception& e) {
        // An exception without a message still yields a non-empty text, because callers treat an
        // empty text as "compiles".
        return e.Message().isEmpty() ? QStringLiteral("does not compile") : e.Message();
    }
    return QString();
}

class TChecker {
public:
    TChecker(const QString& db, TBvExprSource* source) : FDb(db), FSource(source) {}

    // ReadRisks must come first, since CheckRisks and CheckPickLists look up FRiskTypes. FModels
    // is filled before the variant checks, which test CalcIDs against it. With no model at all,
    // CheckGroups loops over nothing.
    QList<TModelProblem> Run() {
        ReadRisks();
        auto models = Query(FDb, QStringLiteral("SELECT CalcID FROM CalcModel ORDER BY CalcID"));
        for (models->First(); !models->Eof(); models->Next())
            FModels << Integer(*models, "CalcID");
        if (FModels.isEmpty())
            Add(QStringLiteral("CalcModel"), QString(), QStringLiteral("no calculation model"));
        for (const QString& variant : Variants) {
            CheckRisks(variant);
            CheckGroups(variant);
            CheckBaseline(variant);
            CheckCompose(variant);
        }
        CheckPickLists();
        return FProblems;
    }

private:
    // An empty row means the problem concerns the table as a whole; TModelProblem::Text then
    // leaves out the " row " part.
    void Add(const QString& table, const QString& row, const QString& message) {
        FProblems.append({table, row, message});
    }

    void ReadRisks() {
        // A Risk id that occurs twice keeps the Type and Decimals of its last row, since
        // QHash::insert replaces.
        auto risks = Query(FDb, QStringLiteral("SELECT \"Risk id\", \"Type\", \"Decimals\" FROM \"Risks\""));
        for (risks->First(); !risks->Eof(); risks->Next())
            FRiskTypes.insert(Integer(*risks, "Risk id"), {Integer(*risks, "Type"), Integer(*risks, "Decimals")});
    }

    // Every formula of every model's factors, whether active or not: a
    // factor switched on later must not fail in the journal.
    void CheckRisks(const QString& variant) {
        const QString table = QStringLiteral("Risks") + variant;
        auto rows = Query(FDb, QStringLiteral("SELECT \"Risk id\", \"CalcID\", \"Active\", \"Expression\", \"Adjust\" "
                                              "FROM \"%1\" ORDER BY \"CalcID\", rowid").arg(table));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const int riskId = Integer(*rows, "Risk id");
            const int calcId = Integer(*rows, "CalcID");
            const QString row = QStringLiteral("Risk id %1, CalcID %2").arg(IntToStr(riskId), IntToStr(calcId));
            if (!FModels.contains(calcId))
                Add(table, row, QStringLiteral("no calculation model has this CalcID"));
            if (!FRiskTypes.contains(riskId))
                Add(table, row, QStringLiteral("the risk factor is not in Risks"));
            const QString expression = Text(*rows, "Expression");
            // Only an active factor must have an Expression. An empty Expression or Adjust is
            // never compiled, so an inactive factor without a formula passes.
            if (rows->FieldByName(QStringLiteral("Active"))->AsBoolean() && expression.trimmed().isEmpty())
                Add(table, row, QStringLiteral("Expression: an active risk factor without a formula"));
            // Both formulas are compiled, and the message is prefixed with the field, e.g.
            // "Adjust: does not compile".
            for (const char* field : {"Expression", "Adjust"}) {
                const QString message = CompileMessage(FSource, Text(*rows, field));
                if (!message.isEmpty())
                    Add(table, row, QString::fromLatin1(field) + QStringLiteral(": ") + message);
            }
        }
    }

    // Each model needs a baseline for each group, and each factor's and
    // kind's coefficients one row per group: a missing row reads as 0 and
    // the risk would be wrong without a word.
    void CheckGroups(const QString& variant) {
        const QString groupTable = QStringLiteral("Group") + variant;
        const QString baselineTable = QStringLiteral("Baseline") + variant;
        const QString valuesTable = QStringLiteral("Values") + variant;
        QList<int> groups;
        auto groupRows = Query(FDb, QStringLiteral("SELECT \"Group\" FROM \"%1\" ORDER BY \"Group\"").arg(groupTable));
        for (groupRows->First(); !groupRows->Eof(); groupRows->Next())
            groups << Integer(*groupRows, "Group");
        // Without groups there is no count to compare the baseline and coefficient rows against,
        // so one problem is reported and the rest is skipped.
        if (groups.isEmpty()) {
            Add(groupTable, QString(), QStringLiteral("no patient group"));
            return;
        }
        for (int calcId : FModels) {
            const QString model = QStringLiteral("CalcID %1").arg(IntToStr(calcId));
            for (int group : groups) {
                // One count per model and group, so a model missing only some groups is reported
                // once for each missing group.
                auto count = Query(FDb, QStringLiteral("SELECT COUNT(*) AS N FROM \"%1\" WHERE CalcID = :P0 AND "
                                                       "\"Group\" = :P1").arg(baselineTable),
                                   {calcId, group});
                if (Integer(*count, "N") == 0)
                    Add(baselineTable, QString(),
                        QStringLiteral("%1 has no baseline rows for group %2").arg(model, IntToStr(group)));
            }
            // Grouping by Risk id and Type gives one count per factor and kind. With 3 groups, a
            // factor of Type 1 with 2 rows is reported as "2 coefficient rows for 3 groups".
            auto values = Query(FDb, QStringLiteral("SELECT \"Risk id\", Type, COUNT(*) AS N FROM \"%1\" WHERE CalcID = :P0 "
                                                    "GROUP BY \"Risk id\", Type ORDER BY \"Risk id\", Type").arg(valuesTable),
                                {calcId});
            if (values->IsEmpty())
                Add(valuesTable, QString(), QStringLiteral("%1 has no coefficient rows").arg(model));
            for (values->First(); !values->Eof(); values->Next()) {
                const int rows = Integer(*values, "N");
                // The count must match exactly: too many rows are reported just like too few.
                if (rows == groups.size())
                    continue;
                Add(valuesTable,
                    QStringLiteral("Risk id %1, Type %2, %3")
                        .arg(IntToStr(Integer(*values, "Risk id")), IntToStr(Integer(*values, "Type")), model),
                    QStringLiteral("%1 coefficient rows for %2 groups (one row per group, in Value id order)")
                        .arg(IntToStr(rows), IntToStr(int(groups.size()))));
            }
        }
    }

    // The baseline is a survival: above 0, at most 1, and falling with age.
    // A value of 0 or below leaves no risk to calculate; one that does not
    // fall gives a risk of 0 or below for the ages it covers.
    void CheckBaseline(const QString& variant) {
        const QString table = QStringLiteral("Baseline") + variant;
        auto rows = Query(FDb, QStringLiteral("SELECT \"Baseline id\", CalcID, \"Group\", Age, Value FROM \"%1\" "
                                              "ORDER BY CalcID, \"Group\", Age, \"Baseline id\"").arg(table));
        // The previous row's model, group, age and value; have stays false until the first row is
        // read, so the first row has nothing to fall from.
        int lastModel = 0, lastGroup = 0;
        double lastAge = 0, lastValue = 0;
        bool have = false;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const int calcId = Integer(*rows, "CalcID");
            const int group = Integer(*rows, "Group");
            const double age = rows->FieldByName(QStringLiteral("Age"))->AsFloat();
            TField* field = rows->FieldByName(QStringLiteral("Value"));
            // A null Value becomes NaN. Every comparison with NaN is false, so the range test
            // below reports it, shown as "(none)".
            const double value = field->IsNull() ? std::nan("") : field->AsFloat();
            const QString row = QStringLiteral("Baseline id %1, CalcID %2, Group %3, Age %4")
                                    .arg(Text(*rows, "Baseline id"), IntToStr(calcId), IntToStr(group), FloatToStr(age, QLatin1Char('.')));
            if (!(value > 0 && value <= 1))
                Add(table, row,
                    QStringLiteral("the baseline value %1 is outside (0, 1]")
                        .arg(field->IsNull() ? QStringLiteral("(none)") : FloatToStr(value, QLatin1Char('.'))));
            else if (have && calcId == lastModel && group == lastGroup && lastValue > 0 && lastValue <= 1 &&
                     !(value < lastValue))
                Add(table, row,
                    QStringLiteral("the baseline value %1 does not fall from %2 at age %3")
                        .arg(FloatToStr(value, QLatin1Char('.')), FloatToStr(lastValue, QLatin1Char('.')), FloatToStr(lastAge, QLatin1Char('.'))));
            // These are updated even after an out-of-range row, so that the next row's fall check
            // sees the invalid lastValue and is skipped.
            have = true;
            lastModel = calcId;
            lastGroup = group;
            lastAge = age;
            lastValue = value;
        }
    }

    // Only whether each Expression compiles is checked; an empty one passes.
    void CheckCompose(const QString& variant) {
        const QString table = QStringLiteral("Compose") + variant;
        auto rows = Query(FDb, QStringLiteral("SELECT \"Compose id\", \"Country id\", Name, Expression FROM \"%1\" "
                                              "ORDER BY \"Country id\", \"Compose id\"").arg(table));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString message = CompileMessage(FSource, Text(*rows, "Expression"));
            if (!message.isEmpty())
                Add(table,
                    QStringLiteral("Compose id %1, Country id %2, Name '%3'")
                        .arg(Text(*rows, "Compose id"), Text(*rows, "Country id"), Text(*rows, "Name")),
                    QStringLiteral("Expression: ") + message);
        }
    }

    // Each definition on its own, with the country's decimal separator, so
    // one fault does not hide the ones after it.
    void CheckPickLists() {
        QHash<int, QChar> separators;
        auto countries = Query(FDb, QStringLiteral("SELECT \"Country id\", \"Separator name\" FROM Country"));
        for (countries->First(); !countries->Eof(); countries->Next()) {
            const QString separator = Text(*countries, "Separator name");
            // A country without a separator text is read with a point.
            separators.insert(Integer(*countries, "Country id"), separator.isEmpty() ? QChar('.') : separator.at(0));
        }
        auto rows = Query(FDb, QStringLiteral("SELECT \"Country id\", \"Risk id\", Name FROM Names WHERE Type = 2 "
                                              "ORDER BY \"Country id\", \"Risk id\", rowid"));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const int countryId = Integer(*rows, "Country id");
            const int riskId = Integer(*rows, "Risk id");
            const QString row = QStringLiteral("Country id %1, Risk id %2").arg(IntToStr(countryId), IntToStr(riskId));
            if (!separators.contains(countryId))
                Add(QStringLiteral("Names"), row, QStringLiteral("no country has this Country id"));
            // A Risk id missing from Risks is read as Type 0 and Decimals 0; only its definition's
            // syntax is then checked.
            const auto type = FRiskTypes.value(riskId, {0, 0});
            TPickList list;
            // A definition whose country is unknown, already reported above, is still parsed with
            // a point.
            list.SetSeparator(separators.value(countryId, QChar('.')));
            try {
                // AddItem gets no unit, because only the definition text is checked. It throws
                // with the risk id prefixed, e.g. "7: Comma expected".
                list.AddItem(riskId, Text(*rows, "Name"), QString(), type.second, type.first);
            } catch (const Exception& e) {
                QString message = e.Message();
                const QString prefix = IntToStr(riskId) + QStringLiteral(": ");
                // The row label already names the risk, so "7: Comma expected" is recorded as
                // "Pick list: Comma expected".
                if (message.startsWith(prefix))
                    message = message.mid(prefix.size());
                Add(QStringLiteral("Names"), row, QStringLiteral("Pick list: ") + message);
            }
        }
    }

    QString FDb;
    TBvExprSource* FSource;
    QList<int> FModels;
    QHash<int, QPair<int, int>> FRiskTypes; // Type and Decimals by Risk id
    QList<TModelProblem> FProblems;
};

// The check compiles only: no patient is read.
class TNoJournal : public TJournalDataModuleBase {
public:
    using TJournalDataModuleBase::TJournalDataModuleBase;
    // -1 is the answer for a patient without a birth date; the check never reads a patient.
    int GetAge() override { return -1; }
};

} // namespace

// Yields for example "Risks_P row Risk id 5, CalcID 2: Expression: …", or "CalcModel: no
// calculation model" when the row is empty.
QString TModelProblem::Text() const {
    return Row.isEmpty() ? Table + QStringLiteral(": ") + Message
                         : Table + QStringLiteral(" row ") + Row + QStringLiteral(": ") + Message;
}

// A new checker per call, so problems from an earlier call never carry over.
QList<TModelProblem> CheckModels(const QString& databaseName, TBvExprSource* source) {
    return TChecker(databaseName, source).Run();
}

QList<TModelProblem> CheckModels() {
    // The database name is taken from the mediator, so it must exist before this is called.
    if (!MediatorDataModule)
        throw Exception(QStringLiteral("The mediator data module has not been created"));
    // The calculation module is built only for its expression source, so formulas compile as they
    // would for a calculation. The factory gives it a TNoJournal as its JournalCopy. The module is
    // destroyed when this function returns, after the check has finished using its source.
    TTvWorkCalculateDataModule calculation(
        [](QObject* owner) -> TJournalDataModuleBase* { return new TNoJournal(owner); });
    return CheckModels(MediatorDataModule->Database->DatabaseName(), calculation.ExprSource());
}
