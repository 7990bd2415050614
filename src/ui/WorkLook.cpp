#include "WorkLook.h"

#include "BvDBGrid.h"
#include "BvDictionary.h"
#include "TvWorkFM.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

void InitWorkPictures() {
    static const bool done = [] {
        Q_INIT_RESOURCE(WorkPictures);
        return true;
    }();
    (void)done;
}

namespace {
const QString PictureFolder = QStringLiteral(":/ui/pictures/");
// The design size of the icons (their view box) and of the tool bar's.
constexpr int IconDesignSize = 24;
constexpr int TabIconDesignSize = 20;

// The caption with its mnemonic, when the caption still reads as built.
void SetMnemonic(QAction* action, const char* caption) {
    const QString text = QString::fromUtf8(caption);
    if (action && action->text() == TBvDictionary::StripMnemonic(text))
        action->setText(text);
}
void SetMnemonic(QMenu* menu, const char* caption) {
    if (menu)
        SetMnemonic(menu->menuAction(), caption);
}
void SetMnemonic(QLabel* label, const char* caption) {
    const QString text = QString::fromUtf8(caption);
    if (label && label->text() == TBvDictionary::StripMnemonic(text))
        label->setText(text);
}
void SetMnemonic(QAbstractButton* button, const char* caption) {
    const QString text = QString::fromUtf8(caption);
    if (button && button->text() == TBvDictionary::StripMnemonic(text))
        button->setText(text);
}
void SetMnemonic(QTabWidget* tabs, QWidget* page, const char* caption) {
    const QString text = QString::fromUtf8(caption);
    const int index = tabs && page ? tabs->indexOf(page) : -1;
    if (index >= 0 && tabs->tabText(index) == TBvDictionary::StripMnemonic(text))
        tabs->setTabText(index, text);
}

void SetIcon(QAction* action, const char* name) {
    if (action)
        action->setIcon(WorkIcon(QString::fromLatin1(name)));
}
void SetTabIcon(QTabWidget* tabs, QWidget* page, const char* name) {
    const int index = tabs && page ? tabs->indexOf(page) : -1;
    if (index >= 0)
        tabs->setTabIcon(index, WorkIcon(QString::fromLatin1(name)));
}
} // namespace

QIcon WorkIcon(const QString& name) {
    InitWorkPictures();
    const QString file = PictureFolder + name + QStringLiteral(".svg");
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

QStringList WorkIconNames() {
    InitWorkPictures();
    QStringList names;
    for (const QString& file : QDir(PictureFolder).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
        names << file.chopped(4);
    return names;
}

void ApplyWorkLook(TTvWorkForm* form) {
    // ------------------------------------------------------------ icons
    SetIcon(form->NewPatientAction, "patient-new");
    SetIcon(form->NewExaminationAction, "examination-new");
    SetIcon(form->DeletePatientAction, "patient-delete");
    SetIcon(form->DeleteExaminationAction, "examination-delete");
    SetIcon(form->PrintAction, "print");
    SetIcon(form->PatientImportAction, "import");
    SetIcon(form->PatientExportAction, "export");
    SetIcon(form->CompleteExportAction, "complete-export");
    SetIcon(form->UpdateMedicalSystemAction, "update");
    SetIcon(form->FunctionsSettingsMenu, "settings");
    SetIcon(form->FilesCloseMenu, "exit");
    SetIcon(form->HelpContentsMenu, "help");
    SetIcon(form->HelpAboutMenu, "about");
    SetTabIcon(form->MainPageControl, form->ArchiveSheet, "archive");
    SetTabIcon(form->MainPageControl, form->JournalSheet, "journal");
    SetTabIcon(form->MainPageControl, form->DebugSheet, "debug");
    SetTabIcon(form->GridPageControl, form->PatientSheet, "patient-list");
    SetTabIcon(form->GridPageControl, form->QuerySheet, "search");
    if (form->SearchButton)
        form->SearchButton->setIcon(WorkIcon(QStringLiteral("search")));
    if (form->JournalNavigator)
        for (const char* move : {"First", "Prior", "Next", "Last"})
            if (auto* button = form->JournalNavigator->findChild<QToolButton*>(QStringLiteral("Navigator") +
                                                                              QLatin1String(move)))
                button->setIcon(WorkIcon(QStringLiteral("navigator-") + QString::fromLatin1(move).toLower()));

    // Design sizes at the screen's pixels per inch; the device pixel ratio
    // is Qt's matter (the SVG is drawn for it).
    const int iconSize = form->Scaled(IconDesignSize);
    const int tabIconSize = form->Scaled(TabIconDesignSize);
    if (form->ToolBar1) {
        form->ToolBar1->setIconSize(QSize(iconSize, iconSize));
        // The tool buttons answer to their shortcuts and the menus: Tab
        // goes through the page, not through the tool bar first.
        for (QToolButton* button : form->ToolBar1->findChildren<QToolButton*>()) {
            button->setFocusPolicy(Qt::NoFocus);
            // The buttons were added as widgets: they take the tool bar's
            // caption under the picture only when told.
            button->setToolButtonStyle(form->ToolBar1->toolButtonStyle());
            QObject::connect(form->ToolBar1, &QToolBar::toolButtonStyleChanged, button,
                             &QToolButton::setToolButtonStyle);
        }
    }
    for (QTabWidget* tabs : {form->MainPageControl, form->GridPageControl})
        if (tabs)
            tabs->setIconSize(QSize(tabIconSize, tabIconSize));

    // ------------------------------------------------------------ mnemonics
    // The menu bar: Alt+F, Alt+U, Alt+H; inside each menu every letter once.
    SetMnemonic(form->FilesMenu, "&Files");
    SetMnemonic(form->FunctionsMenu, "F&unctions");
    SetMnemonic(form->HelpMenu, "&Help");
    SetMnemonic(form->FilesNewMenu, "&New");
    SetMnemonic(form->FilesDeleteMenu, "&Delete");
    SetMnemonic(form->FilesPrinterSettingsMenu, "P&rinter setup...");
    SetMnemonic(form->PrintAction, "&Print...");
    SetMnemonic(form->PatientImportAction, "Patient &import...");
    SetMnemonic(form->PatientExportAction, "Patient &export...");
    SetMnemonic(form->CompleteExportAction, "&Complete export...");
    SetMnemonic(form->UpdateMedicalSystemAction, "&Update medical system");
    SetMnemonic(form->FilesCloseMenu, "E&xit");
    SetMnemonic(form->NewPatientAction, "New &patient");
    SetMnemonic(form->NewExaminationAction, "New &examination");
    SetMnemonic(form->DeletePatientAction, "Delete &patient");
    SetMnemonic(form->DeleteExaminationAction, "Delete &examination");
    SetMnemonic(form->FunctionsSettingsMenu, "&Settings...");
    SetMnemonic(form->HelpContentsMenu, "&Contents");
    // The pages, and on the search page its labels and buttons.
    SetMnemonic(form->MainPageControl, form->ArchiveSheet, "&Archive");
    SetMnemonic(form->MainPageControl, form->JournalSheet, "&Journal");
    SetMnemonic(form->MainPageControl, form->DebugSheet, "&Debug");
    SetMnemonic(form->GridPageControl, form->PatientSheet, "&Patient");
    SetMnemonic(form->GridPageControl, form->QuerySheet, "&Query");
    SetMnemonic(form->QueryLastNameLabel, "&Last name");
    SetMnemonic(form->QueryFirstNameLabel, "Fi&rst name");
    SetMnemonic(form->QueryBirthDateLabel, "Date of &birth");
    SetMnemonic(form->SearchButton, "&Search");
    SetMnemonic(form->NewSearchButton, "&New search");
    SetMnemonic(form->IgnoreTestPatientCheck, "&Ignore test patient");
    SetMnemonic(form->CanExchangeCheck, "Can e&xchange");
    if (form->QueryLastNameLabel)
        form->QueryLastNameLabel->setBuddy(form->QueryLastNameEdit);
    if (form->QueryFirstNameLabel)
        form->QueryFirstNameLabel->setBuddy(form->QueryFirstNameEdit);
    if (form->QueryBirthDateLabel)
        form->QueryBirthDateLabel->setBuddy(form->QueryBirthDateEdit);

    // ------------------------------------------------------------ Tab order
    // The search page reads as it is filled in: the inputs left to right,
    // Search, New search, then the result.
    QList<QWidget*> order{form->QueryLastNameEdit, form->QueryFirstNameEdit, form->QueryBirthDateEdit,
                          form->QueryExportCheck,  form->SearchButton,       form->AdvancedButton,
                          form->NewSearchButton,   form->QueryGrid};
    order.removeAll(nullptr);
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));

    // A new patient is typed as the doctor hears it: the birth date, the Id
    // where it is typed (a number the program gives is no tab stop), the
    // names, then on into the base values (the window's event filter). The
    // age follows from the birth date; a click into it tries another.
    QList<QWidget*> patient{form->BirthDateEdit, form->SequenceIdEdit, form->LastNameEdit, form->FirstNameEdit};
    patient.removeAll(nullptr);
    for (int i = 1; i < patient.size(); ++i)
        QWidget::setTabOrder(patient.at(i - 1), patient.at(i));
    if (form->AgeEdit)
        form->AgeEdit->setFocusPolicy(Qt::ClickFocus);
    if (form->FirstNameEdit)
        form->FirstNameEdit->installEventFilter(form);
}
