#pragma once
// Patient files: the exchange formats of the application database, the run
// of an exchange (TStandardExchange: begin, one step per record, end, the
// result), and the patient export and import on top of it. The dialogs and
// the command line drive the same classes.
//
// An export is complete or not there: it is written beside the target and
// moved into place only when every patient is in it. An import is one
// transaction with one savepoint per patient: a patient the run refuses is
// rolled back whole and named in the report, never half taken over.

#include "BuildDM.h"
#include "BvFlexFile.h"
#include "DateTime.h"
#include "Exceptions.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TBvGauge;
class TDatabase;

// A record step's "not to be taken over"; carries no message of its own
// (the patient import names the reason for its report).
class ESkipRecord : public Exception {
public:
    ESkipRecord() : Exception(QString()) {}
    explicit ESkipRecord(const QString& reason) : Exception(reason) {}
};

// One row of EXCHANGE.
struct TExchangeFormat {
    QString Format, Category, Class, Scheme, DateFormat, Extension, Description;
    bool Enabled = false, OEM = false, Encrypted = false, Internal = false;
};

// The enabled formats of a category, in table order.
QList<TExchangeFormat> ExchangeFormats(TDatabase* application, const QString& category);
// The SCHEME rows of a scheme as SchemeList lines, in the order Record type, Field number.
QStringList SchemeLines(TDatabase* application, const QString& scheme);
// "Patient (*.vtq)|*.vtq|All files (*.*)|*.*" and Qt's form of it.
QString FileFilter(const QList<TExchangeFormat>& formats);
QString QtFileFilter(const QList<TExchangeFormat>& formats);

// What a run did: the result line, the patients and records passed over
// with their reasons, and an error that ended it.
struct TExchangeResult {
    int Subjects = 0;        // patients written or read
    int RecordsHandled = 0;  // records the run stepped over, header included
    int NotWritten = 0;      // export: patients of the selection left out of the file
    bool Stopped = false;    // Stop was pressed
    bool Written = false;    // export: the file is in place
    QString Error;           // the error that ended the run, empty when none
    QStringList Skipped;     // one line per patient or record passed over, with the reason
    QString ResultText;      // "%d subjects copied" / "%d subjects read"
};

// The patient tables of both databases, read and written by key: the cost
// of a patient is that of its own rows, whatever the databases hold.
class TPatientExchangeDataModule : public TBuildDataModule {
    Q_OBJECT
public:
    TPatientExchangeDataModule(TDatabase* patients, TDatabase* application, QObject* owner = nullptr);
    ~TPatientExchangeDataModule() override;

    TDatabase* Patients() const { return FPatients; }
    TDatabase* Application() const { return FApplication; }

    struct TPatientRow {
        int PatientId = 0;
        TDateTime BirthDate = 0;
        QString SequenceId, FirstName, LastName;
        bool Test = false, Export = false;
    };
    // The patients in the order Birth date;Sequence id.
    QList<int> AllPatientIds();
    QList<int> MarkedPatientIds();
    std::optional<TPatientRow> PatientById(int patientId);
    std::optional<TPatientRow> PatientByKey(TDateTime birthDate, const QString& sequenceId);
    // "Anna Berg (01-03-1950 0001)" for messages.
    static QString Describe(const TPatientRow& row);

    // A patient's rows, in the order every export writes them:
    // Base (Risk id, Examination) by risk; Journal (Journal id, Date,
    // Doctor, Memo) by date; Exam (Risk id, Examination, Treatment,
    // Transferred) by risk.
    QList<QVariantList> BaseRows(int patientId);
    QList<QVariantList> JournalRows(int patientId);
    QList<QVariantList> ExamRows(int journalId);

    // Writes the patient's P, B, J, M, E and T records.
    void ExportPatient(TBvFlexFile* file, int patientId);
    void ClearExportMarks(const QList<int>& patientIds);

    // The base risks and their defaults for a new patient's base values (the
    // journal's SetBaseDefaults); by default those of the Risks table.
    struct TBaseDefault {
        int RiskId = 0;
        QString Default;
    };
    std::function<QList<TBaseDefault>()> BaseDefaults;
    bool DiabetesEdition = false;
    // After a new patient's row got its key, before its other fields.
    std::function<void(int patientId)> OnInsertPatient;

    int RiskIdByName(const QString& name); // case ignored; -1 when none
    QString RiskName(int riskId);          // empty when none
    int GroupIdByName(const QString& name);
    // The item of that name and dose (4 decimals); with dose 0 and no such
    // item, that name's item of the smallest dose. -1 when none.
    int ItemIdOf(const QString& name, double dose);

private:
    void LoadLookups();
    TDatabase* FPatients;
    TDatabase* FApplication;
    bool FLookupsLoaded = false;
    QHash<QString, int> FRiskIds; // lower-cased name
    QHash<int, QString> FRiskNames;
    QHash<QString, int> FGroupIds;
    struct TItem {
        int Id;
        QString Name;
        double Dose;
    };
    QList<TItem> FItems; // in the order Name;Dose
};

// The run of one exchange: the file component, the progress, the handled
// count and the steps every exchange goes through.
class TStandardExchange {
public:
    TStandardExchange(TPatientExchangeDataModule* module, const QString& category);
    virtual ~TStandardExchange();

    TPatientExchangeDataModule* Module() const { return FModule; }
    QString Category() const { return FCategory; }
    QList<TExchangeFormat> Formats() const { return FFormats; }
    const TExchangeFormat* Format() const { return FFormat >= 0 && FFormat < FFormats.size() ? &FFormats.at(FFormat) : nullptr; }
    void SelectFormat(const QString& name); // case ignored; the first format when no such
    QString FileName;
    // The window's progress (optional) and the run's result.
    TBvGauge* Gauge = nullptr;
    TExchangeResult Result;

protected:
    // The steps of a run, in their order: BeginExchange; ExchangeRecords,
    // which runs HandleRecord for each record and moves on with
    // NextRecord; EndExchange. An exchange overrides the steps it needs.
    virtual void BeginExchange(TBvFlexFile* file) { (void)file; }
    virtual void ExchangeRecords(TBvFlexFile* file) { (void)file; }
    virtual void EndExchange(TBvFlexFile* file) { (void)file; }
    // With Stop pressed the run stops (Result.Stopped); otherwise an
    // accepted record is processed and counted, and a failure goes to
    // RecordFailed (called inside the handler: `throw;` rethrows it).
    virtual void HandleRecord(TBvFlexFile* file);
    virtual bool AcceptRecord(TBvFlexFile* file) { (void)file; return true; }
    virtual void ProcessRecord(TBvFlexFile* file) { (void)file; }
    // A skip moves on with NextRecord; any other error ends the run.
    virtual void RecordFailed(TBvFlexFile* file, const Exception& error);
    // One step further: the position and the progress window.
    virtual void NextRecord(TBvFlexFile* file);

    std::unique_ptr<TBvFlexFile> CreateExchangeFile(bool encrypted);
    virtual void ConfigureExchangeFile(TBvFlexFile* file, bool encrypted);
    bool StopRequested() const;
    void ShowProgress(const QString& text);
    int FPosition = 0, FTotal = 0;

    TPatientExchangeDataModule* FModule;
    QString FCategory;
    QList<TExchangeFormat> FFormats;
    int FFormat = -1;
};

class TPatientExport : public TStandardExchange {
public:
    explicit TPatientExport(TPatientExchangeDataModule* module);
    QList<int> PatientIds; // the selection, in the order written
    bool ClearMarks = false; // "Remove export mark when done"
    // Writes the file; the result says what happened. Raises nothing for a
    // run that began: errors end up in Result.Error.
    const TExchangeResult& Execute();

    // ml241215.vtq, or jh241298.vtq for one patient (initials and birth date).
    static QString ProposedFileName(const QString& currentName, int count, const QString& firstName,
                                    const QString& lastName, TDateTime birthDate, TDateTime today);

protected:
    void BeginExchange(TBvFlexFile* file) override;
    // One patient of the selection per step.
    void ExchangeRecords(TBvFlexFile* file) override;
    void ProcessRecord(TBvFlexFile* file) override;
    // A patient passed over is named in the report; any other error ends the run.
    void RecordFailed(TBvFlexFile* file, const Exception& error) override;
    void NextRecord(TBvFlexFile* file) override;
    void EndExchange(TBvFlexFile* file) override;
    int FCurrent = 0; // the selection's patient at hand
};

class TPatientImport : public TStandardExchange {
public:
    explicit TPatientImport(TPatientExchangeDataModule* module);
    bool CreateNew = true;
    bool ChangeExisting = true;

    // Recognises the format and reads the whole file once: the record
    // types in their order, every field readable. False with CheckError
    // saying why; TotalCount is the file's patient count.
    bool CheckFile();
    QString CheckError;
    int TotalCount = 0;
    QString Source; // the header's Source

    const TExchangeResult& Execute();

protected:
    // From the first patient record to the end of the file.
    void ExchangeRecords(TBvFlexFile* file) override;
    // A patient with its records (one savepoint); a record of no patient is passed over.
    void ProcessRecord(TBvFlexFile* file) override;
    // The patient is named in the report and its records passed over; the
    // run goes on. A file that no longer reads as checked ends the run.
    void RecordFailed(TBvFlexFile* file, const Exception& error) override;
    void NextRecord(TBvFlexFile* file) override;

private:
    bool CheckHeader(TBvFlexFile* file);
    bool DetectFormat(bool encrypted);
    void ImportPatient(TBvFlexFile* file);
    int FHandled = 0; // records stepped over
    int FRecord = 0;  // the record HandleRecord began with
    bool FPatientRecord = false;
    bool AppendOrEdit(bool found) const;
    bool FPlainFile = false; // a format marked Encrypted recognised without the key
    bool FChecked = false;
    QString FDetectError;
};
