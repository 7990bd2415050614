#include "CheckModelCommand.h"

#include <QScopedValueRollback>
#include <algorithm>
#include "CalcCommand.h"
#include "UserFolders.h"

#include "Application.h"
#include "BuildMediatorDM.h"
#include "DBTables.h"
#include "DatabaseSetup.h"
#include "Conversions.h"
#include "Exceptions.h"
#include "ModelCheck.h"
#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <QHash>
#include <QSet>
#include <cmath>
#include <memory>
#include <optional>

namespace {

void WriteLine(QIODevice& device, const QString& line) { device.write((line + QLatin1Char('\n')).toUtf8()); }

// What the run goes through: the models, the periods offered, the factors
// with their limits and default, the ages each model's baseline covers.
struct TModelFactor {
    int RiskId = 0;
    QString Name;
    std::optional<double> Min, Max, Default;
};

struct TModelSpace {
    int Country = 1; // the first: the model is chosen by CalcID, not by country
    QList<int> Models;
    QList<int> Periods;
    QList<TModelFactor> Factors;
    QHash<QString, QPair<double, double>> Ages; // by "<variant> <CalcID>": the lowest and highest Age
};

std::unique_ptr<TQuery> Query(const QString& db, const QString& sql) {
    auto query = std::make_unique<TQuery>();
    query->SetDatabaseName(db);
    query->SetSQLText(sql);
    query->Open();
    return query;
}

std::optional<double> Number(TField* field) {
    double value = 0;
    if (field->IsNull() || !TryDataToFloat(field->AsString(), value))
        return std::nullopt;
    return value;
}

TModelSpace ReadModelSpace(const QString& db) {
    TModelSpace space;
    auto models = Query(db, QStringLiteral("SELECT CalcID FROM CalcModel ORDER BY CalcID"));
    for (models->First(); !models->Eof(); models->Next())
        space.Models << models->FieldByName(QStringLiteral("CalcID"))->AsInteger();
    auto countries = Query(db, QStringLiteral("SELECT \"Country id\" FROM Country ORDER BY \"Country id\""));
    if (!countries->IsEmpty())
        space.Country = countries->FieldByName(QStringLiteral("Country id"))->AsInteger();
    auto general = Query(db, QStringLiteral("SELECT Prediction FROM General"));
    if (!general->IsEmpty())
        for (const QString& choice : general->FieldByName(QStringLiteral("Prediction"))->AsString().split(QLatin1Char(',')))
            if (const int years = StrToIntDef(choice.trimmed(), 0); years > 0)
                space.Periods << years;
    // Sex is the group, Diabetes the variant: both are gone through as such.
    auto risks = Query(db, QStringLiteral("SELECT \"Risk id\", Name, Min, Max, \"Default\" FROM Risks "
                                          "WHERE \"Risk id\" NOT IN (5, 7) ORDER BY \"Risk id\""));
    for (risks->First(); !risks->Eof(); risks->Next()) {
        TModelFactor factor;
        factor.RiskId = risks->FieldByName(QStringLiteral("Risk id"))->AsInteger();
        factor.Name = risks->FieldByName(QStringLiteral("Name"))->AsString();
        factor.Min = Number(risks->FieldByName(QStringLiteral("Min")));
        factor.Max = Number(risks->FieldByName(QStringLiteral("Max")));
        factor.Default = Number(risks->FieldByName(QStringLiteral("Default")));
        space.Factors << factor;
    }
    for (const QString& variant : {QStringLiteral("_P"), QStringLiteral("_D")}) {
        auto ages = Query(db, QStringLiteral("SELECT CalcID, MIN(Age) AS Low, MAX(Age) AS High FROM \"Baseline%1\" "
                                             "GROUP BY CalcID").arg(variant));
        for (ages->First(); !ages->Eof(); ages->Next())
            space.Ages.insert(variant + QLatin1Char(' ') + ages->FieldByName(QStringLiteral("CalcID"))->AsString(),
                              {ages->FieldByName(QStringLiteral("Low"))->AsFloat(),
                               ages->FieldByName(QStringLiteral("High"))->AsFloat()});
    }
    return space;
}

QString Decimal(double value) { return FloatToStr(value, QLatin1Char('.')); }

// Every model in both variants, at each period, for both sexes and every
// whole age the model calculates, with each factor in turn at its Min,
// Default, Max and without a value (the others at their defaults), and with
// the factors that have no default all at their Min, then all at their Max
// (a model may use them only together, as SCORE2-Diabetes does), through
// the calculation `calc` uses. A run-time error, a risk outside 0 to 100 %
// or not a number is named with its inputs. A run-time error ends that
// model's run at that period: every later row runs the same formula, and a
// formula that never ends would hold the check for minutes.
QList<TModelProblem> RunModels(const QString& alias, const QString& patientFile, const TModelSpace& space,
                              QIODevice& errors) {
    QList<TModelProblem> problems;
    QStringList header{QStringLiteral("Sex"), QStringLiteral("Age")};
    for (const TModelFactor& factor : space.Factors)
        header << factor.Name;
    const int fixed = int(header.size());
    for (const bool diabetes : {false, true}) {
        const QString variant = diabetes ? QStringLiteral("_D") : QStringLiteral("_P");
        for (const int model : space.Models) {
            const auto ages = space.Ages.constFind(variant + QLatin1Char(' ') + IntToStr(model));
            if (ages == space.Ages.constEnd())
                continue; // no baseline: named by the check
            for (const int years : space.Periods) {
                const int low = int(std::trunc(ages->first));
                const int high = int(std::trunc(ages->second - years));
                // The rows to run: the defaults, then each factor at each value.
                struct TCase {
                    int Factor; // -1: every factor at its default; -2, -3: those without one at Min, at Max
                    QString Kind;
                    QString Value;
                };
                QList<TCase> cases{{-1, QString(), QString()}};
                if (std::any_of(space.Factors.begin(), space.Factors.end(),
                                [](const TModelFactor& factor) { return !factor.Default; }))
                    cases << TCase{-2, QStringLiteral("Min"), QString()} << TCase{-3, QStringLiteral("Max"), QString()};
                for (int f = 0; f < space.Factors.size(); ++f) {
                    const TModelFactor& factor = space.Factors[f];
                    if (factor.Min)
                        cases.append({f, QStringLiteral("Min"), Decimal(*factor.Min)});
                    if (factor.Default)
                        cases.append({f, QStringLiteral("Default"), Decimal(*factor.Default)});
                    if (factor.Max)
                        cases.append({f, QStringLiteral("Max"), Decimal(*factor.Max)});
                    cases.append({f, QStringLiteral("absent"), QString()});
                }
                int sex = 0, age = low, at = 0;
                QString inputs;
                auto next = [&](QStringList& fields) {
                    if (at == cases.size()) {
                        at = 0;
                        if (++age > high) {
                            age = low;
                            ++sex;
                        }
                    }
                    if (sex > 1 || high < low)
                        return false;
                    const TCase& c = cases[at++];
                    fields = QStringList{IntToStr(sex), IntToStr(age)};
                    for (const TModelFactor& factor : space.Factors)
                        fields << (factor.Default ? Decimal(*factor.Default) : QString());
                    inputs = QStringLiteral("Sex %1, Age %2, %3 years").arg(IntToStr(sex), IntToStr(age), IntToStr(years));
                    if (c.Factor == -2 || c.Factor == -3) {
                        QStringList named;
                        for (int f = 0; f < space.Factors.size(); ++f) {
                            const TModelFactor& factor = space.Factors[f];
                            const std::optional<double> value = c.Factor == -2 ? factor.Min : factor.Max;
                            if (factor.Default || !value)
                                continue;
                            fields[2 + f] = Decimal(*value);
                            named << QStringLiteral("%1 %2 (%3)").arg(factor.Name, c.Kind, Decimal(*value));
                        }
                        inputs += QStringLiteral(", ") + named.join(QStringLiteral(", "));
                    }
                    if (c.Factor >= 0) {
                        fields[2 + c.Factor] = c.Value;
                        inputs += QStringLiteral(", %1 %2%3")
                                      .arg(space.Factors[c.Factor].Name, c.Kind,
                                           c.Value.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(c.Value));
                    }
                    return true;
                };
                const QString table = QStringLiteral("Risks") + variant;
                const QString row = QStringLiteral("CalcID %1").arg(IntToStr(model));
                QSet<QString> told; // a kind of fault once per run
                auto onRow = [&](const QStringList& result) {
                    const QString error = result.value(fixed + 4);
                    if (result.value(fixed + 3) != QLatin1String("1")) {
                        problems.append({table, row, QStringLiteral("%1: %2").arg(inputs, error)});
                        return false;
                    }
                    for (int i = 0; i < 2; ++i) {
                        const QString text = result.value(fixed + i);
                        double risk = 0;
                        const bool number = TryStrToFloat(text, risk, QLatin1Char('.'));
                        if (number && std::isfinite(risk) && risk >= 0 && risk <= 100)
                            continue;
                        const QString what = i == 0 ? QStringLiteral("examination risk") : QStringLiteral("treatment risk");
                        if (told.contains(what))
                            continue;
                        told.insert(what);
                        problems.append({table, row,
                                         QStringLiteral("%1: the %2 %3 is outside 0 to 100 %").arg(inputs, what, text)});
                    }
                    return true;
                };
                TCalcSetup setup;
                setup.ApplicationAlias = alias;
                setup.Model = model;
                setup.Country = space.Country;
                setup.Years = years;
                setup.Diabetes = diabetes;
                setup.EmptyIsAbsent = true;
                try {
                    // Each run makes its scratch patient in a patient database of its own.
                    for (const QString& file : DatabaseFiles(patientFile))
                        QFile::remove(file);
                    ScoreRows(setup, header, next, onRow, errors);
                } catch (const Exception& e) {
                    problems.append({table, row, QStringLiteral("%1 years: %2").arg(IntToStr(years), e.Message())});
                }
            }
        }
    }
    return problems;
}

} // namespace

QString CheckModelCommandUsage() {
    return QStringLiteral("usage: tavlo-cli check-model [FILE]   (FILE: an application database .db or its .sql "
                          "script; the shipped script without it)");
}

int RunCheckModelCommand(const QStringList& arguments, QIODevice& output, QIODevice& errors) {
    QString file;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')) || !file.isEmpty()) {
            WriteLine(errors, CheckModelCommandUsage());
            return 2;
        }
        file = argument;
    }
    const bool script = file.isEmpty() || file.endsWith(QStringLiteral(".sql"), Qt::CaseInsensitive);
    if (file.isEmpty())
        file = SeedFileName(ApplicationSeedName);
    if (!QFileInfo(file).isFile()) {
        WriteLine(errors, QStringLiteral("Cannot open file \"%1\"").arg(file));
        return 1;
    }

    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/tavlo-check-XXXXXX"));
    if (!home.isValid()) {
        WriteLine(errors, QStringLiteral("Cannot make a folder for the check: %1").arg(home.errorString()));
        return 1;
    }
    PointUserFoldersInto(home.path());
    // What the mediator would show in a window goes to the errors, and
    // fails the check: a model read from a half set-up program is no proof.
    QStringList shown;
    const QScopedValueRollback restoreHandler(TApplication::OnException);
    TApplication::OnException = [&shown](const QString& text) { shown << text; };
    try {
        const QString folder = home.filePath(QStringLiteral("check"));
        MakePrivateFolder(folder);
        const QString target = QDir(folder).filePath(QStringLiteral("TavloCalc.db"));
        // The file is another party's: a script runs only in a private
        // in-memory database under the script guard, a database is opened
        // read-only; the check reads a copy of either.
        if (script)
            CopyScriptDatabase(file, target);
        else
            CopyDatabaseReadOnly(file, target);
        // The copy is as private as the program keeps its databases, so
        // connecting to it has no rights to tighten.
        TightenPrivate(DatabaseFiles(target));
        const QString alias = QStringLiteral("CheckModelAlias");
        Session().AddAlias(alias, {"TYPE=SQLITE", "PATH=" + folder, "DATABASE NAME=TavloCalc.db"});
        Session().AddAlias(PatientAliasName, {"TYPE=SQLITE", "PATH=" + folder, "DATABASE NAME=TavloPatients.db"});

        auto mediator = std::make_unique<TMediatorDataModule>();
        mediator->ConnectDatabases(alias, false);
        QList<TModelProblem> problems = CheckModels();
        const TModelSpace space = ReadModelSpace(mediator->Database->DatabaseName());
        mediator.reset();
        // Formulas that do not compile are named above; running them would
        // only name them again.
        if (problems.isEmpty())
            problems << RunModels(alias, QDir(folder).filePath(QStringLiteral("TavloPatients.db")), space, errors);
        for (const QString& text : shown)
            WriteLine(errors, text);
        for (const TModelProblem& problem : problems)
            WriteLine(output, problem.Text());
        WriteLine(output, problems.isEmpty() ? QStringLiteral("no problems")
                                             : QStringLiteral("%1 problem(s)").arg(problems.size()));
        return problems.isEmpty() && shown.isEmpty() ? 0 : 1;
    } catch (const Exception& e) {
        for (const QString& text : shown)
            WriteLine(errors, text);
        WriteLine(errors, e.Message());
    } catch (const std::exception& e) {
        WriteLine(errors, QString::fromUtf8(e.what()));
    }
    return 1;
}
