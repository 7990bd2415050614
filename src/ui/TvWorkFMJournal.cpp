// The work window's journal page, left half: the patient panel, the base
// values, the examination's doctor and date with its navigator, and the
// examination values with their goals. Values are typed or picked in combo
// boxes and stored through the country's conversion; each posted value makes
// the journal recalculate, which ends in the result pages.
#include "TvWorkFM.h"
#include "TvWorkFMParts.h"

#include "Application.h"
#include "BuildMediatorDM.h"
#include "BvAdjustGrid.h"
#include "BvUtils.h"
#include "DialogResults.h"
#include "DateTime.h"
#include "MorlenSettings.h"
#include "TvWorkCalculateDM.h"
#include "TvWorkCountryDM.h"
#include "TvWorkJournalDM.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WorkForm;

namespace {
// A data link that tells the window of changes of a whole row set or of the
// current row, but not of a single field being typed.
class TWorkRowsLink : public TDataLink {
public:
    // Stores the callback that every notification forwarded below calls without arguments, so the
    // window re-reads the whole row set rather than reacting to one field.
    explicit TWorkRowsLink(std::function<void()> changed) : FChanged(std::move(changed)) {}

protected:
    void ActiveChanged() override { FChanged(); }
    void DataSetChanged() override { FChanged(); }
    void DataSetScrolled() override { FChanged(); }
    // A null field stands for the whole record, and only that case is passed on; a non-null field
    // is one value being set, so typing into a bound edit does not make the window redraw its
    // panels.
    void RecordChanged(TField* field) override {
        if (!field)
            FChanged();
    }
    void EditingChanged() override { FChanged(); }

private:
    std::function<void()> FChanged;
};

// The dynamic property on each value combo box that holds the risk id its pick list was last
// filled for. FillPickLists compares it with the row's id to skip combos that still show the same
// factor, and StoreComboValue uses it to refuse a value that arrives after the rows moved.
const char* RiskIdProperty = "riskId";

// The design width of a value combo box and of its column caption.
constexpr int ValueWidth = 80;

// Compares the two dates as plain numbers, the date minus now; a past date or one only a little
// ahead gives false, so DateLeft moves only a date far in the future back a century.
bool ExceedsFiftyYears(TDateTime date) { return double(date) - double(Now()) > 18262.5; }
} // namespace

void TTvWorkForm::CreateJournalPage() {
    JournalSheet = new QWidget;
    JournalSheet->setObjectName(QStringLiteral("JournalSheet"));
    MainPageControl->addTab(JournalSheet, QStringLiteral("Journal"));
    auto* page = new QHBoxLayout(JournalSheet);
    auto* left = new QVBoxLayout;
    page->addLayout(left, 1);

    PatientPanel = new QGroupBox(JournalSheet);
    PatientPanel->setObjectName(QStringLiteral("PatientPanel"));
    auto* grid = new QGridLayout(PatientPanel);
    // Each caption sits in the even grid row directly above its edit in the odd row; logical row
    // 1, for instance, fills grid rows 2 and 3. The label is returned so that a caller can give it
    // a tooltip, as the Age caption gets.
    auto add = [&](int row, int column, const QString& caption, QWidget* edit) {
        auto* l = new QLabel(caption, PatientPanel);
        l->setBuddy(edit);
        grid->addWidget(l, row * 2, column);
        grid->addWidget(edit, row * 2 + 1, column);
        return l;
    };
    TDataSource* patients = JournalData->PatientSource;
    // Each patient edit is bound to the patient data source by field name, so its text follows the
    // current patient row.
    auto dbEdit = [&](const QString& name, const QString& field) {
        auto* e = new TWorkDBEdit(PatientPanel);
        e->setObjectName(name);
        e->DataField = field;
        e->SetDataSource(patients);
        return e;
    };
    LastNameEdit = dbEdit(QStringLiteral("LastNameEdit"), QStringLiteral("Last name"));
    FirstNameEdit = dbEdit(QStringLiteral("FirstNameEdit"), QStringLiteral("First name"));
    BirthDateEdit = dbEdit(QStringLiteral("BirthDateEdit"), QStringLiteral("Birth date"));
    BirthDateEdit->setMaxLength(8);
    SequenceIdEdit = dbEdit(QStringLiteral("SequenceIdEdit"), QStringLiteral("Sequence id"));
    SequenceIdEdit->UpperCase = true;
    AgeEdit = new QLineEdit(PatientPanel);
    AgeEdit->setObjectName(QStringLiteral("AgeEdit"));
    // Accepts zero to three digits, so an empty box stays valid while typing and letters are
    // refused before AgeExit sees the text.
    AgeEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), AgeEdit));
    add(0, 0, QStringLiteral("Date of birth"), BirthDateEdit);
    add(0, 1, QStringLiteral("Id"), SequenceIdEdit);
    // This range is only the starting text: ShowAgeHint replaces the Age tooltip with the model's
    // range after each calculation.
    add(0, 2, QStringLiteral("Age"), AgeEdit)->setToolTip(QStringLiteral("Age has to be between 30 and 70 years"));
    add(1, 0, QStringLiteral("Last name"), LastNameEdit);
    add(1, 1, QStringLiteral("First name"), FirstNameEdit);
    grid->addWidget(FirstNameEdit, 3, 1, 1, 2);
    // Kept with the patient for the search's export condition; not shown.
    ForExportCheck = new QCheckBox(PatientPanel);
    ForExportCheck->setObjectName(QStringLiteral("ForExportCheck"));
    ForExportCheck->hide();
    // clicked is emitted only for a toggle by the user, not for setChecked, so PatientDataChanged
    // can show the stored flag without writing it back; the patient row is put into edit mode if
    // needed and left there unposted.
    connect(ForExportCheck, &QCheckBox::clicked, this, [this](bool on) {
        Guarded([this, on] {
            TDataSet* patient = JournalData->Patient;
            if (!IsEditing(patient))
                patient->Edit();
            patient->FieldByName(QStringLiteral("Export"))->SetAsBoolean(on);
        });
    });
    // The window's event filter sees the focus and key events of these three patient edits.
    for (QWidget* w : {static_cast<QWidget*>(BirthDateEdit), static_cast<QWidget*>(SequenceIdEdit),
                       static_cast<QWidget*>(AgeEdit)})
        w->installEventFilter(this);
    // Return in the age box runs AgeExit at once instead of waiting for the focus to leave;
    // Guarded shows any error it raises.
    connect(AgeEdit, &QLineEdit::returnPressed, this, [this] { Guarded([this] { AgeExit(); }); });
    PatientPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    left->addWidget(PatientPanel);

    CreateValueGrids(left);
    CreateResultArea(page);
}

void TTvWorkForm::CreateValueGrids(QBoxLayout* left) {
    // The value columns start at the scaled design width; AlignValueColumns may widen them later
    // for the current language's captions.
    FValueWidth = Scaled(ValueWidth);
    // Builds both value grids the same way: loading is opened here and closed for both grids once
    // all widgets are placed, each row panel is made by BuildValuePanel, and the fixed panel
    // height of Scaled(22) is the unit FitBaseGrid multiplies by the base grid's panel rows.
    const auto valueGrid = [this](const QString& name, TDataSource* source, int columns) {
        auto* grid = new TBvAdjustGrid(JournalSheet);
        grid->setObjectName(name);
        grid->BeginLoad();
        grid->SetColCount(columns);
        grid->PanelControls = [this, grid](QWidget* panel) { BuildValuePanel(grid, panel); };
        grid->SetFixed(true);
        grid->SetFixedHeight(Scaled(22));
        grid->SetDataSource(source);
        // After a grid has rebuilt or refilled its panels the pick lists are refilled, and the
        // base grid is resized because its number of rows may have changed.
        grid->OnPanelsUpdated = [this, grid](QObject*) {
            FillPickLists(grid);
            if (grid == BaseGrid)
                FitBaseGrid();
        };
        // Tab and Backtab from a value combo box are routed by ValueComboKey, which sets the key
        // to zero when it moves the focus itself.
        grid->OnChildKey = [this, grid](QObject* sender, int& key, TShiftState shift) {
            ValueComboKey(grid, sender, key, shift);
        };
        // The grid itself takes no focus, so Tab moves straight between its combo boxes.
        grid->setFocusPolicy(Qt::NoFocus);
        return grid;
    };

    BaseGrid = valueGrid(QStringLiteral("BaseGrid"), JournalData->BaseSource, 2);
    left->addWidget(BaseGrid);

    JournalPanel = new QWidget(JournalSheet);
    JournalPanel->setObjectName(QStringLiteral("JournalPanel"));
    auto* journal = new QGridLayout(JournalPanel);
    journal->setContentsMargins(0, 0, 0, 0);
    auto* numberLabel = new QLabel(QStringLiteral("Examination no."), JournalPanel);
    RecordCountText = new QLabel(JournalPanel);
    RecordCountText->setObjectName(QStringLiteral("RecordCountText"));
    JournalNavigator = new QWidget(JournalPanel);
    JournalNavigator->setObjectName(QStringLiteral("JournalNavigator"));
    JournalNavigator->setToolTip(QStringLiteral("Navigate journals"));
    auto* navigator = new QHBoxLayout(JournalNavigator);
    navigator->setContentsMargins(0, 0, 0, 0);
    navigator->setSpacing(0);
    // Each navigator button is bound to one TDataSet move through a pointer to member, so the four
    // buttons share one connect; the name suffix set from this table is what
    // ExaminationDataChanged reads to tell the backward buttons from the forward ones.
    const struct {
        const char* Name;
        QStyle::StandardPixmap Icon;
        void (TDataSet::*Move)();
    } moves[] = {{"First", QStyle::SP_MediaSkipBackward, &TDataSet::First},
                 {"Prior", QStyle::SP_MediaSeekBackward, &TDataSet::Prior},
                 {"Next", QStyle::SP_MediaSeekForward, &TDataSet::Next},
                 {"Last", QStyle::SP_MediaSkipForward, &TDataSet::Last}};
    for (const auto& move : moves) {
        auto* button = new QToolButton(JournalNavigator);
        button->setObjectName(QStringLiteral("Navigator") + QLatin1String(move.Name));
        button->setIcon(style()->standardIcon(move.Icon));
        button->setToolTip(QStringLiteral("Navigate journals"));
        button->setAutoRaise(true);
        const auto step = move.Move;
        connect(button, &QToolButton::clicked, this, [this, step] {
            Guarded([this, step] {
                // A pending examination value is posted before the journal row changes, so it is
                // stored with the examination it was typed in.
                PostIfEditing(JournalData->Exam);
                (JournalData->Journal->*step)();
            });
        });
        navigator->addWidget(button);
    }
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(RecordCountText);
    numberRow->addStretch(1);
    numberRow->addWidget(JournalNavigator);
    journal->addLayout(numberRow, 0, 0, 1, 2);

    DoctorCombo = new QComboBox(JournalPanel);
    DoctorCombo->setObjectName(QStringLiteral("DoctorCombo"));
    // With NoInsert a typed name is not added to the list; it reaches the Doctor field through the
    // TWorkDBEdit used as the combo's line edit.
    DoctorCombo->setEditable(true);
    DoctorCombo->setInsertPolicy(QComboBox::NoInsert);
    auto* doctorEdit = new TWorkDBEdit(DoctorCombo);
    doctorEdit->setObjectName(QStringLiteral("DoctorEdit"));
    doctorEdit->DataField = QStringLiteral("Doctor");
    DoctorCombo->setLineEdit(doctorEdit);
    // Cleared after setLineEdit, which gives the new line edit the combo's completer, so a typed
    // doctor's name is not completed from the list.
    DoctorCombo->setCompleter(nullptr);
    doctorEdit->SetDataSource(JournalData->JournalSource);
    // A name picked from the list is not typed, so the edit is marked modified and its record
    // updated explicitly to write the name into the Doctor field at once.
    connect(DoctorCombo, &QComboBox::activated, this, [this, doctorEdit] {
        Guarded([doctorEdit] {
            doctorEdit->SetModified(true);
            doctorEdit->UpdateRecord();
        });
    });
    // The doctor's focus-out is handled in JournalPageEvent, which writes the name and posts the
    // examination.
    DoctorCombo->installEventFilter(this);
    DoctorCombo->setToolTip(QStringLiteral("More doctors can be added under \"Functions\" - \"Settings\""));
    auto* doctorLabel = new QLabel(QStringLiteral("Doctor"), JournalPanel);
    doctorLabel->setBuddy(DoctorCombo);
    doctorLabel->setToolTip(DoctorCombo->toolTip());

    DateEdit = new TWorkDBEdit(JournalPanel);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->DataField = QStringLiteral("Date");
    DateEdit->setMaxLength(8);
    DateEdit->SetDataSource(JournalData->JournalSource);
    // JournalPageEvent drives the date check: focus-in records OldDateText, and focus-out calls
    // DateLeft, which compares against it.
    DateEdit->installEventFilter(this);
    auto* dateLabel = new QLabel(QStringLiteral("Date"), JournalPanel);
    dateLabel->setBuddy(DateEdit);
    journal->addWidget(doctorLabel, 1, 0);
    journal->addWidget(dateLabel, 1, 1);
    journal->addWidget(DoctorCombo, 2, 0);
    journal->addWidget(DateEdit, 2, 1);
    journal->setColumnStretch(0, 1);
    left->addWidget(JournalPanel);

    // The column captions stand over the examination grid's combo boxes.
    ExamCaptions = new QWidget(JournalSheet);
    ExamCaptions->setObjectName(QStringLiteral("ExamCaptions"));
    auto* captions = new QHBoxLayout(ExamCaptions);
    // The right margin adds the scroll bar's width so that the captions stay above the combo boxes
    // when the examination grid shows its vertical scroll bar; the leading stretch pushes them to
    // the right edge, as the stretched name label pushes the combos.
    captions->setContentsMargins(4, 0, 4 + style()->pixelMetric(QStyle::PM_ScrollBarExtent), 0);
    captions->addStretch(1);
    for (const auto& [text, hint] :
         {std::pair{QStringLiteral("Examination"), QStringLiteral("Fill in todays measurements here")},
          std::pair{QStringLiteral("Treatment goal"),
                    QStringLiteral("Treatmentgoal agreed with the patient. The risk is shown in the right bar.")}}) {
        auto* caption = new QLabel(text, ExamCaptions);
        caption->setToolTip(hint);
        caption->setAlignment(Qt::AlignCenter);
        caption->setWordWrap(true);
        captions->addWidget(caption);
    }
    left->addWidget(ExamCaptions);

    // One column, because each examination panel holds a name and two combo boxes, while the base
    // grid places two panels side by side.
    ExamGrid = valueGrid(QStringLiteral("ExamGrid"), JournalData->ExamSource, 1);
    left->addWidget(ExamGrid, 1);

    TransferNote = new QWidget(JournalSheet);
    TransferNote->setObjectName(QStringLiteral("TransferNote"));
    auto* note = new QHBoxLayout(TransferNote);
    note->setContentsMargins(0, 0, 0, 0);
    note->setSpacing(0);
    for (const QString& part : {QStringLiteral("*"), QStringLiteral(")  "), QStringLiteral("transferred value")})
        note->addWidget(new QLabel(part, TransferNote));
    note->addStretch(1);
    left->addWidget(TransferNote);
    // Without an examination the room below the base values stays empty.
    left->addStretch(0);

    // Closes the loading opened in valueGrid for each grid; FitBaseGrid afterwards measures the
    // panels the base grid now holds.
    for (TBvAdjustGrid* valueGrid : {BaseGrid, ExamGrid})
        valueGrid->EndLoad();
    FitBaseGrid();

    ComboTimer = new QTimer(this);
    ComboTimer->setObjectName(QStringLiteral("ComboTimer"));
    ComboTimer->setSingleShot(true);
    // Single shot: restarting the timer while it runs moves its timeout on rather than queueing a
    // second one, so a quick series of focus changes posts once.
    ComboTimer->setInterval(10);
    connect(ComboTimer, &QTimer::timeout, this, [this] { Guarded([this] { ComboTimerFired(); }); });

    // The patient callback does nothing until FCreated is set, so notifications during
    // construction are dropped; the journal callback runs at once and checks FCreated itself
    // part-way through.
    FPatientLink = std::make_unique<TWorkRowsLink>([this] {
        if (FCreated)
            PatientDataChanged();
    });
    FPatientLink->SetDataSource(JournalData->PatientSource);
    FJournalLink = std::make_unique<TWorkRowsLink>([this] { ExaminationDataChanged(); });
    FJournalLink->SetDataSource(JournalData->JournalSource);
    // Called once by hand so the journal panel's visibility and the navigator's buttons match the
    // data before the first change notification.
    ExaminationDataChanged();
}

// One row panel: the factor's name, then its value (and in the examination
// grid its goal) as a combo box to type or pick in.
void TTvWorkForm::BuildValuePanel(TBvAdjustGrid* grid, QWidget* panel) {
    // The grid is told apart by the object name valueGrid gave it; a different name for the base
    // grid would make every panel an examination panel.
    const bool base = grid->objectName() == QLatin1String("BaseGrid");
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(4);
    auto* label = new TBvPanelText(panel);
    label->setObjectName(base ? QStringLiteral("BaseLabel") : QStringLiteral("ExamLabel"));
    label->DataField = QStringLiteral("Locale name");
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A minimum width of one lets the name label shrink when the panel narrows, while the combo
    // boxes keep their fixed width.
    label->setMinimumWidth(1);
    layout->addWidget(label, 1);
    const auto combo = [&](const QString& name, const QString& field) {
        auto* c = new TBvPanelCombo(panel);
        c->setObjectName(name);
        c->Edit()->DataField = field;
        c->setFixedWidth(FValueWidth);
        c->installEventFilter(this);
        // The table is chosen once per panel and captured by value, so both handlers below act on
        // the rows of the grid the panel belongs to.
        TDataSet* rows = base ? static_cast<TDataSet*>(JournalData->Base) : JournalData->Exam;
        connect(c, &QComboBox::activated, this, [this, c, rows] {
            // The field is looked up by the edit's DataField when the item is activated, so one
            // handler serves both the Examination and the Treatment combo box.
            Guarded([this, c, rows] { StoreComboValue(c, rows->FieldByName(c->Edit()->DataField)); });
        });
        // Return posts the row and re-enters edit mode, storing the typed value without leaving
        // the box.
        connect(c->Edit(), &QLineEdit::returnPressed, this, [this, rows] { Guarded([this, rows] { PostAndEdit(rows); }); });
        layout->addWidget(c);
        return c;
    };
    if (base) {
        combo(QStringLiteral("DBBaseExamination"), QStringLiteral("Examination"));
    } else {
        combo(QStringLiteral("DBExamExamination"), QStringLiteral("Examination"));
        combo(QStringLiteral("DBExamTreatment"), QStringLiteral("Treatment"));
    }
}

// The base values are few: their grid is as high as their rows need, so
// the examination values get the rest of the page.
void TTvWorkForm::FitBaseGrid() {
    TDataSet* base = JournalData->Base;
    // A closed table counts as no rows.
    const int rows = base->Active() ? base->RecordCount() : 0;
    // Rounds up to whole panel rows with one row at least: 5 rows in 2 columns give (5 + 1) / 2 =
    // 3 panel rows, and 0 rows still give 1.
    const int panelRows = qMax(1, (rows + BaseGrid->ColCount() - 1) / BaseGrid->ColCount());
    const int height = panelRows * BaseGrid->FixedHeight() + 2 * BaseGrid->frameWidth();
    // The height is set only when it differs, so repeated calls do not start a new layout pass.
    if (BaseGrid->height() != height || BaseGrid->minimumHeight() != height)
        BaseGrid->setFixedHeight(height);
    // Wide enough for the longest factor name beside its value: a name
    // such as "Tidl. hjertesygdom" is read, not guessed.
    int name = 0;
    for (TBvPanelText* label : BaseGrid->findChildren<TBvPanelText*>())
        name = qMax(name, label->fontMetrics().horizontalAdvance(label->text()));
    // The first three scaled terms equal the panel's left and right margins and its spacing set in
    // BuildValuePanel, added to the widest name and one value column.
    const int panel = name + FValueWidth + Scaled(4 + 4 + 4 + 6);
    const int width = BaseGrid->ColCount() * panel + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      2 * BaseGrid->frameWidth();
    // The minimum width only grows, so a later switch to shorter names keeps the wider grid.
    if (BaseGrid->minimumWidth() < width)
        BaseGrid->setMinimumWidth(width);
}

// The value columns are as wide as their captions need in the current
// language (one word such as "Behandlingsmål" cannot wrap), at least the
// design's width.
void TTvWorkForm::AlignValueColumns() {
    const QList<QLabel*> captions = ExamCaptions->findChildren<QLabel*>();
    int width = Scaled(ValueWidth);
    for (QLabel* caption : captions) {
        int longestWord = 0;
        // Only single words are measured, because the captions wrap at spaces: with a longest word
        // of 90 pixels the width becomes the larger of Scaled(80) and 90 plus Scaled(8).
        for (const QString& word : caption->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longestWord = qMax(longestWord, caption->fontMetrics().horizontalAdvance(word));
        width = qMax(width, longestWord + Scaled(8));
    }
    // Kept in FValueWidth so that combo boxes built later by BuildValuePanel get the same width.
    FValueWidth = width;
    for (QLabel* caption : captions)
        caption->setFixedWidth(width);
    for (TBvAdjustGrid* grid : {BaseGrid, ExamGrid})
        for (TBvPanelCombo* combo : grid->findChildren<TBvPanelCombo*>())
            combo->setFixedWidth(width);
}

// Each panel's combo boxes offer the pick list of their row's factor.
void TTvWorkForm::FillPickLists(TBvAdjustGrid* grid) {
    // Busy is set while StoreComboValue and PostAndEdit write a row; a panel update those trigger
    // skips the refill so the combo being stored is not cleared under it. Nothing is filled before
    // the country data exists.
    if (Busy || !CountryData)
        return;
    for (int i = 0; i < grid->PanelCount(); ++i) {
        QWidget* panel = grid->Panel(i);
        const int riskId = grid->PanelValue(i, QStringLiteral("Risk id")).toInt();
        for (TBvPanelCombo* combo : panel->findChildren<TBvPanelCombo*>()) {
            if (combo->property(RiskIdProperty).toInt() == riskId)
                continue;
            combo->setProperty(RiskIdProperty, riskId);
            // The shown text is kept and both signals are blocked, so clearing and refilling the
            // list neither send a value to StoreComboValue nor lose what the box displayed; index
            // -1 leaves no list item selected before the text is put back.
            const QString shown = combo->Edit()->text();
            const QSignalBlocker blockCombo(combo);
            const QSignalBlocker blockEdit(combo->Edit());
            combo->clear();
            // A risk id of zero or below, or a null pick list, leaves the list empty.
            if (const QStringList* values = riskId > 0 ? CountryData->PickValues(riskId) : nullptr)
                combo->addItems(*values);
            combo->setCurrentIndex(-1);
            combo->Edit()->setText(shown);
        }
    }
}

void TTvWorkForm::StoreComboValue(QComboBox* combo, TField* field) {
    const QString text = combo->currentText();
    // An empty text stores nothing, so a value cannot be cleared through this path.
    if (text.isEmpty())
        return;
    TDataSet* rows = field->DataSet();
    const int riskId = rows->FieldByName(QStringLiteral("Risk id"))->AsInteger();
    // Qt also reports a typed text that is one of the list's items as
    // picked, when the box is left; by then the rows may stand elsewhere
    // (a model switch reloads them), and a value belongs to its own row only.
    if (const QVariant shown = combo->property(RiskIdProperty); shown.isValid() && shown.toInt() != riskId)
        return;
    auto* panelCombo = qobject_cast<TBvPanelCombo*>(combo);
    TBvAdjustGrid* grid = rows == JournalData->Base ? BaseGrid : ExamGrid;
    if (panelCombo)
        grid->DropTyped(panelCombo->Edit());
    {
        // The rollback keeps Busy set through Edit and the conversion and restores it when the
        // block ends, also if either throws, so panel updates they cause skip FillPickLists.
        const QScopedValueRollback busy(Busy, true);
        if (!IsEditing(rows))
            rows->Edit();
        // The country data converts the shown text for this risk id and writes the result into the
        // field.
        CountryData->TextToField(text, riskId, field);
    }
    PostAndEdit(rows);
}

// Post followed by Edit leaves the row editable, so the next value typed needs no separate Edit; a
// table not in edit or insert mode is left as it is.
void TTvWorkForm::PostAndEdit(TDataSet* table) {
    const QScopedValueRollback busy(Busy, true);
    if (IsEditing(table)) {
        table->Post();
        table->Edit();
    }
}

void TTvWorkForm::ComboEntered(TBvPanelCombo* combo) {
    // Entering any value combo except the treatment goal sets DependentUpdate; entering the
    // treatment goal clears it.
    JournalData->DependentUpdate = combo->objectName() != QLatin1String("DBExamTreatment");
}

void TTvWorkForm::ComboLeft(TBvAdjustGrid* grid) {
    // Copied now because entering the next combo box overwrites DependentUpdate before the timer
    // fires; ComboTimerFired puts this copy back for its post.
    ExitDependentUpdate = JournalData->DependentUpdate;
    FLeftGrid = grid;
    ComboTimer->start();
}

// Posted once the focus has moved on, so that the grid's own row change
// comes first, with DependentUpdate as it was when the value was left.
void TTvWorkForm::ComboTimerFired() {
    ComboTimer->stop();
    // A question about the value left (a value outside its limits) is still
    // open: the answer decides what is posted.
    if (JournalData->Asking() || QApplication::activeModalWidget()) {
        // Re-armed for another 10 ms until the question or any other modal window is closed.
        ComboTimer->start();
        return;
    }
    TDataSet* table = FLeftGrid == BaseGrid ? static_cast<TDataSet*>(JournalData->Base) : JournalData->Exam;
    // The rollback restores DependentUpdate to its current value once the post is done.
    const QScopedValueRollback dependent(JournalData->DependentUpdate, ExitDependentUpdate);
    PostAndEdit(table);
}

void TTvWorkForm::CalcError(const QString& message) {
    // Only the first page left is remembered, so a second failure in a row does not make InfoPage
    // the page CalcSucceeded returns to.
    if (!ReturnPage)
        ReturnPage = MainNotebook->currentWidget();
    InfoLabel->setText(FormatText(Tr(QStringLiteral("Unable to calculate the risk: %s")), {message}));
    MainNotebook->setCurrentWidget(InfoPage);
    // Told once per examination and failure: a chart walks the examinations
    // again and again, and a doctor typing values must not be stopped at
    // every one. The dialog waits until the change at hand is done.
    const QString told = CalculatedExamination() + message;
    if (told == FToldCalcError)
        return;
    FToldCalcError = told;
    // The zero-delay timer shows the message once the current event has finished; the message is
    // captured by value.
    QTimer::singleShot(0, this, [message] { TApplication::ShowException(message); });
}

QString TTvWorkForm::CalculatedExamination() const {
    // Read from the calculation's own journal copy, so the key names the examination that was
    // actually calculated, not necessarily the one shown.
    TJournalDataModuleBase* copy = CalculateData->JournalCopy();
    const auto idOf = [](TDataSet* table, const QString& field) {
        return table && table->Active() && !table->IsEmpty() ? table->FieldByName(field)->AsString() : QString();
    };
    // Patient 12 with journal 34 gives "12/34/"; a closed or empty table adds an empty part,
    // giving "//" when neither has a row.
    return idOf(copy->Patient, QStringLiteral("Patient id")) + QLatin1Char('/') +
           idOf(copy->Journal, QStringLiteral("Journal id")) + QLatin1Char('/');
}

void TTvWorkForm::ForgetCalcError() {
    // A prefix test: the trailing slash keeps "12/3/" from matching a key that starts "12/34/".
    // Clearing the key lets the same failure be reported again for this examination.
    if (!FToldCalcError.isEmpty() && FToldCalcError.startsWith(CalculatedExamination()))
        FToldCalcError.clear();
}

void TTvWorkForm::ValueComboKey(TBvAdjustGrid* grid, QObject* sender, int& key, int shift) {
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
        return;
    // Tab pressed with Shift counts as backwards, like Backtab.
    const bool back = key == Qt::Key_Backtab || (shift & ssShift);
    TDataSet* rows = grid == BaseGrid ? static_cast<TDataSet*>(JournalData->Base) : JournalData->Exam;
    // firstRow also holds when RecNo is zero or below; lastRow holds when RecNo has reached the
    // record count.
    const bool firstRow = rows->RecNo() <= 1;
    const bool lastRow = rows->RecNo() >= rows->RecordCount();
    if (grid == BaseGrid) {
        if (back && firstRow) {
            FirstNameEdit->setFocus(Qt::BacktabFocusReason);
            key = 0;
        } else if (!back && lastRow && JournalVisible) {
            DateEdit->setFocus(Qt::TabFocusReason);
            key = 0;
        }
    } else if (back && firstRow && sender->objectName() == QLatin1String("DBExamExamination")) {
        DoctorCombo->setFocus(Qt::BacktabFocusReason);
        key = 0;
    }
}

void TTvWorkForm::SetJournalVisible(bool value) {
    // Returning early for an unchanged value spares showing or hiding the four widgets again.
    if (value == JournalVisible)
        return;
    JournalVisible = value;
    for (QWidget* w : {JournalPanel, ExamCaptions, static_cast<QWidget*>(ExamGrid), TransferNote})
        w->setVisible(value);
}

void TTvWorkForm::ShowTestPatientState(bool value) {
    // The auto-number flag is read only from an active country table; otherwise it counts as off.
    const bool autoNumber = CountryData->Country->Active() &&
                            CountryData->Country->FieldByName(QStringLiteral("PatientIdAutoNumber"))->AsBoolean();
    BirthDateEdit->setReadOnly(value);
    // The id is locked both for the test patient and when the country numbers patients itself.
    SequenceIdEdit->setReadOnly(value || autoNumber);
    TestPatientLabel->setVisible(value);
}

void TTvWorkForm::FillDoctorList() {
    QStringList names;
    CountryData->DoctorNames(names);
    auto* edit = static_cast<TWorkDBEdit*>(DoctorCombo->lineEdit());
    // Blocked so that clearing and refilling the list do not emit activated, which would write a
    // doctor into the examination.
    const QSignalBlocker block(DoctorCombo);
    DoctorCombo->clear();
    DoctorCombo->addItems(names);
    DoctorCombo->setCurrentIndex(-1);
    edit->Reset();
}

void TTvWorkForm::PatientDataChanged() {
    if (IsEditing(JournalData->Patient))
        return; // a field being typed, or a new patient still being typed
    ShowTestPatientState(JournalData->IsTestPatient());
    RefreshAge();
    TDataSet* patient = JournalData->Patient;
    // The export flag is read only for an active, non-empty patient table; without a patient the
    // box is unchecked.
    ForExportCheck->setChecked(patient->Active() && !patient->IsEmpty() &&
                               patient->FieldByName(QStringLiteral("Export"))->AsBoolean());
    RefreshDrugList();
}

void TTvWorkForm::ExaminationDataChanged() {
    TDataSet* journal = JournalData->Journal;
    const bool inserting = journal->State() == TDataSetState::dsInsert;
    // A new examination being inserted counts as present, although the table is still empty.
    const bool any = journal->Active() && (inserting || !journal->IsEmpty());
    SetJournalVisible(any);
    RecordCountText->setText(any ? journal->FieldByName(QStringLiteral("RecordIndicator"))->AsString() : QString());
    const QList<QToolButton*> buttons = JournalNavigator->findChildren<QToolButton*>();
    const int at = any ? journal->RecNo() : 0;
    const int count = any ? journal->RecordCount() : 0;
    for (QToolButton* button : buttons) {
        const bool backwards = button->objectName().endsWith(QLatin1String("First")) ||
                               button->objectName().endsWith(QLatin1String("Prior"));
        // While inserting all four buttons are off. At row 1 of 3, First and Prior are disabled
        // and Next and Last enabled; at row 3 of 3 it is the other way round.
        button->setEnabled(any && !inserting && (backwards ? at > 1 : at < count));
    }
    // Before FCreated is set only the panel's visibility and the navigator are updated.
    if (!FCreated)
        return;
    ShowMemo();
    // Another examination shows its own drugs.
    const int journalId = any && !inserting ? journal->FieldByName(QStringLiteral("Journal id"))->AsInteger() : -1;
    if (journalId != FDrugJournalId)
        RefreshDrugList();
}

// Leaving the date after changing it asks first: No puts the old date back;
// Yes stores the date, a date more than 50 years ahead moved back a century.
void TTvWorkForm::DateLeft() {
    TDataSet* journal = JournalData->Journal;
    // Only an examination in edit mode whose date text differs from the text at focus-in, and
    // whose edit was modified, leads to the question.
    if (journal->State() != TDataSetState::dsEdit || DateEdit->text() == OldDateText || !DateEdit->Modified())
        return;
    // Any answer other than Yes restores the old text and clears the modified mark, so the field
    // keeps its stored date.
    if (Settings()->AskDateChange() != mrYes) {
        DateEdit->setText(OldDateText);
        DateEdit->SetModified(false);
        return;
    }
    DateEdit->UpdateRecord();
    TField* date = journal->FieldByName(QStringLiteral("Date"));
    // An empty date is not checked.
    if (!date->IsNull() && ExceedsFiftyYears(date->AsDateTime()))
        date->SetAsDateTime(CenturyEarlier(date->AsDateTime()));
    // The examination is posted here, so the changed date takes effect when the edit is left.
    journal->Post();
    DateEdit->Reset();
}

bool TTvWorkForm::JournalPageEvent(QObject* watched, QEvent* event) {
    if (auto* combo = qobject_cast<TBvPanelCombo*>(watched)) {
        if (event->type() == QEvent::FocusIn) {
            ComboEntered(combo);
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // The base grid's combo box is recognised by its name, because only it is called
            // DBBaseExamination.
            ComboLeft(combo->objectName() == QLatin1String("DBBaseExamination") ? BaseGrid : ExamGrid);
        }
        return false;
    }
    if (watched == DateEdit) {
        if (event->type() == QEvent::FocusIn) {
            OldDateText = DateEdit->text();
        } else if (event->type() == QEvent::FocusOut && isVisible() &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
            Guarded([this] { DateLeft(); });
        }
        return false;
    }
    if (watched == DoctorCombo && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // The doctor is stored with the examination as soon as it is left.
        Guarded([this] {
            static_cast<TWorkDBEdit*>(DoctorCombo->lineEdit())->UpdateRecord();
            if (JournalData->Journal->State() == TDataSetState::dsEdit)
                JournalData->Journal->Post();
        });
    }
    // Returns false in every case, so each watched widget still handles the event itself.
    return false;
}
