/*
 * Copies the data of predecessor installations into the patient database. Import opens one
 * transaction and calls ImportSource for each source, which connects the single FOldData
 * connection read-only and builds a TCopyPlan per legacy table to map legacy columns onto target
 * columns by name. It then reads Patient, Base, Journal and Exam once each, sorted by patient key,
 * and merges the child rows of each patient as the TLegacyStreams advance. Existing target rows
 * are matched and updated, the others inserted: patients by birth date and sequence id, base and
 * exam values by risk, examinations by date and position. ImportDoctors then matches doctors by
 * name, and FCounts collects the totals.
 */
#include "ImportOldDataDM.h"

#include "BuiltInPassword.h"
#include "BvDictionary.h"
#include "BvGauge.h"
#include "DateTime.h"
#include "ScopeExit.h"
#include "TableStore.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <limits>

namespace {

// The risk whose old coding knew only 0 and 1 (smoking: 1 became 2), and
// the diabetes base risk every patient of the program has.
constexpr int RecodedRisk = 3;
constexpr int DiabetesRisk = 7;

// Doubles any embedded quote so the name stays one SQL identifier, e.g. a"b becomes "a""b".
QString Quoted(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Every import error goes through here; the exception leaves ImportSource and makes Import roll
// back.
[[noreturn]] void Fail(const QString& text) { throw Exception(text); }

// A translated text with its "%s" filled in order.
QString Fill(const char* text, const QStringList& args) {
    QString result = TranslateText(QString::fromUtf8(text));
    qsizetype from = 0;
    for (const QString& arg : args) {
        // The search resumes after the text just inserted, so an argument that itself contains
        // "%s" is not filled again; arguments beyond the last "%s" are dropped.
        const qsizetype at = result.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        result.replace(at, 2, arg);
        from = at + arg.size();
    }
    return result;
}

// A one-off forward-only read, counted on the database and raising the SQL error with its text
// when it fails.
QSqlQuery Run(TDatabase* db, const QString& sql) {
    QSqlQuery q(db->Connection());
    q.setForwardOnly(true);
    db->CountStatement();
    if (!q.exec(sql))
        RaiseSqlError(q.lastError(), sql);
    return q;
}

// The query belongs to the database and outlives this call; values bind by position in the order
// of the "?" marks. Callers that read rows call finish() on it when done.
QSqlQuery& Exec(TDatabase* db, const QString& sql, const QVariantList& values) {
    QSqlQuery& q = db->Prepared(sql);
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        RaiseSqlError(q.lastError(), QString());
    return q;
}

// Treats an invalid variant and a null one alike, as a missing value.
bool IsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A legacy value as the store keeps a value of the target column's kind
// (logical 0/1, dates as day numbers); false when it is none of that kind.
bool ToTarget(TFieldType type, const QVariant& v, QVariant& out) {
    out = QVariant();
    if (IsNull(v))
        return true;
    // Only string variants are parsed as text; any other type is converted numerically.
    const bool text = v.metaType().id() == QMetaType::QString;
    const QString t = text ? v.toString().trimmed() : QString();
    bool ok = true;
    switch (type) {
    case TFieldType::ftBoolean:
        if (!text) {
            // A non-text logical value is 1 for any nonzero number, e.g. 2 gives 1; ok is false
            // when the value is not numeric at all.
            out = v.toDouble(&ok) != 0 ? 1 : 0;
            return ok;
        }
        // Empty text leaves out null and still counts as read; Values later turns a null logical
        // into 0.
        if (t.isEmpty())
            return true;
        if (t.compare("true", Qt::CaseInsensitive) == 0 || t.compare("t", Qt::CaseInsensitive) == 0 ||
            t.compare("yes", Qt::CaseInsensitive) == 0 || t == "1")
            out = 1;
        else if (t.compare("false", Qt::CaseInsensitive) == 0 || t.compare("f", Qt::CaseInsensitive) == 0 ||
                 t.compare("no", Qt::CaseInsensitive) == 0 || t == "0")
            out = 0;
        else
            return false;
        return true;
    case TFieldType::ftDateTime: {
        if (text && t.isEmpty())
            return true;
        // A number is taken as a day number unchanged; only text that is not a number is tried as
        // an ISO date and converted with DateTimeOf.
        const double number = text ? t.toDouble(&ok) : v.toDouble(&ok);
        if (ok) {
            out = number;
            return true;
        }
        const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
        if (!dt.isValid())
            return false;
        out = DateTimeOf(dt);
        return true;
    }
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc: {
        if (text && t.isEmpty())
            return true;
        const double number = text ? t.toDouble(&ok) : v.toDouble(&ok);
        // Fractions are refused: "3.0" gives 3, "3.5" returns false.
        if (!ok || number != double(qint64(number)))
            return false;
        out = qint64(number);
        return true;
    }
    case TFieldType::ftFloat: {
        if (text && t.isEmpty())
            return true;
        const double number = text ? t.toDouble(&ok) : v.toDouble(&ok);
        if (!ok)
            return false;
        out = number;
        return true;
    }
    // Every other kind of column receives the value as text.
    default: out = v.toString(); return true;
    }
}

// How the rows of one legacy table reach their target table: the target's
// columns after the skipped ones, each with the legacy column of the same
// name or none.
struct TCopyPlan {
    // The target table's name as StoredTableName returns it, used in the generated SQL.
    QString Table;
    QStringList Targets;       // target column names copied, in target order
    QVector<TFieldType> Types; // their kinds
    QVector<int> Sources;      // legacy column index, -1 when the legacy table lacks it
    // All legacy column names in legacy order, so an index here is also an index into a legacy
    // row, since every stream selects * first.
    QVector<QString> LegacyColumns;
    // Case is ignored, so the legacy and target spellings of a name may differ in case.
    int LegacyIndex(const QString& name) const {
        for (int i = 0; i < LegacyColumns.size(); ++i)
            if (LegacyColumns[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    int TargetIndex(const QString& name) const {
        for (int i = 0; i < Targets.size(); ++i)
            if (Targets[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    // The columns written: copied ones, and logical ones without a legacy
    // counterpart (set to false). Other columns without one are left alone.
    QStringList Written() const {
        // The order here is the order of the list Values builds, and of the columns in UpdateSql
        // and InsertSql.
        QStringList list;
        for (int i = 0; i < Targets.size(); ++i)
            if (Sources[i] >= 0 || Types[i] == TFieldType::ftBoolean)
                list << Targets[i];
        return list;
    }
    // The row id is the last parameter, so callers append it after the values.
    QString UpdateSql() const {
        QStringList sets;
        for (const QString& c : Written())
            sets << Quoted(c) + QStringLiteral(" = ?");
        return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(Quoted(Table), sets.join(QStringLiteral(", ")));
    }
    // The link column, when given, is the first column, so callers put the parent's id in front of
    // the values.
    QString InsertSql(const QString& link) const {
        QStringList columns;
        if (!link.isEmpty())
            columns << Quoted(link);
        for (const QString& c : Written())
            columns << Quoted(c);
        QStringList marks(columns.size(), QStringLiteral("?"));
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(Quoted(Table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    }
};

// The plan of a table: target columns from `skip` on; an auto-increment
// column is never copied (its numbers belong to the database that made them).
TCopyPlan MakePlan(TDatabase* target, TDatabase* legacy, const QString& table, int skip) {
    // The first `skip` target columns are never written, e.g. skip 2 for Journal leaves its first
    // two; a target column missing from the legacy table gets Sources -1.
    TCopyPlan plan;
    plan.Table = target->StoredTableName(table);
    const TFieldDefs legacyDefs = legacy->ColumnsOf(table);
    for (const TFieldDef& d : legacyDefs)
        plan.LegacyColumns << d.Name;
    const TFieldDefs defs = target->ColumnsOf(table);
    for (int i = skip; i < defs.size(); ++i) {
        if (defs[i].DataType == TFieldType::ftAutoInc)
            continue;
        plan.Targets << defs[i].Name;
        plan.Types << defs[i].DataType;
        plan.Sources << plan.LegacyIndex(defs[i].Name);
    }
    return plan;
}

// The values of the written columns of a legacy row, converted.
QVariantList Values(const TCopyPlan& plan, const QVariantList& row, const QString& where) {
    // Builds one entry for each column of Written(), in the same order, so the lists line up with
    // the SQL of the plan.
    QVariantList values;
    for (int i = 0; i < plan.Targets.size(); ++i) {
        // A logical column without a legacy counterpart is written as 0; any other missing column
        // has no slot at all.
        if (plan.Sources[i] < 0) {
            if (plan.Types[i] == TFieldType::ftBoolean)
                values << 0;
            continue;
        }
        const QVariant& v = row[plan.Sources[i]];
        QVariant out;
        if (!ToTarget(plan.Types[i], v, out))
            Fail(Fill("%s: the value \"%s\" of %s cannot be read.", {where, v.toString(), plan.Targets[i]}));
        // Logical columns are never written null: an empty legacy value becomes 0.
        if (plan.Types[i] == TFieldType::ftBoolean && IsNull(out))
            out = 0;
        values << out;
    }
    return values;
}

// The position of a column in the list Values returns, counting written columns only. E.g. targets
// [A int missing, B logical missing, C copied] give C the index 1; -1 when the column is not
// written.
int WrittenIndex(const TCopyPlan& plan, const QString& column) {
    int n = 0;
    for (int i = 0; i < plan.Targets.size(); ++i) {
        if (plan.Sources[i] < 0 && plan.Types[i] != TFieldType::ftBoolean)
            continue;
        if (plan.Targets[i].compare(column, Qt::CaseInsensitive) == 0)
            return n;
        ++n;
    }
    return -1;
}

// A legacy table read once, in the order of a key, row by row: the rows of
// one master are taken as the master's turn comes (a merge), so each table
// is read once whatever indexes the legacy file has.
class TLegacyStream {
public:
    // Runs the query and reads the first row at once, so Has and Row are valid right after
    // construction.
    TLegacyStream(TDatabase* db, const QString& sql, int keys) : FQuery(db->Connection()), FKeys(keys) {
        FQuery.setForwardOnly(true);
        db->CountStatement();
        if (!FQuery.exec(sql))
            RaiseSqlError(FQuery.lastError(), sql);
        // Includes the key columns the queries append after *, which Key reads from the end.
        FColumns = FQuery.record().count();
        Next();
    }
    bool Has() const { return FHas; }
    const QVariantList& Row() const { return FRow; }
    // The sort keys are the last `keys` columns of the query.
    qint64 Key(int k) const {
        // A null key becomes the smallest qint64 and so compares below every real key.
        const QVariant& v = FRow[FColumns - FKeys + k];
        return IsNull(v) ? std::numeric_limits<qint64>::min() : v.toLongLong();
    }
    void Next() {
        // Copies the values because the forward-only query moves on at the next call.
        FHas = FQuery.next();
        FRow.clear();
        if (FHas)
            for (int i = 0; i < FColumns; ++i)
                FRow << FQuery.value(i);
    }
    // The rows whose keys equal `keys`, after skipping those before them.
    QVector<QVariantList> Take(const QVector<qint64>& keys) {
        QVector<QVariantList> rows;
        while (FHas && Compare(keys) < 0)
            Next();
        while (FHas && Compare(keys) == 0) {
            rows << FRow;
            Next();
        }
        return rows;
    }

private:
    // Compares the keys in order, the first difference deciding, as the ORDER BY of the streams
    // does.
    int Compare(const QVector<qint64>& keys) const {
        for (int k = 0; k < keys.size(); ++k) {
            const qint64 a = Key(k);
            if (a != keys[k])
                return a < keys[k] ? -1 : 1;
        }
        return 0;
    }
    QSqlQuery FQuery;
    int FKeys;
    int FColumns = 0;
    bool FHas = false;
    QVariantList FRow;
};

// Seventeen significant digits keep distinct day numbers distinct and equal ones equal, so the
// text works as a hash key; a null date gives the empty key.
QString DateKey(const QVariant& v) { return IsNull(v) ? QString() : QString::number(v.toDouble(), 'g', 17); }

} // namespace

// Built once; FileName stays empty in each entry, so ConnectSource reaches these by alias.
const QVector<TOldDataSource>& OldDataSources() {
    static const QVector<TOldDataSource> sources = {
        {QStringLiteral("SENDRA98"), QStringLiteral("Sendra 2.0"), TOldDataKind::Sendra, {}},
        {QStringLiteral("SENDRA"), QStringLiteral("Sendra 2.0"), TOldDataKind::Sendra, {}},
        {QStringLiteral("Sendra3"), QStringLiteral("Sendra 3.0"), TOldDataKind::Sendra, {}},
        {QStringLiteral("Tavlo"), QStringLiteral("Sendra 3.0"), TOldDataKind::Sendra, {}},
        {QStringLiteral("MORLEN98"), QStringLiteral("Morlen 2.1"), TOldDataKind::Morlen, {}},
        {QStringLiteral("Morlen"), QStringLiteral("Morlen 2.2"), TOldDataKind::Morlen, {}},
    };
    return sources;
}

bool SourceSuitsEdition(TOldDataKind kind, TEdition edition) {
    // A Combined edition accepts either kind.
    if (edition == TEdition::Combined)
        return true;
    return kind == TOldDataKind::Sendra ? edition == TEdition::Diabetes : edition == TEdition::Prevention;
}

// On false, `kind` is left untouched.
bool OldDataKindFromText(const QString& text, TOldDataKind& kind) {
    if (text.compare(QLatin1String("SENDRA"), Qt::CaseInsensitive) == 0)
        kind = TOldDataKind::Sendra;
    else if (text.compare(QLatin1String("MORLEN"), Qt::CaseInsensitive) == 0)
        kind = TOldDataKind::Morlen;
    else
        return false;
    return true;
}

TImportOldDataDataModule::TImportOldDataDataModule(TDatabase* patients, TDatabase* application, QObject* owner)
    : TComponent(owner), FPatients(patients), FApplication(application) {
    setObjectName(QStringLiteral("ImportOldDataDM"));
    // Legacy files of the predecessors were protected with the same password.
    if (!Session().Passwords().contains(BuiltInPassword()))
        Session().AddPassword(BuiltInPassword());
    // Owned by this module through the parent; one connection serves every source in turn.
    FOldData = new TDatabase(this);
    FOldData->SetDatabaseName(OldDataBaseName);
}

TImportOldDataDataModule::~TImportOldDataDataModule() { DisconnectSource(); }

TDatabase* TImportOldDataDataModule::ConnectSource(const TOldDataSource& source) {
    // A previous source may still be open, and its parameters must not carry over to the next one.
    FOldData->Close();
    FOldData->Params.clear();
    FOldData->Params << QStringLiteral("PASSWORD=") + BuiltInPassword() << QStringLiteral("READ ONLY=TRUE");
    // A chosen file takes the place of the alias, which is cleared so it cannot be used as well.
    if (!source.FileName.isEmpty()) {
        FOldData->SetAliasName(QString());
        FOldData->Params << QStringLiteral("FILE=") + source.FileName;
    } else
        FOldData->SetAliasName(source.Alias);
    FOldData->Open();
    return FOldData;
}

void TImportOldDataDataModule::DisconnectSource() {
    // Closing is all it does, so ConnectSource can open the connection again later.
    if (FOldData)
        FOldData->Close();
}

// Leaves the source connected. A row counts when its Test is null or false; without a Test column
// every row counts, and a Test value that cannot be read is not counted.
int TImportOldDataDataModule::PatientCount(const TOldDataSource& source) {
    try {
        ConnectSource(source);
        if (!FOldData->TableExists(QStringLiteral("Patient")))
            return -1;
        const bool hasTest = IndexOfFieldDef(FOldData->ColumnsOf(QStringLiteral("Patient")), QStringLiteral("Test")) >= 0;
        QSqlQuery q = Run(FOldData, hasTest ? QStringLiteral("SELECT \"Test\" FROM \"Patient\"")
                                            : QStringLiteral("SELECT 0 FROM \"Patient\""));
        int count = 0;
        QVariant test;
        while (q.next())
            if (ToTarget(TFieldType::ftBoolean, q.value(0), test) && !(test.isValid() && test.toInt() != 0))
                ++count;
        return count;
    } catch (const Exception&) {
        return -1;
    }
}

QString TImportOldDataDataModule::SuccessText() { return TranslateText(QStringLiteral("Old data was succesfully imported.")); }

QString TImportOldDataDataModule::FailureText(const QString& error) {
    // The message ends with a line break.
    return Fill("Import of old data failed with the error: \"%s\"", {error}) + QLatin1Char('\n');
}

// NaN when there is no connected application database, no row for the diabetes risk or no readable
// number. The C locale reads the stored text with a decimal point whatever the user's locale is.
double TImportOldDataDataModule::DefaultDiabetes() {
    if (!FApplication || !FApplication->Connected())
        return std::numeric_limits<double>::quiet_NaN();
    QSqlQuery& q = Exec(FApplication, QStringLiteral("SELECT \"Default\" FROM \"Risks\" WHERE \"Risk id\" = ?"),
                        {DiabetesRisk});
    double value = std::numeric_limits<double>::quiet_NaN();
    if (q.next()) {
        bool ok = false;
        const double v = QLocale::c().toDouble(q.value(0).toString().trimmed(), &ok);
        if (ok)
            value = v;
    }
    // Releases the result so the database's prepared query can run again.
    q.finish();
    return value;
}

void TImportOldDataDataModule::Import(const QVector<TOldDataSource>& sources, TBvGauge* gauge) {
    // Counts start at zero for each call, so Counts reports only this import.
    FCounts = {};
    if (sources.isEmpty())
        return;
    // Closes the legacy connection on every way out, an exception included.
    const TScopeExit disconnect([this] { DisconnectSource(); });
    FPatients->StartTransaction();
    try {
        if (gauge) {
            TBvGaugeLevelScope level(*gauge, TranslateText(QStringLiteral("Program:")), int(sources.size()));
            for (int i = 0; i < sources.size(); ++i) {
                // Steps are numbered from 1, e.g. "2. " followed by the second source's shown
                // name.
                gauge->Step(i + 1, QStringLiteral("%1. %2").arg(i + 1).arg(sources[i].ShownName));
                ImportSource(sources[i], gauge);
            }
        } else
            for (const TOldDataSource& source : sources)
                ImportSource(source, nullptr);
        FPatients->Commit();
    } catch (...) {
        FPatients->Rollback();
        throw;
    }
}

void TImportOldDataDataModule::ImportSource(const TOldDataSource& source, TBvGauge* gauge) {
    // Reconnects FOldData to this source; ImportDoctors relies on it still being connected here.
    ConnectSource(source);
    TDatabase* old = FOldData;
    if (!old->TableExists(QStringLiteral("Patient")))
        Fail(Fill("%s has no patient table.", {source.ShownName}));
    const bool hasBase = old->TableExists(QStringLiteral("Base"));
    const bool hasJournal = old->TableExists(QStringLiteral("Journal"));
    // Exams are only read through their journals, so without a Journal table they are ignored.
    const bool hasExam = hasJournal && old->TableExists(QStringLiteral("Exam"));

    const TCopyPlan patientPlan = MakePlan(FPatients, old, QStringLiteral("Patient"), 1);
    const TCopyPlan basePlan = hasBase ? MakePlan(FPatients, old, QStringLiteral("Base"), 1) : TCopyPlan();
    const TCopyPlan journalPlan = hasJournal ? MakePlan(FPatients, old, QStringLiteral("Journal"), 2) : TCopyPlan();
    const TCopyPlan examPlan = hasExam ? MakePlan(FPatients, old, QStringLiteral("Exam"), 1) : TCopyPlan();
    // A column used as a key must exist in the legacy table, or the source is refused.
    auto require = [&](const TCopyPlan& plan, const QString& column) {
        const int index = plan.LegacyIndex(column);
        if (index < 0)
            Fail(Fill("The table %s of %s has no column \"%s\".", {plan.Table, source.ShownName, column}));
        return index;
    };
    require(patientPlan, QStringLiteral("Patient id"));
    const int legacyBirth = require(patientPlan, QStringLiteral("Birth date"));
    const int legacyTest = patientPlan.LegacyIndex(QStringLiteral("Test"));
    const int legacyFirst = patientPlan.LegacyIndex(QStringLiteral("First name"));
    const int legacyLast = patientPlan.LegacyIndex(QStringLiteral("Last name"));
    if (hasBase) {
        require(basePlan, QStringLiteral("Patient id"));
        require(basePlan, QStringLiteral("Risk id"));
    }
    int legacyJournalId = -1;
    if (hasJournal) {
        require(journalPlan, QStringLiteral("Patient id"));
        legacyJournalId = require(journalPlan, QStringLiteral("Journal id"));
    }
    if (hasExam) {
        require(examPlan, QStringLiteral("Journal id"));
        require(examPlan, QStringLiteral("Risk id"));
    }

    // The old coding of risk 3 knew only 0 and 1; a source whose own values
    // show anything else (a 2 above all) is already in today's coding.
    bool oldCoding = false;
    // Looks at both value columns of risk 3 at once: old coding needs at least one 1 and nothing
    // but 0, 1 and null. E.g. {0, 1, 1} is old, {0, 1, 2} is current, and all zeros is not
    // recoded.
    if (hasExam) {
        const bool hasTreatment = examPlan.LegacyIndex(QStringLiteral("Treatment")) >= 0;
        const bool hasExamination = examPlan.LegacyIndex(QStringLiteral("Examination")) >= 0;
        QStringList values;
        if (hasExamination)
            values << QStringLiteral("SELECT \"Examination\" AS v FROM \"Exam\" WHERE \"Risk id\" = %1").arg(RecodedRisk);
        if (hasTreatment)
            values << QStringLiteral("SELECT \"Treatment\" AS v FROM \"Exam\" WHERE \"Risk id\" = %1").arg(RecodedRisk);
        if (!values.isEmpty()) {
            QSqlQuery q = Run(old, QStringLiteral("SELECT sum(v = 1), sum(v IS NOT NULL AND v <> 0 AND v <> 1) FROM (%1)")
                                       .arg(values.join(QStringLiteral(" UNION ALL "))));
            if (q.next())
                oldCoding = q.value(0).toLongLong() > 0 && q.value(1).toLongLong() == 0;
        }
    }
    // Positions in the value lists of each plan, -1 when that column is not written.
    const int examExamination = hasExam ? WrittenIndex(examPlan, QStringLiteral("Examination")) : -1;
    const int examTreatment = hasExam ? WrittenIndex(examPlan, QStringLiteral("Treatment")) : -1;
    const int examRisk = hasExam ? WrittenIndex(examPlan, QStringLiteral("Risk id")) : -1;
    const int baseRisk = hasBase ? WrittenIndex(basePlan, QStringLiteral("Risk id")) : -1;
    const int journalDate = hasJournal ? WrittenIndex(journalPlan, QStringLiteral("Date")) : -1;
    const int patientBirth = WrittenIndex(patientPlan, QStringLiteral("Birth date"));
    const int patientSequence = WrittenIndex(patientPlan, QStringLiteral("Sequence id"));

    // A prevention predecessor knew nothing of diabetes: its patients get
    // the risk's default, a diabetes predecessor's are diabetics.
    const double diabetes = source.Kind == TOldDataKind::Sendra ? 1.0 : DefaultDiabetes();
    const QVariant diabetesValue = std::isnan(diabetes) ? QVariant() : QVariant(diabetes);

    // The key is appended after * so the stream finds it in the last column whatever the table's
    // layout.
    const QString patientOrder = QStringLiteral("SELECT *, \"Patient id\" FROM \"Patient\" ORDER BY \"Patient id\"");
    int total = 0;
    {
        // Only the gauge uses this total; it includes the test patients, which are stepped over
        // too.
        QSqlQuery q = Run(old, QStringLiteral("SELECT count(*) FROM \"Patient\""));
        if (q.next())
            total = q.value(0).toInt();
    }
    TLegacyStream patients(old, patientOrder, 1);
    // Every stream is sorted by legacy patient id first, like the patients, so one pass merges
    // them. Exams get their patient through the join and are sorted by patient and journal,
    // matching the journal stream.
    std::unique_ptr<TLegacyStream> bases, journals, exams;
    if (hasBase)
        bases = std::make_unique<TLegacyStream>(
            old, QStringLiteral("SELECT *, \"Patient id\" FROM \"Base\" ORDER BY \"Patient id\", rowid"), 1);
    if (hasJournal)
        journals = std::make_unique<TLegacyStream>(
            old, QStringLiteral("SELECT *, \"Patient id\" FROM \"Journal\" ORDER BY \"Patient id\", \"Journal id\""), 1);
    if (hasExam)
        exams = std::make_unique<TLegacyStream>(
            old, QStringLiteral("SELECT e.*, j.\"Patient id\", e.\"Journal id\" FROM \"Exam\" e JOIN \"Journal\" j "
                                "ON j.\"Journal id\" = e.\"Journal id\" ORDER BY j.\"Patient id\", e.\"Journal id\", e.rowid"),
            2);

    // The patient's natural key in the target, and the keys that pick its base, journal and exam
    // rows.
    const QString patientFind =
        QStringLiteral("SELECT \"Patient id\" FROM \"Patient\" WHERE \"Birth date\" = ? AND \"Sequence id\" = ?");
    const QString patientUpdate = patientPlan.UpdateSql();
    const QString patientInsert = patientPlan.InsertSql(QString());
    const QString baseFind = QStringLiteral("SELECT rowid, \"Risk id\" FROM \"Base\" WHERE \"Patient id\" = ?");
    const QString journalFind = QStringLiteral(
        "SELECT \"Journal id\", \"Date\" FROM \"Journal\" WHERE \"Patient id\" = ? ORDER BY \"Date\", \"Journal id\"");
    const QString examFind = QStringLiteral("SELECT rowid, \"Risk id\" FROM \"Exam\" WHERE \"Journal id\" = ?");
    const QString baseUpdate = hasBase ? basePlan.UpdateSql() : QString();
    const QString baseInsert = hasBase ? basePlan.InsertSql(QStringLiteral("Patient id")) : QString();
    const QString journalUpdate = hasJournal ? journalPlan.UpdateSql() : QString();
    const QString journalInsert = hasJournal ? journalPlan.InsertSql(QStringLiteral("Patient id")) : QString();
    const QString examUpdate = hasExam ? examPlan.UpdateSql() : QString();
    const QString examInsert = hasExam ? examPlan.InsertSql(QStringLiteral("Journal id")) : QString();

    std::unique_ptr<TBvGaugeLevelScope> level;
    if (gauge)
        level = std::make_unique<TBvGaugeLevelScope>(*gauge, TranslateText(QStringLiteral("Patient:")), total);
    int number = 0;
    for (; patients.Has(); patients.Next()) {
        const QVariantList& row = patients.Row();
        // Counts every legacy row, test patients included, so the gauge reaches the total.
        ++number;
        const QString name = (legacyFirst >= 0 ? row[legacyFirst].toString() : QString()) + QLatin1Char(' ') +
                             (legacyLast >= 0 ? row[legacyLast].toString() : QString());
        if (gauge) {
            gauge->Step(number, name);
            gauge->ProcessMessages();
            if (gauge->Stopped())
                Fail(TranslateText(QStringLiteral("The import was stopped.")));
        }
        QVariant test;
        if (legacyTest >= 0 && ToTarget(TFieldType::ftBoolean, row[legacyTest], test) && test.isValid() &&
            test.toInt() != 0)
            continue; // the predecessor's test patients stay behind
        // The legacy id, read from the appended key column, is what the child streams are merged
        // on.
        const qint64 legacyId = patients.Key(0);
        const QString where = Fill("%s, patient %s", {source.ShownName, name.trimmed()});
        if (IsNull(row[legacyBirth]))
            Fail(Fill("%s has no birth date.", {where}));

        // The patient, by birth date and sequence id (a test patient of the
        // same key is that patient: the key is unique over all of them).
        QVariantList values = Values(patientPlan, row, where);
        // An empty string replaces a null sequence id, because the "=" of the find never matches
        // null and the stored key must be found again on the next run.
        if (patientSequence >= 0 && IsNull(values[patientSequence]))
            values[patientSequence] = QString();
        const QVariant birth = values[patientBirth];
        const QVariant sequence = patientSequence >= 0 ? values[patientSequence] : QVariant(QString());
        QVariant patientId;
        {
            QSqlQuery& q = Exec(FPatients, patientFind, {birth, sequence.isNull() ? QVariant(QString()) : sequence});
            if (q.next())
                patientId = q.value(0);
            q.finish();
        }
        // The update appends the found id for the rowid parameter; the insert takes the new id
        // from the database. Patients counts both, NewPatients only inserts.
        if (patientId.isValid()) {
            Exec(FPatients, patientUpdate, values + QVariantList{patientId});
        } else {
            QSqlQuery& q = Exec(FPatients, patientInsert, values);
            patientId = q.lastInsertId();
            ++FCounts.NewPatients;
        }
        ++FCounts.Patients;

        // Base values by risk.
        QHash<qint64, QVariant> baseRows;
        {
            QSqlQuery& q = Exec(FPatients, baseFind, {patientId});
            while (q.next())
                baseRows.insert(q.value(1).toLongLong(), q.value(0));
            q.finish();
        }
        if (bases) {
            for (const QVariantList& baseRow : bases->Take({legacyId})) {
                const QVariantList v = Values(basePlan, baseRow, where);
                const qint64 risk = v[baseRisk].toLongLong();
                if (baseRows.contains(risk))
                    Exec(FPatients, baseUpdate, v + QVariantList{baseRows.value(risk)});
                else {
                    QSqlQuery& q = Exec(FPatients, baseInsert, QVariantList{patientId} + v);
                    baseRows.insert(risk, q.lastInsertId());
                }
            }
        }
        // Added only when neither the target nor the legacy rows gave a diabetes value, so a
        // second run inserts nothing here.
        if (!baseRows.contains(DiabetesRisk)) {
            Exec(FPatients,
                 QStringLiteral("INSERT INTO \"Base\" (\"Patient id\", \"Risk id\", \"Examination\") VALUES (?, ?, ?)"),
                 {patientId, DiabetesRisk, diabetesValue});
        }

        // Examinations by date; two on one date stay two (the n-th of a date
        // is the n-th of that date here).
        if (!journals)
            continue;
        // Target journal ids of this patient grouped by date, in date then id order. E.g. target
        // ids 10 and 11 on one date and three legacy journals on it: the first two update 10 and
        // 11, the third is inserted and appended, so the next run finds all three.
        QHash<QString, QVariantList> byDate;
        {
            QSqlQuery& q = Exec(FPatients, journalFind, {patientId});
            while (q.next())
                byDate[DateKey(q.value(1))] << q.value(0);
            q.finish();
        }
        QHash<QString, int> used;
        for (const QVariantList& journalRow : journals->Take({legacyId})) {
            const QVariantList v = Values(journalPlan, journalRow, where);
            // Without a Date column every journal falls under the empty key and is matched by
            // position alone.
            const QString key = journalDate >= 0 ? DateKey(v[journalDate]) : QString();
            const int n = used[key]++;
            QVariant journalId;
            const QVariantList& same = byDate[key];
            if (n < same.size()) {
                journalId = same[n];
                Exec(FPatients, journalUpdate, v + QVariantList{journalId});
            } else {
                QSqlQuery& q = Exec(FPatients, journalInsert, QVariantList{patientId} + v);
                journalId = q.lastInsertId();
                byDate[key] << journalId;
            }
            // Counts each legacy journal, updated or inserted.
            ++FCounts.Examinations;
            if (!exams)
                continue;
            QHash<qint64, QVariant> examRows;
            {
                QSqlQuery& q = Exec(FPatients, examFind, {journalId});
                while (q.next())
                    examRows.insert(q.value(1).toLongLong(), q.value(0));
                q.finish();
            }
            // A null legacy journal id maps to the same smallest value as Key gives a null, so
            // both sides agree.
            const qint64 legacyJournal = IsNull(journalRow[legacyJournalId])
                                             ? std::numeric_limits<qint64>::min()
                                             : journalRow[legacyJournalId].toLongLong();
            // Both keys are needed: the exam stream is sorted by patient, then journal, the same
            // order as the journals are taken.
            for (const QVariantList& examRow : exams->Take({legacyId, legacyJournal})) {
                QVariantList e = Values(examPlan, examRow, where);
                const qint64 risk = e[examRisk].toLongLong();
                // In old coding a 1 meant today's 2, e.g. an Examination of 1 for risk 3 is
                // written as 2.0.
                if (oldCoding && risk == RecodedRisk) {
                    for (int index : {examExamination, examTreatment})
                        if (index >= 0 && !IsNull(e[index]) && e[index].toDouble() == 1)
                            e[index] = 2.0;
                }
                // Exam values are matched by risk within this journal, as base values are within
                // the patient.
                if (examRows.contains(risk))
                    Exec(FPatients, examUpdate, e + QVariantList{examRows.value(risk)});
                else {
                    QSqlQuery& q = Exec(FPatients, examInsert, QVariantList{journalId} + e);
                    examRows.insert(risk, q.lastInsertId());
                }
            }
        }
    }
    // Closes the patient level of the gauge before the doctors are copied.
    level.reset();
    ImportDoctors();
}

// Runs on the source ImportSource left connected. Doctors are matched by exact name; a table
// without a Name column is skipped as a whole.
void TImportOldDataDataModule::ImportDoctors() {
    if (!FOldData->TableExists(QStringLiteral("Doctors")))
        return;
    // Skip 0: every target column except an auto-increment one is taken from the legacy table.
    const TCopyPlan plan = MakePlan(FPatients, FOldData, QStringLiteral("Doctors"), 0);
    const int legacyName = plan.LegacyIndex(QStringLiteral("Name"));
    if (legacyName < 0)
        return;
    const QString find = QStringLiteral("SELECT rowid FROM \"Doctors\" WHERE \"Name\" = ?");
    QSqlQuery q = Run(FOldData, QStringLiteral("SELECT * FROM \"Doctors\" ORDER BY rowid"));
    const int columns = q.record().count();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        const QString name = row[legacyName].toString();
        if (name.trimmed().isEmpty())
            continue; // a nameless doctor cannot be chosen nor matched
        // A row that cannot be converted fails the whole import, with the doctor's name in the
        // message.
        const QVariantList v = Values(plan, row, Fill("Doctor %s", {name}));
        QVariant rowId;
        {
            QSqlQuery& f = Exec(FPatients, find, {name});
            if (f.next())
                rowId = f.value(0);
            f.finish();
        }
        if (rowId.isValid())
            Exec(FPatients, plan.UpdateSql(), v + QVariantList{rowId});
        else
            Exec(FPatients, plan.InsertSql(QString()), v);
        // Counts each named doctor, updated or inserted.
        ++FCounts.Doctors;
    }
}
