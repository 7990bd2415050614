#pragma once
// The medical-system update: one patient with base values, examinations and
// examination values as a keyed text file for the practice's medical record
// system, and the running logs of every update. The dialog and the command
// line drive the same run.
//
// The file is lines of key, "=" and value in Windows-1252 with CR LF; a key
// with an empty value gives no line. No value can break a line: every line
// break of a value becomes one blank, so a note can never start a key of
// its own. The file is written (beside the target, then moved over it) only
// when the patient and every examination were read without error: the
// medical record system gets all of the patient or nothing.

#include "PatientExchangeDM.h"

#include <QString>
#include <QStringList>

// The update log (every update, each step marked "[OK]" or "[FAILED]") and
// the error log (the failed steps with their errors), in the user's data
// folder, 0600. Each piece is on disk as soon as it happens, so a crash
// leaves the log of what was done; a step's line gets its mark when the
// step ends.
class TUpdateLogs {
public:
    explicit TUpdateLogs(const QString& folder = DefaultFolder());
    static QString DefaultFolder(); // the user's data folder
    QString LogFileName() const;
    QString ErrorLogFileName() const;

    // Starts the line "[dd.mm.yyyy hh:mm:ss] message", ending the one before.
    void Line(const QString& message);
    // Marks the open line "\t\t[OK]".
    void MarkOk();
    // Marks the open line "\t\t[FAILED]" and copies it, then the error, to
    // the error log.
    void MarkFailed(const QString& error);
    // Ends the open line.
    void EndLine();
    bool Failed() const { return FFailed; } // a step failed since the last ResetFailed
    void ResetFailed() { FFailed = false; }

private:
    void Append(const QString& fileName, const QString& text);
    QString FFolder;
    QString FOpenLine; // the open line as written so far
    bool FLineOpen = false;
    bool FFailed = false;
};

class TPatientUpdate : public TStandardExchange {
public:
    TPatientUpdate(TPatientExchangeDataModule* module, TUpdateLogs* logs);

    int PatientId = 0;
    TDateTime Today;  // "DATO": today unless a test fixes it
    QString Version;  // "RUDIZO": the program's major.minor unless a test fixes it

    // The answer to "File already exists. Rename old file to %s?".
    enum class TExistingFile { Rename, Overwrite };
    // The name an existing file is renamed to: its extension replaced by ".ex1".
    static QString RenamedFileName(const QString& fileName);

    // Runs the update to FileName and logs it. Raises only when the run is
    // refused as a whole (no folder for the file, the log cannot be
    // written); what failed inside it is in the result and the logs. An
    // existing file is renamed or overwritten only when the new one is
    // complete.
    const TExchangeResult& Execute(TExistingFile existing);

    int PatientsExported = 0, PatientErrors = 0, JournalsExported = 0, JournalErrors = 0;
    // The two count lines, translated for the dialog or not for the log.
    QString CountText(bool translated) const;

protected:
    // "DATO", "VER", "RUDIZO" and an empty line.
    void BeginExchange(TBvFlexFile* file) override;
    // The patient, then each examination in the order of its date.
    void ExchangeRecords(TBvFlexFile* file) override;
    // "ANTALPT", "ANTALUS"; the file is written when nothing failed.
    void EndExchange(TBvFlexFile* file) override;

private:
    void Write(const QString& key, const QString& value);
    void WriteValue(const QString& key, const QVariant& value);
    void ExportPatient();
    void ExportJournal(const QVariantList& journal);
    void SaveFile();
    TUpdateLogs* FLogs;
    QStringList FLines;
    TExistingFile FExisting = TExistingFile::Rename;
};
