// The print dialog and "Choose texts" as a doctor uses them: the choices of
// a user's first start, the stored choices read back, texts moved between
// the two boxes in the described order, Cancel that keeps the list, Shift
// that keeps the stored settings, the texts the country lacks named, and
// the work window's Print action that follows the calculation.

#include "PrintFixture.h"
#include "TestMain.h"

#include "BvSettings.h"
#include "Keyboard.h"
#include "ModalAnswer.h"
#include "MorlenSettings.h"
#include "ReportList.h"
#include "TvWorkPrintFM.h"
#include "TvWorkPrintSelectFM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace {
QStringList Entries(QListWidget* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

void Select(QListWidget* list, const QStringList& names) {
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i)
        if (names.contains(list->item(i)->text()))
            list->item(i)->setSelected(true);
}
} // namespace

class TestPrintDialog : public QObject {
    Q_OBJECT
    TWorkFixture F;
    int FA = 0, FB = 0, FC = 0;

    TPatientRows Reset() {
        TPatientRows rows = F.Reset();
        TDatabase* db = F.Mediator->Database;
        // Added in the order C, A, B: the box sorts them.
        FC = AddComposeText(db, 1, "C closing", 11, "Result := 'c'");
        FA = AddComposeText(db, 1, "A closing", 11, "Result := 'a'");
        FB = AddComposeText(db, 1, "B closing", 11, "Result := 'b'");
        SamplePatient(rows);
        return rows;
    }
    // The print dialog over the work window, shown (not modal, so the test goes on).
    TTvWorkPrintForm* NewDialog() {
        if (!F.Form)
            F.OpenOnJournal();
        auto* form = CreateForm<TTvWorkPrintForm>(F.Material.get(), 10);
        form->show();
        Settle();
        return form;
    }

private slots:
    void initTestCase() { F.Start("PrintDialogSeed"); }
    void cleanup() {
        SetShiftDownOverride(std::nullopt);
        WorkDialogs().Print = {};
        F.Close();
    }
    void cleanupTestCase() { F.Stop(); }

    // The stored choices: written and read back alike, whatever they hold;
    // a list with a gap stops at it; a paper source outside the list and
    // bits above 7 read as nothing.
    void settingsRoundTrip() {
        Reset();
        TReportList list;
        list.Copies = 3;
        list.Include = 0x5B;
        list.Use = 0xA6;
        list.Begin.Add(5);
        list.Begin.Add(9);
        list.Bar.Add(-2);
        list.Examination.Add(7);
        list.Overview.Add(12);
        list.ProgressRisk = 2;
        list.PaperSource = 7;
        list.Save(*Settings());
        TReportList read;
        read.Load(*Settings());
        QCOMPARE(read.Include, list.Include);
        QCOMPARE(read.Use, list.Use);
        for (int i = 0; i < TReportList::ListNames().size(); ++i)
            QCOMPARE(read.List(i), list.List(i));
        QCOMPARE(read.PaperSource, 7);
        QVERIFY(!read.Included(8));
        read.SetIncluded(9, true);
        QCOMPARE(read.Include, list.Include);

        Settings()->DeleteKey("Print\\Begin", true);
        Settings()->WriteInteger("Print\\Begin", "ITEM_0", 5, true);
        Settings()->WriteInteger("Print\\Begin", "ITEM_2", 7, true);
        Settings()->WriteInteger("Print", "PaperSource", 12, true);
        read.Load(*Settings());
        QCOMPARE(read.Begin.Count(), 1);
        QCOMPARE(read.Begin[0], 5);
        QCOMPARE(read.PaperSource, 0);
    }

    // A user's first start: preface, intervention, conclusion, risk chart and
    // distribution with all their texts; no journal note, no progress chart.
    void firstStartChoices_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("include");
        QTest::newRow("English") << "en/gb" << "Include";
        QTest::newRow("Danish") << "da/dk" << "Medtag";
    }
    void firstStartChoices() {
        QFETCH(QString, language);
        QFETCH(QString, include);
        Reset();
        F.OpenOnJournal(language);
        TFormPtr<TTvWorkPrintForm> form(NewDialog());
        QCOMPARE(form->IncludeHeads.value(0)->text(), include);
        for (QCheckBox* check : {form->IncludeBeginCheck, form->IncludeInterventionCheck, form->IncludeEndCheck,
                                 form->IncludeBarCheck, form->IncludePieCheck})
            QVERIFY2(check->isChecked(), qPrintable(check->objectName()));
        QVERIFY(!form->IncludeMemoCheck->isChecked());
        QVERIFY(!form->IncludeProgressCheck->isChecked());
        QVERIFY(!form->IncludeOverviewCheck->isChecked());
        QVERIFY(form->IncludeOverviewCheck->isHidden());
        for (QRadioButton* all : {form->BeginAllRadio, form->InterventionAllRadio, form->EndAllRadio, form->BarAllRadio,
                                  form->PieAllRadio, form->ProgressAllRadio})
            QVERIFY2(all->isChecked(), qPrintable(all->objectName()));
        QCOMPARE(form->CopyEdit->value(), 1);
        QCOMPARE(form->PaperSourceCB->currentText(), QStringLiteral("Auto"));
        QVERIFY(form->ProgressCombo->count() > 0);
        QVERIFY(form->MissingTextsLabel->isHidden());
        // The focus underlines its row's and its column's labels, no others.
        QApplication::setActiveWindow(form.get());
        form->BarAllRadio->setFocus(Qt::TabFocusReason);
        Settle();
        QVERIFY(form->Rows[rpBar].Label->font().underline());
        QVERIFY(form->AllHeads.value(1)->font().underline());
        QVERIFY(!form->AllHeads.value(0)->font().underline());
        QVERIFY(!form->IncludeHeads.value(1)->font().underline());
        QVERIFY(!form->Rows[rpBegin].Label->font().underline());
        GrabWindow(form.get(), "print-dialog-" + language.left(2));
    }

    // ">" takes the selected texts from the last one up: B, C, A selected in
    // the sorted box A, B, C arrive as C, B, A. Cancel keeps the list; OK
    // takes the order shown; the dialog closing stores it, unless Shift is held.
    void chooseTexts() {
        Reset();
        TFormPtr<TTvWorkPrintForm> form(NewDialog());
        auto choose = [&](bool ok) {
            TModalAnswer answer([&, ok](QWidget*) {
                TTvWorkPrintSelectForm* select = form->SelectForm;
                QCOMPARE(Entries(select->AvailableList), (QStringList{"A closing", "B closing", "C closing"}));
                QVERIFY(!select->RemoveButton->isEnabled());
                Select(select->AvailableList, {"B closing", "C closing", "A closing"});
                QTest::mouseClick(select->AddButton, Qt::LeftButton);
                QCOMPARE(Entries(select->PrintList), (QStringList{"C closing", "B closing", "A closing"}));
                QVERIFY(!select->AddButton->isEnabled());
                QVERIFY(select->RemoveAllButton->isEnabled());
                GrabWindow(select, "choose-texts-en");
                QTest::mouseClick(ok ? select->OkButton : select->CancelButton, Qt::LeftButton);
            });
            QTest::mouseClick(form->EndButton, Qt::LeftButton);
            QVERIFY(answer.Shown);
        };
        choose(false);
        QCOMPARE(form->ReportList.End.Count(), 0);
        choose(true);
        QCOMPARE(form->ReportList.End.Count(), 3);
        QCOMPARE(form->ReportList.End[0], FC);
        QCOMPARE(form->ReportList.End[1], FB);
        QCOMPARE(form->ReportList.End[2], FA);
        QTest::mouseClick(form->EndSelectedRadio, Qt::LeftButton);
        QVERIFY(!form->EndAllRadio->isChecked());
        form->CopyEdit->setValue(4);

        // Shift held while it closes: nothing stored.
        SetShiftDownOverride(true);
        form.reset();
        SetShiftDownOverride(std::nullopt);
        TReportList stored;
        stored.Load(*Settings());
        QCOMPARE(stored.End.Count(), 0);
        QVERIFY(stored.UsesAll(rpEnd));

        form.reset(NewDialog());
        QVERIFY(form->EndAllRadio->isChecked());
        choose(true);
        QTest::mouseClick(form->EndSelectedRadio, Qt::LeftButton);
        form.reset();
        stored.Load(*Settings());
        QCOMPARE(stored.End.Count(), 3);
        QCOMPARE(stored.End[0], FC);
        QVERIFY(!stored.UsesAll(rpEnd));
        form.reset(NewDialog());
        QVERIFY(form->EndSelectedRadio->isChecked());
    }

    // A chosen text the country does not have: named in the dialog, printed
    // as nothing, kept in the stored list until "Choose texts" is confirmed.
    void missingTextsNamed() {
        Reset();
        TReportList list;
        list.Include = 0xBE;
        list.Use = 0xFE & ~(1 << rpEnd);
        list.End.Add(FA);
        list.End.Add(424242);
        list.Save(*Settings());
        TFormPtr<TTvWorkPrintForm> form(NewDialog());
        QVERIFY(!form->MissingTextsLabel->isHidden());
        QVERIFY2(form->MissingTextsLabel->text().contains("Conclusion: 424242"), qPrintable(form->MissingTextsLabel->text()));
        GrabWindow(form.get(), "print-dialog-missing-en");
        form.reset();
        TReportList stored;
        stored.Load(*Settings());
        QCOMPARE(stored.End.Count(), 2);
        form.reset(NewDialog());
        TModalAnswer answer([&](QWidget*) { QTest::mouseClick(form->SelectForm->OkButton, Qt::LeftButton); });
        QTest::mouseClick(form->EndButton, Qt::LeftButton);
        QVERIFY(form->MissingTextsLabel->isHidden());
        form.reset();
        stored.Load(*Settings());
        QCOMPARE(stored.End.Count(), 1);
    }

    // Ctrl+P in the work window: the print dialog on the window's patient
    // and examination; its PDF has the window's risk.
    void printDialogFromTheWindow() {
        Reset();
        WorkDialogs().Print = [](TTvWorkForm* form) { ShowPrintDialog(form->MaterialData, form->ChartScale(), form); };
        TTvWorkForm* form = F.OpenOnJournal();
        F.Material->JournalData->Patient->Locate("Patient id", 1);
        F.Material->JournalData->Journal->Last();
        Settle();
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath("dialog.pdf");
        TModalAnswer answer([&](QWidget* window) {
            auto* dialog = qobject_cast<TTvWorkPrintForm*>(window);
            QVERIFY(dialog);
            dialog->SavePdfTo(file);
            QTest::mouseClick(dialog->CloseButton, Qt::LeftButton);
        });
        QTest::keySequence(form, QKeySequence("Ctrl+P"));
        QVERIFY(answer.Shown);
        const QString text = PdfPages(file).join('\n');
        QVERIFY2(text.contains(ChartLook::PercentText(form->CalculateData->ExaminationRisk)), qPrintable(text));
        QVERIFY(text.contains("10-03-25"));
    }

    // Print is there once the risk was calculated and gone when it fails;
    // it opens the print dialog of the window's modules.
    void printActionFollowsCalculation() {
        TPatientRows rows = Reset();
        rows.Patient(2, EncodeDate(1920, 1, 1), "0002", "Old", "Man");
        rows.Base(2, 5, 0);
        rows.Journal(20, 2, EncodeDate(2026, 1, 1));
        int shown = 0;
        WorkDialogs().Print = [&shown](TTvWorkForm*) { ++shown; };
        TTvWorkForm* form = F.OpenOnJournal();
        F.Material->JournalData->Patient->Locate("Patient id", 1);
        Settle();
        QVERIFY(form->PrintAction->isEnabled());
        QTest::keySequence(form, QKeySequence("Ctrl+P"));
        QCOMPARE(shown, 1);
        F.Material->JournalData->Patient->Locate("Patient id", 2);
        Settle();
        QVERIFY(!form->PrintAction->isEnabled());
        form->PrintAction->trigger();
        QCOMPARE(shown, 1);
        F.Material->JournalData->Patient->Locate("Patient id", 1);
        Settle();
        QVERIFY(form->PrintAction->isEnabled());
    }
};

TAVLO_TEST(TestPrintDialog);

#include "tst_PrintDialog.moc"
