#include "ChartWrap.h"

#include "Conversions.h"
#include "DataSet.h"
#include "Edition.h"
#include "FormatSettings.h"
#include "MorlenTables.h"
#include "ScopeExit.h"
#include "TvConvertField.h"
#include "TvExprList.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"
#include "WinColor.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QTimer>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPieSeries>
#include <QPieSlice>
#include <QStackedBarSeries>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

bool LastFillHadItems = false;

namespace {

const char* const CaptionsProperty = "captions";

// Puts the journal copy back on its examination and recalculates when the
// walk is over, however it ends.
auto JournalWalk(TTvWorkCalculateDataModule* calculation) {
    TMlTable* journal = calculation->JournalCopy()->Journal;
    const TDataSet::TBookmark mark = journal->Active() && !journal->IsEmpty() ? journal->GetBookmark() : TDataSet::TBookmark();
    return TScopeExit([calculation, journal, mark] {
        // The recalculation follows even when the way back failed.
        const TScopeExit recalculate([calculation] { calculation->Recalculate(); });
        if (mark.isValid() && journal->BookmarkValid(mark))
            journal->GotoBookmark(mark);
    });
}

QString DateText(TDataSet* journal) { return journal->FieldByName(QStringLiteral("Date"))->DisplayText(); }

// A value of the progress: 0 for a missing value (-1), the displayed number
// (so in the display unit) when the field converts, else the stored number.
double ProgressValue(TField* field) {
    if (field->IsNull())
        return 0;
    const double stored = field->AsFloat();
    if (stored == -1)
        return 0;
    auto* converting = qobject_cast<TCustomConvertFloatField*>(field);
    if (converting && converting->IsConvertActive())
        return StrToFloat(converting->Text());
    return stored;
}

// Sets the range so that no moment has the minimum above the maximum (an
// axis' own range change passes through one when the range moves up):
// maximum first when the new minimum is not below the current one.
void SetAxisRange(QValueAxis* axis, double minimum, double maximum) {
    if (minimum >= axis->min()) {
        axis->setMax(maximum);
        axis->setMin(minimum);
    } else {
        axis->setMin(minimum);
        axis->setMax(maximum);
    }
}

// 1, 2 or 5 times a power of ten, at least the given step.
double NiceStep(double rough) {
    if (!(rough > 0))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough)
            return factor * power;
    return 10 * power;
}

// The decimals the lines' values are given with, at most three (a risk is
// calculated to many more; a tenth of a percent is the finest step shown).
int ValueDecimals(QChart* chart) {
    int decimals = 0;
    for (QAbstractSeries* s : chart->series())
        if (auto* line = qobject_cast<QLineSeries*>(s))
            for (const QPointF& p : line->points())
                while (decimals < 3) {
                    const double scaled = p.y() * std::pow(10.0, decimals);
                    if (std::abs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, std::abs(scaled)))
                        break;
                    ++decimals;
                }
    return decimals;
}

// As many decimals as a step of 1, 2 or 5 times a power of ten needs.
QString LabelFormat(double step) {
    const int decimals = std::max(0, int(-std::floor(std::log10(step) + 1e-9)));
    return QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f");
}

QStringList Captions(const TChartList& list) {
    QStringList captions;
    for (const TChartItem& item : list.Items())
        captions << item.Caption;
    return captions;
}

} // namespace

TChartWrap::TChartWrap(TTvWorkCalculateDataModule* calculation) : Calculation(calculation) {}

// ------------------------------------------------------------ composed texts

TDataNode TChartWrap::EvaluateCompose(int composeId) {
    TMlComposeTable* compose = Calculation->CountryData->Compose;
    compose->SetFiltered(false);
    if (!compose->Locate(QStringLiteral("Compose id"), composeId))
        return TDataNode::FromString(Calculation->CountryData->EmptyComposeText());
    const QString name = compose->FieldByName(QStringLiteral("Name"))->AsString();
    try {
        TMorlenExpr expr;
        expr.SetSource(Calculation->ExprSource());
        expr.SetExpression(compose->Lines());
        expr.Compile();
        return expr.Evaluate().GetNode();
    } catch (...) {
        RaisePrefixed(QStringLiteral("Compose error ") + name + QStringLiteral(": "));
    }
}

void TChartWrap::NNTText(QLabel* label) {
    const double nnt = Calculation->NNT;
    label->setText(nnt != 0 ? FloatToStr(nnt) : QStringLiteral("-"));
}

// -------------------------------------------------------------------- bars

double TChartWrap::TenYearRisk(bool treatment) {
    const int years = Calculation->PredictionYears();
    if (years == 10)
        return treatment ? Calculation->TreatmentRisk : Calculation->ExaminationRisk;
    Calculation->SetPredictionYears(10);
    // The user's period comes back whatever happened.
    const TScopeExit recalculate([this] { Calculation->Recalculate(); });
    const TScopeExit period([this, years] { Calculation->SetPredictionYears(years); });
    Calculation->Recalculate();
    return treatment ? Calculation->TreatmentRisk : Calculation->ExaminationRisk;
}

// The band scale of the patient's model: the value of the country's composed
// text of type 4, 0 (the country's first bands) without one or when it fails.
int TChartWrap::BandScale() {
    TMlComposeTable* compose = Calculation->CountryData->Compose;
    int id = 0;
    compose->SetSelectType(4);
    compose->First();
    if (!compose->IsEmpty())
        id = compose->FieldByName(QStringLiteral("Compose id"))->AsInteger();
    compose->SetFiltered(false);
    if (id == 0)
        return 0;
    try {
        const TDataNode scale = EvaluateCompose(id);
        return scale.Type == dtNumber ? int(scale.Number) : 0;
    } catch (...) {
        return 0; // the bar keeps the country's first bands; the texts tell the error
    }
}

void TChartWrap::AddBar(QBarSet* series, const QString& caption, double value, double bandRisk) {
    series->append(value);
    series->setProperty(CaptionsProperty, QStringList{caption});
    const std::optional<TColorBand> band = Calculation->CountryData->ColorBand(bandRisk, BandScale());
    if (!band) {
        // A country without bands: the bar keeps the chart's colour and
        // the legend says what the bar is.
        series->setLabel(caption);
        return;
    }
    series->setLabel(band->Text);
    if (const QColor color = ColorFromWin(band->Color); color.isValid())
        series->setColor(color);
}

void TChartWrap::FillBars(QBarSet* examinationSeries, QBarSet* goalSeries) {
    examinationSeries->remove(0, examinationSeries->count());
    goalSeries->remove(0, goalSeries->count());
    TTvWorkCountryDataModule* country = Calculation->CountryData;
    const double examination = Calculation->ExaminationRisk;
    AddBar(examinationSeries, country->ExaminationTitle(), examination, TenYearRisk(false));
    // Read after the examination bar: its band may have recalculated.
    const double treatment = Calculation->TreatmentRisk;
    AddBar(goalSeries, country->TreatmentTitle(), treatment, TenYearRisk(true));
}

// --------------------------------------------------------------------- pie

void TChartWrap::CollectPie() {
    PieList.Clear();
    TExprList* list = Calculation->ExprList();
    if (!list)
        return;
    const bool diabetes = IsDiabetesEdition();
    const double sum = Calculation->PositiveExamSum;
    for (int i = 0; i < list->Count(); ++i) {
        TExprItem& item = list->Item(i);
        Calculation->UseTreatment = false;
        if (item.Group != 1)
            continue;
        const double value = item.Expr().Evaluate().AsNumber();
        const double share = sum != 0 ? value * 100 / sum : 0;
        if (diabetes && item.Expr().LastStringConst() == QLatin1String("XSmoking"))
            continue;
        if (share > 0)
            AddChartItem(PieList, item.Name, item.Color, share);
    }
}

void TChartWrap::FillPie(QPieSeries* series) { FillSeries(PieList, series); }

// ---------------------------------------------------------------- progress

void TChartWrap::CollectProgress() {
    if (ProgressRiskId <= 0)
        return;
    const auto walk = JournalWalk(Calculation);
    if (SingleRisk)
        CollectSingleRisk();
    else
        CollectAbsoluteRisk();
}

void TChartWrap::CollectSingleRisk() {
    ProgressList.Clear();
    ProgressGoalList.Clear();
    TJournalDataModuleBase* copy = Calculation->JournalCopy();
    TMlTable* journal = copy->Journal;
    TMlTable* exam = copy->Exam;
    copy->HideTransferMark = true;
    // The copy mirrors the journal's own filter of the values (the model's
    // risks in the Prevention edition): it comes back afterwards, not off.
    const QString filter = exam->Filter();
    const bool filtered = exam->Filtered();
    const TScopeExit restore([&] {
        exam->SetFilter(filter);
        exam->SetFiltered(filtered);
    });
    exam->SetFilter(QStringLiteral("[Risk id] = ") + QString::number(ProgressRiskId));
    exam->SetFiltered(true);
    TField* examination = exam->FieldByName(QStringLiteral("Examination"));
    TField* treatment = exam->FieldByName(QStringLiteral("Treatment"));
    for (journal->First(); !journal->Eof(); journal->Next()) {
        const bool has = exam->Active() && !exam->IsEmpty();
        const QString date = DateText(journal);
        AddChartItem(ProgressList, date, ProgressItemColor, has ? ProgressValue(examination) : 0);
        AddChartItem(ProgressGoalList, date, ProgressItemColor, has ? ProgressValue(treatment) : 0);
    }
}

void TChartWrap::CollectAbsoluteRisk() {
    ProgressList.Clear();
    ProgressGoalList.Clear();
    TMlTable* journal = Calculation->JournalCopy()->Journal;
    for (journal->First(); !journal->Eof(); journal->Next()) {
        Calculation->Recalculate();
        const QString date = DateText(journal);
        AddChartItem(ProgressList, date, ProgressItemColor, Calculation->ExaminationRisk);
        AddChartItem(ProgressGoalList, date, ProgressItemColor, Calculation->TreatmentRisk);
    }
}

void TChartWrap::FillProgress(QLineSeries* examinationSeries, QLineSeries* goalSeries) {
    examinationSeries->clear();
    goalSeries->clear();
    FillSeries(ProgressList, examinationSeries);
    if (ShowGoals)
        FillSeries(ProgressGoalList, goalSeries);
    else
        goalSeries->setProperty(CaptionsProperty, QStringList());
    examinationSeries->setName(Calculation->CountryData->ExaminationTitle());
    goalSeries->setName(Calculation->CountryData->TreatmentTitle());
}

void TChartWrap::ScaleProgressAxis(QChart* chart) {
    const QList<QAbstractAxis*> axes = chart->axes(Qt::Vertical);
    QValueAxis* axis = axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
    if (!axis)
        return;
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    int lines = 0;
    for (QAbstractSeries* s : chart->series()) {
        auto* line = qobject_cast<QLineSeries*>(s);
        if (!line || lines == 2)
            continue;
        ++lines;
        for (const QPointF& p : line->points()) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    }
    if (low > high)
        return; // no points: the axis stays as it is
    // A step finer than the values themselves would write one label twice
    // ("166, 166, 165"): the step is at least the values' last decimal, and
    // the labels carry as many decimals as the step needs.
    const double finest = std::pow(10.0, -ValueDecimals(chart));
    if (!ShowGoals) {
        // Automatic: the range of the points, widened to round steps.
        if (low == high) {
            low -= std::max(1.0, finest);
            high += std::max(1.0, finest);
        }
        const double step = NiceStep(std::max((high - low) / 5, finest));
        const double niceLow = std::floor(low / step + 1e-9) * step;
        const double niceHigh = std::ceil(high / step - 1e-9) * step;
        SetAxisRange(axis, niceLow, niceHigh);
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setTickCount(std::clamp(int(std::lround((niceHigh - niceLow) / step)) + 1, 2, 11));
        axis->setLabelFormat(LabelFormat(step));
        return;
    }
    double maximum = 1.08 * high;
    if (maximum <= low)
        maximum = low + std::max(1.0, finest);
    SetAxisRange(axis, low, maximum);
    // The range ends at the values themselves; the labels stay at round numbers.
    const double step = NiceStep(std::max((axis->max() - axis->min()) / 6, finest));
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(step);
    axis->setLabelFormat(LabelFormat(step));
}

// ------------------------------------------------------------- number grid

void TChartWrap::FillNumberGrid(QTableWidget* grid) {
    TJournalDataModuleBase* copy = Calculation->JournalCopy();
    copy->HideTransferMark = false;
    const auto walk = JournalWalk(Calculation);
    TMlTable* journal = copy->Journal;
    TMlTable* exam = copy->Exam;

    // The examination risks of the country that the current model uses.
    TMlRiskTable* risks = Calculation->CountryData->Risks;
    QVector<int> ids;
    QStringList names;
    for (int i = 0; i < risks->RecordCount(); ++i)
        risks->WithRecord(i, [&] {
            if (IsExamRisk(risks)) {
                ids << risks->FieldByName(QStringLiteral("Risk id"))->AsInteger();
                names << risks->FieldByName(QStringLiteral("Locale name"))->AsString();
            }
        });
    QStringList headings;
    for (int i = 0; i < ids.size(); ++i)
        if (Calculation->IsRiskEnabled(ids[i]))
            headings << names[i];

    grid->clear();
    grid->setRowCount(journal->RecordCount() + 1);
    grid->setColumnCount(int(headings.size()) + 1);
    auto set = [grid](int row, int column, const QString& text) {
        grid->setItem(row, column, new QTableWidgetItem(text));
    };
    set(0, 0, QString());
    for (int c = 0; c < headings.size(); ++c)
        set(0, c + 1, headings[c]);
    auto boldHeadings = [grid] {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* item = grid->item(0, c)) {
                QFont font = grid->font();
                font.setBold(true);
                item->setFont(font);
            }
    };

    int row = 1;
    TField* examination = exam->FieldByName(QStringLiteral("Examination"));
    TField* localeName = exam->FieldByName(QStringLiteral("Locale name"));
    for (journal->First(); !journal->Eof(); journal->Next(), ++row) {
        set(row, 0, DateText(journal));
        const int count = exam->Active() ? exam->RecordCount() : 0;
        for (int i = 0; i < count; ++i)
            exam->WithRecord(i, [&] {
                const QString name = localeName->AsString();
                for (int c = 0; c < headings.size(); ++c) {
                    const QString& heading = headings[c];
                    if (name.size() < heading.size() ||
                        QStringView(name).left(heading.size()).compare(heading, Qt::CaseInsensitive) != 0)
                        continue;
                    if (name.size() > heading.size()) {
                        // The row's name carries the unit.
                        headings[c] = name;
                        set(0, c + 1, name);
                    }
                    // The shown text: a transferred value carries its mark.
                    set(row, c + 1, examination->DisplayText());
                    break;
                }
            });
    }
    boldHeadings();
}

// ------------------------------------------------------------------ series

void TChartWrap::AddChartItem(TChartList& list, const QString& caption, int color, double value) {
    list.Add(TChartItem{caption, value, color});
}

void TChartWrap::FillSeries(const TChartList& list, QBarSet* series) {
    series->remove(0, series->count());
    LastFillHadItems = list.Count() > 0;
    for (const TChartItem& item : list.Items())
        series->append(item.Value);
    series->setProperty(CaptionsProperty, Captions(list));
    if (!list.Items().isEmpty())
        if (const QColor color = ColorFromWin(list.Item(0).Color); color.isValid())
            series->setColor(color);
}

void TChartWrap::FillSeries(const TChartList& list, QPieSeries* series) {
    series->clear();
    LastFillHadItems = list.Count() > 0;
    for (const TChartItem& item : list.Items()) {
        QPieSlice* slice = series->append(item.Caption, item.Value);
        if (const QColor color = ColorFromWin(item.Color); color.isValid())
            slice->setColor(color);
    }
}

void TChartWrap::FillSeries(const TChartList& list, QLineSeries* series) {
    series->clear();
    LastFillHadItems = list.Count() > 0;
    for (int i = 0; i < list.Count(); ++i) {
        series->append(i, list.Item(i).Value);
        if (const QColor color = ColorFromWin(list.Item(i).Color); color.isValid())
            series->setPointConfiguration(i, QXYSeries::PointConfiguration::Color, color);
    }
    series->setProperty(CaptionsProperty, Captions(list));
}

// -------------------------------------------------------------------- look

namespace ChartLook {

namespace {

void Prepare(QChart* chart) {
    chart->setFont(QApplication::font());
    chart->setTitleFont(QApplication::font());
    chart->legend()->setFont(QApplication::font());
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    // Axis numbers in the program's decimal separator: a locale is chosen
    // for its separator only, never the desktop's.
    chart->setLocalizeNumbers(true);
    chart->setLocale(FormatSettings().DecimalSeparator == QLatin1Char(',') ? QLocale(QLocale::Danish, QLocale::Denmark)
                                                                         : QLocale::c());
}

QValueAxis* PercentAxis(QChart* chart, const QString& title) {
    auto* axis = new QValueAxis(chart);
    axis->setTitleText(title);
    axis->setLabelsFont(QApplication::font());
    axis->setTitleFont(QApplication::font());
    axis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axis, Qt::AlignLeft);
    return axis;
}

QStringList CaptionsOf(const QObject* series) { return series->property(CaptionsProperty).toStringList(); }

} // namespace

QString PercentText(double value, int decimals) { return FloatToStrFixed(value, decimals) + QStringLiteral(" %"); }

QChart* BarChart(QBarSet* examinationSeries, QBarSet* goalSeries, const QString& axisTitle) {
    auto* chart = new QChart;
    Prepare(chart);
    // Each bar stands above its own caption: the two sets are stacked
    // over two categories, each set holding its value in its own one.
    auto* bars = new QStackedBarSeries(chart);
    QStringList categories;
    const QList<QBarSet*> sets{examinationSeries, goalSeries};
    double top = 0;
    QList<bool> present;
    for (int s = 0; s < sets.size(); ++s) {
        auto* shown = new QBarSet(sets[s]->label());
        shown->setColor(sets[s]->color());
        shown->setBorderColor(sets[s]->color().darker(130));
        shown->setLabelFont(QApplication::font());
        for (int c = 0; c < sets.size(); ++c)
            shown->append(c == s && sets[s]->count() > 0 ? sets[s]->at(0) : 0.0);
        const QStringList captions = CaptionsOf(sets[s]);
        categories << (captions.isEmpty() ? QString() : captions.first());
        if (sets[s]->count() > 0)
            top = std::max(top, sets[s]->at(0));
        present << (sets[s]->count() > 0);
        bars->append(shown);
    }
    // Both bars in one band would give the legend the same text twice: it
    // then says which bar each entry is. So it does when a bar's caption
    // does not fit under its bar (below), rather than showing it cut.
    const QList<QBarSet*> shownSets = bars->barSets();
    QStringList bands, named;
    for (int s = 0; s < shownSets.size(); ++s) {
        bands << shownSets[s]->label();
        named << (categories[s].isEmpty() || categories[s] == bands[s] ? bands[s]
                                                                        : categories[s] + QStringLiteral(": ") + bands[s]);
    }
    const bool sameBand = bands.size() == 2 && bands[0] == bands[1] && !bands[0].isEmpty();
    for (int s = 0; s < shownSets.size(); ++s)
        shownSets[s]->setLabel(sameBand ? named[s] : bands[s]);
    bars->setBarWidth(0.6);
    chart->addSeries(bars);
    auto* x = new QBarCategoryAxis(chart);
    x->append(categories);
    x->setLabelsFont(QApplication::font());
    chart->addAxis(x, Qt::AlignBottom);
    bars->attachAxis(x);
    QValueAxis* y = PercentAxis(chart, axisTitle);
    y->setRange(0, std::max(10.0, top * 1.2));
    y->applyNiceNumbers();
    bars->attachAxis(y);

    // The risk written on each bar, in the program's number format. It
    // follows its bar: placed again whenever the plot area, the range of the
    // value axis or a bar's value changes. A bar above the scale is cut at
    // the top of the plot; its risk is then written inside it, never over
    // the title.
    QList<QGraphicsSimpleTextItem*> labels;
    for (int s = 0; s < sets.size(); ++s) {
        auto* text = new QGraphicsSimpleTextItem(chart);
        QFont font = QApplication::font();
        font.setBold(true);
        text->setFont(font);
        text->setZValue(10);
        text->setData(0, QStringLiteral("BarRiskLabel"));
        labels << text;
    }
    auto place = [chart, bars, y, labels, shownSets, present] {
        const QRectF plot = chart->plotArea();
        const double span = y->max() - y->min();
        for (int s = 0; s < labels.size(); ++s) {
            const bool has = present.value(s) && shownSets.value(s) && shownSets[s]->count() > s;
            const double value = has ? shownSets[s]->at(s) : 0.0;
            labels[s]->setText(has ? PercentText(value) : QString());
            labels[s]->setVisible(has && plot.isValid() && span > 0);
            if (!labels[s]->isVisible())
                continue;
            // The axis' own range, read here: the series' domain may take a
            // range change only after this handler.
            const double x = chart->mapToPosition(QPointF(s, 0), bars).x();
            const double top = plot.bottom() - (std::clamp(value, y->min(), y->max()) - y->min()) / span * plot.height();
            const QRectF box = labels[s]->boundingRect();
            const double above = top - box.height() - 2;
            labels[s]->setPos(x - box.width() / 2, above >= plot.top() ? above : plot.top() + 2);
        }
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
    // The captions under the bars, or, where the axis had to cut one, in the
    // legend. Whether a caption fits is the axis' own judgement, read once
    // it has laid its labels out; a new width tries the captions again.
    auto showCaptions = [x, shownSets, bands, named, sameBand](bool under) {
        x->setLabelsVisible(under);
        for (int s = 0; s < shownSets.size(); ++s)
            shownSets[s]->setLabel(under && !sameBand ? bands[s] : named[s]);
    };
    auto lastWidth = std::make_shared<double>(-1);
    auto fitCaptions = [chart, x, categories, showCaptions, lastWidth] {
        const QRectF plot = chart->plotArea();
        if (!plot.isValid() || plot.width() == *lastWidth)
            return;
        *lastWidth = plot.width();
        showCaptions(true);
        QTimer::singleShot(0, chart, [chart, x, categories, showCaptions] {
            for (QGraphicsItem* item : chart->childItems())
                for (QGraphicsItem* label : item->childItems())
                    if (auto* text = dynamic_cast<QGraphicsTextItem*>(label); text && x->labelsVisible()) {
                        const QString shown = text->toPlainText();
                        if (!categories.contains(shown) && shown.endsWith(QStringLiteral("...")))
                            for (const QString& caption : categories)
                                if (!caption.isEmpty() && caption.startsWith(shown.chopped(3)))
                                    return showCaptions(false);
                    }
        });
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, fitCaptions);
    QObject::connect(y, &QValueAxis::rangeChanged, chart, place);
    for (QBarSet* set : shownSets) {
        QObject::connect(set, &QBarSet::valueChanged, chart, place);
        QObject::connect(set, &QBarSet::valuesAdded, chart, place);
    }
    place();
    return chart;
}

QChart* PieChart(QPieSeries* series) {
    auto* chart = new QChart;
    Prepare(chart);
    series->setPieSize(0.62);
    double widest = 0;
    const QFontMetricsF metrics(QApplication::font());
    for (QPieSlice* slice : series->slices()) {
        slice->setLabel(slice->label() + QStringLiteral(": ") + PercentText(slice->value(), 0));
        slice->setLabelVisible(true);
        slice->setLabelFont(QApplication::font());
        slice->setBorderColor(Qt::white);
        widest = std::max(widest, metrics.horizontalAdvance(slice->label()));
    }
    chart->addSeries(series);
    // The slices carry their names; a legend would only repeat them.
    chart->legend()->hide();
    // The pie leaves room for its labels beside it; where even a small pie
    // leaves too little, the names go to a legend instead of being cut.
    auto fit = [chart, series, widest, height = metrics.height()] {
        const QRectF plot = chart->plotArea();
        if (!plot.isValid() || series->slices().isEmpty())
            return;
        const double arm = 1 + series->slices().first()->labelArmLengthFactor();
        const double radius = std::min((plot.width() / 2 - widest - 8) / arm, (plot.height() / 2 - height - 4) / arm);
        const double size = 2 * radius / std::min(plot.width(), plot.height());
        const bool labels = size >= 0.3;
        series->setPieSize(labels ? std::min(size, 0.62) : 0.62);
        for (QPieSlice* slice : series->slices())
            slice->setLabelVisible(labels);
        chart->legend()->setVisible(!labels);
        if (!labels)
            chart->legend()->setAlignment(Qt::AlignRight);
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, fit);
    return chart;
}

QChart* ProgressChart(QLineSeries* examinationSeries, QLineSeries* goalSeries, const QString& axisTitle) {
    auto* chart = new QChart;
    Prepare(chart);
    auto* x = new QCategoryAxis(chart);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    x->setLabelsFont(QApplication::font());
    const QStringList dates = CaptionsOf(examinationSeries);
    for (int i = 0; i < dates.size(); ++i)
        x->append(dates[i], i);
    x->setRange(-0.3, std::max<qsizetype>(1, dates.size() - 1) + 0.3);
    chart->addAxis(x, Qt::AlignBottom);
    QValueAxis* y = PercentAxis(chart, axisTitle);
    // The examination line in a strong blue, the goal line dashed in green:
    // told apart in print without colour too.
    const QList<std::pair<QLineSeries*, QPen>> lines{
        {examinationSeries, QPen(QColor(0, 70, 160), 2.5)},
        {goalSeries, QPen(QColor(0, 140, 60), 2.5, Qt::DashLine)}};
    for (const auto& [line, pen] : lines) {
        if (line->count() == 0)
            continue;
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
        line->setPointsVisible(true);
        line->setPen(pen);
        line->setColor(pen.color());
    }
    return chart;
}

} // namespace ChartLook
