#pragma once
// Taking over the data of a predecessor installation: its patients, base
// values, examinations, examination values and doctors are copied into the
// patient database, matched by their natural keys, so that a second run
// changes nothing. The legacy file is opened read-only and never written;
// the whole import is one transaction of the patient database.

#include "Component.h"
#include "Edition.h"

#include <QString>
#include <QVector>

class TBvGauge;
class TDatabase;

// Which predecessor wrote a legacy database: a diabetes program (Sendra)
// or a prevention program (Morlen).
enum class TOldDataKind { Sendra, Morlen };

struct TOldDataSource {
    QString Alias;     // engine alias of the predecessor; empty for a chosen file
    QString ShownName; // what the user sees
    TOldDataKind Kind = TOldDataKind::Sendra;
    QString FileName; // a file chosen by the user instead of an alias
};

// The six predecessors, in the order they are offered.
const QVector<TOldDataSource>& OldDataSources();
// A predecessor's data suits the edition: Sendra for Diabetes and
// Combined, Morlen for Prevention and Combined.
bool SourceSuitsEdition(TOldDataKind kind, TEdition edition);
// "SENDRA" or "MORLEN" (case ignored) to the kind; false when neither.
bool OldDataKindFromText(const QString& text, TOldDataKind& kind);

// The database name legacy databases are reached through.
inline const QString OldDataBaseName = QStringLiteral("OldDataBase");

class TImportOldDataDataModule : public TComponent {
    Q_OBJECT
public:
    // `patients` is the target; `application` gives the risks' defaults
    // (may be null: a missing default is then an empty value).
    TImportOldDataDataModule(TDatabase* patients, TDatabase* application, QObject* owner = nullptr);
    ~TImportOldDataDataModule() override;

    // `OldDataBase` connected to the source, read-only. EDatabaseError when
    // it cannot be opened.
    TDatabase* ConnectSource(const TOldDataSource& source);
    void DisconnectSource();
    // The source's patients (test patients left out); -1 when it cannot be
    // connected or has no patient table.
    int PatientCount(const TOldDataSource& source);

    // Imports the sources in order, in one transaction: all of them or,
    // after an error or Stop, nothing. With a gauge, progress is shown and
    // Stop ends the import with an error. Raises the failure.
    void Import(const QVector<TOldDataSource>& sources, TBvGauge* gauge = nullptr);

    // What the last Import did, for the command line.
    struct TCounts {
        int Patients = 0, NewPatients = 0, Examinations = 0, Doctors = 0;
    };
    TCounts Counts() const { return FCounts; }

    // "Old data was succesfully imported." and the failure message, translated.
    static QString SuccessText();
    static QString FailureText(const QString& error);

private:
    void ImportSource(const TOldDataSource& source, TBvGauge* gauge);
    void ImportDoctors();
    double DefaultDiabetes();

    TDatabase* FPatients;
    TDatabase* FApplication;
    TDatabase* FOldData;
    TCounts FCounts;
};
