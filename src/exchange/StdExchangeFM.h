#pragma once
// The dialogs of every import and export: a file (typed or picked), the
// action button that is enabled only for a file the exchange can use, and
// the run with its progress window and result. TStandardImportForm adds the
// conditions of an import and the count of the chosen file;
// TStandardExportForm the format list and the page of what is exported.
// The run itself is a TStandardExchange (PatientExchangeDM.h), which the
// command line drives as well.

#include "BuildFM.h"
#include "PatientExchangeDM.h"

#include <functional>
#include <memory>

class QCheckBox;
class TBvGauge;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

class TStandardExchangeForm : public TBuildForm {
    Q_OBJECT
public:
    explicit TStandardExchangeForm(QWidget* owner = nullptr);
    ~TStandardExchangeForm() override;

    QTabWidget* PageControl = nullptr;
    QWidget* GeneralSheet = nullptr;
    QLabel* FileLabel = nullptr;
    QComboBox* FileComboBox = nullptr;
    QToolButton* FileButton = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    QString Category;
    QString Section; // of the remembered values; empty remembers nothing
    // A run without the dialog shown asks nothing, saves nothing and
    // shows no result.
    bool Shown() const { return isVisible(); }

    virtual void SetFileName(const QString& name);
    virtual QString GetFileName() const;
    virtual void InitNames();
    virtual void LoadSaveSettings(bool load);
    virtual bool CheckFile();
    // The file's modification date, 0 when there is no such file.
    virtual TDateTime FileDate() const;
    virtual QString ProgressCaption() const { return QString(); }
    // A progress window captioned ProgressCaption(), not yet shown.
    virtual std::unique_ptr<TBvGauge> CreateProgress();
    virtual void Execute() = 0;
    virtual void AfterExecute() {}
    virtual void ReportResult();
    virtual void FileButtonClick() = 0;

    void OkButtonClick();
    TStandardExchange* Run() const { return FRun.get(); }
    // The last run's result.
    const TExchangeResult& Result() const { return FRun->Result; }

protected:
    void DoCreate() override;
    void CheckChosenFile();
    // Runs the exchange with a progress window from CreateProgress() shown.
    void RunWithProgress(TStandardExchange* run, const std::function<void()>& body);
    // The settings' "FileName": the file name kept per dialog section.
    QString RememberedFileName() const;
    std::unique_ptr<TPatientExchangeDataModule> FModule;
    std::unique_ptr<TStandardExchange> FRun;
    QString FCurrentFileName;
    QWidget* FButtons = nullptr;
};

class TStandardImportForm : public TStandardExchangeForm {
    Q_OBJECT
public:
    explicit TStandardImportForm(QWidget* owner = nullptr);

    QLabel* CountLabel = nullptr;
    QLabel* CountValueLabel = nullptr;
    QWidget* ConditionSheet = nullptr;
    QCheckBox* CreateNewCheck = nullptr;
    QCheckBox* ChangeExistingCheck = nullptr;
    QCheckBox* DeleteFolderCheck = nullptr;
    QCheckBox* SmallLettersCheck = nullptr;
    QCheckBox* AdjustSpacesCheck = nullptr;

    void InitNames() override;
    bool CheckFile() override;
    QString ProgressCaption() const override;
    void Execute() override;
    void ReportResult() override;
    void FileButtonClick() override;

protected:
    TPatientImport* ImportRun() const { return static_cast<TPatientImport*>(FRun.get()); }
};

class TStandardExportForm : public TStandardExchangeForm {
    Q_OBJECT
public:
    explicit TStandardExportForm(QWidget* owner = nullptr);

    QLabel* FormatLabel = nullptr;
    QComboBox* FormatComboBox = nullptr;
    QLabel* DescriptionLabel = nullptr;
    QWidget* VolumeSheet = nullptr;

    void InitNames() override;
    void LoadSaveSettings(bool load) override;
    QString ProgressCaption() const override;
    void Execute() override;
    void AfterExecute() override;
    void ReportResult() override;
    void FileButtonClick() override;
    virtual void SelectFormat(const QString& name);

protected:
    void DoCreate() override;
    TPatientExport* ExportRun() const { return static_cast<TPatientExport*>(FRun.get()); }
};
