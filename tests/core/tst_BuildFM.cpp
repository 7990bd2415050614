/*
 * Tests the build windows' shared behaviour with Qt Test: position settings loaded when a window
 * is made and saved when it goes (skipped while Shift is down), edited table rows posted when
 * their window is freed, country data modules, translation through the shipped dictionary, hint
 * routing, key preview and modal answers, and then the splash and about windows of each edition.
 * Before each test, init clears the settings roots, forces Shift up, resets the build services and
 * drops the dictionary. After it, cleanup gives back the real Shift state and resets them again.
 * The helper windows count their settings calls or hold two tables, so a test can see what the
 * base class did.
 */
#include "BuildAboutFM.h"
#include "BuildDM.h"
#include "BuildFM.h"
#include "BuildServices.h"
#include "BuildSplashFM.h"
#include "BvDictionary.h"
#include "BvTranslator.h"
#include "Keyboard.h"
#include "ModalAnswer.h"
#include "MorlenSettings.h"
#include "SettingsFixture.h"
#include "TestDatabase.h"
#include "TestGrab.h"
#include "TestDictionary.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

// A country data module whose about message is the text it was made with. The tests make it on the
// stack, so it is registered only while the test runs.
class TTestCountry : public TCountryDataModuleBase {
public:
    explicit TTestCountry(QString about) : FAbout(std::move(about)) {}
    QString AboutMessage() const override { return FAbout; }

private:
    QString FAbout;
};

// A window that keeps its position in "Forms\Test" and counts its calls.
class TPositionForm : public TBuildForm {
public:
    // Loaded and Saved count calls of the overrides below, so a test can tell whether the base
    // class called them at all. Hints gathers the application hint each time DisplayHint runs.
    int Loaded = 0, Saved = 0;
    QStringList Hints;
    // A label named WarningLabel gives the translator test a caption to check. The 300 by 200 size
    // is what shiftSkipsSettings expects to stay when settings are skipped.
    TPositionForm() {
        auto* label = new QLabel("Warning", this);
        label->setObjectName("WarningLabel");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label);
        resize(300, 200);
    }
    void LoadSettings() override {
        ++Loaded;
        BuildSettings()->LoadFormPosition("Forms\\Test", this);
    }
    void SaveSettings() override {
        ++Saved;
        BuildSettings()->SaveFormPosition("Forms\\Test", this);
    }
    // Records ApplicationHint() rather than the object passed in, so hintHandlerFollowsActivation
    // can compare the hint texts that reached this window.
    void DisplayHint(QObject*) override { Hints << ApplicationHint(); }
};

// A window with two tables of the patient database: tag 0 and tag 2.
class TTableForm : public TBuildForm {
public:
    TTable* Patients;
    TTable* Others;
    // Both tables read the Patient table through its id index. Others is parented to a panel
    // inside the window, not to the window itself, so the closing test also covers a table one
    // level down.
    explicit TTableForm(const QString& database) {
        Patients = new TTable(this);
        Others = new TTable(new QWidget(this)); // on a panel
        for (TTable* table : {Patients, Others}) {
            table->SetDatabaseName(database);
            table->SetTableName("Patient");
            table->SetIndexFieldNames("Patient id");
        }
        // Tag 2 keeps Others shut when the window opens. The test asserts that only the tag 0
        // table opens with it.
        Others->SetTag(2);
    }
};

// Reads through its own table on the database name, so it sees what was posted to the store, not a
// form's edit buffer. Returns first and last name joined by a space, or an empty string when no
// row has the id.
QString StoredName(TTestDatabase& db, int id) {
    TTable t;
    t.SetDatabaseName(db.Name());
    t.SetTableName("Patient");
    t.Open();
    return t.Locate("Patient id", id) ? t.FieldByName("First name")->AsString() + ' ' + t.FieldByName("Last name")->AsString()
                                      : QString();
}

// The application database's Country rows the prevention splash reads.
void CreateCountries(TTestDatabase& db) {
    // Includes the AboutMessage column. splashLongTextsFit builds its own Country table without
    // it.
    db.Create("Country", {{"Country id", TFieldType::ftAutoInc}, {"Name", TFieldType::ftString, 50},
                          {"ISOLanguage", TFieldType::ftString, 5}, {"Splash title", TFieldType::ftString, 40},
                          {"SplashMessage", TFieldType::ftMemo}, {"AboutMessage", TFieldType::ftMemo}});
    // One row for each language code. The splash picks its message by the default language, and
    // splashDesign checks the message for both rows.
    db.Exec("INSERT INTO Country (Name, ISOLanguage, \"Splash title\", SplashMessage, AboutMessage) VALUES "
            "('United Kingdom', 'en/gb', 'Tavlo', 'Cardiovascular risk estimation for general practice', 'Brovik'), "
            "('Danmark', 'da/dk', 'Tavlo', 'Vurdering af hjerte-kar-risiko i almen praksis', 'Brovik')");
}
} // namespace

class TestBuildFM : public QObject {
    Q_OBJECT
    std::unique_ptr<TBvDictionary> FDictionary;

    // Replaces the member dictionary, destroying the one before. Keeping it as a member keeps it
    // alive for the test's windows, and the translator test later changes its language through it.
    void UseLanguage(const QString& code) { FDictionary = ShippedMainDictionary(code); }

private slots:
    // Shift is forced up so a real Shift key on the test machine cannot make windows skip their
    // settings. The debugging file is removed because its existence suppresses the splash.
    void init() {
        ClearSettingsRoots();
        SetShiftDownOverride(false);
        BuildServices() = TBuildServices();
        FDictionary.reset();
        QFile::remove(DebuggingFileName());
    }
    // std::nullopt gives back the real Shift state. The services are reset because some tests
    // store lambdas in them that capture locals by reference, which must not outlive the test.
    void cleanup() {
        SetShiftDownOverride(std::nullopt);
        FDictionary.reset();
        BuildServices() = TBuildServices();
    }

    // ------------------------------------------------------------ windows

    void shiftSkipsSettings_data() {
        QTest::addColumn<bool>("shift");
        QTest::newRow("without shift") << false;
        QTest::newRow("with shift") << true;
    }
    // With 420 by 260 stored, a normal window loads that size and saves its new 500 by 300 when
    // destroyed. With Shift down, LoadSettings is never called, the window keeps its design size,
    // and the root file stays byte for byte the same.
    void shiftSkipsSettings() {
        QFETCH(bool, shift);
        TMlSettings* settings = BuildSettings();
        settings->SetSavePosition(true);
        settings->WriteInteger("Forms\\Test", "Width", 420, true);
        settings->WriteInteger("Forms\\Test", "Height", 260, true);
        // The root file's text before the window exists, so the Shift case can prove nothing at
        // all was written.
        const QString before = RootFileText(true);
        SetShiftDownOverride(shift);
        TFormPtr<TPositionForm> form(CreateForm<TPositionForm>());
        QCOMPARE(form->Loaded, shift ? 0 : 1);
        QCOMPARE(form->size(), shift ? QSize(300, 200) : QSize(420, 260));
        form->resize(500, 300);
        // Destroying the window is the step at which its settings are saved.
        form.reset();
        if (shift) {
            QCOMPARE(RootFileText(true), before);
        } else {
            QCOMPARE(settings->ReadInteger("Forms\\Test", "Width", 0, true), 500);
            QCOMPARE(settings->ReadInteger("Forms\\Test", "Height", 0, true), 300);
        }
    }

    // With WA_DeleteOnClose, close() deletes the window through deferred deletion. QTRY_VERIFY
    // spins the event loop until the guarded pointer clears, and only then is the stored 510 by
    // 310 read.
    void windowDeletedOnCloseSavesItsSettings() {
        TMlSettings* settings = BuildSettings();
        settings->SetSavePosition(true);
        QPointer<TPositionForm> form = CreateForm<TPositionForm>();
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        form->resize(510, 310);
        form->close();
        QTRY_VERIFY(!form);
        QCOMPARE(settings->ReadInteger("Forms\\Test", "Width", 0, true), 510);
        QCOMPARE(settings->ReadInteger("Forms\\Test", "Height", 0, true), 310);
    }

    void closingPostsTheEditedRow_data() {
        QTest::addColumn<bool>("freeForm");
        QTest::newRow("freed") << true;
        QTest::newRow("deleted") << false;
    }
    // Both tables hold an unposted edit when the window goes, one on the first row and one on the
    // last. The test expects that last row to be id 3. Freeing and deleting the window must each
    // post both edits.
    void closingPostsTheEditedRow() {
        QFETCH(bool, freeForm);
        TTestDatabase db;
        db.FillPatients();
        auto* form = CreateForm<TTableForm>(db.Name());
        // Tag 0 opens with the window; other tags are the window's to open.
        QVERIFY(form->Patients->Active());
        QVERIFY(!form->Others->Active());
        form->Others->Open();
        form->Patients->Edit();
        form->Patients->FieldByName("First name")->SetAsString("Annelise");
        form->Others->Last();
        form->Others->Edit();
        form->Others->FieldByName("Last name")->SetAsString("Eklund");
        QPointer<TTable> patients = form->Patients;
        bool closedAfterPost = false;
        // Set inside AfterClose, so it proves the store already held the new name when the table
        // closed: the post came before the close.
        form->Patients->AfterClose = [&](TDataSet*) { closedAfterPost = StoredName(db, 1) == "Annelise Berg"; };
        if (freeForm)
            FreeForm(form);
        else
            delete form;
        // The guarded table pointer is null, so the table was destroyed along with its window.
        QVERIFY(!patients);
        QVERIFY(closedAfterPost);
        QCOMPARE(StoredName(db, 1), QString("Annelise Berg"));
        QCOMPARE(StoredName(db, 3), QString("Cora Eklund"));
    }

    // With no country module alive the window finds none. With a plain data module and two country
    // modules, the first country module made is the one returned, and the plain module is passed
    // over.
    void masterCountryData() {
        {
            TFormPtr<TPositionForm> form(CreateForm<TPositionForm>());
            QVERIFY(!form->MasterCountryData());
        }
        TBuildDataModule plain;
        TTestCountry first("A"), second("B");
        TFormPtr<TPositionForm> form(CreateForm<TPositionForm>());
        QCOMPARE(form->MasterCountryData(), &first);
        QCOMPARE(FirstCountryDataModule(), &first);
    }

    // Translates the window title, the label, the button text and tooltip, and a plain tab widget
    // into Danish. The tab widget handed to SetPageNotebook keeps its page names. The window is
    // made with new and its children added before AfterConstruction is called by hand, so the
    // translation pass sees them all.
    void translatorTranslatesButNotPageNames() {
        UseLanguage("da/dk");
        auto* form = new TPositionForm;
        form->setWindowTitle("Warning");
        auto* button = new QPushButton("Close", form);
        button->setToolTip("Warning");
        auto* pages = new QTabWidget(form);
        pages->addTab(new QWidget, "Warning");
        SetPageNotebook(pages);
        auto* tabs = new QTabWidget(form);
        tabs->addTab(new QWidget, "Warning");
        // Takes ownership, so the window is freed when the test ends.
        TFormPtr<TPositionForm> owner(form);
        form->AfterConstruction();
        QCOMPARE(form->windowTitle(), QString("Advarsel"));
        QCOMPARE(form->findChild<QLabel*>("WarningLabel")->text(), QString("Advarsel"));
        QCOMPARE(button->text(), QString("Luk"));
        QCOMPARE(button->toolTip(), QString("Advarsel"));
        QCOMPARE(tabs->tabText(0), QString("Advarsel"));
        QCOMPARE(pages->tabText(0), QString("Warning"));
        // A language change reaches the open window.
        FDictionary->SetCurrentLanguage(0);
        QCOMPARE(button->text(), QString("Close"));
        QCOMPARE(pages->tabText(0), QString("Warning"));
    }

    // While the window is active, hints go to its DisplayHint and not to the application's
    // handler. When another window is active, the application receives them. When the window is
    // destroyed while active, the application handler takes over again.
    void hintHandlerFollowsActivation() {
        QStringList application;
        ApplicationOnHint() = [&](QObject*) { application << ApplicationHint(); };
        QWidget other;
        other.show();
        {
            TFormPtr<TPositionForm> form(CreateForm<TPositionForm>());
            form->show();
            QApplication::setActiveWindow(form.get());
            QTRY_VERIFY(form->isActiveWindow());
            SetApplicationHint("Patient's birth date");
            QCOMPARE(form->Hints, QStringList{"Patient's birth date"});
            QVERIFY(application.isEmpty());
            QApplication::setActiveWindow(&other);
            QTRY_VERIFY(!form->isActiveWindow());
            SetApplicationHint("Doctor");
            QCOMPARE(application, QStringList{"Doctor"});
            // Destroyed while active: the application gets its handler back.
            QApplication::setActiveWindow(form.get());
            QTRY_VERIFY(form->isActiveWindow());
        }
        SetApplicationHint("Date");
        QCOMPARE(application, (QStringList{"Doctor", "Date"}));
        // Cleared so the lambda, which captures the local list by reference, does not outlive it.
        ApplicationOnHint() = nullptr;
    }

    // PreviewKey sees each key before the focused edit does. Returning true for F2 stops it there.
    // QKeySequence names letter keys in upper case, hence "A" and "B".
    void keyPreviewSeesKeysFirst() {
        class TKeyForm : public TBuildForm {
        public:
            QStringList Keys;
            QLineEdit* Edit = new QLineEdit(this);

        protected:
            bool PreviewKey(QKeyEvent* event) override {
                Keys << QKeySequence(event->key()).toString();
                return event->key() == Qt::Key_F2; // F2 is the window's own
            }
        };
        TFormPtr<TKeyForm> form(CreateForm<TKeyForm>());
        form->show();
        QApplication::setActiveWindow(form.get());
        form->Edit->setFocus();
        QTRY_VERIFY(form->Edit->hasFocus());
        QTest::keyClicks(form->Edit, "ab");
        QTest::keyClick(form->Edit, Qt::Key_F2);
        QCOMPARE(form->Keys, (QStringList{"A", "B", "F2"}));
        QCOMPARE(form->Edit->text(), QString("ab"));
        // With KeyPreview off, PreviewKey is no longer called: the count stays at 3 and "c"
        // reaches the edit.
        form->KeyPreview = false;
        QTest::keyClicks(form->Edit, "c");
        QCOMPARE(form->Keys.size(), 3);
        QCOMPARE(form->Edit->text(), QString("abc"));
    }

    // TModalAnswer presses Escape once the modal window is shown, and the test expects ShowModal
    // to return 2.
    void escapeAnswersCancel() {
        TFormPtr<TPositionForm> form(CreateForm<TPositionForm>());
        TModalAnswer escape(TModalAnswer::Key(Qt::Key_Escape));
        QCOMPARE(form->ShowModal(), 2);
    }

    // An answer that does not close the window fails the test and closes it,
    // instead of leaving it open until the suite's timeout.
    void answerThatLeavesTheWindowOpenFailsFast() {
        // The answer does nothing, so the window would stay open. QEXPECT_FAIL with Continue marks
        // the QCOMPARE failure as expected and lets the test go on to check that the answer really
        // ran.
        TFormPtr<TPositionForm> form(CreateForm<TPositionForm>());
        TModalAnswer nothing([](QWidget*) {});
        QEXPECT_FAIL("", "the answer leaves the window open", Continue);
        QCOMPARE(form->ShowModal(), 2);
        QVERIFY(nothing.Shown);
    }

    // The answer sets modal result 7, and ShowModalForm must return it. The window it made must
    // have no parent and be freed afterwards. QTRY_VERIFY waits until no modal widget is left.
    void showModalFormFreesTheWindow() {
        QPointer<QWidget> shown;
        bool constructed = false;
        TModalAnswer answer([&](QWidget* window) {
            shown = window;
            if (auto* form = dynamic_cast<TPositionForm*>(window)) {
                constructed = form->Constructed() && !form->parent();
                form->SetModalResult(7);
            }
        });
        QCOMPARE(ShowModalForm<TPositionForm>(), 7);
        QVERIFY(constructed); // a window of the class, without an owner
        QVERIFY(!shown);      // and freed
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // CopyTable copies all three rows and also the source's current row. That row is the second
    // one, after First and Next, so the target's current name is the second name. A newly made
    // data module is the last in DataModules().
    void dataModuleCopiesTableAndRow() {
        TBuildDataModule module;
        TClientDataSet source, target;
        source.CreateDataSet({{"Name", TFieldType::ftString, 20}});
        for (const char* name : {"Anna", "Bo", "Cora"}) {
            source.Append();
            source.FieldByName("Name")->SetAsString(name);
            source.Post();
        }
        source.First();
        source.Next();
        module.CopyTable(&target, &source);
        QCOMPARE(target.RecordCount(), 3);
        QCOMPARE(target.FieldByName("Name")->AsString(), QString("Bo"));
        QCOMPARE(DataModules().last(), &module);
    }

    // ------------------------------------------------------------ splash windows

    void splashDesign_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("title");
        QTest::newRow("prevention") << 0 << "Tavlo";
        QTest::newRow("diabetes") << 1 << "Sendra";
        QTest::newRow("combined") << 3 << "Morlen incl. Sendra";
    }
    // For each edition and both languages, the splash must be frameless, stay on top, measure 640
    // by 393 with its picture filling it, and run a 4000 ms close timer. Each label on it needs a
    // shadow with the same text, offset by 2 and 2 pixels.
    void splashDesign() {
        QFETCH(int, edition);
        QFETCH(QString, title);
        TTestDatabase db("ApplicationAlias");
        CreateCountries(db);
        // A fixed update level text that the update level label and its shadow must both show.
        BuildServices().UpdateLevel = [] { return QStringLiteral("32 / 5"); };
        for (const QString& language : {QStringLiteral("en/gb"), QStringLiteral("da/dk")}) {
            UseLanguage(language);
            BuildSettings()->SetDefaultLanguage(language);
            QPointer<TBuildSplashForm> splash = CreateSplashForm(TEdition(edition));
            QCOMPARE(splash->size(), QSize(640, 393));
            QVERIFY(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
            QVERIFY(splash->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(!splash->Picture->pixmap().isNull());
            QCOMPARE(splash->Picture->geometry(), splash->rect());
            QCOMPARE(splash->CloseTimer->interval(), 4000);
            QVERIFY(splash->CloseTimer->isActive());
            QCOMPARE(splash->TitleLabel->text(), title);
            QCOMPARE(splash->VersionLabel->text(), QString("4.0"));
            // Every label on the picture has a shadow with its text.
            for (QLabel* label : splash->findChildren<QLabel*>()) {
                // The picture and the shadows themselves have no shadow, so they are skipped.
                if (label == splash->Picture || label->objectName().endsWith("Shadow"))
                    continue;
                QLabel* shadow = splash->ShadowOf(label);
                QVERIFY2(shadow, qPrintable(label->objectName()));
                QCOMPARE(shadow->text(), label->text());
                QCOMPARE(shadow->pos(), label->pos() + QPoint(2, 2));
            }
            // Only splashes that are TMlSplashForm carry the update level labels and the country's
            // message, which is checked against the Country row for the language.
            if (auto* ml = qobject_cast<TMlSplashForm*>(splash)) {
                QCOMPARE(ml->UpdateLevelLabel->text(), QString("32 / 5"));
                QCOMPARE(ml->UpdateLevelLabelShadow->text(), QString("32 / 5"));
                QCOMPARE(ml->AcknowledgementsLabel->text(), language == "en/gb"
                                                                ? QString("Cardiovascular risk estimation for general practice")
                                                                : QString("Vurdering af hjerte-kar-risiko i almen praksis"));
                QCOMPARE(ml->UpdateLevelCaptionLabel->text(),
                         language == "en/gb" ? QString("Update level") : QString("Opdateringsniveau"));
            }
            splash->show();
            GrabWindow(splash, QStringLiteral("splash-%1-%2").arg(edition).arg(QString(language).replace('/', '-')));
            // Freed inside the loop, so the next language gets a newly built splash.
            delete splash.data();
        }
    }

    // A country's title and message fit their column beside the picture:
    // wrapped between words and smaller where needed, never cut inside a
    // word; beyond any size, whole words and an ellipsis.
    void splashLongTextsFit_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("whole"); // all of the message shown (a title of its column always is)
        const QString message = QString::fromUtf8(
            "Tavlo er udviklet i samarbejde med praktiserende læger og kardiologer. Programmet vurderer "
            "patientens absolutte risiko for en hjerte-kar-hændelse inden for de kommende år, med og uden "
            "den aftalte behandling, og viser hvor mange der skal behandles for at forebygge én hændelse.");
        QTest::newRow("short") << "Tavlo" << QString::fromUtf8("Vurdering af hjerte-kar-risiko i almen praksis") << true;
        QTest::newRow("title as long as its column") << "Vurdering af hjerte-kar-risiko i praksis" << message << true;
        QTest::newRow("one long word") << "Hjertekarsygdomsforebyggelsesprogrammet" << message << true;
        QTest::newRow("message beyond any size") << "Risikovurdering for hjertekarsygdomme"
                                                 << QStringList(12, message).join(' ') << false;
    }
    // The title and message are bound as query parameters into a Country table without an
    // AboutMessage column. For each label, the test checks what it shows, that its point size lies
    // between SplashMinimumPointSize and the label's DesignPointSize property, and that the text
    // fits and breaks only between words.
    void splashLongTextsFit() {
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(bool, whole);
        TTestDatabase db("ApplicationAlias");
        db.Create("Country", {{"Country id", TFieldType::ftAutoInc}, {"Name", TFieldType::ftString, 50},
                              {"ISOLanguage", TFieldType::ftString, 5}, {"Splash title", TFieldType::ftString, 40},
                              {"SplashMessage", TFieldType::ftMemo}});
        db.Exec("INSERT INTO Country (Name, ISOLanguage, \"Splash title\", SplashMessage) VALUES ('Danmark', 'da/dk', ?, ?)",
                {title, message});
        UseLanguage("da/dk");
        BuildSettings()->SetDefaultLanguage("da/dk");
        std::unique_ptr<TMlSplashForm> splash(new TMlSplashForm);
        const QList<QPair<QLabel*, QString>> labels{{splash->TitleLabel, title}, {splash->AcknowledgementsLabel, message}};
        for (const auto& [label, full] : labels) {
            const QString shown = label->text();
            if (whole || label == splash->TitleLabel) {
                QCOMPARE(shown, full);
            } else {
                // The leading whole words.
                QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
                const QString head = shown.chopped(1);
                // The shown head must be non-empty, must start the full text, and must be followed
                // by a space in it: the cut falls on a word boundary.
                QVERIFY(!head.isEmpty() && full.startsWith(head) && full.at(head.size()) == ' ');
            }
            QVERIFY(label->font().pointSize() >= SplashMinimumPointSize);
            QVERIFY(label->font().pointSize() <= label->property("DesignPointSize").toInt());
            // What fits as designed keeps the design's size.
            QFont design = label->font();
            design.setPointSize(label->property("DesignPointSize").toInt());
            // A height of 100000 stands for unbounded, so the rectangle is the wrapped text's real
            // size at the design point size.
            const QRect asDesigned = QFontMetrics(design).boundingRect(
                QRect(0, 0, label->width(), 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, full);
            if (asDesigned.width() <= label->width() && asDesigned.height() <= label->height())
                QCOMPARE(label->font().pointSize(), design.pointSize());
            // As the label lays it out, all of it lies in its box ...
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->objectName()));
            // Measured again with the label's own font and the text it actually shows.
            const QRect needed = QFontMetrics(label->font()).boundingRect(
                QRect(0, 0, label->width(), 100000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
            QVERIFY(needed.width() <= label->width() && needed.height() <= label->height());
            // ... and every line ends between words.
            QTextLayout layout(shown, label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(label->width());
                QVERIFY(line.naturalTextWidth() <= label->width());
                const int end = line.textStart() + line.textLength();
                if (end < shown.size())
                    QVERIFY2(shown.at(end - 1).isSpace() || shown.at(end - 1) == '-', qPrintable(shown.left(end)));
            }
            layout.endLayout();
            // The shadow repeats the label's shortened text and its reduced font.
            QLabel* shadow = splash->ShadowOf(label);
            QCOMPARE(shadow->text(), shown);
            QCOMPARE(shadow->font(), label->font());
        }
        splash->show();
        GrabWindow(splash.get(), QStringLiteral("splash-long-") + QString(QTest::currentDataTag()).replace(' ', '-'));
    }

    // A short title gives up a few points rather than break; a long one breaks.
    void splashTitlePrefersOneLine_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("fits as designed") << "Tavlo" << true;
        QTest::newRow("a little smaller") << "Risikovurdering" << true;
        QTest::newRow("broken between words") << "Vurdering af hjerte-kar-risiko i praksis" << false;
    }
    // Fits into a 290 by 64 box from 28 point bold. The text must come back unchanged. The test
    // expects a point size of 20 or more exactly when the title, at that size, fits the box's
    // width on one line.
    void splashTitlePrefersOneLine() {
        QFETCH(QString, title);
        QFETCH(bool, oneLine);
        QFont font;
        font.setPointSize(28);
        font.setBold(true);
        const QSize box(290, 64);
        const TSplashText fitted = FitSplashText(title, font, box, true, 20);
        QCOMPARE(fitted.Text, title);
        font.setPointSize(fitted.PointSize);
        QCOMPARE(QFontMetrics(font).horizontalAdvance(title) <= box.width(), oneLine);
        QCOMPARE(fitted.PointSize >= 20, oneLine);
    }

    // With an empty default language, making the splash stores "en/gb" in the settings and shows
    // the English row's message and title.
    void preventionSplashStoresEnglishForAnEmptyLanguage() {
        TTestDatabase db("ApplicationAlias");
        CreateCountries(db);
        BuildSettings()->SetDefaultLanguage("");
        std::unique_ptr<TMlSplashForm> splash(new TMlSplashForm);
        QCOMPARE(BuildSettings()->DefaultLanguage(), QString("en/gb"));
        QCOMPARE(splash->AcknowledgementsLabel->text(), QString("Cardiovascular risk estimation for general practice"));
        QCOMPARE(splash->TitleLabel->text(), QString("Tavlo"));
    }

    void preventionSplashWithoutItsCountry() {
        // A language with a quote, and no Country table: the splash still comes.
        BuildSettings()->SetDefaultLanguage("da/d'k");
        // No test database is made here, so there is no Country table. Only the title is expected
        // empty; the version text does not depend on a Country row.
        std::unique_ptr<TMlSplashForm> splash(new TMlSplashForm);
        QCOMPARE(splash->TitleLabel->text(), QString());
        QCOMPARE(splash->VersionLabel->text(), QString("4.0"));
    }

    void splashClosesItself() {
        // Returns the splash already shown. Restarting its own timer at 20 ms lets QTRY_VERIFY see
        // the splash delete itself without waiting the full interval.
        QPointer<TBuildSplashForm> splash = ShowSplashForm(TEdition::Combined);
        QVERIFY(splash);
        QVERIFY(splash->isVisible());
        splash->CloseTimer->start(20); // the same timer, sooner
        QTRY_VERIFY(!splash);
    }

    // An empty file in the application data location is enough to suppress the splash:
    // ShowSplashForm then returns null. Removing the file lifts the suppression.
    void debuggingFileSuppressesTheSplash() {
        QDir().mkpath(QFileInfo(DebuggingFileName()).path());
        QFile file(DebuggingFileName());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(DebuggingFileName().startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
        QVERIFY(SplashSuppressed());
        QVERIFY(!ShowSplashForm(TEdition::Prevention));
        QFile::remove(DebuggingFileName());
        QVERIFY(!SplashSuppressed());
    }

    // ------------------------------------------------------------ about windows

    void addContactLine() {
        // ContactText joins the lines with "\n\r", while the label shows them with single line
        // breaks. Without an update level service, the version label gives the build number
        // instead.
        TFormPtr<TBuildAboutForm> form(CreateForm<TBuildAboutForm>());
        form->AddContactLine("Brovik");
        QCOMPARE(form->ContactText(), QString("Brovik"));
        form->AddContactLine("Copenhagen");
        QCOMPARE(form->ContactText(), QString("Brovik\n\rCopenhagen"));
        // Shown as two lines, not with an empty one between them.
        QCOMPARE(form->ContactLabel->text(), QString("Brovik\nCopenhagen"));
        QCOMPARE(form->VersionLabel->text(), QString("Version 4.0 (Build 32)"));
        QVERIFY(!form->AppImage->pixmap().isNull());
    }

    // The prevention edition takes its title from the main window's title. The second line of its
    // version text is the update level from the services. Its contact text is the country's about
    // message exactly as given, "\r" included.
    void preventionAbout() {
        QWidget mainForm;
        mainForm.setWindowTitle("Tavlo - Cardiovascular risk");
        BuildServices().UpdateLevel = [] { return QStringLiteral("32 / 5"); };
        BuildServices().MainForm = [&] { return &mainForm; };
        TTestCountry country("Brovik\rCopenhagen");
        TFormPtr<TBuildAboutForm> form(CreateAboutForm(TEdition::Prevention));
        QCOMPARE(form->VersionLabel->text(), QString("Version 4.0\nUpdate level 32 / 5"));
        QCOMPARE(form->TitleLabel->text(), QString("Tavlo - Cardiovascular risk"));
        QCOMPARE(form->ContactText(), QString("Brovik\rCopenhagen"));
    }

    void aboutWindows_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("title");
        QTest::newRow("prevention") << 0 << "Tavlo - Cardiovascular risk";
        QTest::newRow("diabetes") << 1 << "Sendra";
        QTest::newRow("combined") << 3 << "Morlen incl. Sendra";
    }
    // The title depends on the edition alone, while the close button's caption follows the
    // language. The window is shown first for the screenshot, so the answer is aimed at it
    // directly. Clicking Close must make ShowModal return 1.
    void aboutWindows() {
        QFETCH(int, edition);
        QFETCH(QString, title);
        QWidget mainForm;
        mainForm.setWindowTitle("Tavlo - Cardiovascular risk");
        BuildServices().UpdateLevel = [] { return QStringLiteral("32 / 5"); };
        BuildServices().MainForm = [&] { return &mainForm; };
        TTestCountry country("Brovik");
        for (const QString& language : {QStringLiteral("en/gb"), QStringLiteral("da/dk")}) {
            UseLanguage(language);
            TFormPtr<TBuildAboutForm> form(CreateAboutForm(TEdition(edition)));
            QCOMPARE(form->TitleLabel->text(), title);
            QCOMPARE(form->CloseButton->text(), language == "en/gb" ? QString("Close") : QString("Luk"));
            QVERIFY(!form->AppImage->pixmap().isNull());
            form->show();
            GrabWindow(form.get(), QStringLiteral("about-%1-%2").arg(edition).arg(QString(language).replace('/', '-')));
            // Shown already for the picture, so not the application's modal widget.
            TModalAnswer close(form.get(), [&](QWidget*) { QTest::mouseClick(form->CloseButton, Qt::LeftButton); });
            QCOMPARE(form->ShowModal(), 1);
        }
    }
};

TAVLO_TEST(TestBuildFM);
#include "tst_BuildFM.moc"
