// The work window's result pages: the prediction box, the charts of the
// absolute risk, the progress over the examinations, the advice texts and
// the drugs ticked for the examination. Every journal change recalculates;
// the page shown is drawn again from the calculation's results.
#include "TvWorkFM.h"
#include "TvWorkFMParts.h"

#include "BuildMediatorDM.h"
#include "BvArranger.h"
#include "BvUtils.h"
#include "ChartWrap.h"
#include "Conversions.h"
#include "DBTables.h"
#include "Edition.h"
#include "MorlenSettings.h"
#include "MorlenTables.h"
#include "ScopeExit.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"

#include <QApplication>
#include <QBarSet>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <algorithm>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QTableWidget>
#include <QToolButton>
#include <QValueAxis>

using namespace WorkForm;

namespace {
// The dynamic property holding the compose id on the group and advice buttons; RefreshResults
// reads it to evaluate the last advice button again.
const char* ComposeIdProperty = "composeId";
// Set on the progress factor buttons; RefreshProgressChart matches it to ChartWrap->ProgressRiskId
// to find the axis title.
const char* RiskIdProperty = "progressRiskId";
// The group number a bar arranger button's compose evaluates to; ShowGroup checks the button whose
// number equals the calculated group.
const char* GroupProperty = "group";

QList<QToolButton*> ArrangerButtons(TBvArranger* arranger) {
    // Direct children only, so widgets nested deeper in the contents are not counted, and the
    // goals check box is left out because it is no QToolButton.
    return arranger->Contents()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
}

// The colour of information panels (the hover panel, the warnings).
QString InfoStyle() {
    // palette() references take the widget's current tooltip colours, so the panels follow the
    // platform's colour scheme.
    return QStringLiteral("background-color: palette(tooltip-base); color: palette(tooltip-text); padding: 2px;");
}

QChartView* NewChartView(const QString& name, QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(120);
    return view;
}

// Shows a new chart in the view; the one it replaces goes.
void ShowChart(QChartView* view, QChart* chart) {
    // setChart releases the view's ownership of the previous chart, so it is deleted after the
    // swap; deleting it also frees the series it holds, and the view never shows a deleted chart.
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

// A composed text in the memo's line breaks: its CR LF and lone CR end lines too.
QString MemoText(QString text) {
    // CR LF is replaced first, so "a\r\nb\rc" becomes "a\nb\nc" instead of "a\n\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The distance from a point to a segment, in pixels.
double SegmentDistance(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    // The projection is clamped to the segment's ends: with a = (0,0), b = (10,0) and p = (15,3),
    // t is 1.5 clamped to 1, the nearest point is (10,0) and the distance is about 5.83. A segment
    // of zero length measures from a.
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}
} // namespace

// ---------------------------------------------------------------- creation

void TTvWorkForm::CreateResultArea(QBoxLayout* page) {
    auto* area = new QVBoxLayout;
    // Stretch 2 against the left half's 1, so the results take two thirds of the width.
    page->addLayout(area, 2);

    auto* top = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Prediction in years"), JournalSheet);
    PredictionComboBox = new QComboBox(JournalSheet);
    PredictionComboBox->setObjectName(QStringLiteral("PredictionComboBox"));
    PredictionComboBox->setEditable(true);
    PredictionComboBox->setInsertPolicy(QComboBox::NoInsert);
    // The line edit's key presses go to ResultPageEvent, which refuses all printable characters
    // but digits.
    PredictionComboBox->lineEdit()->installEventFilter(this);
    caption->setBuddy(PredictionComboBox);
    // A text that is not a number also converts to 0. FCreated keeps the filling of the list
    // during setup from recalculating.
    connect(PredictionComboBox, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (FCreated)
            Guarded([this, text] { ChangePredictionYears(text.isEmpty() ? 0 : text.toInt()); });
    });
    top->addWidget(caption);
    top->addWidget(PredictionComboBox);
    top->addStretch(1);
    area->addLayout(top);

    // MainNotebook switches between the charts and InfoPage; CalcError, CalcFailed and
    // CalcSucceeded choose the page.
    MainNotebook = new QStackedWidget(JournalSheet);
    MainNotebook->setObjectName(QStringLiteral("MainNotebook"));
    area->addWidget(MainNotebook, 1);

    DataChartPage = new QWidget(MainNotebook);
    DataChartPage->setObjectName(QStringLiteral("DataChartPage"));
    auto* data = new QVBoxLayout(DataChartPage);
    data->setContentsMargins(0, 0, 0, 0);
    ChartPageControl = new QTabWidget(DataChartPage);
    ChartPageControl->setObjectName(QStringLiteral("ChartPageControl"));
    ChartPageControl->setTabPosition(QTabWidget::South);
    data->addWidget(ChartPageControl);
    MainNotebook->addWidget(DataChartPage);

    InfoPage = new QWidget(MainNotebook);
    InfoPage->setObjectName(QStringLiteral("InfoPage"));
    auto* info = new QVBoxLayout(InfoPage);
    info->setContentsMargins(30, 30, 30, 30);
    InfoLabel = new QLabel(InfoPage);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setAlignment(Qt::AlignCenter);
    InfoLabel->setWordWrap(true);
    info->addWidget(InfoLabel);
    MainNotebook->addWidget(InfoPage);

    ChartSheet = CreateChartSheet();
    ChartPageControl->addTab(ChartSheet, QStringLiteral("Charts"));
    ProgressSheet = CreateProgressSheet();
    ChartPageControl->addTab(ProgressSheet, QStringLiteral("Progress"));
    InterventionSheet = CreateAdviceSheet(QStringLiteral("Intervention"), InterventionArranger, InterventionMemo);
    ChartPageControl->addTab(InterventionSheet, QStringLiteral("Intervention"));
    ChartPageControl->setTabToolTip(ChartPageControl->indexOf(InterventionSheet), QStringLiteral("Personal health advice"));
    GuidelineSheet = CreateAdviceSheet(QStringLiteral("Guideline"), GuidelineArranger, GuidelineMemo);
    ChartPageControl->addTab(GuidelineSheet, QStringLiteral("Guidelines"));
    TreatmentSheet = CreateTreatmentSheet();
    ChartPageControl->addTab(TreatmentSheet, QStringLiteral("Behandling"));
    // Changing tabs draws the newly shown page from the current results.
    connect(ChartPageControl, &QTabWidget::currentChanged, this, [this] {
        if (FCreated)
            Guarded([this] { RefreshResults(); });
    });
}

TBvArranger* TTvWorkForm::NewArranger(const QString& name, QWidget* parent) {
    auto* arranger = new TBvArranger(parent);
    arranger->setObjectName(name);
    arranger->setFrameShape(QFrame::NoFrame);
    arranger->Data()->SetWidth(ItemWidth);
    arranger->Data()->SetHeight(Scaled(25));
    arranger->Data()->SetFixed(false);
    arranger->setFixedHeight(Scaled(28));
    // Its height follows its rows (FitArrangerHeight): no scroll bar is needed.
    arranger->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    arranger->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    arranger->installEventFilter(this);
    return arranger;
}

QWidget* TTvWorkForm::CreateChartSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("ChartSheet"));
    auto* layout = new QVBoxLayout(sheet);

    ChartButtonPanel = new QWidget(sheet);
    ChartButtonPanel->setObjectName(QStringLiteral("ChartButtonPanel"));
    auto* buttons = new QHBoxLayout(ChartButtonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    ChartKindGroup = new QButtonGroup(this);
    // The ids 0, 1 and 2 are the indices of the ChartNotebook pages added below in the same order:
    // the bar page, PieChart and NumberGrid.
    const auto kindButton = [&](const QString& name, const QString& caption, int tag) {
        auto* button = new QToolButton(ChartButtonPanel);
        button->setObjectName(name);
        button->setText(caption);
        button->setCheckable(true);
        ChartKindGroup->addButton(button, tag);
        buttons->addWidget(button);
        return button;
    };
    btnBarChart = kindButton(QStringLiteral("btnBarChart"), QStringLiteral("Bars"), 0);
    btnPieChart = kindButton(QStringLiteral("btnPieChart"), QStringLiteral("Pie"), 1);
    btnNumberChart = kindButton(QStringLiteral("btnNumberChart"), QStringLiteral("Numbers"), 2);
    btnBarChart->setChecked(true);
    // idClicked is emitted only for a click, so checking a button in code does not switch the
    // page.
    connect(ChartKindGroup, &QButtonGroup::idClicked, this, [this](int kind) {
        ChartNotebook->setCurrentIndex(kind);
        Guarded([this] { RefreshResults(); });
    });
    BarArranger = NewArranger(QStringLiteral("BarArranger"), ChartButtonPanel);
    // Its own width decides the rows of its buttons.
    BarArranger->setProperty("tag", 1);
    buttons->addWidget(BarArranger, 1);
    layout->addWidget(ChartButtonPanel);

    ChartNotebook = new QStackedWidget(sheet);
    ChartNotebook->setObjectName(QStringLiteral("ChartNotebook"));
    layout->addWidget(ChartNotebook, 1);

    // The bars with their scale and the NNT above them.
    auto* barPage = new QWidget(ChartNotebook);
    auto* barLayout = new QVBoxLayout(barPage);
    barLayout->setContentsMargins(0, 0, 0, 0);
    auto* scales = new QHBoxLayout;
    // The ids 10, 50 and 100 are the axis maximum in percent that ScaleButtonClicked and
    // RefreshBarChart set.
    auto* scaleGroup = new QButtonGroup(barPage);
    const auto scaleButton = [&](const QString& name, const QString& caption, int tag, const QString& hint) {
        auto* button = new QRadioButton(caption, barPage);
        button->setObjectName(name);
        button->setToolTip(hint);
        scaleGroup->addButton(button, tag);
        scales->addWidget(button);
        return button;
    };
    Scale10 = scaleButton(QStringLiteral("Scale10"), QStringLiteral("0-10%"), 10, QStringLiteral("Shows the scale from 0-10%"));
    Scale50 = scaleButton(QStringLiteral("Scale50"), QStringLiteral("0-50%"), 50, QString());
    Scale100 = scaleButton(QStringLiteral("Scale100"), QStringLiteral("0-100%"), 100, QString());
    Scale100->setChecked(true);
    // Checking a button, by hand or by the automatic rule, sets the scale.
    connect(scaleGroup, &QButtonGroup::idToggled, this, [this](int scale, bool on) {
        if (on)
            ScaleButtonClicked(scale);
    });
    scales->addStretch(1);
    auto* nnt = new QLabel(QStringLiteral("NNT"), barPage);
    nnt->setToolTip(QStringLiteral("Numbers needed to treat to prevent one event in ten years."));
    NNTIndicatorLabel = new QLabel(barPage);
    NNTIndicatorLabel->setObjectName(QStringLiteral("NNTIndicatorLabel"));
    NNTIndicatorLabel->setMinimumWidth(Scaled(40));
    QFont bold = NNTIndicatorLabel->font();
    bold.setBold(true);
    NNTIndicatorLabel->setFont(bold);
    scales->addWidget(nnt);
    scales->addWidget(NNTIndicatorLabel);
    barLayout->addLayout(scales);

    // The labels lie over the plot: the warnings at the top, the test
    // patient's mark in the middle.
    auto* plot = new QWidget(barPage);
    // A one-column grid used as an overlay: the chart spans three rows, the warnings sit at the
    // top of the first row and the test patient's mark in the middle row, both drawn over the
    // chart.
    auto* stack = new QGridLayout(plot);
    stack->setContentsMargins(0, 0, 0, 0);
    BarChart = NewChartView(QStringLiteral("BarChart"), plot);
    BarChart->setMouseTracking(true);
    // The viewport's Leave event lets ResultPageEvent remove the hover panel.
    BarChart->viewport()->installEventFilter(this);
    stack->addWidget(BarChart, 0, 0, 3, 1);
    const auto overLabel = [&](const QString& name) {
        auto* label = new QLabel(plot);
        label->setObjectName(name);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(InfoStyle());
        label->hide();
        return label;
    };
    WarningLabel = overLabel(QStringLiteral("WarningLabel"));
    NotUsedWarningLabel = overLabel(QStringLiteral("NotUsedWarningLabel"));
    auto* warnings = new QVBoxLayout;
    warnings->setContentsMargins(Scaled(8), Scaled(8), Scaled(8), 0);
    warnings->addWidget(WarningLabel);
    warnings->addWidget(NotUsedWarningLabel);
    stack->addLayout(warnings, 0, 0, Qt::AlignTop);
    TestPatientLabel = new QLabel(QStringLiteral("Test patient"), plot);
    TestPatientLabel->setObjectName(QStringLiteral("TestPatientLabel"));
    TestPatientLabel->setAlignment(Qt::AlignCenter);
    TestPatientLabel->setWordWrap(true);
    TestPatientLabel->setMaximumHeight(Scaled(45));
    TestPatientLabel->setStyleSheet(QStringLiteral("color: rgba(160, 0, 0, 170); font-weight: bold;"));
    // Clicks and hovers pass through the mark to the chart below.
    TestPatientLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    TestPatientLabel->hide();
    stack->addWidget(TestPatientLabel, 1, 0, Qt::AlignCenter);
    barLayout->addWidget(plot, 1);
    ChartNotebook->addWidget(barPage);

    PieChart = NewChartView(QStringLiteral("PieChart"), ChartNotebook);
    ChartNotebook->addWidget(PieChart);

    NumberGrid = new QTableWidget(ChartNotebook);
    NumberGrid->setObjectName(QStringLiteral("NumberGrid"));
    NumberGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NumberGrid->horizontalHeader()->hide();
    NumberGrid->verticalHeader()->hide();
    NumberGrid->horizontalHeader()->setDefaultSectionSize(Scaled(100));
    NumberGrid->verticalHeader()->setDefaultSectionSize(Scaled(24));
    NumberGrid->setWordWrap(true);
    ChartNotebook->addWidget(NumberGrid);
    return sheet;
}

QWidget* TTvWorkForm::CreateProgressSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("ProgressSheet"));
    auto* layout = new QVBoxLayout(sheet);
    ProgressArranger = NewArranger(QStringLiteral("ProgressArranger"), sheet);
    layout->addWidget(ProgressArranger);
    ProgressChart = NewChartView(QStringLiteral("ProgressChart"), sheet);
    // ResultPageEvent turns a right click on the viewport into a move to an examination.
    ProgressChart->viewport()->installEventFilter(this);
    layout->addWidget(ProgressChart, 3);
    auto* caption = new QLabel(QStringLiteral("Doctors comments"), sheet);
    Memo = new QPlainTextEdit(sheet);
    Memo->setObjectName(QStringLiteral("Memo"));
    // Focus-out of the comment is caught in ResultPageEvent to store it.
    Memo->installEventFilter(this);
    caption->setBuddy(Memo);
    layout->addWidget(caption);
    layout->addWidget(Memo, 1);
    return sheet;
}

// The arranger and the memo are handed back through the reference parameters, so each caller fills
// its own members.
QWidget* TTvWorkForm::CreateAdviceSheet(const QString& name, TBvArranger*& arranger, QPlainTextEdit*& memo) {
    auto* sheet = new QWidget;
    sheet->setObjectName(name + QStringLiteral("Sheet"));
    auto* layout = new QVBoxLayout(sheet);
    arranger = NewArranger(name + QStringLiteral("Arranger"), sheet);
    layout->addWidget(arranger);
    memo = new QPlainTextEdit(sheet);
    memo->setObjectName(name + QStringLiteral("Memo"));
    memo->setReadOnly(true);
    layout->addWidget(memo, 1);
    return sheet;
}

QWidget* TTvWorkForm::CreateTreatmentSheet() {
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("TreatmentSheet"));
    auto* layout = new QGridLayout(sheet);
    DBGroupName = new QLabel(sheet);
    DBGroupName->setObjectName(QStringLiteral("DBGroupName"));
    DBGroupComboBox = new QComboBox(sheet);
    DBGroupComboBox->setObjectName(QStringLiteral("DBGroupComboBox"));
    DBGroupName->setBuddy(DBGroupComboBox);
    DBItemName = new QLabel(sheet);
    DBItemName->setObjectName(QStringLiteral("DBItemName"));
    DrugsCheckListBox = new QListWidget(sheet);
    DrugsCheckListBox->setObjectName(QStringLiteral("DrugsCheckListBox"));
    DBItemName->setBuddy(DrugsCheckListBox);
    layout->addWidget(DBGroupName, 0, 0);
    layout->addWidget(DBGroupComboBox, 0, 1);
    layout->addWidget(DBItemName, 1, 0, 1, 2);
    layout->addWidget(DrugsCheckListBox, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);
    // The item data holds the group's ID; locating it moves the Group table, and RefreshDrugList
    // then queries the drugs of the group now current.
    connect(DBGroupComboBox, &QComboBox::activated, this, [this](int index) {
        Guarded([this, index] {
            JournalData->Group->Locate(QStringLiteral("ID"), DBGroupComboBox->itemData(index));
            RefreshDrugList();
        });
    });
    connect(DrugsCheckListBox, &QListWidget::itemChanged, this, [this] {
        // RefreshDrugList sets Busy while it fills the list, so the check states it sets are not
        // saved back; a tick by the user is saved and the list rebuilt.
        if (!Busy)
            Guarded([this] {
                SaveDrugTicks();
                RefreshDrugList();
            });
    });
    return sheet;
}

// ---------------------------------------------------------------- results

int TTvWorkForm::ChartKind() const {
    const int kind = ChartKindGroup->checkedId();
    // With no button checked the id is -1 and the bars are shown.
    return kind < 0 ? 0 : kind;
}

void TTvWorkForm::RefreshResults() {
    if (!ChartWrap)
        return;
    // Moving through the archive draws nothing: the page is drawn when shown.
    FResultsStale = MainPageControl->currentWidget() != JournalSheet;
    if (FResultsStale)
        return;
    QWidget* page = ChartPageControl->currentWidget();
    if (page == ChartSheet) {
        switch (ChartKind()) {
        case 1:
            RefreshPieChart();
            break;
        case 2:
            ChartWrap->FillNumberGrid(NumberGrid);
            // A heading with its unit wraps rather than being cut.
            NumberGrid->resizeRowToContents(0);
            break;
        default:
            RefreshBarChart();
        }
    } else if (page == ProgressSheet) {
        RefreshProgressChart();
    } else if (page == InterventionSheet) {
        if (LastInterventionButton)
            AdviceButtonClicked(LastInterventionButton, LastInterventionButton->property(ComposeIdProperty).toInt(),
                                InterventionMemo);
    } else if (page == GuidelineSheet) {
        if (LastGuidelineButton)
            AdviceButtonClicked(LastGuidelineButton, LastGuidelineButton->property(ComposeIdProperty).toInt(),
                                GuidelineMemo);
    }
}

void TTvWorkForm::RefreshBarChart() {
    ChartWrap->NNTText(NNTIndicatorLabel);
    QBarSet examination{QString()};
    QBarSet treatment{QString()};
    ChartWrap->FillBars(&examination, &treatment);
    QChart* chart = ChartLook::BarChart(&examination, &treatment);
    chart->setTitle(CountryData->PredictionTitle());
    // The first vertical axis runs from 0 to FScale with a tick every 5 from 0, so scale 10 gives
    // ticks at 0, 5 and 10.
    if (QValueAxis* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0))) {
        axis->setRange(0, FScale);
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        axis->setTickInterval(5);
    }
    ShowChart(BarChart, chart);
    // Every bar set of each stacked series gets a hover handler; index 0 is captioned with the
    // examination title, index 1 with the treatment title, and any other index with an empty
    // caption.
    for (QAbstractSeries* series : chart->series())
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series))
            for (QBarSet* set : bars->barSets()) {
                const QStringList captions{CountryData->ExaminationTitle(), CountryData->TreatmentTitle()};
                connect(set, &QBarSet::hovered, this, [this, set, captions](bool inside, int index) {
                    ShowBarHover(inside, captions.value(index), set->at(index));
                });
            }
    // Runs after the new chart is shown, so a scale picked here sets the range of its axis.
    ApplyAutomaticScale();
}

// A bar above the chosen scale picks the scale that shows it, unless the
// scale was just chosen by hand.
void TTvWorkForm::ApplyAutomaticScale() {
    if (!ScaleClicked && CalculateData) {
        const double top = std::max(CalculateData->ExaminationRisk, CalculateData->TreatmentRisk);
        // With FScale 10 and a highest risk of 12 the 0-50% button is checked; its toggle runs
        // ScaleButtonClicked, which sets FScale and the axis.
        if (top > FScale)
            ChooseScale(top);
    }
    // Reset, so that only the repaint right after a choice by hand skips the rule.
    ScaleClicked = false;
}

void TTvWorkForm::ScaleButtonClicked(int scale) {
    ScaleClicked = true;
    FScale = scale;
    if (QChart* chart = BarChart->chart())
        if (QValueAxis* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0)))
            axis->setRange(0, scale);
    // The repaint after a scale chosen by hand keeps it.
    ApplyAutomaticScale();
}

void TTvWorkForm::ChooseScale(double value) {
    // Below 10 gives 0-10%, from 10 to below 50 gives 0-50% and anything else 0-100%: 7 picks
    // Scale10, 10 or 12 pick Scale50, 55 picks Scale100.
    QRadioButton* button = 10 > value ? Scale10 : value < 50 ? Scale50 : Scale100;
    button->setChecked(true);
}

int TTvWorkForm::ChartScale() const { return FScale; }

void TTvWorkForm::RefreshPieChart() {
    // The pie's data is collected before the series is filled from it.
    ChartWrap->CollectPie();
    auto* series = new QPieSeries;
    ChartWrap->FillPie(series);
    ShowChart(PieChart, ChartLook::PieChart(series));
}

void TTvWorkForm::RefreshProgressChart() {
    // The progress data is collected before the two lines are filled from it.
    ChartWrap->CollectProgress();
    auto* examination = new QLineSeries;
    examination->setObjectName(QStringLiteral("ProgressExamination"));
    auto* treatment = new QLineSeries;
    treatment->setObjectName(QStringLiteral("ProgressTreatment"));
    ChartWrap->FillProgress(examination, treatment);
    // One factor is shown in its own unit, named by its button; the risk in percent.
    QString axisTitle = QStringLiteral("%");
    if (ChartWrap->SingleRisk)
        for (QToolButton* button : ArrangerButtons(ProgressArranger))
            if (button->property(RiskIdProperty).toInt() == ChartWrap->ProgressRiskId)
                axisTitle = button->text();
    QChart* chart = ChartLook::ProgressChart(examination, treatment, axisTitle);
    // The lines the chart did not take are the window's to free.
    for (QLineSeries* line : {examination, treatment})
        if (!line->chart())
            line->setParent(chart);
    // The axis is scaled after the chart has taken the lines and before it is shown.
    ChartWrap->ScaleProgressAxis(chart);
    ShowChart(ProgressChart, chart);
}

void TTvWorkForm::ShowBarHover(bool inside, const QString& caption, double value) {
    if (!inside) {
        delete FHoverPanel;
        return;
    }
    if (!FHoverPanel) {
        // A top-level tooltip window without a parent, so it floats over other widgets; it is made
        // once and reused for every hover until it is deleted.
        FHoverPanel = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
        FHoverPanel->setObjectName(QStringLiteral("BarHoverPanel"));
        FHoverPanel->setAlignment(Qt::AlignCenter);
        FHoverPanel->setStyleSheet(QStringLiteral("background-color: palette(tooltip-base); color: palette(tooltip-text);"));
        FHoverPanel->setAttribute(Qt::WA_DeleteOnClose);
    }
    FHoverPanel->setText(caption + QLatin1Char(' ') + QString::number(Round(value)) + QStringLiteral("%"));
    const QSize text = FHoverPanel->fontMetrics().size(0, FHoverPanel->text());
    FHoverPanel->resize(text + QSize(8, 8));
    // The panel is placed 25 pixels above and to the left of the cursor, sized to its text plus 8
    // pixels each way.
    FHoverPanel->move(QCursor::pos() - QPoint(25, 25));
    FHoverPanel->show();
}

// ---------------------------------------------------------------- calculation

// The Age box names the ages the model covers for the period shown, not a
// fixed range: SCORE2 starts at 40, a period of 5 years ends later.
void TTvWorkForm::ShowAgeHint() {
    int low = 0, high = 0;
    // AgeRange fills both bounds, which start at zero.
    CalculateData->AgeRange(low, high);
    AgeEdit->setToolTip(FormatText(Tr(QStringLiteral("Age has to be between %s and %s years")),
                                   {QString::number(low), QString::number(high)}));
}

void TTvWorkForm::CalcSucceeded() {
    // Printing is offered only when a print dialog is registered in WorkDialogs.
    PrintAction->setEnabled(bool(WorkDialogs().Print));
    ShowAgeHint();
    ShowGroup();
    // Returns to the page that a failure replaced with InfoPage; clearing it lets the next failure
    // remember its own page.
    if (ReturnPage) {
        MainNotebook->setCurrentWidget(ReturnPage);
        ReturnPage = nullptr;
    }
    // The absolute risk warning is shown only while the window is visible and built.
    if (isVisible() && FCreated)
        ShowAbsoluteRiskWarning();
    // The Diabetes edition calculates every age; its age warning goes once
    // the age is inside the model's range again.
    if (IsDiabetesEdition())
        WarningLabel->hide();
}

void TTvWorkForm::CalcFailed() {
    PrintAction->setEnabled(false);
    if (!ReturnPage)
        ReturnPage = MainNotebook->currentWidget();
    ShowAgeHint();
    int low = 0, high = 0;
    CalculateData->AgeRange(low, high);
    // Without a patient, or a patient of a fitting age without an
    // examination, the age message would send the doctor looking for a
    // wrong birth date: the page says what is missing instead.
    const int age = JournalData->GetAge();
    TDataSet* patient = JournalData->Patient;
    TDataSet* journal = JournalData->Journal;
    QString missing;
    // The checks run in order: no patient, then an age in range without an examination, then the
    // model's own reason, and only last the age range message.
    if (patient->IsEmpty() && patient->State() != TDataSetState::dsInsert)
        missing = QStringLiteral("Choose a patient in the archive, or create one with New patient.");
    else if (age >= low && age <= high && journal->Active() && journal->IsEmpty() &&
             journal->State() != TDataSetState::dsInsert)
        missing = QStringLiteral("The risk is calculated once the patient has an examination.");
    if (!missing.isEmpty()) {
        InfoLabel->setText(Tr(missing));
        MainNotebook->setCurrentWidget(InfoPage);
        return;
    }
    if (!CalculateData->NotCalculatedReason.isEmpty()) {
        // The model's fault, in every edition: no risk is shown.
        InfoLabel->setText(CalculateData->NotCalculatedReason);
        MainNotebook->setCurrentWidget(InfoPage);
        return;
    }
    // The country's age message is filled with the low and high bound of the range.
    ShowCalculationInfo(FormatText(CountryData->AgeRangeMessage(), {QString::number(low), QString::number(high)}));
}

void TTvWorkForm::ShowCalculationInfo(const QString& text) {
    // The Diabetes edition keeps its charts and lays this fixed warning over them; the other
    // editions replace the charts with the info page.
    if (IsDiabetesEdition()) {
        WarningLabel->setText(QStringLiteral("Risikoberegning i dette aldersinterval er usikker!"));
        WarningLabel->show();
        return;
    }
    InfoLabel->setText(text);
    MainNotebook->setCurrentWidget(InfoPage);
}

void TTvWorkForm::ChangePredictionYears(int years) {
    const QString text = QString::number(years);
    if (PredictionComboBox->currentText() != text) {
        // Blocked so that setting the text does not emit currentTextChanged and call this method
        // again.
        const QSignalBlocker block(PredictionComboBox);
        PredictionComboBox->setEditText(text);
    }
    if (!CalculateData)
        return;
    CalculateData->SetPredictionYears(years);
    CalculateData->Recalculate();
    // The results are drawn only when the recalculation succeeded.
    if (CalculateData->Calculated)
        RefreshResults();
}

void TTvWorkForm::FillPredictionChoices() {
    QStringList choices;
    CalculateData->PredictionChoices(choices);
    // Blocked so that filling the list does not set the years through currentTextChanged.
    const QSignalBlocker block(PredictionComboBox);
    PredictionComboBox->clear();
    PredictionComboBox->addItems(choices);
}

// ---------------------------------------------------------------- buttons

void TTvWorkForm::ClearArranger(TBvArranger* arranger) {
    // Deletes every direct child of the contents, the goals check box included; the button groups
    // are found at any depth below the arranger.
    for (QWidget* child : arranger->Contents()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete child;
    for (QButtonGroup* group : arranger->findChildren<QButtonGroup*>())
        delete group;
}

QToolButton* TTvWorkForm::AddArrangerButton(TBvArranger* arranger, QButtonGroup* group, const QString& caption) {
    auto* button = new QToolButton(arranger->Contents());
    button->setText(caption);
    button->setToolTip(caption);
    button->setCheckable(true);
    // Flat or raised buttons according to the settings.
    button->setAutoRaise(Settings()->UseFlatButtons());
    // Two pixels lower than the arranger's row height of Scaled(25).
    button->setFixedSize(ItemWidth, Scaled(25) - 2);
    group->addButton(button);
    // The contents widget may already be visible, and a child created under a visible parent stays
    // hidden until shown.
    button->show();
    return button;
}

void TTvWorkForm::AddComposeButtons(TBvArranger* arranger, int type,
                                    const std::function<void(QToolButton*, int)>& clicked) {
    auto* group = new QButtonGroup(arranger);
    TMlComposeTable* compose = CountryData->Compose;
    // The names are read into a list first, and the buttons are built only after the table's
    // filter is off.
    QVector<std::pair<int, QString>> texts;
    {
        compose->SetSelectType(type);
        // The scope guard turns the filter off on leaving the block, also when reading a row
        // throws.
        const TScopeExit unfiltered([compose] { compose->SetFiltered(false); });
        for (compose->First(); !compose->Eof(); compose->Next())
            texts.append({compose->FieldByName(QStringLiteral("Compose id"))->AsInteger(),
                          compose->FieldByName(QStringLiteral("Name"))->AsString()});
    }
    for (const auto& [id, name] : texts) {
        QToolButton* button = AddArrangerButton(arranger, group, name);
        button->setProperty(ComposeIdProperty, id);
        // The id is captured by value, so each button reports its own compose id.
        connect(button, &QToolButton::clicked, this, [clicked, button, id] { clicked(button, id); });
    }
}

void TTvWorkForm::RebuildResultButtons() {
    for (TBvArranger* arranger : {BarArranger, ProgressArranger, InterventionArranger, GuidelineArranger})
        ClearArranger(arranger);
    // The pointers are reset because the buttons they named were deleted; ProgressRiskId -1
    // selects no factor.
    LastInterventionButton = nullptr;
    LastGuidelineButton = nullptr;
    ChartWrap->ProgressRiskId = -1;

    AddComposeButtons(BarArranger, 1, [this](QToolButton*, int id) { Guarded([this, id] { GroupButtonClicked(id); }); });
    // Each group button knows its group, so the pressed one can follow the patient.
    for (QToolButton* button : ArrangerButtons(BarArranger))
        Guarded([this, button] {
            // Each button is guarded on its own: a compose that fails to evaluate leaves its
            // button without a group property, and ShowGroup then ignores it.
            button->setProperty(GroupProperty,
                                int(ExprRound(ChartWrap->EvaluateCompose(button->property(ComposeIdProperty).toInt()).ToNumber())));
        });

    // The treatable factors the model uses, then the absolute risk, then the goals' switch.
    auto* progressGroup = new QButtonGroup(ProgressArranger);
    TMlRiskTable* risks = CountryData->Risks;
    QVector<std::pair<int, QString>> factors;
    for (risks->First(); !risks->Eof(); risks->Next()) {
        // Only rows of group 1 that are visible and not obsolete become progress buttons.
        if (risks->FieldByName(QStringLiteral("Group"))->AsInteger() != 1 ||
            !risks->FieldByName(QStringLiteral("Visible"))->AsBoolean() ||
            risks->FieldByName(QStringLiteral("Obsolete"))->AsBoolean())
            continue;
        const int riskId = risks->FieldByName(QStringLiteral("Risk id"))->AsInteger();
        factors.append({riskId, risks->FieldByName(QStringLiteral("Locale name"))->AsString()});
    }
    for (const auto& [riskId, caption] : factors) {
        // The factors are gathered first and filtered by the calculation afterwards, so the Risks
        // table's walk ends before IsRiskEnabled is asked.
        if (!CalculateData->IsRiskEnabled(riskId))
            continue;
        QToolButton* button = AddArrangerButton(ProgressArranger, progressGroup, caption);
        button->setProperty(RiskIdProperty, riskId);
        connect(button, &QToolButton::clicked, this, [this, riskId] {
            // SingleRisk and the factor's id are set before the redraw reads them.
            ChartWrap->SingleRisk = true;
            ChartWrap->ProgressRiskId = riskId;
            Guarded([this] { RefreshResults(); });
        });
    }
    QToolButton* absolute = AddArrangerButton(ProgressArranger, progressGroup, CountryData->AbsoluteRiskTitle());
    absolute->setObjectName(QStringLiteral("AbsoluteRiskButton"));
    connect(absolute, &QToolButton::clicked, this, [this] {
        ChartWrap->SingleRisk = false;
        Guarded([this] { RefreshResults(); });
    });
    ShowGoalsCheck = new QCheckBox(QStringLiteral("Show treatment goals"), ProgressArranger->Contents());
    ShowGoalsCheck->setObjectName(QStringLiteral("ShowGoalsCheck"));
    ShowGoalsCheck->setChecked(ChartWrap->ShowGoals);
    ShowGoalsCheck->show();
    connect(ShowGoalsCheck, &QCheckBox::toggled, this, [this](bool on) {
        ChartWrap->ShowGoals = on;
        Guarded([this] { RefreshResults(); });
    });
    // Translated before the check box is measured, so its width fits the translated caption.
    TranslateForm();
    ShowGoalsCheck->setFixedWidth(qMax(ItemWidth, ShowGoalsCheck->sizeHint().width()));

    // A text that cannot be read is shown; the other buttons are still built.
    const auto advice = [this](TBvArranger* arranger, int type, QPlainTextEdit* memo) {
        // Each advice arranger is built in its own guard, so a failure in one leaves the other's
        // buttons intact.
        Guarded([this, arranger, type, memo] {
            AddComposeButtons(arranger, type, [this, memo](QToolButton* button, int id) {
                Guarded([this, button, id, memo] { AdviceButtonClicked(button, id, memo); });
            });
        });
    };
    advice(InterventionArranger, 2, InterventionMemo);
    advice(GuidelineArranger, 3, GuidelineMemo);

    // Each arranger starts on its first button; the group buttons show the
    // group of the patient, whose stored sex a rebuild never changes.
    for (TBvArranger* arranger : {ProgressArranger, InterventionArranger, GuidelineArranger}) {
        const QList<QToolButton*> buttons = ArrangerButtons(arranger);
        if (!buttons.isEmpty()) {
            buttons.first()->setChecked(true);
            // Checked first, so that click in the exclusive group leaves it checked; the click
            // runs the button's handler, which points the progress chart at that button's factor
            // or the risk, or fills the advice memo and remembers the button.
            buttons.first()->click();
        }
    }
    ShowGroup();
}

void TTvWorkForm::ShowGroup() {
    const int group = CalculateData->GetGroup();
    // Buttons whose group property is unset are skipped.
    for (QToolButton* button : ArrangerButtons(BarArranger))
        if (button->property(GroupProperty).isValid() && button->property(GroupProperty).toInt() == group)
            button->setChecked(true);
}

void TTvWorkForm::GroupButtonClicked(int composeId) {
    // The chosen button's compose is evaluated and rounded to the group number.
    const int group = int(ExprRound(ChartWrap->EvaluateCompose(composeId).ToNumber()));
    CalculateData->SetGroup(group);
    // The group is the patient's sex: stored with the patient, so the next
    // calculation, and the next consultation, take the same model.
    TDataSet* base = JournalData->Base;
    const int sexRiskId = CalculateData->RiskIdByName(QStringLiteral("Sex"));
    // The value is stored only for an existing patient, not one being inserted, with the base
    // table open and a row for the sex factor found.
    if (sexRiskId > 0 && base->Active() && !JournalData->Patient->IsEmpty() &&
        JournalData->Patient->State() != TDataSetState::dsInsert &&
        base->Locate(QStringLiteral("Risk id"), sexRiskId)) {
        TField* value = base->FieldByName(QStringLiteral("Examination"));
        // Written only when empty or different; an unchanged value falls through to the journal
        // change below.
        if (value->IsNull() || value->AsFloat() != group) {
            if (!IsEditing(base))
                base->Edit();
            value->SetAsFloat(group);
            base->Post(); // the post recalculates
            return;
        }
    }
    // With nothing to store, JournalChanged starts the recalculation instead of a post.
    JournalData->JournalChanged(nullptr);
}

void TTvWorkForm::AdviceButtonClicked(QAbstractButton* button, int composeId, QPlainTextEdit* memo) {
    // Remembered so that RefreshResults evaluates the same text again when the tab is shown.
    if (memo == InterventionMemo)
        LastInterventionButton = button;
    else
        LastGuidelineButton = button;
    memo->setPlainText(MemoText(ChartWrap->EvaluateCompose(composeId).ToText()));
}

// Each arranger is as high as the rows its buttons take at its width now,
// so that no button hides behind a scroll bar. A page that is not shown
// keeps the width it had when last laid out: each arranger is measured
// again when it is shown or resized (ResultPageEvent), not only here.
void TTvWorkForm::ArrangePanelHeights() {
    for (TBvArranger* arranger : {BarArranger, ProgressArranger, InterventionArranger, GuidelineArranger})
        FitArrangerHeight(arranger);
}

void TTvWorkForm::FitArrangerHeight(TBvArranger* arranger) {
    if (!arranger || arranger->width() <= 0)
        return;
    const int controls = int(arranger->Contents()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
    // Whole rows with one row at least: 7 controls in 3 columns give 6 / 3 + 1 = 3 rows, and 0
    // controls still give 1.
    const int rows = (qMax(controls, 1) - 1) / arranger->Columns() + 1;
    // Three rows make two extra row heights on top of the single-row height of Scaled(28).
    const int height = (rows - 1) * arranger->Data()->Height() + Scaled(28);
    if (arranger->height() != height)
        arranger->setFixedHeight(height);
}

// ---------------------------------------------------------------- progress and memo

void TTvWorkForm::GoToExamination(int index) {
    TDataSet* journal = JournalData->Journal;
    // A pending edit is posted first; the index counts from the first examination, so 0 selects
    // the first and 2 the third.
    PostIfEditing(journal);
    journal->First();
    journal->MoveBy(index);
}

void TTvWorkForm::ShowMemo() {
    // A comment being typed is not overwritten by its own row's redisplay.
    if (Memo->hasFocus() && Memo->document()->isModified())
        return;
    TDataSet* journal = JournalData->Journal;
    const QString text = journal->Active() && !journal->IsEmpty()
                             ? journal->FieldByName(QStringLiteral("Memo"))->AsString()
                             : QString();
    // Replaced only when different and with signals blocked, so the cursor is not reset by an
    // unchanged redisplay.
    if (Memo->toPlainText() != text) {
        const QSignalBlocker block(Memo);
        Memo->setPlainText(text);
    }
    // Without an examination the comment box is disabled and empty.
    Memo->setEnabled(journal->Active() && !journal->IsEmpty());
    // Cleared so that StoreMemo writes only after the doctor has changed the text.
    Memo->document()->setModified(false);
}

// The comment is kept with its examination as soon as it is left.
void TTvWorkForm::StoreMemo() {
    if (!Memo->document()->isModified())
        return;
    // Cleared first, so a comment that cannot be stored is not tried again at the next focus-out.
    Memo->document()->setModified(false);
    TDataSet* journal = JournalData->Journal;
    if (!journal->Active() || journal->IsEmpty())
        return;
    // Taken first: the row going into edit mode shows the stored comment again.
    const QString text = Memo->toPlainText();
    if (!IsEditing(journal))
        journal->Edit();
    journal->FieldByName(QStringLiteral("Memo"))->SetAsString(text);
    // The comment is posted at once rather than waiting for the examination's next post.
    journal->Post();
}

bool TTvWorkForm::ResultPageEvent(QObject* watched, QEvent* event) {
    // Both resize and show refit the arranger once the window is built; the event itself still
    // goes on.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && FCreated)
        if (auto* arranger = qobject_cast<TBvArranger*>(watched)) {
            FitArrangerHeight(arranger);
            return false;
        }
    if (watched == Memo && event->type() == QEvent::FocusOut) {
        Guarded([this] { StoreMemo(); });
        return false;
    }
    if (PredictionComboBox && watched == PredictionComboBox->lineEdit() && event->type() == QEvent::KeyPress) {
        // Only whole years can be typed.
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys without printable text, such as Backspace or the arrows, and digits pass; any other
        // printable character beeps and is swallowed.
        if (!text.isEmpty() && text[0].isPrint() && !text[0].isDigit()) {
            QApplication::beep();
            return true;
        }
        return false;
    }
    // Leaving the bar chart removes the hover panel, even if the bar set reported no leave.
    if (BarChart && watched == BarChart->viewport() && event->type() == QEvent::Leave) {
        delete FHoverPanel;
        return false;
    }
    if (ProgressChart && watched == ProgressChart->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // A right click on a point or a line of the progress makes that
        // examination the current one; elsewhere it does nothing.
        QChart* chart = ProgressChart->chart();
        if (!chart)
            return false;
        // The click is mapped from viewport to scene to chart coordinates, the space mapToPosition
        // uses for the points.
        const QPointF at = ProgressChart->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint());
        const QPointF inChart = chart->mapFromScene(at);
        const double reach = Scaled(6);
        for (QAbstractSeries* s : chart->series()) {
            auto* line = qobject_cast<QLineSeries*>(s);
            if (!line)
                continue;
            const QList<QPointF> points = line->points();
            // The point search keeps the closest point within reach; with <= a later point at an
            // equal distance wins.
            int nearest = -1;
            double best = reach;
            for (int i = 0; i < points.size(); ++i) {
                const QPointF p = chart->mapToPosition(points[i], line);
                if (const double d = std::hypot(p.x() - inChart.x(), p.y() - inChart.y()); d <= best) {
                    best = d;
                    nearest = i;
                }
            }
            // Segments are tried only when no point was near; the first segment within reach
            // selects whichever of its two ends lies nearer the click.
            for (int i = 0; nearest < 0 && i + 1 < points.size(); ++i) {
                const QPointF a = chart->mapToPosition(points[i], line);
                const QPointF b = chart->mapToPosition(points[i + 1], line);
                if (SegmentDistance(inChart, a, b) <= reach) {
                    const double da = std::hypot(a.x() - inChart.x(), a.y() - inChart.y());
                    const double db = std::hypot(b.x() - inChart.x(), b.y() - inChart.y());
                    nearest = da <= db ? i : i + 1;
                }
            }
            if (nearest >= 0) {
                Guarded([this, nearest] { GoToExamination(nearest); });
                // The click is consumed, so the chart view does not handle it as well.
                return true;
            }
        }
        return false;
    }
    return false;
}

// ---------------------------------------------------------------- treatment page

void TTvWorkForm::FillDrugGroups() {
    TDataSet* groups = JournalData->Group;
    // The current group's ID is remembered so that both the table cursor and the combo box can
    // return to it.
    const QVariant current = groups->Active() && !groups->IsEmpty() ? groups->FieldByName(QStringLiteral("ID"))->Value()
                                                                    : QVariant();
    const QSignalBlocker block(DBGroupComboBox);
    DBGroupComboBox->clear();
    {
        const TDisableControlsScope quiet(groups);
        // The catalogue's names are the dictionary's texts: shown in the user's
        // language, in the order of the names shown.
        QList<QPair<QString, QVariant>> shown;
        for (groups->First(); !groups->Eof(); groups->Next())
            shown.append({Tr(groups->FieldByName(QStringLiteral("Name"))->AsString()),
                          groups->FieldByName(QStringLiteral("ID"))->Value()});
        // A stable sort, so groups whose translated names are equal keep the table's order.
        std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
            return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
        });
        for (const auto& [name, id] : shown)
            DBGroupComboBox->addItem(name, id);
        // Located again because the walk left the cursor after the last row.
        if (current.isValid())
            groups->Locate(QStringLiteral("ID"), current);
    }
    // Tall enough for every group, so the list needs no scrolling.
    DBGroupComboBox->setMaxVisibleItems(qMax(1, DBGroupComboBox->count()));
    // A group missing from the list gives index -1, and nothing is shown as chosen.
    DBGroupComboBox->setCurrentIndex(DBGroupComboBox->findData(current));
    const auto caption = [](TDataSet* table) {
        return table->Active() && !table->IsEmpty() ? Tr(table->FieldByName(QStringLiteral("Name"))->AsString()) : QString();
    };
    DBGroupName->setText(caption(JournalData->GroupLable));
    DBItemName->setText(caption(JournalData->ItemLable));
}

void TTvWorkForm::RefreshDrugList() {
    TQuery* link = JournalData->Link;
    TDataSet* groups = JournalData->Group;
    // The query depends on the current group: for ID 2 it lists the rows of the current
    // examination's Journal ID, for any other group the rows with JournalID 1 and the group's ID.
    const bool prescribed = groups->Active() && !groups->IsEmpty() &&
                            groups->FieldByName(QStringLiteral("ID"))->AsInteger() == 2;
    link->Close();
    QStringList lines{QStringLiteral("SELECT JournalID, GroupID, ItemID, Name, Dose"), QStringLiteral("FROM ItemLink, Item"),
                      QStringLiteral("WHERE")};
    if (prescribed)
        lines << QStringLiteral("JournalID = :\"Journal ID\" and");
    else
        lines << QStringLiteral("JournalID = 1 and GroupID = :ID and");
    lines << QStringLiteral("ID = ItemID") << QStringLiteral("ORDER BY Name, Dose");
    link->SetSQL(lines);
    // The query's parameters come from the data source set here: :"Journal ID" from the journal,
    // :ID from the group.
    link->SetDataSource(prescribed ? JournalData->JournalSource : JournalData->GroupSource);
    link->Open();

    TDataSet* journal = JournalData->Journal;
    const int journalId = journal->Active() && !journal->IsEmpty()
                              ? journal->FieldByName(QStringLiteral("Journal id"))->AsInteger()
                              : -1;
    // Recorded so that SaveDrugTicks writes to the examination this list was built for, and
    // ExaminationDataChanged can tell when to rebuild.
    FDrugJournalId = journalId;
    TDataSet* ticks = JournalData->JournalLink;
    const bool busy = Busy;
    // Busy is saved and restored rather than cleared, so a caller that already set it keeps it.
    Busy = true;
    DrugsCheckListBox->clear();
    for (link->First(); !link->Eof(); link->Next()) {
        // The drug's name in the user's language, its dose as it is.
        const QString name = link->FieldByName(QStringLiteral("Name"))->AsString();
        const QString full = link->FieldByName(QStringLiteral("FullName"))->AsString();
        // When the full name begins with the name, only the name is translated and the rest is
        // kept: name "X" with full name "X 10" shows Tr("X") followed by " 10".
        auto* item = new QListWidgetItem(full.startsWith(name) ? Tr(name) + full.mid(name.size()) : full, DrugsCheckListBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A drug is ticked when JournalLink holds the examination, group and item triple; without
        // an examination nothing is ticked.
        const bool ticked = journalId > 0 &&
                            ticks->Locate(QStringLiteral("JournalID;GroupID;ItemID"),
                                          QVariantList{journalId, link->FieldByName(QStringLiteral("GroupID"))->Value(),
                                                       link->FieldByName(QStringLiteral("ItemID"))->Value()});
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    // The list can be ticked only for an existing examination.
    DrugsCheckListBox->setEnabled(journalId > 0);
    Busy = busy;
}

void TTvWorkForm::SaveDrugTicks() {
    // Nothing is written while the journal module is deleting or when the list belongs to no
    // examination.
    if (JournalData->Deleting() || FDrugJournalId <= 0)
        return;
    TQuery* link = JournalData->Link;
    TDataSet* ticks = JournalData->JournalLink;
    int row = 0;
    // The list rows and the query rows are paired by position, since RefreshDrugList built one
    // item per query row in the query's order; the walk stops at the shorter of the two.
    for (link->First(); !link->Eof() && row < DrugsCheckListBox->count(); link->Next(), ++row) {
        const bool ticked = DrugsCheckListBox->item(row)->checkState() == Qt::Checked;
        const QVariant group = link->FieldByName(QStringLiteral("GroupID"))->Value();
        const QVariant item = link->FieldByName(QStringLiteral("ItemID"))->Value();
        const bool stored = ticks->Locate(QStringLiteral("JournalID;GroupID;ItemID"), QVariantList{FDrugJournalId, group, item});
        // Only the differences are written: an unticked stored row is deleted, a ticked missing
        // one inserted and posted, and an unchanged row is left alone.
        if (stored && !ticked) {
            ticks->Delete();
        } else if (!stored && ticked) {
            ticks->Insert();
            ticks->FieldByName(QStringLiteral("JournalID"))->SetAsInteger(FDrugJournalId);
            ticks->FieldByName(QStringLiteral("GroupID"))->SetValue(group);
            ticks->FieldByName(QStringLiteral("ItemID"))->SetValue(item);
            ticks->Post();
        }
    }
}

// ---------------------------------------------------------------- warnings

void TTvWorkForm::ShowAbsoluteRiskWarning() {
    if (!CalculateData)
        return;
    // A check of 7 selects the below-range text, any other non-zero value the above-range text,
    // and zero hides the warning.
    const int check = Settings()->CheckAbsoluteRisk(CalculateData->ExaminationRisk);
    const bool show = check != 0 && Settings()->ShowAbsoluteWarning();
    if (show)
        WarningLabel->setText(
            check == 7 ? QStringLiteral("Your absolute risk cannot be calculated with sufficient certainty. Reason: below range of 5%.")
                       : QStringLiteral("Your absolute risk cannot be calculated with sufficient certainty. Reason: above range of 40%."));
    WarningLabel->setVisible(show);
    if (show)
        TranslateForm();
    LayOutWarnings();
}

void TTvWorkForm::CheckRiskNotUsed() {
    bool notUsed = false;
    if (Settings()->ShowRiskNotUsedWarning() && Edition() != TEdition::Prevention && JournalData) {
        TDataSet* patient = JournalData->Patient;
        // Without a patient the id is 0.
        const int patientId = patient->Active() && !patient->IsEmpty()
                                  ? patient->FieldByName(QStringLiteral("Patient id"))->AsInteger()
                                  : 0;
        TQuery base;
        base.SetDatabaseName(MediatorDataModule->PatientDatabase->DatabaseName());
        // Lists the patient's base rows whose Examination value is 1.
        base.SetSQLText(QStringLiteral("SELECT * FROM Base B WHERE B.\"Patient id\" = :PatientId and Examination = 1"));
        base.ParamByName(QStringLiteral("PatientId")).SetAsInteger(patientId);
        base.Open();
        QStringList conditions;
        QVariantList riskIds;
        for (base.First(); !base.Eof(); base.Next()) {
            // One numbered parameter per row, so two rows give R."Risk id" = :Risk0 or R."Risk id"
            // = :Risk1, bound in the same order below.
            conditions << QStringLiteral("R.\"Risk id\" = :Risk%1").arg(riskIds.size());
            riskIds << base.FieldByName(QStringLiteral("Risk id"))->Value();
        }
        base.Close();
        if (!conditions.isEmpty()) {
            TQuery risks;
            risks.SetDatabaseName(MediatorDataModule->Database->DatabaseName());
            // The table name takes the diabetes switch's current suffix; the query returns a row
            // if any of those factors is marked as not used in the calculation.
            risks.SetSQLText(QStringLiteral("SELECT NotUsedInCalc FROM Risks%1 R WHERE NotUsedInCalc = True and (%2)")
                                 .arg(MediatorDataModule->DiabetesSwitch->CurrentSuffix(),
                                      conditions.join(QStringLiteral(" or "))));
            for (int i = 0; i < riskIds.size(); ++i)
                risks.ParamByName(QStringLiteral("Risk%1").arg(i)).SetValue(riskIds[i]);
            risks.Open();
            notUsed = !risks.IsEmpty();
            risks.Close();
        }
    }
    if (notUsed)
        NotUsedWarningLabel->setText(CountryData->NotUsedMessage());
    NotUsedWarningLabel->setVisible(notUsed);
    LayOutWarnings();
}

void TTvWorkForm::LayOutWarnings() {
    // Each label is resized to its new text, so a wrapped warning gets the height it needs.
    for (QLabel* label : {WarningLabel, NotUsedWarningLabel})
        label->adjustSize();
}
