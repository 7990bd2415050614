#pragma once
// The work window: the program's only main window. It shows the patient
// archive (the sortable patient list and the search page), the journal of
// the current patient and, for support staff, a debugging page; it owns the
// actions that create and delete patients and examinations, applies the
// chosen language and country to everything it shows, and types and posts
// a patient's identity (birth date and sequence id) by the country's rules.
//
// The window works on the modules of a material module that the caller
// creates (with its CreateModules) and keeps for the window's lifetime.
//
// Its code: TvWorkFM.cpp (the window, its pages), TvWorkFMActions.cpp (the
// actions, menus, tool bar), TvWorkFMArchive.cpp (the patient list, the search
// page), TvWorkFMIdentity.cpp (the patient identity), TvWorkFMJournal.cpp (the
// journal page's values), TvWorkFMResults.cpp (the result pages).

#include "BuildFM.h"
#include "DataSet.h"
#include "WorkDBEdit.h"

#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <memory>

class QAction;
class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QChart;
class QChartView;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QTabWidget;
class QToolBar;
class QToolButton;
class TBvAdjustGrid;
class TBvArranger;
class TBvDBGrid;
class TChartWrap;
class TBvPanelCombo;
class TQuery;
class TTvWorkCalculateDataModule;
class TTvWorkCountryDataModule;
class TTvWorkJournalDataModule;
class TTvWorkMaterialDataModule;

class TTvWorkForm;
// The dialogs of the libraries built after this window's: the legacy data
// check, printing, the patient exchanges, the complete export and the
// medical-system update. The desktop program sets them before it creates
// the window; an action whose dialog is not set stays disabled and says it
// comes in a later version.
struct TWorkDialogs {
    std::function<void()> LegacyDataCheck; // the first step of the window's creation
    std::function<void(TTvWorkForm*)> Print;
    std::function<void(TTvWorkForm*)> PatientImport;
    std::function<void(TTvWorkForm*, bool currentPatient)> PatientExport;
    std::function<void(TTvWorkForm*)> CompleteExport;
    std::function<void(TTvWorkForm*)> UpdateMedicalSystem; // on the current patient
};
TWorkDialogs& WorkDialogs();

class TTvWorkForm : public TBuildForm {
    Q_OBJECT
public:
    explicit TTvWorkForm(TTvWorkMaterialDataModule* material, QWidget* parent = nullptr);
    ~TTvWorkForm() override;

    // ------------------------------------------------------------ state
    int ItemWidth = 120;
    bool Busy = false;
    bool JournalVisible = true;
    // The journal's DependentUpdate when an examination value was left.
    bool ExitDependentUpdate = false;
    // The examination date's text when the date edit got the focus.
    QString OldDateText;
    // The result page to go back to once the patient can be calculated again.
    QWidget* ReturnPage = nullptr;
    // The bar chart's scale was just chosen by hand.
    bool ScaleClicked = false;
    QAbstractButton* LastInterventionButton = nullptr;
    QAbstractButton* LastGuidelineButton = nullptr;
    std::unique_ptr<TChartWrap> ChartWrap;

    TTvWorkMaterialDataModule* MaterialData = nullptr;
    TTvWorkCountryDataModule* CountryData = nullptr;
    TTvWorkJournalDataModule* JournalData = nullptr;
    TTvWorkCalculateDataModule* CalculateData = nullptr; // none when the material made another

    // ------------------------------------------------------------ components
    QTabWidget* MainPageControl = nullptr;
    QWidget* ArchiveSheet = nullptr;
    QWidget* JournalSheet = nullptr;
    QWidget* DebugSheet = nullptr;
    QTabWidget* GridPageControl = nullptr;
    QWidget* PatientSheet = nullptr;
    QWidget* QuerySheet = nullptr;
    TBvDBGrid* PatientGrid = nullptr;
    TBvDBGrid* QueryGrid = nullptr;
    TBvDBGrid* DebugGrid = nullptr;
    QWidget* QueryPanel = nullptr;
    QLabel* QueryLastNameLabel = nullptr;
    QLabel* QueryFirstNameLabel = nullptr;
    QLabel* QueryBirthDateLabel = nullptr;
    QLabel* QueryExportLabel = nullptr;
    QLineEdit* QueryLastNameEdit = nullptr;
    QLineEdit* QueryFirstNameEdit = nullptr;
    QLineEdit* QueryBirthDateEdit = nullptr;
    QCheckBox* QueryExportCheck = nullptr;
    QPushButton* SearchButton = nullptr;
    QPushButton* AdvancedButton = nullptr;
    QPushButton* NewSearchButton = nullptr;
    QCheckBox* IgnoreTestPatientCheck = nullptr;
    QCheckBox* CanExchangeCheck = nullptr;
    TQuery* Query = nullptr;
    TDataSource* QuerySource = nullptr;

    // The journal page's patient panel: the identity edits; the rest of the
    // page are containers its own code fills.
    QWidget* PatientPanel = nullptr;
    TWorkDBEdit* LastNameEdit = nullptr;
    TWorkDBEdit* FirstNameEdit = nullptr;
    TWorkDBEdit* BirthDateEdit = nullptr;
    TWorkDBEdit* SequenceIdEdit = nullptr;
    QLineEdit* AgeEdit = nullptr;
    QCheckBox* ForExportCheck = nullptr;
    TBvAdjustGrid* BaseGrid = nullptr;
    QWidget* JournalPanel = nullptr;
    QComboBox* DoctorCombo = nullptr;
    TWorkDBEdit* DateEdit = nullptr;
    QLabel* RecordCountText = nullptr;
    QWidget* JournalNavigator = nullptr;
    QWidget* ExamCaptions = nullptr;
    TBvAdjustGrid* ExamGrid = nullptr;
    QWidget* TransferNote = nullptr;
    QTimer* ComboTimer = nullptr;
    QComboBox* PredictionComboBox = nullptr;
    QStackedWidget* MainNotebook = nullptr;
    QWidget* DataChartPage = nullptr;
    QWidget* InfoPage = nullptr;
    QLabel* InfoLabel = nullptr;
    QTabWidget* ChartPageControl = nullptr;
    QWidget* ChartSheet = nullptr;
    QWidget* ProgressSheet = nullptr;
    QWidget* InterventionSheet = nullptr;
    QWidget* GuidelineSheet = nullptr;
    QWidget* TreatmentSheet = nullptr;
    QWidget* ChartButtonPanel = nullptr;
    QToolButton* btnBarChart = nullptr;
    QToolButton* btnPieChart = nullptr;
    QToolButton* btnNumberChart = nullptr;
    QButtonGroup* ChartKindGroup = nullptr;
    TBvArranger* BarArranger = nullptr;
    TBvArranger* ProgressArranger = nullptr;
    TBvArranger* InterventionArranger = nullptr;
    TBvArranger* GuidelineArranger = nullptr;
    QStackedWidget* ChartNotebook = nullptr;
    QChartView* BarChart = nullptr;
    QRadioButton* Scale10 = nullptr;
    QRadioButton* Scale50 = nullptr;
    QRadioButton* Scale100 = nullptr;
    QLabel* NNTIndicatorLabel = nullptr;
    QLabel* TestPatientLabel = nullptr;
    QLabel* WarningLabel = nullptr;
    QLabel* NotUsedWarningLabel = nullptr;
    QChartView* PieChart = nullptr;
    QTableWidget* NumberGrid = nullptr;
    QChartView* ProgressChart = nullptr;
    QCheckBox* ShowGoalsCheck = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPlainTextEdit* InterventionMemo = nullptr;
    QPlainTextEdit* GuidelineMemo = nullptr;
    QListWidget* DrugsCheckListBox = nullptr;
    QLabel* DBGroupName = nullptr;
    QLabel* DBItemName = nullptr;
    QComboBox* DBGroupComboBox = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* NewButton = nullptr;
    QToolButton* DeleteButton = nullptr;
    QToolButton* PrintButton = nullptr;
    QToolButton* ImportButton = nullptr;
    QToolButton* ExportButton = nullptr;
    QToolButton* ToolUpdateButton = nullptr;
    QMenu* NewPopupMenu = nullptr;
    QMenu* DeletePopupMenu = nullptr;
    QMenuBar* MainMenu = nullptr;
    QMenu* FilesMenu = nullptr;
    QMenu* FilesNewMenu = nullptr;
    QMenu* FilesDeleteMenu = nullptr;
    QAction* FilesPrinterSettingsMenu = nullptr;
    QAction* FilesUpdateSeparator = nullptr;
    QAction* FilesCloseMenu = nullptr;
    QMenu* FunctionsMenu = nullptr;
    QAction* FunctionsSettingsMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* HelpContentsMenu = nullptr;
    QAction* HelpAboutMenu = nullptr;
    QStatusBar* StatusBar = nullptr;

    QAction* PatientImportAction = nullptr;
    QAction* PatientExportAction = nullptr;
    QAction* PrintAction = nullptr;
    QAction* NewPatientAction = nullptr;
    QAction* NewExaminationAction = nullptr;
    QAction* DeletePatientAction = nullptr;
    QAction* DeleteExaminationAction = nullptr;
    QAction* CompleteExportAction = nullptr;
    QAction* UpdateMedicalSystemAction = nullptr;

    // ------------------------------------------------------------ operations
    // A design size at the screen's pixels per inch (96 is the design's).
    int Scaled(int designSize) const;
    static int ScaledBy(int designSize, int pixelsPerInch);

    void ApplyLanguage();
    void ApplyCountry();
    void UpdateActions();
    void PatientScrolled();
    // 0 archive with the patient list, 1 archive with the search page, 2 journal.
    int ActivePageCode() const;
    void SelectPageCode(int code);

    void NewPatient();
    void NewExamination();
    void DeletePatient();
    void DeleteExamination();
    // False (with the warning) while the current patient has no birth date.
    bool CanClose();

    // ------------------------------------------------------------ search page (TvWorkFMArchive.cpp)
    // The search statement of the typed inputs and its parameters; an empty
    // statement when nothing is typed.
    QString QueryStatement(QVariantList& params) const;
    void Search();
    void NewSearch();
    void PlaceQueryInputs();

    // ------------------------------------------------------------ patient identity (TvWorkFMIdentity.cpp)
    void ApplyBirthDateFormat();
    void FixBirthDateCentury();
    void RefreshAge();
    void NextSequenceId();
    void ValidatePatientId();
    void PostPatient();
    // Leaving the identity edits and the age box; `next` is the control the
    // focus moves to.
    void BirthDateExit(QWidget* next);
    void SequenceIdExit(QWidget* next);
    void AgeExit();
    // The mask text of the country's birth-date format ("99-99-99").
    QString BirthDateMaskText() const;

    // ------------------------------------------------------------ journal page: values and examination (TvWorkFMJournal.cpp)
    // Shows or hides the journal panel and the examination values together.
    void SetJournalVisible(bool value);
    // The identity cannot be changed, and the page says so, for a test patient.
    void ShowTestPatientState(bool value);
    // Stores a value picked from a combo box's list into the field of the
    // combo box's row, then posts the row and edits it again.
    void StoreComboValue(QComboBox* combo, TField* field);
    void PostAndEdit(TDataSet* table);
    // The doctor combo box's list: the doctors in table order.
    void FillDoctorList();
    // The patient data changed as a whole (another patient, a refresh).
    void PatientDataChanged();
    // The examination data changed: the journal panel and the indicator follow.
    void ExaminationDataChanged();

    // ------------------------------------------------------------ result pages (TvWorkFMResults.cpp)
    // Redraws the result page shown.
    void RefreshResults();
    void CalcSucceeded();
    void CalcFailed();
    void ShowAgeHint();
    void ShowCalculationInfo(const QString& text);
    // Checks the scale button for a value: 0-10 % below 10, 0-50 % below 50, else 0-100 %.
    void ChooseScale(double value);
    // The chart scale chosen (10, 50 or 100).
    int ChartScale() const;
    void ChangePredictionYears(int years);
    // Fills the prediction box with the general table's choices.
    void FillPredictionChoices();
    // The treatment page: the drugs of the chosen group, ticked as stored.
    void RefreshDrugList();
    void SaveDrugTicks();
    void CheckRiskNotUsed();
    void ShowAbsoluteRiskWarning();
    void ArrangePanelHeights();
    void FitArrangerHeight(TBvArranger* arranger);
    // The buttons of the four result arrangers, from the country's texts and risks.
    void RebuildResultButtons();
    // The group box's list and the captions of the treatment page.
    void FillDrugGroups();
    // The chart kind shown: 0 bars, 1 pie, 2 numbers.
    int ChartKind() const;
    // The examination at that place (0-based) of the patient's examinations.
    void GoToExamination(int index);

    void DisplayHint(QObject* Sender) override;
    void LoadSettings() override;
    void SaveSettings() override;
    void TranslateForm() override;

protected:
    void DoCreate() override;
    void DoDestroy() override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void CreateActions(); // TvWorkFMActions.cpp, as the menus, the tool bar and their helpers
    void CreateMenus();
    void CreateToolBar();
    void CreateArchive(); // TvWorkFMArchive.cpp, as the search page's QueryScrolled
    void CreateJournalPage();
    // The prediction box and the result pages right of the journal's values.
    void CreateResultArea(QBoxLayout* page);
    void CreateDebugPage();
    QAction* MakeAction(const QString& name, const QString& category, const QString& caption,
                        const QKeySequence& shortcut, const QString& hint);
    void SetButtonAction(QToolButton* button, QAction* action);
    void MainPageChanged();
    void GridPageChanged();
    void QueryScrolled();
    void PostPending();
    void RefreshPending();
    void ShowJournalPage();
    void ApplyStoredPage();
    // The journal page's value grids and journal panel (TvWorkFMJournal.cpp).
    void CreateValueGrids(QBoxLayout* left);
    void BuildValuePanel(TBvAdjustGrid* grid, QWidget* panel);
    void FillPickLists(TBvAdjustGrid* grid);
    void FitBaseGrid();
    void AlignValueColumns();
    void ValueComboKey(TBvAdjustGrid* grid, QObject* sender, int& key, int shift);
    void ComboEntered(TBvPanelCombo* combo);
    void ComboLeft(TBvAdjustGrid* grid);
    void ComboTimerFired();
    // The calculation failed (a formula or the model): the result area says
    // why, the error is shown once for the examination, and the window goes
    // on with whatever the user was doing.
    void CalcError(const QString& message);
    // The examination calculated last ("patient/journal/"); its failure
    // once calculated again may be told again.
    QString CalculatedExamination() const;
    void ForgetCalcError();
    void DateLeft();
    // The result pages' parts (TvWorkFMResults.cpp).
    QWidget* CreateChartSheet();
    QWidget* CreateProgressSheet();
    QWidget* CreateAdviceSheet(const QString& name, TBvArranger*& arranger, QPlainTextEdit*& memo);
    QWidget* CreateTreatmentSheet();
    TBvArranger* NewArranger(const QString& name, QWidget* parent);
    QToolButton* AddArrangerButton(TBvArranger* arranger, QButtonGroup* group, const QString& caption);
    // One button per composed text of that type; their clicks evaluate it.
    void AddComposeButtons(TBvArranger* arranger, int type, const std::function<void(QToolButton*, int)>& clicked);
    void ClearArranger(TBvArranger* arranger);
    void GroupButtonClicked(int composeId);
    // The group button of the calculation's group is the pressed one.
    void ShowGroup();
    void AdviceButtonClicked(QAbstractButton* button, int composeId, QPlainTextEdit* memo);
    void ScaleButtonClicked(int scale);
    void ApplyAutomaticScale();
    void RefreshBarChart();
    void RefreshPieChart();
    void RefreshProgressChart();
    void ShowBarHover(bool inside, const QString& caption, double value);
    bool ResultPageEvent(QObject* watched, QEvent* event);
    void StoreMemo();
    void ShowMemo();
    void LayOutWarnings();
    int FDrugJournalId = -1; // the examination whose drugs the list shows
    QPointer<QLabel> FHoverPanel;
    TDataSetNotifyEvent FOldBaseAfterEdit;
    // A new patient without a birth date: leaving it asks whether it goes.
    TDataSetNotifyEvent FOldPatientBeforePost;
    bool FKeepingNewPatient = false;
    bool HalfMadePatient() const;
    void KeepOrDiscardNewPatient();
    int FScale = 100;
    bool FResultsStale = false; // changed while the journal page was not shown
    // The journal page's own event handling; true when the event was taken.
    bool JournalPageEvent(QObject* watched, QEvent* event);
    std::unique_ptr<TDataLink> FPatientLink;
    std::unique_ptr<TDataLink> FJournalLink;
    TBvAdjustGrid* FLeftGrid = nullptr; // the grid whose value was left last
    QString FToldCalcError; // the examination and failure last shown in the error dialog
    int FValueWidth = 80;

    QHash<QAction*, QString> FHints; // the untranslated "short|long" hint
    QString FAboutCaption = QStringLiteral("About %s\u00AE...");
    int FStoredPage = 0;
    bool FCreated = false;
    bool FQueryMoving = false;
};
