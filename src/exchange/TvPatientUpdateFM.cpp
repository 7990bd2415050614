/*
 * Runs the medical-system update for one patient from a dialog. The constructor builds a
 * TPatientUpdate on the form's module and the form's own logs. Execute makes the target path
 * absolute, asks about an existing file only when the dialog is shown, runs the update under a
 * progress display and then reports the result. ShowUpdateMedicalSystemDialog opens the dialog
 * from the work window only when that window has a current patient with a positive id.
 */
#include "TvPatientUpdateFM.h"

#include "BvDictionary.h"
#include "BvUtils.h"
#include "DataSet.h"
#include "DialogResults.h"
#include "TvWorkFM.h"
#include "TvWorkJournalDM.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

TTvPatientUpdateForm::TTvPatientUpdateForm(QWidget* owner, int patientId, const QString& logFolder)
    : TStandardExchangeForm(owner), FLogs(logFolder) {
    setObjectName(QStringLiteral("TvPatientUpdateForm"));
    setWindowTitle(QStringLiteral("Update medical system"));
    OkButton->setText(QStringLiteral("Update"));
    // The run keeps a pointer to FLogs, a member of this form. The run is owned by the form
    // through FRun, so the logs outlive every use the run makes of them.
    FRun = std::make_unique<TPatientUpdate>(FModule.get(), &FLogs);
    // UpdateRun only casts FRun, so PatientId can be set only after FRun holds the TPatientUpdate.
    UpdateRun()->PatientId = patientId;
}

void TTvPatientUpdateForm::InitNames() {
    Category.clear(); // no exchange format: the file is the update's own
    Section = QStringLiteral("DosInterface");
}

// The base check on the file name is not enough: a run without a positive patient id is refused,
// as is one before FRun exists.
bool TTvPatientUpdateForm::CheckFile() { return TStandardExchangeForm::CheckFile() && FRun && UpdateRun()->PatientId > 0; }

QString TTvPatientUpdateForm::ProgressCaption() const { return TranslateText(QStringLiteral("Update medical system")); }

void TTvPatientUpdateForm::Execute() {
    TPatientUpdate* run = UpdateRun();
    // The path is made absolute so that the existence check, the name offered by RenamedFileName
    // and the file the run writes are the same file.
    run->FileName = QFileInfo(GetFileName()).absoluteFilePath();
    // Without anyone to ask, the old file is kept under .ex1.
    auto existing = TPatientUpdate::TExistingFile::Rename;
    // Only a shown dialog asks the question; a run without a window keeps the Rename default.
    if (QFileInfo::exists(run->FileName) && Shown()) {
        const int answer = MessageDlg(FormatText(TranslateText(QStringLiteral("File already exists. Rename old file to %s?")),
                                                 {TPatientUpdate::RenamedFileName(run->FileName)}),
                                      TMsgDlgType::mtConfirmation, mbYes | mbAbort | mbIgnore, mbYes);
        // Yes keeps Rename. Abort, or any answer other than Yes or Ignore, stops here through
        // Abort, before the run starts.
        if (answer == mrIgnore)
            existing = TPatientUpdate::TExistingFile::Overwrite;
        else if (answer != mrYes)
            Abort();
    }
    // The answer is captured by value, so the lambda does not depend on this frame's local once it
    // runs.
    RunWithProgress(run, [run, existing] { run->Execute(existing); });
    if (Shown())
        ReportResult();
}

void TTvPatientUpdateForm::ReportResult() {
    const QString text = Result().ResultText;
    // With no error the result text is shown as information. Otherwise it is shown in an error
    // box, followed by a blank line and the error.
    if (Result().Error.isEmpty())
        ShowInfo(text);
    else
        ShowError(text + QStringLiteral("\n\n") + Result().Error);
}

void TTvPatientUpdateForm::FileButtonClick() {
    QFileDialog dialog(this, TranslateText(QStringLiteral("Update medical system")),
                       GetFileName().isEmpty() ? QDir::homePath() : GetFileName(),
                       TranslateText(QStringLiteral("Morlen dos-interface filer (*.exp)")));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("exp"));
    // The dialog asks its own question about an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SetFileName(dialog.selectedFiles().first());
}

// ---------------------------------------------------------------- the work window

void ShowUpdateMedicalSystemDialog(TTvWorkForm* window) {
    // A work window without journal data, or without a loaded patient, opens no dialog.
    TDataSet* patient = window->JournalData ? static_cast<TDataSet*>(window->JournalData->Patient) : nullptr;
    if (!patient || !patient->Active() || patient->RecordCount() == 0)
        return;
    // A missing or non-positive id opens nothing, matching the check CheckFile makes later.
    const int patientId = patient->FieldByName(QStringLiteral("Patient id"))->AsInteger();
    if (patientId <= 0)
        return;
    TFormPtr<TTvPatientUpdateForm> form(CreateForm<TTvPatientUpdateForm>(window, patientId));
    form->exec();
}
