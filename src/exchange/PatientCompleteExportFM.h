#pragma once
// The complete export dialog: the target folder (typed or picked), the
// question before an older export is replaced, the export with its
// progress window and Stop, and what became of the previous export when
// nothing was written. The work window's Complete export... shows it.

#include "PatientCompleteExchangeDM.h"
#include "StdExchangeFM.h"

class TTvWorkForm;

class TTvPatientCompleteExportForm : public TStandardExchangeForm {
    Q_OBJECT
public:
    explicit TTvPatientCompleteExportForm(QWidget* owner = nullptr);

    void InitNames() override;
    QString ProgressCaption() const override;
    void Execute() override;
    void FileButtonClick() override;
    // The path is remembered when the dialog closes as well.
    void done(int result) override;

    // The export file of the typed folder.
    QString TargetFile() const;
    // The last run's result.
    const TCompleteExportResult& ExportResult() const { return FResult; }

private:
    TCompleteExportResult FResult;
};

// The work window's Complete export..., on the window's own databases.
void ShowCompleteExportDialog(TTvWorkForm* window);
