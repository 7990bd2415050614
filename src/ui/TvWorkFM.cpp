/*
 * The main work window: it builds the menus, tool bar, tabbed pages (the archive with its patient
 * list and search, the journal, a debug page) and status bar, and keeps the New and Delete actions
 * in step with the page shown. The constructor only builds widgets. DoCreate then hooks the window
 * onto the journal, country, calculation and mediator modules, and DoDestroy takes those hooks off
 * again. Chained data-set handlers are kept in FOld... fields so they can be restored. FCreated
 * holds back the page, show, activation and translation handlers until DoCreate ends. Closing is
 * refused while a new patient lacks a birth date or an edit cannot be posted.
 */
#include "TvWorkFM.h"
#include "TvWorkFMParts.h"
#include "TvWorkFM_p.h"

#include "Application.h"
#include "BuildAboutFM.h"
#include "BuildMediatorDM.h"
#include "BvAdjustGrid.h"
#include "BvDBGrid.h"
#include "BvDictionary.h"
#include "BvUtils.h"
#include "ChartWrap.h"
#include "DBClient.h"
#include "DBTables.h"
#include "DateTime.h"
#include "Conversions.h"
#include "Edition.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "Keyboard.h"
#include "MorlenSettings.h"
#include "MorlenTables.h"
#include "TvHelpFM.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"
#include "TvWorkMaterialDM.h"
#include "TvWorkSettingsFM.h"
#include "WorkLook.h"

#include <QAction>
#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The grid's columns that grow with it share the room the others leave,
// so the list fits its page without a horizontal scroll bar.
void FitGrowingColumns(TBvDBGrid* grid) {
    // A grid not yet laid out has no width; its columns are then left as they are.
    const int room = grid->viewport()->width();
    if (room <= 0)
        return;
    // Only visible columns count: a fixed one gives up its width, a growing one waits for a share.
    int fixed = 0;
    QList<TBvColumn*> growing;
    for (TBvColumn* column : grid->Columns()) {
        if (!column->Visible())
            continue;
        if (column->SizeWithGrid)
            growing << column;
        else
            fixed += column->Width();
    }
    if (growing.isEmpty())
        return;
    // Example: room 800, fixed 300, two growing columns give (800-300-2)/2 = 249 each. When fixed
    // columns take nearly all the room, each share is raised to the grid's MinWidth, so the list
    // can overflow.
    const int share = qMax(grid->MinWidth, (room - fixed - 2) / int(growing.size()));
    for (TBvColumn* column : growing)
        column->SetWidth(share);
}

// The archive's lists and the search inputs over their columns, laid out
// once the page shown has its size.
void FitArchiveLater(TTvWorkForm* form) {
    // A zero-delay single shot runs after pending layout, when the page has its size. With the
    // form as context, the call is dropped if the form is deleted first.
    QTimer::singleShot(0, form, [form] {
        FitGrowingColumns(form->PatientGrid);
        FitGrowingColumns(form->QueryGrid);
        form->PlaceQueryInputs();
    });
}

// The settings key under which the window's position is saved and restored.
const QString WorkFormKey = QStringLiteral("Forms\\Work");

// Tab from the first name goes on to the first base value, whose panels
// the value grid makes as its rows come; false when it shows none.
bool FocusFirstBaseValue(TBvAdjustGrid* grid, TDataSet* base) {
    // A hidden grid or an inactive or empty base table leaves Tab to its default move.
    if (!grid->isVisible() || !base->Active() || base->IsEmpty())
        return false;
    // The edit under way is posted and the first row made current, so the row-0 panels belong to
    // it.
    PostIfEditing(base);
    base->First();
    // The first row-0 panel whose DBBaseExamination combo is visible and enabled takes the focus.
    for (int i = 0; i < grid->PanelCount(); ++i)
        if (grid->PanelRow(i) == 0)
            if (auto* combo = grid->Panel(i)->findChild<TBvPanelCombo*>(QStringLiteral("DBBaseExamination"));
                combo && combo->isVisible() && combo->isEnabled()) {
                combo->setFocus(Qt::TabFocusReason);
                return true;
            }
    return false;
}
} // namespace

namespace WorkForm {
QString Tr(const QString& text) { return TranslateText(text); }

// True only when the operation returns normally. An EAbort ends it quietly with false. Exception
// and std::exception are shown to the user and also give false. Any other exception type passes
// through.
bool Guarded(const std::function<void()>& operation) {
    try {
        operation();
        return true;
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
    } catch (const std::exception& e) {
        TApplication::ShowException(QString::fromUtf8(e.what()));
    }
    return false;
}
// The same calendar date a hundred years back, keeping the time of day. Example: 29 February 2000
// has no match in 1900, so the first encode fails and 28 February 1900 is used.
TDateTime CenturyEarlier(TDateTime value) {
    int year, month, day;
    DecodeDate(value, year, month, day);
    TDateTime earlier = 0;
    // 29 February of a leap year a century back may not exist: the 28th then.
    if (!TryEncodeDate(year - 100, month, day, earlier))
        TryEncodeDate(year - 100, month, day - 1, earlier);
    // value - floor(value) is the time-of-day fraction, added back to the earlier date; if neither
    // encode succeeds, earlier is still 0.
    return earlier + (value - std::floor(value));
}

// The digits of a typed text (the search's birth date keeps no separators).
QString DigitsOf(const QString& text) {
    // Example: "12-05-1980" gives "12051980".
    QString digits;
    for (QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}
} // namespace WorkForm

using namespace WorkForm;

// A function-local static, so every caller shares one TWorkDialogs, built at the first call.
TWorkDialogs& WorkDialogs() {
    static TWorkDialogs dialogs;
    return dialogs;
}

// ---------------------------------------------------------------- the window

TTvWorkForm::TTvWorkForm(TTvWorkMaterialDataModule* material, QWidget* parent)
    : TBuildForm(parent), MaterialData(material) {
    setObjectName(QStringLiteral("TvWorkForm"));
    setWindowFlags(Qt::Window);
    setSizeGripEnabled(false);
    // The material module's country module is used through its work-form type.
    CountryData = static_cast<TTvWorkCountryDataModule*>(material->CountryData);
    JournalData = material->WorkJournal();
    CalculateData = material->WorkCalculation();

    // 1. A predecessor's data is offered before anything is shown.
    if (WorkDialogs().LegacyDataCheck)
        WorkDialogs().LegacyDataCheck();

    // 2. Dates print with "-" whatever the country's format says.
    ItemWidth = Scaled(120);
    FormatSettings().DateSeparator = QLatin1Char('-');

    // The menu bar is set on the layout, and the tool bar, page control and status bar are stacked
    // beneath it.
    CreateActions();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CreateMenus();
    layout->setMenuBar(MainMenu);
    CreateToolBar();
    layout->addWidget(ToolBar1);

    // Tabs sit on the left side. Stretch 1 gives the page control all the height the bars leave.
    MainPageControl = new QTabWidget(this);
    MainPageControl->setObjectName(QStringLiteral("MainPageControl"));
    MainPageControl->setTabPosition(QTabWidget::West);
    layout->addWidget(MainPageControl, 1);
    // The debug page is added last; DoCreate hides or removes it according to CanDebug.
    CreateArchive();
    CreateJournalPage();
    CreateDebugPage();

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);

    // Both page-change handlers return at once until FCreated is set.
    connect(MainPageControl, &QTabWidget::currentChanged, this, [this] { MainPageChanged(); });
    connect(GridPageControl, &QTabWidget::currentChanged, this, [this] { GridPageChanged(); });
    resize(Scaled(1000), Scaled(680));
    ApplyWorkLook(this); // icons, mnemonics, Tab order: WorkLook.cpp
}

TTvWorkForm::~TTvWorkForm() {
    // The grids and edits let go of the modules' data sources first.
    if (Query)
        Query->Close();
}

// Sizes are designed for 96 pixels per inch and rounded to the nearest pixel. Example: 120 at 144
// ppi gives 180, at 120 ppi gives 150.
int TTvWorkForm::ScaledBy(int designSize, int pixelsPerInch) {
    return int(std::lround(double(pixelsPerInch) * designSize / 96.0));
}

int TTvWorkForm::Scaled(int designSize) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the design size is used unchanged.
    const int ppi = screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;
    return ScaledBy(designSize, ppi);
}

void TTvWorkForm::CreateDebugPage() {
    DebugSheet = new QWidget;
    DebugSheet->setObjectName(QStringLiteral("DebugSheet"));
    MainPageControl->addTab(DebugSheet, QStringLiteral("Debug"));
    auto* layout = new QVBoxLayout(DebugSheet);
    auto* group = new QGroupBox(QStringLiteral("Testings"), DebugSheet);
    group->setObjectName(QStringLiteral("TestingsGroup"));
    auto* groupLayout = new QVBoxLayout(group);
    IgnoreTestPatientCheck = new QCheckBox(QStringLiteral("Ignore test patient"), group);
    IgnoreTestPatientCheck->setObjectName(QStringLiteral("IgnoreTestPatientCheck"));
    CanExchangeCheck = new QCheckBox(QStringLiteral("Can exchange"), group);
    CanExchangeCheck->setObjectName(QStringLiteral("CanExchangeCheck"));
    groupLayout->addWidget(IgnoreTestPatientCheck);
    groupLayout->addWidget(CanExchangeCheck);
    layout->addWidget(group);
    DebugGrid = new TBvDBGrid(DebugSheet);
    DebugGrid->setObjectName(QStringLiteral("DebugGrid"));
    DebugGrid->SetReadOnly(true);
    layout->addWidget(DebugGrid, 1);
    // The boxes react to clicked, which setChecked in DoCreate does not emit, so restoring their
    // state writes nothing back. Ignoring the test patient changes what is shown, so the patient
    // data and scroll handlers run again.
    connect(IgnoreTestPatientCheck, &QCheckBox::clicked, this, [this](bool on) {
        Settings()->SetIgnoreTestPatient(on);
        PatientDataChanged();
        PatientScrolled();
    });
    connect(CanExchangeCheck, &QCheckBox::clicked, this, [](bool on) { Settings()->SetCanExchange(on); });
}

// ---------------------------------------------------------------- creation

void TTvWorkForm::DoCreate() {
    TMlSettings* settings = Settings();
    // 4.
    UpdateMedicalSystemAction->setVisible(true);
    MainPageControl->setTabVisible(MainPageControl->indexOf(DebugSheet), settings->CanDebug());

    // 5. The handlers on the other modules.
    MaterialData->SetOnCountryChange([this](QObject*) { Guarded([this] { ApplyCountry(); }); });
    MaterialData->SetOnPatientScroll([this](TDataSet*) { PatientScrolled(); });
    MediatorDataModule->OnLanguageChange = [this](QObject*) {
        CountryData->SelectLanguage(Settings()->DefaultLanguage());
    };
    JournalData->OnIdentityFocus = [this] { SequenceIdEdit->setFocus(); };
    JournalData->OnJournalChange = [this](TDataSet*) { RefreshResults(); };
    // The calculation handlers and the chart wrapper exist only with a calculation module. Without
    // ChartWrap, ApplyCountry skips rebuilding the result buttons.
    if (CalculateData) {
        CalculateData->OnCalculated = [this](QObject*) {
            // A successful calculation clears the remembered failure before it is reported.
            ForgetCalcError();
            CalcSucceeded();
        };
        CalculateData->OnNotCalculated = [this](QObject*) { CalcFailed(); };
        CalculateData->OnCalculationError = [this](QObject*, const QString& message) { CalcError(message); };
        ChartWrap = std::make_unique<TChartWrap>(CalculateData);
    }

    // 6.
    FillDoctorList();
    // Doctors and journal are loaded before the language and country are applied. ApplyCountry
    // fills the doctor list again afterwards.
    JournalData->Journal->Refresh();
    // 7.
    ApplyLanguage();
    ApplyCountry();
    // 8.
    JournalData->JournalChanged(nullptr);
    RefreshAge();
    // 9.
    if (CalculateData) {
        CalculateData->InitPredictionYears();
        FillPredictionChoices();
        // The diabetes edition always predicts 5 years; the others use the module's stored choice.
        ChangePredictionYears(IsDiabetesEdition() ? 5 : CalculateData->PredictionYears());
    }
    // 10.
    if (!settings->CanDebug()) {
        // Without debugging the tab is removed outright, not only hidden as in step 4.
        MainPageControl->removeTab(MainPageControl->indexOf(DebugSheet));
        DebugSheet->hide();
    } else {
        IgnoreTestPatientCheck->setChecked(settings->IgnoreTestPatient());
        CanExchangeCheck->setChecked(settings->CanExchange());
        DebugGrid->SetDataSource(JournalData->JournalSource);
    }
    // 11.
    UpdateActions();
    // Automatic calculation starts only now, after handlers and prediction years are set;
    // PatientScrolled then runs for the current patient.
    if (CalculateData)
        CalculateData->AutoCalculate = true;
    PatientScrolled();
    // 12.
    FillDrugGroups();
    RefreshDrugList();
    ShowMemo();
    // 13. A base value being edited may be one the model does not use.
    FOldBaseAfterEdit = JournalData->Base->AfterEdit;
    JournalData->Base->AfterEdit = [this](TDataSet* dataSet) {
        if (FOldBaseAfterEdit)
            FOldBaseAfterEdit(dataSet);
        CheckRiskNotUsed();
    };
    JournalData->OnModelSwitch = [this](QObject*) { Guarded([this] { ApplyCountry(); }); };
    // A new patient left without a birth date is the doctor's to keep or
    // discard, before the store refuses the row.
    // An identity that is taken is the doctor's mistake, not a conflict to
    // reconcile: the post fails with the store's message and the window
    // asks its own question (go to that patient?).
    if (auto* patients = qobject_cast<TClientDataSet*>(JournalData->Patient)) {
        // A key violation, or any error when no earlier handler exists, is raised as
        // EDatabaseError carrying the store's message. All other errors go to the earlier handler,
        // captured by value.
        const TReconcileErrorEvent reconcile = patients->OnReconcileError;
        patients->OnReconcileError = [reconcile](TDataSet* dataSet, TReconcileError& error) {
            if (error.Message == KeyViolationMessage || !reconcile)
                throw EDatabaseError(error.Message);
            return reconcile(dataSet, error);
        };
    }
    // KeepOrDiscardNewPatient throws EAbort for a half-made patient, so this post, and whatever
    // move caused it, stops.
    FOldPatientBeforePost = JournalData->Patient->BeforePost;
    JournalData->Patient->BeforePost = [this](TDataSet* dataSet) {
        if (FOldPatientBeforePost)
            FOldPatientBeforePost(dataSet);
        KeepOrDiscardNewPatient();
    };
    JournalData->Patient->First();
    // 14.
    setMinimumSize(Scaled(620), Scaled(492));
    ChartButtonPanel->setMinimumHeight(Scaled(28));
    // 15.
    ChartPageControl->setTabVisible(ChartPageControl->indexOf(GuidelineSheet), Edition() == TEdition::Prevention);
    // From here the FCreated-gated handlers act; the page read by LoadSettings is applied now.
    FCreated = true;
    ApplyStoredPage();
}

void TTvWorkForm::DoDestroy() {
    // Drug ticks are saved under Guarded, so a failure does not stop the unhooking below.
    Guarded([this] { SaveDrugTicks(); });
    JournalData->Base->AfterEdit = FOldBaseAfterEdit;
    // BeforePost was replaced only once DoCreate finished, so it is restored only then.
    if (FCreated)
        JournalData->Patient->BeforePost = FOldPatientBeforePost;
    // Every callback into this window is cleared, so the modules stop calling it once it is gone.
    JournalData->OnJournalChange = {};
    if (CalculateData) {
        CalculateData->OnCalculated = {};
        CalculateData->OnNotCalculated = {};
        CalculateData->OnCalculationError = {};
    }
    // Deleting a null pointer does nothing, so a hover panel never made needs no check.
    delete FHoverPanel;
    MaterialData->SetOnCountryChange({});
    MaterialData->SetOnPatientScroll({});
    if (MediatorDataModule)
        MediatorDataModule->OnLanguageChange = {};
    JournalData->OnIdentityFocus = {};
    JournalData->OnModelSwitch = {};
    if (Query)
        Query->Close();
}

// ---------------------------------------------------------------- language and country

void TTvWorkForm::ApplyLanguage() {
    const QString code = Settings()->DefaultLanguage();
    int index = IndexOfLanguage(code);
    // An unknown language code falls back to the "en/gb" entry of the list.
    if (index < 0)
        index = IndexOfLanguage(QStringLiteral("en/gb"));
    SetLanguageByIndex(index);
    // The country module gets the stored code even when the list fell back to another language.
    CountryData->SelectLanguage(code);
    ApplyBirthDateFormat();
    FormatSettings().DateSeparator = QLatin1Char('-');
    // Patient and journal are refreshed so their dates show the new format.
    JournalData->Patient->Refresh();
    JournalData->Journal->Refresh();
}

void TTvWorkForm::ApplyCountry() {
    TDataSet* country = CountryData->Country;
    // 1.
    const QChar separator = CountryData->DecimalSeparatorChar();
    // A country giving no separator leaves the current decimal separator as it is.
    if (!separator.isNull())
        FormatSettings().DecimalSeparator = separator;
    // 2.
    ApplyBirthDateFormat();
    FormatSettings().DateSeparator = QLatin1Char('-');
    // 4.
    const bool autoNumber = country->Active() && country->FieldByName(QStringLiteral("PatientIdAutoNumber"))->AsBoolean();
    SequenceIdEdit->setReadOnly(autoNumber);
    SequenceIdEdit->setFocusPolicy(autoNumber ? Qt::ClickFocus : Qt::StrongFocus);
    QPalette palette = SequenceIdEdit->palette();
    palette.setColor(QPalette::Base, autoNumber ? palette.color(QPalette::Button) : QColor(Qt::white));
    SequenceIdEdit->setPalette(palette);
    // 5.
    const int scaleFactor = country->Active() ? country->FieldByName(QStringLiteral("ScaleFactor"))->AsInteger() : 100;
    ChooseScale(scaleFactor - 1);
    // 6.
    const QString help = country->Active() ? country->FieldByName(QStringLiteral("HelpFile"))->AsString() : QString();
    // The country's file name is appended straight to the application directory; an empty one
    // clears the property.
    setProperty("HelpFile", help.isEmpty() ? QString() : ApplicationDirectory() + help);
    // 7.
    JournalData->Exam->Refresh();
    JournalData->Base->Refresh();
    // The formulas are loaded under Guarded, so a formula error still lets the form be translated
    // and the steps below run.
    if (CalculateData)
        Guarded([this] { CalculateData->LoadFormulas(); });
    TranslateForm();
    // 8.
    if (ChartWrap)
        RebuildResultButtons();
    // 9. The button style of every speed button and the tool bar; the doctors.
    ArrangePanelHeights();
    const bool flat = Settings()->UseFlatButtons();
    // Checkable tool buttons anywhere in the window, and every button of the main tool bar, follow
    // the flat-button setting.
    for (QToolButton* button : findChildren<QToolButton*>())
        if (button->isCheckable() || button->parentWidget() == ToolBar1)
            button->setAutoRaise(flat);
    RefreshResults();
    FillDoctorList();
    CheckRiskNotUsed();
    // 10.
    setWindowTitle(ApplicationTitle());
    // The caption is kept untranslated, so TranslateForm can translate it again after each
    // language change; %s takes the application title.
    FAboutCaption = QStringLiteral("&About %s...");
    HelpAboutMenu->setText(FormatText(Tr(FAboutCaption), {ApplicationTitle()}));
}

void TTvWorkForm::TranslateForm() {
    TBuildForm::TranslateForm();
    // FHints maps each action to its hint text. The short part becomes the tooltip and the long
    // part the status tip, both translated again.
    for (auto it = FHints.cbegin(); it != FHints.cend(); ++it) {
        QAction* action = it.key();
        action->setToolTip(Tr(ShortHint(it.value())));
        QString tip = Tr(LongHint(it.value()));
        // Known by the action, not by its tip, which is in the language
        // before the change.
        if (!action->isEnabled() && action->property("LaterHint").toBool() && !it.value().contains(LaterHint))
            tip += QStringLiteral(" - ") + Tr(LaterHint);
        action->setStatusTip(tip);
    }
    // A hint shown in the language before is not left in the status bar.
    if (StatusBar)
        StatusBar->clearMessage();
    // The treatment catalogue speaks the new language too.
    if (FCreated)
        Guarded([this] {
            FillDrugGroups();
            RefreshDrugList();
        });
    if (HelpAboutMenu)
        HelpAboutMenu->setText(FormatText(Tr(FAboutCaption), {ApplicationTitle()}));
    // Column titles are the grids' own texts, not widgets of the window.
    for (TBvDBGrid* grid : {PatientGrid, QueryGrid})
        for (TBvColumn* column : grid->Columns()) {
            // The untranslated title is stored on the first pass, so each later pass translates
            // "Name", not a title already translated into the previous language.
            QVariant original = column->property("OriginalTitle");
            if (!original.isValid()) {
                original = column->Title();
                column->setProperty("OriginalTitle", original);
            }
            column->SetTitle(Tr(original.toString()));
        }
    // The search inputs follow the columns, so they are placed again after the titles change.
    PlaceQueryInputs();
    AlignValueColumns();
}

// ---------------------------------------------------------------- settings and pages

int TTvWorkForm::ActivePageCode() const {
    // 0 is the patient list, 1 the search, and 2 any other main page, the debug page included.
    if (MainPageControl->currentWidget() != ArchiveSheet)
        return 2;
    return GridPageControl->currentWidget() == QuerySheet ? 1 : 0;
}

// 2 opens the journal, 1 the search, and any other code the patient list. The inner tab is chosen
// before the archive is shown.
void TTvWorkForm::SelectPageCode(int code) {
    if (code == 2) {
        MainPageControl->setCurrentWidget(JournalSheet);
        return;
    }
    GridPageControl->setCurrentWidget(code == 1 ? QuerySheet : PatientSheet);
    MainPageControl->setCurrentWidget(ArchiveSheet);
}

void TTvWorkForm::LoadSettings() {
    TMlSettings* settings = Settings();
    // The stored page is clamped to 0..2, so 5 becomes 2 and -1 becomes 0.
    FStoredPage = qBound(0, settings->LastActivePage(), 2);
    settings->LoadFormPosition(WorkFormKey, this);
    // Before creation the page waits for DoCreate to apply it.
    if (FCreated)
        ApplyStoredPage();
}

void TTvWorkForm::ApplyStoredPage() { SelectPageCode(FStoredPage); }

void TTvWorkForm::SaveSettings() {
    TMlSettings* settings = Settings();
    settings->SetLastActivePage(ActivePageCode());
    settings->SaveFormPosition(WorkFormKey, this);
}

void TTvWorkForm::showEvent(QShowEvent* event) {
    TBuildForm::showEvent(event);
    // Holding Shift while the window appears keeps the current page and position instead of the
    // stored ones.
    if (FCreated && !IsShiftDown()) {
        ApplyStoredPage();
        Settings()->LoadFormPosition(WorkFormKey, this);
    }
    // The patient list is sorted by its first column each time the window is shown.
    PatientGrid->SetSortColumn(0);
    FitArchiveLater(this);
}

void TTvWorkForm::UpdateActions() {
    // Both menus start enabled. Only the search page disables them. A page other than the archive
    // and journal leaves the buttons without an action.
    FilesNewMenu->setEnabled(true);
    FilesDeleteMenu->setEnabled(true);
    QAction* newAction = nullptr;
    QAction* deleteAction = nullptr;
    if (MainPageControl->currentWidget() == ArchiveSheet) {
        if (GridPageControl->currentWidget() == QuerySheet) {
            FilesNewMenu->setEnabled(false);
            FilesDeleteMenu->setEnabled(false);
        } else {
            newAction = NewPatientAction;
            deleteAction = DeletePatientAction;
        }
    } else if (MainPageControl->currentWidget() == JournalSheet) {
        newAction = NewExaminationAction;
        deleteAction = DeleteExaminationAction;
    }
    // A menu that is disabled still lets its shortcuts through: the actions
    // follow it, so Ctrl+Shift+P does nothing on the search page either.
    for (QAction* action : {NewPatientAction, NewExaminationAction})
        action->setEnabled(FilesNewMenu->isEnabled());
    for (QAction* action : {DeleteExaminationAction})
        action->setEnabled(FilesDeleteMenu->isEnabled());
    // Deleting a patient also needs the current patient not to be the test patient.
    DeletePatientAction->setEnabled(FilesDeleteMenu->isEnabled() && !JournalData->IsTestPatient());
    SetButtonAction(NewButton, newAction);
    SetButtonAction(DeleteButton, deleteAction);
}

void TTvWorkForm::PostPending() { PostDataSets(JournalData, 0); }
void TTvWorkForm::RefreshPending() { RefreshDataSets(JournalData, 0); }

void TTvWorkForm::MainPageChanged() {
    if (!FCreated)
        return;
    // The list's columns are fitted after this change has been laid out.
    QTimer::singleShot(0, this, [this] { FitGrowingColumns(PatientGrid); });
    // Pending events other than user input are handled before the edits are posted.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Guarded([this] {
        PostIfEditing(JournalData->Patient);
        PostIfEditing(JournalData->Journal);
    });
    UpdateActions();
    if (MainPageControl->currentWidget() == JournalSheet)
        Guarded([this] {
            // Results marked stale are refreshed only when the journal page is shown.
            if (FResultsStale)
                RefreshResults();
            CheckRiskNotUsed();
        });
}

void TTvWorkForm::GridPageChanged() {
    if (!FCreated)
        return;
    // Coming back to the patient list runs QueryScrolled.
    if (GridPageControl->currentWidget() == PatientSheet)
        QueryScrolled();
    UpdateActions();
    FitArchiveLater(this);
}

void TTvWorkForm::PatientScrolled() {
    // A patient opened again tells its failure again; the same patient
    // shown again (a refresh) does not.
    TDataSet* patient = JournalData->Patient;
    // The key is the patient id and a slash. Example: patient 4 gives "4/", which a remembered
    // "42/..." does not start with, so the failure of patient 42 is not kept for patient 4.
    const QString shown = patient->Active() && !patient->IsEmpty()
                              ? patient->FieldByName(QStringLiteral("Patient id"))->AsString() + QLatin1Char('/')
                              : QString();
    if (shown.isEmpty() || !FToldCalcError.startsWith(shown))
        FToldCalcError.clear();
    RefreshAge();
    DeletePatientAction->setEnabled(!JournalData->IsTestPatient() && FilesDeleteMenu->isEnabled());
    // Enabled only when a handler is set and a patient row is shown.
    UpdateMedicalSystemAction->setEnabled(bool(WorkDialogs().UpdateMedicalSystem) && !shown.isEmpty());
}

void TTvWorkForm::DisplayHint(QObject*) {
    if (StatusBar)
        StatusBar->showMessage(LongHint(ApplicationHint()));
}

bool TTvWorkForm::eventFilter(QObject* watched, QEvent* event) {
    // The journal and result page filters go first; an event either one takes goes no further.
    if (JournalPageEvent(watched, event) || ResultPageEvent(watched, event))
        return true;
    if (watched == FirstNameEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        bool moved = false;
        // Only a plain Tab moves on; when no base value can take the focus, the Tab goes on as
        // usual.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier)
            Guarded([&] { moved = FocusFirstBaseValue(BaseGrid, JournalData->Base); });
        if (moved)
            return true;
    }
    if (event->type() == QEvent::FocusOut && isVisible()) {
        auto* focusEvent = static_cast<QFocusEvent*>(event);
        // Focus lost to a popup or to another window is not leaving, so the edit is not committed
        // then. The widget taking the focus is passed to the exit handlers.
        const bool leaving = focusEvent->reason() != Qt::PopupFocusReason && focusEvent->reason() != Qt::ActiveWindowFocusReason;
        QWidget* next = QApplication::focusWidget();
        if (leaving && watched == BirthDateEdit) {
            Guarded([&] { BirthDateEdit->UpdateRecord(); BirthDateExit(next); });
        } else if (leaving && watched == SequenceIdEdit) {
            Guarded([&] { SequenceIdEdit->UpdateRecord(); SequenceIdExit(next); });
        } else if (leaving && watched == AgeEdit) {
            Guarded([this] { AgeExit(); });
        }
    } else if (watched == QueryBirthDateEdit && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Printable characters other than digits and the date separator are refused with a beep;
        // keys without text pass.
        if (!text.isEmpty() && text[0].isPrint() && !text[0].isDigit() && text[0] != FormatSettings().DateSeparator) {
            QApplication::beep();
            return true;
        }
    } else if (watched == PatientGrid && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert &&
               static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // The list is not edited in place, but Insert still starts a patient
        // row by the journal's own rules.
        Guarded([this] { JournalData->Patient->Insert(); });
        return true;
    } else if (watched == QueryPanel && event->type() == QEvent::Resize) {
        PlaceQueryInputs();
    }
    return TBuildForm::eventFilter(watched, event);
}

void TTvWorkForm::changeEvent(QEvent* event) {
    TBuildForm::changeEvent(event);
    // Only the window becoming active, after creation, does this work.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !FCreated)
        return;
    // The value grids fill once their rows have been walked through.
    Guarded([this] {
        for (TDataSet* table : {static_cast<TDataSet*>(JournalData->Base), static_cast<TDataSet*>(JournalData->Exam)})
            if (table->Active() && !IsEditing(table)) {
                table->Last();
                table->First();
            }
    });
    // The tool bar's minimum width is 3 plus the size hint of each visible button, but never more
    // than the window. Example: two 40-pixel buttons give 83.
    int width = 3;
    for (QAction* action : ToolBar1->actions())
        if (action->isVisible())
            if (QWidget* button = ToolBar1->widgetForAction(action))
                width += button->sizeHint().width();
    ToolBar1->setMinimumWidth(qMin(width, this->width()));
    Guarded([this] {
        ShowAbsoluteRiskWarning();
        CheckRiskNotUsed();
    });
}

bool TTvWorkForm::event(QEvent* event) {
    // A menu item under the mouse tells its long hint this way.
    if (event->type() == QEvent::StatusTip && StatusBar) {
        StatusBar->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return TBuildForm::event(event);
}

void TTvWorkForm::resizeEvent(QResizeEvent* event) {
    TBuildForm::resizeEvent(event);
    // Inputs are placed at every resize; panel heights and the risk check wait for creation.
    PlaceQueryInputs();
    if (FCreated) {
        ArrangePanelHeights();
        Guarded([this] { CheckRiskNotUsed(); });
    }
}

void TTvWorkForm::keyPressEvent(QKeyEvent* event) {
    // The main window is left through Exit or its close box, never by Escape.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    TBuildForm::keyPressEvent(event);
}

// ---------------------------------------------------------------- closing

bool TTvWorkForm::HalfMadePatient() const {
    TDataSet* patient = JournalData->Patient;
    // True only for an inserted row whose birth date is still null.
    return patient->State() == TDataSetState::dsInsert && patient->FieldByName(QStringLiteral("Birth date"))->IsNull();
}

// Asked once: Yes drops the row never stored, No goes back to its birth
// date. Either way what was under way (leaving the patient) stops here.
void TTvWorkForm::KeepOrDiscardNewPatient() {
    if (!HalfMadePatient())
        return;
    // FKeepingNewPatient stops a second question while the deferred move to the birth date is
    // pending; that deferred call clears it.
    if (!FKeepingNewPatient) {
        if (AskYesNo(Tr(QStringLiteral("The new patient has no date of birth. Discard the patient?")), false)) {
            // Yes cancels the insert, then aborts like No, so the caller's operation still stops.
            JournalData->Patient->Cancel();
            throw EAbort();
        }
        FKeepingNewPatient = true;
        QTimer::singleShot(0, this, [this] {
            MainPageControl->setCurrentWidget(JournalSheet);
            BirthDateEdit->setFocus();
            FKeepingNewPatient = false;
        });
    }
    throw EAbort();
}

bool TTvWorkForm::CanClose() {
    TDataSet* patient = JournalData->Patient;
    // A birth date being typed is committed before closing is decided.
    if (BirthDateEdit->hasFocus())
        Guarded([this] { BirthDateEdit->UpdateRecord(); });
    // Guarded gives false for both answers, since both end with EAbort. Only a row still
    // half-made, after No, keeps the window open; after Yes closing goes on.
    if (HalfMadePatient() && !Guarded([this] { KeepOrDiscardNewPatient(); }) && HalfMadePatient())
        return false;
    const bool hasPatient = patient->State() == TDataSetState::dsInsert || !patient->IsEmpty();
    // Any current patient without a birth date, new or stored, blocks closing with a warning.
    if (hasPatient && patient->FieldByName(QStringLiteral("Birth date"))->IsNull()) {
        MessageDlg(Tr(QStringLiteral("Date of birth missing.")), TMsgDlgType::mtWarning, mbOK, mbOK);
        return false;
    }
    bool posted = true;
    Guarded([&] {
        // posted becomes true only when every post returns; a refused post leaves it false, and
        // Guarded shows the message.
        posted = false;
        for (TDataSet* table : {static_cast<TDataSet*>(JournalData->Patient), static_cast<TDataSet*>(JournalData->Journal),
                                static_cast<TDataSet*>(JournalData->Exam), static_cast<TDataSet*>(JournalData->Base)})
            PostIfEditing(table);
        posted = true;
    });
    // An edit the store refused stays open for the user to mend: the
    // window does not go and take it along.
    return posted;
}

void TTvWorkForm::done(int result) {
    // Closing goes through only when CanClose agrees.
    if (!CanClose())
        return;
    TBuildForm::done(result);
}

// ---------------------------------------------------------------- patients and examinations

void TTvWorkForm::ShowJournalPage() {
    MainPageControl->setCurrentWidget(JournalSheet);
    UpdateActions();
    // The journal is switched to its page, and the actions are set for it.
    SetJournalVisible(true);
}

void TTvWorkForm::NewPatient() {
    ShowJournalPage();
    BirthDateEdit->setFocus();
    // The birth date gets focus both before and after Insert, so the new row opens on that edit.
    ShowTestPatientState(false);
    JournalData->SetDiabetes(false);
    JournalData->Patient->Insert();
    BirthDateEdit->setFocus();
    // 5. Without a birth date there is no age to calculate for.
    if (CalculateData)
        CalcFailed();
}

void TTvWorkForm::NewExamination() {
    TDataSet* patient = JournalData->Patient;
    // A name still being typed belongs to the patient the examination is for.
    if (auto* edit = qobject_cast<TWorkDBEdit*>(QApplication::focusWidget()); edit && edit->parentWidget() == PatientPanel)
        edit->UpdateRecord();
    // A patient being edited is posted first; an id below 1 means no patient is stored to attach
    // the examination to.
    if (patient->State() == TDataSetState::dsEdit)
        patient->Post();
    if (patient->FieldByName(QStringLiteral("Patient id"))->AsInteger() < 1) {
        MessageDlg(Tr(QStringLiteral("Please fill out patient information before creating new examination!")),
                   TMsgDlgType::mtWarning, mbOK, mbOK);
        return;
    }
    ShowJournalPage();
    DateEdit->setFocus();
    // The journal page is shown and the date edit focused before the new examination row starts.
    JournalData->Journal->Insert();
}

void TTvWorkForm::DeletePatient() {
    TDataSet* patient = JournalData->Patient;
    // With no stored patient and no row being inserted there is nothing to delete.
    if (patient->IsEmpty() && patient->State() != TDataSetState::dsInsert)
        return;
    // The action can be reached by its shortcut whatever the button shows.
    if (JournalData->IsTestPatient())
        return;
    // Only an answer of 6 from the question goes on; any other value leaves the patient.
    if (Settings()->AskPatientDelete(patient->FieldByName(QStringLiteral("FullName"))->AsString()) != 6)
        return;
    if (patient->State() == TDataSetState::dsInsert) {
        // Cancel, not Delete: the inserted row was never stored.
        patient->Cancel(); // a row never stored is discarded
        return;
    }
    PostIfEditing(patient);
    patient->Delete();
}

void TTvWorkForm::DeleteExamination() {
    TDataSet* journal = JournalData->Journal;
    // An empty journal has nothing to delete; as for patients, only an answer of 6 deletes the
    // examination.
    if (journal->IsEmpty())
        return;
    if (Settings()->AskJournalDelete(journal->FieldByName(QStringLiteral("Date"))->AsDateTime()) != 6)
        return;
    journal->Delete();
}
