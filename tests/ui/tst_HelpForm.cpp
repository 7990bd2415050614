// The help window: F1 on the work window shows the user guide installed
// beside the executable, in the program's language, with its pictures; the
// chapters are gathered from the files of the language's folder, so a
// chapter added as a file appears in its place.

#include "ModalAnswer.h"
#include "TestGrab.h"
#include "TestMain.h"
#include "tst_WorkFormFixture.h"

#include "BvDictionary.h"
#include "Exceptions.h"
#include "TvHelpFM.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>

namespace {
void WriteFile(const QString& fileName, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(fileName));
    file.write(bytes);
}

// A copy of the installed guide, to add chapters to.
void CopyGuide(const QString& from, const QString& to) {
    QDir source(from);
    QDir().mkpath(to);
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            CopyGuide(entry.filePath(), to + '/' + entry.fileName());
        else
            QVERIFY(QFile::copy(entry.filePath(), to + '/' + entry.fileName()));
    }
}

QStringList TopTitles(const TTvHelpForm* help) {
    QStringList titles;
    for (int i = 0; i < help->ContentsTree->topLevelItemCount(); ++i)
        titles << help->ContentsTree->topLevelItem(i)->text(0);
    return titles;
}
} // namespace

class TestHelpForm : public QObject {
    Q_OBJECT
    TWorkFixture F;

private slots:
    void initTestCase() { F.Start("HelpFormSeed"); }
    void init() { F.Reset(); }
    void cleanup() { F.Close(); }
    void cleanupTestCase() { F.Stop(); }

    // F1 as a doctor presses it, in each language of the program.
    void f1ShowsGuide_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("chapters"); // the first titles, in order
        QTest::newRow("English") << "en/gb" << "en"
                                 << QStringList{"A consultation", "Finding a patient", "Settings",
                                                "What the risk model covers"};
        QTest::newRow("Danish") << "da/dk" << "da"
                                << QStringList{"En konsultation", "Find en patient", "Indstillinger",
                                               "Hvad risikomodellen dækker"};
    }
    void f1ShowsGuide() {
        QFETCH(QString, language);
        QFETCH(QString, folder);
        QFETCH(QStringList, chapters);
        TTvWorkForm* form = F.Open(language);
        QVERIFY(!form->findChild<TTvHelpForm*>());

        QTest::keyClick(form, Qt::Key_F1);
        auto* help = form->findChild<TTvHelpForm*>();
        QVERIFY2(help, "F1 opened no help window");
        QVERIFY(help->isVisible());
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QCOMPARE(help->Language(), folder);
        QVERIFY(help->windowTitle().startsWith(TranslateText("Help") + " - "));

        // The chapters of the language, in the order of their numbers, as
        // the table of contents lists them; each from the language's folder.
        QCOMPARE(TopTitles(help).mid(0, chapters.size()), chapters);
        int previous = 0;
        for (const TGuideChapter& chapter : help->ShownChapters()) {
            QVERIFY(chapter.Number > previous);
            previous = chapter.Number;
            QCOMPARE(QFileInfo(chapter.FileName).dir().dirName(), folder);
        }
        QVERIFY2(help->ContentsTree->topLevelItem(0)->childCount() > 0, "sections are not listed");
        QVERIFY(help->GuideBrowser->toPlainText().contains(chapters.last()));

        // Every picture the chapters name is loaded.
        const QStringList pictures = help->PictureNames();
        QVERIFY(!pictures.isEmpty());
        QVERIFY2(help->MissingPictures().isEmpty(), qPrintable(help->MissingPictures().join(", ")));
        const QImage first =
            help->GuideBrowser->document()->resource(QTextDocument::ImageResource, QUrl(pictures.first())).value<QImage>();
        QVERIFY(!first.isNull());
        // Pictures fit the text's width: no sideways scrolling to see one.
        Settle();
        QCOMPARE(help->GuideBrowser->horizontalScrollBar()->maximum(), 0);

        // A click on a chapter of the contents brings its heading to the top.
        QTreeWidgetItem* last = help->ContentsTree->topLevelItem(chapters.size() - 1);
        help->ContentsTree->scrollToItem(last);
        QTest::mouseClick(help->ContentsTree->viewport(), Qt::LeftButton, {},
                          help->ContentsTree->visualItemRect(last).center());
        Settle();
        QVERIFY(help->GuideBrowser->verticalScrollBar()->value() > 0);
        QCOMPARE(help->ContentsTree->currentItem(), last);
        GrabWindow(help, "help-models-" + folder);
        // Scrolling back marks the chapter being read.
        help->GuideBrowser->verticalScrollBar()->setValue(0);
        Settle();
        QCOMPARE(help->ContentsTree->currentItem(), help->ContentsTree->topLevelItem(0));
        GrabWindow(help, "help-" + folder);

        // F1 again brings the same window to the front.
        help->hide();
        QApplication::setActiveWindow(form);
        QTest::keyClick(form, Qt::Key_F1);
        QCOMPARE(form->findChildren<TTvHelpForm*>().size(), 1);
        QVERIFY(help->isVisible());
    }

    // The guide is gathered from the files of the language's folder.
    void chapterFiles_data() {
        QTest::addColumn<QString>("file");     // below the guide's root
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");    // listed as; empty: not listed
        QTest::addColumn<QString>("after");    // the chapter it follows
        QTest::newRow("Danish chapter") << "da/37-extra.md" << QByteArray("# Ekstra kapitel\n\n## Et afsnit\n\nTekst.\n")
                                        << "Ekstra kapitel" << "Hvad risikomodellen dækker";
        QTest::newRow("English only, shown in Danish")
            << "en/15-only-english.md" << QByteArray("# Only in English\n\nText.\n") << "Only in English"
            << "En konsultation";
        QTest::newRow("not a chapter file") << "da/notes.md" << QByteArray("# Notes\n") << "" << "";
        QTest::newRow("not UTF-8") << "da/38-latin1.md" << QByteArray("# F\xF8" "dsel\n") << "38-latin1"
                                   << "Hvad risikomodellen dækker";
    }
    void chapterFiles() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, after);
        QTemporaryDir dir;
        const QString root = dir.path() + "/guide";
        CopyGuide(TTvHelpForm::DefaultGuideRoot(), root);
        WriteFile(root + '/' + file, bytes);

        TTvWorkForm* form = F.Open("da/dk");
        TTvHelpForm* help = ShowHelpWindow(form, root);
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        const QStringList titles = TopTitles(help);
        QVERIFY(titles.contains("En konsultation"));
        if (title.isEmpty()) {
            QVERIFY(!titles.contains("Notes"));
            return;
        }
        QCOMPARE(titles.indexOf(title), titles.indexOf(after) + 1);
        if (file.endsWith("latin1.md"))
            QVERIFY2(help->GuideBrowser->toPlainText().contains("38-latin1.md"), "the unreadable file is not named");
    }

    // The search page finds what the guide's examples say it finds; the
    // guide's pictures of it are taken here.
    void searchAsTheGuideSays_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<QStringList>("found");
        const QStringList jen{"Jensen", "Jenssen"};
        QTest::newRow("Jen.. en") << "en/gb" << "Jen.." << "" << jen;
        QTest::newRow("Jen.. da") << "da/dk" << "Jen.." << "" << jen;
        QTest::newRow("whole name") << "en/gb" << "Jensen" << "" << QStringList{"Jensen"};
        QTest::newRow("part of a name") << "en/gb" << "Jen" << "" << QStringList{};
        QTest::newRow("ending") << "en/gb" << "..sen" << "" << QStringList{"Halvorsen", "Hansen", "Jensen", "Jenssen"};
        QTest::newRow("inside") << "da/dk" << "H..sen" << "" << QStringList{"Halvorsen", "Hansen"};
        QTest::newRow("small letters") << "da/dk" << "jensen" << "" << QStringList{"Jensen"};
        QTest::newRow("two-digit year") << "da/dk" << "" << "150361" << QStringList{"Hansen", "Jensen"};
    }
    void searchAsTheGuideSays() {
        QFETCH(QString, language);
        QFETCH(QString, lastName);
        QFETCH(QString, birthDate);
        QFETCH(QStringList, found);
        TPatientRows rows = F.Reset();
        rows.Patient(1, EncodeDate(1961, 3, 15), "1234", "Karen", "Jensen");
        rows.Patient(2, EncodeDate(1955, 6, 2), "2345", "Ole", "Jenssen");
        rows.Patient(3, EncodeDate(2061, 3, 15), "3456", "Bo", "Hansen");
        rows.Patient(4, EncodeDate(1970, 1, 9), "4567", "Eva", "Halvorsen");
        rows.Patient(5, EncodeDate(1948, 11, 30), "5678", "Niels", "Berg");
        TTvWorkForm* form = F.Open(language);
        form->resize(1000, 560);
        form->SelectPageCode(1);
        Settle();
        QTest::keyClicks(form->QueryLastNameEdit, lastName);
        form->QueryBirthDateEdit->setFocus();
        form->QueryBirthDateEdit->setCursorPosition(0);
        QTest::keyClicks(form->QueryBirthDateEdit, birthDate);
        // A search that finds nobody says so in a box of its own.
        TModalAnswer notice;
        QTest::mouseClick(form->SearchButton, Qt::LeftButton);
        Settle();
        QCOMPARE(notice.Shown, found.isEmpty());
        QVERIFY2(F.Errors.isEmpty(), qPrintable(F.Errors.join('\n')));
        QStringList names;
        if (form->Query->Active())
            for (form->Query->First(); !form->Query->Eof(); form->Query->Next())
                names << form->Query->FieldByName("Last name")->AsString();
        names.sort();
        QCOMPARE(names, found);
        if (lastName == "Jen..") {
            form->Query->First();
            Settle();
            GrabWindow(form, "search-" + language.left(2));
        }
    }

    // A guide without a chapter is named, not shown empty.
    void missingGuide() {
        QTemporaryDir dir;
        WriteFile(dir.path() + "/guide/en/readme.txt", "no chapters");
        TTvWorkForm* form = F.Open();
        QString message;
        try {
            ShowHelpWindow(form, dir.path() + "/guide");
        } catch (const Exception& e) {
            message = e.Message();
        }
        QVERIFY2(message.contains(QDir::toNativeSeparators(dir.path() + "/guide/en")), qPrintable(message));
        QVERIFY(!form->findChild<TTvHelpForm*>());
    }
};

TAVLO_TEST(TestHelpForm);

#include "tst_HelpForm.moc"
