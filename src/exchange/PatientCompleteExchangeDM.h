#pragma once
// The complete export: the whole patient database and the model, country
// and wording tables of the current model variant, copied into one SQLite
// file, "Tavlo Export.db", that any SQLite tool, Python, R or a spreadsheet
// opens. The file is made from the template script beside the program
// (TavloExport.sql: the empty tables with their plain names); eighteen
// batch copies then append the rows, in a fixed order.
//
// The export is built in a private file next to the target and takes the
// target's name only once every table is in it, as one self-contained file
// (a rollback journal, so no WAL is ever left beside it): a template that
// cannot be used, an error or Stop leaves the previous export as it was,
// and the result says so. The target can never lie in the folder of the
// live databases, whatever link or ".." its path takes.

#include "BuildDM.h"

#include <QList>
#include <QPair>
#include <QString>

class TBatchMove;
class TBvGauge;
class TDatabase;

// What an export did.
struct TCompleteExportResult {
    bool Written = false; // the new export is in place
    bool Stopped = false; // Stop was pressed before every table was in it
    // Why nothing was written and what became of the previous export;
    // empty once the export is in place.
    QString Error;
    QList<QPair<QString, int>> Tables; // each table copied, with its rows
};

class TTvPatientCompleteExchangeDataModule : public TBuildDataModule {
    Q_OBJECT
public:
    // `variantSuffix` is the diabetes switch's current suffix ("_P", "_D").
    TTvPatientCompleteExchangeDataModule(TDatabase* patients, TDatabase* application, const QString& variantSuffix,
                                         QObject* owner = nullptr);
    ~TTvPatientCompleteExchangeDataModule() override;

    static const QString ExportFileName;     // "Tavlo Export.db"
    static const QString TemplateScriptName; // "TavloExport.sql"
    // The template script; the one beside the program unless set.
    QString TemplateFileName;

    // One copy: its component name (shown in the progress), the source
    // database and table (with the variant's suffix), the export's table
    // and the filter of the rows taken.
    struct TCopy {
        QString Name;
        TDatabase* Source = nullptr;
        QString SourceTable, Table, Filter;
    };
    const QList<TCopy>& Copies() const { return FCopies; }

    // The refusal when the folder is that of the application or the patient
    // database, compared by canonical path (links and ".." resolved, also
    // for a folder not made yet) without regard to case; empty otherwise.
    QString RefusedFolder(const QString& folder) const;

    // Builds the export and puts it in place as `targetFile`, its folder
    // made when missing. The gauge (optional) shows each copy and offers
    // Stop between them.
    TCompleteExportResult Export(const QString& targetFile, TBvGauge* gauge = nullptr);

private:
    QString KeptNotice(const QString& targetFile) const;
    TDatabase* FPatients;
    TDatabase* FApplication;
    QList<TCopy> FCopies;
};

// "You must specify a target path." and the other texts the dialog and the
// command line show as they stand.
namespace CompleteExportText {
inline const QString NoPath = QStringLiteral("You must specify a target path.");
inline const QString DatabaseFolder = QStringLiteral("The target path is the same as the database path. Change the target path!");
inline const QString OverrideQuestion = QStringLiteral("This export will permanently override all previous exports. Continue anyway?");
inline const QString TemplateError = QStringLiteral("Error copying file: %s.");
} // namespace CompleteExportText
