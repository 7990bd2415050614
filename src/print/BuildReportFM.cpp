/*
 * Lays out the bands a subclass composes onto A4 pages and draws them on any paged device. Prepare
 * clears the last result, asks ComposeBands for content and runs Layout. Layout gives every item a
 * page and a top in millimetres (FPlaced), groups them per band and page (FLaid) and sets
 * FPageCount. PageTexts, PaintPage and PaintAll only read that state, so Prepare must run first.
 * Drawing turns millimetres into report pixels, which PaintAll scales to the device.
 */
#include "BuildReportFM.h"

#include "BvDictionary.h"
#include "Exceptions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>
#include <cmath>

namespace {
// The gap between the header, the bands and the footer.
constexpr double BodyGap = 4;
// The PDF's coordinates: fine enough for every position, text stays text.
constexpr int PdfResolution = 1200;

QString XmlEscaped(const QString& text) { return text.toHtmlEscaped(); }
} // namespace

TBuildReportForm::TBuildReportForm(QWidget* parent) : TBuildForm(parent) {}
TBuildReportForm::~TBuildReportForm() = default;

QFont TBuildReportForm::ReportFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // The same widths on the screen, in the PDF and on paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double TBuildReportForm::LineHeight(const QFont& font) { return PixelsToMm(QFontMetricsF(font).height()); }

QStringList TBuildReportForm::WrapText(const QString& text, const QFont& font, double width) {
    // An empty text gives one empty line, not an empty list, so it still counts as a line.
    if (text.isEmpty())
        return {QString()};
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line gets the width in report pixels, the unit the layout measures the font in;
        // createLine keeps returning valid lines until the whole text is placed.
        line.setLineWidth(MmToPixels(width));
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

void TBuildReportForm::Prepare() {
    FBands.clear();
    FPlaced.clear();
    FLaid.clear();
    FPageCount = 0;
    // Everything is cleared before composing, so if ComposeBands throws, PageCount is 0 and
    // PaintAll draws nothing from an earlier report.
    QVector<TReportBand> bands = ComposeBands();
    FBands = std::move(bands);
    Layout();
}

void TBuildReportForm::Layout() {
    // With a 0 mm header and footer, the body runs from 10 + 0 + 4 = 14 mm to 297 - 10 - 0 - 4 =
    // 283 mm.
    const double bodyTop = Margin + HeaderHeight() + BodyGap;
    const double bodyBottom = PageHeight - Margin - FooterHeight() - BodyGap;
    int page = 1;
    double y = bodyTop;
    for (int b = 0; b < FBands.size(); ++b) {
        const TReportBand& band = FBands[b];
        if (band.Items.isEmpty())
            continue;
        // Band spacing is skipped at a page's top; if the first item then breaks to a new page, y
        // resets to bodyTop and the spacing is dropped there too.
        if (y > bodyTop)
            y += band.SpaceBefore;
        for (int i = 0; i < band.Items.size(); ++i) {
            const TReportItem& item = band.Items[i];
            // need adds every following item chained by KeepWithNext within this band: a 6 mm
            // heading before a 5 mm line at y = 275 needs 11 mm, and 286 > 283 moves both on.
            double need = item.Height;
            // A heading goes with what follows it.
            for (int k = i; k < band.Items.size() - 1 && band.Items[k].KeepWithNext; ++k)
                need += band.Items[k + 1].Height;
            // At a page's top an item is placed even when it does not fit, so a tall item is never
            // preceded by an empty page.
            if (y + need > bodyBottom && y > bodyTop) {
                ++page;
                y = bodyTop;
            }
            FPlaced.append(TPlaced{b, i, page, y});
            y += item.Height;
        }
    }
    FPageCount = page;
    // The band list: one entry per band and page.
    for (const TPlaced& placed : FPlaced) {
        const TReportBand& band = FBands[placed.Band];
        const TReportItem& item = band.Items[placed.Item];
        // A new entry starts when the band name or the page changes, so a band split by a page
        // break gets two entries, and adjacent same-named bands on one page share one.
        if (FLaid.isEmpty() || FLaid.last().Name != band.Name || FLaid.last().Page != placed.Page)
            FLaid.append(TLaidBand{band.Name, placed.Page, placed.Top, 0, {}});
        TLaidBand& laid = FLaid.last();
        laid.Height = placed.Top + item.Height - laid.Top;
        // A picture adds a line only when its Text is not null; every other item adds one, even
        // with no text.
        if (!item.Picture || !item.Text.isNull())
            laid.Lines << item.Text;
    }
}

QStringList TBuildReportForm::PageTexts(int page) const {
    QStringList texts = HeaderTexts(page, FPageCount);
    for (const TLaidBand& band : FLaid)
        if (band.Page == page)
            texts << band.Lines;
    texts << FooterTexts(page, FPageCount);
    return texts;
}

void TBuildReportForm::PaintPage(QPainter& painter, int page) const {
    // The outer save and restore leave the caller's painter as it was; the inner pair keeps one
    // item's pen, font or transform from reaching the next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double width = MmToPixels(ContentWidth());
    const QRectF header(MmToPixels(Margin), MmToPixels(Margin), width, MmToPixels(HeaderHeight()));
    PaintHeader(painter, header, page, FPageCount);
    for (const TPlaced& placed : FPlaced) {
        if (placed.Page != page)
            continue;
        const TReportItem& item = FBands[placed.Band].Items[placed.Item];
        if (!item.Paint)
            continue;
        const QRectF rect(MmToPixels(Margin), MmToPixels(placed.Top), width, MmToPixels(item.Height));
        painter.save();
        item.Paint(painter, rect);
        painter.restore();
    }
    const double footerTop = PageHeight - Margin - FooterHeight();
    PaintFooter(painter, QRectF(MmToPixels(Margin), MmToPixels(footerTop), width, MmToPixels(FooterHeight())), page,
                FPageCount);
    painter.restore();
}

void TBuildReportForm::PaintAll(QPagedPaintDevice* device, const QString& deviceName) const {
    // Without prepared pages the device is never opened, so nothing is printed or written.
    if (FPageCount == 0)
        return;
    QPainter painter;
    if (!painter.begin(device))
        throw Exception(TranslateText(QStringLiteral("The printer \"%1\" could not be opened.")).arg(deviceName));
    // Report pixels to the device's dots, from the sheet's corner.
    const QRect paper = device->pageLayout().fullRectPixels(device->logicalDpiX());
    const QRect paint = device->pageLayout().paintRectPixels(device->logicalDpiX());
    // Report pixels are 1/96 inch: at the PDF writer's 1200 dpi the scale is 1200 / 96 = 12.5
    // device dots per report pixel.
    const double scale = device->logicalDpiX() / 96.0;
    for (int page = 1; page <= FPageCount; ++page) {
        if (page > 1)
            device->newPage();
        // The transform is set afresh for each page, so translation and scale do not pile up.
        painter.resetTransform();
        // The painter starts at the printable area's corner.
        painter.translate(paper.left() - paint.left(), paper.top() - paint.top());
        painter.scale(scale, device->logicalDpiY() / 96.0);
        PaintPage(painter, page);
    }
    painter.end();
}

void TBuildReportForm::Print(QPrinter* printer) const {
    if (!printer || !printer->isValid())
        throw Exception(TranslateText(QStringLiteral("No printer is installed.")));
    // A4 portrait with zero margins, the sheet the layout assumes; a border the driver cannot
    // print is taken out by PaintAll's translation.
    printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    PaintAll(printer, printer->printerName());
}

void TBuildReportForm::WritePdf(QIODevice* device, const QString& title, const QString& author) const {
    QPdfWriter writer(device);
    writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setResolution(PdfResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName());
    // The author has no setter of its own: the document's metadata carries
    // it, with the PDF/A identification that metadata must hold.
    const QString now = QDateTime::currentDateTime().toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                            .toString(Qt::ISODate);
    // Title, author and tool name are XML-escaped because they are inserted into the XMP packet as
    // element text.
    const QString xmp =
        QStringLiteral("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                       "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                       "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                       "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
                       "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
                       "</rdf:Description>\n"
                       "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                       "<xmp:CreatorTool>%3</xmp:CreatorTool>\n"
                       "<xmp:CreateDate>%4</xmp:CreateDate>\n"
                       "</rdf:Description>\n"
                       "<rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/'>\n"
                       "<pdfaid:part>1</pdfaid:part>\n"
                       "<pdfaid:conformance>B</pdfaid:conformance>\n"
                       "</rdf:Description>\n"
                       "</rdf:RDF>\n"
                       "</x:xmpmeta>\n"
                       "<?xpacket end='w'?>")
            .arg(XmlEscaped(title), XmlEscaped(author), XmlEscaped(QCoreApplication::applicationName()), now);
    writer.setDocumentXmpMetadata(xmp.toUtf8());
    PaintAll(&writer, QStringLiteral("PDF"));
}

void TBuildReportForm::WritePdfFile(const QString& fileName, const QString& title, const QString& author) const {
    QSaveFile file(fileName);
    // If WritePdf throws, the QSaveFile is destroyed without commit and its temporary file
    // discarded, so no half-written PDF reaches fileName.
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(TranslateText(QStringLiteral("Cannot create the file %1: %2")).arg(fileName, file.errorString()));
    WritePdf(&file, title, author);
    if (!file.commit())
        throw Exception(TranslateText(QStringLiteral("Cannot create the file %1: %2")).arg(fileName, file.errorString()));
}
