#include "BvSettings.h"

#include "ScopeExit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QHash>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>
#include <memory>
#include <ctime>
#include <sys/stat.h>
#include <cctype>
#include <optional>
#include <vector>

namespace {
// A root file is read line by line and kept as its lines: a value the
// program writes replaces its own line only, every other line (comments,
// blank lines, values in the forms a person types) stays as it is. Sections
// are full key paths; a value line is "name"=kind:data with the kinds dword
// (hex digits), hex (bytes as hex digits, comma-separated) and quoted text.

QString QuoteText(const QString& text) {
    QString result = QStringLiteral("\"");
    for (QChar c : text) {
        switch (c.unicode()) {
        case '"': result += QStringLiteral("\\\""); break;
        case '\\': result += QStringLiteral("\\\\"); break;
        case '\n': result += QStringLiteral("\\n"); break;
        case '\r': result += QStringLiteral("\\r"); break;
        case '\t': result += QStringLiteral("\\t"); break;
        default: result += c;
        }
    }
    return result + '"';
}

// Reads a quoted text from `line` at `at`, leaving `at` after it.
bool UnquoteText(const QString& line, qsizetype& at, QString& text) {
    if (at >= line.size() || line.at(at) != '"')
        return false;
    text.clear();
    for (++at; at < line.size(); ++at) {
        QChar c = line.at(at);
        if (c == '"') {
            ++at;
            return true;
        }
        if (c == '\\') {
            if (++at >= line.size())
                return false;
            c = line.at(at);
            c = c == 'n' ? QChar('\n') : c == 'r' ? QChar('\r') : c == 't' ? QChar('\t') : c;
        }
        text += c;
    }
    return false;
}

bool IsHexDigits(const QString& text, qsizetype minimum, qsizetype maximum) {
    if (text.size() < minimum || text.size() > maximum)
        return false;
    for (QChar c : text)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 127)
            return false;
    return true;
}

const char* const ValueForms =
    "a value is written \"Name\"=dword:00000001 (an integer in hexadecimal digits), \"Name\"=hex:be,fe "
    "(bytes) or \"Name\"=\"text\"";

// The value of the data after "=", or the reason why it is none.
bool ParseData(const QString& data, QVariant& value, QString& reason) {
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        // A person writes "dword:1" as readily as the eight digits.
        const QString digits = data.mid(6).trimmed();
        if (!IsHexDigits(digits, 1, 8)) {
            reason = QStringLiteral("an integer is written dword: and 1 to 8 hexadecimal digits");
            return false;
        }
        value = static_cast<int>(digits.toUInt(nullptr, 16));
        return true;
    }
    if (data.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) {
        QByteArray bytes;
        for (const QString& part : data.mid(4).split(',', Qt::SkipEmptyParts)) {
            const QString digits = part.trimmed();
            if (!IsHexDigits(digits, 1, 2)) {
                reason = QStringLiteral("bytes are written hex: and two hexadecimal digits each, "
                                        "separated by commas");
                return false;
            }
            bytes.append(char(digits.toUInt(nullptr, 16)));
        }
        value = bytes;
        return true;
    }
    QString text;
    qsizetype at = 0;
    if (!UnquoteText(data, at, text) || at != data.size()) {
        reason = QLatin1String(ValueForms);
        return false;
    }
    value = text;
    return true;
}

QString DataText(const QVariant& value) {
    if (value.typeId() == QMetaType::Int)
        return QStringLiteral("dword:%1").arg(static_cast<uint>(value.toInt()), 8, 16, QChar('0'));
    if (value.typeId() == QMetaType::QByteArray) {
        QStringList bytes;
        for (char b : value.toByteArray())
            bytes << QStringLiteral("%1").arg(uchar(b), 2, 16, QChar('0'));
        return "hex:" + bytes.join(',');
    }
    return QuoteText(value.toString());
}

// Key paths compare without regard to case and to blanks around the parts.
QStringList KeyParts(const QString& path) {
    QStringList parts;
    for (const QString& part : path.split('\\', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts;
}

// `inner` is `outer` or lies beneath it.
bool StartsWithKey(const QStringList& inner, const QStringList& outer) {
    if (inner.size() < outer.size())
        return false;
    for (qsizetype i = 0; i < outer.size(); ++i)
        if (inner[i].compare(outer[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

bool SameKey(const QStringList& a, const QStringList& b) { return a.size() == b.size() && StartsWithKey(a, b); }

struct TRootLine {
    QString Text;          // as in the file
    bool IsSection = false;
    bool IsValue = false;
    QStringList Key;       // the section's path, or the path of the value's section
    QString Name;          // of a value
    QVariant Data;         // of a value
};

class TRootFile {
public:
    explicit TRootFile(QString fileName) : FFileName(std::move(fileName)) {}

    // Reads the file's bytes (none: a missing or unopenable file holds
    // nothing). A line that is no key, value or comment refuses the whole
    // file.
    void Parse(QByteArray bytes);
    // Writes the lines beside the file and moves them into place.
    bool Save();

    const QString& FileName() const { return FFileName; }
    const TRootLine* Value(const QStringList& key, const QString& name) const;
    bool HasKey(const QStringList& key) const;
    // `key` has a direct sub-key `name`.
    bool HasSubKey(const QStringList& key, const QString& name) const;
    bool HasValue(const QStringList& key, const QString& name) const { return Value(key, name); }
    // True when the line changed.
    bool SetValue(const QStringList& key, const QString& name, const QVariant& data);
    // Removes the sections of the key and beneath with their values; the
    // comments and blank lines among them stay.
    bool DeleteKey(const QStringList& key);

private:
    [[noreturn]] void Refuse(int line, const QString& reason) const;
    // The path in the spelling the file already uses for its leading parts.
    QStringList StoredSpelling(const QStringList& key) const;

    // The lines found by key and name without walking the file: a file of
    // twenty thousand lines is read once and each look-up stays cheap.
    void Reindex();
    static QString KeyId(const QStringList& key);
    static QString ValueId(const QStringList& key, const QString& name) {
        return KeyId(key) + QChar(0x1F) + name.toCaseFolded();
    }

    QString FFileName;
    std::vector<TRootLine> FLines;
    QHash<QString, size_t> FValues; // value id -> line
    QSet<QString> FKeys;            // every section and every key above one
    QByteArray FLineEnd = "\n";
    bool FByteOrderMark = false;
};

QString TRootFile::KeyId(const QStringList& key) {
    QString id;
    for (const QString& part : key)
        id += part.toCaseFolded() + QLatin1Char('\\');
    return id;
}

void TRootFile::Reindex() {
    FValues.clear();
    FKeys.clear();
    for (size_t i = 0; i < FLines.size(); ++i) {
        const TRootLine& line = FLines[i];
        if (line.IsValue)
            FValues.insert(ValueId(line.Key, line.Name), i);
        else if (line.IsSection)
            for (qsizetype n = 1; n <= line.Key.size(); ++n)
                FKeys.insert(KeyId(line.Key.mid(0, n)));
    }
}

void TRootFile::Refuse(int line, const QString& reason) const {
    throw ESettingsError(QStringLiteral("The settings file %1 cannot be read: line %2: %3. Correct or remove "
                                        "the line; the program does not change the file until then.")
                             .arg(QDir::toNativeSeparators(FFileName))
                             .arg(line)
                             .arg(reason));
}

void TRootFile::Parse(QByteArray bytes) {
    FLines.clear();
    FValues.clear();
    FKeys.clear();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        FByteOrderMark = true;
        bytes.remove(0, 3);
    }
    QList<QByteArray> rawLines = bytes.split('\n');
    if (!rawLines.isEmpty() && rawLines.last().isEmpty())
        rawLines.removeLast();
    if (!rawLines.isEmpty() && rawLines.first().endsWith('\r'))
        FLineEnd = "\r\n";
    QStringList section;
    bool inSection = false;
    for (qsizetype i = 0; i < rawLines.size(); ++i) {
        const int number = int(i + 1);
        QByteArray raw = rawLines[i];
        if (raw.endsWith('\r'))
            raw.chop(1);
        QStringDecoder decoder(QStringConverter::Utf8);
        TRootLine line;
        line.Text = decoder(raw);
        if (decoder.hasError())
            Refuse(number, QStringLiteral("the line is not UTF-8 text"));
        const QString text = line.Text.trimmed();
        if (text.isEmpty() || text.startsWith(';') || text.startsWith('#')) {
            line.Key = section;
        } else if (text.startsWith('[')) {
            if (!text.endsWith(']'))
                Refuse(number, QStringLiteral("a key line ends with \"]\""));
            section = KeyParts(text.mid(1, text.size() - 2));
            if (section.isEmpty())
                Refuse(number, QStringLiteral("the key line names no key"));
            inSection = true;
            line.IsSection = true;
            line.Key = section;
        } else {
            // "Name"=... or, as typed by hand, Name=...
            qsizetype at = 0;
            QString name;
            if (text.startsWith('"')) {
                if (!UnquoteText(text, at, name))
                    Refuse(number, QStringLiteral("the name has no closing double quote"));
                while (at < text.size() && text.at(at).isSpace())
                    ++at;
                if (at >= text.size() || text.at(at) != '=')
                    Refuse(number, QLatin1String(ValueForms));
            } else {
                at = text.indexOf('=');
                name = text.left(qMax(at, qsizetype(0))).trimmed();
                if (at <= 0 || name.isEmpty() || name.contains('"'))
                    Refuse(number, QLatin1String(ValueForms));
            }
            QString reason;
            if (!ParseData(text.mid(at + 1).trimmed(), line.Data, reason))
                Refuse(number, reason);
            if (!inSection)
                Refuse(number, QStringLiteral("a value stands before the first key line such as "
                                              "[Software\\Brovik\\Tavlo\\4.0]"));
            const auto given = FValues.constFind(ValueId(section, name));
            if (given != FValues.constEnd())
                Refuse(number, QStringLiteral("the value \"%1\" of this key is given in line %2 already")
                                   .arg(name)
                                   .arg(*given + 1));
            FValues.insert(ValueId(section, name), FLines.size());
            line.IsValue = true;
            line.Key = section;
            line.Name = name;
        }
        FLines.push_back(std::move(line));
    }
    Reindex();
}

constexpr QFileDevice::Permissions OwnFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions OwnFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The program's folder, and each folder above it that is missing, open to
// the user alone whatever the umask; folders that exist above it stay as
// they are.
bool MakeOwnFolder(const QString& path) {
    const QFileInfo info(path);
    if (!info.isDir()) {
        const QString parent = info.absolutePath();
        if (parent != info.absoluteFilePath() && !QFileInfo(parent).isDir() && !MakeOwnFolder(parent))
            return false;
        if (!QDir().mkdir(path, OwnFolder) && !QFileInfo(path).isDir())
            return false;
    }
    return QFile::setPermissions(path, OwnFolder);
}

bool TRootFile::Save() {
    if (!MakeOwnFolder(QFileInfo(FFileName).absolutePath()))
        return false;
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The settings are the user's alone: the file is never open to others,
    // not even while it is written.
    file.setPermissions(OwnFile);
    QByteArray bytes = FByteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const TRootLine& line : FLines)
        bytes += line.Text.toUtf8() + FLineEnd;
    if (file.write(bytes) != bytes.size() || !file.commit())
        return false;
    return QFile::setPermissions(FFileName, OwnFile);
}

const TRootLine* TRootFile::Value(const QStringList& key, const QString& name) const {
    const auto found = FValues.constFind(ValueId(key, name));
    return found == FValues.constEnd() ? nullptr : &FLines[*found];
}

bool TRootFile::HasKey(const QStringList& key) const { return FKeys.contains(KeyId(key)); }

bool TRootFile::HasSubKey(const QStringList& key, const QString& name) const {
    return HasKey(QStringList(key) << name);
}

QStringList TRootFile::StoredSpelling(const QStringList& key) const {
    QStringList result = key;
    qsizetype best = 0;
    for (const TRootLine& line : FLines) {
        if (!line.IsSection)
            continue;
        qsizetype common = 0;
        while (common < key.size() && common < line.Key.size()
               && key[common].compare(line.Key[common], Qt::CaseInsensitive) == 0)
            ++common;
        if (common > best) {
            best = common;
            for (qsizetype i = 0; i < common; ++i)
                result[i] = line.Key[i];
        }
    }
    return result;
}

bool TRootFile::SetValue(const QStringList& key, const QString& name, const QVariant& data) {
    if (const auto found = FValues.constFind(ValueId(key, name)); found != FValues.constEnd()) {
        TRootLine& line = FLines[*found];
        if (line.Data.typeId() == data.typeId() && line.Data == data)
            return false; // the person's own form of the same value stays
        line.Data = data;
        line.Text = QuoteText(line.Name) + '=' + DataText(data);
        return true;
    }
    const TScopeExit reindex([this] { Reindex(); });
    TRootLine value;
    value.IsValue = true;
    value.Key = StoredSpelling(key);
    value.Name = name;
    value.Data = data;
    value.Text = QuoteText(name) + '=' + DataText(data);
    // After the last value of the key's last section, else in a new section.
    std::optional<size_t> after;
    for (size_t i = 0; i < FLines.size(); ++i)
        if ((FLines[i].IsSection || FLines[i].IsValue) && SameKey(FLines[i].Key, key))
            after = i;
    if (after) {
        FLines.insert(FLines.begin() + qsizetype(*after) + 1, std::move(value));
        return true;
    }
    if (!FLines.empty() && !FLines.back().Text.trimmed().isEmpty())
        FLines.push_back(TRootLine());
    TRootLine section;
    section.IsSection = true;
    section.Key = value.Key;
    section.Text = '[' + value.Key.join('\\') + ']';
    FLines.push_back(std::move(section));
    FLines.push_back(std::move(value));
    return true;
}

bool TRootFile::DeleteKey(const QStringList& key) {
    const auto before = FLines.size();
    FLines.erase(std::remove_if(FLines.begin(), FLines.end(),
                                [&](const TRootLine& line) {
                                    return (line.IsSection || line.IsValue) && StartsWithKey(line.Key, key);
                                }),
                 FLines.end());
    Reindex();
    return FLines.size() != before;
}

// A file as it stands on disk: whoever changes it (the program, an editor,
// an administrator) changes its stamp.
struct TFileStamp {
    bool Exists = false;
    qint64 Size = 0;
    qint64 Modified = 0, Changed = 0; // nanoseconds
    quint64 Inode = 0, Device = 0;
    bool operator==(const TFileStamp&) const = default;
};

TFileStamp StampOf(const QString& fileName) {
    struct stat info {};
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0)
        return {};
    return {true,
            qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec,
            quint64(info.st_ino),
            quint64(info.st_dev)};
}

// Each file is read once and kept; it is read again only when it changed
// on disk. A file refused stays refused, with its reason, until it changes.
struct TKeptRoot {
    TFileStamp Stamp;
    QByteArray Bytes;
    std::shared_ptr<const TRootFile> File;
    QString Refusal;
    qint64 ReadAt = 0; // ns, the clock the file system stamps with
};

qint64 NowNs() {
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The file system stamps with a coarse clock: a file written again soon
// after it was read may keep its stamp. Such a file's bytes are compared as
// well; a file last changed well before it was read is known by its stamp.
bool Racy(const TKeptRoot& kept) {
    constexpr qint64 Tick = qint64(100) * 1000000;
    return kept.Stamp.Exists && qMax(kept.Stamp.Modified, kept.Stamp.Changed) >= kept.ReadAt - Tick;
}

QByteArray BytesOf(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QHash<QString, TKeptRoot>& KeptRoots() {
    static QHash<QString, TKeptRoot> roots;
    return roots;
}

int RootReads = 0;

std::shared_ptr<const TRootFile> KeptRoot(const QString& fileName) {
    const TFileStamp stamp = StampOf(fileName);
    TKeptRoot& kept = KeptRoots()[fileName];
    const bool fresh = !kept.File && kept.Refusal.isEmpty();
    QByteArray bytes;
    bool changed = fresh || !(kept.Stamp == stamp);
    if (!changed && Racy(kept)) {
        bytes = BytesOf(fileName);
        changed = bytes != kept.Bytes;
    }
    if (changed) {
        const qint64 readAt = NowNs();
        if (bytes.isNull())
            bytes = BytesOf(fileName);
        kept = TKeptRoot{stamp, bytes, nullptr, QString(), readAt};
        auto file = std::make_shared<TRootFile>(fileName);
        ++RootReads;
        try {
            file->Parse(bytes);
            kept.File = std::move(file);
        } catch (const ESettingsError& e) {
            kept.Refusal = e.Message();
        }
    }
    if (!kept.Refusal.isEmpty())
        throw ESettingsError(kept.Refusal);
    return kept.File;
}

// Writes a changed copy of the kept file; the copy is kept once it is on disk.
bool SaveRoot(TRootFile&& file) {
    const QString fileName = file.FileName();
    if (!file.Save()) {
        KeptRoots().remove(fileName);
        return false;
    }
    const qint64 readAt = NowNs();
    KeptRoots()[fileName] = TKeptRoot{StampOf(fileName), BytesOf(fileName),
                                      std::make_shared<const TRootFile>(std::move(file)), QString(), readAt};
    return true;
}

// The files of a root, the one the program writes first. The machine root
// reads beneath it the administrator's file for every user of the computer.
std::vector<std::shared_ptr<const TRootFile>> OpenRoot(bool user) {
    std::vector<std::shared_ptr<const TRootFile>> files;
    const QString own = TBvSettings::RootFileName(user);
    files.push_back(KeptRoot(own));
    if (!user) {
        const QString system = TBvSettings::SystemMachineFileName();
        if (QFileInfo(system).absoluteFilePath() != QFileInfo(own).absoluteFilePath())
            files.push_back(KeptRoot(system));
    }
    return files;
}
} // namespace

int TBvSettings::RootFileReads() { return RootReads; }

QString TBvSettings::RootFileName(bool user) {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
           + (user ? QStringLiteral("/User.ini") : QStringLiteral("/Machine.ini"));
}

QString TBvSettings::SystemMachineFileName() {
    QString folder = QStringLiteral("/etc/xdg");
    for (const QString& dir : qEnvironmentVariable("XDG_CONFIG_DIRS").split(':', Qt::SkipEmptyParts)) {
        folder = dir;
        break;
    }
    QString path = folder;
    for (const QString& name : {QCoreApplication::organizationName(), QCoreApplication::applicationName()})
        if (!name.isEmpty())
            path += '/' + name;
    return path + QStringLiteral("/Machine.ini");
}

QString TBvSettings::ProductPath() const {
    QString path = SectionName;
    for (const QString* part : {&ProducerName, &ProductName, &ProductVersion, &ProductSubName})
        if (!part->isEmpty())
            path += '\\' + *part;
    return path;
}

QString TBvSettings::KeyPath(const QString& subKey) const {
    QString key = subKey;
    while (key.startsWith('\\'))
        key.remove(0, 1);
    while (key.endsWith('\\'))
        key.chop(1);
    return key.isEmpty() ? ProductPath() : ProductPath() + '\\' + key;
}

QString TBvSettings::ValueFileName(const QString& subKey, const QString& name, bool user) const {
    const QStringList key = KeyParts(KeyPath(subKey));
    for (const auto& file : OpenRoot(user))
        if (file->HasValue(key, name))
            return file->FileName();
    return {};
}

bool TBvSettings::WriteValue(const QString& subKey, const QString& name, const QVariant& data, int kind,
                             int size, bool user) const {
    QVariant stored;
    switch (kind) {
    case skInteger: stored = data.toInt(); break;
    case skBool: stored = data.toBool() ? 1 : 0; break;
    case skString: stored = data.toString(); break;
    case skBytes: {
        QByteArray bytes = data.toByteArray().left(qMax(size, 0));
        bytes.append(qMax(size, 0) - bytes.size(), '\0');
        stored = bytes;
        break;
    }
    default: return false;
    }
    TRootFile file = *KeptRoot(RootFileName(user));
    // The same value already there: the file stays as it is.
    return !file.SetValue(KeyParts(KeyPath(subKey)), name, stored) || SaveRoot(std::move(file));
}

bool TBvSettings::ReadValue(const QString& subKey, const QString& name, QVariant& data, int kind, int size,
                            bool user) const {
    const QStringList key = KeyParts(KeyPath(subKey));
    const auto files = OpenRoot(user);
    const TRootLine* line = nullptr;
    for (const auto& file : files)
        if ((line = file->Value(key, name)))
            break;
    if (!line)
        return false;
    const QVariant& value = line->Data;
    switch (kind) {
    case skInteger:
    case skBool:
        if (value.typeId() != QMetaType::Int)
            return false;
        data = kind == skBool ? QVariant(value.toInt() != 0) : value;
        return true;
    case skString:
        if (value.typeId() != QMetaType::QString)
            return false;
        data = value;
        return true;
    case skBytes:
        if (value.typeId() != QMetaType::QByteArray || value.toByteArray().size() > size)
            return false;
        data = value;
        return true;
    default: return false;
    }
}

int TBvSettings::ReadInteger(const QString& subKey, const QString& name, int defaultValue, bool user) const {
    QVariant data;
    return ReadValue(subKey, name, data, skInteger, sizeof(qint32), user) ? data.toInt() : defaultValue;
}

bool TBvSettings::ReadBool(const QString& subKey, const QString& name, bool defaultValue, bool user) const {
    QVariant data;
    return ReadValue(subKey, name, data, skBool, sizeof(qint32), user) ? data.toBool() : defaultValue;
}

QString TBvSettings::ReadString(const QString& subKey, const QString& name, const QString& defaultValue,
                                bool user) const {
    QVariant data;
    return ReadValue(subKey, name, data, skString, 0, user) ? data.toString() : defaultValue;
}

QByteArray TBvSettings::ReadBytes(const QString& subKey, const QString& name, int size,
                                  const QByteArray& defaultValue, bool user) const {
    QVariant data;
    return ReadValue(subKey, name, data, skBytes, size, user) ? data.toByteArray() : defaultValue;
}

bool TBvSettings::WriteInteger(const QString& subKey, const QString& name, int value, bool user) const {
    return WriteValue(subKey, name, value, skInteger, sizeof(qint32), user);
}

bool TBvSettings::WriteBool(const QString& subKey, const QString& name, bool value, bool user) const {
    return WriteValue(subKey, name, value, skBool, sizeof(qint32), user);
}

bool TBvSettings::WriteString(const QString& subKey, const QString& name, const QString& value,
                              bool user) const {
    return WriteValue(subKey, name, value, skString, int(value.size()), user);
}

bool TBvSettings::WriteBytes(const QString& subKey, const QString& name, const QByteArray& value, int size,
                             bool user) const {
    return WriteValue(subKey, name, value, skBytes, size, user);
}

bool TBvSettings::KeyExists(const QString& subKey, const QString& name, bool user) const {
    const QStringList key = KeyParts(KeyPath(subKey));
    for (const auto& file : OpenRoot(user))
        if (file->HasSubKey(key, name))
            return true;
    return false;
}

bool TBvSettings::ValueExists(const QString& subKey, const QString& name, bool user) const {
    const QStringList key = KeyParts(KeyPath(subKey));
    for (const auto& file : OpenRoot(user))
        if (file->HasValue(key, name))
            return true;
    return false;
}

bool TBvSettings::DeleteKey(const QString& subKey, bool user) const {
    // Only the file the program writes: an administrator's values stay.
    TRootFile file = *KeptRoot(RootFileName(user));
    return file.DeleteKey(KeyParts(KeyPath(subKey))) && SaveRoot(std::move(file));
}
