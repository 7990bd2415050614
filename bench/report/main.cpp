// The patient report of a patient with ten examinations, on the program's
// own databases, as the print dialog makes it with every part included:
//   1. the report composed, laid out and written as PDF (a new report each
//      time, as each print dialog makes one);
//   2. the preview: the report composed and laid out, the preview window
//      made and shown with its first page painted.
// The baseline, measured in the same run and printed as a ratio: the work
// window's calculation of the same examination, as after a typed value
// (its journal copied, then calculated). Every
// figure stands beside its target; a missed target, or a step that goes
// wrong, makes the exit code 1.

#include "BenchTiming.h"

#include "Application.h"
#include "BuildMediatorDM.h"
#include "BvPreview.h"
#include "DBTables.h"
#include "DateTime.h"
#include "Edition.h"
#include "Exceptions.h"
#include "FormatSettings.h"
#include "ReportList.h"
#include "TableStore.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"
#include "TvWorkMaterialDM.h"
#include "TvWorkReportFM.h"
#include "UserFolders.h"

#include <QFile>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {
constexpr double PdfMsTarget = 300;
constexpr double PreviewMsTarget = 500;
constexpr int Rounds = 9;
constexpr int Examinations = 10;

int Missed = 0;
void Figure(const char* name, double ms, double target, double baseMs) {
    const bool ok = ms <= target;
    std::printf("%-44s %9.1f ms  target <= %5.0f ms  %s   %6.1f x baseline (%.2f ms)\n", name, ms, target,
                ok ? "ok" : "MISSED", ms / baseMs, baseMs);
    std::fflush(stdout);
    Missed += ok ? 0 : 1;
}

// A man born 1960 with ten yearly examinations, every factor measured.
void WritePatient(TDatabase* db) {
    db->ExecSql(QStringLiteral("INSERT INTO Patient (\"Patient id\", \"Birth date\", \"Sequence id\", \"First name\", "
                               "\"Last name\", Export, Test) VALUES (1, ?, '0001', 'Jens', 'Sørensen', 0, 0)"),
                {EncodeDate(1960, 5, 1)});
    for (const auto& [risk, value] : {std::pair{5, 0.0}, {6, 0.0}, {7, 0.0}, {8, 178.0}, {9, 0.0}})
        db->ExecSql(QStringLiteral("INSERT INTO Base (\"Patient id\", \"Risk id\", Examination) VALUES (1, ?, ?)"),
                    {risk, value});
    for (int i = 0; i < Examinations; ++i) {
        const int journal = 100 + i;
        db->ExecSql(QStringLiteral("INSERT INTO Journal (\"Journal id\", \"Patient id\", Date, Doctor, Memo) VALUES "
                                   "(?, 1, ?, 'Dr. Lind', 'Walks daily.\nEats less salt.')"),
                    {journal, EncodeDate(2016 + i, 4, 12)});
        const double values[][3] = {{1, 170.0 - 3 * i, 130}, {2, 7.4 - 0.15 * i, 5}, {3, i < 5 ? 2.0 : 1.0, 0},
                                    {4, 92.0 - i, 80},       {19, 0.9 + 0.02 * i, 1.2}};
        for (const auto& v : values)
            db->ExecSql(QStringLiteral("INSERT INTO Exam (\"Journal id\", \"Risk id\", Examination, Treatment, "
                                       "Transferred) VALUES (?, ?, ?, ?, 0)"),
                        {journal, int(v[0]), v[1], v[2]});
    }
}
} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    PointUserFoldersInto(home.path());
    TApplication app(argc, argv);
    TApplication::setOrganizationName(QStringLiteral("Brovik"));
    TApplication::setApplicationName(QStringLiteral("Tavlo"));
    QStringList problems;
    TApplication::OnException = [&problems](const QString& text) { problems << text; };
    try {
        ProvisionEdition();
        TMediatorDataModule mediator;
        mediator.ConnectDatabases(ApplicationAliasName, true);
        WritePatient(mediator.PatientDatabase);
        TTvWorkMaterialDataModule material;
        material.CreateModules();
        material.CountryData->SelectLanguage(QStringLiteral("en/gb"));
        TTvWorkCalculateDataModule* calculation = material.WorkCalculation();
        calculation->InitPredictionYears();
        calculation->LoadFormulas();
        calculation->AutoCalculate = true;
        TTvWorkJournalDataModule* journal = material.WorkJournal();
        journal->Patient->Locate(QStringLiteral("Patient id"), 1);
        journal->Journal->Last();
        journal->JournalChanged(nullptr);
        if (!calculation->Calculated)
            throw Exception(QStringLiteral("the patient's risk is not calculated"));

        TReportList list;
        list.Include = 0xFF & ~(1 << rpOverview);
        list.Use = 0xFE;
        list.ProgressRisk = 1;

        QList<double> base, pdf, preview;
        int pages = 0;
        for (int round = 0; round < Rounds; ++round) {
            base << Timed([&] {
                calculation->JournalCopy()->AssignFrom(journal);
                calculation->Recalculate();
            });
            const QString file = home.filePath(QStringLiteral("report.pdf"));
            pdf << Timed([&] {
                TTvWorkReportForm report(&material);
                report.ReportList = list;
                report.SavePdf(file);
                pages = report.PageCount();
            });
            if (QFile(file).size() < 1000)
                throw Exception(QStringLiteral("the PDF was not written"));
            preview << Timed([&] {
                TTvWorkReportForm report(&material);
                report.ReportList = list;
                report.Prepare();
                TBvPreview previewer;
                previewer.Report = &report;
                TFormPtr<TBvPreviewForm> form(CreateForm<TBvPreviewForm>());
                form->SetBvPreview(&previewer);
                form->Run();
                form->show();
                if (!QTest::qWaitForWindowExposed(form.get()))
                    throw Exception(QStringLiteral("the preview was not shown"));
                // The page painted: the preview's own view, drawn now.
                if (auto* view = form->Preview->findChild<QGraphicsView*>())
                    view->viewport()->repaint();
                if (form->PageCount() != pages)
                    throw Exception(QStringLiteral("the preview shows %1 pages, the report has %2")
                                        .arg(form->PageCount())
                                        .arg(pages));
            });
        }
        if (!problems.isEmpty())
            throw Exception(problems.join(QStringLiteral("; ")));
        std::printf("patient with %d examinations, report of %d pages, every part included\n\n", Examinations, pages);
        const double baseMs = Median(base);
        Figure("report laid out and written as PDF", Median(pdf), PdfMsTarget, baseMs);
        Figure("preview: laid out, first page shown", Median(preview), PreviewMsTarget, baseMs);
    } catch (const Exception& e) {
        std::printf("bench failed: %s\n", qPrintable(e.Message()));
        return 1;
    }
    std::printf("\nsummary: %d of 2 targets met\n", 2 - Missed);
    return Missed ? 1 : 0;
}
