/*
 * Drives the complete-export dialog. TargetFile joins the typed folder with the fixed export file
 * name. Execute builds an exchange module on the mediator's databases and current suffix, refuses
 * an empty path or a database folder, asks before replacing when shown, then runs the export
 * behind a progress gauge. FResult keeps the last run's outcome for callers that run without the
 * dialog.
 */
#include "PatientCompleteExportFM.h"

#include "BuildMediatorDM.h"
#include "BvDictionary.h"
#include "BvGauge.h"
#include "BvUtils.h"
#include "MorlenTables.h"
#include "TvWorkFM.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TTvPatientCompleteExportForm::TTvPatientCompleteExportForm(QWidget* owner) : TStandardExchangeForm(owner) {
    setObjectName(QStringLiteral("TvPatientCompleteExportForm"));
    setWindowTitle(QStringLiteral("Complete export"));
    FileLabel->setText(QStringLiteral("Path"));
    FileButton->setToolTip(QStringLiteral("Select path"));
    OkButton->setText(QStringLiteral("Export"));
    OkButton->setToolTip(QStringLiteral("Serves out data to the current path"));
    CancelButton->setToolTip(QStringLiteral("Close without exporting"));
    static_cast<QGridLayout*>(GeneralSheet->layout())->setRowStretch(1, 1);
}

void TTvPatientCompleteExportForm::InitNames() {
    Category = QStringLiteral("PATIENT");
    Section = QStringLiteral("Export\\Complete");
}

QString TTvPatientCompleteExportForm::ProgressCaption() const { return TranslateText(QStringLiteral("Complete export")); }

QString TTvPatientCompleteExportForm::TargetFile() const {
    // For example, the folder "/home/u/out" gives "/home/u/out/Tavlo Export.db"; an empty folder
    // gives an empty name.
    return GetFileName().isEmpty() ? QString() : QDir(GetFileName()).filePath(TTvPatientCompleteExchangeDataModule::ExportFileName);
}

void TTvPatientCompleteExportForm::Execute() {
    // Reset first, so ExportResult never shows a previous run's outcome after an early return.
    FResult = TCompleteExportResult();
    // A refusal or a failure is told when the dialog is shown; a run
    // without it keeps the message in the result.
    auto tell = [this](const QString& text, bool error) {
        if (Shown())
            error ? ShowError(text) : ShowInfo(text);
    };
    const std::unique_ptr<TTvPatientCompleteExchangeDataModule> module = std::make_unique<TTvPatientCompleteExchangeDataModule>(
        MediatorDataModule->PatientDatabase, MediatorDataModule->Database, MediatorDataModule->DiabetesSwitch->CurrentSuffix());
    if (GetFileName().isEmpty()) {
        FResult.Error = TranslateText(CompleteExportText::NoPath);
        // A missing path is reported as information, not as an error.
        return tell(FResult.Error, false);
    }
    // Checked here so the refusal comes before the override question; Export checks again once the
    // folder exists.
    FResult.Error = module->RefusedFolder(GetFileName());
    if (!FResult.Error.isEmpty())
        return tell(FResult.Error, false);
    if (Shown() && !AskYesNo(TranslateText(CompleteExportText::OverrideQuestion), true))
        Abort();
    const std::unique_ptr<TBvGauge> gauge = CreateProgress();
    gauge->Show();
    FResult = module->Export(TargetFile(), gauge.get());
    gauge->Hide();
    if (!FResult.Written)
        tell(FResult.Error, !FResult.Stopped);
}

void TTvPatientCompleteExportForm::FileButtonClick() {
    const QString current = GetFileName();
    const QString chosen = QFileDialog::getExistingDirectory(this, TranslateText(QStringLiteral("Select target path")),
                                                             current.isEmpty() ? QDir::homePath() : current);
    if (!chosen.isEmpty())
        SetFileName(QDir::toNativeSeparators(chosen));
}

void TTvPatientCompleteExportForm::done(int result) {
    // Settings are saved only for a shown dialog, so runs without the dialog leave the remembered
    // path unchanged.
    if (Shown())
        LoadSaveSettings(false);
    TStandardExchangeForm::done(result);
}

void ShowCompleteExportDialog(TTvWorkForm* window) {
    TFormPtr<TTvPatientCompleteExportForm> form(CreateForm<TTvPatientCompleteExportForm>(window));
    form->exec();
}
