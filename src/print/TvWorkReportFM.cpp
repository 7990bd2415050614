/*
 * Builds the patient report as a list of bands that the base report form lays out, paints,
 * previews, prints or writes to PDF. It runs its own calculation module on a copy of the journal
 * and refreshes that copy from the work window's data before each composition. ComposeBands reads
 * the header data, then adds the patient, introduction and examination table, the risk,
 * distribution and progress charts, and intervention, last-words and regards sections, as
 * ReportList includes them. Section texts come from composed texts evaluated through the chart
 * wrapper. Each chart is rendered from a hidden chart view that the form keeps alive in FViews
 * until the next composition.
 */
#include "TvWorkReportFM.h"

#include "BuildMediatorDM.h"
#include "BvDictionary.h"
#include "BvPreview.h"
#include "ChartWrap.h"
#include "DataSet.h"
#include "DateTime.h"
#include "Exceptions.h"
#include "MorlenTables.h"
#include "ScopeExit.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"
#include "TvWorkMaterialDM.h"

#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPicture>
#include <QPieSeries>
#include <QScopedValueRollback>
#include <QPieSlice>
#include <QPrinter>
#include <QValueAxis>
#include <cmath>

namespace {
constexpr int BodyPixels = 13;
constexpr int HeadingPixels = 16;
constexpr int TitlePixels = 20;
constexpr int HeaderTextPixels = 14;
constexpr int ChartTextPixels = 11;
// Room between the header's date and the logo, and the logo and the title.
constexpr double LogoGap = 10;
// The logo is never taller than this.
constexpr double LogoMaxHeight = 25;
// The column widths of the examination table; the first takes the rest.
constexpr double ValueColumn = 38;

// Every fixed text of the report goes through the translation table.
QString Tx(const char* text) { return TranslateText(QString::fromUtf8(text)); }

// A composed text or memo split into its lines: CR LF, CR and LF end a line;
// the empty lines it ends with are left out.
QStringList SplitLines(QString text) {
    // CR LF is folded first; folding lone CRs first would turn CR LF into two line ends. Example:
    // "a\r\nb\r\r" becomes "a\nb\n\n", splits into a, b, "" and "", and ends as a and b. Empty
    // lines inside the text stay.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// Appends a block of lines, separated from the lines before by an empty
// line when both have lines.
void AppendBlock(QStringList& lines, const QStringList& block) {
    // Example: lines a and b plus block c give a, "", b? No: they give a, b, "", c; an empty block
    // adds nothing, and nothing is added before a first block.
    if (!lines.isEmpty() && !block.isEmpty())
        lines << QString();
    lines << block;
}

// Widths are measured in pixels and returned in millimetres, the unit of the layout values such as
// ContentWidth and LogoGap.
double TextWidth(const QString& text, const QFont& font) { return PixelsToMm(QFontMetricsF(font).horizontalAdvance(text)); }

void DrawText(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(rect, int(alignment) | Qt::TextSingleLine, text);
}

// The chart's texts in report pixels: a point size would be taken at the
// printer's resolution and then scaled again.
QFont ChartFont(int pixels, bool bold = false) {
    QFont font = TBuildReportForm::ReportFont(pixels, bold);
    // The chart measures its axis labels with the hinted widths.
    font.setHintingPreference(QFont::PreferDefaultHinting);
    return font;
}

void UsePixelFonts(QChart* chart) {
    QFont text = ChartFont(ChartTextPixels);
    QFont title = ChartFont(HeadingPixels - 2, true);
    chart->setTitleFont(title);
    chart->legend()->setFont(text);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsFont(text);
        axis->setTitleFont(text);
    }
    for (QAbstractSeries* series : chart->series()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
            for (QBarSet* set : bars->barSets())
                set->setLabelFont(text);
        if (auto* pie = qobject_cast<QPieSeries*>(series))
            for (QPieSlice* slice : pie->slices())
                slice->setLabelFont(text);
    }
    // Free text items placed directly on the chart get a bold font one pixel larger than the other
    // chart texts.
    QFont bold = ChartFont(ChartTextPixels + 1, true);
    for (QGraphicsItem* item : chart->childItems())
        if (auto* label = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            label->setFont(bold);
}

QString FullName(const QString& first, const QString& last) {
    // The outer trim drops the joining space when either name is empty.
    return (first.trimmed() + QLatin1Char(' ') + last.trimmed()).trimmed();
}

// File names keep to letters, digits and a few signs.
QString FileNamePart(QString text) {
    // Every character other than a letter, digit, '-' or '_' becomes '-', including spaces and
    // path separators.
    for (QChar& c : text)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('-');
    return text;
}
} // namespace

// The form keeps a calculation of its own, fed from a journal copy, so walking records for the
// report does not move the work window's calculation. It takes the work calculation's model and
// prediction years where there is one.
TTvWorkReportForm::TTvWorkReportForm(TTvWorkMaterialDataModule* material, QWidget* parent)
    : TBuildReportForm(parent), FMaterial(material), FCountry(material->CountryData) {
    setObjectName(QStringLiteral("TvWorkReportForm"));
    FCalculation = new TTvWorkCalculateDataModule(JournalCopyFactory(), this);
    FCalculation->SetCountryModule(FCountry);
    if (TTvWorkCalculateDataModule* work = material->WorkCalculation()) {
        if (work->ModelId() != FCalculation->ModelId())
            FCalculation->CalcModel->Locate(QStringLiteral("CalcID"), work->ModelId());
        FCalculation->SetPredictionYears(work->PredictionYears());
    } else {
        FCalculation->InitPredictionYears();
    }
    FCalculation->LoadFormulas();
    FCalculation->AutoCalculate = true;
    FChartWrap = std::make_unique<TChartWrap>(FCalculation);
}

TTvWorkReportForm::~TTvWorkReportForm() {
    FViews.clear();
    FChartWrap.reset();
}

QPrinter* TTvWorkReportForm::Printer() const { return CurrentPrinter(); }

void TTvWorkReportForm::ReportPrinterSetup() { PrinterSetup(); }

void TTvWorkReportForm::RefreshCalculation() {
    if (TTvWorkCalculateDataModule* work = FMaterial->WorkCalculation())
        FCalculation->SetPredictionYears(work->PredictionYears());
    // Copies the window's current journal data, unsaved edits included, into the copy before
    // recalculating, so the report shows what the window shows.
    FCalculation->JournalCopy()->AssignFrom(FMaterial->JournalData);
    FCalculation->Recalculate();
}

// ---------------------------------------------------------------- header

void TTvWorkReportForm::PrepareHeader() {
    TJournalDataModuleBase* copy = FCalculation->JournalCopy();
    FTitle = FCountry->Country->Active() ? FCountry->Country->FieldByName(QStringLiteral("Print title"))->AsString()
                                         : QString();
    FDateText = copy->Journal->FieldByName(QStringLiteral("Date"))->DisplayText();
    FDoctor = copy->Journal->FieldByName(QStringLiteral("Doctor"))->AsString();
    const QString first = copy->Patient->FieldByName(QStringLiteral("First name"))->AsString().trimmed();
    const QString last = copy->Patient->FieldByName(QStringLiteral("Last name"))->AsString().trimmed();
    FPatientName = FullName(first, last);
    FInitials = QString(first.left(1) + last.left(1)).toUpper();
    FFinnish = IsCustomVersion() && CustomVersion() == QLatin1String("Finnish");

    // The logo left of the title, shrunk where it would come near the date.
    FLogo = QImage();
    FLogoRect = QRectF();
    const QFont headerFont = ReportFont(HeaderTextPixels, true);
    // FDateEnd is where the header's lead text and date end; the Finnish layout has no date in the
    // header, so the logo may reach the left edge.
    FDateEnd = FFinnish ? 0
                        : TextWidth(Tx("The result from todays examination"), headerFont) + 5 +
                              TextWidth(FDateText, headerFont);
    QString logoName;
    if (MediatorDataModule && MediatorDataModule->General && MediatorDataModule->General->Active())
        logoName = MediatorDataModule->General->FieldByName(QStringLiteral("PrintLogo"))->AsString().trimmed();
    if (logoName.isEmpty())
        return;
    const QString path = QFileInfo(logoName).isAbsolute() ? logoName : ApplicationDirectory() + logoName;
    QImage logo(path);
    if (logo.isNull())
        return;
    // Dots per metre over 1000 gives dots per millimetre. An image without a stored resolution is
    // taken at the report's own pixel density.
    const double dpmX = logo.dotsPerMeterX() > 0 ? logo.dotsPerMeterX() / 1000.0 : ReportPixelsPerMm;
    const double dpmY = logo.dotsPerMeterY() > 0 ? logo.dotsPerMeterY() / 1000.0 : ReportPixelsPerMm;
    double width = logo.width() / dpmX;
    double height = logo.height() / dpmY;
    if (height > LogoMaxHeight) {
        width *= LogoMaxHeight / height;
        height = LogoMaxHeight;
    }
    const double titleWidth = TextWidth(FTitle, ReportFont(TitlePixels, true));
    // The logo sits right before the title, LogoGap away from it. Example: content 180, title 60,
    // logo 40 gives left = 180 - 60 - 10 - 40 = 70. With FDateEnd 90 the limit is 100, so factor =
    // 1 - 30/40 = 0.25, the width is 10, and the logo starts at 100.
    double left = ContentWidth() - titleWidth - LogoGap - width;
    const double limit = FFinnish ? 0 : FDateEnd + LogoGap;
    if (left < limit) {
        const double factor = 1 - (limit - left) / width;
        width = std::round(width * factor);
        height = std::round(height * factor);
        left = limit;
        // No room at all: the logo is left out rather than drawn inside out.
        if (factor <= 0 || width < 1 || height < 1)
            return;
    }
    FLogo = logo;
    FLogoRect = QRectF(left, 0, width, height);
}

double TTvWorkReportForm::HeaderHeight() const {
    // The header is as tall as its taller text line or the logo, whichever is more, plus 2 mm that
    // PaintHeader keeps for the rule.
    const double text = std::max(LineHeight(ReportFont(TitlePixels, true)), LineHeight(ReportFont(HeaderTextPixels, true)));
    return std::max(text, FLogoRect.height()) + 2;
}

double TTvWorkReportForm::FooterHeight() const { return LineHeight(ReportFont(BodyPixels)) + 1.5; }

void TTvWorkReportForm::PaintHeader(QPainter& painter, const QRectF& rect, int, int) const {
    // The bottom 2 mm of the header hold the rule, drawn through their middle; the texts are
    // centred in the row above.
    const double rule = MmToPixels(2);
    const QRectF row(rect.left(), rect.top(), rect.width(), rect.height() - rule);
    DrawText(painter, row, FTitle, ReportFont(TitlePixels, true), Qt::AlignRight | Qt::AlignVCenter);
    if (!FFinnish) {
        const QFont font = ReportFont(HeaderTextPixels, true);
        const QString text = Tx("The result from todays examination");
        DrawText(painter, row, text, font);
        // The date starts 5 mm after the lead text, the same offset PrepareHeader used for
        // FDateEnd.
        const double dateLeft = MmToPixels(TextWidth(text, font) + 5);
        DrawText(painter, QRectF(row.left() + dateLeft, row.top(), row.width() - dateLeft, row.height()), FDateText,
                 font);
    }
    if (!FLogo.isNull()) {
        // FLogoRect is in millimetres from the content's left edge; it is converted here and
        // centred vertically in the text row.
        const QRectF logo(rect.left() + MmToPixels(FLogoRect.left()),
                          row.top() + (row.height() - MmToPixels(FLogoRect.height())) / 2,
                          MmToPixels(FLogoRect.width()), MmToPixels(FLogoRect.height()));
        painter.drawImage(logo, FLogo);
    }
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawLine(QPointF(rect.left(), rect.bottom() - rule / 2), QPointF(rect.right(), rect.bottom() - rule / 2));
}

void TTvWorkReportForm::PaintFooter(QPainter& painter, const QRectF& rect, int page, int pages) const {
    const QStringList texts = FooterTexts(page, pages);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawLine(rect.topLeft(), rect.topRight());
    const QRectF row(rect.left(), rect.top() + MmToPixels(1.5), rect.width(), rect.height() - MmToPixels(1.5));
    const QFont font = ReportFont(BodyPixels);
    // The page text is always the last entry and goes right; the Finnish date, when present, goes
    // left.
    DrawText(painter, row, texts.last(), font, Qt::AlignRight | Qt::AlignVCenter);
    if (texts.size() > 1)
        DrawText(painter, row, texts.first(), font);
}

QStringList TTvWorkReportForm::HeaderTexts(int, int) const {
    if (FFinnish)
        return {FTitle};
    return {FTitle, Tx("The result from todays examination") + QLatin1Char(' ') + FDateText};
}

QStringList TTvWorkReportForm::FooterTexts(int page, int) const {
    const QString pageText = Tx("Page") + QLatin1Char(' ') + QString::number(page);
    // The Finnish layout prints the examination date here instead of the header.
    if (FFinnish)
        return {FDateText, pageText};
    return {pageText};
}

// ---------------------------------------------------------------- texts

QStringList TTvWorkReportForm::SectionLines(int bit) {
    const TIntegerList* list = ReportList.PartList(bit);
    if (!list)
        return {};
    QVector<int> ids;
    if (ReportList.UsesAll(bit)) {
        TMlComposeTable* compose = FCountry->Compose;
        const int country = FCountry->CountryId();
        compose->SetFiltered(false);
        for (int i = 0; i < compose->RecordCount(); ++i)
            compose->WithRecord(i, [&] {
                if (compose->FieldByName(QStringLiteral("Country id"))->AsInteger() != country)
                    return;
                if (list->Tag() <= 0 || compose->FieldByName(QStringLiteral("Type"))->AsInteger() == list->Tag())
                    ids << compose->FieldByName(QStringLiteral("Compose id"))->AsInteger();
            });
    } else {
        for (int i = 0; i < list->Count(); ++i)
            ids << (*list)[i];
    }
    QStringList lines;
    for (int id : ids)
        AppendBlock(lines, SplitLines(FChartWrap->EvaluateCompose(id).ToText()));
    return lines;
}

// Each line is wrapped to the content width less 1 mm, and each wrapped piece becomes its own
// item, so page breaks can fall between them.
void TTvWorkReportForm::AddTextItems(TReportBand& band, const QStringList& lines) {
    const QFont font = ReportFont(BodyPixels);
    const double height = LineHeight(font);
    for (const QString& line : lines)
        for (const QString& shown : WrapText(line, font, ContentWidth() - 1)) {
            TReportItem item;
            item.Height = height;
            item.Text = shown;
            item.Paint = [shown, font](QPainter& painter, const QRectF& rect) { DrawText(painter, rect, shown, font); };
            band.Items << item;
        }
}

// A band without lines and without a picture is returned empty, named but with no heading. The
// heading is kept with its next item, so it never ends a page alone.
TReportBand TTvWorkReportForm::Section(const QString& name, const QString& heading, const QStringList& lines,
                                       bool withPicture) {
    TReportBand band;
    band.Name = name;
    if (lines.isEmpty() && !withPicture)
        return band;
    const QFont font = ReportFont(HeadingPixels, true);
    TReportItem title;
    title.Height = LineHeight(font) + 1;
    title.Text = heading;
    title.KeepWithNext = true;
    title.Paint = [heading, font](QPainter& painter, const QRectF& rect) {
        DrawText(painter, rect, heading, font, Qt::AlignLeft | Qt::AlignTop);
    };
    band.Items << title;
    AddTextItems(band, lines);
    return band;
}

// ---------------------------------------------------------------- bands

TReportBand TTvWorkReportForm::PatientBand() {
    TReportBand band;
    band.Name = QStringLiteral("Patient");
    TMlTable* patient = FCalculation->JournalCopy()->Patient;
    QList<QPair<QString, QString>> rows;
    // The custom version shows the birth date in the first row; otherwise the patient's CalcID is
    // shown.
    if (IsCustomVersion())
        rows << qMakePair(Tx("Birth date"), patient->FieldByName(QStringLiteral("Birth date"))->DisplayText());
    else
        rows << qMakePair(Tx("Patient ID"), patient->FieldByName(QStringLiteral("CalcID"))->AsString());
    rows << qMakePair(Tx("First name"), patient->FieldByName(QStringLiteral("First name"))->AsString());
    rows << qMakePair(Tx("Last name"), patient->FieldByName(QStringLiteral("Last name"))->AsString());
    const QFont label = ReportFont(BodyPixels, true);
    const QFont value = ReportFont(BodyPixels);
    double labelWidth = 0;
    for (const auto& row : rows)
        labelWidth = std::max(labelWidth, TextWidth(row.first, label));
    // Values start 4 mm after the widest label, so all values line up.
    labelWidth += 4;
    for (const auto& row : rows) {
        TReportItem item;
        item.Height = LineHeight(value) + 0.5;
        item.Text = row.first + QLatin1Char(' ') + row.second;
        item.Paint = [row, label, value, labelWidth](QPainter& painter, const QRectF& rect) {
            DrawText(painter, rect, row.first, label);
            const double x = MmToPixels(labelWidth);
            DrawText(painter, QRectF(rect.left() + x, rect.top(), rect.width() - x, rect.height()), row.second, value);
        };
        band.Items << item;
    }
    return band;
}

TReportBand TTvWorkReportForm::ExaminationBand() {
    TJournalDataModuleBase* copy = FCalculation->JournalCopy();
    TMlTable* journal = copy->Journal;
    TMlTable* exam = copy->Exam;
    // The transfer mark is hidden while values are read and restored when the function returns.
    const QScopedValueRollback plainValues(copy->HideTransferMark, true);
    struct TRow {
        int RiskId = 0;
        QString Name, Examination, Treatment, Previous;
    };
    QVector<TRow> rows;
    // With current true, it adds a row for each enabled risk of the examination; with current
    // false, it only returns the shown values by risk id, leaving rows untouched.
    auto readValues = [&](bool current) {
        QHash<int, QString> values;
        const int count = exam->Active() ? exam->RecordCount() : 0;
        for (int i = 0; i < count; ++i)
            exam->WithRecord(i, [&] {
                const int riskId = exam->FieldByName(QStringLiteral("Risk id"))->AsInteger();
                const QString shown = exam->FieldByName(QStringLiteral("Examination"))->DisplayText();
                if (current) {
                    if (!FCalculation->IsRiskEnabled(riskId))
                        return;
                    rows << TRow{riskId, exam->FieldByName(QStringLiteral("Locale name"))->AsString(), shown,
                                 exam->FieldByName(QStringLiteral("Treatment"))->DisplayText(), QString()};
                } else {
                    values.insert(riskId, shown);
                }
            });
        return values;
    };
    readValues(true);
    // The previous examination by date: the one before in the journal's order.
    QString previousDate;
    {
        // The calculation follows the journal's own examination again,
        // however the reading ends.
        const TScopeExit recalculate([this] { FCalculation->Recalculate(); });
        // The first journal record has no earlier one, so the previous column and its heading stay
        // empty.
        if (journal->Active() && journal->RecNo() > 1) {
            // The bookmark is restored at the end of this block, before the outer scope exit
            // recalculates, so the recalculation runs on the original examination.
            const TScopeExit back([journal, mark = journal->GetBookmark()] { journal->GotoBookmark(mark); });
            journal->Prior();
            previousDate = journal->FieldByName(QStringLiteral("Date"))->DisplayText();
            const QHash<int, QString> previous = readValues(false);
            for (TRow& row : rows)
                row.Previous = previous.value(row.RiskId);
        }
    }

    TReportBand band;
    band.Name = QStringLiteral("Examination data");
    const QFont headingFont = ReportFont(HeadingPixels, true);
    const QString heading = Tx("Examination data");
    TReportItem title;
    title.Height = LineHeight(headingFont) + 1;
    title.Text = heading;
    title.KeepWithNext = true;
    title.Paint = [heading, headingFont](QPainter& painter, const QRectF& rect) {
        DrawText(painter, rect, heading, headingFont, Qt::AlignLeft | Qt::AlignTop);
    };
    band.Items << title;
    // The bold heading row is kept with the next row, so the column heads never end a page alone.
    auto tableRow = [&](const QStringList& cells, bool bold) {
        const QFont font = ReportFont(BodyPixels, bold);
        TReportItem item;
        item.Height = LineHeight(font) + 1.2;
        item.Text = cells.join(QLatin1Char('\t'));
        item.KeepWithNext = bold;
        item.Paint = [cells, font, bold](QPainter& painter, const QRectF& rect) {
            const double value = MmToPixels(ValueColumn);
            // Three value columns of ValueColumn each, with the first column taking the rest. A
            // 180 mm wide row gives 180 - 3 × 38 = 66 mm. Each cell keeps 1 mm on both sides and
            // elides text that does not fit.
            const double first = rect.width() - 3 * value;
            double x = rect.left();
            const QFontMetricsF metrics(font);
            for (int c = 0; c < cells.size(); ++c) {
                const double width = c == 0 ? first : value;
                const QRectF cell(x + MmToPixels(1), rect.top(), width - MmToPixels(2), rect.height());
                DrawText(painter, cell, metrics.elidedText(cells[c], Qt::ElideRight, cell.width()), font);
                x += width;
            }
            painter.setPen(QPen(bold ? Qt::darkGray : Qt::lightGray, bold ? 1 : 0.5));
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        };
        band.Items << item;
    };
    tableRow({Tx("Risks"), FDateText, Tx("Measures to follow"), previousDate}, true);
    for (const TRow& row : rows)
        tableRow({row.Name, row.Examination, row.Treatment, row.Previous}, false);
    return band;
}

TReportItem TTvWorkReportForm::ChartItem(QChart* chart, double height) {
    // The chart in a view of its own, laid out as the window lays it out
    // (a chart alone on a scene cuts its axis numbers to "..."), the size
    // of its place on the page; drawn straight onto the page's painter, so
    // it stays vectors and text.
    auto view = std::make_shared<QChartView>();
    // Fonts are set before the view lays the chart out, so the axis labels are measured with the
    // fonts they are drawn in.
    UsePixelFonts(chart);
    chart->setBackgroundVisible(false);
    view->setChart(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFrameShape(QFrame::NoFrame);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    view->setAttribute(Qt::WA_DontShowOnScreen);
    // The view takes the item's exact size in report pixels, so rendering into the page rectangle
    // does not distort the chart.
    view->resize(int(std::lround(MmToPixels(ContentWidth()))), int(std::lround(MmToPixels(height))));
    view->show();
    // Handling the pending events lets the view and chart lay themselves out before anything is
    // rendered.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // FViews holds the view alive; the paint lambda keeps only a raw pointer, which stays valid
    // until ComposeBands clears FViews or the form is destroyed.
    FViews << view;
    TReportItem item;
    item.Height = height;
    item.Picture = true;
    QChartView* shown = view.get();
    item.Paint = [shown](QPainter& painter, const QRectF& rect) {
        shown->scene()->render(&painter, rect, shown->sceneRect(), Qt::IgnoreAspectRatio);
    };
    return item;
}

TReportBand TTvWorkReportForm::RiskBand() {
    QBarSet examination{QString()};
    QBarSet treatment{QString()};
    FChartWrap->FillBars(&examination, &treatment);
    QChart* chart = ChartLook::BarChart(&examination, &treatment);
    const int years = FCalculation->PredictionYears();
    chart->setTitle(Tx("Risk estimation for the next %s years.").replace(QStringLiteral("%s"), QString::number(years)));
    int maximum = BarAxisMaximum;
    if (maximum <= 0) {
        // As the work window chooses: the country's scale, raised to show both bars.
        const int scaleFactor = FCountry->Country->Active()
                                    ? FCountry->Country->FieldByName(QStringLiteral("ScaleFactor"))->AsInteger()
                                    : 100;
        // Example: a country scale of 10 with risks 7.5 and 4 gives value 9, so the maximum is 10.
        // A risk of 12 gives 50. An inactive country table gives 100 - 1 = 99, so the maximum is
        // 100.
        const double value = std::max({double(scaleFactor - 1), FCalculation->ExaminationRisk, FCalculation->TreatmentRisk});
        maximum = 10 > value ? 10 : value < 50 ? 50 : 100;
    }
    if (QValueAxis* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0))) {
        axis->setRange(0, maximum);
        // The window's ticks.
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        // A maximum of 10 or less gets a tick every 5, higher maxima every 10, anchored at 0.
        axis->setTickInterval(maximum <= 10 ? 5 : 10);
    }
    TReportBand band = Section(QStringLiteral("Risk"), Tx("Risk"), SectionLines(rpBar), true);
    TReportItem picture = ChartItem(chart, 80);
    // The chart's text form, used where the report is given as text, holds the two percentages
    // separated by a tab.
    picture.Text = ChartLook::PercentText(FCalculation->ExaminationRisk) + QLatin1Char('\t') +
                   ChartLook::PercentText(FCalculation->TreatmentRisk);
    // Position 1 puts the chart right after the heading and before the section's texts.
    band.Items.insert(1, picture);
    return band;
}

TReportBand TTvWorkReportForm::DistributionBand() {
    FChartWrap->CollectPie();
    auto* series = new QPieSeries;
    FChartWrap->FillPie(series);
    // When the fill added no slices, the series is freed here, since no chart has taken it, and an
    // empty band is returned.
    if (!LastFillHadItems) {
        delete series;
        return TReportBand{QStringLiteral("Distribution"), {}, 4};
    }
    QChart* chart = ChartLook::PieChart(series);
    TReportBand band = Section(QStringLiteral("Distribution"), Tx("Distribution"), SectionLines(rpPie), true);
    band.Items.insert(1, ChartItem(chart, 75));
    return band;
}

TReportBand TTvWorkReportForm::ProgressBand() {
    FChartWrap->ShowGoals = true;
    FChartWrap->ProgressRiskId = ReportList.ProgressRisk;
    FChartWrap->SingleRisk = true;
    FChartWrap->CollectProgress();
    if (FChartWrap->ProgressList.Count() == 0)
        return TReportBand{QStringLiteral("Progress"), {}, 4};
    auto* examination = new QLineSeries;
    auto* treatment = new QLineSeries;
    FChartWrap->FillProgress(examination, treatment);
    const QString riskName = FCountry->LocaleName(ReportList.ProgressRisk);
    QChart* chart = ChartLook::ProgressChart(examination, treatment, riskName);
    // A line series that ProgressChart did not add is parented to the chart, so it is freed with
    // it.
    for (QLineSeries* line : {examination, treatment})
        if (!line->chart())
            line->setParent(chart);
    FChartWrap->ScaleProgressAxis(chart);
    TReportBand band = Section(QStringLiteral("Progress"), Tx("Progress"), SectionLines(rpProgress), true);
    TReportBand label;
    AddTextItems(label, {riskName});
    // The factor's name stays with its chart.
    label.Items.first().KeepWithNext = true;
    // The risk factor's name goes right under the heading and the chart under the name, both
    // before the section's texts.
    band.Items.insert(1, label.Items.first());
    band.Items.insert(2, ChartItem(chart, 70));
    return band;
}

TReportBand TTvWorkReportForm::RegardsBand() {
    TReportBand band;
    band.Name = QStringLiteral("Regards");
    // A doctor field that is empty or a single space leaves the band empty.
    if (FDoctor.isEmpty() || FDoctor == QLatin1String(" "))
        return band;
    AddTextItems(band, {Tx("With kind regards"), QString(), FDoctor});
    band.SpaceBefore = 8;
    return band;
}

// Throws when the copy's examination cannot be calculated, before any header data is read. The
// bands come in a fixed order; the patient, introduction, examination and regards bands are always
// added, though the introduction and regards may be empty. Parts are added only when ReportList
// includes them.
QVector<TReportBand> TTvWorkReportForm::ComposeBands() {
    FViews.clear();
    RefreshCalculation();
    if (!FCalculation->Calculated)
        throw Exception(Tx("The risk of this examination cannot be calculated, so there is no report to print."));
    PrepareHeader();
    QVector<TReportBand> bands;
    bands << PatientBand();
    QStringList introduction;
    if (ReportList.Included(rpBegin))
        introduction = SectionLines(rpBegin);
    if (ReportList.Included(rpMemo))
        AppendBlock(introduction,
                    SplitLines(FCalculation->JournalCopy()->Journal->FieldByName(QStringLiteral("Memo"))->AsString()));
    bands << Section(QStringLiteral("Introduction"), Tx("Introduction"), introduction);
    bands << ExaminationBand();
    if (ReportList.Included(rpBar))
        bands << RiskBand();
    if (ReportList.Included(rpPie))
        bands << DistributionBand();
    if (ReportList.Included(rpProgress))
        bands << ProgressBand();
    if (ReportList.Included(rpIntervention)) {
        QStringList lines = SectionLines(rpIntervention);
        // Two empty lines follow the intervention texts, but only when there are texts.
        if (!lines.isEmpty())
            lines << QString() << QString();
        bands << Section(QStringLiteral("Intervention"), Tx("Intervention"), lines);
    }
    if (ReportList.Included(rpEnd))
        bands << Section(QStringLiteral("Last words"), Tx("Last words"), SectionLines(rpEnd));
    bands << RegardsBand();
    // The charts' walks leave the calculation on the examination again.
    RefreshCalculation();
    return bands;
}

// ---------------------------------------------------------------- output

QString TTvWorkReportForm::DocumentTitle() const {
    QStringList parts;
    if (!FTitle.isEmpty())
        parts << FTitle;
    if (!FPatientName.isEmpty())
        parts << FPatientName;
    // The date is always present; the title and patient name are left out when empty, so no empty
    // parts appear between the commas.
    parts << FDateText;
    return parts.join(QStringLiteral(", "));
}

QString TTvWorkReportForm::DocumentAuthor() const {
    return FDoctor.trimmed().isEmpty() ? ApplicationTitle() : FDoctor.trimmed();
}

QString TTvWorkReportForm::ProposedFileName() const {
    const TDateTime date = FCalculation->JournalCopy()->Journal->FieldByName(QStringLiteral("Date"))->AsDateTime();
    const QString day = ToQDate(date).toString(QStringLiteral("yyyy-MM-dd"));
    const QString initials = FileNamePart(FInitials);
    // The name is the patient's initials and a space, when there are any, then the examination day
    // as yyyy-MM-dd and ".pdf".
    return (initials.isEmpty() ? QString() : initials + QLatin1Char(' ')) + day + QStringLiteral(".pdf");
}

void TTvWorkReportForm::SavePdf(const QString& fileName) {
    Prepare();
    WritePdfFile(fileName, DocumentTitle(), DocumentAuthor());
}

void TTvWorkReportForm::ApplyPaperSource(QPrinter* printer) const {
    static const QPrinter::PaperSource sources[] = {
        QPrinter::Auto,   QPrinter::Upper,          QPrinter::Middle,   QPrinter::Lower,  QPrinter::Upper,
        QPrinter::LastPaperSource, QPrinter::Manual, QPrinter::Cassette, QPrinter::Tractor};
    const int index = ReportList.PaperSource;
    // The index comes from ReportList.PaperSource; values outside the table fall back to the
    // printer's automatic source.
    printer->setPaperSource(index >= 0 && index < int(std::size(sources)) ? sources[index] : QPrinter::Auto);
}

// The list is stored before Prepare, because ComposeBands reads ReportList. Preview returns before
// any printer is needed. Copies are clamped to 1 through 100.
void TTvWorkReportForm::PrintReport(const TReportList& list, bool preview) {
    ReportList = list;
    // Every page is laid out before the printer sees any.
    Prepare();
    if (preview) {
        TBvPreview previewer;
        previewer.Report = this;
        previewer.Execute();
        return;
    }
    QPrinter* printer = Printer();
    if (!printer)
        throw Exception(Tx("No printer is installed."));
    printer->setCopyCount(std::clamp(list.Copies, 1, 100));
    ApplyPaperSource(printer);
    Print(printer);
}
