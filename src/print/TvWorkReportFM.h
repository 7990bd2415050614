#pragma once
// The patient report: the printed result of one examination. A page header
// with the country's print title, the examination date and the practice's
// logo; the patient; an introduction; the table of examination values and
// treatment goals beside the previous examination's values; the risk chart,
// the distribution and the progress of one risk factor; the intervention
// and closing texts and the doctor's regards; a footer with the page.
//
// The report works on a calculation of its own, filled from the work
// journal before each print, so printing leaves the work window's results
// as they were. Its charts are the work window's, drawn as vectors.

#include "BuildReportFM.h"
#include "ReportList.h"

#include <QImage>
#include <memory>

class QChart;
class QChartView;
class QPrinter;
class TChartWrap;
class TTvWorkCalculateDataModule;
class TTvWorkCountryDataModule;
class TTvWorkMaterialDataModule;
class TBuildDataModule;

class TTvWorkReportForm : public TBuildReportForm {
    Q_OBJECT
public:
    // The material's country module and work journal are read; neither is owned.
    explicit TTvWorkReportForm(TTvWorkMaterialDataModule* material, QWidget* parent = nullptr);
    ~TTvWorkReportForm() override;

    // The choices of the current print.
    TReportList ReportList;
    // The left axis maximum of the risk chart: the work window's; 0 takes
    // the scale the window would choose for the risks.
    int BarAxisMaximum = 0;

    TTvWorkCalculateDataModule* Calculation() const { return FCalculation; }
    TChartWrap* ChartWrap() const { return FChartWrap.get(); }

    // Fills the report's calculation from the work journal and calculates.
    void RefreshCalculation();
    // Remembers the list, composes and lays out every page, then shows the
    // preview or prints (copies and paper bin from the list).
    void PrintReport(const TReportList& list, bool preview);
    // The printer set-up dialog of the report's printer.
    void ReportPrinterSetup();
    // The printer the report prints on: the application's.
    QPrinter* Printer() const;

    // Of the prepared report: the document title, its author (the doctor,
    // else the program), and a file name from the patient's initials and
    // the examination date.
    QString DocumentTitle() const;
    QString DocumentAuthor() const;
    QString ProposedFileName() const;
    // Composes, lays out and writes the report as PDF to the file.
    void SavePdf(const QString& fileName);

    // The logo's place in the header (mm from its corner); empty without one.
    QRectF LogoRect() const { return FLogoRect; }
    // Where the header's date ends (mm from the header's left edge); 0 when hidden.
    double HeaderDateEnd() const { return FDateEnd; }
    // The examination's date as the report shows it.
    QString ExaminationDateText() const { return FDateText; }

protected:
    QVector<TReportBand> ComposeBands() override;
    double HeaderHeight() const override;
    double FooterHeight() const override;
    void PaintHeader(QPainter& painter, const QRectF& rect, int page, int pages) const override;
    void PaintFooter(QPainter& painter, const QRectF& rect, int page, int pages) const override;
    QStringList HeaderTexts(int page, int pages) const override;
    QStringList FooterTexts(int page, int pages) const override;

private:
    struct TChartScene;
    QStringList SectionLines(int bit);
    void AddTextItems(TReportBand& band, const QStringList& lines);
    // A heading and the lines; nothing without lines unless a picture follows the heading.
    TReportBand Section(const QString& name, const QString& heading, const QStringList& lines, bool withPicture = false);
    TReportBand PatientBand();
    TReportBand ExaminationBand();
    TReportBand RiskBand();
    TReportBand DistributionBand();
    TReportBand ProgressBand();
    TReportBand RegardsBand();
    TReportItem ChartItem(QChart* chart, double height);
    void PrepareHeader();
    void ApplyPaperSource(QPrinter* printer) const;

    TTvWorkMaterialDataModule* FMaterial;
    TTvWorkCountryDataModule* FCountry;
    TTvWorkCalculateDataModule* FCalculation = nullptr;
    std::unique_ptr<TChartWrap> FChartWrap;
    QVector<std::shared_ptr<QChartView>> FViews;

    // The header of the prepared report.
    QString FTitle;
    QString FDateText;
    QString FDoctor;
    QString FInitials;
    QString FPatientName;
    QImage FLogo;
    QRectF FLogoRect; // mm, from the header's corner
    double FDateEnd = 0;
    bool FFinnish = false;
};
