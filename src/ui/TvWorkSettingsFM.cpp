/*
 * Builds the work window's settings dialog: a doctors table edited through a grid and a button
 * row, check boxes bound to the settings store, and a country list. TDBNavigator draws its own
 * glyphs and has a TLink that forwards the dataset's notifications to UpdateButtons, so the
 * enabled buttons follow the dataset's position and state. A click runs the dataset action inside
 * Guarded, and only a successful action reaches OnClick. SettingChecks pairs each check box with
 * its getter and setter; the constructor's defaults, LoadSettings and StoreSettings all walk that
 * one list. done posts any open doctor edit before closing, and only OK stores the choices.
 */
#include "TvWorkSettingsFM.h"
#include "TvWorkFMParts.h"

#include "BuildMediatorDM.h"
#include "BvDBGrid.h"
#include "BvUtils.h"
#include "DBTables.h"
#include "DialogResults.h"
#include "Exceptions.h"
#include "MorlenSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace WorkForm;

// ---------------------------------------------------------------- TDBNavigator

namespace {
// Name becomes the button's object name with "Button" added; Hint becomes its tooltip.
struct TNavigatorButton {
    const char* Name;
    const char* Hint;
};
// Indexed by TNavigateBtn value in the constructor, so the nine entries must keep the enum's
// order, nbFirst through nbCancel.
const TNavigatorButton NavigatorButtons[] = {
    {"First", "First record"}, {"Prior", "Prior record"},   {"Next", "Next record"},
    {"Last", "Last record"},   {"Insert", "Insert record"}, {"Delete", "Delete record"},
    {"Edit", "Edit record"},   {"Post", "Post edit"},       {"Cancel", "Cancel edit"}};

// Logical size in device-independent pixels; GlyphIcon multiplies it by each pixel ratio, e.g. 16
// * 1.5 = 24 physical pixels.
constexpr int GlyphSize = 16;

// The button's glyph drawn in a 16 x 16 square: drawn, not loaded, so it
// stays sharp at every screen scale.
void DrawGlyph(QPainter& p, TNavigateBtn button, const QColor& color) {
    // All coordinates lie in the 16-unit square; the pixmap's device pixel ratio scales them, so
    // the shapes are drawn once for every ratio.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    auto triangle = [&p](QPointF a, QPointF b, QPointF c) { p.drawPolygon(QPolygonF{a, b, c}); };
    switch (button) {
    case nbFirst:
        p.drawRect(QRectF(4, 4, 2, 8));
        triangle({12, 4}, {12, 12}, {7, 8});
        break;
    // Prior and Next mirror each other about x = 8, the square's middle: 16 - 10.5 = 5.5.
    case nbPrior: triangle({10.5, 4}, {10.5, 12}, {5.5, 8}); break;
    case nbNext: triangle({5.5, 4}, {5.5, 12}, {10.5, 8}); break;
    case nbLast:
        triangle({4, 4}, {4, 12}, {9, 8});
        p.drawRect(QRectF(10, 4, 2, 8));
        break;
    case nbInsert:
        p.drawRect(QRectF(7, 3, 2, 10));
        p.drawRect(QRectF(3, 7, 10, 2));
        break;
    case nbDelete: p.drawRect(QRectF(3, 7, 10, 2)); break;
    case nbEdit: triangle({3.5, 11}, {12.5, 11}, {8, 5}); break;
    case nbPost:
        // Post and Cancel are drawn as strokes, so the pen takes the colour here instead of the
        // brush.
        p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{QPointF(3.5, 8.5), QPointF(6.5, 11.5), QPointF(12.5, 4.5)});
        break;
    case nbCancel:
        p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
        p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
        break;
    }
}

QIcon GlyphIcon(TNavigateBtn button, const QColor& color) {
    QIcon icon;
    // Qt picks the pixmap nearest the screen's scale from these four. Because setDevicePixelRatio
    // is called, painting stays in 16-unit coordinates at every size.
    for (const qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
        QPixmap pixmap(QSize(GlyphSize, GlyphSize) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        // A new QPixmap's content is undefined, so it is cleared to transparent before the glyph
        // is drawn.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        DrawGlyph(painter, button, color);
        // Painting is ended before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
} // namespace

// Each of the three notifications only recomputes which buttons are enabled; none changes the
// dataset.
class TDBNavigator::TLink : public TDataLink {
public:
    explicit TLink(TDBNavigator* navigator) : FNavigator(navigator) {}

protected:
    void ActiveChanged() override { FNavigator->UpdateButtons(); }
    void DataSetChanged() override { FNavigator->UpdateButtons(); }
    void EditingChanged() override { FNavigator->UpdateButtons(); }

private:
    TDBNavigator* FNavigator;
};

TDBNavigator::TDBNavigator(QWidget* parent) : QWidget(parent), FLink(std::make_unique<TLink>(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Relies on the enum running contiguously from nbFirst = 0; FButtons holds nbCancel + 1
    // entries.
    for (int i = nbFirst; i <= nbCancel; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(NavigatorButtons[i].Name) + QStringLiteral("Button"));
        button->setToolTip(QLatin1String(NavigatorButtons[i].Hint));
        button->setIconSize(QSize(GlyphSize, GlyphSize));
        // NoFocus keeps keyboard focus where it was, e.g. in the grid being edited, when a button
        // is clicked.
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const auto which = TNavigateBtn(i);
        // which is captured by value, so each button's lambda keeps its own enum value.
        connect(button, &QToolButton::clicked, this, [this, which] { BtnClick(which); });
        layout->addWidget(button);
        FButtons[i] = button;
    }
    PaintIcons();
    // No data source is set yet, so this first call disables every button.
    UpdateButtons();
}

// Detaches the link while the navigator is still whole, because the link's notifications call
// UpdateButtons on it.
TDBNavigator::~TDBNavigator() { FLink->SetDataSource(nullptr); }

void TDBNavigator::SetDataSource(TDataSource* source) {
    FLink->SetDataSource(source);
    UpdateButtons();
}

void TDBNavigator::PaintIcons() {
    // Glyphs take the button text colour. The disabled look comes from QIcon's own derived
    // disabled mode.
    const QColor color = palette().color(QPalette::Active, QPalette::ButtonText);
    for (int i = nbFirst; i <= nbCancel; ++i)
        FButtons[i]->setIcon(GlyphIcon(TNavigateBtn(i), color));
}

// After a palette change, such as a theme switch, the glyphs are redrawn in the new text colour.
void TDBNavigator::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange)
        PaintIcons();
    QWidget::changeEvent(event);
}

void TDBNavigator::UpdateButtons() {
    // Without an active link ds is null, count and at are 0, and every flag below is false.
    TDataSet* ds = FLink->Active() ? FLink->DataSet() : nullptr;
    const bool editing = ds && IsEditing(ds);
    const bool canModify = ds && ds->CanModify();
    const int count = ds ? ds->RecordCount() : 0;
    // RecNo counts from 1. With 5 rows, browsing at row 1 gives back false and forward true; at
    // row 5 it gives back true and forward false.
    const int at = ds ? ds->RecNo() : 0;
    // Moving away from an edited row posts it: every move is open then.
    const bool back = count > 0 && (editing || at > 1);
    const bool forward = count > 0 && (editing || at < count);
    // The order follows TNavigateBtn, which the loop below relies on.
    const bool enabled[] = {back,
                            back,
                            forward,
                            forward,
                            canModify,                          // insert
                            canModify && count > 0,             // delete
                            canModify && !editing && count > 0, // edit
                            canModify && editing,               // post
                            canModify && editing};              // cancel
    for (int i = nbFirst; i <= nbCancel; ++i)
        FButtons[i]->setEnabled(enabled[i]);
}

void TDBNavigator::BtnClick(TNavigateBtn button) {
    // With no active dataset a click does nothing.
    TDataSet* ds = FLink->Active() ? FLink->DataSet() : nullptr;
    if (!ds)
        return;
    // done is false when Guarded reports that the action failed.
    const bool done = Guarded([ds, button] {
        switch (button) {
        case nbFirst: ds->First(); break;
        case nbPrior: ds->Prior(); break;
        case nbNext: ds->Next(); break;
        case nbLast: ds->Last(); break;
        case nbInsert: ds->Insert(); break;
        case nbDelete: ds->Delete(); break; // a new row is dropped, a stored one deleted
        case nbEdit: ds->Edit(); break;
        case nbPost: ds->Post(); break;
        case nbCancel: ds->Cancel(); break;
        }
    });
    // Refreshed whether or not the action went through. OnClick runs only on success, so a failed
    // Insert does not move focus.
    UpdateButtons();
    if (done && OnClick)
        OnClick(button);
}

// ---------------------------------------------------------------- the dialog

TTvWorkSettingsForm::TTvWorkSettingsForm(QWidget* parent) : TBuildForm(parent) {
    setObjectName(QStringLiteral("TvWorkSettingsForm"));
    setWindowTitle(QStringLiteral("Settings"));
    // A fixed dialog: a title bar without buttons, Escape still cancels.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setSizeGripEnabled(false);
    // Checked before anything is created, because the table takes its database name from the
    // mediator's patient database.
    if (!MediatorDataModule)
        throw Exception(QStringLiteral("The mediator data module has not been created"));

    // Parented to the form, which owns the table and its source.
    Doctors = new TTable(this);
    Doctors->SetName(QStringLiteral("Doctors"));
    Doctors->SetDatabaseName(MediatorDataModule->PatientDatabase->DatabaseName());
    Doctors->SetTableName(QStringLiteral("Doctors"));
    DoctorSource = new TDataSource(this);
    DoctorSource->SetName(QStringLiteral("DoctorSource"));
    DoctorSource->SetDataSet(Doctors);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    GeneralSheet = new QWidget;
    GeneralSheet->setObjectName(QStringLiteral("GeneralSheet"));
    PageControl->addTab(GeneralSheet, QStringLiteral("General"));

    // Every group box is a child of GeneralSheet; the grid layout below places them.
    auto group = [this](const char* name, const QString& title) {
        auto* box = new QGroupBox(title, GeneralSheet);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    DoctorsGroup = group("DoctorsGroup", QStringLiteral("Doctors"));
    ConfirmGroup = group("ConfirmGroup", QStringLiteral("Confirm"));
    WarningsGroup = group("WarningsGroup", QStringLiteral("Warnings"));
    MiscGroup = group("MiscGroup", QStringLiteral("Misc"));
    RegionGroup = group("RegionGroup", QStringLiteral("Region"));

    DoctorGrid = new TBvDBGrid(DoctorsGroup);
    DoctorGrid->setObjectName(QStringLiteral("DoctorGrid"));
    DoctorGrid->SetDataSource(DoctorSource);
    // The grid shows only the table's Name field.
    DoctorGrid->AddColumn(QStringLiteral("Name"))->SetTitle(QStringLiteral("Name"));
    // The one column fills the grid.
    DoctorGrid->horizontalHeader()->setStretchLastSection(true);
    DoctorGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(font());
    // Minimum size follows the font: about 32 average characters wide and 9 lines high. For
    // example, 7-pixel characters and 15-pixel lines give 224 × 135.
    DoctorGrid->setMinimumSize(metrics.averageCharWidth() * 32, metrics.height() * 9);
    DoctorNavigator = new TDBNavigator(DoctorsGroup);
    DoctorNavigator->setObjectName(QStringLiteral("DoctorNavigator"));
    DoctorNavigator->SetDataSource(DoctorSource);
    // A new or edited row is typed into the grid.
    DoctorNavigator->OnClick = [this](TNavigateBtn button) {
        if (button == nbInsert || button == nbEdit)
            DoctorGrid->setFocus();
    };
    auto* doctorsLayout = new QVBoxLayout(DoctorsGroup);
    doctorsLayout->addWidget(DoctorGrid, 1);
    doctorsLayout->addWidget(DoctorNavigator);

    // A group's layout is created with its first check box, so each group stacks its boxes
    // vertically in creation order.
    auto check = [](QGroupBox* box, const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, box);
        c->setObjectName(QLatin1String(name));
        if (!box->layout())
            new QVBoxLayout(box);
        box->layout()->addWidget(c);
        return c;
    };
    DeletePatientCheck = check(ConfirmGroup, "DeletePatientCheck", QStringLiteral("Delete patient(s)"));
    DeleteJournalCheck = check(ConfirmGroup, "DeleteJournalCheck", QStringLiteral("Delete journal"));
    ChangeDateCheck = check(ConfirmGroup, "ChangeDateCheck", QStringLiteral("Date change"));
    WarningRiskRangeCheck = check(WarningsGroup, "WarningRiskRangeCheck", QStringLiteral("Risk out of range"));
    WarningAbsoluteRangeCheck =
        check(WarningsGroup, "WarningAbsoluteRangeCheck", QStringLiteral("Absolute risk out of range"));
    WarningRiskNotUsedCheck =
        check(WarningsGroup, "WarningRiskNotUsedCheck", QStringLiteral("Risk not used in calculation"));
    SavePositionCheck = check(MiscGroup, "SavePositionCheck", QStringLiteral("Save window position"));
    UseFlatButtonCheck = check(MiscGroup, "UseFlatButtonCheck", QStringLiteral("Use flat buttons"));
    // As a fresh user has them, until the settings are loaded.
    for (const TSettingCheck& setting : SettingChecks())
        setting.Check->setChecked(setting.Check != SavePositionCheck);

    CountryComboBox = new QComboBox(RegionGroup);
    CountryComboBox->setObjectName(QStringLiteral("CountryComboBox"));
    // Only listed countries can be chosen; with no selection the index is -1.
    CountryComboBox->setEditable(false);
    CountryComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    (new QVBoxLayout(RegionGroup))->addWidget(CountryComboBox);

    // Doctors spans rows 0–2 of the left column with Region under it. Confirm, Warnings and Misc
    // fill the right column, Misc spanning rows 2–3. Row 2 takes any extra height.
    auto* page = new QGridLayout(GeneralSheet);
    page->addWidget(DoctorsGroup, 0, 0, 3, 1);
    page->addWidget(RegionGroup, 3, 0);
    page->addWidget(ConfirmGroup, 0, 1);
    page->addWidget(WarningsGroup, 1, 1);
    page->addWidget(MiscGroup, 2, 1, 2, 1, Qt::AlignTop);
    page->setRowStretch(2, 1);
    page->setColumnStretch(0, 1);

    OkButton = new QPushButton(QStringLiteral("OK"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Both buttons go through the overridden done, so each one posts an open doctor edit first.
    connect(OkButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addLayout(buttons);
    // Fixed, and as large as its translated texts need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The doctors first; the base's creation then loads the settings.
    Doctors->Open();
}

// Built on each call from the current pointers, so it is only useful once the check boxes exist. A
// new setting needs just one entry here.
QList<TTvWorkSettingsForm::TSettingCheck> TTvWorkSettingsForm::SettingChecks() const {
    return {{DeletePatientCheck, &TMlSettings::ConfirmPatientDelete, &TMlSettings::SetConfirmPatientDelete},
            {DeleteJournalCheck, &TMlSettings::ConfirmJournalDelete, &TMlSettings::SetConfirmJournalDelete},
            {ChangeDateCheck, &TMlSettings::ConfirmDateChange, &TMlSettings::SetConfirmDateChange},
            {WarningRiskRangeCheck, &TMlSettings::ShowRiskWarning, &TMlSettings::SetShowRiskWarning},
            {WarningAbsoluteRangeCheck, &TMlSettings::ShowAbsoluteWarning, &TMlSettings::SetShowAbsoluteWarning},
            {WarningRiskNotUsedCheck, &TMlSettings::ShowRiskNotUsedWarning,
             &TMlSettings::SetShowRiskNotUsedWarning},
            {SavePositionCheck, &TMlSettings::SavePosition, &TMlSettings::SetSavePosition},
            {UseFlatButtonCheck, &TMlSettings::UseFlatButtons, &TMlSettings::SetUseFlatButtons}};
}

void TTvWorkSettingsForm::LoadSettings() {
    QStringList names;
    // CountryNames fills names and returns the index to select. An index of -1 leaves no entry
    // chosen, the case StoreSettings checks for.
    const int current = CountryNames(names);
    CountryComboBox->clear();
    CountryComboBox->addItems(names);
    CountryComboBox->setCurrentIndex(current);
    TMlSettings* settings = Settings();
    for (const TSettingCheck& setting : SettingChecks())
        setting.Check->setChecked((settings->*setting.Get)());
}

void TTvWorkSettingsForm::StoreSettings() {
    // Without a chosen entry (the language is none of the enabled
    // countries') the language stays as it is.
    if (CountryComboBox->currentIndex() >= 0)
        SetLanguageByIndex(CountryComboBox->currentIndex());
    TMlSettings* settings = Settings();
    // Stored after SetLanguageByIndex, so this is the newly chosen language, or the unchanged one
    // when no entry was selected.
    settings->SetDefaultLanguage(CurrentLanguageCode());
    for (const TSettingCheck& setting : SettingChecks())
        (settings->*setting.Set)(setting.Check->isChecked());
}

void TTvWorkSettingsForm::done(int result) {
    // A doctor typed but not posted goes into the table whatever the
    // answer; a row the store refuses keeps the dialog open to be mended.
    if (!Guarded([this] {
            // The grid's cell editor is ended first, so its text is in the row when PostIfEditing
            // posts it.
            DoctorGrid->EndCellEdit(true);
            PostIfEditing(Doctors);
        }))
        return;
    // The doctor post has already happened here. A failed store keeps the dialog open, but the
    // posted doctor stays.
    if (result == mrOk && !Guarded([this] { StoreSettings(); }))
        return;
    // The base closes the dialog with mrOk or mrCancel only after both steps succeed.
    TBuildForm::done(result);
}
