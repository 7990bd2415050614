/*
 * Tests for the multi-language dictionary and the widget translator, written with Qt Test. The
 * TestDictionary cases load the shipped dictionary, or small texts given through LoadFromText, and
 * check lookups, mnemonic handling, notifications, lookup by dictionary name and the refusal of
 * faulty files. The TestTranslator cases build widget trees and translate them through a
 * dictionary registered as "MainDictionary". That dictionary is created before each case and
 * deleted after it, so no language choice carries over from one case to the next.
 */
#include "BvDictionary.h"
#include "BvTranslator.h"
#include "Exceptions.h"
#include "TestDictionary.h"
#include "TestMain.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QFile>

namespace {
// Written as the file is: each line below is one line of the dictionary.
const char* const SmallDictionary =
    "# comment\n"
    "language 0 en/us \"English\"\n"
    "language 1 en/gb \"English (United Kingdom)\"\n"
    "language 2 DA/DK \"Dansk\"\n"
    "\n"
    "text \"Yes\"\n"
    "da/dk \"Ja\"\n"
    "text \"Warning\"\n"
    "en/gb \"Caution\"\n"
    "da/dk \"Advarsel\"\n"
    "text \"Two\\rlines \\\"quoted\\\" \\\\ C:\\Temp\\t.\"\n"
    "da/dk \"To\\nlinjer\"   # trailing comment\n"
    "text \"Empty\"\n"
    "da/dk \"\"\n"
    "\n";

} // namespace

// Each case builds its own TBvDictionary, so a load or language choice never leaks into another
// case; TAVLO_TEST below registers the class.
class TestDictionary : public QObject {
    Q_OBJECT
private slots:
    void shippedFileHasTheLanguagesAndCodes() {
        TBvDictionary dictionary;
        // SetFileName reads the file at once; the checks below need no separate load call.
        dictionary.SetFileName(ShippedDictionary());
        QCOMPARE(dictionary.LanguageCount(), 3);
        QCOMPARE(dictionary.LanguageName(0), QString("English"));
        QCOMPARE(dictionary.LanguageCode(1), QString("en/gb"));
        QCOMPARE(dictionary.LanguageCode(2), QString("da/dk"));
        // The code is found regardless of letter case, and an unknown code gives -1 rather than
        // throwing.
        QCOMPARE(dictionary.IndexOfLanguageCode("DA/dk"), 2);
        QCOMPARE(dictionary.IndexOfLanguageCode("sv/se"), -1);
        // An index past the last language gives an empty code instead of failing.
        QCOMPARE(dictionary.LanguageCode(3), QString());
        QCOMPARE(dictionary.Translate("In the future, do not show this warning", 2),
                 QString("Vis ikke denne advarsel fremover"));
        QCOMPARE(dictionary.Translate("Delete patient %s including all examinations?", 2),
                 QString::fromUtf8("Slet patient %s inklusive alle undersøgelser?"));
    }

    void shippedFileTranslatesEveryTextToDanish() {
        TBvDictionary dictionary;
        dictionary.SetFileName(ShippedDictionary());
        // The Danish index comes from the file, not from a fixed number, so the languages in the
        // shipped file can be reordered.
        const int danish = dictionary.IndexOfLanguageCode("da/dk");
        QVERIFY(!dictionary.Texts().isEmpty());
        for (const QString& text : dictionary.Texts()) {
            // The text goes into the failure message, so a failed run names the caption that lacks
            // Danish.
            QVERIFY2(dictionary.HasTranslation(text, danish), qPrintable(text));
            // Placeholders survive the translation.
            QCOMPARE(dictionary.Translate(text, danish).count("%s"), text.count("%s"));
        }
    }

    // The rows run against SmallDictionary, whose language 2 is declared "DA/DK" while its entries
    // say "da/dk"; the "danish" row thus also shows that entry codes match without regard to case.
    void lookup_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("danish") << "Yes" << 2 << "Ja";
        QTest::newRow("english gb") << "Warning" << 1 << "Caution";
        // Language 0 is the primary language and returns the text unchanged, even if an entry were
        // present.
        QTest::newRow("primary never translated") << "Warning" << 0 << "Warning";
        QTest::newRow("no line for language") << "Yes" << 1 << "Yes";
        // An empty translation counts as none, so the original text comes back.
        QTest::newRow("empty translation") << "Empty" << 2 << "Empty";
        QTest::newRow("unknown text") << "Nothing like it" << 2 << "Nothing like it";
        QTest::newRow("case matters") << "yes" << 2 << "yes";
        QTest::newRow("language beyond the file") << "Yes" << 7 << "Yes";
        QTest::newRow("escapes") << "Two\rlines \"quoted\" \\ C:\\Temp\t." << 2 << "To\nlinjer";
    }
    void lookup() {
        QFETCH(QString, text);
        QFETCH(int, language);
        QFETCH(QString, expected);
        TBvDictionary dictionary;
        dictionary.LoadFromText(SmallDictionary, "test");
        QCOMPARE(dictionary.Translate(text, language), expected);
    }

    // A caption and its entry need not agree on the mnemonic; the
    // translation follows the caption.
    void mnemonics_data() {
        // Traces: "F&unctions" marks the u at index 1, and "Funktioner" also has u at index 1,
        // giving "F&unktioner". "&Delete" finds no d in "Slet", so the first letter takes the
        // mark. "Q" rows like "&Save" find no s in "Gem & luk", so the G is marked and the lone &
        // is doubled.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        QTest::newRow("entry as written") << "&Yes" << 2 << "&Ja";
        QTest::newRow("entry without: same letter") << "&Files" << 2 << "&Filer";
        QTest::newRow("same letter inside the word") << "F&unctions" << 2 << "F&unktioner";
        // The first e in "Kan udveksle ekstra" lies inside "udveksle"; the mark goes to the e that
        // starts a word.
        QTest::newRow("letter at a word start first") << "Can &exchange" << 2 << "Kan udveksle &ekstra";
        QTest::newRow("letter missing: first letter") << "&Delete" << 2 << "&Slet";
        // The caption's own letter is ignored because the entry "&Settings..." already carries a
        // mark, so its translation is used as written.
        QTest::newRow("entry with: taken") << "S&ettings..." << 2 << "&Indstillinger...";
        QTest::newRow("caption without, entry with") << "Settings..." << 2 << "Indstillinger...";
        // An exact entry without a mark wins over "&Stop", and having no translation it returns
        // the caption itself.
        QTest::newRow("caption without, exact entry with") << "Stop" << 2 << "Stop";
        QTest::newRow("ampersand in the translation") << "&Save" << 2 << "&Gem && luk";
        QTest::newRow("ampersand kept without mnemonic") << "Save" << 2 << "Gem & luk";
        QTest::newRow("double ampersand is no mnemonic") << "Salt && pepper" << 2 << "Salt && pepper";
        QTest::newRow("primary language untouched") << "&Files" << 0 << "&Files";
        QTest::newRow("no line for the language") << "&Files" << 1 << "&Files";
        QTest::newRow("unknown caption") << "&Nothing like it" << 2 << "&Nothing like it";
    }
    void mnemonics() {
        QFETCH(QString, text);
        QFETCH(int, language);
        QFETCH(QString, expected);
        TBvDictionary dictionary;
        // Only "&Yes", "&Settings..." and "&Stop" carry a mark in the file; the other rows reach
        // their entries by stripping the caption's mark.
        dictionary.LoadFromText(QStringLiteral("language 0 en/us \"English\"\n"
                                               "language 1 en/gb \"English (United Kingdom)\"\n"
                                               "language 2 da/dk \"Dansk\"\n"
                                               "text \"&Yes\"\nda/dk \"&Ja\"\n"
                                               "text \"Files\"\nda/dk \"Filer\"\n"
                                               "text \"Functions\"\nda/dk \"Funktioner\"\n"
                                               "text \"Can exchange\"\nda/dk \"Kan udveksle ekstra\"\n"
                                               "text \"Delete\"\nda/dk \"Slet\"\n"
                                               "text \"&Settings...\"\nda/dk \"&Indstillinger...\"\n"
                                               "text \"&Stop\"\nda/dk \"&Stands\"\n"
                                               "text \"Stop\"\n"
                                               "text \"Save\"\nda/dk \"Gem & luk\"\n"),
                                "test");
        QCOMPARE(dictionary.Translate(text, language), expected);
    }

    // Index counts positions in the shown text: in "R&&D &lab" the shown "R&D lab" has the l at 4.
    // An & before a blank or at the end marks nothing and is left in place.
    void mnemonicHelpers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("index");
        QTest::newRow("first letter") << "&Files" << "Files" << 0;
        QTest::newRow("inside") << "F&unctions" << "Functions" << 1;
        QTest::newRow("none") << "Files" << "Files" << -1;
        QTest::newRow("escaped before") << "R&&D &lab" << "R&D lab" << 4;
        QTest::newRow("blank after") << "Tom & Jerry" << "Tom & Jerry" << -1;
        QTest::newRow("at the end") << "End&" << "End&" << -1;
    }
    void mnemonicHelpers() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(int, index);
        QCOMPARE(TBvDictionary::StripMnemonic(text), shown);
        QCOMPARE(TBvDictionary::MnemonicIndex(text), index);
        // Only rows with a mark can be rebuilt, so WithMnemonic inverts StripMnemonic plus
        // MnemonicIndex.
        if (index >= 0)
            QCOMPARE(TBvDictionary::WithMnemonic(shown, index), text);
    }

    // Every mnemonic caption of the shipped file finds its entry with and
    // without the "&", and its Danish keeps one mnemonic.
    void shippedMnemonicsBothWays() {
        TBvDictionary dictionary;
        dictionary.SetFileName(ShippedDictionary());
        const int danish = dictionary.IndexOfLanguageCode("da/dk");
        int captions = 0;
        for (const QString& text : dictionary.Texts()) {
            // Captions without a mark are skipped; only marked ones are counted.
            if (TBvDictionary::MnemonicIndex(text) < 0)
                continue;
            ++captions;
            const QString translation = dictionary.Translate(text, danish);
            QVERIFY2(TBvDictionary::MnemonicIndex(translation) >= 0, qPrintable(translation));
            // Translating the caption without its mark must give the same words as the marked
            // translation with its mark removed.
            QCOMPARE(dictionary.Translate(TBvDictionary::StripMnemonic(text), danish),
                     TBvDictionary::StripMnemonic(translation));
        }
        // The count guards against the loop passing vacuously, for example if the shipped file
        // lost its marked captions.
        QVERIFY(captions > 20);
    }

    void currentLanguageNotifiesAfterChange() {
        TBvDictionary dictionary;
        dictionary.LoadFromText(SmallDictionary, "test");
        // Starting from language 1 makes the switch to 2 a real change.
        dictionary.SetCurrentLanguage(1);
        QStringList seen;
        QObject* sender = nullptr;
        dictionary.OnLanguageChange = [&](QObject* s) {
            sender = s;
            // The one-argument Translate uses the current language, so "Ja" shows that the
            // callback runs after the switch is stored.
            seen << dictionary.Translate("Yes");
        };
        int signals_ = 0;
        connect(&dictionary, &TBvDictionary::LanguageChanged, this, [&] { ++signals_; });
        dictionary.SetCurrentLanguage(2);
        QCOMPARE(dictionary.CurrentLanguage(), 2);
        QCOMPARE(seen, QStringList{"Ja"}); // already in the new language
        QCOMPARE(sender, &dictionary);
        // Setting the same language again must neither emit LanguageChanged nor call
        // OnLanguageChange, as the counts below check.
        dictionary.SetCurrentLanguage(2); // no change, no notice
        QCOMPARE(signals_, 1);
        QCOMPARE(seen.size(), 1);
    }

    void translateTextUsesMainDictionary() {
        // With no dictionary named "MainDictionary" alive, TranslateText returns its argument.
        QCOMPARE(TranslateText("Yes"), QString("Yes")); // no dictionary yet
        {
            TBvDictionary dictionary;
            dictionary.SetDictionaryName("MainDictionary");
            dictionary.LoadFromText(SmallDictionary, "test");
            dictionary.SetCurrentLanguage(2);
            QCOMPARE(TranslateText("Yes"), QString("Ja"));
            // Find matches names without regard to case, since "maindictionary" finds the
            // dictionary named "MainDictionary".
            QCOMPARE(TBvDictionary::Find("maindictionary"), &dictionary);
        }
        // Leaving the block destroys the dictionary, and it is no longer found, so TranslateText
        // falls back to the original text.
        QCOMPARE(TBvDictionary::Find("MainDictionary"), nullptr);
        QCOMPARE(TranslateText("Yes"), QString("Yes"));
    }

    void faultyFileIsRefusedWithItsLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("where");
        QTest::newRow("gap in numbers") << "language 0 en/us \"E\"\nlanguage 2 da/dk \"D\"" << "line 2";
        QTest::newRow("bad code") << "language 0 english \"E\"" << "line 1";
        QTest::newRow("unknown language") << "language 0 en/us \"E\"\ntext \"Yes\"\nsv/se \"Ja\"" << "line 3";
        QTest::newRow("primary as target") << "language 0 en/us \"E\"\ntext \"Yes\"\nen/us \"Y\"" << "line 3";
        QTest::newRow("open quote") << "language 0 en/us \"E\"\ntext \"Yes" << "line 2";
        QTest::newRow("twice") << "language 0 en/us \"E\"\ntext \"A\"\ntext \"A\"" << "line 3";
        QTest::newRow("translation first") << "language 0 en/us \"E\"\nen/us \"A\"" << "line 2";
        QTest::newRow("no languages") << "# nothing" << "line 1";
    }
    void faultyFileIsRefusedWithItsLine() {
        QFETCH(QString, text);
        QFETCH(QString, where);
        TBvDictionary dictionary;
        // A good dictionary is loaded first, so the final check can show that a failed load leaves
        // it intact.
        dictionary.LoadFromText(SmallDictionary, "good");
        try {
            dictionary.LoadFromText(text, "bad.mld");
            QFAIL("no error");
        } catch (const Exception& e) {
            QVERIFY2(e.Message().contains("bad.mld, " + where), qPrintable(e.Message()));
        }
        // The dictionary keeps what it had.
        QCOMPARE(dictionary.Translate("Yes", 2), QString("Ja"));
    }

    void windowsEditorsFileIsRead() {
        // Byte order mark and CR LF line ends, as a Windows editor saves it.
        const QByteArray file = "\xEF\xBB\xBFlanguage 0 en/us \"English\"\r\nlanguage 1 da/dk \"Dansk\"\r\n"
                                "text \"Yes\"\r\nda/dk \"Ja\"\r\n";
        TBvDictionary dictionary;
        // The text is decoded from UTF-8 before LoadFromText; the test expects the mark and the CR
        // before each LF not to disturb parsing.
        dictionary.LoadFromText(QString::fromUtf8(file), "windows");
        QCOMPARE(dictionary.Translate("Yes", 1), QString("Ja"));
    }

    // A dictionary saved in a Windows code page is refused with its file,
    // line and reason, never shown as "F\uFFFDdselsdato"; the one read
    // before stays.
    void fileNotInUtf8IsRefused_data() {
        // Columns count characters, not bytes: in row two the first two-byte UTF-8 letter takes
        // column 9, so the bad byte after "g " is at column 12, not 13.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("where");
        const QByteArray head = "language 0 en/us \"English\"\nlanguage 1 da/dk \"Dansk\"\n";
        QTest::newRow("Windows-1252") << head + "text \"Birth date\"\nda/dk \"F\xF8" "dselsdato\"\n" << "line 4: the text is not UTF-8 (column 9 holds the byte 0xf8)";
        QTest::newRow("after UTF-8 letters") << head + "text \"S\xC3\xB8g\"\nda/dk \"S\xC3\xB8g \xE6\"\n" << "line 4: the text is not UTF-8 (column 12 holds the byte 0xe6)";
    }
    void fileNotInUtf8IsRefused() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, where);
        // The bytes are written to a real file because the encoding check is made while
        // SetFileName reads it; the message must start with the full path.
        QTemporaryDir dir;
        const QString name = dir.filePath("Tavlo.mld");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        TBvDictionary dictionary;
        dictionary.LoadFromText(SmallDictionary, "good");
        try {
            dictionary.SetFileName(name);
            QFAIL("no error");
        } catch (const Exception& e) {
            QVERIFY2(e.Message().contains(name + ", " + where), qPrintable(e.Message()));
        }
        QCOMPARE(dictionary.Translate("Yes", 2), QString("Ja"));
    }

    void missingFileIsRefused() {
        TBvDictionary dictionary;
        // QVERIFY_THROWS_EXCEPTION needs the exception type exactly; a failed read leaves a
        // dictionary with one language.
        QVERIFY_THROWS_EXCEPTION(Exception, dictionary.SetFileName("/nonexistent/Tavlo.mld"));
        QCOMPARE(dictionary.LanguageCount(), 1); // the primary language only
    }
};
TAVLO_TEST(TestDictionary);

// Runs widget translation against a shared dictionary; the translator finds it through the name
// "MainDictionary".
class TestTranslator : public QObject {
    Q_OBJECT
    TBvDictionary* FDictionary = nullptr;
private slots:
    // Qt Test calls init before each case and cleanup after it, so every case gets a fresh
    // dictionary in language 0.
    void init() {
        FDictionary = new TBvDictionary;
        FDictionary->SetDictionaryName("MainDictionary");
        FDictionary->LoadFromText(SmallDictionary, "test");
    }
    // The delete also removes the name from lookup, so no case sees a dangling dictionary.
    void cleanup() { delete FDictionary; }

    void windowTreeFollowsTheLanguage() {
        QDialog window;
        window.setWindowTitle("Warning");
        auto* label = new QLabel("Warning", &window);
        auto* button = new QPushButton("Yes", &window);
        button->setToolTip("Warning");
        auto* group = new QGroupBox("Yes", &window);
        auto* check = new QCheckBox("Unknown text", group);
        auto* tabs = new QTabWidget(&window);
        tabs->addTab(new QWidget, "Yes");
        auto* action = new QAction("Warning", &window);
        // The translator is parented to the window and translates the whole tree under it: titles,
        // labels, tooltips, group titles, tab texts and actions.
        auto* translator = new TBvTranslator(&window);

        FDictionary->SetCurrentLanguage(2);
        translator->Translate();
        QCOMPARE(window.windowTitle(), QString("Advarsel"));
        QCOMPARE(label->text(), QString("Advarsel"));
        QCOMPARE(button->text(), QString("Ja"));
        QCOMPARE(button->toolTip(), QString("Advarsel"));
        QCOMPARE(group->title(), QString("Ja"));
        // Text with no entry stays as it is.
        QCOMPARE(check->text(), QString("Unknown text"));
        QCOMPARE(tabs->tabText(0), QString("Ja"));
        QCOMPARE(action->text(), QString("Advarsel"));

        // Back to another language: from the originals, not from the Danish.
        FDictionary->SetCurrentLanguage(1);
        translator->Translate();
        QCOMPARE(label->text(), QString("Caution"));
        QCOMPARE(button->text(), QString("Yes"));
        FDictionary->SetCurrentLanguage(0);
        translator->Translate();
        QCOMPARE(window.windowTitle(), QString("Warning"));
        QCOMPARE(tabs->tabText(0), QString("Yes"));
    }

    void textSetByTheProgramIsTheNewOriginal() {
        QLabel label("Yes");
        FDictionary->SetCurrentLanguage(2);
        TranslateWidgetTree(&label, FDictionary);
        QCOMPARE(label.text(), QString("Ja"));
        // Text set after a translation replaces the remembered original, so "Warning" is
        // translated next instead of a return to "Yes".
        label.setText("Warning");
        TranslateWidgetTree(&label, FDictionary);
        QCOMPARE(label.text(), QString("Advarsel"));
        FDictionary->SetCurrentLanguage(1);
        TranslateWidgetTree(&label, FDictionary);
        QCOMPARE(label.text(), QString("Caution"));
    }

    void pageNotebookKeepsItsPageNames() {
        QTabWidget notebook;
        notebook.addTab(new QLabel("Yes"), "Yes");
        // After SetPageNotebook the notebook's tab texts are left untranslated, while its pages
        // are still walked.
        SetPageNotebook(&notebook);
        FDictionary->SetCurrentLanguage(2);
        TranslateWidgetTree(&notebook, FDictionary);
        QCOMPARE(notebook.tabText(0), QString("Yes"));
        // What lies on its pages is translated as usual.
        QCOMPARE(qobject_cast<QLabel*>(notebook.widget(0))->text(), QString("Ja"));
    }

    void menusTabsAndButtonsKeepMnemonics() {
        // Reloading replaces the whole of SmallDictionary; the new file has only two languages, so
        // Danish is language 1 here.
        FDictionary->LoadFromText(QStringLiteral("language 0 en/us \"English\"\n"
                                                 "language 1 da/dk \"Dansk\"\n"
                                                 "text \"Files\"\nda/dk \"Filer\"\n"
                                                 "text \"&Search\"\nda/dk \"&Søg\"\n"
                                                 "text \"Query\"\nda/dk \"Søg\"\n"),
                                  "test");
        QWidget window;
        auto* menu = new QMenu("&Files", &window);
        auto* button = new QPushButton("&Search", &window);
        auto* tabs = new QTabWidget(&window);
        // "Q&uery" stripped finds "Query" → "Søg"; Søg has no u, so the mark goes to the first
        // letter, giving "&Søg".
        tabs->addTab(new QWidget, "Q&uery");
        FDictionary->SetCurrentLanguage(1);
        TranslateWidgetTree(&window, FDictionary);
        QCOMPARE(menu->title(), QString("&Filer"));
        QCOMPARE(button->text(), QString::fromUtf8("&Søg"));
        QCOMPARE(tabs->tabText(0), QString::fromUtf8("&Søg")); // no "u": the first letter
        // Returning to language 0 restores the originals, marks included, such as "Q&uery".
        FDictionary->SetCurrentLanguage(0);
        TranslateWidgetTree(&window, FDictionary);
        QCOMPARE(menu->title(), QString("&Files"));
        QCOMPARE(tabs->tabText(0), QString("Q&uery"));
    }

    void noDictionaryChangesNothing() {
        QLabel label("Yes");
        TBvTranslator translator(&label);
        // The translator looks up a name under which nothing is registered, so the label keeps its
        // text although the shared dictionary is set to Danish.
        translator.DictionaryName = "OtherDictionary";
        FDictionary->SetCurrentLanguage(2);
        translator.Translate();
        QCOMPARE(label.text(), QString("Yes"));
    }
};
// Registers the second test class, so the shared main runs both classes.
TAVLO_TEST(TestTranslator);

#include "tst_Dictionary.moc"
