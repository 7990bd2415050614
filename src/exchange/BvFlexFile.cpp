/*
 * Reads and writes text files of fixed-width records, one record per CR LF line, where several
 * record types share a file and each type has a scheme of fields. Open builds the schemes from
 * SchemeData or SchemeList, checks them, creates one TFlexField per scheme field, builds the
 * code-page tables, then opens and locks the file. Navigation reads one line into FBody and
 * validates it in full; each TFlexField reads and writes its slice of FBody by position. Append or
 * Edit change FBody, and Post encodes it, ciphers it when a key is set and writes it back.
 * Failures go through Fail, which throws EFlexFileError.
 */
#include "BvFlexFile.h"

#include "CodePages.h"
#include "Conversions.h"
#include "DataSet.h"
#include "RecordCipher.h"

#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Every scheme names its type field this way; the characters under it in a line choose the scheme
// that reads the line.
const QString RecordTypeName = QStringLiteral("Record type");
// A record longer than this is no exchange record: a scheme asking for more
// is refused before a buffer of its size is made.
constexpr int MaxRecordLength = 65536;

// Only trailing blanks go; leading blanks stay, so right-aligned numbers keep them and ParseNumber
// skips them.
QString TrimRight(const QString& text) {
    int end = int(text.size());
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// The n-th item (from 1) of a scheme line: the text before the n-th semicolon.
QString Item(const QString& line, int n) { return line.section(QLatin1Char(';'), n - 1, n - 1); }

double Power10(int n) {
    double p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// A number field's text: blanks, an optional minus and digits; false otherwise.
bool ParseNumber(const QString& text, int decimals, double& value) {
    // Decimals are implied, not written: '  -1234' with 2 decimals gives -12.34. Blanks are
    // allowed only before the sign; a point, a plus or a lone minus fails.
    int i = 0;
    const int size = int(text.size());
    while (i < size && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < size && text.at(i) == QLatin1Char('-')) {
        negative = true;
        ++i;
    }
    if (i >= size)
        return false;
    double digits = 0;
    for (; i < size; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        digits = digits * 10 + (c.unicode() - '0');
    }
    value = digits / Power10(decimals);
    if (negative)
        value = -value;
    return true;
}

struct TDateParts {
    int YearAt = -1, YearLength = 0, MonthAt = -1, DayAt = -1;
};

// Letters are matched without case and their offsets in the format serve as offsets in the text,
// so a date must have the format's exact shape; example 'DD.MM.YYYY' puts the day at 0, the month
// at 3 and a four-digit year at 6. YYYY wins over YY.
TDateParts DatePartsOf(const QString& format) {
    const QString upper = format.toUpper();
    TDateParts parts;
    parts.YearAt = int(upper.indexOf(QLatin1String("YYYY")));
    parts.YearLength = 4;
    if (parts.YearAt < 0) {
        parts.YearAt = int(upper.indexOf(QLatin1String("YY")));
        parts.YearLength = 2;
    }
    parts.MonthAt = int(upper.indexOf(QLatin1String("MM")));
    parts.DayAt = int(upper.indexOf(QLatin1String("DD")));
    return parts;
}

bool ReadDigits(const QString& text, int at, int length, int& value) {
    // A part missing from the format (offset -1) or running past the text fails.
    if (at < 0 || at + length > text.size())
        return false;
    value = 0;
    for (int i = at; i < at + length; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    return true;
}

bool ParseDate(const QString& text, const QString& format, TDateTime& value) {
    const TDateParts parts = DatePartsOf(format);
    int year = 0, month = 0, day = 0;
    if (!ReadDigits(text, parts.YearAt, parts.YearLength, year) || !ReadDigits(text, parts.MonthAt, 2, month)
        || !ReadDigits(text, parts.DayAt, 2, day))
        return false;
    if (parts.YearLength == 2)
        year += (QDate::currentDate().year() / 100) * 100;
    return TryEncodeDate(year, month, day, value);
}

QString Printable(QChar c) {
    // Control characters are shown by code, such as #9 for a tab; others are quoted.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return QStringLiteral("#%1").arg(c.unicode());
    return QStringLiteral("'%1'").arg(c);
}

} // namespace

// ---------------------------------------------------------------- schemes

TFlexSchemeField::TFlexSchemeField(TFlexScheme* scheme, int fieldNumber, const QString& name, QChar type,
                                   int position, int length, int decimals)
    : Scheme(scheme), FieldNumber(fieldNumber), Name(name), Type(type), Position(position), Length(length),
      Decimals(decimals) {}

TFlexSchemeField* TFlexScheme::FieldByName(const QString& name) const {
    for (const auto& field : Fields)
        if (field->Name == name)
            return field.get();
    return nullptr;
}

TFlexSchemeField* TFlexScheme::AddField(int fieldNumber, const QString& name, QChar type, int position, int length,
                                        int decimals) {
    // Owner is the schemes list and its Owner the file, whose Fail throws, so a duplicate stops
    // the load.
    if (FieldByName(name))
        Owner->Owner->Fail(QStringLiteral("Duplicate field name: %1.%2").arg(RecordType, name));
    Fields.push_back(std::make_unique<TFlexSchemeField>(this, fieldNumber, name, type, position, length, decimals));
    // TotalLength is the sum of the field lengths, not the furthest position; CheckSchemes relies
    // on that.
    if (length > 0)
        TotalLength += length;
    return Fields.back().get();
}

TFlexScheme* TFlexSchemes::SchemeOf(const QString& recordType) const {
    for (const auto& scheme : Schemes)
        if (scheme->RecordType == recordType)
            return scheme.get();
    return nullptr;
}

// ---------------------------------------------------------------- fields

TFlexField::TFlexField(TBvFlexFile* file, TFlexSchemeField* def, int index)
    : FFile(file), FDef(def), FIndex(index), FName(def->Scheme->RecordType + QLatin1Char('.') + def->Name) {}

QString TFlexField::Raw() const {
    if (!FFile->Active() || FFile->FBody.isEmpty()
        || (FFile->FState == TFlexState::Browse && (FFile->FEof || FFile->FOffset < 0)))
        return QString();
    // The record type field reads in every record; any other field compares the start of its
    // scheme's type, cut to the current type's length, with that type and reads empty on a
    // difference.
    if (FDef->Name != RecordTypeName) {
        const QString type = FFile->RecordTypeOf();
        if (FDef->Scheme->RecordType.left(type.size()) != type)
            return QString();
    }
    // Positions count from 1; the body is padded to the longest record, so a slice inside the
    // scheme stays inside the string.
    return TrimRight(FFile->FBody.mid(FDef->Position - 1, FDef->Length));
}

bool TFlexField::IsNull() const { return Raw().isEmpty(); }

QVariant TFlexField::Value() const {
    const QString raw = Raw();
    // An all-blank field is null whatever its type.
    if (raw.isEmpty())
        return QVariant();
    switch (FDef->Type.unicode()) {
    case 'N': {
        double value = 0;
        if (!ParseNumber(raw, FDef->Decimals, value))
            FFile->FailRecord(FName, QStringLiteral("'%1' is not a number").arg(raw));
        return value;
    }
    case 'D': {
        TDateTime value = 0;
        if (!ParseDate(raw, FFile->DateFormat, value))
            FFile->FailRecord(FName, QStringLiteral("'%1' is not a date of the form %2").arg(raw, FFile->DateFormat));
        return value;
    }
    case 'L': {
        // Only the first character counts: 'Yes' is true, 'no' is false, any other letter fails.
        const QChar c = raw.at(0).toUpper();
        if (c == QLatin1Char('T') || c == QLatin1Char('Y'))
            return true;
        if (c == QLatin1Char('F') || c == QLatin1Char('N'))
            return false;
        // FailRecord always throws, so this case never returns the raw text.
        FFile->FailRecord(FName, QStringLiteral("'%1' is not a logical value").arg(raw));
    }
    default: return raw;
    }
}

QString TFlexField::AsString() const {
    const QVariant value = Value();
    if (!value.isValid())
        return QString();
    switch (FDef->Type.unicode()) {
    case 'N': return FloatToStr(value.toDouble());
    case 'D': return DateToStr(value.toDouble());
    case 'L': return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return value.toString();
    }
}

double TFlexField::AsFloat() const {
    const QVariant value = Value();
    if (!value.isValid())
        return 0;
    // Text fields convert only when they hold digits with an optional minus; example ' 42' gives
    // 42, '4.2' fails.
    if (FDef->Type == QLatin1Char('A')) {
        double number = 0;
        if (!ParseNumber(value.toString(), 0, number))
            FFile->FailRecord(FName, QStringLiteral("'%1' is not a number").arg(value.toString()));
        return number;
    }
    return value.toDouble();
}

TDateTime TFlexField::AsDateTime() const {
    // Number fields may serve as dates: their value is taken as the date's number.
    if (FDef->Type != QLatin1Char('D') && FDef->Type != QLatin1Char('N'))
        FFile->FailRecord(FName, QStringLiteral("the field holds no date"));
    return AsFloat();
}

bool TFlexField::AsBoolean() const {
    const QVariant value = Value();
    if (!value.isValid())
        return false;
    if (FDef->Type != QLatin1Char('L'))
        FFile->FailRecord(FName, QStringLiteral("the field holds no logical value"));
    return value.toBool();
}

void TFlexField::Store(const QString& text) {
    // All checks come before the write, so a failing store leaves FBody unchanged.
    if (!FFile->FSchemes)
        FFile->Fail(QStringLiteral("Schemes unassigned"));
    if (FFile->FState != TFlexState::Edit && FFile->FState != TFlexState::Append)
        FFile->Fail(QStringLiteral("Not in edit mode"));
    if (text.size() > FDef->Length)
        FFile->Fail(QStringLiteral("'%1' is longer than the %2 characters of field %3").arg(text).arg(FDef->Length).arg(FName));
    for (const QChar c : text)
        if (!FFile->Holds(c))
            FFile->Fail(QStringLiteral("The character %1 of '%2' cannot be written in field %3: the file's code page lacks it")
                            .arg(Printable(c), text, FName));
    // Padding to the field's length keeps every other field at its position; example: length 5 and
    // 'ab' store 'ab   '.
    QString padded = text;
    padded.resize(FDef->Length, QLatin1Char(' '));
    FFile->FBody.replace(FDef->Position - 1, FDef->Length, padded);
}

void TFlexField::Clear() { Store(QString()); }

void TFlexField::SetAsString(const QString& text) {
    switch (FDef->Type.unicode()) {
    case 'N': {
        if (text.trimmed().isEmpty())
            return Clear();
        double value = 0;
        // The trimmed text is tried with TryDataToFloat first, then the text as given with
        // TryStrToFloat.
        if (!TryDataToFloat(text.trimmed(), value) && !TryStrToFloat(text, value))
            FFile->Fail(QStringLiteral("'%1' is not a number for field %2").arg(text, FName));
        return SetAsFloat(value);
    }
    // Blank clears; otherwise a first character of T, t, Y or y stores true and any other stores
    // false.
    case 'L': return text.trimmed().isEmpty() ? Clear() : SetAsBoolean(QStringLiteral("TtYy").contains(text.trimmed().at(0)));
    case 'D': {
        if (text.trimmed().isEmpty())
            return Clear();
        return SetAsDateTime(StrToDate(text));
    }
    default: return Store(text);
    }
}

void TFlexField::SetAsFloat(double value) {
    // Other field types hand the number to their own setter, so a number can fill a date, logical
    // or text field.
    if (FDef->Type == QLatin1Char('D'))
        return SetAsDateTime(value);
    if (FDef->Type == QLatin1Char('L'))
        return SetAsBoolean(value != 0);
    if (FDef->Type == QLatin1Char('A'))
        return Store(FloatToStr(value, QLatin1Char('.')));
    // Example: 12.34 into a field of length 6 with 2 decimals scales to 1234 and stores '  1234'.
    // The 9.0e18 bound keeps the scaled value within qint64 for the cast.
    const double scaled = value * Power10(FDef->Decimals);
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.0e18)
        FFile->Fail(QStringLiteral("The number %1 does not fit field %2").arg(FloatToStr(value, QLatin1Char('.')), FName));
    const QString digits = QString::number(qint64(Round(scaled)));
    // A minus sign counts against the width.
    if (digits.size() > FDef->Length)
        FFile->Fail(QStringLiteral("The number %1 is wider than the %2 characters of field %3")
                        .arg(FloatToStr(value, QLatin1Char('.')))
                        .arg(FDef->Length)
                        .arg(FName));
    Store(QString(FDef->Length - digits.size(), QLatin1Char(' ')) + digits);
}

void TFlexField::SetAsDateTime(TDateTime value) {
    if (FDef->Type != QLatin1Char('D'))
        return SetAsFloat(value);
    // Floor drops the time of day; CheckSchemes has made sure the formatted date fits the field.
    Store(FormatDateTime(FFile->DateFormat, std::floor(value)));
}

void TFlexField::SetAsBoolean(bool value) {
    // A number field gets 1 or 0 through SetAsFloat; every other type stores T or F.
    if (FDef->Type == QLatin1Char('N'))
        return SetAsFloat(value ? 1 : 0);
    Store(value ? QStringLiteral("T") : QStringLiteral("F"));
}

void TFlexField::SetValue(const QVariant& value) {
    // Null and invalid variants clear the field; integers go through double, and unlisted types
    // through their text.
    if (!value.isValid() || value.isNull())
        return Clear();
    switch (value.metaType().id()) {
    case QMetaType::Bool: return SetAsBoolean(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong: return SetAsFloat(value.toDouble());
    case QMetaType::QDate: return SetAsDateTime(DateOf(value.toDate()));
    case QMetaType::QDateTime: return SetAsDateTime(DateTimeOf(value.toDateTime()));
    default: return SetAsString(value.toString());
    }
}

// ---------------------------------------------------------------- the file

TBvFlexFile::TBvFlexFile(QObject* owner) : TComponent(owner) {}

TBvFlexFile::~TBvFlexFile() { ReleaseFile(); }

void TBvFlexFile::Fail(const QString& message) const {
    // Always throws; the component's name, the message and the file name stand on separate lines.
    throw EFlexFileError(QStringLiteral("%1: TBvFlexFile\r\n%2\r\n%3").arg(Name(), message, FileName));
}

void TBvFlexFile::FailRecord(const QString& field, const QString& what) const {
    // FRecNo names the record; ReadRecord sets it before failing so the message names the line
    // being read.
    if (field.isEmpty())
        Fail(QStringLiteral("Record %1: %2").arg(FRecNo).arg(what));
    Fail(QStringLiteral("Record %1, field %2: %3").arg(FRecNo).arg(field, what));
}

void TBvFlexFile::SetSchemeData(TDataSet* data) {
    // The two scheme sources exclude each other: data clears the list, and a list clears the data.
    FSchemeData = data;
    if (data)
        FSchemeList.clear();
}

void TBvFlexFile::SetSchemeList(const QStringList& list) {
    FSchemeList = list;
    FSchemeData = nullptr;
}

void TBvFlexFile::CreateSchemes() {
    FSchemes = std::make_unique<TFlexSchemes>(this);
    if (FSchemeData) {
        TDataSet* data = FSchemeData;
        // The data set's position is remembered and restored after the pass; a failing restore is
        // ignored.
        const TDataSet::TBookmark position = data->GetBookmark();
        TDisableControlsScope quiet(data);
        data->First();
        if (data->Eof())
            Fail(QStringLiteral("No records in SchemeData"));
        while (!data->Eof()) {
            const QString type = data->FieldByName(RecordTypeName)->AsString();
            auto scheme = std::make_unique<TFlexScheme>(FSchemes.get(), type);
            TFlexScheme* s = scheme.get();
            FSchemes->Schemes.push_back(std::move(scheme));
            // Consecutive rows with the same record type form one scheme; the next type starts the
            // next scheme.
            while (!data->Eof() && data->FieldByName(RecordTypeName)->AsString() == type) {
                const QString fieldType = data->FieldByName(QStringLiteral("Field type"))->AsString();
                s->AddField(data->FieldByName(QStringLiteral("Field number"))->AsInteger(),
                            data->FieldByName(QStringLiteral("Field name"))->AsString(),
                            fieldType.isEmpty() ? QChar() : fieldType.at(0).toUpper(),
                            data->FieldByName(QStringLiteral("Position"))->AsInteger(),
                            data->FieldByName(QStringLiteral("Length"))->AsInteger(),
                            data->FieldByName(QStringLiteral("Decimals"))->AsInteger());
                data->Next();
            }
            // MaxLength ends as the longest record and sets the record size in BuildFields.
            FSchemes->MaxLength = std::max(FSchemes->MaxLength, s->TotalLength);
        }
        try {
            data->GotoBookmark(position);
        } catch (const Exception&) {
        }
    } else {
        if (FSchemeList.isEmpty())
            Fail(QStringLiteral("No items in SchemeList"));
        QString previous;
        bool first = true;
        // Lines read 'type;name;letter;position;length;decimals', with field number 0. A type's
        // first line gathers every line of that type, and later lines of the same run are skipped.
        for (const QString& line : FSchemeList) {
            const QString type = Item(line, 1);
            if (!first && type == previous)
                continue;
            first = false;
            previous = type;
            // A type seen again after another type means its rows are split; example: types A, A,
            // B, A fail on the last A.
            if (FSchemes->SchemeOf(type))
                Fail(QStringLiteral("Scheme rows of record type %1 do not stand together").arg(type));
            auto scheme = std::make_unique<TFlexScheme>(FSchemes.get(), type);
            TFlexScheme* s = scheme.get();
            FSchemes->Schemes.push_back(std::move(scheme));
            for (const QString& other : FSchemeList) {
                if (Item(other, 1) != type)
                    continue;
                const QString letter = Item(other, 3).trimmed();
                s->AddField(0, Item(other, 2), letter.isEmpty() ? QChar() : letter.at(0).toUpper(),
                            StrToIntDef(Item(other, 4).trimmed(), 0), StrToIntDef(Item(other, 5).trimmed(), 0),
                            StrToIntDef(Item(other, 6).trimmed(), 0));
            }
            FSchemes->MaxLength = std::max(FSchemes->MaxLength, s->TotalLength);
        }
    }
    // Checked here, so every later reader and writer can rely on the schemes.
    CheckSchemes();
}

// A scheme is data a person may have edited: one that would read or write
// outside its record, or place two fields on the same characters, is refused
// here, naming its row, before any record is touched.
void TBvFlexFile::CheckSchemes() {
    // The width of a formatted date with a two-digit month and day is the room every date field
    // needs.
    const int dateWidth = int(FormatDateTime(DateFormat, EncodeDate(2000, 12, 31)).size());
    const TDateParts parts = DatePartsOf(DateFormat);
    if (parts.YearAt < 0 || parts.MonthAt < 0 || parts.DayAt < 0)
        Fail(QStringLiteral("The date format '%1' lacks the year, month or day").arg(DateFormat));
    TFlexSchemeField* firstType = nullptr;
    for (const auto& scheme : FSchemes->Schemes) {
        auto row = [&](const TFlexSchemeField* f) {
            return f->FieldNumber ? QStringLiteral("Scheme row %1.%2 (field number %3)").arg(scheme->RecordType, f->Name).arg(f->FieldNumber)
                                  : QStringLiteral("Scheme row %1.%2").arg(scheme->RecordType, f->Name);
        };
        if (scheme->TotalLength > MaxRecordLength)
            Fail(QStringLiteral("Record type %1 is %2 characters long; a record holds at most %3")
                     .arg(scheme->RecordType)
                     .arg(scheme->TotalLength)
                     .arg(MaxRecordLength));
        std::vector<TFlexSchemeField*> byPosition;
        for (const auto& f : scheme->Fields) {
            if (f->Name.trimmed().isEmpty())
                Fail(QStringLiteral("%1: the field has no name").arg(row(f.get())));
            // The letter was upper-cased when read: A is text, N a number, D a date, L a logical
            // value.
            if (QStringLiteral("ANDL").indexOf(f->Type) < 0 || f->Type.isNull())
                Fail(QStringLiteral("%1: '%2' is not a field type (A, N, D or L)").arg(row(f.get()), QString(f->Type)));
            if (f->Length <= 0)
                Fail(QStringLiteral("%1: the length %2 is not above 0").arg(row(f.get())).arg(f->Length));
            // With TotalLength the sum of lengths and the overlap check below, this makes the
            // fields cover every character of the record, without gaps.
            if (f->Position < 1 || f->Position - 1 + f->Length > scheme->TotalLength)
                Fail(QStringLiteral("%1: positions %2 to %3 lie outside the record of %4 characters")
                         .arg(row(f.get()))
                         .arg(f->Position)
                         .arg(f->Position - 1 + f->Length)
                         .arg(scheme->TotalLength));
            // Decimals run from 0 to 15, and only number fields may have any.
            if (f->Decimals < 0 || f->Decimals > 15 || (f->Type != QLatin1Char('N') && f->Decimals != 0))
                Fail(QStringLiteral("%1: %2 decimals").arg(row(f.get())).arg(f->Decimals));
            if (f->Type == QLatin1Char('D') && f->Length < dateWidth)
                Fail(QStringLiteral("%1: a date of the form %2 needs %3 characters, the field has %4")
                         .arg(row(f.get()), DateFormat)
                         .arg(dateWidth)
                         .arg(f->Length));
            byPosition.push_back(f.get());
        }
        std::sort(byPosition.begin(), byPosition.end(),
                  [](const TFlexSchemeField* a, const TFlexSchemeField* b) { return a->Position < b->Position; });
        // Sorted by position, each field must end before the next begins; example: a field at 1 of
        // length 4 and one at 4 overlap.
        for (size_t i = 1; i < byPosition.size(); ++i)
            if (byPosition[i - 1]->Position + byPosition[i - 1]->Length > byPosition[i]->Position)
                Fail(QStringLiteral("%1 overlaps %2").arg(row(byPosition[i]), row(byPosition[i - 1])));
        TFlexSchemeField* type = scheme->FieldByName(RecordTypeName);
        // The first scheme's type field fixes the position and length every scheme must repeat, so
        // one slice gives the type of any line; without one in the first scheme these checks are
        // skipped.
        if (scheme.get() == FSchemes->Schemes.front().get())
            firstType = type;
        if (firstType) {
            if (!type || type->Position != firstType->Position || type->Length != firstType->Length)
                Fail(QStringLiteral("Record type %1: its field Record type must stand at position %2 with length %3, as in the first scheme")
                         .arg(scheme->RecordType)
                         .arg(firstType->Position)
                         .arg(firstType->Length));
            // The record type must be non-empty and fit its field.
            if (scheme->RecordType.isEmpty() || scheme->RecordType.size() > type->Length)
                Fail(QStringLiteral("Record type '%1' does not fit its field Record type of %2 characters")
                         .arg(scheme->RecordType)
                         .arg(type->Length));
        }
    }
}

void TBvFlexFile::BuildFields() {
    FFields.clear();
    FFieldsByName.clear();
    FRecordTypeField = nullptr;
    int index = 0;
    for (const auto& scheme : FSchemes->Schemes)
        for (const auto& def : scheme->Fields) {
            // Indexes follow scheme order, then field order.
            FFields.push_back(std::make_unique<TFlexField>(this, def.get(), index++));
            // Keys are 'type.name' lower-cased, which makes lookups case-insensitive.
            FFieldsByName.insert(FFields.back()->FieldName().toLower(), FFields.back().get());
        }
    if (!FSchemes->Schemes.empty()) {
        const TFlexScheme* first = FSchemes->Schemes.front().get();
        // The first scheme's type field reads the type of every line; CheckSchemes made all type
        // fields share its place.
        if (TFlexSchemeField* def = first->FieldByName(RecordTypeName))
            FRecordTypeField = FindField(first->RecordType + QLatin1Char('.') + def->Name);
    }
    // Two more for the CR LF ending each line.
    FRecordSize = FSchemes->MaxLength + 2;
}

void TBvFlexFile::BuildCodePage() {
    const QByteArray codePage = OEM ? OemCodePage() : QByteArray("CP1252");
    FEncode.clear();
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // Every byte is decoded once to build both directions of the table.
    const QString decoded = DecodeCodePage(all, codePage);
    for (int b = 0; b < 256; ++b) {
        QChar c = b < decoded.size() ? decoded.at(b) : QChar();
        // The line ends and NUL never stand inside a record; a byte the code
        // page has no character for decodes to "?".
        if (b == 0 || b == 10 || b == 13 || (c == QLatin1Char('?') && b != '?'))
            c = QChar();
        FDecode[b] = c;
        // When two bytes decode to the same character, the later byte is the one written.
        if (!c.isNull())
            FEncode.insert(c, b);
    }
}

void TBvFlexFile::ReleaseFile() {
    if (FFile) {
        // The lock is released before the file closes.
        if (FLocked) {
            struct flock lock {};
            lock.l_type = F_UNLCK;
            lock.l_whence = SEEK_SET;
            fcntl(FFile->handle(), F_SETLK, &lock);
            FLocked = false;
        }
        FFile->close();
        FFile.reset();
    }
}

void TBvFlexFile::Open() {
    if (Active())
        return;
    // A closed file has FRecNo -1; opening starts before the first record.
    FRecNo = 0;
    FOffset = -1;
    FNextOffset = -1;
    try {
        if (!EncryptionKey.isEmpty()) {
            // The key is taken as Latin-1 bytes.
            FKey = EncryptionKey.toLatin1();
            if (FKey.size() < 2)
                Fail(QStringLiteral("The encryption key needs at least 2 characters"));
        } else {
            FKey.clear();
        }
        // Schemes, fields and code page come before the file, so a bad scheme fails without
        // touching it.
        CreateSchemes();
        BuildFields();
        BuildCodePage();
        if (FileName.isEmpty())
            Fail(QStringLiteral("FileName missing"));
        if (!QFileInfo::exists(FileName))
            Abort();
        FFile = std::make_unique<QFile>(FileName);
        if (!FFile->open(ReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite))
            Fail(QStringLiteral("Unable to open file"));
        if (!ReadOnly) {
            // Others may read the file meanwhile, but not write it.
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            // F_SETLK does not wait: a conflicting lock held by another process fails at once. The
            // zero length covers the whole file.
            if (fcntl(FFile->handle(), F_SETLK, &lock) != 0)
                Fail(QStringLiteral("Unable to open file: another program is writing it"));
            FLocked = true;
        }
    } catch (...) {
        // Any failure undoes everything built so far and rethrows, leaving the component closed.
        ReleaseFile();
        FFields.clear();
        FFieldsByName.clear();
        FSchemes.reset();
        FRecNo = -1;
        throw;
    }
    FState = TFlexState::Browse;
    FBody.clear();
    FBof = true;
    // An empty file starts at the end.
    FEof = FFile->size() == 0;
}

void TBvFlexFile::Close() {
    ReleaseFile();
    FFields.clear();
    FFieldsByName.clear();
    FRecordTypeField = nullptr;
    FSchemes.reset();
    FState = TFlexState::Inactive;
    FRecNo = -1;
    FOffset = -1;
    FBody.clear();
    FEof = FBof = true;
}

// Creates or empties the file, readable and writable by its owner only; the file is not opened for
// the component.
void TBvFlexFile::CreateFile() {
    if (FileName.isEmpty())
        Fail(QStringLiteral("FileName missing"));
    QFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Fail(file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TFlexField* TBvFlexFile::FindField(const QString& name) const { return FFieldsByName.value(name.toLower(), nullptr); }

TFlexField* TBvFlexFile::FieldByName(const QString& name) const {
    TFlexField* field = FindField(name);
    if (!field)
        Fail(QStringLiteral("Field '%1' not found").arg(name));
    return field;
}

QString TBvFlexFile::RecordTypeOf() const {
    // Without a type field every line counts as type '0'.
    if (!FRecordTypeField)
        return QStringLiteral("0");
    const TFlexSchemeField* def = FRecordTypeField->Def();
    return TrimRight(FBody.mid(def->Position - 1, def->Length));
}

void TBvFlexFile::SetRecordType(const QString& type) {
    // The type field of scheme '0' is preferred; otherwise any scheme's, which lies on the same
    // characters.
    TFlexField* field = FindField(QStringLiteral("0.") + RecordTypeName);
    if (!field)
        for (const auto& f : FFields)
            if (f->Def()->Name == RecordTypeName) {
                field = f.get();
                break;
            }
    if (!field)
        Fail(QStringLiteral("The schemes have no field Record type"));
    // Writes the type into FBody, so RecordTypeOf and the fields of that type follow at once.
    field->SetAsString(type);
}

TFlexField* TBvFlexFile::FindFieldOf(const QString& name) const {
    // Names resolve against the current line's type: type 'P' and 'Name' look up 'P.Name'.
    return FindField(RecordTypeOf() + QLatin1Char('.') + name);
}

TFlexField* TBvFlexFile::FieldOf(const QString& name) const {
    return FieldByName(RecordTypeOf() + QLatin1Char('.') + name);
}

TFlexScheme* TBvFlexFile::CurrentScheme() const { return FSchemes ? FSchemes->SchemeOf(RecordTypeOf()) : nullptr; }

// Reads the line at `offset`; false at the end of the file. Anything but a
// whole record of a known type raises.
bool TBvFlexFile::ReadRecord(qint64 offset, bool fromNext) {
    const qint64 size = FFile->size();
    // fromNext numbers the line one past the current record.
    const int recNo = fromNext ? FRecNo + 1 : FRecNo;
    auto fail = [&](const QString& what) {
        // The failing line's number is set first so that FailRecord names it.
        FRecNo = recNo;
        FailRecord(QString(), what);
    };
    if (offset >= size)
        return false;
    if (!FFile->seek(offset))
        fail(FFile->errorString());
    // One byte more than the longest line tells a line that is too long.
    QByteArray bytes = FFile->read(FRecordSize + 1);
    // Example: a longest record of 40 makes FRecordSize 42, and 43 bytes are read; a full record's
    // LF lies at index 41, so no LF with more of the file left means the line is too long.
    const int lf = int(bytes.indexOf('\n'));
    qint64 next;
    if (lf >= 0) {
        if (lf == 0 || bytes.at(lf - 1) != '\r')
            fail(QStringLiteral("the line ends with LF alone; records end with CR LF"));
        // Drops CR LF; next points past the LF.
        bytes.truncate(lf - 1);
        next = offset + lf + 1;
    } else {
        if (offset + bytes.size() < size)
            fail(QStringLiteral("the line is longer than any record (%1 characters)").arg(FRecordSize - 2));
        next = size; // the last line, without CR LF
    }
    if (bytes.contains('\r'))
        fail(QStringLiteral("a CR stands inside the line"));
    // An empty final line is the file's end; an empty line anywhere else fails.
    if (bytes.isEmpty()) {
        if (next >= size)
            return false; // a line end closing the file
        fail(QStringLiteral("a blank line stands inside the file"));
    }
    if (!FKey.isEmpty())
        RecordCipher(bytes, FKey, QByteArrayLiteral("\r\n"));
    QString body(bytes.size(), Qt::Uninitialized);
    QChar* out = body.data();
    for (int i = 0; i < bytes.size(); ++i) {
        const QChar c = FDecode[uchar(bytes.at(i))];
        // Bytes without a table entry, such as NUL or a stray LF, stop the read.
        if (c.isNull())
            fail(QStringLiteral("the byte %1 at position %2 is no character of the file's code page")
                     .arg(uchar(bytes.at(i)))
                     .arg(i + 1));
        out[i] = c;
    }
    // FBody is swapped in to read the type and restored when the line fails its scheme, keeping
    // the previous record current.
    const QString saved = FBody;
    FBody = body;
    const QString type = RecordTypeOf();
    const TFlexScheme* scheme = CurrentScheme();
    if (!scheme) {
        FBody = saved;
        fail(QStringLiteral("'%1' is no record type of the file's format").arg(type));
    }
    // A line must be exactly its scheme's length.
    if (body.size() != scheme->TotalLength) {
        FBody = saved;
        fail(QStringLiteral("the line has %1 characters; a record of type %2 has %3")
                 .arg(body.size())
                 .arg(type)
                 .arg(scheme->TotalLength));
    }
    // Padded to the longest record so fields of every scheme slice within the string.
    FBody.resize(FRecordSize - 2, QLatin1Char(' '));
    const int savedRecNo = FRecNo;
    const qint64 savedOffset = FOffset;
    const bool savedEof = FEof;
    // The new position is set before validation because Value reads through it; any failure
    // restores the old position and record.
    FEof = false;
    FRecNo = recNo;
    FOffset = offset;
    FNextOffset = next;
    // Every number, date and logical value of the record must read.
    try {
        for (const auto& f : FFields)
            if (f->Def()->Scheme == scheme && f->Def()->Type != QLatin1Char('A'))
                f->Value();
    } catch (...) {
        FBody = saved;
        FRecNo = savedRecNo;
        FOffset = savedOffset;
        FEof = savedEof;
        throw;
    }
    return true;
}

void TBvFlexFile::First() {
    if (!Active())
        return;
    // FOffset -1 makes Next read from byte 0; FBof stays true even after the first record is read.
    FRecNo = 0;
    FOffset = -1;
    FNextOffset = 0;
    FBof = true;
    FEof = false;
    Next();
    FBof = true;
}

void TBvFlexFile::Next() {
    if (!Active() || FEof)
        return;
    // A pending Edit or Append is written before moving.
    if (FState != TFlexState::Browse)
        Post();
    // With no current record reading starts at byte 0, otherwise right after the current line.
    const qint64 from = FOffset < 0 ? 0 : FNextOffset;
    if (!ReadRecord(from, true)) {
        FEof = true;
        return;
    }
    FBof = false;
}

// Returns the start of the line before the one beginning at offset, or -1 at byte 0. Example:
// 'AB\r\nCD\r\n' with offset 4: the LF at 3 is skipped, bytes 0 to 2 hold no LF, so 0.
qint64 TBvFlexFile::PriorLineStart(qint64 offset) {
    if (offset <= 0)
        return -1;
    qint64 end = offset; // search for the LF before this position
    // Skip the line end of the line before.
    FFile->seek(end - 1);
    if (FFile->read(1) == "\n")
        end -= 1;
    // Searched backwards in chunks of at least 64 bytes, each ending where the last began.
    const qint64 chunk = std::max(FRecordSize, 64);
    while (end > 0) {
        const qint64 start = std::max<qint64>(0, end - chunk);
        FFile->seek(start);
        const QByteArray bytes = FFile->read(end - start);
        const int lf = int(bytes.lastIndexOf('\n'));
        if (lf >= 0)
            return start + lf + 1;
        end = start;
    }
    return 0;
}

void TBvFlexFile::Prior() {
    if (!Active())
        return;
    if (FState != TFlexState::Browse)
        Post();
    // From the end the last line itself is the one before: it keeps its number.
    const bool fromEnd = FEof && FOffset != -1 && FNextOffset >= FFile->size();
    const qint64 start = PriorLineStart(fromEnd ? FFile->size() : FOffset);
    // At the first line there is nothing before it: only FBof changes.
    if (start < 0) {
        FBof = true;
        return;
    }
    const int recNo = FRecNo;
    // ReadRecord adds one, so subtracting two leaves the number one below the current record; from
    // the end, subtracting one keeps it.
    FRecNo = fromEnd ? recNo - 1 : recNo - 2;
    if (!ReadRecord(start, true)) {
        FRecNo = recNo;
        FBof = true;
        return;
    }
    FEof = false;
    FBof = false;
}

// Positions past the end without reading; Prior then reads the last line.
void TBvFlexFile::Last() {
    if (!Active())
        return;
    if (FState != TFlexState::Browse)
        Post();
    FOffset = FFile->size();
    FNextOffset = FOffset;
    FEof = true;
    FBof = false;
}

int TBvFlexFile::RecordCount() const {
    if (!FFile || FRecordSize <= 0)
        return 0;
    // The file size divided by the longest line's size; example: 420 bytes with FRecordSize 42
    // give 10.
    return int(FFile->size() / FRecordSize);
}

// A bookmark is the byte offset of a line's start; the record number is kept, as fromNext is
// false.
void TBvFlexFile::GotoBookmark(qint64 offset) {
    if (!Active())
        return;
    if (!ReadRecord(offset, false))
        FailRecord(QString(), QStringLiteral("no record at byte %1").arg(offset));
    FEof = FBof = false;
}

void TBvFlexFile::Append() {
    if (!Active())
        Fail(QStringLiteral("Schemes unassigned"));
    if (ReadOnly)
        Fail(QStringLiteral("The file is open for reading only"));
    if (FState != TFlexState::Browse)
        Post();
    // Cancel restores the saved body.
    FSavedBody = FBody;
    FSavedOffset = FOffset;
    // A blank body of the longest record's length; writing the record type chooses the scheme
    // WriteRecord uses.
    FBody = QString(FRecordSize - 2, QLatin1Char(' '));
    FState = TFlexState::Append;
}

void TBvFlexFile::Edit() {
    if (!Active())
        Fail(QStringLiteral("Schemes unassigned"));
    if (ReadOnly)
        Fail(QStringLiteral("The file is open for reading only"));
    // Already editing or appending: nothing changes.
    if (FState != TFlexState::Browse)
        return;
    if (FOffset < 0 || FEof)
        Fail(QStringLiteral("No record to edit"));
    FSavedBody = FBody;
    FState = TFlexState::Edit;
}

void TBvFlexFile::Cancel() {
    // Only the body is restored; in Browse nothing happens.
    if (FState == TFlexState::Edit || FState == TFlexState::Append) {
        FBody = FSavedBody;
        FState = TFlexState::Browse;
    }
}

void TBvFlexFile::Insert() { Abort(); }

void TBvFlexFile::Delete() {}

QByteArray TBvFlexFile::Encode(const QString& body, const QString& field) const {
    QByteArray bytes(body.size(), Qt::Uninitialized);
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        // Characters without a byte in the code page, CR and LF among them, fail naming the field.
        const int b = FEncode.value(c, -1);
        if (b < 0)
            Fail(QStringLiteral("%1: the character %2 cannot be written in the file's code page").arg(field, Printable(c)));
        bytes[i] = char(b);
    }
    return bytes;
}

void TBvFlexFile::WriteRecord() {
    const QString type = RecordTypeOf();
    const TFlexScheme* scheme = CurrentScheme();
    if (!scheme)
        Fail(QStringLiteral("'%1' is no record type of the file's format").arg(type));
    // Only the scheme's own length is written, not the padding to the longest record.
    QByteArray bytes = Encode(FBody.left(scheme->TotalLength), QStringLiteral("Record type %1").arg(type));
    if (!FKey.isEmpty())
        RecordCipher(bytes, FKey, QByteArrayLiteral("\r\n"));
    bytes.append("\r\n");
    const qint64 at = FState == TFlexState::Append ? FFile->size() : FOffset;
    // An edited line is rewritten in place and must keep its byte count, or it would run into the
    // next line or leave stray bytes; example: a 42-byte line turned into a type of 38 characters
    // gives 40 bytes and fails.
    if (FState == TFlexState::Edit && FNextOffset - FOffset != bytes.size())
        Fail(QStringLiteral("Record %1: an edited record must keep its record type and length").arg(FRecNo));
    // Flushed after every record.
    if (!FFile->seek(at) || FFile->write(bytes) != bytes.size() || !FFile->flush())
        Fail(QStringLiteral("Record %1 was not written: %2").arg(FRecNo).arg(FFile->errorString()));
    if (FState == TFlexState::Append) {
        // The new line becomes the current record, so Next continues after it.
        FOffset = at;
        FNextOffset = at + bytes.size();
        ++FRecNo;
    }
}

void TBvFlexFile::Post() {
    if (FState != TFlexState::Edit && FState != TFlexState::Append)
        return;
    try {
        WriteRecord();
    } catch (...) {
        // On failure the record is cancelled back to Browse before the error passes on, so no
        // half-made edit stays open.
        Cancel();
        throw;
    }
    FState = TFlexState::Browse;
    FEof = FBof = false;
}

// Long texts: CR and LF travel as the bytes 1 and 2; each chunk ends with a
// backslash so that blanks at its end survive.
void TBvFlexFile::WriteLongText(const QString& type, const QString& name, const QString& text) {
    // Example: a field of length 5 holds 4 characters per record, so 'abcdefg' becomes 'abcd\' and
    // 'efg\'. An empty text writes no record.
    QString rest = text;
    rest.replace(QLatin1Char('\r'), QChar(1)).replace(QLatin1Char('\n'), QChar(2));
    while (!rest.isEmpty()) {
        Append();
        SetRecordType(type);
        TFlexField* field = FieldOf(name);
        // One character of each field is kept for the closing backslash.
        const int size = field->Def()->Length - 1;
        if (size < 1)
            Fail(QStringLiteral("Field %1 is too short for a long text").arg(field->FieldName()));
        field->SetAsString(rest.left(size) + QLatin1Char('\\'));
        rest.remove(0, size);
        Post();
    }
}

QString TBvFlexFile::ReadLongText(const QString& name) {
    const QString type = RecordTypeOf();
    QString text;
    // Consumes consecutive records of the current type and leaves the cursor on the first record
    // after them, or at the end.
    while (!Eof() && RecordTypeOf() == type) {
        TFlexField* field = FieldOf(name);
        const QString chunk = field->AsString();
        // A chunk without its backslash fails; the backslash is cut off and the rest kept,
        // trailing blanks included.
        if (!chunk.endsWith(QLatin1Char('\\')))
            FailRecord(field->FieldName(), QStringLiteral("a long text's line must end with \\"));
        text += chunk.left(chunk.size() - 1);
        Next();
    }
    // Characters 1 and 2 turn back into CR and LF.
    text.replace(QChar(1), QLatin1Char('\r')).replace(QChar(2), QLatin1Char('\n'));
    return text;
}

TBvFlexFile* CreateExchangeFileComponent(const QString& className, QObject* owner) {
    // The class name is matched without case; any other name gives nullptr.
    if (className.compare(QLatin1String("TBvFlexFile"), Qt::CaseInsensitive) == 0)
        return new TBvFlexFile(owner);
    return nullptr;
}
