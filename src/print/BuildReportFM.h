#pragma once
// The report engine the patient report is built on: an A4 portrait page
// with margins of 10 mm, a page header on every page (the first too), a
// page footer on every page (the last too), and between them the bands of
// the report in order. A band is a run of items; an item (a line of text,
// a table row, a chart) is placed whole on one page, and a band's heading
// stays with its first line.
//
// A report is composed and laid out completely before anything reaches a
// printer, so an error while composing stops the job before its first page.
// Positions are kept in millimetres; drawing is in report pixels (96 per
// inch, the unit the fonts are given in), scaled to the device.

#include "BuildFM.h"

#include <QFont>
#include <QRectF>
#include <QVector>
#include <functional>

class QIODevice;
class QPagedPaintDevice;
class QPainter;
class QPrinter;

// Report pixels per millimetre.
inline constexpr double ReportPixelsPerMm = 96.0 / 25.4;
inline double MmToPixels(double mm) { return mm * ReportPixelsPerMm; }
inline double PixelsToMm(double px) { return px / ReportPixelsPerMm; }

struct TReportItem {
    double Height = 0; // mm
    // What the item prints, for whoever checks the layout; empty for a picture.
    QString Text;
    // Draws the item into its rectangle, given in report pixels.
    std::function<void(QPainter&, const QRectF&)> Paint;
    // Moves to the next page with the item after it (a heading).
    bool KeepWithNext = false;
    // A picture: its Text (when it has one) says what it shows.
    bool Picture = false;
};

struct TReportBand {
    QString Name;
    QVector<TReportItem> Items;
    double SpaceBefore = 4; // mm above the band, except at a page's top
};

// Where a band landed: one entry per page a band occupies, in print order.
struct TLaidBand {
    QString Name;
    int Page = 0;       // from 1
    double Top = 0;     // mm from the sheet's top edge
    double Height = 0;  // mm
    QStringList Lines;  // the texts of its items on that page
};

class TBuildReportForm : public TBuildForm {
    Q_OBJECT
public:
    explicit TBuildReportForm(QWidget* parent = nullptr);
    ~TBuildReportForm() override;

    // The sheet and its margins, in millimetres.
    static constexpr double PageWidth = 210;
    static constexpr double PageHeight = 297;
    static constexpr double Margin = 10;
    static double ContentWidth() { return PageWidth - 2 * Margin; }

    // The report's font: Arial, 13 pixels high at 96 pixels per inch.
    static QFont ReportFont(int pixelSize = 13, bool bold = false);
    // A text's height in millimetres in that font, one line.
    static double LineHeight(const QFont& font);
    // The text broken into lines that fit the width (mm), at word breaks.
    static QStringList WrapText(const QString& text, const QFont& font, double width);

    // Composes the bands (the report's own content), then lays them out.
    // Nothing is printed; an error leaves no pages.
    void Prepare();
    int PageCount() const { return FPageCount; }
    const QVector<TLaidBand>& LaidBands() const { return FLaid; }
    // Every text of the laid-out pages in order, one per item, the header's
    // and the footer's of each page included.
    QStringList PageTexts(int page) const;

    // Draws one page (from 1) on a painter whose device is a sheet of A4.
    void PaintPage(QPainter& painter, int page) const;
    // Draws every prepared page on the device (a printer or a PDF writer);
    // a device that cannot be opened fails with a message naming it.
    void PaintAll(QPagedPaintDevice* device, const QString& deviceName) const;
    // Prints the prepared pages; copies and paper bin are the printer's.
    void Print(QPrinter* printer) const;
    // Writes the prepared pages as PDF/A-1b to the device.
    void WritePdf(QIODevice* device, const QString& title, const QString& author) const;
    // Writes them to a file: beside it first, then moved into place, so a
    // failure leaves any former file as it was.
    void WritePdfFile(const QString& fileName, const QString& title, const QString& author) const;

protected:
    // The report's content, in print order. Raises to stop the report.
    virtual QVector<TReportBand> ComposeBands() = 0;
    // Page header and footer: their heights (mm) and drawing; the rectangle
    // is in report pixels, the page from 1 of `pages`.
    virtual double HeaderHeight() const { return 0; }
    virtual double FooterHeight() const { return 0; }
    virtual void PaintHeader(QPainter&, const QRectF&, int /*page*/, int /*pages*/) const {}
    virtual void PaintFooter(QPainter&, const QRectF&, int /*page*/, int /*pages*/) const {}
    virtual QStringList HeaderTexts(int /*page*/, int /*pages*/) const { return {}; }
    virtual QStringList FooterTexts(int /*page*/, int /*pages*/) const { return {}; }

private:
    struct TPlaced {
        int Band = 0;
        int Item = 0;
        int Page = 0;
        double Top = 0; // mm
    };
    void Layout();

    QVector<TReportBand> FBands;
    QVector<TPlaced> FPlaced;
    QVector<TLaidBand> FLaid;
    int FPageCount = 0;
};
