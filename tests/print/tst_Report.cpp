// The patient report as a GP hands it over: its bands in order on laid-out
// pages, the examination table beside the previous examination, the texts
// chosen for the country, the risk of the window in the PDF, a compose
// error that stops the report before any page, the logo that must fit, and
// the report made by tavlo-cli.

#include "PrintFixture.h"
#include "TestMain.h"

#include "BuildMediatorDM.h"
#include "BvPreview.h"
#include "BvSettings.h"
#include "Edition.h"
#include "ReportList.h"
#include "TestErrors.h"

#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStatusBar>

namespace {
// A woman born 1961 who smokes, with three examinations that improve; the
// last has a memo of two lines and the doctor Lind.
void ThreeExaminations(TPatientRows& rows, const QString& doctor = QStringLiteral("Lind")) {
    SamplePatient(rows);
    rows.Exec("UPDATE Patient SET \"First name\" = 'Anna', \"Last name\" = 'Berg' WHERE \"Patient id\" = 1");
    // The memo's LF is what the Introduction band must split into two lines; the doctor argument
    // lets bandsInOrder pass a blank or empty name and see the Regards band go.
    rows.Exec("UPDATE Journal SET Memo = ?, Doctor = ? WHERE \"Journal id\" = 12",
              {QStringLiteral("Walks every day now.\nStopped smoking in May."), doctor});
}

// The ints are narrowed to the list's uint8_t fields, so a mask above 0xFF would keep only its low
// byte; most callers take the default use of 0xFE and no progress risk.
TReportList Choices(int include, int use = 0xFE, int progressRisk = 0) {
    TReportList list;
    list.Include = uint8_t(include);
    list.Use = uint8_t(use);
    list.ProgressRisk = progressRisk;
    return list;
}

// The file lies inside the temporary folder and is removed with it when the QTemporaryDir goes out
// of scope.
QString Temp(const QTemporaryDir& dir, const QString& name) { return QDir(dir.path()).filePath(name); }
} // namespace

// Each test resets the databases through Reset, fills patient 1 with ThreeExaminations, opens the
// work window with Open and builds a TTvWorkReportForm on the fixture's material; cleanup then
// closes the window so the next test starts again from the seed.
class TestReport : public QObject {
    Q_OBJECT
    TWorkFixture F;
    // Ids of compose texts added by Reset and refreshed on every Reset; FBegin, FEnd, FBar and
    // FBroken are texts added with 1 (English), FLong one added with 2 (Danish).
    int FBegin = 0, FEnd = 0, FBar = 0, FBroken = 0, FLong = 0;

    // The window on patient 1's last examination.
    TTvWorkForm* Open(const QString& language = QStringLiteral("en/gb")) {
        TTvWorkForm* form = F.OpenOnJournal(language);
        // The patient is located first and then its last journal row; Settle runs after both moves
        // and before the form is handed back, so callers read the window only after it.
        F.Material->JournalData->Patient->Locate("Patient id", 1);
        F.Material->JournalData->Journal->Last();
        Settle();
        return form;
    }
    // The seed's texts of every part, both countries, before the window opens.
    TPatientRows Reset() {
        TPatientRows rows = F.Reset();
        TDatabase* db = F.Mediator->Database;
        // Each script sets Result, and #10 joins its lines, so Welcome yields the two lines "Dear
        // patient," and "here is the result of today.".
        FBegin = AddComposeText(db, 1, "Welcome", 10, "Result := 'Dear patient,' + #10 + 'here is the result of today.'");
        AddComposeText(db, 2, "Velkomst", 10, "Result := 'Kære patient,' + #10 + 'her er resultatet fra i dag.'");
        FEnd = AddComposeText(db, 1, "Goodbye", 11, "Result := 'See you at the next examination.'");
        AddComposeText(db, 2, "Farvel", 11, "Result := 'Vi ses ved næste undersøgelse.'");
        FBar = AddComposeText(db, 1, "Bars", 20, "Result := 'Red is today, green is with the goals reached.'");
        AddComposeText(db, 2, "Søjler", 20, "Result := 'Rød er i dag, grøn er med målene nået.'");
        // Broken calls an unknown function, so composing it fails;
        // composeErrorStopsBeforeFirstPage expects the message to begin with this name.
        FBroken = AddComposeText(db, 1, "Broken", 12, "Result := Unknown(1)");
        // Forty lines joined by #10 make a text long enough for twoPagesAndPreview to need a
        // second page; it is added with 2 and that test opens the da/dk window to use it.
        QString many = "Result := 'Line 1'";
        for (int i = 2; i <= 40; ++i)
            many += QStringLiteral(" + #10 + 'Line %1'").arg(i);
        FLong = AddComposeText(db, 2, "Lang", 12, many);
        return rows;
    }

private slots:
    // Start runs once before the first test and Stop once after the last, while cleanup runs after
    // every test.
    void initTestCase() { F.Start("ReportSeed"); }
    void cleanup() {
        // Every test starts with the combined edition whatever an earlier test set, and the window
        // it opened is closed.
        SetEdition(TEdition::Combined);
        F.Close();
    }
    void cleanupTestCase() { F.Stop(); }

    // The bands in the described order, each on its page below the one
    // before, whatever is included; a section without texts takes no room.
    void bandsInOrder_data() {
        QTest::addColumn<int>("include");
        QTest::addColumn<int>("use");
        QTest::addColumn<int>("progressRisk");
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QStringList>("bands");
        const QStringList all{"Patient", "Introduction", "Examination data", "Risk", "Distribution", "Progress",
                              "Intervention", "Last words", "Regards"};
        // Row columns are include mask, use mask, progress risk, doctor and expected bands; only
        // the row with progress risk 1 expects a Progress band.
        QTest::newRow("first start: 0xBE, all texts") << 0xBE << 0xFE << 0 << "Lind"
                                                     << QStringList{"Patient", "Introduction", "Examination data", "Risk",
                                                                    "Distribution", "Intervention", "Last words", "Regards"};
        QTest::newRow("everything, progress of blood pressure") << 0xFF << 0xFE << 1 << "Lind" << all;
        QTest::newRow("nothing included") << 0 << 0xFE << 0 << "Lind"
                                          << QStringList{"Patient", "Examination data", "Regards"};
        // A doctor of a single blank counts as none: Regards is left out just as for an empty
        // name.
        QTest::newRow("nothing, doctor a single blank") << 0 << 0xFE << 0 << " " << QStringList{"Patient", "Examination data"};
        QTest::newRow("nothing, no doctor") << 0 << 0xFE << 0 << "" << QStringList{"Patient", "Examination data"};
        // With use 0 the Introduction comes from the journal note alone.
        QTest::newRow("journal note only") << 0x01 << 0 << 0 << "Lind"
                                           << QStringList{"Patient", "Introduction", "Examination data", "Regards"};
        QTest::newRow("selected lists, all empty") << 0x0E << 0 << 0 << "Lind"
                                                   << QStringList{"Patient", "Examination data", "Regards"};
    }
    void bandsInOrder() {
        QFETCH(int, include);
        QFETCH(int, use);
        QFETCH(int, progressRisk);
        QFETCH(QString, doctor);
        QFETCH(QStringList, bands);
        TPatientRows rows = Reset();
        ThreeExaminations(rows, doctor);
        Open();
        TTvWorkReportForm report(F.Material.get());
        report.ReportList = Choices(include, use, progressRisk);
        report.Prepare();
        QCOMPARE(BandNames(report), bands);
        // Pages may only grow along the bands, and a new page resets bottom to 0; e.g. a band at
        // Top 40 with Height 20 sets bottom to 60, so the next band on that page needs Top of at
        // least 60 and must end above the page height less the margin.
        int page = 1;
        double bottom = 0;
        for (const TLaidBand& band : report.LaidBands()) {
            QVERIFY2(band.Page >= page, qPrintable(band.Name));
            if (band.Page > page)
                bottom = 0;
            page = band.Page;
            QVERIFY2(band.Top >= bottom, qPrintable(band.Name));
            bottom = band.Top + band.Height;
            QVERIFY2(bottom <= TBuildReportForm::PageHeight - TBuildReportForm::Margin, qPrintable(band.Name));
        }
        // Only rows with an odd include mask check the memo lines; in this data those are the 0xFF
        // and 0x01 rows.
        if (include & 1) {
            // The memo's LF breaks its lines.
            const TLaidBand* intro = FindBand(report, "Introduction");
            QVERIFY(intro->Lines.contains("Walks every day now."));
            QVERIFY(intro->Lines.contains("Stopped smoking in May."));
        }
    }

    // The table: the examination's values and goals as the journal shows
    // them, the previous examination's values beside; one examination
    // leaves the fourth column empty.
    void examinationTable_data() {
        QTest::addColumn<bool>("onlyOne");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("pressure");
        // The header is tab-separated: label, this examination's date, goals label, previous date;
        // the pressure line ends with value, goal and the previous examination's value, 138, 125
        // and 152 here.
        QTest::newRow("three examinations") << false << "Risks\t10-03-25\tMeasures to follow\t05-03-24" << "138\t125\t152";
        // With one examination the previous column is empty, so both expected strings end in a
        // tab.
        QTest::newRow("one examination") << true << "Risks\t10-03-25\tMeasures to follow\t" << "138\t125\t";
    }
    void examinationTable() {
        QFETCH(bool, onlyOne);
        QFETCH(QString, header);
        QFETCH(QString, pressure);
        TPatientRows rows = Reset();
        ThreeExaminations(rows);
        if (onlyOne)
            rows.Exec("DELETE FROM Journal WHERE \"Journal id\" < 12");
        Open();
        TTvWorkReportForm report(F.Material.get());
        report.ReportList = Choices(0);
        report.Prepare();
        const TLaidBand* table = FindBand(report, "Examination data");
        QVERIFY(table);
        // QList::value gives an empty string instead of failing when the band has fewer than two
        // lines.
        QCOMPARE(table->Lines.value(1), header);
        bool found = false;
        // A line matches only when it ends with the expected cells and holds exactly three tabs,
        // four columns, so the right values in a wrong column count still fail.
        for (const QString& line : table->Lines)
            if (line.endsWith(pressure) && line.count('\t') == 3)
                found = true;
        QVERIFY2(found, qPrintable(table->Lines.join(" / ")));
    }

    // The PDF: its text in both languages carries the window's risk, the
    // patient and the sections; title and author are set; the window's
    // risk and scale are the same after printing as before.
    void pdfText_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("English") << "en/gb"
                                 << QStringList{"Cardiovascular risk profile", "The result from todays examination",
                                                "Patient ID", "Anna", "Berg", "Introduction", "Dear patient,",
                                                "Examination data", "Risk", "Distribution", "Last words",
                                                "With kind regards", "Lind", "Page 1"};
        QTest::newRow("Danish") << "da/dk"
                                << QStringList{"Hjerte-kar-risikoprofil", "Kære patient,", "Anna", "Berg", "Lind",
                                               "Side 1"};
    }
    void pdfText() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        TPatientRows rows = Reset();
        ThreeExaminations(rows);
        TTvWorkForm* form = Open(language);
        // The risks and the chart scale are read before saving, so the comparisons after SavePdf
        // show that printing left the window as it was.
        const double risk = form->CalculateData->ExaminationRisk;
        const double treatment = form->CalculateData->TreatmentRisk;
        const int scale = form->ChartScale();
        QVERIFY(form->CalculateData->Calculated);
        QTemporaryDir dir;
        const QString file = Temp(dir, "report.pdf");
        TTvWorkReportForm report(F.Material.get());
        report.ReportList = Choices(0xBE);
        report.SavePdf(file);
        // All pages' texts are joined, so each expected text may stand on any page.
        const QString text = PdfPages(file).join('\n');
        for (const QString& expected : texts)
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in\n" + text));
        // The risk in the PDF must be the window's risk as ChartLook formats it.
        QVERIFY2(text.contains(ChartLook::PercentText(risk)), qPrintable(text));
        QCOMPARE(form->CalculateData->ExaminationRisk, risk);
        QCOMPARE(form->CalculateData->TreatmentRisk, treatment);
        QCOMPARE(form->ChartScale(), scale);
        const QHash<QString, QString> info = PdfInfo(file);
        QVERIFY2(info.value("Title").contains("Anna Berg"), qPrintable(info.value("@text")));
        // With true, the @text entry is searched for the author as an RDF list item and for a
        // pdfaid:part key.
        QVERIFY(PdfInfo(file, true).value("@text").contains("<rdf:li>Lind</rdf:li>"));
        QVERIFY(PdfInfo(file, true).value("@text").contains("pdfaid:part"));
        // The expected name is AB followed by the last examination's date, 2025-03-10.
        QCOMPARE(report.ProposedFileName(), QStringLiteral("AB 2025-03-10.pdf"));
    }

    // A composed text that fails stops the report before its first page:
    // no pages, no file, the message names the text.
    void composeErrorStopsBeforeFirstPage() {
        TPatientRows rows = Reset();
        ThreeExaminations(rows);
        Open();
        TTvWorkReportForm report(F.Material.get());
        // Use 0 leaves only the listed Begin texts; Welcome composes before Broken, so the failure
        // must stop the report even after a text that worked.
        TReportList list = Choices(0x02, 0);
        list.Begin.Add(FBegin);
        list.Begin.Add(FBroken);
        report.ReportList = list;
        QTemporaryDir dir;
        const QString file = Temp(dir, "report.pdf");
        const QString message = ErrorOf([&] { report.SavePdf(file); });
        QVERIFY2(message.startsWith("Compose error Broken: "), qPrintable(message));
        QCOMPARE(report.PageCount(), 0);
        QVERIFY(!QFile::exists(file));
        // A former file stays as it was.
        QFile former(file);
        QVERIFY(former.open(QIODevice::WriteOnly));
        former.write("former");
        former.close();
        QVERIFY(ErrorOf([&] { report.SavePdf(file); }).startsWith("Compose error"));
        QVERIFY(former.open(QIODevice::ReadOnly));
        QCOMPARE(former.readAll(), QByteArray("former"));
    }

    // The chosen list in its order; an id the country lacks prints nothing.
    void chosenTexts() {
        TPatientRows rows = Reset();
        ThreeExaminations(rows);
        Open();
        TTvWorkReportForm report(F.Material.get());
        TReportList list = Choices(0x0A, 0);
        list.End.Add(FEnd);
        // 999999 is an id no text has; it yields nothing, not even the blank line that separates
        // the other two texts.
        list.End.Add(999999);
        list.End.Add(FBar);
        report.ReportList = list;
        report.Prepare();
        QCOMPARE(FindBand(report, "Last words")->Lines,
                 (QStringList{"Last words", "See you at the next examination.", "",
                              "Red is today, green is with the goals reached."}));
        // With use 0 and no Begin texts the Introduction band is absent.
        QVERIFY(!FindBand(report, "Introduction"));
    }

    // A report of two pages: every page laid out, the header on both, the
    // page number in each footer, and the preview says "Side 1 af 2".
    void twoPagesAndPreview() {
        TPatientRows rows = Reset();
        ThreeExaminations(rows);
        Open("da/dk");
        TTvWorkReportForm report(F.Material.get());
        TReportList list = Choices(0x08 | 0x10, 0);
        list.End.Add(FLong);
        report.ReportList = list;
        report.Prepare();
        // On failure the texts of page 1 are shown to tell what was laid out.
        QVERIFY2(report.PageCount() == 2, qPrintable(report.PageTexts(1).join(" / ")));
        QVERIFY(report.PageTexts(2).contains("Hjerte-kar-risikoprofil"));
        QVERIFY(report.PageTexts(2).contains("Side 2"));
        QTemporaryDir dir;
        // The same two pages written to a PDF must give two pages, the second with the long text's
        // last line.
        report.WritePdfFile(Temp(dir, "two.pdf"), report.DocumentTitle(), report.DocumentAuthor());
        const QStringList pages = PdfPages(Temp(dir, "two.pdf"));
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[1].contains("Line 40"));

        TBvPreview preview;
        preview.Report = &report;
        preview.WindowState = Qt::WindowNoState;
        QString status, afterPageDown, afterEnd;
        // The zero-delay timer fires once the event loop of the shown form runs, so the status is
        // read from a displayed form; closing it lets Execute return and the captured strings be
        // compared.
        preview.OnExecute = [&](TBvPreviewForm* form) {
            QTimer::singleShot(0, form, [&, form] {
                status = form->StatusBar->currentMessage();
                QTest::keyClick(form, Qt::Key_PageDown);
                afterPageDown = form->StatusBar->currentMessage();
                // Home then End from page 2 shows that End reaches the last page rather than one
                // page on.
                QTest::keyClick(form, Qt::Key_Home);
                QTest::keyClick(form, Qt::Key_End);
                afterEnd = form->StatusBar->currentMessage();
                GrabWindow(form, "preview-da");
                form->close();
            });
        };
        preview.Execute();
        QCOMPARE(status, QStringLiteral("Side 1 af 2"));
        QCOMPARE(afterPageDown, QStringLiteral("Side 2 af 2"));
        QCOMPARE(afterEnd, QStringLiteral("Side 2 af 2"));
    }

    // Print: the pages go to the application's printer (here one that
    // writes a file), with the list's copies.
    void printToPrinter() {
        TPatientRows rows = Reset();
        ThreeExaminations(rows);
        Open();
        QTemporaryDir dir;
        // The application's printer is switched to PDF output so the printed pages land in a file;
        // it is set back to native at the end for later tests.
        QPrinter* printer = CurrentPrinter();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(Temp(dir, "printed.pdf"));
        TTvWorkReportForm report(F.Material.get());
        TReportList list = Choices(0xBE);
        list.Copies = 2;
        // The copies travel inside the list, and the printer's copyCount must show them.
        report.PrintReport(list, false);
        QCOMPARE(printer->copyCount(), 2);
        const QString text = PdfPages(Temp(dir, "printed.pdf")).join('\n');
        QVERIFY2(text.contains("Examination data") && text.contains("Page 1"), qPrintable(text));
        printer->setOutputFormat(QPrinter::NativeFormat);
    }

    // A printer that cannot be opened is reported, not passed over.
    void printerThatCannotOpen() {
        TPatientRows rows = Reset();
        ThreeExaminations(rows);
        Open();
        TTvWorkReportForm report(F.Material.get());
        report.ReportList = Choices(0);
        report.Prepare();
        // A PDF printer aimed at a folder that does not exist cannot open its output; PaintAll
        // must raise, naming the printer by the name it was given, not the printer's own.
        QPrinter printer;
        printer.setPrinterName(QString());
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName("/nonexistent-folder/report.pdf");
        const QString message = ErrorOf([&] { report.PaintAll(&printer, "Surgery printer"); });
        QCOMPARE(message, QStringLiteral("The printer \"Surgery printer\" could not be opened."));
    }

    // The Finnish layout: the examination date in the footer, not in the
    // header, and the patient by birth date.
    void finnishLayout() {
        TPatientRows rows = Reset();
        ThreeExaminations(rows);
        // The Finnish setting is written before the window opens and cleared right after Prepare,
        // so later tests get the usual layout.
        Settings()->WriteString(QString(), "CustomVersion", "Finnish", false);
        Open();
        TTvWorkReportForm report(F.Material.get());
        report.ReportList = Choices(0);
        report.Prepare();
        Settings()->WriteString(QString(), "CustomVersion", QString(), false);
        const QStringList texts = report.PageTexts(1);
        QVERIFY2(!texts.contains("The result from todays examination 10-03-25"), qPrintable(texts.join(" / ")));
        // The footer is the last two texts of page 1: the examination date and the page number.
        QCOMPARE(texts.mid(texts.size() - 2), (QStringList{"10-03-25", "Page 1"}));
        // The 1961 patient is named by birth date in the two-digit-year form.
        QCOMPARE(FindBand(report, "Patient")->Lines.value(0), QStringLiteral("Birth date 01-03-61"));
    }

    void previewNeedsItsPreview() {
        TBvPreviewForm form;
        // A preview form run without its TBvPreview raises an error naming the member.
        QCOMPARE(ErrorOf([&] { form.Run(); }), QStringLiteral("TBvPreviewForm: FBvPreview unassigned"));
    }

    // The logo left of the title: kept as it is where it fits, shrunk to
    // end 10 mm after the date, left out where no room is left.
    void logo_data() {
        QTest::addColumn<int>("widthPx");
        QTest::addColumn<int>("expected"); // 1 as is, 0 shrunk, -1 left out
        QTest::newRow("fits") << 10 << 1;
        QTest::newRow("too wide") << 400 << 0;
        QTest::newRow("no room left") << 4000 << -1;
    }
    void logo() {
        QFETCH(int, widthPx);
        QFETCH(int, expected);
        TPatientRows rows = Reset();
        ThreeExaminations(rows);
        QTemporaryDir dir;
        // A 60-pixel-high image at 3780 dots per metre, 3.78 dots per mm: 10 px is about 2.65 mm,
        // 400 px about 105.8 mm and 4000 px about 1058 mm.
        QImage image(widthPx, 60, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        const QString logo = Temp(dir, "logo.png");
        QVERIFY(image.save(logo));
        // The logo's path is stored in the General row's PrintLogo field before the window opens.
        F.Mediator->General->Edit();
        F.Mediator->General->FieldByName("PrintLogo")->SetAsString(logo);
        F.Mediator->General->Post();
        Open();
        TTvWorkReportForm report(F.Material.get());
        report.ReportList = Choices(0);
        report.Prepare();
        const QRectF rect = report.LogoRect();
        // The resolution is read back from the saved file, so the natural width uses what the PNG
        // kept.
        const double natural = widthPx / (QImage(logo).dotsPerMeterX() / 1000.0);
        if (expected == 1) {
            QVERIFY2(qAbs(rect.width() - natural) < 0.01, qPrintable(QString("%1 %2 %3").arg(rect.width()).arg(natural).arg(report.HeaderDateEnd())));
        } else if (expected == 0) {
            QVERIFY2(rect.width() > 0 && rect.width() < natural, qPrintable(QString("%1 %2 %3").arg(rect.width()).arg(natural).arg(report.HeaderDateEnd())));
            QVERIFY(rect.height() > 0);
            // The shrunk logo's left edge must equal HeaderDateEnd plus 10, compared exactly.
            QCOMPARE(rect.left(), report.HeaderDateEnd() + 10);
        } else {
            QVERIFY(rect.isEmpty());
        }
        QTemporaryDir out;
        // Whichever logo case holds, the report still writes a single page.
        report.WritePdfFile(Temp(out, "logo.pdf"), "t", "a");
        QCOMPARE(PdfPages(Temp(out, "logo.pdf")).size(), 1);
    }

    // The command line makes the same report from the stored patient:
    // the window's risk, exit 0; an unknown patient or examination exits 2
    // with a message and writes nothing.
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        QTest::newRow("latest, English") << QStringList{"--patient", "1961-03-01:0001", "--language", "en"} << 0
                                        << "10-03-25";
        QTest::newRow("named examination, Danish")
            << QStringList{"--patient", "1961-03-01:0001", "--examination", "2024-03-05", "--language", "da"} << 0
            << "05-03-24";
        QTest::newRow("unknown patient") << QStringList{"--patient", "1961-03-01:0009"} << 2 << "no patient 1961-03-01:0009";
        QTest::newRow("unknown examination") << QStringList{"--patient", "1961-03-01:0001", "--examination", "2020-01-01"}
                                            << 2 << "no examination on 2020-01-01";
        // Month 13 makes the birth part of the patient key no date.
        QTest::newRow("bad date") << QStringList{"--patient", "1961-13-01:0001"} << 2 << "is not a date";
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, expected);
        // The command on user folders of its own, its databases made at its
        // first start, the patient written into them.
        QTemporaryDir home;
        // HOME and the XDG folders point into the temporary home, so the command makes its
        // databases there.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.path() + "/data");
        environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
        // tavlo-cli is looked for beside the test binary.
        const QString cli = QDir(QCoreApplication::applicationDirPath()).filePath("tavlo-cli");
        // Runs the report command with the extra arguments, waits up to 120 s, hands back standard
        // error and returns the exit code.
        auto run = [&](const QStringList& more, QString& errors) {
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(cli, QStringList{"report"} + more);
            process.waitForFinished(120000);
            errors = QString::fromUtf8(process.readAllStandardError());
            return process.exitCode();
        };
        QString errors;
        QTemporaryDir dir;
        // The first run, before any patient exists, makes the databases and exits 2; the patients
        // database is then searched for below the temporary home.
        QCOMPARE(run({"--patient", "1961-03-01:0001", "--pdf", Temp(dir, "first.pdf")}, errors), 2);
        QDirIterator found(home.path(), {"TavloPatients.db"}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(found.hasNext());
        {
            // The found database is opened through an alias on its folder and the three
            // examinations written into it, then closed at the block's end so the next run reads
            // them.
            TDatabase patients;
            patients.SetDatabaseName("CliPatients");
            Session().AddAlias("CliPatientsAlias", {"TYPE=SQLITE", "PATH=" + QFileInfo(found.next()).path(),
                                                    "DATABASE NAME=TavloPatients.db"});
            patients.SetAliasName("CliPatientsAlias");
            patients.Open();
            TPatientRows rows{&patients};
            ThreeExaminations(rows);
            patients.Close();
        }
        const QString file = Temp(dir, "cli.pdf");
        QCOMPARE(run(arguments + QStringList{"--pdf", file}, errors), status);
        // A failing run must name the problem on standard error and leave no PDF.
        if (status != 0) {
            QVERIFY2(errors.contains(expected), qPrintable(errors));
            QVERIFY(!QFile::exists(file));
            return;
        }
        const QString text = PdfPages(file).join('\n');
        QVERIFY2(text.contains(expected), qPrintable(text));
        // The window's risk of the same examination.
        TPatientRows rows = F.Reset();
        ThreeExaminations(rows);
        // QStringList::contains matches whole arguments, so only the Danish row's "da" picks the
        // da/dk window.
        Open(arguments.contains("da") ? "da/dk" : "en/gb");
        if (arguments.contains("--examination"))
            F.Material->JournalData->Journal->Locate("Journal id", 11);
        Settle();
        QVERIFY2(text.contains(ChartLook::PercentText(F.Form->CalculateData->ExaminationRisk)), qPrintable(text));
    }
};

TAVLO_TEST(TestReport);

#include "tst_Report.moc"
