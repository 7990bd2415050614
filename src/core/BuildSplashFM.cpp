/*
 * Builds the start-up splash windows, one per edition, over a shared base window. The base form
 * lays a full-size picture label under text labels. Each text label is made by AddLabel together
 * with a black shadow twin, and ShadowOf finds that twin again by name. SetLabelText shrinks each
 * text through FitSplashText and writes it to both labels. Caption rows are appended to
 * FCaptionRows and then AlignValues lines them up, so each subclass appends its rows before
 * calling it. A single-shot timer deletes the window, and ShowSplashForm skips all of it when the
 * debugging file exists.
 */
#include "BuildSplashFM.h"

#include "BuildServices.h"
#include "BvDictionary.h"
#include "FileVersion.h"
#include "MorlenSettings.h"
#include "MorlenTables.h"

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

namespace {
// Shadows sit this many pixels right of and below their label; AlignValues uses the same offset
// when it moves them.
constexpr int ShadowOffset = 2;
constexpr int TextLeft = 32;
constexpr int CaptionWidth = 150;
// The title and the text below it end before the pictures' heart and drop
// begin.
constexpr int TitleWidth = 290;
// The title stays on one line down to this size before it is broken.
constexpr int TitleOneLineDownTo = 20;
// The message stays above the pictures' bright line, which would cross it.
const QRect MessageBounds(TextLeft, 94, TitleWidth, 84);

} // namespace

TBuildSplashForm::TBuildSplashForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    InitCorePictures();
    setObjectName(QStringLiteral("SplashForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(SplashWidth, SplashHeight);
    // Centres on the primary screen's available area: for a 1920 x 1040 area, (959,519) -
    // (319,196) moves the window to (640,323). Without a screen the window stays where it was
    // placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The picture is created before any text label, so the labels created later are stacked above
    // it.
    Picture = new QLabel(this);
    Picture->setObjectName(QStringLiteral("Picture"));
    Picture->setGeometry(rect());
    Picture->setScaledContents(true);

    TitleLabel = AddLabel(QStringLiteral("TitleLabel"), QRect(TextLeft, 24, TitleWidth, 64), 28, true, true);
    VersionCaptionLabel = AddLabel(QStringLiteral("VersionCaptionLabel"), QRect(TextLeft, 318, CaptionWidth, 22), 10, false);
    VersionLabel = AddLabel(QStringLiteral("VersionLabel"), QRect(TextLeft + CaptionWidth, 318, 200, 22), 10, true);
    // This lookup depends on AddLabel having named the twin with the label's name plus "Shadow".
    TitleLabelShadow = ShadowOf(TitleLabel);
    // One line or two, centred on the designed line.
    for (QLabel* title : {TitleLabel, TitleLabelShadow})
        title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    VersionCaptionLabelShadow = ShadowOf(VersionCaptionLabel);
    VersionLabelShadow = ShadowOf(VersionLabel);
    // The caption text must be in place before AlignValues, which measures the width of that text.
    SetLabelText(VersionCaptionLabel, TranslateText(QStringLiteral("Version")));
    FCaptionRows << qMakePair(VersionCaptionLabel, VersionLabel);
    AlignValues();

    // Creation: the version, then the timer that ends the window.
    SetLabelText(VersionLabel, ShortVersion());
    CloseTimer = new QTimer(this);
    CloseTimer->setObjectName(QStringLiteral("CloseTimer"));
    CloseTimer->setInterval(CloseInterval);
    CloseTimer->setSingleShot(true);
    // The timer is a child of the form, so it goes when deleteLater destroys the form.
    connect(CloseTimer, &QTimer::timeout, this, &QObject::deleteLater);
    CloseTimer->start();
}

QLabel* TBuildSplashForm::AddLabel(const QString& name, const QRect& bounds, int pointSize, bool bold, bool wrap) {
    auto make = [&](const QString& objectName, const QRect& at, const QColor& color) {
        auto* label = new QLabel(this);
        label->setObjectName(objectName);
        label->setGeometry(at);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(wrap);
        label->setAlignment(Qt::AlignLeft | (wrap ? Qt::AlignTop : Qt::AlignVCenter));
        QFont font = label->font();
        font.setPointSize(pointSize);
        font.setBold(bold);
        label->setFont(font);
        // The design size is kept on the label, so each SetLabelText starts from it rather than
        // from a size an earlier text shrank it to.
        label->setProperty("DesignPointSize", pointSize);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
        return label;
    };
    // The shadow first, so that the label lies over it.
    make(name + QStringLiteral("Shadow"), bounds.translated(ShadowOffset, ShadowOffset), QColor(0, 0, 0, 170));
    // Only the white label is returned; callers reach the shadow through ShadowOf.
    return make(name, bounds, QColor(255, 255, 255));
}

QLabel* TBuildSplashForm::ShadowOf(const QLabel* label) const {
    // Returns null for a label that AddLabel did not create, such as Picture.
    return findChild<QLabel*>(label->objectName() + QStringLiteral("Shadow"), Qt::FindDirectChildrenOnly);
}

// Tries three stages in turn. With design 28 and oneLineDownTo 20, it first tries one line at 28
// down to 20, then wrapped text at 28 down to 7, and finally, at 7, drops trailing words.
TSplashText FitSplashText(const QString& text, const QFont& designFont, const QSize& box, bool wrap,
                          int oneLineDownTo) {
    auto fitsOneLine = [&](const QFont& font, const QString& shown) {
        const QFontMetrics metrics(font);
        // Ignores wrapping, so a title that fits here stays on a single line.
        return metrics.horizontalAdvance(shown) <= box.width() && metrics.height() <= box.height();
    };
    auto fits = [&](const QFont& font, const QString& shown) {
        const QFontMetrics metrics(font);
        if (!wrap)
            return metrics.horizontalAdvance(shown) <= box.width() && metrics.height() <= box.height();
        // Measured as the label lays it out: a word wider than the box
        // shows as a line wider than the box.
        const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), QWIDGETSIZE_MAX),
                                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
        return needed.width() <= box.width() && needed.height() <= box.height();
    };
    QFont font = designFont;
    // A design size below the minimum is raised to it, so every loop starts at 7 or more.
    const int designSize = qMax(designFont.pointSize(), SplashMinimumPointSize);
    // A short title reads better a little smaller on one line than broken.
    for (int size = designSize; wrap && oneLineDownTo > 0 && size >= qMax(oneLineDownTo, SplashMinimumPointSize);
         --size) {
        font.setPointSize(size);
        if (fitsOneLine(font, text))
            return {size, text};
    }
    for (int size = designSize; size >= SplashMinimumPointSize; --size) {
        font.setPointSize(size);
        if (fits(font, text))
            return {size, text};
    }
    // Even the smallest size leaves too much: whole words are shown up to
    // where they end, never a part of one.
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    while (!words.isEmpty()) {
        // The last word goes before the first test. "Alpha Beta Gamma" is therefore tried as
        // "Alpha Beta…", then "Alpha…", then "…", and the text comes back empty if even "…" does
        // not fit.
        words.removeLast();
        const QString shown = words.join(QLatin1Char(' ')) + QChar(0x2026);
        if (fits(font, shown))
            return {SplashMinimumPointSize, shown};
    }
    return {SplashMinimumPointSize, QString()};
}

void TBuildSplashForm::SetLabelText(QLabel* label, const QString& text) {
    // A country's title or message may be longer than the column beside
    // the picture: the label wraps between words and gives up font size,
    // never letters.
    QFont font = label->font();
    // Resets to the stored design size before fitting.
    font.setPointSize(label->property("DesignPointSize").toInt());
    const TSplashText fitted = FitSplashText(text, font, label->size(), label->wordWrap(),
                                             label == TitleLabel ? TitleOneLineDownTo : 0);
    font.setPointSize(fitted.PointSize);
    for (QLabel* each : {label, ShadowOf(label)}) {
        // Skips the null that ShadowOf returns for a label made without a shadow twin.
        if (!each)
            continue;
        each->setFont(font);
        each->setText(fitted.Text);
    }
}

void TBuildSplashForm::AlignValues() {
    int width = 0;
    for (const auto& row : FCaptionRows)
        width = qMax(width, row.first->fontMetrics().horizontalAdvance(row.first->text()));
    for (const auto& row : FCaptionRows) {
        QRect bounds = row.second->geometry();
        // With the widest caption at 60 pixels, every value starts at 32 + 60 + 12 = 104.
        bounds.moveLeft(TextLeft + width + 12);
        row.second->setGeometry(bounds);
        if (QLabel* shadow = ShadowOf(row.second))
            shadow->setGeometry(bounds.translated(ShadowOffset, ShadowOffset));
    }
}

// A resource that does not load gives a null pixmap, and the label shows nothing.
void TBuildSplashForm::SetPicture(const QString& resource) { Picture->setPixmap(QPixmap(resource)); }

TMlSplashForm::TMlSplashForm(QWidget* parent) : TBuildSplashForm(parent) {
    setObjectName(QStringLiteral("MlSplashForm"));
    SetPicture(QStringLiteral(":/core/pictures/SplashPrevention.png"));
    AcknowledgementsLabel = AddLabel(QStringLiteral("AcknowledgementsLabel"), MessageBounds, 11, false, true);
    AcknowledgementsLabelShadow = ShadowOf(AcknowledgementsLabel);
    UpdateLevelCaptionLabel =
        AddLabel(QStringLiteral("UpdateLevelCaptionLabel"), QRect(TextLeft, 344, CaptionWidth, 22), 10, false);
    UpdateLevelLabel =
        AddLabel(QStringLiteral("UpdateLevelLabel"), QRect(TextLeft + CaptionWidth, 344, 200, 22), 10, true);
    UpdateLevelCaptionLabelShadow = ShadowOf(UpdateLevelCaptionLabel);
    UpdateLevelLabelShadow = ShadowOf(UpdateLevelLabel);
    SetLabelText(UpdateLevelCaptionLabel, TranslateText(QStringLiteral("Update level")));
    // Runs AlignValues again, so both values line up after the wider of the two captions.
    FCaptionRows << qMakePair(UpdateLevelCaptionLabel, UpdateLevelLabel);
    AlignValues();

    TMlSettings* settings = BuildSettings();
    // A default language shorter than five characters is replaced by "en/gb" before the country
    // lookup.
    if (settings->DefaultLanguage().size() < 5)
        settings->SetDefaultLanguage(QStringLiteral("en/gb"));
    // The texts of the country of the user's language. The splash only
    // greets: without them it shows the picture and the version.
    TMlCountryTable Country;
    Country.SetName(QStringLiteral("Country"));
    try {
        Country.SetDatabaseName(QStringLiteral("ApplicationAlias"));
        Country.SetTableName(QStringLiteral("Country"));
        QString language = settings->DefaultLanguage();
        // Each single quote in the language is doubled so it stays inside the quoted filter value:
        // o'x becomes o''x.
        Country.SetFilter(QStringLiteral("ISOLanguage = '") + language.replace('\'', QStringLiteral("''")) + '\'');
        Country.SetFiltered(true);
        Country.Open();
        // With no matching country, the title and message keep whatever text they had before this
        // lookup.
        if (!Country.IsEmpty()) {
            SetLabelText(AcknowledgementsLabel, Country.FieldByName(QStringLiteral("SplashMessage"))->AsString());
            SetLabelText(TitleLabel, Country.FieldByName(QStringLiteral("Splash title"))->AsString());
        }
    } catch (const Exception&) {
    }
    // Runs whether or not Open threw, because the catch above swallows the exception.
    Country.Close();
    // Set after the lookup, so a failed lookup still shows the update level.
    SetLabelText(UpdateLevelLabel, BuildUpdateLevel());
}

namespace {
// The designed texts of the editions that have no country texts.
void SetEditionTexts(TBuildSplashForm* form, QLabel* subtitle, TEdition edition, const char* subtitleText) {
    // Being a free function, it can only reach the public TitleLabel and SetLabelText.
    form->SetLabelText(form->TitleLabel, EditionTitles(edition));
    form->SetLabelText(subtitle, TranslateText(QString::fromLatin1(subtitleText)));
}
} // namespace

TSdSplashForm::TSdSplashForm(QWidget* parent) : TBuildSplashForm(parent) {
    setObjectName(QStringLiteral("SdSplashForm"));
    SetPicture(QStringLiteral(":/core/pictures/SplashDiabetes.png"));
    SubtitleLabel = AddLabel(QStringLiteral("SubtitleLabel"), MessageBounds, 11, false, true);
    SubtitleLabelShadow = ShadowOf(SubtitleLabel);
    SetEditionTexts(this, SubtitleLabel, TEdition::Diabetes, "Cardiovascular risk estimation for people with diabetes");
}

TTvSplashForm::TTvSplashForm(QWidget* parent) : TBuildSplashForm(parent) {
    setObjectName(QStringLiteral("TvSplashForm"));
    SetPicture(QStringLiteral(":/core/pictures/SplashCombined.png"));
    SubtitleLabel = AddLabel(QStringLiteral("SubtitleLabel"), MessageBounds, 11, false, true);
    SubtitleLabelShadow = ShadowOf(SubtitleLabel);
    SetEditionTexts(this, SubtitleLabel, TEdition::Combined,
                    "Cardiovascular risk estimation with and without diabetes");
}

TBuildSplashForm* CreateSplashForm(TEdition edition) {
    switch (edition) {
    case TEdition::Prevention: return new TMlSplashForm;
    case TEdition::Diabetes: return new TSdSplashForm;
    // Combined breaks out of the switch, and so would any edition not listed, so both reach the
    // last return.
    case TEdition::Combined: break;
    }
    return new TTvSplashForm;
}

QString DebuggingFileName() {
    // Appends the name to the application's writable data folder.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Debugging.txt");
}

bool SplashSuppressed() { return QFile::exists(DebuggingFileName()); }

TBuildSplashForm* ShowSplashForm(TEdition edition) {
    // Callers must allow for the nullptr returned when the splash is suppressed.
    if (SplashSuppressed())
        return nullptr;
    TBuildSplashForm* splash = CreateSplashForm(edition);
    splash->show();
    // Paints at once, before the event loop runs, so the window shows during a busy start-up.
    splash->repaint();
    return splash;
}
