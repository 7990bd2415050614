// The result pages as a doctor reads them during a consultation: the bars
// and the NNT that follow a typed value (the same risk the batch scoring
// gives), the scale rule, the period, the information page for an age the
// model does not cover, the progress over three examinations, the advice
// texts, the drugs of an examination and the warnings of the editions.

#include "TestGrab.h"
#include "TestMain.h"
#include "JournalPageHelpers.h"
#include "../model/Score2Reference.h"

#include "BvArranger.h"
#include "ChartWrap.h"
#include "Conversions.h"
#include "Edition.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"

#include <QBarSet>
#include <QButtonGroup>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QTabBar>
#include <QTableWidget>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStackedBarSeries>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QValueAxis>
#include <QToolButton>

namespace {
// The risks `tavlo-cli calc` gives for one row of its input.
QStringList CliRow(const QByteArray& csv) {
    QProcess process;
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath("tavlo-cli"), {"calc", "-"});
    if (!process.waitForStarted())
        return {};
    process.write(csv);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return lines.size() == 2 ? lines[1].trimmed().split(',') : QStringList{};
}

// The composed text as the memo shows it, one line feed per line break.
QString Composed(TTvWorkForm* form, int composeId) {
    return form->ChartWrap->EvaluateCompose(composeId).ToText().replace("\r\n", "\n");
}

QList<QToolButton*> ButtonsOf(TBvArranger* arranger) {
    return arranger->Contents()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
}

QToolButton* ButtonCaptioned(TBvArranger* arranger, const QString& caption) {
    for (QToolButton* button : ButtonsOf(arranger))
        if (button->text() == caption)
            return button;
    return nullptr;
}

// The line of the progress chart of that name, none when it is not drawn.
QLineSeries* Line(QChartView* view, const QString& name) {
    for (QAbstractSeries* series : view->chart()->series())
        if (series->objectName() == name)
            return qobject_cast<QLineSeries*>(series);
    return nullptr;
}

QList<double> Ys(const QLineSeries* line) {
    QList<double> values;
    for (const QPointF& p : line->points())
        values << p.y();
    return values;
}

// The values the bar chart shows, examination first.
QList<double> Bars(QChartView* view) {
    QList<double> values;
    for (QAbstractSeries* series : view->chart()->series())
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series))
            for (int i = 0; i < bars->count(); ++i)
                values << bars->barSets().at(i)->at(i);
    return values;
}

// The risks written on the bars and the bars as drawn, in scene
// coordinates, left to right.
QList<QGraphicsSimpleTextItem*> RiskLabels(QChart* chart) {
    QList<QGraphicsSimpleTextItem*> labels;
    for (QGraphicsItem* item : chart->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item); text && text->parentItem() == chart &&
            text->text().endsWith(" %"))
            labels << text;
    std::sort(labels.begin(), labels.end(), [](auto* a, auto* b) { return a->sceneBoundingRect().x() < b->sceneBoundingRect().x(); });
    return labels;
}
QList<QRectF> DrawnBars(QChart* chart) {
    QList<QColor> colors;
    for (QAbstractSeries* series : chart->series())
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series))
            for (QBarSet* set : bars->barSets())
                colors << set->color();
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    QList<QRectF> rects;
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* rect = dynamic_cast<QGraphicsRectItem*>(item);
        if (!rect || !rect->isVisible() || !colors.contains(rect->brush().color()))
            continue;
        const QRectF drawn = rect->mapRectToScene(rect->rect());
        // A bar stands on the plot's floor (the legend's boxes do not).
        if (drawn.height() > 0.5 && drawn.width() < plot.width() / 2 && qAbs(drawn.bottom() - plot.bottom()) < 2)
            rects << drawn;
    }
    std::sort(rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
    return rects;
}

// Texts of a chart that the chart had to shorten ("Behandling...").
QStringList CutTexts(QChartView* view) {
    QStringList cut;
    if (!view || !view->chart())
        return cut;
    for (QGraphicsItem* item : view->chart()->scene()->items()) {
        QString text;
        if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item))
            text = rich->toPlainText();
        else if (auto* plain = dynamic_cast<QGraphicsSimpleTextItem*>(item))
            text = plain->text();
        if (item->isVisible() && (text.endsWith("...") || text.endsWith(QChar(0x2026))))
            cut << text;
    }
    return cut;
}

// The numbers written on the left axis of a chart, top to bottom.
QStringList LeftAxisLabels(QChartView* view) {
    QChart* chart = view->chart();
    const QRectF plot = chart->mapRectToScene(chart->plotArea());
    const QString title = chart->axes(Qt::Vertical).value(0)->titleText();
    QList<QGraphicsTextItem*> items;
    for (QGraphicsItem* item : chart->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible() &&
            text->sceneBoundingRect().right() <= plot.left() + 1 && !text->toPlainText().isEmpty() &&
            text->toPlainText() != title)
            items << text;
    std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->sceneBoundingRect().y() < b->sceneBoundingRect().y(); });
    QStringList labels;
    for (QGraphicsTextItem* item : items)
        labels << item->toPlainText();
    return labels;
}

// A widget is seen whole when it lies inside each of its parents, up to
// the window: a scroll area's viewport shows only what lies inside it.
QString HiddenPart(QWidget* widget) {
    QRect rect = widget->rect();
    QWidget* child = widget;
    for (QWidget* parent = widget->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
        rect.translate(child->pos());
        if (!parent->rect().contains(rect))
            return QStringLiteral("%1 '%2' is cut by %3").arg(widget->metaObject()->className(),
                                                              widget->property("text").toString(),
                                                              parent->objectName().isEmpty() ? parent->metaObject()->className()
                                                                                             : parent->objectName());
        if (parent->isWindow())
            break;
    }
    return {};
}

// The band labels of the bar chart, examination first.
QStringList BarLabels(QChartView* view) {
    QStringList labels;
    for (QAbstractSeries* series : view->chart()->series())
        if (auto* bars = qobject_cast<QStackedBarSeries*>(series))
            for (QBarSet* set : bars->barSets())
                labels << set->label();
    return labels;
}
} // namespace

class TestWorkFormResults : public QObject {
    Q_OBJECT
    TWorkFixture F;

    TTvWorkJournalDataModule* Journal() const { return F.Material->WorkJournal(); }
    TTvWorkCalculateDataModule* Calculation() const { return F.Form->CalculateData; }

    TTvWorkForm* OpenOnJournal(const QString& language = "en/gb") { return F.OpenOnJournal(language); }

private slots:
    void initTestCase() { F.Start("WorkResultsSeed"); }
    void init() { F.Reset(); }
    void cleanup() {
        SetEdition(TEdition::Combined);
        F.Close();
    }
    void cleanupTestCase() { F.Stop(); }

    // Moving through the archive draws no charts; the journal page shows
    // the result of the patient it opens on.
    void resultsFollowPatient() {
        TPatientRows rows = F.Reset();
        SixtyYearOld(rows);
        rows.Patient(2, EncodeDate(1960, 5, 1), "0001", "Ole", "Aagaard");
        rows.Base(2, 5, 0);
        rows.Journal(20, 2, EncodeDate(2026, 7, 1));
        rows.Exam(20, 1, 180, 130);
        rows.Exam(20, 2, 7, 5);
        rows.Exam(20, 19, 1.0, 1.0);
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(0);
        Settle();
        Journal()->Patient->First();
        const double first = Calculation()->ExaminationRisk;
        Journal()->Patient->Next();
        const double second = Calculation()->ExaminationRisk;
        QVERIFY(first != second);
        form->SelectPageCode(2);
        Settle();
        QCOMPARE(Bars(form->BarChart).value(0), second);
        Journal()->Patient->First();
        QCOMPARE(Bars(form->BarChart).value(0), first);
    }

    // A typed blood pressure moves the examination bar to the risk the batch
    // scoring gives for the same inputs; the NNT follows the goals.
    void barsFollowTypedValue() {
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        QCOMPARE(form->ChartPageControl->currentWidget(), form->ChartSheet);
        QCOMPARE(form->MainNotebook->currentWidget(), form->DataChartPage);
        const QList<double> before = Bars(form->BarChart);
        QCOMPARE(before.size(), 2);

        TypeValue(ComboOf(form->ExamGrid, 1, "DBExamExamination"), "175");
        QVERIFY(F.Errors.isEmpty());
        const QList<double> after = Bars(form->BarChart);
        QCOMPARE(after.size(), 2);
        QVERIFY(after[0] > before[0]);
        QCOMPARE(after[0], Calculation()->ExaminationRisk);
        QCOMPARE(after[1], Calculation()->TreatmentRisk);
        QCOMPARE(form->NNTIndicatorLabel->text(), FloatToStr(Calculation()->NNT));

        const QStringList cli = CliRow("Sex,Age,Blood pressure,Cholesterol,HDL,Smoking,Blood pressure goal,Cholesterol goal\n"
                                       "M,60,175,6.5,1.1,0,130,5\n");
        QCOMPARE(cli.size(), 13);
        QCOMPARE(cli[8], FloatToStrFixed(Calculation()->ExaminationRisk, 4).replace(',', '.'));
        QCOMPARE(cli[9], FloatToStrFixed(Calculation()->TreatmentRisk, 4).replace(',', '.'));
        QCOMPARE(cli[10].toDouble(), Calculation()->NNT);
    }

    // The scale a bar needs is chosen after the redraw; one chosen by hand
    // stays until the next redraw.
    void chooseScale_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("scale");
        QTest::newRow("9.9") << 9.9 << 10;
        QTest::newRow("10") << 10.0 << 50;
        QTest::newRow("49.9") << 49.9 << 50;
        QTest::newRow("50") << 50.0 << 100;
    }
    void chooseScale() {
        QFETCH(double, value);
        QFETCH(int, scale);
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        form->ChooseScale(value);
        QCOMPARE(form->ChartScale(), scale);
    }
    void automaticScale() {
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        // The country's scale factor 10 starts on 0-10 %.
        QVERIFY(form->Scale10->isChecked());
        TypeValue(ComboOf(form->ExamGrid, 3, "DBExamExamination"), "2");
        TypeValue(ComboOf(form->ExamGrid, 1, "DBExamExamination"), "180");
        QVERIFY(Calculation()->ExaminationRisk > 10 && Calculation()->ExaminationRisk < 50);
        QVERIFY(form->Scale50->isChecked());
        // Every redraw makes a new chart: the axis is looked up each time.
        const auto top = [form] {
            auto* axis = qobject_cast<QValueAxis*>(form->BarChart->chart()->axes(Qt::Vertical).value(0));
            return axis ? axis->max() : -1.0;
        };
        QCOMPARE(top(), 50.0);
        // The value left is posted first, which redraws the bars.
        form->LastNameEdit->setFocus(Qt::TabFocusReason);
        Settle();
        QTest::mouseClick(form->Scale10, Qt::LeftButton);
        Settle();
        QVERIFY(form->Scale10->isChecked());
        QCOMPARE(top(), 10.0);
        form->RefreshResults();
        QVERIFY(form->Scale50->isChecked());
        // With every kind button released the bars are drawn.
        form->ChartKindGroup->setExclusive(false);
        form->btnBarChart->setChecked(false);
        QCOMPARE(form->ChartKind(), 0);
        form->ChartKindGroup->setExclusive(true);
    }

    // The three chart kinds show their pages; the numbers list every examination.
    void chartKinds() {
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        QTest::mouseClick(form->btnPieChart, Qt::LeftButton);
        QCOMPARE(form->ChartNotebook->currentWidget(), form->PieChart);
        QVERIFY(!form->PieChart->chart()->series().isEmpty());
        QTest::mouseClick(form->btnNumberChart, Qt::LeftButton);
        QCOMPARE(form->ChartNotebook->currentWidget(), form->NumberGrid);
        QCOMPARE(form->NumberGrid->rowCount(), 2);
        QTest::mouseClick(form->btnBarChart, Qt::LeftButton);
        QCOMPARE(form->ChartNotebook->currentIndex(), 0);
        QVERIFY(F.Errors.isEmpty());
    }

    // The period box takes whole years only; five years give a smaller risk.
    void predictionYears() {
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        QCOMPARE(form->PredictionComboBox->count(), 2);
        QCOMPARE(form->PredictionComboBox->currentText(), QString("10"));
        const double tenYears = Calculation()->ExaminationRisk;
        form->PredictionComboBox->setCurrentIndex(form->PredictionComboBox->findText("5"));
        QCOMPARE(Calculation()->PredictionYears(), 5);
        QVERIFY(Calculation()->ExaminationRisk < tenYears);
        QCOMPARE(Bars(form->BarChart).value(0), Calculation()->ExaminationRisk);
        form->PredictionComboBox->lineEdit()->setFocus();
        form->PredictionComboBox->lineEdit()->selectAll();
        QTest::keyClicks(form->PredictionComboBox->lineEdit(), "1x0");
        QCOMPARE(form->PredictionComboBox->currentText(), QString("10"));
        QCOMPARE(Calculation()->PredictionYears(), 10);
        QCOMPARE(Calculation()->ExaminationRisk, tenYears);
    }

    // A patient too young for the model shows why on the information page;
    // a birth date that fits brings the result page back.
    void ageOutsideModel() {
        TPatientRows rows = F.Reset();
        SixtyYearOld(rows);
        rows.Exec("UPDATE Patient SET \"Birth date\" = ?", {double(EncodeDate(1996, 1, 1))});
        TTvWorkForm* form = OpenOnJournal();
        QCOMPARE(form->MainNotebook->currentWidget(), form->InfoPage);
        QCOMPARE(form->InfoLabel->text(), QString("Unable to calculate the risk. The age must be between 40 and 89 years!"));
        form->BirthDateEdit->setFocus(Qt::MouseFocusReason);
        form->BirthDateEdit->selectAll();
        QTest::keyClicks(form->BirthDateEdit, "010166");
        form->LastNameEdit->setFocus(Qt::TabFocusReason);
        Settle();
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QCOMPARE(Calculation()->Calculated, true);
        QCOMPARE(form->MainNotebook->currentWidget(), form->DataChartPage);
    }

    // A baseline of 0 at the patient's age is named on the information
    // page, in the user's language, instead of an age range the patient is in.
    void baselineAtZeroIsNamed_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << "en/gb"
                                 << "The model's baseline value at age 60 is 0; it must be above 0. The risk cannot be calculated.";
        QTest::newRow("Danish") << "da/dk"
                                << "Modellens basisværdi ved alderen 60 er 0; den skal være over 0. Risikoen kan ikke beregnes.";
    }
    void baselineAtZeroIsNamed() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        SixtyYearOld(F.Reset());
        F.Mediator->Database->ExecSql("UPDATE Baseline_P SET Value = 0 WHERE CalcID = 1 AND \"Group\" = 0 AND Age = 60");
        TTvWorkForm* form = OpenOnJournal(language);
        QVERIFY(!Calculation()->Calculated);
        QCOMPARE(form->MainNotebook->currentWidget(), form->InfoPage);
        QCOMPARE(form->InfoLabel->text(), text);
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
    }

    // A patient of a fitting age without an examination is told what is
    // missing, not that the age is wrong; the first examination shows the risk.
    void noExaminationYet() {
        TPatientRows rows = F.Reset();
        {
            TTvWorkForm* empty = OpenOnJournal();
            QCOMPARE(empty->MainNotebook->currentWidget(), empty->InfoPage);
            QCOMPARE(empty->InfoLabel->text(), QString("Choose a patient in the archive, or create one with New patient."));
            F.Close();
        }
        rows.Patient(1, EncodeDate(1966, 1, 1), "0001", "Erik", "Holm");
        TTvWorkForm* form = OpenOnJournal();
        QCOMPARE(form->MainNotebook->currentWidget(), form->InfoPage);
        QCOMPARE(form->InfoLabel->text(), QString("The risk is calculated once the patient has an examination."));
        form->NewExaminationAction->trigger();
        Settle();
        QVERIFY(Calculation()->Calculated);
        QCOMPARE(form->MainNotebook->currentWidget(), form->DataChartPage);
    }

    // The progress over three examinations: one factor's values, then the
    // absolute risk, with and without the goals; a right click on a point
    // goes to that examination.
    void progress() {
        TPatientRows rows = F.Reset();
        SixtyYearOld(rows);
        rows.Journal(11, 1, EncodeDate(2026, 8, 1));
        rows.Exam(11, 1, 150, 130);
        rows.Exam(11, 2, 6, 5);
        rows.Exam(11, 19, 1.1, 1.1);
        rows.Journal(12, 1, EncodeDate(2026, 9, 1));
        rows.Exam(12, 1, 135, 125);
        rows.Exam(12, 2, 5.5, 5);
        rows.Exam(12, 19, 1.2, 1.2);
        TTvWorkForm* form = OpenOnJournal();
        form->ChartPageControl->setCurrentWidget(form->ProgressSheet);
        const QString pressure = F.Material->CountryData->Risks->Lookup("Risk id", 1, "Locale name").toString();
        QToolButton* button = ButtonCaptioned(form->ProgressArranger, pressure);
        QVERIFY(button);
        // The first button is pressed when the buttons are built.
        QCOMPARE(ButtonsOf(form->ProgressArranger).first(), button);
        QVERIFY(button->isChecked());
        QCOMPARE(Ys(Line(form->ProgressChart, "ProgressExamination")), (QList<double>{140, 150, 135}));
        QVERIFY(!Line(form->ProgressChart, "ProgressTreatment"));
        form->ShowGoalsCheck->click();
        QCOMPARE(Ys(Line(form->ProgressChart, "ProgressTreatment")), (QList<double>{130, 130, 125}));

        ButtonCaptioned(form->ProgressArranger, F.Material->CountryData->AbsoluteRiskTitle())->click();
        const QList<double> risks = Ys(Line(form->ProgressChart, "ProgressExamination"));
        QCOMPARE(risks.size(), 3);
        Journal()->Journal->First();
        QVERIFY(qAbs(risks[0] - Calculation()->ExaminationRisk) < 1e-9);
        form->ShowGoalsCheck->click();
        QVERIFY(!Line(form->ProgressChart, "ProgressTreatment"));

        // A right click on the middle point, and one on the empty plot.
        QChart* chart = form->ProgressChart->chart();
        QLineSeries* line = Line(form->ProgressChart, "ProgressExamination");
        const QPoint middle = form->ProgressChart->mapFromScene(chart->mapToScene(chart->mapToPosition(line->at(1), line)));
        QTest::mouseClick(form->ProgressChart->viewport(), Qt::RightButton, {}, middle);
        QCOMPARE(Journal()->Journal->RecNo(), 2);
        QTest::mouseClick(form->ProgressChart->viewport(), Qt::RightButton, {}, middle + QPoint(0, 60));
        QCOMPARE(Journal()->Journal->RecNo(), 2);
        QVERIFY(F.Errors.isEmpty());
    }

    // A journal years old: each examination is scored at the age the
    // patient had on its date, on the progress page as in the result, each
    // the risk the batch scoring gives at that age; the patient panel shows
    // the age today. An examination made at 68 by a patient now past the
    // model's ages is still calculated.
    void progressAtEachExaminationsAge_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en/gb";
        QTest::newRow("Danish") << "da/dk";
    }
    void progressAtEachExaminationsAge() {
        QFETCH(QString, language);
        TPatientRows rows = F.Reset();
        const QDate birth(1970, 3, 15);
        const QDate today = QDate::currentDate();
        const QList<QDate> dates{QDate(2016, 6, 1), QDate(2021, 6, 1), today};
        auto ageAt = [&](QDate date) {
            return date.year() - birth.year() - (QPair(date.month(), date.day()) < QPair(birth.month(), birth.day()) ? 1 : 0);
        };
        rows.Patient(1, EncodeDate(birth.year(), birth.month(), birth.day()), "0001", "Erik", "Holm");
        for (const auto& [risk, value] : QList<QPair<int, double>>{{5, 0}, {6, 0}, {7, 0}, {8, 170}, {9, 0}})
            rows.Base(1, risk, value);
        for (int i = 0; i < dates.size(); ++i) {
            rows.Journal(20 + i, 1, EncodeDate(dates[i].year(), dates[i].month(), dates[i].day()));
            rows.Exam(20 + i, 1, 140, 130);
            rows.Exam(20 + i, 2, 6.5, 5);
            rows.Exam(20 + i, 3, 0, 0);
            rows.Exam(20 + i, 19, 1.1, 1.1);
        }
        TTvWorkForm* form = OpenOnJournal(language);
        QCOMPARE(form->AgeEdit->text(), QString::number(ageAt(today)));
        form->ChartPageControl->setCurrentWidget(form->ProgressSheet);
        ButtonCaptioned(form->ProgressArranger, F.Material->CountryData->AbsoluteRiskTitle())->click();
        const QList<double> risks = Ys(Line(form->ProgressChart, "ProgressExamination"));
        QCOMPARE(risks.size(), 3);
        QVERIFY2(risks[0] < risks[1] && risks[1] < risks[2], qPrintable(QString("%1 %2 %3").arg(risks[0]).arg(risks[1]).arg(risks[2])));
        GrabWindow(form, "progress-ages-" + language.left(2));
        for (int i = 0; i < dates.size(); ++i) {
            const int age = ageAt(dates[i]);
            const QStringList cli = CliRow(QStringLiteral("Sex,Age,Blood pressure,Cholesterol,HDL,Smoking,Blood pressure goal,"
                                                          "Cholesterol goal\nM,%1,140,6.5,1.1,0,130,5\n").arg(age).toUtf8());
            QCOMPARE(cli.size(), 13);
            QCOMPARE(FloatToStrFixed(risks[i], 4).replace(',', '.'), cli[8]);
            // The result page of that examination, and the age its formulas read.
            Journal()->Journal->First();
            Journal()->Journal->MoveBy(i);
            Settle();
            QCOMPARE(Journal()->Journal->RecNo(), i + 1);
            QCOMPARE(Journal()->GetAge(), age);
            QCOMPARE(FloatToStrFixed(Calculation()->ExaminationRisk, 4).replace(',', '.'), cli[8]);
            QCOMPARE(FloatToStrFixed(Calculation()->TreatmentRisk, 4).replace(',', '.'), cli[9]);
            QCOMPARE(form->AgeEdit->text(), QString::number(ageAt(today)));
        }
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        F.Close();

        // Born 1954, examined at 68: above the model's ages today, not then.
        rows.Exec("UPDATE Patient SET \"Birth date\" = ?", {double(EncodeDate(1954, 6, 1))});
        rows.Exec("DELETE FROM Exam WHERE \"Journal id\" <> 20");
        rows.Exec("DELETE FROM Journal WHERE \"Journal id\" <> 20");
        rows.Exec("UPDATE Journal SET Date = ?", {double(EncodeDate(2022, 12, 1))});
        form = OpenOnJournal(language);
        QCOMPARE(form->AgeEdit->text(), QString::number(today.year() - 1954 - (today < QDate(today.year(), 6, 1) ? 1 : 0)));
        QCOMPARE(Journal()->GetAge(), 68);
        QVERIFY(Calculation()->Calculated);
        QCOMPARE(form->MainNotebook->currentWidget(), form->DataChartPage);
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
    }

    // A patient of 76 is scored with SCORE2-OP and a diabetic of 58 with
    // HbA1c, eGFR and the age at diagnosis recorded with SCORE2-Diabetes:
    // the window's risks are those of `tavlo-cli calc`, and the texts name
    // the model, in English and Danish.
    void olderAndDiabeticPatients_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en/gb";
        QTest::newRow("Danish") << "da/dk";
    }
    void olderAndDiabeticPatients() {
        QFETCH(QString, language);
        const bool english = language == "en/gb";
        // 76 at the examination, in the Prevention edition with its guideline page.
        TPatientRows rows = F.Reset();
        rows.Patient(1, EncodeDate(1950, 6, 1), "0001", "Erik", "Holm");
        for (const auto& [risk, value] : QList<QPair<int, double>>{{5, 0}, {6, 0}, {7, 0}, {8, 170}, {9, 0}})
            rows.Base(1, risk, value);
        rows.Journal(10, 1, EncodeDate(2026, 7, 1));
        rows.Exam(10, 1, 150, 135);
        rows.Exam(10, 2, 6, 5);
        rows.Exam(10, 3, 2, 0);
        rows.Exam(10, 19, 1.3, 1.3);
        // An installation has one edition: each part starts as the program
        // does, with the variant switch off.
        SetEdition(TEdition::Prevention);
        F.Mediator->DiabetesSwitch->SetDiabetes(false);
        TTvWorkForm* form = OpenOnJournal(language);
        QStringList cli = CliRow("Sex,Age,Blood pressure,Cholesterol,HDL,Smoking,Blood pressure goal,Cholesterol goal,"
                                 "Smoking goal\nM,76,150,6,1.3,2,135,5,0\n");
        QCOMPARE(cli.size(), 14);
        QVERIFY(Calculation()->Calculated);
        QCOMPARE(FloatToStrFixed(Calculation()->ExaminationRisk, 4).replace(',', '.'), cli[9]);
        QCOMPARE(FloatToStrFixed(Calculation()->TreatmentRisk, 4).replace(',', '.'), cli[10]);
        form->ChartPageControl->setCurrentWidget(form->GuidelineSheet);
        ButtonCaptioned(form->GuidelineArranger, english ? "Risk category (ESC 2021)" : "Risikokategori (ESC 2021)")->click();
        QVERIFY2(form->GuidelineMemo->toPlainText().contains("(SCORE2-OP)"), qPrintable(form->GuidelineMemo->toPlainText()));
        // SCORE2-OP's categories: 12 % at 76 is high, not very high.
        rows.Exec("UPDATE Exam SET Examination = 1 WHERE \"Risk id\" = 3");
        rows.Exec("UPDATE Exam SET Examination = 130 WHERE \"Risk id\" = 1");
        rows.Exec("UPDATE Exam SET Examination = 5 WHERE \"Risk id\" = 2");
        rows.Exec("UPDATE Exam SET Examination = 1.5 WHERE \"Risk id\" = 19");
        F.Close();
        form = OpenOnJournal(language);
        QVERIFY2(Calculation()->ExaminationRisk > 10 && Calculation()->ExaminationRisk < 15,
                 qPrintable(QString::number(Calculation()->ExaminationRisk)));
        form->ChartPageControl->setCurrentWidget(form->ChartSheet);
        // Both bars in one band: the legend names the bar before the band.
        QCOMPARE(BarLabels(form->BarChart).value(0).section(": ", -1), english ? QString("High risk") : QString("Høj risiko"));
        form->ChartPageControl->setCurrentWidget(form->GuidelineSheet);
        GrabWindow(form, "older-person-" + language.left(2));
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        F.Close();
        SetEdition(TEdition::Combined);
        F.Mediator->DiabetesSwitch->SetDiabetes(false);

        // A diabetic woman of 58 in the Combined edition.
        rows = F.Reset();
        rows.Patient(1, EncodeDate(1968, 3, 1), "0001", "Karen", "Sukker");
        for (const auto& [risk, value] : QList<QPair<int, double>>{{5, 1}, {6, 0}, {7, 1}, {8, 165}, {9, 0}, {36, 50}})
            rows.Base(1, risk, value);
        rows.Journal(10, 1, EncodeDate(2026, 7, 1));
        rows.Exam(10, 1, 145, 130);
        rows.Exam(10, 2, 5.5, 4.5);
        rows.Exam(10, 3, 0, 0);
        rows.Exam(10, 19, 1.2, 1.2);
        rows.Exam(10, 34, 64, 53);
        rows.Exam(10, 35, 70, 70);
        form = OpenOnJournal(language);
        cli = CliRow("Sex,Age,Blood pressure,Cholesterol,HDL,Smoking,Diabetes,HbA1c,eGFR,Age at diabetes diagnosis,"
                     "Blood pressure goal,Cholesterol goal,HbA1c goal\nF,58,145,5.5,1.2,0,1,64,70,50,130,4.5,53\n");
        QCOMPARE(cli.size(), 18);
        QVERIFY(Calculation()->Calculated);
        QCOMPARE(FloatToStrFixed(Calculation()->ExaminationRisk, 4).replace(',', '.'), cli[13]);
        QCOMPARE(FloatToStrFixed(Calculation()->TreatmentRisk, 4).replace(',', '.'), cli[14]);
        form->ChartPageControl->setCurrentWidget(form->InterventionSheet);
        ButtonCaptioned(form->InterventionArranger, english ? "All goals" : "Alle mål")->click();
        QVERIFY2(form->InterventionMemo->toPlainText().contains(english ? "the estimate uses SCORE2-Diabetes"
                                                                        : "beregningen bruger SCORE2-Diabetes"),
                 qPrintable(form->InterventionMemo->toPlainText()));
        // The bars are coloured by SCORE2-Diabetes' categories: 8 % is moderate, not high.
        form->ChartPageControl->setCurrentWidget(form->ChartSheet);
        QCOMPARE(BarLabels(form->BarChart).value(0).section(": ", -1), english ? QString("Moderate risk") : QString("Moderat risiko"));
        form->ChartPageControl->setCurrentWidget(form->InterventionSheet);
        GrabWindow(form, "diabetic-" + language.left(2));
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
    }

    // The doctor's comment is kept with its examination.
    void comment() {
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        form->ChartPageControl->setCurrentWidget(form->ProgressSheet);
        form->Memo->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(form->Memo, "Walks daily");
        form->LastNameEdit->setFocus(Qt::TabFocusReason);
        Settle();
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QSqlQuery q(F.Mediator->PatientDatabase->Connection());
        QVERIFY(q.exec("SELECT Memo FROM Journal WHERE \"Journal id\" = 10") && q.next());
        QCOMPARE(q.value(0).toString(), QString("Walks daily"));
    }

    // The advice texts are the country's composed texts evaluated for the
    // patient, and are evaluated again when a value changes.
    void adviceTexts_data() {
        QTest::addColumn<bool>("guideline");
        QTest::newRow("intervention") << false;
        QTest::newRow("guideline") << true;
    }
    void adviceTexts() {
        QFETCH(bool, guideline);
        SixtyYearOld(F.Reset());
        // The guidelines are a page of the Prevention edition.
        if (guideline)
            SetEdition(TEdition::Prevention);
        TTvWorkForm* form = OpenOnJournal();
        QCOMPARE(form->ChartPageControl->isTabVisible(form->ChartPageControl->indexOf(form->GuidelineSheet)), guideline);
        TBvArranger* arranger = guideline ? form->GuidelineArranger : form->InterventionArranger;
        QPlainTextEdit* memo = guideline ? form->GuidelineMemo : form->InterventionMemo;
        form->ChartPageControl->setCurrentWidget(guideline ? form->GuidelineSheet : form->InterventionSheet);
        const QList<QToolButton*> buttons = ButtonsOf(arranger);
        QVERIFY(!buttons.isEmpty());
        for (QToolButton* button : buttons) {
            button->click();
            const int id = button->property("composeId").toInt();
            QCOMPARE(memo->toPlainText(), Composed(form, id));
            QVERIFY(!memo->toPlainText().trimmed().isEmpty());
        }
        QVERIFY(F.Errors.isEmpty());
        buttons.first()->click();
        const QString before = memo->toPlainText();
        Journal()->Exam->Locate("Risk id", 1);
        Journal()->Exam->Edit();
        Journal()->Exam->FieldByName("Examination")->SetAsFloat(185);
        Journal()->Exam->Post();
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QCOMPARE(form->ChartPageControl->currentWidget(), guideline ? form->GuidelineSheet : form->InterventionSheet);
        QCOMPARE(memo->toPlainText(), Composed(form, buttons.first()->property("composeId").toInt()));
        if (!guideline)
            QVERIFY(memo->toPlainText() != before);
    }

    // A group button sets the model's group and stores it as the patient's
    // sex; the buttons show the patient's group, and building them (in a
    // language whose first button is another group) stores nothing.
    void groupButtons_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en/gb";
        QTest::newRow("da") << "da/dk";
    }
    void groupButtons() {
        QFETCH(QString, language);
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal(language);
        const auto women = [this] {
            return TPatientRows{F.Mediator->PatientDatabase}.Count(
                "SELECT COUNT(*) FROM Base WHERE \"Risk id\" = 5 AND Examination = 1");
        };
        QCOMPARE(women(), 0);
        const QList<QToolButton*> groups = ButtonsOf(form->BarArranger);
        QCOMPARE(groups.size(), 2);
        QToolButton* man = groups[0]->property("group").toInt() == 0 ? groups[0] : groups[1];
        QToolButton* woman = man == groups[0] ? groups[1] : groups[0];
        QVERIFY(man->isChecked());
        woman->click();
        QVERIFY(woman->isChecked());
        QVERIFY(F.Errors.isEmpty());
        QCOMPARE(women(), 1);
        Score2Reference::Patient p;
        p.age = 60, p.sbp = 140, p.tc = 6.5, p.hdl = 1.1, p.sex = Score2Reference::Sex::Female;
        QVERIFY(qAbs(Calculation()->ExaminationRisk - 100 * TenYearRisk(p, Score2Reference::Region::Low)) < 0.01);
        QCOMPARE(Bars(form->BarChart).value(0), Calculation()->ExaminationRisk);
    }

    // Ticking and unticking drugs, in a catalogue group and in the group of
    // the examination's own drugs.
    void drugs() {
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        form->ChartPageControl->setCurrentWidget(form->TreatmentSheet);
        QCOMPARE(form->DBGroupComboBox->maxVisibleItems(), form->DBGroupComboBox->count());
        const int statins = form->DBGroupComboBox->findText("Statins");
        QVERIFY(statins >= 0);
        form->DBGroupComboBox->setCurrentIndex(statins);
        emit form->DBGroupComboBox->activated(statins);
        QListWidget* list = form->DrugsCheckListBox;
        QVERIFY(list->count() >= 2);
        const QString first = list->item(0)->text();
        const QString second = list->item(1)->text();
        list->item(0)->setCheckState(Qt::Checked);
        list->item(1)->setCheckState(Qt::Checked);
        const auto links = [this] {
            return TPatientRows{F.Mediator->Database}.Count("SELECT COUNT(*) FROM ItemLink WHERE JournalID = 10");
        };
        QCOMPARE(links(), 2);
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);

        const int prescribed = form->DBGroupComboBox->findData(2);
        QVERIFY(prescribed >= 0);
        form->DBGroupComboBox->setCurrentIndex(prescribed);
        emit form->DBGroupComboBox->activated(prescribed);
        QCOMPARE(list->count(), 2);
        QCOMPARE(QStringList({list->item(0)->text(), list->item(1)->text()}), QStringList({first, second}));
        list->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(links(), 1);
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), second);
        QVERIFY(F.Errors.isEmpty());
    }

    // A yes/no factor the model does not use, set for the patient, is
    // pointed out in the Diabetes and Combined editions only.
    void notUsedWarning_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Prevention") << int(TEdition::Prevention) << false;
        QTest::newRow("Diabetes") << int(TEdition::Diabetes) << true;
        QTest::newRow("Combined") << int(TEdition::Combined) << true;
    }
    void notUsedWarning() {
        QFETCH(int, edition);
        QFETCH(bool, shown);
        TPatientRows rows = F.Reset();
        SixtyYearOld(rows);
        TTvWorkForm* form = OpenOnJournal();
        form->CheckRiskNotUsed();
        QVERIFY(form->NotUsedWarningLabel->isHidden());
        rows.Exec("UPDATE Base SET Examination = 1 WHERE \"Risk id\" IN (6, 9)");
        SetEdition(TEdition(edition));
        form->CheckRiskNotUsed();
        QCOMPARE(!form->NotUsedWarningLabel->isHidden(), shown);
        if (shown)
            QCOMPARE(form->NotUsedWarningLabel->text(), F.Material->CountryData->NotUsedMessage());
        Settings()->SetShowRiskNotUsedWarning(false);
        form->CheckRiskNotUsed();
        QVERIFY(form->NotUsedWarningLabel->isHidden());
    }

    // A risk above the general table's limit is said to be uncertain.
    void absoluteRiskWarning() {
        TPatientRows rows = F.Reset();
        SixtyYearOld(rows);
        // A 60-year-old smoker with diabetes and a very high pressure and cholesterol.
        rows.Exec("UPDATE Base SET Examination = 1 WHERE \"Risk id\" = 7");
        TTvWorkForm* form = OpenOnJournal();
        QVERIFY(form->WarningLabel->isHidden());
        TypeValue(ComboOf(form->ExamGrid, 3, "DBExamExamination"), "2");
        TypeValue(ComboOf(form->ExamGrid, 1, "DBExamExamination"), "240");
        TypeValue(ComboOf(form->ExamGrid, 2, "DBExamExamination"), "11");
        TypeValue(ComboOf(form->ExamGrid, 19, "DBExamExamination"), "0.5");
        QVERIFY2(Calculation()->ExaminationRisk > 40, qPrintable(QString::number(Calculation()->ExaminationRisk)));
        QVERIFY(!form->WarningLabel->isHidden());
        QCOMPARE(form->WarningLabel->text(),
                 QString("Your absolute risk cannot be calculated with sufficient certainty. Reason: above range of 40%."));
    }

    // The panel over a bar names it and its rounded value.
    void barHover() {
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal();
        QBarSet* set = nullptr;
        for (QAbstractSeries* series : form->BarChart->chart()->series())
            if (auto* bars = qobject_cast<QStackedBarSeries*>(series))
                set = bars->barSets().first();
        QVERIFY(set);
        emit set->hovered(true, 0);
        auto* panel = QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "BarHoverPanel" && w->isVisible())
                    return qobject_cast<QLabel*>(w);
            return static_cast<QLabel*>(nullptr);
        }();
        QVERIFY(panel);
        QCOMPARE(panel->text(), F.Material->CountryData->ExaminationTitle() + " " +
                                    QString::number(Round(Calculation()->ExaminationRisk)) + "%");
        emit set->hovered(false, 0);
        Settle();
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != "BarHoverPanel" || !w->isVisible());
    }

    // The risk written on each bar stands on its bar, whatever moved the
    // bar: the scale chosen by itself above 10 %, each scale button, a new
    // window size, the other language; a bar cut by a small scale has its
    // risk inside the plot. Both bars in one band are told apart in the legend.
    void barLabelsFollowBars_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en/gb";
        QTest::newRow("da") << "da/dk";
    }
    void barLabelsFollowBars() {
        QFETCH(QString, language);
        SixtyYearOld(F.Reset());
        TTvWorkForm* form = OpenOnJournal(language);
        const auto check = [this, form](const char* step) {
            Settle();
            QChart* chart = form->BarChart->chart();
            const QRectF plot = chart->mapRectToScene(chart->plotArea());
            const QList<QGraphicsSimpleTextItem*> labels = RiskLabels(chart);
            const QList<QRectF> bars = DrawnBars(chart);
            QVERIFY2(labels.size() == 2 && bars.size() == 2,
                     qPrintable(QString("%1: %2 labels, %3 bars").arg(step).arg(labels.size()).arg(bars.size())));
            const QList<double> risks{Calculation()->ExaminationRisk, Calculation()->TreatmentRisk};
            for (int i = 0; i < 2; ++i) {
                const QRectF label = labels[i]->sceneBoundingRect();
                const double top = std::max(bars[i].top(), plot.top());
                const QString where = QString("%1, bar %2: label %3,%4 %5x%6, bar top %7 centre %8, plot %9..%10")
                                          .arg(step).arg(i).arg(label.x()).arg(label.y()).arg(label.width()).arg(label.height())
                                          .arg(bars[i].top()).arg(bars[i].center().x()).arg(plot.top()).arg(plot.bottom());
                QCOMPARE(labels[i]->text(), ChartLook::PercentText(risks[i]));
                QVERIFY2(qAbs(label.center().x() - bars[i].center().x()) <= 1.5, qPrintable(where));
                QVERIFY2(label.top() >= plot.top() - 0.5 && label.bottom() <= plot.bottom() + 0.5, qPrintable(where));
                if (top - label.height() - 2 >= plot.top())
                    QVERIFY2(label.bottom() <= top + 0.5 && label.bottom() >= top - 4, qPrintable(where));
            }
        };
        // The country starts on 0-10 %.
        QVERIFY(form->Scale10->isChecked());
        check("0-10 %");

        TypeValue(ComboOf(form->ExamGrid, 3, "DBExamExamination"), "2");
        TypeValue(ComboOf(form->ExamGrid, 1, "DBExamExamination"), "180");
        QVERIFY(Calculation()->ExaminationRisk > 10);
        QVERIFY(form->Scale50->isChecked());
        check("automatic 0-50 %");
        form->LastNameEdit->setFocus(Qt::TabFocusReason);
        Settle();
        for (QRadioButton* scale : {form->Scale100, form->Scale10, form->Scale50}) {
            QTest::mouseClick(scale, Qt::LeftButton);
            QVERIFY(scale->isChecked());
            check(qPrintable(scale->objectName()));
        }
        form->resize(1000, 680);
        check("smaller window");
        form->resize(1400, 900);
        check("larger window");
        // Both bars in one band: the legend names each bar.
        TypeValue(ComboOf(form->ExamGrid, 3, "DBExamTreatment"), "2");
        TypeValue(ComboOf(form->ExamGrid, 1, "DBExamTreatment"), "180");
        check("one band");
        const QList<QLegendMarker*> markers = form->BarChart->chart()->legend()->markers();
        QCOMPARE(markers.size(), 2);
        QVERIFY(markers[0]->label() != markers[1]->label());
        QVERIFY(markers[0]->label().startsWith(F.Material->CountryData->ExaminationTitle() + ": "));
        QVERIFY(markers[1]->label().startsWith(F.Material->CountryData->TreatmentTitle() + ": "));
        QVERIFY(F.Errors.isEmpty());
    }

    // Every button of every result page is seen whole, at the window's
    // first size (200 %: the same run with QT_SCALE_FACTOR=2), and no text
    // of a chart is cut.
    void resultButtonsVisible_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("edition");
        QTest::addColumn<bool>("doubled");
        QTest::newRow("en") << "en/gb" << int(TEdition::Combined) << false;
        QTest::newRow("da") << "da/dk" << int(TEdition::Combined) << false;
        QTest::newRow("da Prevention") << "da/dk" << int(TEdition::Prevention) << false;
        QTest::newRow("200 %") << QString() << 0 << true;
    }
    void resultButtonsVisible() {
        QFETCH(QString, language);
        QFETCH(int, edition);
        QFETCH(bool, doubled);
        if (doubled) {
            if (qApp->devicePixelRatio() > 1.5)
                QSKIP("this run is the one at 200 %");
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("QT_SCALE_FACTOR", "2");
            process.setProcessEnvironment(environment);
            process.start(QCoreApplication::applicationFilePath(), {"-class", "TestWorkFormResults", "resultButtonsVisible"});
            QVERIFY(process.waitForFinished(300000));
            const QString output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
            QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(output));
            return;
        }
        TPatientRows rows = F.Reset();
        SixtyYearOld(rows);
        rows.Journal(11, 1, EncodeDate(2026, 8, 1));
        rows.Exam(11, 1, 150, 130);
        rows.Exam(11, 2, 6, 5);
        SetEdition(TEdition(edition));
        TTvWorkForm* form = F.Open(language);
        form->SelectPageCode(2);
        Settle();
        QTabBar* tabs = form->ChartPageControl->tabBar();
        for (int t = 0; t < tabs->count(); ++t) {
            if (!tabs->isTabVisible(t))
                continue;
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(t).center());
            Settle();
            QWidget* page = form->ChartPageControl->currentWidget();
            QCOMPARE(page, form->ChartPageControl->widget(t));
            GrabWindow(form, "buttons-" + page->objectName() + "-" + language.left(2) + (qApp->devicePixelRatio() > 1.5 ? "-200" : ""));
            const auto seenWhole = [&] {
                int buttons = 0;
                for (QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
                    if (!button->isVisibleTo(form))
                        continue;
                    ++buttons;
                    const QString hidden = HiddenPart(button);
                    QVERIFY2(hidden.isEmpty(), qPrintable(page->objectName() + ": " + hidden));
                }
                for (QChartView* view : page->findChildren<QChartView*>())
                    if (view->isVisibleTo(form))
                        QVERIFY2(CutTexts(view).isEmpty(), qPrintable(page->objectName() + ": " + CutTexts(view).join(", ")));
                QVERIFY(page == form->TreatmentSheet || buttons > 0);
                // The headings of the numbers, with their units, are read whole.
                if (form->NumberGrid->isVisibleTo(form))
                    for (int c = 1; c < form->NumberGrid->columnCount(); ++c) {
                        const QString heading = form->NumberGrid->item(0, c)->text();
                        const QFontMetrics metrics(form->NumberGrid->item(0, c)->font());
                        const QRect needed = metrics.boundingRect(QRect(0, 0, form->NumberGrid->columnWidth(c) - 8, 1000),
                                                                  Qt::TextWordWrap, heading);
                        QVERIFY2(needed.height() <= form->NumberGrid->rowHeight(0), qPrintable(heading));
                    }
            };
            seenWhole();
            if (page == form->ChartSheet)
                for (QAbstractButton* kind : {form->btnPieChart, form->btnNumberChart, form->btnBarChart}) {
                    QTest::mouseClick(kind, Qt::LeftButton);
                    Settle();
                    GrabWindow(form, "buttons-" + kind->objectName() + "-" + language.left(2) +
                                         (qApp->devicePixelRatio() > 1.5 ? "-200" : ""));
                    seenWhole();
                }
        }
        QVERIFY(F.Errors.isEmpty());
    }

    // The progress axes write each number once, in the values' precision
    // and the country's decimal separator.
    void progressAxisLabels_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("riskId");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("goals");
        QTest::addColumn<QString>("sample"); // one label the axis shows
        for (const QString language : {"en/gb", "da/dk"}) {
            const QString tag = language.left(2) + " ";
            const QString half = language == "da/dk" ? "5,5" : "5.5";
            QTest::newRow(qPrintable(tag + "pressure 164-166")) << language << 1 << QList<double>{166, 165, 164} << false << "165";
            QTest::newRow(qPrintable(tag + "pressure with goals")) << language << 1 << QList<double>{166, 165, 164} << true << "140";
            QTest::newRow(qPrintable(tag + "cholesterol 5.2-6.3")) << language << 2 << QList<double>{6.3, 5.9, 5.2} << false << half;
            QTest::newRow(qPrintable(tag + "cholesterol with goals")) << language << 2 << QList<double>{6.3, 5.9, 5.6} << true << half;
        }
    }
    void progressAxisLabels() {
        QFETCH(QString, language);
        QFETCH(int, riskId);
        QFETCH(QList<double>, values);
        QFETCH(bool, goals);
        QFETCH(QString, sample);
        TPatientRows rows = F.Reset();
        rows.Patient(1, EncodeDate(1966, 1, 1), "0001", "Erik", "Holm");
        rows.Base(1, 5, 0);
        for (int i = 0; i < values.size(); ++i) {
            rows.Journal(10 + i, 1, EncodeDate(2024 + i, 7, 1));
            rows.Exam(10 + i, 1, riskId == 1 ? values[i] : 140, riskId == 1 ? values[i] - 26 : 130);
            rows.Exam(10 + i, 2, riskId == 2 ? values[i] : 6, riskId == 2 ? values[i] - 1 : 5);
            rows.Exam(10 + i, 19, 1.2, 1.2);
        }
        TTvWorkForm* form = OpenOnJournal(language);
        QTabBar* tabs = form->ChartPageControl->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(form->ChartPageControl->indexOf(form->ProgressSheet)).center());
        const QString name = F.Material->CountryData->Risks->Lookup("Risk id", riskId, "Locale name").toString();
        QToolButton* button = ButtonCaptioned(form->ProgressArranger, name);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        if (goals)
            QTest::mouseClick(form->ShowGoalsCheck, Qt::LeftButton, {}, QPoint(8, form->ShowGoalsCheck->height() / 2));
        QCOMPARE(form->ShowGoalsCheck->isChecked(), goals);
        Settle();
        const QStringList labels = LeftAxisLabels(form->ProgressChart);
        QVERIFY2(labels.size() >= 3, qPrintable(labels.join(" | ")));
        QVERIFY2(QSet<QString>(labels.begin(), labels.end()).size() == labels.size(), qPrintable(labels.join(" | ")));
        QVERIFY2(labels.contains(sample), qPrintable(labels.join(" | ")));
        QVERIFY(CutTexts(form->ProgressChart).isEmpty());
    }

    // A value carried over from the last examination shows its mark and the
    // country's decimal separator from the first look; the Age box's hint
    // names the ages the model covers for the period chosen.
    void transferredValueAndAgeHint_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("hdl");
        QTest::addColumn<QString>("hint");
        QTest::newRow("en") << "en/gb" << "1.1 *" << "Age has to be between %1 and %2 years";
        QTest::newRow("da") << "da/dk" << "1,1 *" << "Alderen skal være mellem %1 og %2 år";
    }
    void transferredValueAndAgeHint() {
        QFETCH(QString, language);
        QFETCH(QString, hdl);
        QFETCH(QString, hint);
        TPatientRows rows = F.Reset();
        rows.Patient(1, EncodeDate(1966, 1, 1), "0001", "Erik", "Holm");
        rows.Base(1, 5, 0);
        rows.Journal(10, 1, EncodeDate(2026, 7, 1));
        rows.Exam(10, 1, 140, 130);
        rows.Exam(10, 2, 6.5, 5);
        rows.Exam(10, 19, 1.1, 1.1, true);
        TTvWorkForm* form = OpenOnJournal(language);
        QCOMPARE(ComboOf(form->ExamGrid, 19, "DBExamExamination")->currentText(), hdl);
        // A new examination carries every value over, marked.
        form->NewExaminationAction->trigger();
        Settle();
        QCOMPARE(ComboOf(form->ExamGrid, 19, "DBExamExamination")->currentText(), hdl);
        QCOMPARE(ComboOf(form->ExamGrid, 2, "DBExamExamination")->currentText(), QString(hdl).replace("1.1", "6.5").replace("1,1", "6,5"));
        for (const QString years : {"10", "5"}) {
            form->PredictionComboBox->lineEdit()->setFocus();
            form->PredictionComboBox->lineEdit()->selectAll();
            QTest::keyClicks(form->PredictionComboBox->lineEdit(), years);
            QCOMPARE(Calculation()->PredictionYears(), years.toInt());
            int low = 0, high = 0;
            Calculation()->AgeRange(low, high);
            QVERIFY(low >= 40);
            QCOMPARE(form->AgeEdit->toolTip(), hint.arg(low).arg(high));
        }
        // The other region chosen in the settings: the hint in its language.
        const bool danish = language == "da/dk";
        Settings()->SetDefaultLanguage(danish ? "en/gb" : "da/dk");
        form->ApplyLanguage();
        form->ApplyCountry();
        int low = 0, high = 0;
        Calculation()->AgeRange(low, high);
        QCOMPARE(form->AgeEdit->toolTip(), QString(danish ? "Age has to be between %1 and %2 years"
                                                          : "Alderen skal være mellem %1 og %2 år").arg(low).arg(high));
    }

    // Pictures of every result page, for looking at (TAVLO_GRAB_DIR).
    void grab_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en/gb";
        QTest::newRow("da") << "da/dk";
    }
    void grab() {
        QFETCH(QString, language);
        TPatientRows rows = F.Reset();
        SixtyYearOld(rows);
        rows.Journal(11, 1, EncodeDate(2026, 8, 1));
        rows.Exam(11, 1, 150, 130);
        rows.Exam(11, 2, 6, 5);
        TTvWorkForm* form = OpenOnJournal(language);
        const QString suffix = language.left(2);
        for (QWidget* page : {form->ChartSheet, form->ProgressSheet, form->InterventionSheet, form->TreatmentSheet}) {
            form->ChartPageControl->setCurrentWidget(page);
            Settle();
            GrabWindow(form, "results-" + page->objectName() + "-" + suffix);
        }
        QVERIFY(F.Errors.isEmpty());
    }
};

TAVLO_TEST(TestWorkFormResults);

#include "tst_WorkFormResults.moc"
