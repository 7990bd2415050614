#pragma once
// The medical-system update dialog, and the work window's way to it.

#include "StdExchangeFM.h"
#include "TvPatientUpdateDM.h"

class TTvWorkForm;

class TTvPatientUpdateForm : public TStandardExchangeForm {
    Q_OBJECT
public:
    // The update of the patient with that Patient id; the logs in `logFolder`.
    TTvPatientUpdateForm(QWidget* owner, int patientId, const QString& logFolder = TUpdateLogs::DefaultFolder());

    void InitNames() override;
    // A file name and a patient.
    bool CheckFile() override;
    QString ProgressCaption() const override;
    // Asks about an existing file (Yes renames it, Ignore overwrites it,
    // Abort stops) and runs the update.
    void Execute() override;
    void ReportResult() override;
    void FileButtonClick() override;

    TPatientUpdate* UpdateRun() const { return static_cast<TPatientUpdate*>(FRun.get()); }
    const TUpdateLogs& Logs() const { return FLogs; }

private:
    TUpdateLogs FLogs;
};

// The work window's Update medical system: the dialog on the current
// patient; nothing without one.
void ShowUpdateMedicalSystemDialog(TTvWorkForm* window);
