// The work window's look and keyboard use: the icons drawn for the program
// (valid SVG, sharp at a device pixel ratio of 2) on its tool bar, menus and
// tabs; mnemonics in English and Danish, each letter once among what shows
// together; the Tab order of the search page; Qt's own buttons in the
// language chosen before anything shows; no caption cut short on the
// archive pages. With TAVLO_GRAB_DIR set, the archive pages are saved as
// archive-<language>-<scale>.png and search-<language>-<scale>.png (run
// with QT_SCALE_FACTOR=2 for the 200 % pictures).

#include "TestGrab.h"
#include "TestMain.h"
#include "tst_WorkFormFixture.h"

#include "BuildSplashFM.h"
#include "BvDBGrid.h"
#include "BvDictionary.h"
#include "QtTranslations.h"
#include "ScopeExit.h"
#include "WorkLook.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>

namespace {
struct TCaption {
    QString Owner;
    QString Text;
};

// The visible, enabled-or-not captions of a menu's items.
QList<TCaption> MenuCaptions(QMenu* menu) {
    QList<TCaption> captions;
    for (QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            captions << TCaption{action->objectName().isEmpty() ? menu->objectName() : action->objectName(),
                                 action->text()};
    return captions;
}

QList<TCaption> TabCaptions(QTabWidget* tabs) {
    QList<TCaption> captions;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            captions << TCaption{tabs->widget(i)->objectName(), tabs->tabText(i)};
    return captions;
}

// Every caption has a mnemonic, and no letter is taken twice.
void VerifyMnemonics(const QList<TCaption>& captions, const QString& where) {
    QHash<QChar, QString> taken;
    for (const TCaption& caption : captions) {
        const int at = TBvDictionary::MnemonicIndex(caption.Text);
        QVERIFY2(at >= 0, qPrintable(where + ": " + caption.Owner + " \"" + caption.Text + "\" has no mnemonic"));
        const QChar letter = TBvDictionary::StripMnemonic(caption.Text).at(at).toCaseFolded();
        QVERIFY2(!taken.contains(letter), qPrintable(where + ": " + caption.Owner + " and " + taken.value(letter) +
                                                     " share the letter " + letter));
        taken.insert(letter, caption.Owner);
    }
}

QString CancelText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

// Qt's Cancel in the language's file, or Qt's English.
QString ExpectedCancel(const QString& language) {
    const QString file = QtTranslationsFile(language);
    QTranslator translator;
    if (file.isEmpty() || !translator.load(file))
        return QStringLiteral("Cancel");
    return translator.translate("QPlatformTheme", "Cancel");
}
} // namespace

class TestWorkLook : public QObject {
    Q_OBJECT
    TWorkFixture F;

private slots:
    void initTestCase() { F.Start("WorkLookSeed"); }
    void init() {
        TPatientRows rows = F.Reset();
        rows.Patient(1, EncodeDate(1950, 3, 1), "0001", "Anna", "Berg");
        rows.Patient(2, EncodeDate(1960, 4, 2), "0001", "Bo", QString::fromUtf8("Dahl-Sørensen"));
        rows.Patient(3, EncodeDate(1970, 5, 3), "0001", "Cora", "Ek");
    }
    void cleanup() {
        F.Close();
        InstallQtTranslations(QStringLiteral("en/gb"));
    }
    void cleanupTestCase() { F.Stop(); }

    void iconsAreSvgDrawnForTheProgram() {
        const QStringList names = WorkIconNames();
        for (const char* name : {"patient-new", "patient-delete", "examination-new", "examination-delete", "search",
                                 "print", "import", "export", "complete-export", "update", "settings", "archive",
                                 "patient-list", "journal", "help", "about", "exit", "navigator-first",
                                 "navigator-prior", "navigator-next", "navigator-last"})
            QVERIFY2(names.contains(QLatin1String(name)), name);
        for (const QString& name : names) {
            QSvgRenderer renderer(QStringLiteral(":/ui/pictures/") + name + QStringLiteral(".svg"));
            QVERIFY2(renderer.isValid(), qPrintable(name));
            QCOMPARE(renderer.viewBox(), QRect(0, 0, 24, 24));
            // Drawn for the device's pixels, not a small picture blown up.
            const QPixmap pixmap = WorkIcon(name).pixmap(QSize(24, 24), 2.0);
            QCOMPARE(pixmap.size(), QSize(48, 48));
            const QImage image = pixmap.toImage();
            int inked = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    inked += qAlpha(image.pixel(x, y)) > 128;
            QVERIFY2(inked > 48, qPrintable(name)); // more than a speck
        }
        QVERIFY(WorkIcon(QStringLiteral("no-such-icon")).isNull());
        for (const char* edition : {"Prevention", "Diabetes", "Combined"}) {
            QSvgRenderer renderer(QStringLiteral(":/core/pictures/Icon%1.svg").arg(QLatin1String(edition)));
            QVERIFY2(renderer.isValid(), edition);
        }
    }

    void actionsTabsAndToolBarCarryIcons() {
        TTvWorkForm* form = F.Open();
        for (QAction* action : {form->NewPatientAction, form->NewExaminationAction, form->DeletePatientAction,
                                form->DeleteExaminationAction, form->PrintAction, form->PatientImportAction,
                                form->PatientExportAction, form->CompleteExportAction, form->UpdateMedicalSystemAction,
                                form->FunctionsSettingsMenu, form->FilesCloseMenu, form->HelpContentsMenu,
                                form->HelpAboutMenu})
            QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
        const int size = form->Scaled(24);
        QCOMPARE(form->ToolBar1->iconSize(), QSize(size, size));
        for (QToolButton* button : form->ToolBar1->findChildren<QToolButton*>()) {
            if (!button->isVisibleTo(form) || button->objectName().isEmpty())
                continue;
            QVERIFY2(!button->icon().isNull(), qPrintable(button->objectName()));
            // Caption under the picture, as the tool bar asks; Tab passes it by.
            QCOMPARE(button->toolButtonStyle(), form->ToolBar1->toolButtonStyle());
            QVERIFY(!button->text().isEmpty());
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        for (QTabWidget* tabs : {form->MainPageControl, form->GridPageControl})
            for (int i = 0; i < tabs->count(); ++i)
                QVERIFY2(!tabs->tabIcon(i).isNull(), qPrintable(tabs->widget(i)->objectName()));
        for (const char* move : {"First", "Prior", "Next", "Last"}) {
            auto* button = form->JournalNavigator->findChild<QToolButton*>(QStringLiteral("Navigator") + move);
            QVERIFY2(button, move);
            QCOMPARE(button->icon().pixmap(16, 16).toImage(),
                     WorkIcon(QStringLiteral("navigator-") + QString(move).toLower()).pixmap(16, 16).toImage());
        }
        QVERIFY(!form->windowIcon().isNull());
        // The tool buttons follow their actions to the journal page.
        form->SelectPageCode(2);
        QCOMPARE(form->NewButton->icon().cacheKey(), form->NewExaminationAction->icon().cacheKey());
    }

    void mnemonics_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("english") << "en/gb";
        QTest::newRow("danish") << "da/dk";
    }
    void mnemonics() {
        QFETCH(QString, language);
        TTvWorkForm* form = F.Open(language);
        // What the search page shows at once: the menu bar, the tabs, the
        // labels and the buttons.
        form->SelectPageCode(1);
        QList<TCaption> page;
        for (QAction* action : form->MainMenu->actions())
            page << TCaption{action->menu() ? action->menu()->objectName() : action->objectName(), action->text()};
        page << TabCaptions(form->MainPageControl) << TabCaptions(form->GridPageControl);
        for (QLabel* label : {form->QueryLastNameLabel, form->QueryFirstNameLabel, form->QueryBirthDateLabel})
            page << TCaption{label->objectName(), label->text()};
        for (QPushButton* button : {form->SearchButton, form->NewSearchButton})
            page << TCaption{button->objectName(), button->text()};
        VerifyMnemonics(page, "search page");
        for (QMenu* menu : {form->FilesMenu, form->FilesNewMenu, form->FilesDeleteMenu, form->FunctionsMenu,
                            form->HelpMenu, form->NewPopupMenu, form->DeletePopupMenu})
            VerifyMnemonics(MenuCaptions(menu), menu->objectName());
        VerifyMnemonics({{"IgnoreTestPatientCheck", form->IgnoreTestPatientCheck->text()},
                         {"CanExchangeCheck", form->CanExchangeCheck->text()}},
                        "debug page");
        // Each label's letter reaches its input.
        QCOMPARE(form->QueryLastNameLabel->buddy(), form->QueryLastNameEdit);
        QCOMPARE(form->QueryFirstNameLabel->buddy(), form->QueryFirstNameEdit);
        QCOMPARE(form->QueryBirthDateLabel->buddy(), form->QueryBirthDateEdit);
        if (language == "da/dk") {
            QCOMPARE(form->FilesMenu->title(), QString("&Filer"));
            QCOMPARE(form->SearchButton->text(), QString::fromUtf8("&Søg"));
            QCOMPARE(TBvDictionary::StripMnemonic(form->HelpAboutMenu->text()).left(3), QString("Om "));
            // Texts without the "&" (a column title, a hint) find the same entries.
            QCOMPARE(form->QueryGrid->Column(0)->Title(), QString("Efternavn"));
            QCOMPARE(form->NewPatientAction->toolTip(), QString("Ny patient"));
        }
    }

    void keyboardReachesTheSearch() {
        TTvWorkForm* form = F.Open();
        form->SelectPageCode(1);
        Settle();
        // Alt and a label's letter: its input.
        QTest::keyClick(form, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), form->QueryFirstNameEdit);
        // Tab goes through the inputs, the buttons, then the result.
        form->QueryLastNameEdit->setFocus();
        QList<QWidget*> visited;
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(visited, (QList<QWidget*>{form->QueryFirstNameEdit, form->QueryBirthDateEdit, form->SearchButton,
                                           form->NewSearchButton, form->QueryGrid}));
        // Alt+S searches: a typed name finds its patient.
        form->QueryLastNameEdit->setText("Berg");
        QTest::keyClick(form, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(form->Query->Active());
        QCOMPARE(form->Query->RecordCount(), 1);
    }

    // The language is the user's before anything shows: the splash and
    // Qt's own buttons are Danish from the start, and English again after.
    void languageBeforeAnythingShows_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("updateLevel");
        QTest::newRow("danish") << "da/dk" << "Opdateringsniveau";
        QTest::newRow("english again") << "en/gb" << "Update level";
    }
    void languageBeforeAnythingShows() {
        QFETCH(QString, language);
        QFETCH(QString, updateLevel);
        Settings()->SetDefaultLanguage(language);
        F.Mediator->SelectDefaultLanguage();
        QCOMPARE(CurrentLanguageCode(), language);
        QCOMPARE(CancelText(), ExpectedCancel(language));
        std::unique_ptr<TMlSplashForm> splash(new TMlSplashForm);
        QCOMPARE(splash->UpdateLevelCaptionLabel->text(), updateLevel);
        if (language == "da/dk" && !QtTranslationsFile(language).isEmpty())
            QVERIFY(CancelText() != QLatin1String("Cancel"));
    }

    void qtButtonsInTheWindowsLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("danish") << "da/dk";
        QTest::newRow("english") << "en/gb";
    }
    void qtButtonsInTheWindowsLanguage() {
        QFETCH(QString, language);
        if (language == "da/dk" && QtTranslationsFile(language).isEmpty())
            QSKIP("Qt's Danish translation (qt6-translations-l10n) is not installed");
        F.Open(language);
        QCOMPARE(CancelText(), ExpectedCancel(language));
    }

    // No caption of the archive pages is cut short, in either language;
    // with TAVLO_GRAB_DIR the pages are saved for a look.
    void archivePagesShowWholeCaptions_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en/gb";
        QTest::newRow("da") << "da/dk";
    }
    void archivePagesShowWholeCaptions() {
        QFETCH(QString, language);
        // The dialogs handed in as the desktop program does, so the pages
        // show the actions as a doctor sees them.
        const auto noDialog = [](TTvWorkForm*) {};
        WorkDialogs() = {.LegacyDataCheck = {},
                         .Print = noDialog,
                         .PatientImport = noDialog,
                         .PatientExport = [](TTvWorkForm*, bool) {},
                         .CompleteExport = noDialog,
                         .UpdateMedicalSystem = noDialog};
        const TScopeExit noneAfter([] { WorkDialogs() = {}; });
        TTvWorkForm* form = F.Open(language);
        form->resize(form->Scaled(1000), form->Scaled(680));
        const QString scale = QString::number(qRound(form->devicePixelRatioF() * 100));
        const QString tag = language.left(2) + QLatin1Char('-') + scale;
        for (int page : {0, 1}) {
            form->SelectPageCode(page);
            if (page == 1) {
                form->QueryLastNameEdit->setText("..");
                form->Search();
            }
            Settle();
            QWidget* sheet = page == 0 ? form->PatientSheet : form->QuerySheet;
            QList<QWidget*> shown{form->ToolBar1, form->MainMenu};
            for (QWidget* w : sheet->findChildren<QWidget*>())
                shown << w;
            for (QWidget* w : shown) {
                if (!w->isVisibleTo(form))
                    continue;
                if (auto* label = qobject_cast<QLabel*>(w)) {
                    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
                } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
                    QVERIFY2(button->width() >= button->minimumSizeHint().width(), qPrintable(button->objectName()));
                    QVERIFY2(button->height() >= button->minimumSizeHint().height(), qPrintable(button->objectName()));
                }
            }
            for (QTabBar* bar : form->findChildren<QTabBar*>())
                for (int i = 0; i < bar->count(); ++i)
                    if (bar->isVisibleTo(form) && bar->isTabVisible(i)) {
                        // Room for the caption and the picture along the tab.
                        const QString text = TBvDictionary::StripMnemonic(bar->tabText(i));
                        const int need = bar->fontMetrics().horizontalAdvance(text) + bar->iconSize().width();
                        const QRect has = bar->tabRect(i);
                        QVERIFY2((bar->shape() == QTabBar::RoundedWest ? has.height() : has.width()) >= need,
                                 qPrintable(text));
                    }
            // Nothing sticks out of its panel ...
            for (QWidget* w : sheet->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(form) || !(qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                                                qobject_cast<QAbstractButton*>(w)))
                    continue;
                if (qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget()))
                    continue; // the grid's own corner button and viewport
                // An input is two pixels wider than its column, to cover the
                // grid lines: at the last column that much may pass the edge.
                const QRect at = w->geometry();
                const int overlap = qobject_cast<QLineEdit*>(w) ? 2 : 0;
                QVERIFY2(w->parentWidget()->rect().adjusted(0, 0, overlap, 0).contains(at),
                         qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                        .arg(w->objectName())
                                        .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())
                                        .arg(w->parentWidget()->width()).arg(w->parentWidget()->height())));
            }
            // ... and a grid's titles and dates are whole in their columns.
            TBvDBGrid* grid = page == 0 ? form->PatientGrid : form->QueryGrid;
            const QFontMetrics metrics(grid->font());
            for (int i = 0; i < grid->ColumnCount(); ++i) {
                const int logical = grid->LogicalOf(i);
                if (!grid->Column(i)->Visible() || logical < 0 || grid->horizontalHeader()->isSectionHidden(logical))
                    continue;
                const int room = grid->horizontalHeader()->sectionSize(logical) - 8;
                QVERIFY2(metrics.horizontalAdvance(grid->Column(i)->Title()) <= room, qPrintable(grid->Column(i)->Title()));
                for (int row = 0; row < grid->model()->rowCount(); ++row) {
                    const QString cell = grid->model()->index(row, logical).data().toString();
                    QVERIFY2(metrics.horizontalAdvance(cell) <= room, qPrintable(cell));
                }
            }
            // The search inputs each lie over their own column.
            if (page == 1) {
                QVERIFY(form->QueryLastNameEdit->geometry().right() < form->QueryFirstNameEdit->geometry().left() + 2);
                QVERIFY(form->QueryFirstNameEdit->geometry().right() < form->QueryBirthDateEdit->geometry().left() + 2);
                QCOMPARE(form->Query->RecordCount(), 3);
            }
            GrabWindow(form, (page == 0 ? QStringLiteral("archive-") : QStringLiteral("search-")) + tag);
        }
    }
};
TAVLO_TEST(TestWorkLook);

#include "tst_WorkLook.moc"
