#pragma once
// The print dialog: which parts of the patient report are printed and with
// which texts, the risk factor of the progress chart, copies and paper
// source; then print, preview or save as PDF. The choices are read from the
// user's settings when the dialog is created and written back when it goes
// (neither while Shift is held).

#include "BuildFM.h"
#include "ReportList.h"

#include <QHash>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TTvWorkMaterialDataModule;
class TTvWorkPrintSelectForm;
class TTvWorkReportForm;

class TTvWorkPrintForm : public TBuildPrintForm {
    Q_OBJECT
public:
    // `barAxisMaximum`: the work window's risk chart scale (0: chosen by the risk).
    explicit TTvWorkPrintForm(TTvWorkMaterialDataModule* material, int barAxisMaximum = 0, QWidget* parent = nullptr);
    ~TTvWorkPrintForm() override;

    TReportList ReportList;
    TTvWorkReportForm* Report = nullptr;
    TTvWorkPrintSelectForm* SelectForm = nullptr;

    // One row of the grid: a part of the report.
    struct TPartRow {
        int Bit = 0;
        QLabel* Label = nullptr;
        QCheckBox* Include = nullptr;
        QRadioButton* All = nullptr;
        QRadioButton* Selected = nullptr;
        QToolButton* Button = nullptr;
    };
    QHash<int, TPartRow> Rows; // by Include bit

    QCheckBox* IncludeBeginCheck = nullptr;
    QRadioButton* BeginAllRadio = nullptr;
    QRadioButton* BeginSelectedRadio = nullptr;
    QToolButton* BeginButton = nullptr;
    QCheckBox* IncludeInterventionCheck = nullptr;
    QRadioButton* InterventionAllRadio = nullptr;
    QRadioButton* InterventionSelectedRadio = nullptr;
    QToolButton* InterventionButton = nullptr;
    QCheckBox* IncludeEndCheck = nullptr;
    QRadioButton* EndAllRadio = nullptr;
    QRadioButton* EndSelectedRadio = nullptr;
    QToolButton* EndButton = nullptr;
    QCheckBox* IncludeMemoCheck = nullptr;
    QCheckBox* IncludeBarCheck = nullptr;
    QRadioButton* BarAllRadio = nullptr;
    QRadioButton* BarSelectedRadio = nullptr;
    QToolButton* BarButton = nullptr;
    QCheckBox* IncludePieCheck = nullptr;
    QRadioButton* PieAllRadio = nullptr;
    QRadioButton* PieSelectedRadio = nullptr;
    QToolButton* PieButton = nullptr;
    QCheckBox* IncludeProgressCheck = nullptr;
    QRadioButton* ProgressAllRadio = nullptr;
    QRadioButton* ProgressSelectedRadio = nullptr;
    QToolButton* ProgressButton = nullptr;
    QCheckBox* IncludeOverviewCheck = nullptr;
    QRadioButton* OverviewAllRadio = nullptr;
    QRadioButton* OverviewSelectedRadio = nullptr;
    QToolButton* OverviewButton = nullptr;
    QComboBox* ProgressCombo = nullptr;
    QSpinBox* CopyEdit = nullptr;
    QComboBox* PaperSourceCB = nullptr;
    QLabel* MissingTextsLabel = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* PreviewButton = nullptr;
    QPushButton* SavePdfButton = nullptr;
    QPushButton* SettingsButton = nullptr;
    QPushButton* CloseButton = nullptr;
    // The column heads, for the focus hints.
    QList<QLabel*> IncludeHeads, AllHeads, SelectedHeads;

    void LoadSettings() override;
    void SaveSettings() override;
    // The dialog's state into ReportList.
    void CollectState();
    // Sets the controls from ReportList.
    void ShowState();
    // Opens "Choose texts" on the list of the part.
    void ChooseTexts(int bit);
    void Print();
    void Preview();
    // Asks for a file (proposed from the patient and the date) and saves.
    void SavePdf();
    // Writes the report with the dialog's choices to the file.
    void SavePdfTo(const QString& fileName);
    // Names the chosen texts the country does not have; empty when none.
    QString MissingTexts() const;
    void UpdateMissingTexts();

protected:
    void DoDestroy() override;

private:
    void FocusChanged(QWidget* now);
    TTvWorkMaterialDataModule* FMaterial;
    QMetaObject::Connection FFocusConnection;
};

// Shows the print dialog modally on the work window's modules.
void ShowPrintDialog(TTvWorkMaterialDataModule* material, int barAxisMaximum, QWidget* parent);
