#pragma once
// The help window: the user guide beside the executable (guide/<language>/
// NN-topic.md, one Markdown file per chapter, pictures in guide/pictures/),
// every chapter of the language gathered in the order of its number, with
// the chapters and their sections as a table of contents beside the text.
// A chapter the language lacks is shown from the English guide, so a
// chapter added in English only is not missing from another language.

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTextBrowser;
class QUrl;
class QTreeWidget;
class QTreeWidgetItem;
class QSplitter;

// One chapter file of the guide: its order number, file and title.
struct TGuideChapter {
    int Number = 0;
    QString FileName;
    QString Title;
};

class TTvHelpForm : public QWidget {
    Q_OBJECT
public:
    explicit TTvHelpForm(QWidget* parent = nullptr);

    QSplitter* Splitter = nullptr;
    QTreeWidget* ContentsTree = nullptr;
    QTextBrowser* GuideBrowser = nullptr;

    // The installed guide's folder: "guide" in the installation's data folder.
    static QString DefaultGuideRoot();
    // The guide's language folder for a dictionary language code such as
    // "da/dk": its first part ("da").
    static QString GuideLanguage(const QString& languageCode);
    // The chapters of the language under root in the order of their numbers,
    // a missing number taken from the English folder. Empty when there is
    // none in either.
    static QList<TGuideChapter> Chapters(const QString& root, const QString& language);

    // Shows the guide of the language (a dictionary language code) from
    // root; raises an error naming the folder when it holds no chapter.
    void ShowGuide(const QString& root, const QString& languageCode);
    QString Root() const { return FRoot; }
    QString Language() const { return FLanguage; }
    // The chapters shown, in order.
    const QList<TGuideChapter>& ShownChapters() const { return FChapters; }
    // Scrolls the text so the block (a heading of the contents) stands at
    // the top.
    void ShowBlock(int blockNumber);
    // The pictures of the guide shown, by the name the chapter gives, and
    // the names that could not be loaded.
    QStringList PictureNames() const;
    QStringList MissingPictures() const { return FMissingPictures; }

    // Texts this window adds to the dictionary.
    static const char* const HelpCaption;
    static const char* const ContentsCaption;
    static const char* const MissingGuideText;
    static const char* const UnreadableChapterText;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadPictures();
    void FitPictures();
    void FillContents();
    void OpenLink(const QUrl& url);
    void FollowScroll(int top);
    QStringList FMissingPictures;
    QHash<QString, QImage> FPictures; // as read, by the name the chapter gives
    int FFitWidth = -1;
    QString FRoot;
    QString FLanguage;
    QList<TGuideChapter> FChapters;
};

// The owner's help window, created at the first call, showing the guide in
// the program's current language, brought to the front.
TTvHelpForm* ShowHelpWindow(QWidget* owner, const QString& root = TTvHelpForm::DefaultGuideRoot());
