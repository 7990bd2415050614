/*
 * Builds and drives the start-up dialog that offers to take over a predecessor's patients.
 * CreateWhenOffered fills the list with each known source whose alias is installed and which holds
 * patients, and returns nullptr unless at least one of them ends up ticked. Each list row keeps
 * its index into FSources, so ticked rows map back to their sources. Rows are ticked only through
 * TAliasListBox's OnToggle, which calls ItemClicked. ImportClick imports the ticked sources behind
 * a gauge, and the three buttons decide whether ReadOldData brings the offer back at the next
 * start.
 */
#include "ImportOldDataFM.h"

#include "Application.h"
#include "BuildMediatorDM.h"
#include "BvDictionary.h"
#include "BvGauge.h"
#include "BvUtils.h"
#include "DialogResults.h"
#include "MorlenSettings.h"
#include "MorlenTables.h"
#include "TableStore.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Holds the index FSources had when the item was added, which is the source's position in it;
// TickedSources reads it back to pair a row with its source.
constexpr int SourceRole = Qt::UserRole + 1; // the row of FSources

// The items carry no Qt::ItemIsUserCheckable flag, so the view never toggles them itself; this
// class does it through OnToggle, which stays unset until the constructor assigns it.
class TAliasListBox : public QListWidget {
public:
    using QListWidget::QListWidget;
    std::function<void(QListWidgetItem*)> OnToggle;

protected:
    // A click anywhere on an entry ticks or clears it, as does the space bar.
    void mousePressEvent(QMouseEvent* event) override {
        // The base handler runs first so the clicked row becomes current before it is toggled.
        QListWidget::mousePressEvent(event);
        // itemAt gives nullptr for a click below the last entry, and such a click toggles nothing.
        if (QListWidgetItem* item = itemAt(event->position().toPoint()); item && OnToggle)
            OnToggle(item);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Space && currentItem() && OnToggle) {
            OnToggle(currentItem());
            // Returning keeps the space key from the base handler, so one press toggles exactly
            // once.
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};
} // namespace

TImportOldDataForm::TImportOldDataForm(QWidget* parent) : TBuildForm(parent) {
    setObjectName(QStringLiteral("ImportOldDataForm"));
    setWindowTitle(QStringLiteral("Legacy data import"));
    TMediatorDataModule* mediator = MediatorDataModule;
    // Without a mediator the data module gets two null databases.
    FData = std::make_unique<TImportOldDataDataModule>(mediator ? mediator->PatientDatabase : nullptr,
                                                       mediator ? mediator->Database : nullptr);

    AliasLabel = new QLabel(QStringLiteral("Import legacy data from:"), this);
    AliasLabel->setObjectName(QStringLiteral("AliasLabel"));
    auto* list = new TAliasListBox(this);
    list->OnToggle = [this](QListWidgetItem* item) { ItemClicked(item); };
    AliasListBox = list;
    AliasListBox->setObjectName(QStringLiteral("AliasListBox"));
    AliasListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    AliasListBox->setMinimumSize(260, 120);
    // Entries on white, whatever the desktop's colours.
    QPalette palette = AliasListBox->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
    AliasListBox->setPalette(palette);
    AliasLabel->setBuddy(AliasListBox);

    FileButton = new QPushButton(QStringLiteral("&Other database..."), this);
    FileButton->setObjectName(QStringLiteral("FileButton"));
    auto* menu = new QMenu(FileButton);
    menu->setObjectName(QStringLiteral("FileMenu"));
    QAction* sendra = menu->addAction(QStringLiteral("A Sendra database (diabetes)..."));
    sendra->setObjectName(QStringLiteral("SendraFileAction"));
    QAction* morlen = menu->addAction(QStringLiteral("A Morlen database (prevention)..."));
    morlen->setObjectName(QStringLiteral("MorlenFileAction"));
    // A menu entry is enabled only when its kind suits this installation's edition, matching the
    // greyed rows AddSource makes.
    sendra->setEnabled(SourceSuitsEdition(TOldDataKind::Sendra, Edition()));
    morlen->setEnabled(SourceSuitsEdition(TOldDataKind::Morlen, Edition()));
    connect(sendra, &QAction::triggered, this, [this] { ChooseFile(TOldDataKind::Sendra); });
    connect(morlen, &QAction::triggered, this, [this] { ChooseFile(TOldDataKind::Morlen); });
    FileButton->setMenu(menu);

    ImportButton = new QPushButton(QStringLiteral("&Import"), this);
    ImportButton->setObjectName(QStringLiteral("ImportButton"));
    ImportButton->setDefault(true);
    DontBotherButton = new QPushButton(QStringLiteral("&Don't bother me again"), this);
    DontBotherButton->setObjectName(QStringLiteral("DontBotherButton"));
    RemindButton = new QPushButton(QStringLiteral("&Remind me later"), this);
    RemindButton->setObjectName(QStringLiteral("RemindButton"));
    connect(ImportButton, &QPushButton::clicked, this, [this] { ImportClick(); });
    connect(DontBotherButton, &QPushButton::clicked, this, [this] { DontBotherClick(); });
    connect(RemindButton, &QPushButton::clicked, this, [this] { RemindClick(); });

    auto* side = new QHBoxLayout;
    side->addWidget(FileButton);
    side->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ImportButton);
    buttons->addWidget(DontBotherButton);
    buttons->addWidget(RemindButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AliasLabel);
    layout->addWidget(AliasListBox, 1);
    layout->addLayout(side);
    layout->addSpacing(6);
    layout->addLayout(buttons);
}

TImportOldDataForm::~TImportOldDataForm() = default;

void TImportOldDataForm::AddSource(const TOldDataSource& source) {
    auto* item = new QListWidgetItem(source.ShownName, AliasListBox);
    // Stored before the append, so the first source gets 0, the second 1, and so on.
    item->setData(SourceRole, int(FSources.size()));
    if (!source.FileName.isEmpty())
        item->setToolTip(QDir::toNativeSeparators(source.FileName));
    FSources << source;
    if (SourceSuitsEdition(source.Kind, Edition())) {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Checked);
    } else {
        // Another edition's predecessor: shown, greyed, never ticked.
        item->setFlags(Qt::NoItemFlags);
        item->setCheckState(Qt::Unchecked);
    }
}

void TImportOldDataForm::ItemClicked(QListWidgetItem* item) {
    // Greyed rows of another edition must never become ticked.
    if (!(item->flags() & Qt::ItemIsEnabled))
        return;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool TImportOldDataForm::AnyTicked() const { return !TickedSources().isEmpty(); }

// Walks the rows in list order and takes only enabled, checked ones; the result is empty when
// nothing is ticked.
QVector<TOldDataSource> TImportOldDataForm::TickedSources() const {
    QVector<TOldDataSource> ticked;
    for (int i = 0; i < AliasListBox->count(); ++i) {
        const QListWidgetItem* item = AliasListBox->item(i);
        if ((item->flags() & Qt::ItemIsEnabled) && item->checkState() == Qt::Checked)
            ticked << FSources[item->data(SourceRole).toInt()];
    }
    return ticked;
}

bool TImportOldDataForm::AddFile(const QString& fileName, TOldDataKind kind) {
    TOldDataSource source;
    // The absolute path is stored and used for the duplicate test, so "a.db" and "./a.db" count as
    // the same file.
    source.FileName = QFileInfo(fileName).absoluteFilePath();
    source.ShownName = QFileInfo(fileName).fileName();
    source.Kind = kind;
    for (const TOldDataSource& known : FSources)
        if (known.FileName == source.FileName)
            return true;
    // Negative means the file is not a patient database, zero means it has no patients; for
    // example -1 selects the first message, 0 the second.
    const int count = FData->PatientCount(source);
    // The source is disconnected after counting, whatever the count was, so no file stays open
    // while the message shows.
    FData->DisconnectSource();
    if (count <= 0) {
        ShowError(TranslateText(count < 0 ? QStringLiteral("%s is not a database of patients.")
                                          : QStringLiteral("%s holds no patients to take over."))
                      .replace(QLatin1String("%s"), QDir::toNativeSeparators(fileName)));
        return false;
    }
    AddSource(source);
    return true;
}

void TImportOldDataForm::ChooseFile(TOldDataKind kind) {
    const QString fileName = QFileDialog::getOpenFileName(
        this, TranslateText(QStringLiteral("Legacy data import")), QString(),
        TranslateText(QStringLiteral("Databases (*.db *.sqlite *.sqlite3);;All files (*)")));
    // A cancelled dialog gives an empty name and adds nothing; AddFile has already shown any
    // refusal, so its result is not needed here.
    if (!fileName.isEmpty())
        AddFile(fileName, kind);
}

void TImportOldDataForm::ImportClick() {
    const QVector<TOldDataSource> ticked = TickedSources();
    // ReadOldData is left as it was and the dialog stays open.
    if (ticked.isEmpty()) {
        // Nothing to take over: no import, no success, and the offer stays.
        ShowInfo(TranslateText(QStringLiteral("Tick the programs whose data shall be taken over.")));
        return;
    }
    try {
        {
            // The inner scope closes the gauge before the setting is written and any message box
            // appears.
            TBvGauge gauge(this, {}, TranslateText(QStringLiteral("Importing...")));
            gauge.Show();
            FData->Import(ticked, &gauge);
        }
        // Reached only when Import returned without throwing, so the offer is switched off just
        // after a successful import.
        Settings()->SetReadOldData(false);
    } catch (const Exception& e) {
        // The patients are as they were; the offer is made again next time.
        ShowError(TImportOldDataDataModule::FailureText(e.Message()));
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), TImportOldDataDataModule::SuccessText(), QMessageBox::Ok,
                    this);
    box.exec();
    // The dialog closes with mrOk only after the success message has been acknowledged.
    done(mrOk);
}

void TImportOldDataForm::DontBotherClick() {
    Settings()->SetReadOldData(false);
    done(mrCancel);
}

void TImportOldDataForm::RemindClick() {
    // Keeps the offer on, so CreateWhenOffered builds the dialog again at the next start.
    Settings()->SetReadOldData(true);
    done(mrCancel);
}

TImportOldDataForm* TImportOldDataForm::CreateWhenOffered() {
    TMediatorDataModule* mediator = MediatorDataModule;
    // No dialog when there is no mediator, when the diabetes switch is frozen, or when ReadOldData
    // is off.
    if (!mediator || (mediator->DiabetesSwitch && mediator->DiabetesSwitch->Frozen()) || !Settings()->ReadOldData())
        return nullptr;
    TFormPtr<TImportOldDataForm> form(CreateForm<TImportOldDataForm>());
    QStringList aliases;
    Session().GetAliasNames(aliases);
    for (const TOldDataSource& source : OldDataSources()) {
        // Alias names are matched without regard to case.
        const bool installed = std::any_of(aliases.cbegin(), aliases.cend(), [&](const QString& alias) {
            return alias.compare(source.Alias, Qt::CaseInsensitive) == 0;
        });
        // Sources of another edition are added greyed when they have patients, but they never
        // count toward AnyTicked.
        if (installed && form->ImportData()->PatientCount(source) > 0)
            form->AddSource(source);
    }
    // One disconnect after all the counts releases the last source opened.
    form->ImportData()->DisconnectSource();
    // If only greyed rows, or none, were added, there is nothing to import and nullptr is
    // returned.
    if (!form->AnyTicked())
        return nullptr;
    // release hands the form to the caller only on this path.
    return form.release();
}

void LegacyDataCheck() {
    try {
        TFormPtr<TImportOldDataForm> form(TImportOldDataForm::CreateWhenOffered());
        if (form)
            form->exec();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        TApplication::ShowException(e.Message());
    }
}
