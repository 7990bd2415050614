// The work window's actions, its menus and its tool bar (the window itself:
// TvWorkFM.cpp).

#include "TvWorkFM.h"
#include "TvWorkFMParts.h"
#include "TvWorkFM_p.h"

#include "BuildAboutFM.h"
#include "BuildMediatorDM.h"
#include "BvUtils.h"
#include "Edition.h"
#include "TvHelpFM.h"
#include "TvWorkJournalDM.h"
#include "TvWorkSettingsFM.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

using namespace WorkForm;

// ---------------------------------------------------------------- actions and menus

QAction* TTvWorkForm::MakeAction(const QString& name, const QString& category, const QString& caption,
                                 const QKeySequence& shortcut, const QString& hint) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setProperty("Category", category);
    // An empty key sequence leaves the action with no shortcut at all.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    if (!hint.isEmpty()) {
        // The hint is written as "short|long", as the calls in CreateActions show; FHints keeps
        // the whole text so the loop in CreateActions can rebuild the status tip later.
        FHints.insert(action, hint);
        action->setToolTip(ShortHint(hint));
        action->setStatusTip(LongHint(hint));
    }
    // The action is added to the window itself, so its shortcut can work even when no visible menu
    // or tool bar shows the action.
    addAction(action);
    return action;
}

// Menus and the tool bar only take the action pointers set here, so CreateMenus and CreateToolBar
// must run after this method.
void TTvWorkForm::CreateActions() {
    PatientImportAction = MakeAction("PatientImportAction", "Exchange", "Patient import...", {},
                                     "Import patient(s)|Import one or more patients");
    PatientExportAction = MakeAction("PatientExportAction", "Exchange", "Patient export...", {},
                                     "Export patient(s)|Export one or more patients");
    PrintAction = MakeAction("PrintAction", "Files", "Print...", QKeySequence("Ctrl+P"), "Print|Print current examination");
    NewPatientAction = MakeAction("NewPatientAction", "New", "New patient", QKeySequence("Ctrl+Shift+P"),
                                  "New patient|Create a new patient");
    NewExaminationAction = MakeAction("NewExaminationAction", "New", "New examination", QKeySequence("Ctrl+Shift+E"),
                                      "New examination|Create a new examination");
    DeletePatientAction = MakeAction("DeletePatientAction", "Delete", "Delete patient", QKeySequence("Ctrl+Alt+P"),
                                     "Delete patient|Delete current patient");
    DeleteExaminationAction = MakeAction("DeleteExaminationAction", "Delete", "Delete examination",
                                         QKeySequence("Ctrl+Alt+E"), "Delete examination|Delete current examination");
    // These two actions get no hint here; if their dialog is missing, the loop below builds one
    // from the caption.
    CompleteExportAction = MakeAction("CompleteExportAction", "Files", "Complete export...", {}, {});
    UpdateMedicalSystemAction = MakeAction("UpdateMedicalSystemAction", "Files", "Update medical system", {}, {});

    // An exchange whose dialog the program did not hand in is there,
    // disabled, and says it comes later.
    const TWorkDialogs& dialogs = WorkDialogs();
    // Each exchange action is paired with whether WorkDialogs holds a callback for it, and the
    // action is enabled only if it does.
    for (const auto& [action, handedIn] :
         {std::pair{PatientImportAction, bool(dialogs.PatientImport)},
          std::pair{PatientExportAction, bool(dialogs.PatientExport)},
          std::pair{CompleteExportAction, bool(dialogs.CompleteExport)},
          std::pair{UpdateMedicalSystemAction, bool(dialogs.UpdateMedicalSystem)}}) {
        action->setEnabled(handedIn);
        if (handedIn)
            continue;
        action->setProperty("LaterHint", true);
        // The hint is built from the caption without its dots, so "Complete export..." becomes
        // "Complete export|" followed by LaterHint. A hint that already exists, such as the one
        // for import, is kept.
        if (!FHints.contains(action))
            FHints.insert(action, action->text().remove(QStringLiteral("...")) + QLatin1Char('|') + LaterHint);
        // For a missing import dialog the status tip reads "Import one or more patients - "
        // followed by LaterHint.
        action->setStatusTip(LongHint(FHints.value(action)) + QStringLiteral(" - ") + LaterHint);
    }
    // Printing is enabled by a calculation that succeeded (CalcSucceeded),
    // the update by a current patient (PatientScrolled).
    PrintAction->setEnabled(false);
    // This overrides the loop above: even when its dialog is there, the update starts disabled
    // until a current patient enables it.
    UpdateMedicalSystemAction->setEnabled(false);
    // A dialog sees the pending edits posted; after one that may write
    // stored rows the window shows them.
    const auto showsDialog = [this](QAction* action, std::function<void(TTvWorkForm*)> TWorkDialogs::*dialog,
                                    bool refresh) {
        // The dialog member is captured as a pointer to member, so each call reads the current
        // WorkDialogs(). When the action is triggered, the lambda checks again that the dialog
        // exists and the action is enabled; if either fails, nothing is posted or shown.
        connect(action, &QAction::triggered, this, [this, action, dialog, refresh] {
            Guarded([&] {
                if (!(WorkDialogs().*dialog) || !action->isEnabled())
                    return;
                // Pending edits are posted before the dialog opens, so the dialog works on stored
                // rows.
                PostPending();
                (WorkDialogs().*dialog)(this);
                // Only import and complete export pass true, because they may write stored rows.
                if (refresh)
                    RefreshPending();
            });
        });
    };
    showsDialog(PrintAction, &TWorkDialogs::Print, false);
    showsDialog(PatientImportAction, &TWorkDialogs::PatientImport, true);
    showsDialog(CompleteExportAction, &TWorkDialogs::CompleteExport, true);
    showsDialog(UpdateMedicalSystemAction, &TWorkDialogs::UpdateMedicalSystem, false);
    // Export is wired by hand because its dialog takes a second argument, whether the current
    // patient is meant. It runs whenever the dialog exists, without the enabled check the other
    // dialogs have.
    connect(PatientExportAction, &QAction::triggered, this, [this] {
        Guarded([this] {
            if (!WorkDialogs().PatientExport)
                return;
            PostPending();
            // From the journal or the patient list the current patient is meant.
            const bool current = MainPageControl->currentWidget() == JournalSheet
                || (MainPageControl->currentWidget() == ArchiveSheet && GridPageControl->currentWidget() == PatientSheet);
            WorkDialogs().PatientExport(this, current);
            // The refresh runs after every export, whatever the dialog did.
            RefreshPending(); // the export marks it cleared
        });
    });
    connect(NewPatientAction, &QAction::triggered, this, [this] { Guarded([this] { NewPatient(); }); });
    connect(NewExaminationAction, &QAction::triggered, this,
            [this] { Guarded([this] { NewExamination(); }); });
    connect(DeletePatientAction, &QAction::triggered, this,
            [this] { Guarded([this] { DeletePatient(); }); });
    connect(DeleteExaminationAction, &QAction::triggered, this,
            [this] { Guarded([this] { DeleteExamination(); }); });
}

void TTvWorkForm::CreateMenus() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // A non-native menu bar stays inside the window, even on platforms that would otherwise move
    // it to a global menu bar.
    MainMenu->setNativeMenuBar(false);
    FilesMenu = MainMenu->addMenu(QStringLiteral("Files"));
    FilesMenu->setObjectName(QStringLiteral("FilesMenu"));
    FilesMenu->menuAction()->setObjectName(QStringLiteral("FilesMenuItem"));
    FilesNewMenu = FilesMenu->addMenu(QStringLiteral("New"));
    FilesNewMenu->setObjectName(QStringLiteral("FilesNewMenu"));
    FilesNewMenu->addAction(NewPatientAction);
    FilesNewMenu->addAction(NewExaminationAction);
    FilesDeleteMenu = FilesMenu->addMenu(QStringLiteral("Delete"));
    FilesDeleteMenu->setObjectName(QStringLiteral("FilesDeleteMenu"));
    FilesDeleteMenu->addAction(DeletePatientAction);
    FilesDeleteMenu->addAction(DeleteExaminationAction);
    FilesMenu->addSeparator();
    // The printer setup item is built and connected but starts hidden.
    FilesPrinterSettingsMenu = FilesMenu->addAction(QStringLiteral("Printer setup..."));
    FilesPrinterSettingsMenu->setObjectName(QStringLiteral("FilesPrinterSettingsMenu"));
    FilesPrinterSettingsMenu->setVisible(false);
    connect(FilesPrinterSettingsMenu, &QAction::triggered, this, [] { PrinterSetup(); });
    FilesMenu->addAction(PrintAction);
    FilesMenu->addSeparator();
    FilesMenu->addAction(PatientImportAction);
    FilesMenu->addAction(PatientExportAction);
    FilesMenu->addAction(CompleteExportAction);
    // The separator is kept in a field so its visibility can follow the update action's visibility
    // through the connection below.
    FilesUpdateSeparator = FilesMenu->addSeparator();
    FilesMenu->addAction(UpdateMedicalSystemAction);
    connect(UpdateMedicalSystemAction, &QAction::visibleChanged, this,
            [this] { FilesUpdateSeparator->setVisible(UpdateMedicalSystemAction->isVisible()); });
    FilesMenu->addSeparator();
    FilesCloseMenu = FilesMenu->addAction(QStringLiteral("Exit"));
    FilesCloseMenu->setObjectName(QStringLiteral("FilesCloseMenu"));
    // Alt+F4 goes through close(), so the window's close handling runs as it would for any other
    // close.
    FilesCloseMenu->setShortcut(QKeySequence(QStringLiteral("Alt+F4")));
    connect(FilesCloseMenu, &QAction::triggered, this, [this] { close(); });

    FunctionsMenu = MainMenu->addMenu(QStringLiteral("Functions"));
    FunctionsMenu->setObjectName(QStringLiteral("FunctionsMenu"));
    FunctionsSettingsMenu = FunctionsMenu->addAction(QStringLiteral("Settings..."));
    FunctionsSettingsMenu->setObjectName(QStringLiteral("FunctionsSettingsMenu"));
    connect(FunctionsSettingsMenu, &QAction::triggered, this, [this] {
        Guarded([this] {
            // Exam edits are posted before base edits, and both before the settings dialog opens.
            PostIfEditing(JournalData->Exam);
            PostIfEditing(JournalData->Base);
            TFormPtr<TTvWorkSettingsForm> settings(CreateForm<TTvWorkSettingsForm>(this));
            // Language and country are applied again only on OK, and language comes before
            // country.
            if (settings->ShowModal() == mrOk) {
                // The new region: its language, then its country, as at start.
                ApplyLanguage();
                ApplyCountry();
            }
            // The warning settings may have changed, OK or Cancel.
            CheckRiskNotUsed();
        });
    });

    HelpMenu = MainMenu->addMenu(QStringLiteral("Help"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    HelpContentsMenu = HelpMenu->addAction(QStringLiteral("Contents"));
    HelpContentsMenu->setObjectName(QStringLiteral("HelpContentsMenu"));
    HelpContentsMenu->setShortcut(QKeySequence(Qt::Key_F1));
    connect(HelpContentsMenu, &QAction::triggered, this, [this] {
        // The country's own help file where it names one that is there;
        // otherwise the program's user guide in the program's language.
        const QString file = property("HelpFile").toString();
        // The help file is used only when the property names a path that exists as a regular file;
        // an empty or missing path falls back to the help window.
        if (!file.isEmpty() && QFileInfo(file).isFile())
            QDesktopServices::openUrl(QUrl::fromLocalFile(file));
        else
            Guarded([this] { ShowHelpWindow(this); });
    });
    HelpAboutMenu = HelpMenu->addAction(QStringLiteral("About %s\u00AE..."));
    HelpAboutMenu->setObjectName(QStringLiteral("HelpAboutMenu"));
    connect(HelpAboutMenu, &QAction::triggered, this,
            [] { Guarded([] { ShowAboutForm(Edition()); }); });
}

void TTvWorkForm::CreateToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Each button is auto-raised, appended to ToolBar1 in the order the calls below make, and
    // bound to its action through SetButtonAction.
    auto button = [this](const QString& name, QAction* action) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(name);
        b->setAutoRaise(true);
        SetButtonAction(b, action);
        ToolBar1->addWidget(b);
        return b;
    };
    NewPopupMenu = new QMenu(this);
    NewPopupMenu->setObjectName(QStringLiteral("NewPopupMenu"));
    NewPopupMenu->addAction(NewPatientAction);
    NewPopupMenu->addAction(NewExaminationAction);
    DeletePopupMenu = new QMenu(this);
    DeletePopupMenu->setObjectName(QStringLiteral("DeletePopupMenu"));
    DeletePopupMenu->addAction(DeletePatientAction);
    DeletePopupMenu->addAction(DeleteExaminationAction);
    // With MenuButtonPopup, the button's main part triggers the default action (new patient), and
    // its arrow opens the popup holding both new actions.
    NewButton = button(QStringLiteral("NewButton"), NewPatientAction);
    NewButton->setMenu(NewPopupMenu);
    NewButton->setPopupMode(QToolButton::MenuButtonPopup);
    // Delete works the same way: the main part deletes the patient, and the arrow offers both
    // delete actions.
    DeleteButton = button(QStringLiteral("DeleteButton"), DeletePatientAction);
    DeleteButton->setMenu(DeletePopupMenu);
    DeleteButton->setPopupMode(QToolButton::MenuButtonPopup);
    ToolBar1->addSeparator();
    PrintButton = button(QStringLiteral("PrintButton"), PrintAction);
    ImportButton = button(QStringLiteral("ImportButton"), PatientImportAction);
    ExportButton = button(QStringLiteral("ExportButton"), PatientExportAction);
    // The update button shares UpdateMedicalSystemAction, so it starts disabled like the action.
    ToolUpdateButton = button(QStringLiteral("ToolUpdateButton"), UpdateMedicalSystemAction);
}

void TTvWorkForm::SetButtonAction(QToolButton* button, QAction* action) {
    // Nothing is done when the action is unchanged and is either non-null, or null with the button
    // already disabled. Two calls with the same action therefore cost nothing, and a null call on
    // an enabled button still goes on to disable it.
    if (button->defaultAction() == action && (action || !button->isEnabled()))
        return;
    // The old default action is removed from the button's actions before the new one is set, so
    // the button does not keep collecting actions.
    if (QAction* old = button->defaultAction())
        button->removeAction(old);
    if (action) {
        button->setDefaultAction(action);
        // The button takes the action's enabled state as it is at this moment.
        button->setEnabled(action->isEnabled());
    } else {
        // A tool button without an action keeps its last caption, disabled.
        button->setDefaultAction(nullptr);
        button->setEnabled(false);
    }
}
