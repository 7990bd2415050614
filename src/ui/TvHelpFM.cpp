/*
 * Shows the user guide in its own window: each chapter is a markdown file named NN-topic.md in a
 * language folder under a root, and English fills the numbers the language lacks. ShowGuide joins
 * the chapters into one markdown document in the browser, loads the pictures beside them as
 * document resources and scales them to the text width, then fills the contents tree from the
 * headings. Each tree item keeps its heading's block number: clicking an item scrolls to that
 * block, and scrolling marks the item being read. Refitting on a resize starts only once ShowGuide
 * has filled FChapters. Chapter links jump within the document, and web or mail links open outside
 * it.
 */
#include "TvHelpFM.h"

#include "BuildMediatorDM.h"
#include "BvDictionary.h"
#include "BvUtils.h"
#include "Exceptions.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <cmath>
#include <memory>
#include <QMap>
#include <QRegularExpression>
#include <QEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// These texts pass through TranslateText before they are shown; FormatText fills each %s with a
// native path.
const char* const TTvHelpForm::HelpCaption = "Help";
const char* const TTvHelpForm::ContentsCaption = "Contents";
const char* const TTvHelpForm::MissingGuideText = "The user guide is missing: there is no chapter in %s.";
const char* const TTvHelpForm::UnreadableChapterText = "This chapter cannot be shown: %s is not UTF-8 text.";

namespace {
// Folder "en" is both the fallback for missing chapter numbers and the language used for an empty
// code.
const QString EnglishGuide = QStringLiteral("en");

// A chapter file is named NN-topic.md, NN its two-digit order number.
const QRegularExpression& ChapterName() {
    // "03-Setup.md" and "03-setup.MD" match with capture "03"; "3-setup.md" and "03-.md" do not.
    static const QRegularExpression name(QStringLiteral("^(\\d\\d)-.+\\.md$"), QRegularExpression::CaseInsensitiveOption);
    return name;
}

// The chapter's text, or an empty text and false when it is not UTF-8.
bool ReadChapter(const QString& fileName, QString& text) {
    // When the file cannot be opened, the text is left as passed in; Chapters passes an empty one,
    // so the title falls back to the file name.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The whole file is decoded at once, so any invalid sequence anywhere rejects the chapter.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(file.readAll());
    if (decoder.hasError()) {
        text.clear();
        return false;
    }
    // A leading byte order mark is dropped so a "# " title on the first line is still recognised.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
}

// "# Setup" on the first line gives "Setup"; a first line such as "## Setup" or plain text gives
// the file's base name, e.g. "03-setup".
QString TitleOf(const QString& text, const QString& fileName) {
    const QString first = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (first.startsWith(QLatin1String("# ")))
        return first.mid(2).trimmed();
    return QFileInfo(fileName).completeBaseName();
}

// The width a picture may take in the text: the browser's less its margins.
int AvailableWidth(const QTextBrowser* browser) {
    // A viewport 600 wide with margin 4 gives 600 - 8 - 24 = 568; the result never falls below 80.
    return std::max(80, browser->viewport()->width() - 2 * int(browser->document()->documentMargin()) - 24);
}
} // namespace

// The form is a top-level window owned by its parent and is only hidden when closed, so
// ShowHelpWindow can find it again as a child.
TTvHelpForm::TTvHelpForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpForm"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    ContentsTree = new QTreeWidget(Splitter);
    ContentsTree->setObjectName(QStringLiteral("ContentsTree"));
    ContentsTree->setColumnCount(1);
    ContentsTree->header()->setVisible(true);
    GuideBrowser = new QTextBrowser(Splitter);
    GuideBrowser->setObjectName(QStringLiteral("GuideBrowser"));
    // Links are followed here: a chapter file scrolls to that chapter, an
    // address on the web opens in the desktop's browser.
    GuideBrowser->setOpenLinks(false);
    Splitter->addWidget(ContentsTree);
    Splitter->addWidget(GuideBrowser);
    // The contents tree keeps its width and the text takes any growth of the window.
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);
    Splitter->setSizes({240, 760});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Splitter);
    resize(1000, 720);

    // Both a click and keyboard activation scroll to the block number stored in the item.
    connect(ContentsTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowBlock(item->data(0, Qt::UserRole).toInt()); });
    connect(ContentsTree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ShowBlock(item->data(0, Qt::UserRole).toInt()); });
    connect(GuideBrowser, &QTextBrowser::anchorClicked, this, &TTvHelpForm::OpenLink);
    connect(GuideBrowser->verticalScrollBar(), &QScrollBar::valueChanged, this, &TTvHelpForm::FollowScroll);
    // The viewport's resize events refit the pictures through eventFilter.
    GuideBrowser->viewport()->installEventFilter(this);
}

QString TTvHelpForm::DefaultGuideRoot() { return ApplicationDirectory() + QStringLiteral("guide"); }

QString TTvHelpForm::GuideLanguage(const QString& languageCode) {
    // "de/DE" gives "de"; the part before '/' is trimmed and lowered, and an empty code gives
    // "en".
    const QString language = languageCode.section(QLatin1Char('/'), 0, 0).trimmed().toLower();
    return language.isEmpty() ? EnglishGuide : language;
}

QList<TGuideChapter> TTvHelpForm::Chapters(const QString& root, const QString& language) {
    // The language's own chapters win; English fills the numbers it lacks.
    QMap<int, TGuideChapter> chapters;
    QStringList folders{language};
    if (language != EnglishGuide)
        folders << EnglishGuide;
    for (const QString& folder : folders) {
        const QDir dir(root + QLatin1Char('/') + folder);
        // Names come sorted, and files that cannot be read are not listed.
        const QStringList names = dir.entryList({QStringLiteral("*.md")}, QDir::Files | QDir::Readable, QDir::Name);
        for (const QString& name : names) {
            const QRegularExpressionMatch match = ChapterName().match(name);
            if (!match.hasMatch())
                continue;
            const int number = match.captured(1).toInt();
            // The first folder's chapter wins for a number: with de holding 01 and 03 and en
            // holding 01 to 03, 02 comes from en. Within one folder, the name sorted first wins.
            if (chapters.contains(number))
                continue;
            TGuideChapter chapter;
            chapter.Number = number;
            chapter.FileName = dir.filePath(name);
            QString text;
            // A failed read is not reported here; the title then comes from the file name, and
            // ShowGuide reports the failure in the text.
            ReadChapter(chapter.FileName, text);
            chapter.Title = TitleOf(text, name);
            chapters.insert(number, chapter);
        }
    }
    // The map's values come out in ascending chapter number.
    return chapters.values();
}

void TTvHelpForm::ShowGuide(const QString& root, const QString& languageCode) {
    const QString language = GuideLanguage(languageCode);
    const QList<TGuideChapter> chapters = Chapters(root, language);
    // Nothing is changed before this check, so a guide already shown stays as it was.
    if (chapters.isEmpty())
        throw Exception(FormatText(TranslateText(QLatin1String(MissingGuideText)),
                                   {QDir::toNativeSeparators(root + QLatin1Char('/') + language)}));
    FRoot = root;
    FLanguage = language;
    FChapters = chapters;

    QString markdown;
    for (const TGuideChapter& chapter : chapters) {
        QString text;
        // An unreadable chapter keeps its place and its heading in the contents, with an italic
        // note instead of its text.
        if (!ReadChapter(chapter.FileName, text))
            text = QStringLiteral("# ") + chapter.Title + QStringLiteral("\n\n*") +
                   FormatText(TranslateText(QLatin1String(UnreadableChapterText)),
                              {QDir::toNativeSeparators(chapter.FileName)}) +
                   QStringLiteral("*\n");
        markdown += text;
        // A chapter ends its last paragraph, list or table before the next.
        markdown += QStringLiteral("\n\n");
    }
    GuideBrowser->document()->clear();
    GuideBrowser->setMarkdown(markdown);
    // Pictures are looked up only after the markdown has been parsed into image fragments. Setting
    // FFitWidth to -1 forces a fit even when the width equals the last fit's.
    LoadPictures();
    FFitWidth = -1;
    FitPictures();
    FillContents();
    setWindowTitle(TranslateText(QLatin1String(HelpCaption)) + QStringLiteral(" - ") + ApplicationTitle());
    ContentsTree->setHeaderLabel(TranslateText(QLatin1String(ContentsCaption)));
    // A newly shown guide always starts at its top.
    GuideBrowser->verticalScrollBar()->setValue(0);
}

void TTvHelpForm::LoadPictures() {
    // The pictures are looked up beside the chapters (the language's folder,
    // then the English one, for chapters taken from there) and put into the
    // document, so each is read once and its size is known for fitting.
    FMissingPictures.clear();
    FPictures.clear();
    QTextDocument* document = GuideBrowser->document();
    // Both folders are always tried; for English the same folder is simply tried twice.
    const QStringList folders{FRoot + QLatin1Char('/') + FLanguage, FRoot + QLatin1Char('/') + EnglishGuide};
    for (const QString& name : PictureNames()) {
        QImage image;
        const QUrl url(name);
        // Only relative names are looked up; an absolute URL is never loaded and counts as
        // missing.
        if (url.isRelative())
            for (const QString& folder : folders) {
                const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
                // The first folder whose file exists and loads as an image wins.
                if (QFileInfo(path).isFile() && image.load(path))
                    break;
            }
        if (image.isNull()) {
            // A missing picture is recorded and gets no resource, and FitPictures skips it.
            FMissingPictures << name;
        } else {
            FPictures.insert(name, image);
            document->addResource(QTextDocument::ImageResource, url, image);
        }
    }
}

// Each image name is listed once, in the order of its first appearance.
QStringList TTvHelpForm::PictureNames() const {
    QStringList names;
    for (QTextBlock block = GuideBrowser->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat()) {
                const QString name = fragment.charFormat().toImageFormat().name();
                if (!names.contains(name))
                    names << name;
            }
        }
    return names;
}

void TTvHelpForm::FitPictures() {
    // Screenshots are wider than a narrow window: each is shown at its own
    // width or the text's, whichever is smaller, keeping its proportions.
    const int available = AvailableWidth(GuideBrowser);
    // A resize that leaves the width unchanged costs nothing.
    if (available == FFitWidth)
        return;
    FFitWidth = available;
    QTextDocument* document = GuideBrowser->document();
    // Positions are collected before any format is changed, so setting formats does not disturb
    // the fragments being walked.
    QList<std::pair<int, int>> ranges; // position, length of each picture
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                ranges.append({fragment.position(), fragment.length()});
        }
    // Resizing pictures moves the text, so the reading position is saved and set again afterwards.
    const int scroll = GuideBrowser->verticalScrollBar()->value();
    for (const auto& [position, length] : ranges) {
        QTextCursor cursor(document);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        QTextImageFormat format = cursor.charFormat().toImageFormat();
        // When the range as a whole has no image format, the format of its first character is
        // used.
        if (!format.isValid()) {
            cursor.setPosition(position);
            cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
            format = cursor.charFormat().toImageFormat();
        }
        // Scaling always starts from the original in FPictures, never from a resource replaced by
        // an earlier fit.
        const QImage image = FPictures.value(format.name());
        if (image.isNull())
            continue;
        // A 1200x800 picture in 568 of width is shown 568 wide and round(800 * 568 / 1200) = 379
        // high.
        const int width = std::min(image.width(), available);
        const int height = int(std::lround(double(image.height()) * width / image.width()));
        // Scaled smoothly once here: the text drawn scales a picture
        // pixel by pixel. Drawn sharp on a screen of any pixel ratio.
        const qreal ratio = std::max<qreal>(1, GuideBrowser->devicePixelRatioF());
        // The original is reused when it already fits and the ratio is 1.
        QImage shown = width < image.width() || ratio > 1
                           ? image.scaled(QSize(int(width * ratio), int(height * ratio)), Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation)
                           : image;
        shown.setDevicePixelRatio(ratio);
        document->addResource(QTextDocument::ImageResource, QUrl(format.name()), shown);
        format.setWidth(width);
        format.setHeight(height);
        cursor.setCharFormat(format);
    }
    GuideBrowser->verticalScrollBar()->setValue(scroll);
}

// Only level-1 and level-2 headings become items; a level-2 heading before any level-1 one becomes
// a top-level item.
void TTvHelpForm::FillContents() {
    ContentsTree->clear();
    QTreeWidgetItem* chapter = nullptr;
    for (QTextBlock block = GuideBrowser->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level < 1 || level > 2)
            continue;
        QTreeWidgetItem* item = nullptr;
        if (level == 1 || !chapter)
            item = chapter = new QTreeWidgetItem(ContentsTree);
        else
            item = new QTreeWidgetItem(chapter);
        item->setText(0, block.text().trimmed());
        item->setData(0, Qt::UserRole, block.blockNumber());
    }
    // Every chapter starts collapsed, with the first one current.
    ContentsTree->collapseAll();
    if (ContentsTree->topLevelItemCount() > 0)
        ContentsTree->setCurrentItem(ContentsTree->topLevelItem(0));
}

void TTvHelpForm::ShowBlock(int blockNumber) {
    const QTextBlock block = GuideBrowser->document()->findBlockByNumber(blockNumber);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    // The entry chosen stays marked, also where the text's end keeps its
    // heading from reaching the top.
    const QSignalBlocker quiet(GuideBrowser->verticalScrollBar());
    GuideBrowser->setTextCursor(cursor);
    const QRectF rect = GuideBrowser->document()->documentLayout()->blockBoundingRect(block);
    // The value is clamped to the scroll bar's maximum, which is why a heading near the end can
    // stay below the top.
    GuideBrowser->verticalScrollBar()->setValue(int(rect.top()));
    GuideBrowser->viewport()->update();
}

void TTvHelpForm::FollowScroll(int top) {
    // The contents mark the section being read: the last heading at or
    // above the top of the text.
    QTextDocument* document = GuideBrowser->document();
    QTreeWidgetItem* reading = nullptr;
    // Items are walked in tree order, which is document order because FillContents adds them block
    // by block. The walk stops at the first heading below the top.
    for (QTreeWidgetItemIterator it(ContentsTree); *it; ++it) {
        const QTextBlock block = document->findBlockByNumber((*it)->data(0, Qt::UserRole).toInt());
        // A heading up to 4 pixels below the top still counts as reached: at a top of 100, a
        // heading at 103 is marked.
        if (!block.isValid() || document->documentLayout()->blockBoundingRect(block).top() > top + 4)
            break;
        reading = *it;
    }
    if (reading && reading != ContentsTree->currentItem()) {
        // The tree's signals are held while only the mark moves.
        const QSignalBlocker quiet(ContentsTree);
        ContentsTree->setCurrentItem(reading);
    }
}

void TTvHelpForm::OpenLink(const QUrl& url) {
    // Only the file name of a relative link counts, so "../de/02-start.md#x" gives "02-start.md",
    // whichever folder it names.
    const QString file = url.isRelative() ? QFileInfo(url.path()).fileName() : QString();
    if (!file.isEmpty()) {
        // A link to another chapter's file: that chapter's heading.
        // A link to another chapter's file (NN-topic.md, any language's
        // name for it): that chapter's heading.
        const QRegularExpressionMatch match = ChapterName().match(file);
        // A relative link that names no chapter file does nothing.
        if (!match.hasMatch())
            return;
        const int number = match.captured(1).toInt();
        // The chapter's heading is found by comparing its title with the top-level items' texts;
        // when two chapters share a title, the first such item wins, and a number with no chapter
        // does nothing.
        for (const TGuideChapter& chapter : FChapters)
            if (chapter.Number == number)
                for (int i = 0; i < ContentsTree->topLevelItemCount(); ++i)
                    if (ContentsTree->topLevelItem(i)->text(0) == chapter.Title) {
                        ShowBlock(ContentsTree->topLevelItem(i)->data(0, Qt::UserRole).toInt());
                        return;
                    }
        return;
    }
    // Links of any other scheme are ignored.
    if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
        url.scheme() == QLatin1String("mailto"))
        QDesktopServices::openUrl(url);
}

bool TTvHelpForm::eventFilter(QObject* watched, QEvent* event) {
    // The text's width changes with the window and with the splitter.
    if (watched == GuideBrowser->viewport() && event->type() == QEvent::Resize && !FChapters.isEmpty())
        FitPictures();
    return QWidget::eventFilter(watched, event);
}

TTvHelpForm* ShowHelpWindow(QWidget* owner, const QString& root) {
    // Only a form that is a direct child of the owner is reused; without an owner a new form is
    // always made.
    auto* form = owner ? owner->findChild<TTvHelpForm*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    const QString language = TTvHelpForm::GuideLanguage(CurrentLanguageCode());
    if (!form) {
        // A guide that cannot be shown leaves no window behind.
        auto created = std::make_unique<TTvHelpForm>(owner);
        created->ShowGuide(root, CurrentLanguageCode());
        form = created.release();
    } else if (form->Root() != root || form->Language() != language) {
        form->ShowGuide(root, CurrentLanguageCode());
    }
    // Showing, raising and activating bring an existing window to the front too.
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}
