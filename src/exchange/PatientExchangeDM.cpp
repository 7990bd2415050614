/*
 * Moves patients between the patient database and exchange files of the category PATIENT, using
 * the formats and record schemes stored in the application database. TPatientExchangeDataModule
 * caches lookups of risks, treatment groups and items, and writes one patient as a P record
 * followed by its B, J, M, E and T records. TStandardExchange picks a format, builds a configured
 * TBvFlexFile and drives each record through HandleRecord, AcceptRecord, ProcessRecord,
 * RecordFailed and NextRecord, keeping counts in Result and on an optional gauge. TPatientExport
 * writes a header and the listed patients to a temporary file, which is flushed and then renamed
 * over the target. TPatientImport's Execute runs CheckFile unless it has already passed; CheckFile
 * detects the format and validates the whole file, and Execute then imports each patient inside
 * savepoints of one transaction per database.
 */
#include "PatientExchangeDM.h"

#include "BuiltInPassword.h"
#include "BvDictionary.h"
#include "BvGauge.h"
#include "Conversions.h"
#include "DBTables.h"
#include "DataSet.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A null of type double, so that a missing number is bound as a typed NULL and not as an untyped
// invalid variant.
const QVariant NullFloat = QVariant(QMetaType::fromType<double>());

// Used for values read from the file: an empty field's null variant becomes NullFloat, and any
// other value is bound as it was read.
QVariant Nullable(const QVariant& v) { return v.isNull() ? NullFloat : v; }

// Runs a cached statement and returns its rows.
QList<QVariantList> Rows(TDatabase* db, const QString& sql, const QVariantList& params = {}) {
    QSqlQuery& query = db->Prepared(sql);
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
    // A failing statement is handed to RaiseSqlError with the driver's error, so no partial row
    // list is ever returned.
    if (!query.exec())
        RaiseSqlError(query.lastError(), QString());
    QList<QVariantList> rows;
    const int columns = query.record().count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << query.value(c);
        rows << row;
    }
    // Resets the shared prepared query so the next Prepared call with the same text can execute it
    // again.
    query.finish();
    return rows;
}

// Binds parameters the same way as Rows but reads no rows. It returns the driver's last insert id,
// which INSERT callers convert to the new row's id; callers of UPDATE, SAVEPOINT and RELEASE
// ignore it.
QVariant Exec(TDatabase* db, const QString& sql, const QVariantList& params = {}) {
    QSqlQuery& query = db->Prepared(sql);
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
    if (!query.exec())
        RaiseSqlError(query.lastError(), QString());
    const QVariant id = query.lastInsertId();
    query.finish();
    return id;
}

// Day-month-year text used only in messages; in this format family "mm" is the month and "nn" the
// minutes.
QString DateText(TDateTime value) { return FormatDateTime(QStringLiteral("dd-mm-yyyy"), value); }

// Names match when they are equal after trimming and ignoring case, so " anna " matches "Anna".
bool SamePersonName(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// A missing sequence id is stored as the empty one, never as NULL, which
// would match nothing.
QString NotNull(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

// A run reads and writes rows of the whole database in key order, not in
// the order they are stored: a larger page cache for its duration keeps
// the cost of a patient the same in a large practice as in a small one.
class TBulkCache {
public:
    // Records each database's current cache_size, then sets it to -65536; SQLite reads a negative
    // value as a size in KiB, so this asks for 64 MiB of page cache per database.
    explicit TBulkCache(std::initializer_list<TDatabase*> databases) {
        for (TDatabase* db : databases) {
            QSqlQuery query(db->Connection());
            if (query.exec(QStringLiteral("PRAGMA cache_size")) && query.next())
                FSaved.append({db, query.value(0).toLongLong()});
            query.exec(QStringLiteral("PRAGMA cache_size = -65536"));
        }
    }
    // Restores the recorded sizes when the object leaves scope, which also happens when an
    // exception unwinds the Execute that holds it.
    ~TBulkCache() {
        for (const auto& saved : FSaved) {
            QSqlQuery query(saved.first->Connection());
            query.exec(QStringLiteral("PRAGMA cache_size = %1").arg(saved.second));
        }
    }

private:
    // Each database paired with the cache_size it reported before the change.
    QList<QPair<TDatabase*, qint64>> FSaved;
};

double Round4(double value) { return double(Round(value * 10000)) / 10000; }

} // namespace

// ---------------------------------------------------------------- formats

QList<TExchangeFormat> ExchangeFormats(TDatabase* application, const QString& category) {
    QList<TExchangeFormat> formats;
    // Returns only enabled formats of the category, in rowid order. That order decides which
    // format is the default at index 0 and the order in which DetectFormat tries them.
    const auto rows = Rows(application,
                           QStringLiteral("SELECT \"Format\", \"Category\", \"Class\", \"Scheme\", \"Date format\", "
                                          "\"Extension\", \"Description\", \"Enabled\", \"OEM\", \"Encrypted\", "
                                          "\"Internal\" FROM \"EXCHANGE\" WHERE \"Enabled\" <> 0 AND \"Category\" = ? "
                                          "ORDER BY rowid"),
                           {category});
    for (const QVariantList& row : rows) {
        TExchangeFormat f;
        f.Format = row.at(0).toString();
        f.Category = row.at(1).toString();
        f.Class = row.at(2).toString();
        f.Scheme = row.at(3).toString();
        // A blank date format falls back to yyyymmdd; otherwise the trimmed value is used.
        f.DateFormat = row.at(4).toString().trimmed().isEmpty() ? QStringLiteral("yyyymmdd") : row.at(4).toString().trimmed();
        f.Extension = row.at(5).toString().trimmed();
        f.Description = row.at(6).toString();
        f.Enabled = row.at(7).toInt() != 0;
        f.OEM = row.at(8).toInt() != 0;
        f.Encrypted = row.at(9).toInt() != 0;
        f.Internal = row.at(10).toInt() != 0;
        formats << f;
    }
    return formats;
}

QStringList SchemeLines(TDatabase* application, const QString& scheme) {
    QStringList lines;
    // Each scheme row becomes one semicolon-separated line of record type, field name, field type,
    // position, length and decimals, ordered by record type and then by field number, for
    // SetSchemeList.
    const auto rows = Rows(application,
                           QStringLiteral("SELECT \"Record type\", \"Field name\", \"Field type\", \"Position\", \"Length\", "
                                          "\"Decimals\" FROM \"SCHEME\" WHERE \"Scheme\" = ? "
                                          "ORDER BY \"Scheme\", \"Record type\", \"Field number\""),
                           {scheme});
    for (const QVariantList& row : rows)
        lines << QStringLiteral("%1;%2;%3;%4;%5;%6")
                     .arg(row.at(0).toString(), row.at(1).toString(), row.at(2).toString())
                     .arg(row.at(3).toInt())
                     .arg(row.at(4).toInt())
                     .arg(row.at(5).toInt());
    return lines;
}

// Builds a pipe-separated list of description and pattern pairs. For example, formats A with
// extension vtq and B with extension txt give "A (*.vtq)|*.vtq|B (*.txt)|*.txt|All files
// (*.*)|*.*"; with no formats, only the All files pair remains.
QString FileFilter(const QList<TExchangeFormat>& formats) {
    QString filter;
    for (const TExchangeFormat& f : formats) {
        if (!filter.isEmpty())
            filter += QLatin1Char('|');
        filter += QStringLiteral("%1 (*.%2)|*.%2").arg(f.Format, f.Extension);
    }
    if (!filter.isEmpty())
        filter += QLatin1Char('|');
    return filter + QStringLiteral("All files (*.*)|*.*");
}

// Produces the same list in Qt dialog syntax: entries are joined by ";;", format names are
// translated, and the catch-all pattern (*.*) is rewritten to (*) so that files without an
// extension are listed too.
QString QtFileFilter(const QList<TExchangeFormat>& formats) {
    QStringList entries;
    for (const TExchangeFormat& f : formats)
        entries << QStringLiteral("%1 (*.%2)").arg(TranslateText(f.Format), f.Extension);
    entries << TranslateText(QStringLiteral("All files (*.*)")).replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
    return entries.join(QLatin1String(";;"));
}

// ---------------------------------------------------------------- the module

TPatientExchangeDataModule::TPatientExchangeDataModule(TDatabase* patients, TDatabase* application, QObject* owner)
    : TBuildDataModule(owner), FPatients(patients), FApplication(application) {
    setObjectName(QStringLiteral("PatientExchangeDataModule"));
    // BaseDefaults is evaluated each time an import fills in base values for a patient. It returns
    // the visible, non-obsolete risks of group 2 with their default text, ordered by risk id.
    BaseDefaults = [this] {
        QList<TBaseDefault> defaults;
        const auto rows = Rows(FApplication, QStringLiteral("SELECT \"Risk id\", \"Default\" FROM \"Risks\" WHERE \"Group\" = 2 "
                                                            "AND \"Visible\" <> 0 AND (\"Obsolete\" IS NULL OR \"Obsolete\" = 0) "
                                                            "ORDER BY \"Risk id\""));
        for (const QVariantList& row : rows)
            defaults << TBaseDefault{row.at(0).toInt(), row.at(1).toString()};
        return defaults;
    };
}

TPatientExchangeDataModule::~TPatientExchangeDataModule() = default;

// Loads the three lookups once per module; later calls return at once, so rows added to Risks,
// ItemGroup or Item after the first call are not seen.
void TPatientExchangeDataModule::LoadLookups() {
    if (FLookupsLoaded)
        return;
    for (const QVariantList& row : Rows(FApplication, QStringLiteral("SELECT \"Risk id\", \"Name\" FROM \"Risks\" ORDER BY \"Risk id\""))) {
        // Risk names are keyed trimmed and lowercased. Because rows arrive by id, the lowest id
        // wins when two risks share a name. FRiskNames keeps the exact spelling for export.
        const QString key = row.at(1).toString().trimmed().toLower();
        if (!FRiskIds.contains(key))
            FRiskIds.insert(key, row.at(0).toInt());
        FRiskNames.insert(row.at(0).toInt(), row.at(1).toString());
    }
    // Group names are keyed exactly, case included; for a repeated name the lowest ID is kept
    // because rows are ordered by name and then ID.
    for (const QVariantList& row : Rows(FApplication, QStringLiteral("SELECT \"ID\", \"Name\" FROM \"ItemGroup\" ORDER BY \"Name\", \"ID\"")))
        if (!FGroupIds.contains(row.at(1).toString()))
            FGroupIds.insert(row.at(1).toString(), row.at(0).toInt());
    // Items are kept as a list ordered by name, dose and ID, so ItemIdOf meets the smallest dose
    // of a name first.
    for (const QVariantList& row : Rows(FApplication, QStringLiteral("SELECT \"ID\", \"Name\", \"Dose\" FROM \"Item\" ORDER BY \"Name\", \"Dose\", \"ID\"")))
        FItems << TItem{row.at(0).toInt(), row.at(1).toString(), row.at(2).toDouble()};
    FLookupsLoaded = true;
}

// Returns -1 when no risk has this name after trimming and lowercasing; the importer reports such
// a record as skipped.
int TPatientExchangeDataModule::RiskIdByName(const QString& name) {
    LoadLookups();
    return FRiskIds.value(name.trimmed().toLower(), -1);
}

// Returns an empty string for an unknown id, which ExportPatient treats as an error for the whole
// patient.
QString TPatientExchangeDataModule::RiskName(int riskId) {
    LoadLookups();
    return FRiskNames.value(riskId);
}

int TPatientExchangeDataModule::GroupIdByName(const QString& name) {
    LoadLookups();
    return FGroupIds.value(name, -1);
}

// Matches the name exactly and the dose to four decimals, returning the lowest ID among equal
// entries. Only when the wanted dose rounds to 0 is the name alone enough: for ("X", 0) with items
// X at 5 and at 10, the id of X at 5 is returned. Otherwise the result is -1.
int TPatientExchangeDataModule::ItemIdOf(const QString& name, double dose) {
    LoadLookups();
    const double wanted = Round4(dose);
    for (const TItem& item : FItems)
        if (item.Name == name && Round4(item.Dose) == wanted)
            return item.Id;
    if (wanted == 0)
        for (const TItem& item : FItems)
            if (item.Name == name)
                return item.Id; // the smallest dose of that name
    return -1;
}

// Returns every patient, ordered by birth date and then sequence id.
QList<int> TPatientExchangeDataModule::AllPatientIds() {
    QList<int> ids;
    for (const QVariantList& row : Rows(FPatients, QStringLiteral("SELECT \"Patient id\" FROM \"Patient\" ORDER BY \"Birth date\", \"Sequence id\"")))
        ids << row.at(0).toInt();
    return ids;
}

// Returns only the patients flagged for export, in the same order; ClearExportMarks resets that
// flag after an export has been written.
QList<int> TPatientExchangeDataModule::MarkedPatientIds() {
    QList<int> ids;
    for (const QVariantList& row : Rows(FPatients, QStringLiteral("SELECT \"Patient id\" FROM \"Patient\" WHERE \"Export\" <> 0 "
                                                                  "ORDER BY \"Birth date\", \"Sequence id\"")))
        ids << row.at(0).toInt();
    return ids;
}

// Maps the first row of a patient query to a TPatientRow, using the column order of the selects
// below; no row gives nullopt. The birth date is kept as the stored number.
static std::optional<TPatientExchangeDataModule::TPatientRow> PatientOf(const QList<QVariantList>& rows) {
    if (rows.isEmpty())
        return std::nullopt;
    const QVariantList& r = rows.first();
    TPatientExchangeDataModule::TPatientRow row;
    row.PatientId = r.at(0).toInt();
    row.BirthDate = r.at(1).toDouble();
    row.SequenceId = r.at(2).toString();
    row.FirstName = r.at(3).toString();
    row.LastName = r.at(4).toString();
    row.Test = r.at(5).toInt() != 0;
    row.Export = r.at(6).toInt() != 0;
    return row;
}

std::optional<TPatientExchangeDataModule::TPatientRow> TPatientExchangeDataModule::PatientById(int patientId) {
    return PatientOf(Rows(FPatients, QStringLiteral("SELECT \"Patient id\", \"Birth date\", \"Sequence id\", \"First name\", "
                                                    "\"Last name\", \"Test\", \"Export\" FROM \"Patient\" WHERE \"Patient id\" = ?"),
                          {patientId}));
}

// Looks a patient up by birth date and sequence id. A null id is matched as the empty one, because
// both NotNull and COALESCE turn null into "".
std::optional<TPatientExchangeDataModule::TPatientRow> TPatientExchangeDataModule::PatientByKey(TDateTime birthDate,
                                                                                               const QString& sequenceId) {
    return PatientOf(Rows(FPatients, QStringLiteral("SELECT \"Patient id\", \"Birth date\", \"Sequence id\", \"First name\", "
                                                    "\"Last name\", \"Test\", \"Export\" FROM \"Patient\" "
                                                    "WHERE \"Birth date\" = ? AND \"Sequence id\" = COALESCE(?, '')"),
                          {birthDate, NotNull(sequenceId)}));
}

// Builds the patient label used in messages. For first name Anna, last name Berg and sequence id
// 2, it gives "Anna Berg (" followed by the dd-mm-yyyy birth date, " 2)"; a missing first name
// leaves no leading space.
QString TPatientExchangeDataModule::Describe(const TPatientRow& row) {
    const QString name = (row.FirstName.trimmed() + QLatin1Char(' ') + row.LastName.trimmed()).trimmed();
    return QStringLiteral("%1 (%2 %3)").arg(name, DateText(row.BirthDate), row.SequenceId);
}

// Returns the base values of a patient by risk id, each as a risk id and a nullable number.
QList<QVariantList> TPatientExchangeDataModule::BaseRows(int patientId) {
    return Rows(FPatients, QStringLiteral("SELECT \"Risk id\", \"Examination\" FROM \"Base\" WHERE \"Patient id\" = ? ORDER BY \"Risk id\""),
                {patientId});
}

// Returns a patient's journals by date and then id, so two journals on one date keep their id
// order. Import pairs journals of the same date by that same id order.
QList<QVariantList> TPatientExchangeDataModule::JournalRows(int patientId) {
    return Rows(FPatients, QStringLiteral("SELECT \"Journal id\", \"Date\", \"Doctor\", \"Memo\" FROM \"Journal\" "
                                          "WHERE \"Patient id\" = ? ORDER BY \"Date\", \"Journal id\""),
                {patientId});
}

// Returns the examination values of one journal by risk id: examination, treatment and the
// transferred flag.
QList<QVariantList> TPatientExchangeDataModule::ExamRows(int journalId) {
    return Rows(FPatients, QStringLiteral("SELECT \"Risk id\", \"Examination\", \"Treatment\", \"Transferred\" FROM \"Exam\" "
                                          "WHERE \"Journal id\" = ? ORDER BY \"Risk id\""),
                {journalId});
}

// Writes one patient: a P record, its B records, and then for each journal a J record, the memo as
// M records, its E records and its T items from the application database. Any failure other than
// EAbort cancels the open record and is rethrown with the patient's description in front, so the
// caller can name who failed.
void TPatientExchangeDataModule::ExportPatient(TBvFlexFile* file, int patientId) {
    const auto patient = PatientById(patientId);
    // A patient deleted since the ids were listed raises a plain Exception, not an ESkipRecord, so
    // TPatientExport::RecordFailed rethrows it and the export ends.
    if (!patient)
        throw Exception(QStringLiteral("Patient id %1 is no longer there").arg(patientId));
    try {
        // Every record is written in the same sequence: Append, SetRecordType, set the field
        // values, then Post.
        file->Append();
        file->SetRecordType(QStringLiteral("P"));
        file->FieldOf(QStringLiteral("Birth date"))->SetAsDateTime(patient->BirthDate);
        file->FieldOf(QStringLiteral("Sequence id"))->SetAsString(patient->SequenceId);
        file->FieldOf(QStringLiteral("First name"))->SetAsString(patient->FirstName);
        file->FieldOf(QStringLiteral("Last name"))->SetAsString(patient->LastName);
        file->FieldOf(QStringLiteral("Test"))->SetAsBoolean(patient->Test);
        file->Post();
        for (const QVariantList& row : BaseRows(patientId)) {
            // Base values are written by risk name, which import maps back with RiskIdByName; an
            // id with no name here stops this patient.
            const QString name = RiskName(row.at(0).toInt());
            if (name.isEmpty())
                throw Exception(QStringLiteral("its base value of risk id %1 names no risk of this installation").arg(row.at(0).toInt()));
            file->Append();
            file->SetRecordType(QStringLiteral("B"));
            file->FieldOf(QStringLiteral("Name"))->SetAsString(name);
            // A null examination is written as an empty field rather than as 0.
            file->FieldOf(QStringLiteral("Examination"))->SetValue(row.at(1).isNull() ? QVariant() : QVariant(row.at(1).toDouble()));
            file->Post();
        }
        for (const QVariantList& journal : JournalRows(patientId)) {
            const int journalId = journal.at(0).toInt();
            file->Append();
            file->SetRecordType(QStringLiteral("J"));
            // An examination without a date is written without one: no day zero.
            if (journal.at(1).isNull())
                file->FieldOf(QStringLiteral("Date"))->Clear();
            else
                file->FieldOf(QStringLiteral("Date"))->SetAsDateTime(journal.at(1).toDouble());
            file->FieldOf(QStringLiteral("Doctor"))->SetAsString(journal.at(2).toString());
            file->Post();
            // Writes the memo as M records after the posted J record. CheckFile on import refuses
            // any M record whose Memo does not end with a backslash.
            file->WriteLongText(QStringLiteral("M"), QStringLiteral("Memo"), journal.at(3).toString());
            for (const QVariantList& exam : ExamRows(journalId)) {
                const QString name = RiskName(exam.at(0).toInt());
                if (name.isEmpty())
                    throw Exception(QStringLiteral("its examination of %1 has a value of risk id %2, which names no risk of this installation")
                                        .arg(DateText(journal.at(1).toDouble()))
                                        .arg(exam.at(0).toInt()));
                file->Append();
                file->SetRecordType(QStringLiteral("E"));
                file->FieldOf(QStringLiteral("Name"))->SetAsString(name);
                file->FieldOf(QStringLiteral("Examination"))->SetValue(exam.at(1).isNull() ? QVariant() : QVariant(exam.at(1).toDouble()));
                file->FieldOf(QStringLiteral("Treatment"))->SetValue(exam.at(2).isNull() ? QVariant() : QVariant(exam.at(2).toDouble()));
                file->FieldOf(QStringLiteral("Transferred"))->SetAsBoolean(exam.at(3).toInt() != 0);
                file->Post();
            }
            // Treatment items live in the application database, linked by JournalID. They are
            // written as group name, item name and dose, which import resolves with GroupIdByName
            // and ItemIdOf.
            for (const QVariantList& item : Rows(FApplication, QStringLiteral("SELECT g.\"Name\", i.\"Name\", i.\"Dose\" FROM \"ItemLink\" l "
                                                                              "JOIN \"ItemGroup\" g ON g.\"ID\" = l.\"GroupID\" "
                                                                              "JOIN \"Item\" i ON i.\"ID\" = l.\"ItemID\" "
                                                                              "WHERE l.\"JournalID\" = ? ORDER BY l.\"GroupID\", l.\"ItemID\""),
                                                 {journalId})) {
                file->Append();
                file->SetRecordType(QStringLiteral("T"));
                file->FieldOf(QStringLiteral("GroupName"))->SetAsString(item.at(0).toString());
                file->FieldOf(QStringLiteral("ItemName"))->SetAsString(item.at(1).toString());
                file->FieldOf(QStringLiteral("Dose"))->SetAsFloat(item.at(2).toDouble());
                file->Post();
            }
        }
    } catch (const EAbort&) {
        // A user abort passes through without Cancel and without the patient prefix, so Execute
        // reports it as a stop and not as an error.
        throw;
    } catch (const Exception& e) {
        // Cancels the record opened by Append before the error is rethrown with the patient's
        // description.
        file->Cancel();
        throw Exception(QStringLiteral("%1: %2").arg(Describe(*patient), e.Message()));
    }
}

// Resets Export for each id inside one transaction scope; the Export <> 0 test leaves rows that
// are already clear untouched.
void TPatientExchangeDataModule::ClearExportMarks(const QList<int>& patientIds) {
    TTransactionScope transaction(FPatients);
    for (const int id : patientIds)
        Exec(FPatients, QStringLiteral("UPDATE \"Patient\" SET \"Export\" = 0 WHERE \"Patient id\" = ? AND \"Export\" <> 0"), {id});
    transaction.Commit();
}

// ---------------------------------------------------------------- the run

TStandardExchange::TStandardExchange(TPatientExchangeDataModule* module, const QString& category)
    : FModule(module), FCategory(category) {
    // Formats are read once, here. FFormat is the index of the chosen one, or -1 when the category
    // has none; CreateExchangeFile then refuses to build a file.
    FFormats = ExchangeFormats(module->Application(), category);
    FFormat = FFormats.isEmpty() ? -1 : 0;
}

TStandardExchange::~TStandardExchange() = default;

// Matches Format without regard to case. An unknown name falls back to the first format, and when
// two formats share a name the last match wins.
void TStandardExchange::SelectFormat(const QString& name) {
    FFormat = FFormats.isEmpty() ? -1 : 0;
    for (int i = 0; i < FFormats.size(); ++i)
        if (FFormats.at(i).Format.compare(name, Qt::CaseInsensitive) == 0)
            FFormat = i;
}

// Builds the component named by the format's Class, then gives it FileName, the scheme lines and
// the OEM, date-format and key settings. It throws when the category has no format or the class is
// unknown. The caller owns the result and must Open it.
std::unique_ptr<TBvFlexFile> TStandardExchange::CreateExchangeFile(bool encrypted) {
    const TExchangeFormat* format = Format();
    if (!format)
        throw Exception(TranslateText(QStringLiteral("There is no enabled exchange format of the category %1")).arg(FCategory));
    std::unique_ptr<TBvFlexFile> file(CreateExchangeFileComponent(format->Class, nullptr));
    if (!file)
        throw Exception(TranslateText(QStringLiteral("Unknown class: %s")).replace(QLatin1String("%s"), format->Class));
    file->SetName(QStringLiteral("ExchangeFile"));
    file->FileName = FileName;
    file->SetSchemeList(SchemeLines(FModule->Application(), format->Scheme));
    ConfigureExchangeFile(file.get(), encrypted);
    return file;
}

void TStandardExchange::ConfigureExchangeFile(TBvFlexFile* file, bool encrypted) {
    const TExchangeFormat* format = Format();
    file->OEM = format->OEM;
    file->DateFormat = format->DateFormat;
    // The built-in key is used only when the caller asks for encryption and the format is
    // enciphered; otherwise the key is empty. That is how import's second detection pass reads an
    // enciphered format as a plain file.
    file->EncryptionKey = encrypted && format->Encrypted ? BuiltInPassword() : QString();
}

// A stop is polled between records only; without a gauge, a run cannot be stopped.
bool TStandardExchange::StopRequested() const { return Gauge && Gauge->Stopped(); }

void TStandardExchange::ShowProgress(const QString& text) {
    if (Gauge) {
        // Without a text, the gauge shows position over total, for example 64/1200.
        Gauge->Step(FPosition, text.isEmpty() ? QStringLiteral("%1/%2").arg(FPosition).arg(FTotal) : text);
        Gauge->ProcessMessages();
    }
}

// A stop request sets Result.Stopped before the record is read, and the loops end on that flag. A
// record refused by AcceptRecord is neither processed nor counted. Subjects counts only records
// that ProcessRecord completed without an exception.
void TStandardExchange::HandleRecord(TBvFlexFile* file) {
    if (StopRequested()) {
        Result.Stopped = true;
        return;
    }
    if (!AcceptRecord(file))
        return;
    try {
        ProcessRecord(file);
        ++Result.Subjects;
    } catch (const Exception& e) {
        // RecordFailed runs inside this handler, so its bare throw rethrows the exception caught
        // here.
        RecordFailed(file, e);
    }
}

void TStandardExchange::RecordFailed(TBvFlexFile* file, const Exception& error) {
    // Only ESkipRecord is absorbed; any other error rethrows the exception being handled. This
    // method must therefore be called from within a catch block.
    if (!dynamic_cast<const ESkipRecord*>(&error))
        throw;
    NextRecord(file);
}

void TStandardExchange::NextRecord(TBvFlexFile* file) {
    (void)file;
    // The base step only advances the progress position and refreshes the gauge; subclasses move
    // their own cursor before calling it.
    ++FPosition;
    ShowProgress(QString());
}

// ---------------------------------------------------------------- export

TPatientExport::TPatientExport(TPatientExchangeDataModule* module) : TStandardExchange(module, QStringLiteral("PATIENT")) {}

// Proposes an export file name. For one patient it is the initials followed by the birth date as
// ddmmyy, so Anna Berg gives "ab" plus six digits and ".vtq". For several patients it is "ml"
// followed by today's date as yymmdd.
QString TPatientExport::ProposedFileName(const QString& currentName, int count, const QString& firstName,
                                         const QString& lastName, TDateTime birthDate, TDateTime today) {
    const QString folder = QFileInfo(currentName).path();
    QString name;
    if (count == 1) {
        if (!firstName.trimmed().isEmpty())
            name += firstName.trimmed().at(0).toLower();
        if (!lastName.trimmed().isEmpty())
            name += lastName.trimmed().at(0).toLower();
        name += FormatDateTime(QStringLiteral("ddmmyy"), birthDate);
    } else {
        name = QStringLiteral("ml") + FormatDateTime(QStringLiteral("yymmdd"), today);
    }
    name += QStringLiteral(".vtq");
    // The folder of currentName is kept only when that name contains a '/'; otherwise the bare
    // file name is returned.
    return currentName.isEmpty() || !currentName.contains(QLatin1Char('/')) ? name : QDir(folder).filePath(name);
}

// With an internal format the file starts with a header record 0 giving file id VTQ, the scheme,
// the source and the time, which CheckHeader later requires. Record 1 always follows, carrying the
// number of listed patients as Total count.
void TPatientExport::BeginExchange(TBvFlexFile* file) {
    if (Format()->Internal) {
        file->Append();
        file->SetRecordType(QStringLiteral("0"));
        file->FieldOf(QStringLiteral("File id"))->SetAsString(QStringLiteral("VTQ"));
        file->FieldOf(QStringLiteral("Version"))->SetAsFloat(1.01);
        file->FieldOf(QStringLiteral("Scheme"))->SetAsString(FCategory);
        file->FieldOf(QStringLiteral("Source"))->SetAsString(QStringLiteral("TAVLO"));
        file->FieldOf(QStringLiteral("Producer"))->SetAsString(QStringLiteral("***"));
        file->FieldOf(QStringLiteral("Date"))->SetAsDateTime(Date());
        file->FieldOf(QStringLiteral("Time"))->SetAsString(FormatDateTime(QStringLiteral("hhnnss"), Now()));
        file->Post();
    }
    file->Append();
    file->SetRecordType(QStringLiteral("1"));
    file->FieldOf(QStringLiteral("Password"))->Clear();
    file->FieldOf(QStringLiteral("Total count"))->SetAsFloat(PatientIds.size());
    file->Post();
}

void TPatientExport::EndExchange(TBvFlexFile* file) {
    if (!Format()->Internal)
        return;
    // The RecNo after the last Post is taken as the number of records written and stored as the
    // header's Count. CheckFile compares it with the records it reads, so a truncated file is
    // refused.
    const int written = file->RecNo();
    file->First();
    file->Edit();
    file->FieldOf(QStringLiteral("Count"))->SetAsFloat(written);
    file->Post();
}

void TPatientExport::ExchangeRecords(TBvFlexFile* file) {
    // The loop advances FCurrent through NextRecord after every patient, whether written or
    // skipped, and stops early once Result.Stopped is set.
    for (FCurrent = 0; FCurrent < PatientIds.size() && !Result.Stopped; NextRecord(file))
        HandleRecord(file);
}

void TPatientExport::ProcessRecord(TBvFlexFile* file) { FModule->ExportPatient(file, PatientIds.at(FCurrent)); }

// Unlike the base version, this does not call NextRecord, because the for loop already advances
// after each patient. Errors other than ESkipRecord rethrow the exception being handled and end
// the export.
void TPatientExport::RecordFailed(TBvFlexFile* file, const Exception& error) {
    (void)file;
    if (!dynamic_cast<const ESkipRecord*>(&error))
        throw;
    Result.Skipped << error.Message(); // the loop moves on
}

// Advances the patient index before the shared position, so FCurrent and FPosition stay in step.
void TPatientExport::NextRecord(TBvFlexFile* file) {
    ++FCurrent;
    TStandardExchange::NextRecord(file);
}

// Writes the patients in PatientIds to FileName. Written is set only once the partial file has
// replaced the target; Error, Stopped and Skipped describe every other outcome.
const TExchangeResult& TPatientExport::Execute() {
    Result = TExchangeResult();
    const int total = int(PatientIds.size());
    // Unless the file was placed, finish reports every patient as not written and zero subjects.
    // For example, 10 ids with a write error give NotWritten 10 and "0 subjects copied".
    auto finish = [&] {
        Result.NotWritten = Result.Written ? 0 : total;
        Result.ResultText = TranslateText(QStringLiteral("%d subjects copied"))
                                .replace(QLatin1String("%d"), QString::number(Result.Written ? Result.Subjects : 0));
        return std::cref(Result);
    };
    const QString target = FileName;
    if (target.isEmpty()) {
        Result.Error = TranslateText(QStringLiteral("FileName missing"));
        return finish();
    }
    const QFileInfo targetInfo(target);
    if (!targetInfo.dir().exists()) {
        Result.Error = TranslateText(QStringLiteral("Cannot open export file: %s")).replace(QLatin1String("%s"), target);
        return finish();
    }
    // Written beside the target and moved over it only once complete.
    QTemporaryFile temp(targetInfo.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(targetInfo.fileName())));
    // Automatic removal is off because the file must outlive the QTemporaryFile in order to be
    // renamed. TRemovePartial deletes it instead on every path that does not reach a successful
    // rename.
    temp.setAutoRemove(false);
    if (!temp.open()) {
        Result.Error = TranslateText(QStringLiteral("Cannot override %s")).replace(QLatin1String("%s"), target);
        return finish();
    }
    const QString partial = temp.fileName();
    // Closed again at once: only the unique name is needed, and the flex file opens that path
    // itself.
    temp.close();
    struct TRemovePartial {
        QString Name;
        bool Keep = false;
        ~TRemovePartial() {
            if (!Keep)
                QFile::remove(Name);
        }
    } removePartial{partial};

    FPosition = 0;
    FTotal = total;
    // The enlarged cache lasts until Execute returns, covering every patient read and the export
    // marks cleared afterwards.
    const TBulkCache cache{FModule->Patients(), FModule->Application()};
    if (Gauge)
        Gauge->BeginLevel(QString(), total);
    std::unique_ptr<TBvFlexFile> file;
    try {
        // FileName is switched to the partial name only while CreateExchangeFile copies it into
        // the component, then restored, so the public property keeps pointing at the target.
        FileName = partial;
        file = CreateExchangeFile(true);
        FileName = target;
        file->Open();
        BeginExchange(file.get());
        // RecordsHandled includes the header records even if writing fails later.
        Result.RecordsHandled = file->RecNo();
        ExchangeRecords(file.get());
        // A stopped run writes no Count; because of the stop it is also never renamed, so the
        // target is left unchanged.
        if (!Result.Stopped)
            EndExchange(file.get());
        Result.RecordsHandled = file->RecNo();
        file->Close();
    } catch (const EAbort&) {
        Result.Stopped = true;
    } catch (const Exception& e) {
        FileName = target;
        QString message = e.Message();
        // A full disk is recognised by the system's message text and reported as nothing written.
        if (message.contains(QLatin1String("No space left on device")))
            Result.Error = TranslateText(QStringLiteral("Warning: Disk full. Nothing written."));
        else
            Result.Error = TranslateText(QStringLiteral("Exchange error: %s\r%d records handled."))
                               .replace(QLatin1String("%s"), message)
                               .replace(QLatin1String("%d"), QString::number(Result.Subjects));
    }
    // Restores the target name and closes the file on every path, including after an exception
    // thrown before the try block's own Close.
    FileName = target;
    if (file)
        file->Close();
    if (Gauge)
        Gauge->EndLevel();
    if (Result.Stopped || !Result.Error.isEmpty())
        return finish();
    // Flushed to the disk before it takes the old file's place.
    {
        QFile written(partial);
        if (written.open(QIODevice::ReadWrite)) {
            ::fsync(written.handle());
            written.close();
        }
    }
    // std::rename replaces the target in a single step on the same file system, so a reader sees
    // either the old file or the complete new one; the partial file lies in the same folder for
    // that reason.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) != 0) {
        Result.Error = TranslateText(QStringLiteral("Cannot override %s")).replace(QLatin1String("%s"), target);
        return finish();
    }
    removePartial.Keep = true;
    Result.Written = true;
    // Export marks are cleared only after the file is in place. A failure while clearing leaves
    // Written true and reports the message in Error.
    if (ClearMarks) {
        try {
            FModule->ClearExportMarks(PatientIds);
        } catch (const Exception& e) {
            Result.Error = e.Message();
        }
    }
    return finish();
}

// ---------------------------------------------------------------- import

TPatientImport::TPatientImport(TPatientExchangeDataModule* module) : TStandardExchange(module, QStringLiteral("PATIENT")) {}

// Decides what to do with a record that is or is not stored: true means insert, false means
// update, and a forbidden case throws an ESkipRecord naming the switch. For example, a stored
// patient with Change existing off throws "is there already ...".
bool TPatientImport::AppendOrEdit(bool found) const {
    if (found && ChangeExisting)
        return false;
    if (!found && CreateNew)
        return true;
    throw ESkipRecord(found ? TranslateText(QStringLiteral("is there already and \"Change existing\" is off"))
                            : TranslateText(QStringLiteral("is new and \"Create new\" is off")));
}

// Accepts the current record only if it is of type 0 with file id VTQ and a scheme equal to the
// category; Source is taken even from a header that then fails.
bool TPatientImport::CheckHeader(TBvFlexFile* file) {
    if (file->Eof() || file->RecordTypeOf() != QLatin1String("0"))
        return false;
    if (TFlexField* source = file->FindFieldOf(QStringLiteral("Source")))
        Source = source->AsString();
    TFlexField* id = file->FindFieldOf(QStringLiteral("File id"));
    TFlexField* scheme = file->FindFieldOf(QStringLiteral("Scheme"));
    return id && scheme && id->AsString() == QLatin1String("VTQ") && scheme->AsString().trimmed() == FCategory;
}

// Tries each format in order with a fresh file and returns on the first whose first record passes
// CheckHeader, leaving FFormat on that format. Only the first Open error is kept in FDetectError,
// and detection goes on. If no format matches, FFormat is reset to the first.
bool TPatientImport::DetectFormat(bool encrypted) {
    for (int i = 0; i < FFormats.size(); ++i) {
        FFormat = i;
        try {
            auto file = CreateExchangeFile(encrypted);
            file->ReadOnly = true;
            try {
                file->Open();
            } catch (const EAbort&) {
                throw;
            } catch (const Exception& e) {
                // A format whose schemes cannot be used is named, not passed over in silence.
                if (FDetectError.isEmpty())
                    FDetectError = e.Message();
                throw;
            }
            file->First();
            if (CheckHeader(file.get()))
                return true;
        } catch (const Exception&) {
        }
    }
    FFormat = FFormats.isEmpty() ? -1 : 0;
    return false;
}

// Resets all check state, then validates the whole file. Only on success is FChecked set,
// TotalCount set to the number of patients and FTotal to the number of records, which Execute's
// gauge uses as its range.
bool TPatientImport::CheckFile() {
    FChecked = false;
    CheckError.clear();
    TotalCount = 0;
    Source.clear();
    FPlainFile = false;
    FDetectError.clear();
    if (FileName.isEmpty() || !QFileInfo(FileName).isFile()) {
        CheckError = TranslateText(QStringLiteral("Cannot open file %s")).replace(QLatin1String("%s"), FileName);
        return false;
    }
    if (!DetectFormat(true)) {
        // A plain file of a format that is enciphered is recognised as well;
        // for this file only.
        if (!DetectFormat(false)) {
            CheckError = TranslateText(QStringLiteral("%s is no patient file")).replace(QLatin1String("%s"), FileName);
            if (!FDetectError.isEmpty())
                CheckError += QStringLiteral("\r\n") + FDetectError;
            return false;
        }
        // FPlainFile makes Execute open the file in the same way, without the key.
        FPlainFile = true;
    }
    // The whole file is read once before anything is imported: a damaged
    // file is refused as a whole, with its record and field.
    try {
        auto file = CreateExchangeFile(!FPlainFile);
        file->ReadOnly = true;
        file->Open();
        file->First();
        CheckHeader(file.get());
        // The header's Count is read before the cursor moves on; formats that are not internal
        // have no count to compare.
        const QVariant count = Format()->Internal ? file->FieldOf(QStringLiteral("Count"))->Value() : QVariant();
        file->Next();
        if (file->Eof() || file->RecordTypeOf() != QLatin1String("1"))
            throw Exception(TranslateText(QStringLiteral("Record 2 is not the file's record 1")));
        file->Next();
        if (file->Eof() || file->RecordTypeOf() != QLatin1String("P"))
            throw Exception(TranslateText(QStringLiteral("Record 3 is no patient")));
        QString previous;
        int patients = 0;
        // Lists, for each record type, the types allowed directly before it. For example, J may
        // follow P, B, J, M, E or T, while M may follow only J or M, so every memo belongs to a
        // journal. P is accepted anywhere, and any unlisted type is refused.
        static const QHash<QString, QString> follows{
            {QStringLiteral("P"), QStringLiteral("P")},      {QStringLiteral("B"), QStringLiteral("PB")},
            {QStringLiteral("J"), QStringLiteral("PBJMET")}, {QStringLiteral("M"), QStringLiteral("JM")},
            {QStringLiteral("E"), QStringLiteral("JME")},    {QStringLiteral("T"), QStringLiteral("JMET")}};
        while (!file->Eof()) {
            const QString type = file->RecordTypeOf();
            if (type == QLatin1String("P"))
                ++patients;
            else if (!follows.contains(type) || !follows.value(type).contains(previous) || previous.isEmpty())
                throw Exception(TranslateText(QStringLiteral("Record %1: a record of type %2 cannot follow one of type %3"))
                                    .arg(file->RecNo())
                                    .arg(type, previous));
            // A memo line that does not end in a backslash is failed with the field M.Memo named.
            if (type == QLatin1String("M") && !file->FieldOf(QStringLiteral("Memo"))->AsString().endsWith(QLatin1Char('\\')))
                file->FailRecord(QStringLiteral("M.Memo"), QStringLiteral("a long text's line must end with \\"));
            previous = type;
            file->Next();
        }
        // The RecNo at the end of the file is taken as the number of records; an internal header's
        // Count must equal it exactly.
        const int records = file->RecNo();
        if (Format()->Internal && (!count.isValid() || int(count.toDouble()) != records))
            throw Exception(TranslateText(QStringLiteral("The file holds %1 records, its header says %2: it is not complete"))
                                .arg(records)
                                .arg(count.isValid() ? QString::number(int(count.toDouble())) : QStringLiteral("none")));
        TotalCount = patients;
        FTotal = records;
    } catch (const Exception& e) {
        CheckError = e.Message();
        TotalCount = 0;
        return false;
    }
    FChecked = true;
    return true;
}

// Skips records 0 and 1, which CheckFile has already read, and starts at the first patient,
// counting all three as handled.
void TPatientImport::ExchangeRecords(TBvFlexFile* file) {
    file->First();
    FHandled = 1;
    file->Next(); // the record "1": its values are not used
    ++FHandled;
    file->Next();
    ++FHandled;
    FPosition = FHandled;
    // Each round handles the record at the cursor. ImportPatient consumes a patient together with
    // all the records that follow it.
    while (!file->Eof() && !Result.Stopped) {
        const int record = file->RecNo();
        HandleRecord(file);
        // A record not accepted is passed over, a patient with its records.
        if (!Result.Stopped && !file->Eof() && file->RecNo() == record) {
            const bool patient = file->RecordTypeOf() == QLatin1String("P");
            NextRecord(file);
            while (patient && !file->Eof() && file->RecordTypeOf() != QLatin1String("P"))
                NextRecord(file);
        }
    }
}

// Only P records start any work. Any other record met here throws an ESkipRecord, and RecordFailed
// then moves past it.
void TPatientImport::ProcessRecord(TBvFlexFile* file) {
    FRecord = file->RecNo();
    FPatientRecord = file->RecordTypeOf() == QLatin1String("P");
    if (!FPatientRecord)
        throw ESkipRecord(QStringLiteral("record %1 (%2): %3")
                              .arg(file->RecNo())
                              .arg(file->RecordTypeOf(), TranslateText(QStringLiteral("belongs to no patient"))));
    ImportPatient(file);
}

// EFlexFileError ends the import. Every other error, including SQL errors rewrapped by
// ImportPatient, is added to Skipped and the run goes on.
void TPatientImport::RecordFailed(TBvFlexFile* file, const Exception& error) {
    if (dynamic_cast<const EFlexFileError*>(&error))
        throw; // the file changed since it was checked: nothing more of it is read
    Result.Skipped << error.Message();
    // Steps past the failed record only if the cursor is still on it, that is, when ImportPatient
    // failed before reading on.
    if (!file->Eof() && file->RecNo() == FRecord)
        NextRecord(file);
    // A patient's records follow as strays and are passed over with it.
    if (FPatientRecord)
        while (!file->Eof() && file->RecordTypeOf() != QLatin1String("P"))
            NextRecord(file);
}

// The gauge is refreshed only every 64 records, so that large files are not slowed by repainting.
void TPatientImport::NextRecord(TBvFlexFile* file) {
    file->Next();
    ++FHandled;
    ++FPosition;
    if (FPosition % 64 == 0)
        ShowProgress(QString());
}

// Imports the patient at the cursor with all its records up to the next P, inside savepoints on
// both databases. A skipped or failed patient therefore leaves no rows, while earlier patients
// stay in the run's transaction. Refusals of single records are collected in skipped and reach
// Result only when the whole patient succeeds.
void TPatientImport::ImportPatient(TBvFlexFile* file) {
    TDatabase* patients = FModule->Patients();
    TDatabase* application = FModule->Application();
    const int patientRecord = file->RecNo();
    // who names the patient in every message: first by record number, then, once the fields are
    // read, by name, birth date and sequence id.
    QString who = QStringLiteral("record %1").arg(patientRecord);
    QStringList skipped;
    auto skipRecord = [&](const QString& reason) {
        skipped << QStringLiteral("%1, record %2 (%3): %4").arg(who).arg(file->RecNo()).arg(file->RecordTypeOf(), reason);
    };
    auto next = [&] { NextRecord(file); };
    Exec(patients, QStringLiteral("SAVEPOINT PatientImport"));
    Exec(application, QStringLiteral("SAVEPOINT PatientImport"));
    try {
        TPatientExchangeDataModule::TPatientRow row;
        const QVariant birth = file->FieldOf(QStringLiteral("Birth date"))->Value();
        row.BirthDate = birth.toDouble();
        row.SequenceId = file->FieldOf(QStringLiteral("Sequence id"))->AsString();
        row.FirstName = file->FieldOf(QStringLiteral("First name"))->AsString();
        row.LastName = file->FieldOf(QStringLiteral("Last name"))->AsString();
        row.Test = file->FieldOf(QStringLiteral("Test"))->AsBoolean();
        who = QStringLiteral("%1 (record %2)").arg(TPatientExchangeDataModule::Describe(row)).arg(patientRecord);
        // Checked after who is set, so the skip message already names the patient.
        if (!birth.isValid())
            throw ESkipRecord(TranslateText(QStringLiteral("has no birth date")));
        const auto stored = FModule->PatientByKey(row.BirthDate, row.SequenceId);
        // Sequence ids are numbered per installation: the same key with
        // another name is another person.
        if (stored && !(SamePersonName(stored->FirstName, row.FirstName) && SamePersonName(stored->LastName, row.LastName)))
            throw ESkipRecord(TranslateText(QStringLiteral("this birth date and sequence id belong to %1 here"))
                                  .arg((stored->FirstName.trimmed() + QLatin1Char(' ') + stored->LastName.trimmed()).trimmed()));
        int patientId = stored ? stored->PatientId : 0;
        // True means a new patient is inserted. AppendOrEdit throws a skip for the whole patient
        // when the matching option is off.
        const bool newPatient = AppendOrEdit(stored.has_value());
        if (newPatient) {
            // The row is inserted with Export and Test set to 0; the update below then sets the
            // names and Test for new and stored patients alike. OnInsertPatient, when set, is
            // called with the new id.
            patientId = Exec(patients, QStringLiteral("INSERT INTO \"Patient\" (\"Birth date\", \"Sequence id\", \"Export\", \"Test\") VALUES (?, COALESCE(?, ''), 0, 0)"),
                             {row.BirthDate, NotNull(row.SequenceId)})
                            .toInt();
            if (FModule->OnInsertPatient)
                FModule->OnInsertPatient(patientId);
        }
        Exec(patients, QStringLiteral("UPDATE \"Patient\" SET \"First name\" = ?, \"Last name\" = ?, \"Test\" = ? WHERE \"Patient id\" = ?"),
             {row.FirstName, row.LastName, row.Test ? 1 : 0, patientId});
        next();

        // A new patient has no base values; for a stored one, the existing rows are counted.
        const bool hasBase = !newPatient
            && Rows(patients, QStringLiteral("SELECT COUNT(*) FROM \"Base\" WHERE \"Patient id\" = ?"), {patientId}).first().at(0).toInt() > 0;
        if (!hasBase) {
            // The defaults, with the file's values where it has them, even
            // with "Change existing" off: one row written per base value.
            QList<QPair<int, QVariant>> fileValues;
            while (!file->Eof() && file->RecordTypeOf() == QLatin1String("B")) {
                const QString name = file->FieldOf(QStringLiteral("Name"))->AsString();
                const int riskId = FModule->RiskIdByName(name);
                if (riskId < 0)
                    skipRecord(TranslateText(QStringLiteral("no risk factor is named \"%1\" here")).arg(name));
                else
                    fileValues.append({riskId, Nullable(file->FieldOf(QStringLiteral("Examination"))->Value())});
                next();
            }
            // The last of a risk's values counts, as if each had been written over the one before.
            auto fromFile = [&](int riskId) -> const QVariant* {
                // Searches from the end so that the last B record of a risk wins: values 5 and
                // then 7 for one risk give 7.
                for (qsizetype i = fileValues.size() - 1; i >= 0; --i)
                    if (fileValues.at(i).first == riskId)
                        return &fileValues.at(i).second;
                return nullptr;
            };
            // Risk 7 defaults to 1.0 in the diabetes edition or for files whose Source starts with
            // SENDRA, unless the file itself gives a value.
            const bool diabetic = FModule->DiabetesEdition || Source.startsWith(QLatin1String("SENDRA"));
            QSet<int> written, defaults;
            // Each default risk gets exactly one row: the file's last value, otherwise the
            // diabetic rule, otherwise the default text converted, otherwise NULL.
            for (const auto& base : FModule->BaseDefaults()) {
                defaults.insert(base.RiskId);
                QVariant value = NullFloat;
                if (const QVariant* given = fromFile(base.RiskId))
                    value = *given;
                else if (diabetic && base.RiskId == 7)
                    value = 1.0;
                else if (!base.Default.trimmed().isEmpty())
                    value = DataToFloat(base.Default);
                Exec(patients, QStringLiteral("INSERT INTO \"Base\" (\"Patient id\", \"Risk id\", \"Examination\") VALUES (?, ?, ?)"),
                     {patientId, base.RiskId, value});
                written.insert(base.RiskId);
            }
            // Risks from the file that are not among the defaults are inserted once if CreateNew
            // allows it. A repeat of such a risk updates the row just written; default risks are
            // skipped because they were written above.
            for (const auto& value : fileValues) {
                if (defaults.contains(value.first))
                    continue; // written with the defaults
                if (written.contains(value.first)) {
                    Exec(patients, QStringLiteral("UPDATE \"Base\" SET \"Examination\" = ? WHERE \"Patient id\" = ? AND \"Risk id\" = ?"),
                         {value.second, patientId, value.first});
                    continue;
                }
                if (!CreateNew) {
                    skipRecord(TranslateText(QStringLiteral("is new and \"Create new\" is off")));
                    continue;
                }
                Exec(patients, QStringLiteral("INSERT INTO \"Base\" (\"Patient id\", \"Risk id\", \"Examination\") VALUES (?, ?, ?)"),
                     {patientId, value.first, value.second});
                written.insert(value.first);
            }
        }
        // When base values were written above, the first loop has already consumed the B records
        // at the cursor. This loop handles the B records of a patient that already had base
        // values, following the options.
        const bool filled = !hasBase;
        while (!file->Eof() && file->RecordTypeOf() == QLatin1String("B")) {
            const int riskId = FModule->RiskIdByName(file->FieldOf(QStringLiteral("Name"))->AsString());
            if (riskId < 0) {
                skipRecord(TranslateText(QStringLiteral("no risk factor is named \"%1\" here")).arg(file->FieldOf(QStringLiteral("Name"))->AsString()));
                next();
                continue;
            }
            // Each B record is looked up on its own, so a risk repeated in the file updates the
            // row when the options allow it.
            const bool found = !Rows(patients, QStringLiteral("SELECT 1 FROM \"Base\" WHERE \"Patient id\" = ? AND \"Risk id\" = ?"), {patientId, riskId}).isEmpty();
            const QVariant value = Nullable(file->FieldOf(QStringLiteral("Examination"))->Value());
            if (found && (ChangeExisting || filled))
                Exec(patients, QStringLiteral("UPDATE \"Base\" SET \"Examination\" = ? WHERE \"Patient id\" = ? AND \"Risk id\" = ?"), {value, patientId, riskId});
            else if (!found && CreateNew)
                Exec(patients, QStringLiteral("INSERT INTO \"Base\" (\"Patient id\", \"Risk id\", \"Examination\") VALUES (?, ?, ?)"), {patientId, riskId, value});
            else
                skipRecord(found ? TranslateText(QStringLiteral("is there already and \"Change existing\" is off"))
                                 : TranslateText(QStringLiteral("is new and \"Create new\" is off")));
            next();
        }
        // Examinations by date; two of one date in the file are the first
        // and second of that date here, never one merged into the other.
        QHash<QString, int> ofDate;
        while (!file->Eof() && file->RecordTypeOf() == QLatin1String("J")) {
            const QVariant date = file->FieldOf(QStringLiteral("Date"))->Value();
            // Dates are keyed by the day number to six decimals, and dateless journals share the
            // empty key, so the journals of each date are counted in file order.
            const QString dateKey = date.isValid() ? QString::number(date.toDouble(), 'f', 6) : QString();
            const int nth = ofDate.value(dateKey, 0);
            ofDate.insert(dateKey, nth + 1);
            // The nth stored journal of a date, by id, pairs with the nth journal of that date in
            // the file. For example, the second J of a date updates the second stored journal of
            // that date, or is new if only one is stored.
            const auto existing = newPatient ? QList<QVariantList>()
                : date.isValid()
                ? Rows(patients, QStringLiteral("SELECT \"Journal id\" FROM \"Journal\" WHERE \"Patient id\" = ? AND \"Date\" = ? "
                                                "ORDER BY \"Journal id\" LIMIT 1 OFFSET ?"), {patientId, date.toDouble(), nth})
                : Rows(patients, QStringLiteral("SELECT \"Journal id\" FROM \"Journal\" WHERE \"Patient id\" = ? AND \"Date\" IS NULL "
                                                "ORDER BY \"Journal id\" LIMIT 1 OFFSET ?"), {patientId, nth});
            const bool found = !existing.isEmpty();
            int journalId = found ? existing.first().at(0).toInt() : 0;
            const bool allowed = found ? ChangeExisting : CreateNew;
            // A refused journal is passed over together with its M, E and T records.
            if (!allowed) {
                skipRecord(found ? TranslateText(QStringLiteral("is there already and \"Change existing\" is off"))
                                 : TranslateText(QStringLiteral("is new and \"Create new\" is off")));
                next();
                // The size test keeps an empty or multi-letter type from matching, since contains
                // would accept an empty string or any substring of "MET".
                while (!file->Eof() && QStringLiteral("MET").contains(file->RecordTypeOf()) && file->RecordTypeOf().size() == 1)
                    next();
                continue;
            }
            const QString doctor = file->FieldOf(QStringLiteral("Doctor"))->AsString();
            next();
            std::optional<QString> memo;
            if (!file->Eof() && file->RecordTypeOf() == QLatin1String("M")) {
                const int before = file->RecNo();
                memo = file->ReadLongText(QStringLiteral("Memo"));
                // ReadLongText consumes every M record of the memo at once, so the records it
                // moved over are added to the counts. When it reaches the end of the file, the
                // number is taken from FTotal.
                const int read = file->Eof() ? FTotal - before : file->RecNo() - before;
                FHandled += read;
                FPosition += read;
            }
            // A journal without a date is stored with a NULL date.
            const QVariant dateValue = date.isValid() ? QVariant(date.toDouble()) : NullFloat;
            // A new journal without M records gets a NULL memo; a stored journal keeps its memo
            // unless the file has one.
            if (!found)
                journalId = Exec(patients, QStringLiteral("INSERT INTO \"Journal\" (\"Patient id\", \"Date\", \"Doctor\", \"Memo\") VALUES (?, ?, ?, ?)"),
                                 {patientId, dateValue, doctor, memo ? QVariant(*memo) : QVariant(QMetaType::fromType<QString>())})
                                .toInt();
            else if (memo)
                Exec(patients, QStringLiteral("UPDATE \"Journal\" SET \"Doctor\" = ?, \"Memo\" = ? WHERE \"Journal id\" = ?"), {doctor, *memo, journalId});
            else
                Exec(patients, QStringLiteral("UPDATE \"Journal\" SET \"Doctor\" = ? WHERE \"Journal id\" = ?"), {doctor, journalId});
            // For a new journal, the rows written in this loop stand in for the database, so a
            // risk or link repeated in the file counts as found.
            QSet<int> examsWritten;
            QSet<QPair<int, int>> linksWritten;
            while (!file->Eof() && file->RecordTypeOf() == QLatin1String("E")) {
                const QString name = file->FieldOf(QStringLiteral("Name"))->AsString();
                const int riskId = FModule->RiskIdByName(name);
                if (riskId < 0) {
                    skipRecord(TranslateText(QStringLiteral("no risk factor is named \"%1\" here")).arg(name));
                    next();
                    continue;
                }
                // A new examination has only the values written here.
                const bool examFound = found ? !Rows(patients, QStringLiteral("SELECT 1 FROM \"Exam\" WHERE \"Journal id\" = ? AND \"Risk id\" = ?"), {journalId, riskId}).isEmpty()
                                             : examsWritten.contains(riskId);
                examsWritten.insert(riskId);
                const QVariantList values{Nullable(file->FieldOf(QStringLiteral("Examination"))->Value()),
                                          Nullable(file->FieldOf(QStringLiteral("Treatment"))->Value()),
                                          file->FieldOf(QStringLiteral("Transferred"))->AsBoolean() ? 1 : 0};
                if (examFound && ChangeExisting)
                    Exec(patients, QStringLiteral("UPDATE \"Exam\" SET \"Examination\" = ?, \"Treatment\" = ?, \"Transferred\" = ? WHERE \"Journal id\" = ? AND \"Risk id\" = ?"),
                         values + QVariantList{journalId, riskId});
                else if (!examFound && CreateNew)
                    Exec(patients, QStringLiteral("INSERT INTO \"Exam\" (\"Examination\", \"Treatment\", \"Transferred\", \"Journal id\", \"Risk id\") VALUES (?, ?, ?, ?, ?)"),
                         values + QVariantList{journalId, riskId});
                else
                    skipRecord(examFound ? TranslateText(QStringLiteral("is there already and \"Change existing\" is off"))
                                         : TranslateText(QStringLiteral("is new and \"Create new\" is off")));
                next();
            }
            while (!file->Eof() && file->RecordTypeOf() == QLatin1String("T")) {
                const QString groupName = file->FieldOf(QStringLiteral("GroupName"))->AsString();
                const QString itemName = file->FieldOf(QStringLiteral("ItemName"))->AsString();
                const double dose = file->FieldOf(QStringLiteral("Dose"))->AsFloat();
                const int groupId = FModule->GroupIdByName(groupName);
                const int itemId = FModule->ItemIdOf(itemName, dose);
                if (groupId < 0 || itemId < 0) {
                    skipRecord(groupId < 0 ? TranslateText(QStringLiteral("no treatment group is named \"%1\" here")).arg(groupName)
                                           : TranslateText(QStringLiteral("no treatment item \"%1\" of dose %2 is here")).arg(itemName, FloatToStr(dose)));
                    next();
                    continue;
                }
                // Links live in the application database and are protected by that database's own
                // savepoint.
                const bool linkFound = found ? !Rows(application, QStringLiteral("SELECT 1 FROM \"ItemLink\" WHERE \"JournalID\" = ? AND \"GroupID\" = ? AND \"ItemID\" = ?"),
                                                     {journalId, groupId, itemId}).isEmpty()
                                             : linksWritten.contains(qMakePair(groupId, itemId));
                linksWritten.insert(qMakePair(groupId, itemId));
                // A link carries no values to change, so an existing link is left as it is when
                // Change existing is on, and no skip is recorded.
                if (!linkFound && CreateNew)
                    Exec(application, QStringLiteral("INSERT INTO \"ItemLink\" (\"JournalID\", \"GroupID\", \"ItemID\") VALUES (?, ?, ?)"), {journalId, groupId, itemId});
                else if (!linkFound || !ChangeExisting)
                    skipRecord(linkFound ? TranslateText(QStringLiteral("is there already and \"Change existing\" is off"))
                                         : TranslateText(QStringLiteral("is new and \"Create new\" is off")));
                next();
            }
        }
        // Releasing keeps the patient's changes inside each database's open run transaction.
        Exec(application, QStringLiteral("RELEASE PatientImport"));
        Exec(patients, QStringLiteral("RELEASE PatientImport"));
        Result.Skipped << skipped;
    } catch (const ESkipRecord& e) {
        // Every failure rolls both databases back to the savepoint and releases it, then rethrows
        // the same kind of exception with who in front. An ESkipRecord therefore still skips, and
        // an EFlexFileError still ends the run.
        Exec(application, QStringLiteral("ROLLBACK TO PatientImport"));
        Exec(application, QStringLiteral("RELEASE PatientImport"));
        Exec(patients, QStringLiteral("ROLLBACK TO PatientImport"));
        Exec(patients, QStringLiteral("RELEASE PatientImport"));
        throw ESkipRecord(QStringLiteral("%1: %2").arg(who, e.Message()));
    } catch (const EFlexFileError& e) {
        Exec(application, QStringLiteral("ROLLBACK TO PatientImport"));
        Exec(application, QStringLiteral("RELEASE PatientImport"));
        Exec(patients, QStringLiteral("ROLLBACK TO PatientImport"));
        Exec(patients, QStringLiteral("RELEASE PatientImport"));
        throw EFlexFileError(QStringLiteral("%1: %2").arg(who, e.Message()));
    } catch (const Exception& e) {
        Exec(application, QStringLiteral("ROLLBACK TO PatientImport"));
        Exec(application, QStringLiteral("RELEASE PatientImport"));
        Exec(patients, QStringLiteral("ROLLBACK TO PatientImport"));
        Exec(patients, QStringLiteral("RELEASE PatientImport"));
        throw Exception(QStringLiteral("%1: %2").arg(who, e.Message()));
    }
}

// Imports the checked file inside one transaction per database; any exception that escapes the
// record loop rolls back every patient.
const TExchangeResult& TPatientImport::Execute() {
    Result = TExchangeResult();
    auto finish = [&] {
        Result.ResultText = TranslateText(QStringLiteral("%d subjects read")).replace(QLatin1String("%d"), QString::number(Result.Subjects));
        return std::cref(Result);
    };
    // CheckFile runs here unless a caller has already run it successfully.
    if (!FChecked && !CheckFile()) {
        Result.Error = CheckError;
        return finish();
    }
    FChecked = false; // a second run checks the file again
    TDatabase* patients = FModule->Patients();
    TDatabase* application = FModule->Application();
    std::unique_ptr<TBvFlexFile> file;
    try {
        file = CreateExchangeFile(!FPlainFile);
        file->ReadOnly = true;
        file->Open();
    } catch (const Exception&) {
        Result.Error = TranslateText(QStringLiteral("Cannot open file %s")).replace(QLatin1String("%s"), FileName);
        return finish();
    }
    FPosition = 0;
    const TBulkCache cache{patients, application};
    if (Gauge)
        Gauge->BeginLevel(QString(), FTotal);
    FHandled = 0;
    try {
        // The scopes are destroyed in reverse order, so on an exception the application scope ends
        // first.
        TTransactionScope patientTransaction(patients);
        TTransactionScope applicationTransaction(application);
        ExchangeRecords(file.get());
        // The patient database first: should the second commit fail, a
        // treatment item outlives its examination rather than the reverse.
        patientTransaction.Commit();
        applicationTransaction.Commit();
    } catch (const Exception& e) {
        // The transaction is rolled back: nothing of the file stays.
        Result.Subjects = 0;
        Result.Error = TranslateText(QStringLiteral("Exchange error: %s\r%d records handled."))
                           .replace(QLatin1String("%s"), e.Message())
                           .replace(QLatin1String("%d"), QString::number(FHandled));
    }
    // RecordsHandled is set even after an error, from the records the loop had passed.
    Result.RecordsHandled = FHandled;
    if (Gauge)
        Gauge->EndLevel();
    // The file is closed after the gauge level ends, on success and on error alike.
    file->Close();
    return finish();
}
