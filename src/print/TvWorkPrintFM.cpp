/*
 * A modal print dialog for the patient report: a row per report part with an Include check and an
 * All/Selected choice, plus copies, paper source, a journal-text option and the risk the progress
 * chart follows. The controls mirror a TReportList: ShowState pushes ReportList into them,
 * CollectState reads them back, and each action (print, preview, PDF, choosing texts, saving
 * settings) collects first so it works on the current choices. The dialog owns a TTvWorkReportForm
 * that does the printing and a selection form that edits a part's text list in place. A label
 * names chosen text ids the current country lacks, and focus moves underline the label and column
 * head of the focused control.
 */
#include "TvWorkPrintFM.h"

#include "Application.h"
#include "BuildMediatorDM.h"
#include "BvPreview.h"
#include "BvDictionary.h"
#include "DataSet.h"
#include "Exceptions.h"
#include "MorlenSettings.h"
#include "MorlenTables.h"
#include "TvWorkCountryDM.h"
#include "TvWorkFMParts.h"
#include "TvWorkMaterialDM.h"
#include "TvWorkPrintSelectFM.h"
#include "TvWorkReportFM.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// A user's operation is guarded as the work window guards its own.
using WorkForm::Guarded;

// Sets the font only when the underline really changes, so repeated focus moves don't reapply an
// identical font.
void SetUnderline(QLabel* label, bool on) {
    QFont font = label->font();
    if (font.underline() != on) {
        font.setUnderline(on);
        label->setFont(font);
    }
}
} // namespace

TTvWorkPrintForm::TTvWorkPrintForm(TTvWorkMaterialDataModule* material, int barAxisMaximum, QWidget* parent)
    : TBuildPrintForm(parent), FMaterial(material) {
    setObjectName(QStringLiteral("TvWorkPrintForm"));
    setWindowTitle(QStringLiteral("Print"));
    // Made without a parent and deleted in the destructor.
    Report = new TTvWorkReportForm(material);
    Report->BarAxisMaximum = barAxisMaximum;
    SelectForm = new TTvWorkPrintSelectForm(material->CountryData, this);

    auto* layout = new QVBoxLayout(this);
    // Builds one group box: a head row, the part rows defs[firstRow..lastRow] from grid row 1 on,
    // then either the journal check (withMemo) or the progress combo in the next free row.
    auto group = [this](const char* title, int firstRow, int lastRow, bool withMemo) {
        auto* box = new QGroupBox(QString::fromLatin1(title), this);
        auto* grid = new QGridLayout(box);
        auto head = [box](const char* text) {
            auto* label = new QLabel(QString::fromLatin1(text), box);
            label->setAlignment(Qt::AlignCenter);
            return label;
        };
        QLabel* include = head("Include");
        QLabel* all = head("All");
        QLabel* selected = head("Selected");
        grid->addWidget(include, 0, 1);
        grid->addWidget(all, 0, 2);
        grid->addWidget(selected, 0, 3);
        // Each group adds its own three heads; FocusChanged tells them apart by their parent box.
        IncludeHeads << include;
        AllHeads << all;
        SelectedHeads << selected;
        struct TDef {
            int Bit;
            const char* Part;
            const char* Caption;
        };
        // Entries 0 to 2 fill the "Standard texts" group and 3 to 6 the "Graphs" group, as the two
        // calls below pass.
        static const TDef defs[] = {{rpBegin, "Begin", "Preface"},          {rpIntervention, "Intervention", "Intervention"},
                                    {rpEnd, "End", "Conclusion"},           {rpBar, "Bar", "Risk chart"},
                                    {rpPie, "Pie", "Distribution"},         {rpProgress, "Progress", "Progress chart"},
                                    {rpOverview, "Overview", "Overview"}};
        int row = 1;
        for (int d = firstRow; d <= lastRow; ++d, ++row) {
            const TDef& def = defs[d];
            const QString part = QString::fromLatin1(def.Part);
            TPartRow r;
            r.Bit = def.Bit;
            r.Label = new QLabel(QString::fromLatin1(def.Caption), box);
            r.Include = new QCheckBox(box);
            r.Include->setObjectName(QStringLiteral("Include") + part + QStringLiteral("Check"));
            // Each All/Selected pair is one choice.
            r.All = new QRadioButton(box);
            r.All->setObjectName(part + QStringLiteral("AllRadio"));
            r.Selected = new QRadioButton(box);
            r.Selected->setObjectName(part + QStringLiteral("SelectedRadio"));
            auto* pair = new QButtonGroup(box);
            pair->addButton(r.All);
            pair->addButton(r.Selected);
            // All stays the choice until ShowState loads the stored one.
            r.All->setChecked(true);
            r.Button = new QToolButton(box);
            r.Button->setObjectName(part + QStringLiteral("Button"));
            r.Button->setText(QStringLiteral("..."));
            r.Label->setBuddy(r.Include);
            grid->addWidget(r.Label, row, 0);
            grid->addWidget(r.Include, row, 1, Qt::AlignCenter);
            grid->addWidget(r.All, row, 2, Qt::AlignCenter);
            grid->addWidget(r.Selected, row, 3, Qt::AlignCenter);
            grid->addWidget(r.Button, row, 4);
            const int bit = def.Bit;
            // The bit is captured by value, so each button opens the text list of its own part.
            connect(r.Button, &QToolButton::clicked, this, [this, bit] { Guarded([this, bit] { ChooseTexts(bit); }); });
            // Keyed by part bit, the same bit ShowState and CollectState pass to ReportList.
            Rows.insert(bit, r);
            // The Overview row is built, so it has a Rows entry and named fields, but is never
            // shown; LoadSettings and ShowState keep it unchecked.
            if (def.Bit == rpOverview)
                for (QWidget* w : {static_cast<QWidget*>(r.Label), static_cast<QWidget*>(r.Include),
                                   static_cast<QWidget*>(r.All), static_cast<QWidget*>(r.Selected),
                                   static_cast<QWidget*>(r.Button)})
                    w->setVisible(false);
        }
        // Here row is one past the last part row: 4 for the texts, and 5 for the graphs, since the
        // hidden Overview row still takes row 4.
        if (withMemo) {
            IncludeMemoCheck = new QCheckBox(QStringLiteral("Include journal texts"), box);
            IncludeMemoCheck->setObjectName(QStringLiteral("IncludeMemoCheck"));
            grid->addWidget(IncludeMemoCheck, row, 0, 1, 5);
        } else {
            auto* show = new QLabel(QStringLiteral("Show"), box);
            ProgressCombo = new QComboBox(box);
            ProgressCombo->setObjectName(QStringLiteral("ProgressCombo"));
            show->setBuddy(ProgressCombo);
            grid->addWidget(show, row, 0);
            grid->addWidget(ProgressCombo, row, 1, 1, 4);
        }
        grid->setColumnStretch(0, 1);
        return box;
    };
    auto* texts = group("Standard texts", 0, 2, true);
    texts->setObjectName(QStringLiteral("StandardTextsGroup"));
    auto* graphs = group("Graphs", 3, 6, false);
    graphs->setObjectName(QStringLiteral("GraphsGroup"));
    layout->addWidget(texts);
    layout->addWidget(graphs);

    // Each bit used here was inserted above, so Rows[bit] finds an existing row and hands its
    // widgets to the named fields.
    auto rowOf = [this](int bit) -> TPartRow& { return Rows[bit]; };
    IncludeBeginCheck = rowOf(rpBegin).Include, BeginAllRadio = rowOf(rpBegin).All,
    BeginSelectedRadio = rowOf(rpBegin).Selected, BeginButton = rowOf(rpBegin).Button;
    IncludeInterventionCheck = rowOf(rpIntervention).Include, InterventionAllRadio = rowOf(rpIntervention).All,
    InterventionSelectedRadio = rowOf(rpIntervention).Selected, InterventionButton = rowOf(rpIntervention).Button;
    IncludeEndCheck = rowOf(rpEnd).Include, EndAllRadio = rowOf(rpEnd).All, EndSelectedRadio = rowOf(rpEnd).Selected,
    EndButton = rowOf(rpEnd).Button;
    IncludeBarCheck = rowOf(rpBar).Include, BarAllRadio = rowOf(rpBar).All, BarSelectedRadio = rowOf(rpBar).Selected,
    BarButton = rowOf(rpBar).Button;
    IncludePieCheck = rowOf(rpPie).Include, PieAllRadio = rowOf(rpPie).All, PieSelectedRadio = rowOf(rpPie).Selected,
    PieButton = rowOf(rpPie).Button;
    IncludeProgressCheck = rowOf(rpProgress).Include, ProgressAllRadio = rowOf(rpProgress).All,
    ProgressSelectedRadio = rowOf(rpProgress).Selected, ProgressButton = rowOf(rpProgress).Button;
    IncludeOverviewCheck = rowOf(rpOverview).Include, OverviewAllRadio = rowOf(rpOverview).All,
    OverviewSelectedRadio = rowOf(rpOverview).Selected, OverviewButton = rowOf(rpOverview).Button;

    auto* bottom = new QGridLayout;
    auto* copies = new QLabel(QStringLiteral("Number of copies"), this);
    CopyEdit = new QSpinBox(this);
    CopyEdit->setObjectName(QStringLiteral("CopyEdit"));
    // The same range ShowState clamps the stored copies to.
    CopyEdit->setRange(1, 100);
    CopyEdit->setValue(1);
    copies->setBuddy(CopyEdit);
    auto* paper = new QLabel(QStringLiteral("Paper Source"), this);
    PaperSourceCB = new QComboBox(this);
    PaperSourceCB->setObjectName(QStringLiteral("PaperSourceCB"));
    PaperSourceCB->addItems(PaperSourceNames());
    paper->setBuddy(PaperSourceCB);
    bottom->addWidget(copies, 0, 0);
    bottom->addWidget(CopyEdit, 0, 1);
    bottom->addWidget(paper, 1, 0);
    bottom->addWidget(PaperSourceCB, 1, 1);
    layout->addLayout(bottom);
    // Filled by UpdateMissingTexts and shown only when it has text.
    MissingTextsLabel = new QLabel(this);
    MissingTextsLabel->setObjectName(QStringLiteral("MissingTextsLabel"));
    MissingTextsLabel->setWordWrap(true);
    MissingTextsLabel->setStyleSheet(QStringLiteral("color: #a00000;"));
    MissingTextsLabel->hide();
    layout->addWidget(MissingTextsLabel);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    PrintButton = button("PrintButton", "Print");
    // Print answers Enter; auto-default is off on all buttons, so a focused button does not take
    // the default over.
    PrintButton->setDefault(true);
    PreviewButton = button("PreviewButton", "Preview");
    SavePdfButton = button("SavePdfButton", "Save as PDF...");
    SettingsButton = button("SettingsButton", "Settings...");
    CloseButton = button("CloseButton", "Close");
    layout->addLayout(buttons);

    connect(PrintButton, &QPushButton::clicked, this, [this] { Guarded([this] { Print(); }); });
    connect(PreviewButton, &QPushButton::clicked, this, [this] { Guarded([this] { Preview(); }); });
    connect(SavePdfButton, &QPushButton::clicked, this, [this] { Guarded([this] { SavePdf(); }); });
    connect(SettingsButton, &QPushButton::clicked, this, [this] { Guarded([this] { Report->ReportPrinterSetup(); }); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { SetModalResult(QDialog::Accepted); });
    // Kept so the destructor can cut it before the child widgets are destroyed.
    FFocusConnection =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });

    // The examination risks of the country, by their locale names.
    TMlRiskTable* risks = material->CountryData->Risks;
    // Only examination risks are listed; each item holds its Risk id, which ShowState finds with
    // findData and CollectState stores as ProgressRisk.
    for (int i = 0; i < risks->RecordCount(); ++i)
        risks->WithRecord(i, [&] {
            if (IsExamRisk(risks))
                ProgressCombo->addItem(risks->FieldByName(QStringLiteral("Locale name"))->AsString(),
                                       risks->FieldByName(QStringLiteral("Risk id"))->AsInteger());
        });
    // Starts on the first risk; ShowState moves it only when the stored risk is listed.
    if (ProgressCombo->count() > 0)
        ProgressCombo->setCurrentIndex(0);
    ShowState();
}

TTvWorkPrintForm::~TTvWorkPrintForm() {
    // The controls go after this: their focus moves must not reach the rows.
    disconnect(FFocusConnection);
    // Report has no parent, so it is freed here.
    delete Report;
}

void TTvWorkPrintForm::DoDestroy() {}

void TTvWorkPrintForm::LoadSettings() {
    // A user without print choices gets those of a first start.
    Settings()->EnsurePrintDefaults();
    ReportList.Load(*Settings());
    // The Overview part is switched off whatever the settings hold, as its row is hidden.
    ReportList.SetIncluded(rpOverview, false);
    ShowState();
}

void TTvWorkPrintForm::SaveSettings() {
    // Controls first, so what is saved is what the dialog shows.
    CollectState();
    ReportList.Save(*Settings());
}

void TTvWorkPrintForm::ShowState() {
    for (auto it = Rows.begin(); it != Rows.end(); ++it) {
        TPartRow& row = it.value();
        row.Include->setChecked(ReportList.Included(row.Bit));
        (ReportList.UsesAll(row.Bit) ? row.All : row.Selected)->setChecked(true);
    }
    IncludeMemoCheck->setChecked(ReportList.Included(rpMemo));
    IncludeOverviewCheck->setChecked(false);
    CopyEdit->setValue(std::clamp(ReportList.Copies, 1, 100));
    // Load keeps PaperSource inside PaperSourceNames, which is exactly the combo's item list.
    PaperSourceCB->setCurrentIndex(ReportList.PaperSource);
    const int progress = ProgressCombo->findData(ReportList.ProgressRisk);
    // A stored risk that is not listed leaves the current item as it is.
    if (progress >= 0)
        ProgressCombo->setCurrentIndex(progress);
    UpdateMissingTexts();
}

void TTvWorkPrintForm::CollectState() {
    ReportList.Copies = CopyEdit->value();
    for (auto it = Rows.begin(); it != Rows.end(); ++it) {
        // Use takes All's state; with All off the part takes only its own list.
        ReportList.SetUsesAll(it.key(), it.value().All->isChecked());
        ReportList.SetIncluded(it.key(), it.value().Include->isChecked());
    }
    // rpMemo (bit 0) has no row, so the journal check is stored on its own.
    ReportList.SetIncluded(rpMemo, IncludeMemoCheck->isChecked());
    // Index -1 means an empty combo, stored as risk 0.
    ReportList.ProgressRisk = ProgressCombo->currentIndex() >= 0 ? ProgressCombo->currentData().toInt() : 0;
    ReportList.PaperSource = std::max(0, PaperSourceCB->currentIndex());
}

void TTvWorkPrintForm::ChooseTexts(int bit) {
    TIntegerList* list = ReportList.PartList(bit);
    if (!list)
        return;
    // Brings the current checks into ReportList before the selection form edits the part's list in
    // place.
    CollectState();
    SelectForm->ChooseTexts(*list);
    // The new list may name texts the country lacks.
    UpdateMissingTexts();
}

void TTvWorkPrintForm::Print() {
    CollectState();
    Report->PrintReport(ReportList, false);
}

void TTvWorkPrintForm::Preview() {
    CollectState();
    // The report works from its own copy, taken after collecting and before Prepare.
    Report->ReportList = ReportList;
    Report->Prepare();
    // On the stack: Execute shows the preview modally, so the window closes before preview goes
    // out of scope.
    TBvPreview preview;
    preview.Report = Report;
    // Giving a handler puts the "Save as PDF..." button in the preview; it runs this dialog's
    // SavePdf, which collects and prepares the report again.
    preview.OnSavePdf = [this](QWidget*) { SavePdf(); };
    preview.Execute();
}

void TTvWorkPrintForm::SavePdf() {
    CollectState();
    Report->ReportList = ReportList;
    Report->Prepare();
    // Proposed in the user's home folder under the report's own file name.
    const QString proposed = QDir::home().filePath(Report->ProposedFileName());
    const QString fileName = QFileDialog::getSaveFileName(this, TranslateText(QStringLiteral("Save as PDF")), proposed,
                                                          TranslateText(QStringLiteral("PDF files (*.pdf)")));
    // Empty when the user cancels; then nothing is written.
    if (fileName.isEmpty())
        return;
    Report->WritePdfFile(fileName, Report->DocumentTitle(), Report->DocumentAuthor());
}

// Writes to the given file without asking, from the current controls.
void TTvWorkPrintForm::SavePdfTo(const QString& fileName) {
    CollectState();
    Report->ReportList = ReportList;
    Report->SavePdf(fileName);
}

QString TTvWorkPrintForm::MissingTexts() const {
    TTvWorkCountryDataModule* country = FMaterial->CountryData;
    QSet<int> known;
    TMlComposeTable* compose = country->Compose;
    const int countryId = country->CountryId();
    // Unfiltered, so every row of the table is visited and the country id test keeps this
    // country's texts.
    compose->SetFiltered(false);
    for (int i = 0; i < compose->RecordCount(); ++i)
        compose->WithRecord(i, [&] {
            if (compose->FieldByName(QStringLiteral("Country id"))->AsInteger() == countryId)
                known.insert(compose->FieldByName(QStringLiteral("Compose id"))->AsInteger());
        });
    QStringList parts;
    // Overview is left out; its row is hidden and kept unincluded.
    for (int bit : {rpBegin, rpIntervention, rpEnd, rpBar, rpPie, rpProgress}) {
        const TIntegerList* list = ReportList.PartList(bit);
        QStringList missing;
        for (int i = 0; i < list->Count(); ++i)
            if (!known.contains((*list)[i]))
                missing << QString::number((*list)[i]);
        // Example: Begin holding {10, 57} with only 10 known adds "Preface: 57"; any '&' mnemonic
        // mark is dropped from the caption.
        if (!missing.isEmpty())
            parts << Rows.value(bit).Label->text().remove(QLatin1Char('&')) + QStringLiteral(": ") +
                         missing.join(QStringLiteral(", "));
    }
    // Empty means nothing is missing, which hides the label.
    if (parts.isEmpty())
        return QString();
    return TranslateText(QStringLiteral("These chosen texts are not in this country's texts and are not printed:")) +
           QLatin1Char(' ') + parts.join(QStringLiteral("; "));
}

void TTvWorkPrintForm::UpdateMissingTexts() {
    const QString text = MissingTexts();
    MissingTextsLabel->setText(text);
    MissingTextsLabel->setVisible(!text.isEmpty());
}

void TTvWorkPrintForm::FocusChanged(QWidget* now) {
    // Focus moves in other windows are ignored while this dialog is inactive; a null focus still
    // passes and clears every underline.
    if (!isActiveWindow() && now && now->window() != this)
        return;
    for (auto it = Rows.begin(); it != Rows.end(); ++it) {
        const TPartRow& row = it.value();
        SetUnderline(row.Label, now && (now == row.Include || now == row.All || now == row.Selected || now == row.Button));
    }
    // member points at one control field of TPartRow; on becomes true when the focused widget is
    // that control in any row.
    auto column = [this, now](const QList<QLabel*>& heads, auto member) {
        bool on = false;
        for (auto it = Rows.begin(); it != Rows.end(); ++it)
            on = on || (now && now == it.value().*member);
        for (QLabel* head : heads) {
            // Only the head of the group the control is in.
            const bool mine = on && now && head->parentWidget() == now->parentWidget();
            SetUnderline(head, mine);
        }
    };
    column(IncludeHeads, &TPartRow::Include);
    column(AllHeads, &TPartRow::All);
    column(SelectedHeads, &TPartRow::Selected);
}

void ShowPrintDialog(TTvWorkMaterialDataModule* material, int barAxisMaximum, QWidget* parent) {
    // Shown modally; the form lives only for this call.
    TFormPtr<TTvWorkPrintForm> form(CreateForm<TTvWorkPrintForm>(material, barAxisMaximum, parent));
    form->exec();
}
