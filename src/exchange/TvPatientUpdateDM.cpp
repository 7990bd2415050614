/*
 * Writes one patient and that patient's journals to an update file, as KEY=value lines in the
 * Windows-1252 code page, and keeps a timestamped log and a separate error log. Execute resets the
 * counters and logs the start. It then drives BeginExchange for the header, ExchangeRecords for
 * the patient and each journal, and EndExchange for the count lines and the save. Each step is
 * marked OK or FAILED on its log line. Lines collect in FLines, and SaveFile turns them into the
 * file only when no step failed and the run was not stopped. SaveFile writes a temporary file
 * beside the target and renames it, optionally keeping the old file under .ex1.
 */
#include "TvPatientUpdateDM.h"

#include "BvDictionary.h"
#include "BvGauge.h"
#include "CodePages.h"
#include "Conversions.h"
#include "FileVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// CR LF ends every line of the update file and of both logs.
const QString LineEnd = QStringLiteral("\r\n");

// Fills each "%d" and "%s" of the pattern with the next argument, in one pass.
QString Fill(const QString& pattern, const QStringList& args) {
    QString text;
    int next = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        if (pattern.at(i) == QLatin1Char('%') && i + 1 < pattern.size()
            && (pattern.at(i + 1) == QLatin1Char('d') || pattern.at(i + 1) == QLatin1Char('s')) && next < args.size()) {
            text += args.at(next++);
            ++i;
        } else {
            text += pattern.at(i);
        }
    }
    return text;
}

QString DateText(TDateTime value) { return FormatDateTime(QStringLiteral("dd.mm.yyyy"), value); }

// A value on one line: every line break (CR LF, CR, LF and the other
// characters that end a line) becomes one blank.
QString OneLine(const QString& value) {
    // CR LF comes first in the alternation so that the pair becomes one blank, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|[\r\n\v\f\u0085\u2028\u2029]"));
    QString text = value;
    text.replace(breaks, QStringLiteral(" "));
    return text;
}

// The first character of the text that Windows-1252 lacks; empty when none.
QString NotInAnsi(const QString& text) {
    // ASCII is skipped, and that also keeps a literal "?" from being taken as a failed conversion.
    // A surrogate pair is tested as one character. A character counts as missing when StrToAnsi
    // turns it into "?".
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).unicode() < 0x80)
            continue;
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (StrToAnsi(character) == "?")
            return character;
        i += length - 1;
    }
    return QString();
}

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace

// ---------------------------------------------------------------- the logs

TUpdateLogs::TUpdateLogs(const QString& folder) : FFolder(folder) {}

QString TUpdateLogs::DefaultFolder() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString TUpdateLogs::LogFileName() const { return QDir(FFolder).filePath(QStringLiteral("ZIVOZAD.LOG")); }

QString TUpdateLogs::ErrorLogFileName() const { return QDir(FFolder).filePath(QStringLiteral("VURARIZA.LOG")); }

// Each call creates the folder, opens the file, appends the text and closes it again, so no handle
// is held between log lines. O_APPEND puts every write at the end. The loop goes on after partial
// writes, retries on EINTR and treats a zero-byte write as an error, closing the file before
// throwing.
void TUpdateLogs::Append(const QString& fileName, const QString& text) {
    if (!QDir().mkpath(FFolder))
        throw Exception(Fill(TranslateText(QStringLiteral("Cannot write %s: %s")), {fileName, SystemError(errno)}));
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Exception(Fill(TranslateText(QStringLiteral("Cannot write %s: %s")), {fileName, SystemError(errno)}));
    // Patient names are in it: the user's alone, also when it was made otherwise.
    ::fchmod(fd, 0600);
    // The logs use the same Windows-1252 conversion as the update file.
    const QByteArray bytes = StrToAnsi(text);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            throw Exception(Fill(TranslateText(QStringLiteral("Cannot write %s: %s")), {fileName, SystemError(error)}));
        }
        written += n;
    }
    ::close(fd);
}

// The previous open line is closed first. The new line is written without a line end so that
// MarkOk or MarkFailed can append to it. FOpenLine keeps its text for the error log.
void TUpdateLogs::Line(const QString& message) {
    EndLine();
    FOpenLine = QLatin1Char('[') + FormatDateTime(QStringLiteral("dd.mm.yyyy hh':'nn':'ss"), Now()) + QStringLiteral("] ") + message;
    Append(LogFileName(), FOpenLine);
    FLineOpen = true;
}

void TUpdateLogs::MarkOk() {
    const QString mark = QStringLiteral("\t\t[OK]");
    Append(LogFileName(), mark);
    FOpenLine += mark;
}

// FFailed is set before anything is written, so the run counts as failed even if the appends below
// throw. FOpenLine already has the [FAILED] mark when it is copied into the error log with the
// message, each followed by CR LF.
void TUpdateLogs::MarkFailed(const QString& error) {
    FFailed = true;
    const QString mark = QStringLiteral("\t\t[FAILED]");
    FOpenLine += mark;
    Append(LogFileName(), mark);
    Append(ErrorLogFileName(), FOpenLine + LineEnd + error + LineEnd);
}

// Writes the line end only while a line is open, so a second call adds nothing.
void TUpdateLogs::EndLine() {
    if (!FLineOpen)
        return;
    FLineOpen = false;
    Append(LogFileName(), LineEnd);
}

// ---------------------------------------------------------------- the run

TPatientUpdate::TPatientUpdate(TPatientExchangeDataModule* module, TUpdateLogs* logs)
    : TStandardExchange(module, QString()), Today(Date()), Version(ShortVersion()), FLogs(logs) {}

// The suffix is replaced with .ex1, and a name without a suffix gets .ex1 added. Examples:
// "out.txt" and "out" both give "out.ex1", and "a.b.txt" gives "a.b.ex1".
QString TPatientUpdate::RenamedFileName(const QString& fileName) {
    const QFileInfo info(fileName);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return QDir(info.path()).filePath(base + QStringLiteral(".ex1"));
}

// The translated text becomes Result.ResultText. The untranslated text goes to the log, where
// Execute splits its two lines at LineEnd.
QString TPatientUpdate::CountText(bool translated) const {
    auto text = [translated](const char* pattern) {
        return translated ? TranslateText(QString::fromLatin1(pattern)) : QString::fromLatin1(pattern);
    };
    return Fill(text("Numbers of patients exported: %d with %d returning errors."),
                {QString::number(PatientsExported), QString::number(PatientErrors)})
        + LineEnd
        + Fill(text("Numbers of journals exported: %d with %d returning errors."),
               {QString::number(JournalsExported), QString::number(JournalErrors)});
}

// A character the file cannot hold fails the step: the record system must
// not file a name or a note changed into something else.
void TPatientUpdate::Write(const QString& key, const QString& value) {
    // A value that is empty after flattening gives no line at all, so no "KEY=" line with an empty
    // value is ever written.
    const QString line = OneLine(value);
    if (line.isEmpty())
        return;
    if (const QString missing = NotInAnsi(line); !missing.isEmpty())
        throw Exception(Fill(TranslateText(QStringLiteral("%s: the character %s cannot be written in the file's code page")), {key, missing}));
    FLines << key + QLatin1Char('=') + line;
}

// A value as plain number text; a row without a value gives no line, and a
// value that is no number fails the step rather than reach the record system.
void TPatientUpdate::WriteValue(const QString& key, const QVariant& value) {
    if (value.isNull())
        return;
    bool number = false;
    const double x = value.toDouble(&number);
    if (!number)
        throw Exception(Fill(TranslateText(QStringLiteral("%s: the value \"%s\" is not a number")), {key, value.toString()}));
    Write(key, FloatToStr(x));
}

// FLines is cleared so that a second Execute starts from an empty file. The empty line after the
// three header lines separates the header from the patient.
void TPatientUpdate::BeginExchange(TBvFlexFile* file) {
    (void)file;
    FLines.clear();
    Write(QStringLiteral("DATO"), DateText(Today));
    Write(QStringLiteral("VER"), QStringLiteral("1.0"));
    Write(QStringLiteral("RUDIZO"), Version);
    FLines << QString();
}

void TPatientUpdate::ExportPatient() {
    // A missing patient throws, and ExchangeRecords counts that as a patient error.
    const auto patient = FModule->PatientById(PatientId);
    if (!patient)
        throw Exception(Fill(TranslateText(QStringLiteral("There is no patient with the Patient id %d")), {QString::number(PatientId)}));
    Write(QStringLiteral("CPRNR"), FormatDateTime(QStringLiteral("ddmmyy"), patient->BirthDate) + patient->SequenceId);
    Write(QStringLiteral("FORNAVN"), patient->FirstName);
    Write(QStringLiteral("EFTERNAVN"), patient->LastName);
    QHash<int, QVariant> base;
    // Each row is taken as (id, value). A later row with the same id replaces an earlier one. An
    // id with no row gives a null QVariant, which WriteValue skips.
    for (const QVariantList& row : FModule->BaseRows(PatientId))
        base.insert(row.at(0).toInt(), row.at(1));
    WriteValue(QStringLiteral("HØJDE"), base.value(8));
    WriteValue(QStringLiteral("DIABETES"), base.value(7));
    WriteValue(QStringLiteral("TIDLHJSYG"), base.value(9));
    WriteValue(QStringLiteral("FAMDISP"), base.value(6));
}

void TPatientUpdate::ExportJournal(const QVariantList& journal) {
    // Journal columns as read here: 0 is the id, 1 the date as a double, 2 a text and 3 a comment.
    // A null date becomes an empty string, which Write skips.
    const QString date = journal.at(1).isNull() ? QString() : DateText(journal.at(1).toDouble());
    Write(QStringLiteral("DATOUS"), date);
    Write(QStringLiteral("US"), journal.at(2).toString());
    QHash<int, QVariant> values;
    for (const QVariantList& row : FModule->ExamRows(journal.at(0).toInt()))
        values.insert(row.at(0).toInt(), row.at(1));
    WriteValue(QStringLiteral("BLODTRYK"), values.value(1));
    WriteValue(QStringLiteral("KOLESTEROL"), values.value(2));
    WriteValue(QStringLiteral("RYGNING"), values.value(3));
    WriteValue(QStringLiteral("VÆGT"), values.value(4));
    WriteValue(QStringLiteral("HDL"), values.value(19));
    Write(QStringLiteral("KOMM"), journal.at(3).toString());
}

void TPatientUpdate::ExchangeRecords(TBvFlexFile* file) {
    // A missing patient still gets a log line, with empty names. ExportPatient then fails on it.
    const auto patient = FModule->PatientById(PatientId);
    FLogs->Line(Fill(QStringLiteral("Exporting patient: %s %s"),
                     {patient ? patient->FirstName : QString(), patient ? patient->LastName : QString()}));
    // A patient error is counted and logged, and the loop still goes on to the journals. Only
    // EAbort is passed up, where Execute records a stop.
    try {
        ExportPatient();
        ++PatientsExported;
        FLogs->MarkOk();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        ++PatientErrors;
        FLogs->MarkFailed(e.Message());
    }
    for (const QVariantList& journal : FModule->JournalRows(PatientId)) {
        // A stop is checked before each journal and ends the step at once. EndExchange then skips
        // the save.
        if (StopRequested()) {
            Result.Stopped = true;
            return;
        }
        NextRecord(file);
        FLogs->Line(Fill(QStringLiteral("Exporting journal: %s"), {journal.at(1).isNull() ? QString() : DateText(journal.at(1).toDouble())}));
        const qsizetype linesBefore = FLines.size();
        try {
            ExportJournal(journal);
            ++JournalsExported;
            FLogs->MarkOk();
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& e) {
            // The failed journal's lines are cut back out of FLines, so FLines holds only complete
            // journals.
            FLines.resize(linesBefore);
            ++JournalErrors;
            FLogs->MarkFailed(e.Message());
        }
    }
}

void TPatientUpdate::EndExchange(TBvFlexFile* file) {
    (void)file;
    // The count lines are added even when the file is not saved.
    Write(QStringLiteral("ANTALPT"), QString::number(PatientsExported));
    Write(QStringLiteral("ANTALUS"), QString::number(JournalsExported));
    // Any logged failure or a stop skips SaveFile, so a partial export never reaches the target.
    // Written becomes true only after SaveFile returns.
    if (FLogs->Failed() || Result.Stopped)
        return;
    SaveFile();
    Result.Written = true;
}

// Written beside the target and moved over it once complete and on disk;
// only then is an old file renamed, so a failed update leaves it in place.
void TPatientUpdate::SaveFile() {
    QByteArray bytes;
    for (const QString& line : std::as_const(FLines))
        bytes += StrToAnsi(line + LineEnd);
    const QFileInfo target(FileName);
    QTemporaryFile temp(target.dir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush() || ::fsync(temp.handle()) != 0)
        throw Exception(Fill(TranslateText(QStringLiteral("Cannot write %s: %s")), {FileName, temp.errorString()}));
    const QByteArray targetName = QFile::encodeName(FileName);
    const QByteArray renamedName = QFile::encodeName(RenamedFileName(FileName));
    // With Rename, an existing file is moved to its .ex1 name, and rename replaces any older .ex1.
    // When moving the new file in then fails, the old file is moved back before the error is
    // thrown.
    const bool keepOld = FExisting == TExistingFile::Rename && QFileInfo::exists(FileName);
    if (keepOld && std::rename(targetName.constData(), renamedName.constData()) != 0)
        throw Exception(Fill(TranslateText(QStringLiteral("Cannot rename %s to %s: %s")),
                             {FileName, RenamedFileName(FileName), SystemError(errno)}));
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), targetName.constData()) != 0) {
        const int error = errno;
        if (keepOld)
            std::rename(renamedName.constData(), targetName.constData());
        throw Exception(Fill(TranslateText(QStringLiteral("Cannot write %s: %s")), {FileName, SystemError(error)}));
    }
    // Auto-removal is turned off only once the temporary file has become the target. On any
    // earlier throw, QTemporaryFile deletes it.
    temp.setAutoRemove(false);
}

const TExchangeResult& TPatientUpdate::Execute(TExistingFile existing) {
    Result = TExchangeResult();
    // Counters and Result are reset so that a run never reports counts from an earlier one. A
    // missing name or directory throws before anything is logged.
    PatientsExported = PatientErrors = JournalsExported = JournalErrors = 0;
    if (FileName.isEmpty())
        throw Exception(TranslateText(QStringLiteral("FileName missing")));
    if (!QFileInfo(FileName).dir().exists())
        throw Exception(TranslateText(QStringLiteral("Cannot open export file: %s")).replace(QLatin1String("%s"), FileName));

    // 1. The file that is there: kept under .ex1 (replacing an older one),
    //    or overwritten, when the new one takes its place.
    FExisting = existing;
    QString note;
    // The note is chosen before anything is written, from whether the target exists now. When it
    // does not, the note is empty and its log line holds only the timestamp.
    if (QFileInfo::exists(FileName))
        note = existing == TExistingFile::Rename ? QStringLiteral("File exists! Existing file renamed.")
                                                 : QStringLiteral("File exists! Existing file overwritten.");
    // 2.
    FLogs->ResetFailed();
    FLogs->Line(Fill(QStringLiteral("Patient export startet. Data is being exported to %s..."), {FileName}));
    FLogs->Line(note);

    // 3. and 4.: the standard run, the patient and each examination one step.
    FPosition = 0;
    // One step for the patient plus one for each journal. Example: 3 journals give FTotal 4, and
    // FPosition is 1 once the header is built.
    FTotal = 1 + int(FModule->JournalRows(PatientId).size());
    if (Gauge)
        Gauge->BeginLevel(QString(), FTotal);
    // Errors from the header or the records are logged as failures, and an EAbort as a stop.
    // Either way EndExchange still runs to add the counts and decide about saving.
    try {
        BeginExchange(nullptr);
        FPosition = 1;
        ShowProgress(QString());
        ExchangeRecords(nullptr);
    } catch (const EAbort&) {
        Result.Stopped = true;
    } catch (const Exception& e) {
        FLogs->MarkFailed(e.Message());
    }
    // An exception from SaveFile is logged here, which leaves Result.Written false.
    try {
        EndExchange(nullptr);
    } catch (const Exception& e) {
        FLogs->MarkFailed(e.Message());
    }
    if (Gauge)
        Gauge->EndLevel();
    Result.Subjects = PatientsExported;
    Result.ResultText = CountText(true);

    // 5.
    for (const QString& line : CountText(false).split(LineEnd))
        FLogs->Line(line);
    if (Result.Stopped)
        FLogs->Line(QStringLiteral("Patient export stopped."));
    if (!Result.Written)
        FLogs->Line(Fill(QStringLiteral("Nothing was written to %s; a file there is left as it was."), {FileName}));
    // The message's own CR LF, followed by EndLine's, leaves an empty line between one run's log
    // and the next.
    FLogs->Line(FLogs->Failed() || Result.Stopped ? QStringLiteral("Patient export completed with errors.\r\n")
                                                  : QStringLiteral("Patient export completed succesfully.\r\n"));
    FLogs->EndLine();
    // A stop takes precedence over other failures in the message. A run that neither stopped nor
    // failed to write keeps the empty Error from the reset.
    if (Result.Stopped)
        Result.Error = Fill(TranslateText(QStringLiteral("The update file %s was not written.")), {FileName});
    else if (!Result.Written)
        Result.Error = Fill(TranslateText(QStringLiteral("The update file %s was not written. What failed is listed in %s.")),
                            {FileName, FLogs->ErrorLogFileName()});
    return Result;
}
