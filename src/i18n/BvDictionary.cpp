/*
 * Holds translation dictionaries. A static registry maps lower-cased names to instances; it does
 * not own them. SetFileName first checks, line by line, that a file is UTF-8. LoadFromText then
 * parses "language" and "text" entries and replaces FLanguages and FTexts only when the whole text
 * has parsed. FStripped maps each text without its mnemonic ampersand to one key, so Translate can
 * find an entry whose mnemonic differs and place a mnemonic in the translation. Language 0 is the
 * source language: it gets no translations, and Translate returns its text unchanged.
 * TranslateText uses the dictionary registered as "MainDictionary".
 */
#include "BvDictionary.h"

#include "Exceptions.h"

#include <QFile>
#include <QStringDecoder>
#include <QMap>

namespace {
QMap<QString, TBvDictionary*>& Registry() {
    static QMap<QString, TBvDictionary*> dictionaries;
    return dictionaries;
}

// Names are case-insensitive: "Main" and "main" share one slot, and a later dictionary that takes
// the name replaces the earlier one in the registry.
QString RegistryKey(const QString& name) { return name.toLower(); }

// Before a file is loaded, the list holds only this language 0.
TBvDictionary::TLanguage PrimaryEnglish() { return {"en", "us", "English"}; }

// One line of the file split into words; a quoted word keeps its blanks and
// takes the escapes \" \\ \n \r \t (any other backslash is a backslash).
struct TLineReader {
    QString Line;
    qsizetype At = 0;
    QString Error;

    void SkipBlanks() {
        while (At < Line.size() && Line.at(At).isSpace())
            ++At;
    }
    // '#' starts a comment only where a word would begin; inside a word, as in "a#b", it is just a
    // character.
    bool AtEnd() {
        SkipBlanks();
        return At >= Line.size() || Line.at(At) == '#';
    }
    QString Word() {
        SkipBlanks();
        const qsizetype start = At;
        while (At < Line.size() && !Line.at(At).isSpace())
            ++At;
        return Line.mid(start, At - start);
    }
    bool Quoted(QString& text) {
        SkipBlanks();
        if (At >= Line.size() || Line.at(At) != '"') {
            Error = QStringLiteral("a text in double quotes expected");
            return false;
        }
        text.clear();
        for (++At; At < Line.size(); ++At) {
            const QChar c = Line.at(At);
            if (c == '"') {
                ++At;
                return true;
            }
            // A backslash at the very end of the line is kept as a character; the loop then ends
            // without a closing quote, and the line is refused.
            if (c == '\\' && At + 1 < Line.size()) {
                const QChar next = Line.at(At + 1);
                const int escaped = next == '"' ? '"' : next == '\\' ? '\\' : next == 'n' ? '\n'
                                  : next == 'r' ? '\r' : next == 't' ? '\t' : 0;
                if (escaped) {
                    text += QChar(escaped);
                    ++At;
                    continue;
                }
            }
            text += c;
        }
        Error = QStringLiteral("closing double quote missing");
        return false;
    }
};
} // namespace

TBvDictionary::TBvDictionary(QObject* AOwner) : TComponent(AOwner) {
    FLanguages.append(PrimaryEnglish());
}

TBvDictionary::~TBvDictionary() {
    // The entry is removed only while it still points at this instance, so a later dictionary that
    // took the same name stays registered.
    if (!FDictionaryName.isEmpty() && Registry().value(RegistryKey(FDictionaryName)) == this)
        Registry().remove(RegistryKey(FDictionaryName));
}

void TBvDictionary::SetDictionaryName(const QString& name) {
    // As in the destructor, the old name is dropped only if it is this instance's. An empty name
    // leaves the dictionary unregistered.
    if (!FDictionaryName.isEmpty() && Registry().value(RegistryKey(FDictionaryName)) == this)
        Registry().remove(RegistryKey(FDictionaryName));
    FDictionaryName = name;
    if (!name.isEmpty())
        Registry().insert(RegistryKey(name), this);
}

TBvDictionary* TBvDictionary::Find(const QString& name) {
    return Registry().value(RegistryKey(name), nullptr);
}

void TBvDictionary::SetFileName(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot open the dictionary %1: %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // Text in another code page would show as "F\uFFFDdselsdato": refused
    // with the first line that is not UTF-8, and the byte where it fails.
    int lineNo = 1;
    qsizetype lineStart = 0;
    // at runs one past the end so that a last line without '\n' is checked too. Each line is
    // decoded on its own, so the error can name its line.
    for (qsizetype at = 0; at <= bytes.size(); ++at) {
        if (at < bytes.size() && bytes[at] != '\n')
            continue;
        const QByteArray line = bytes.mid(lineStart, at - lineStart);
        QStringDecoder decoder(QStringConverter::Utf8);
        const QString decoded = decoder(line);
        if (decoder.hasError()) {
            // Everything before the first replacement decoded well: its
            // UTF-8 length is where the bad byte stands.
            const qsizetype bad = qMax(decoded.indexOf(QChar(QChar::ReplacementCharacter)), qsizetype(0));
            const qsizetype byte = qMin(decoded.left(bad).toUtf8().size(), line.size() - 1);
            throw Exception(QStringLiteral("Error in the dictionary %1, line %2: the text is not UTF-8 (column %3 holds "
                                           "the byte 0x%4); save the file as UTF-8")
                                .arg(fileName)
                                .arg(lineNo)
                                .arg(bad + 1)
                                .arg(uchar(line.at(byte)), 2, 16, QLatin1Char('0')));
        }
        ++lineNo;
        lineStart = at + 1;
    }
    // FFileName is set only after a successful load, so a refused file leaves the name and the
    // texts as they were.
    LoadFromText(QString::fromUtf8(bytes), fileName);
    FFileName = fileName;
}

void TBvDictionary::LoadFromText(const QString& text, const QString& source) {
    QVector<TLanguage> languages;
    QHash<QString, QStringList> texts;
    QString current;
    bool inText = false;
    // Editors on some systems start a UTF-8 file with a byte order mark.
    const QStringList lines = (text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text).split('\n');
    // fail throws, so the first error ends the parse. The members are assigned only after the
    // loop, so a failed parse changes nothing.
    auto fail = [&](int lineNo, const QString& why) {
        throw Exception(QStringLiteral("Error in the dictionary %1, line %2: %3").arg(source).arg(lineNo).arg(why));
    };
    for (int index = 0; index < lines.size(); ++index) {
        const int lineNo = index + 1;
        TLineReader reader;
        reader.Line = lines.at(index);
        if (reader.Line.endsWith('\r'))
            reader.Line.chop(1);
        if (reader.AtEnd())
            continue;
        const QString word = reader.Word();
        if (word == QLatin1String("language")) {
            if (!texts.isEmpty())
                fail(lineNo, QStringLiteral("languages must come before the texts"));
            bool ok = false;
            // Languages must be numbered from 0 in order: the first is 0, the next 1, and so on.
            const int number = reader.Word().toInt(&ok);
            if (!ok || number != languages.size())
                fail(lineNo, QStringLiteral("language number %1 expected").arg(languages.size()));
            // The code is stored lower-case, so "EN/GB" becomes "en" and "gb".
            const QStringList codes = reader.Word().toLower().split('/');
            if (codes.size() != 2 || codes.at(0).size() != 2 || codes.at(1).size() != 2)
                fail(lineNo, QStringLiteral("a code such as en/gb expected"));
            TLanguage language{codes.at(0), codes.at(1), {}};
            if (!reader.Quoted(language.Name))
                fail(lineNo, reader.Error);
            for (const TLanguage& other : languages)
                if (other.Language == language.Language && other.Country == language.Country)
                    fail(lineNo, QStringLiteral("the code %1/%2 is given twice").arg(language.Language, language.Country));
            languages.append(language);
        } else if (word == QLatin1String("text")) {
            if (languages.isEmpty())
                fail(lineNo, QStringLiteral("language 0 must come first"));
            if (!reader.Quoted(current))
                fail(lineNo, reader.Error);
            if (texts.contains(current))
                fail(lineNo, QStringLiteral("the text \"%1\" is given twice").arg(current));
            // A new entry gets one empty slot per language. Slot 0 always stays empty, because
            // lines for language 0 are refused below.
            texts.insert(current, QStringList(languages.size()));
            inText = true;
        } else {
            // A translation line belongs to the most recent "text".
            if (!inText)
                fail(lineNo, QStringLiteral("\"language\" or \"text\" expected"));
            int number = -1;
            for (int i = 0; i < languages.size(); ++i)
                if (word.compare(languages.at(i).Language + '/' + languages.at(i).Country, Qt::CaseInsensitive) == 0)
                    number = i;
            // number < 1 means an unknown code (-1) or language 0. If one text lists the same code
            // twice, the later line overwrites the earlier.
            if (number < 1)
                fail(lineNo, QStringLiteral("\"%1\" is not a language of the dictionary").arg(word));
            QString translation;
            if (!reader.Quoted(translation))
                fail(lineNo, reader.Error);
            texts[current][number] = translation;
        }
        // After each entry, only blanks or a '#' comment may follow on the line.
        if (!reader.AtEnd())
            fail(lineNo, QStringLiteral("unexpected text after the entry"));
    }
    // An empty file, or one with only comments, fails with the line count as its line number.
    if (languages.isEmpty())
        fail(int(lines.size()), QStringLiteral("no languages"));
    FLanguages = languages;
    FTexts = texts;
    FStripped.clear();
    // Example: "Save" and "&Save" both strip to "Save", and "&Save" wins because it has a
    // mnemonic. Between "&Save" and "Sa&ve", "&Save" wins because '&' sorts before 'S'.
    for (auto it = FTexts.cbegin(); it != FTexts.cend(); ++it) {
        const QString stripped = StripMnemonic(it.key());
        const auto found = FStripped.constFind(stripped);
        // Deterministic whatever the hash order: a mnemonic wins, then the
        // smaller text.
        const bool better = found == FStripped.constEnd() ||
                            (MnemonicIndex(it.key()) >= 0) > (MnemonicIndex(*found) >= 0) ||
                            ((MnemonicIndex(it.key()) >= 0) == (MnemonicIndex(*found) >= 0) && it.key() < *found);
        if (better)
            FStripped.insert(stripped, it.key());
    }
}

QString TBvDictionary::LanguageCode(int language) const {
    // An index out of range gives an empty code, which IndexOfLanguageCode never matches for a
    // real code.
    if (language < 0 || language >= FLanguages.size())
        return {};
    return FLanguages.at(language).Language + '/' + FLanguages.at(language).Country;
}

QString TBvDictionary::LanguageName(int language) const {
    if (language < 0 || language >= FLanguages.size())
        return {};
    return FLanguages.at(language).Name;
}

int TBvDictionary::IndexOfLanguageCode(const QString& code) const {
    for (int i = 0; i < FLanguages.size(); ++i)
        if (LanguageCode(i).compare(code, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TBvDictionary::SetCurrentLanguage(int language) {
    // A call with the current language emits nothing. A new value fires the callback first, then
    // the Qt signal. The value is not range-checked here; Translate returns the text unchanged for
    // any out-of-range language.
    if (language == FCurrentLanguage)
        return;
    FCurrentLanguage = language;
    if (OnLanguageChange)
        OnLanguageChange(this);
    emit LanguageChanged();
}

bool TBvDictionary::HasTranslation(const QString& text, int language) const {
    const auto found = FTexts.constFind(text);
    // Language 0 never counts as translated, and an empty slot counts as untranslated.
    return language > 0 && found != FTexts.constEnd() && language < found->size() && !found->at(language).isEmpty();
}

// "&File" becomes "File" and "A && B" becomes "A & B". An '&' before a blank, or at the end, is
// kept.
QString TBvDictionary::StripMnemonic(const QString& text) {
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size() && !text.at(i + 1).isSpace())
            ++i; // "&&" keeps one, "&x" keeps x
        shown += text.at(i);
    }
    return shown;
}

// Returns the position in the shown text. For "A&&B&c" the shown text is "A&Bc" and the result is
// 3, the 'c'. A text whose only ampersands are "&&" gives -1.
int TBvDictionary::MnemonicIndex(const QString& text) {
    int shown = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++shown) {
        if (text.at(i) != QLatin1Char('&') || i + 1 >= text.size() || text.at(i + 1).isSpace())
            continue;
        if (text.at(i + 1) != QLatin1Char('&'))
            return shown;
        ++i;
    }
    return -1;
}

// Doubles every '&' of the shown text and puts one '&' before the character at index.
// WithMnemonic("Save", 2) gives "Sa&ve"; an index of -1 only doubles the ampersands.
QString TBvDictionary::WithMnemonic(const QString& shown, int index) {
    QString text;
    text.reserve(shown.size() + 2);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (i == index)
            text += QLatin1Char('&');
        if (shown.at(i) == QLatin1Char('&'))
            text += QLatin1Char('&');
        text += shown.at(i);
    }
    return text;
}

// The exact key is tried first; otherwise the lookup goes through the stripped text, so "Sa&ve"
// finds the entry of "&Save".
const QStringList* TBvDictionary::FindEntry(const QString& text) const {
    if (const auto exact = FTexts.constFind(text); exact != FTexts.constEnd())
        return &*exact;
    const auto other = FStripped.constFind(StripMnemonic(text));
    if (other == FStripped.constEnd())
        return nullptr;
    const auto entry = FTexts.constFind(*other);
    return entry == FTexts.constEnd() ? nullptr : &*entry;
}

namespace {
// Where a translation without a mnemonic gets one: the caption's letter at
// a word start, else anywhere, else the first letter or digit.
int MnemonicPlace(const QString& shown, QChar letter) {
    // Letters are compared case-folded. A word start is the first character, or one after a
    // non-letter, non-digit. In "Open file", 'F' gives 5.
    int anywhere = -1;
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i).toCaseFolded() != letter.toCaseFolded())
            continue;
        if (i == 0 || !shown.at(i - 1).isLetterOrNumber())
            return i;
        if (anywhere < 0)
            anywhere = i;
    }
    if (anywhere >= 0)
        return anywhere;
    for (int i = 0; i < shown.size(); ++i)
        if (shown.at(i).isLetterOrNumber())
            return i;
    return -1;
}
} // namespace

QString TBvDictionary::Translate(const QString& text, int language) const {
    if (language <= 0 || language >= FLanguages.size())
        return text;
    // An exact entry with a translation is returned exactly as written, even if its mnemonic
    // differs from the source text's.
    if (HasTranslation(text, language))
        return FTexts.value(text).at(language);
    const QStringList* entry = FindEntry(text);
    // If the exact entry has no translation in this language, FindEntry returns that same entry,
    // and the text comes back untranslated.
    if (!entry || language >= entry->size() || entry->at(language).isEmpty())
        return text;
    const QString& translation = entry->at(language);
    const int mnemonic = MnemonicIndex(text);
    // A source without a mnemonic gets none in its translation: the translation's own '&' is
    // removed.
    if (mnemonic < 0)
        return StripMnemonic(translation);
    if (MnemonicIndex(translation) >= 0)
        return translation;
    const QString shown = StripMnemonic(translation);
    // The mnemonic letter comes from the source: for "Sa&ve", mnemonic is 2 and the letter is 'v'.
    // A place of -1 happens only when the translation has no letter or digit, and then the
    // translation is returned as it is.
    const int place = MnemonicPlace(shown, StripMnemonic(text).at(mnemonic));
    return place < 0 ? translation : WithMnemonic(shown, place);
}

QString TranslateText(const QString& text) {
    // Without a registered "MainDictionary", every text stays untranslated.
    const TBvDictionary* dictionary = TBvDictionary::Find(QStringLiteral("MainDictionary"));
    return dictionary ? dictionary->Translate(text) : text;
}
