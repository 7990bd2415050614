/*
 * The field layer of a data set. Free helpers name and classify field types, turn stored values
 * into text, and coerce incoming values to a column's type. TField and its typed subclasses hold
 * no value themselves: Value and SetValue go through the owning data set, and the As* readers
 * convert what it returns. A field adds itself to its data set's field list when constructed and
 * removes itself when destroyed, calling FieldsChanged each time. Text passes through the
 * OnGetText and OnSetText handlers when they are set, otherwise through the virtual GetText and
 * SetTextValue, which the float, boolean and date-time fields override.
 */
#include "Field.h"

#include "Conversions.h"
#include "DataSet_p.h"
#include "FormatSettings.h"

#include <cmath>
#include <QDate>
#include <QDateTime>

// ---------------------------------------------------------------- helpers

QString FieldTypeName(TFieldType type) {
    // Any type not listed here, for example one added to TFieldType later, is named "Unknown".
    switch (type) {
    case TFieldType::ftString: return QStringLiteral("String");
    case TFieldType::ftSmallint: return QStringLiteral("SmallInt");
    case TFieldType::ftInteger: return QStringLiteral("Integer");
    case TFieldType::ftAutoInc: return QStringLiteral("AutoInc");
    case TFieldType::ftFloat: return QStringLiteral("Float");
    case TFieldType::ftBoolean: return QStringLiteral("Boolean");
    case TFieldType::ftDateTime: return QStringLiteral("DateTime");
    case TFieldType::ftMemo: return QStringLiteral("Memo");
    default: return QStringLiteral("Unknown");
    }
}

// Date-time counts as numeric because it is held as a double (see ToDateTimeValue); boolean does
// not.
bool IsNumericType(TFieldType type) {
    return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftAutoInc ||
           type == TFieldType::ftFloat || type == TFieldType::ftDateTime;
}

bool IsTextType(TFieldType type) { return type == TFieldType::ftString || type == TFieldType::ftMemo; }

// Returns the first definition whose name passes SameName, or -1 when none does.
int IndexOfFieldDef(const TFieldDefs& defs, const QString& name) {
    for (int i = 0; i < defs.size(); ++i)
        if (SameName(defs[i].Name, name))
            return i;
    return -1;
}

// Null gives an empty text. All three integer kinds go through toLongLong, and date-times are read
// as a double before formatting; string, memo and any other type use toString.
QString FieldValueText(TFieldType type, const QVariant& v) {
    if (IsNullValue(v))
        return QString();
    switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc: return IntToStr(v.toLongLong());
    case TFieldType::ftFloat: return FloatToStr(v.toDouble());
    case TFieldType::ftBoolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftDateTime: return DateTimeToStr(v.toDouble());
    default: return v.toString();
    }
}

// A word matches when it starts with the trimmed text, ignoring case, so "t" or "tru" give true.
// "True" and "False" are accepted besides the display pair. The yes word is tested first, so a
// text that begins both words counts as true. False is returned only when nothing matched; value
// is then left unchanged.
static bool ParseBoolean(const QString& text, const QString& displayValues, bool& value) {
    const QString t = text.trimmed();
    QStringList parts = displayValues.split(';');
    const QString yes = parts.value(0), no = parts.value(1);
    auto matches = [&](const QString& word) {
        return !word.isEmpty() && word.startsWith(t, Qt::CaseInsensitive);
    };
    if (matches(yes) || matches(QStringLiteral("True"))) {
        value = true;
        return true;
    }
    if (matches(no) || matches(QStringLiteral("False"))) {
        value = false;
        return true;
    }
    return false;
}

// QDate and QDateTime go through DateOf and DateTimeOf; a string must parse as a date or
// EConvertError is thrown; anything else is read as a double.
static double ToDateTimeValue(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QDate)
        return DateOf(value.toDate());
    if (value.metaType().id() == QMetaType::QDateTime)
        return DateTimeOf(value.toDateTime());
    if (value.metaType().id() == QMetaType::QString) {
        TDateTime result;
        if (!TryStrToDate(value.toString(), result))
            throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(value.toString()));
        return result;
    }
    return value.toDouble();
}

// A small integer column holds 16 bits, the others 32: a value beyond that
// is refused rather than stored cut.
static QVariant IntegerInRange(TFieldType type, const QString& name, double value) {
    const double low = type == TFieldType::ftSmallint ? -32768 : -2147483648.0;
    const double high = type == TFieldType::ftSmallint ? 32767 : 2147483647.0;
    // The negated test also refuses NaN. For ftSmallint, 40000 throws, while 32767 is returned as
    // an int.
    if (!(value >= low && value <= high))
        throw EDatabaseError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                                 .arg(FloatToStr(value), name, FloatToStr(low), FloatToStr(high)));
    return QVariant(int(value));
}

// Null stays null whatever the type; the name is used only in error messages.
QVariant CoerceTo(TFieldType type, int size, const QVariant& value, const QString& name) {
    if (IsNullValue(value))
        return QVariant();
    const bool isText = value.metaType().id() == QMetaType::QString;
    switch (type) {
    case TFieldType::ftString: {
        // A boolean becomes "True" or "False" and a double is formatted with FloatToStr, the same
        // text FieldValueText gives. The result is cut to size when size is positive: with size 3,
        // "abcd" is stored as "abc".
        QString text = value.metaType().id() == QMetaType::Bool ? (value.toBool() ? "True" : "False")
                       : value.metaType().id() == QMetaType::Double ? FloatToStr(value.toDouble())
                                                                    : value.toString();
        if (size > 0 && text.size() > size)
            text.truncate(size);
        return text;
    }
    case TFieldType::ftMemo: return value.toString();
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
        // Blank text becomes null rather than zero; other text is parsed as a 64-bit integer and
        // then range-checked.
        if (isText)
            return value.toString().trimmed().isEmpty() ? QVariant()
                                                        : IntegerInRange(type, name, StrToInt64(value.toString()));
        if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
        {
            const double d = value.toDouble();
            // Only magnitudes below 1e15 are rounded; a value such as 1e20 is passed on as it is
            // and fails the range check.
            return IntegerInRange(type, name, std::abs(d) < 1e15 ? double(Round(d)) : d);
        }
        if (value.metaType().id() == QMetaType::Bool)
            return QVariant(value.toBool() ? 1 : 0);
        // Remaining types, such as int and qlonglong, go through toLongLong before the range
        // check.
        return IntegerInRange(type, name, double(value.toLongLong()));
    case TFieldType::ftFloat:
        // Blank text becomes null; other text goes through StrToFloat.
        if (isText)
            return value.toString().trimmed().isEmpty() ? QVariant() : QVariant(StrToFloat(value.toString()));
        return QVariant(value.toDouble());
    case TFieldType::ftBoolean:
        if (isText) {
            bool b = false;
            // Text is matched against the plain True/False pair, not against a field's
            // DisplayValues.
            if (!ParseBoolean(value.toString(), QStringLiteral("True;False"), b))
                throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(value.toString()));
            return b;
        }
        return QVariant(value.toBool());
    case TFieldType::ftDateTime:
        // Blank text is turned into null here, because ToDateTimeValue would throw on it.
        if (isText && value.toString().trimmed().isEmpty())
            return QVariant();
        return QVariant(ToDateTimeValue(value));
    default: return value;
    }
}

// ---------------------------------------------------------------- TField

TField::TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, int size, TFieldKind kind)
    : TComponent(dataSet), FDataSet(dataSet), FFieldName(fieldName), FDataType(type), FFieldKind(kind), FSize(size) {
    // The field is appended to the data set's list. One made while FCreatingDefaults is false
    // marks the data set as having persistent fields.
    if (FDataSet) {
        FDataSet->FFields.append(this);
        FDataSet->FieldsChanged();
        if (!FDataSet->FCreatingDefaults)
            FDataSet->FPersistentFields = true;
    }
}

// Removing itself keeps the data set's list free of deleted fields.
TField::~TField() {
    if (FDataSet) {
        FDataSet->FFields.removeOne(this);
        FDataSet->FieldsChanged();
    }
}

// Gives -1 when the field belongs to no data set.
int TField::Index() const { return FDataSet ? int(FDataSet->FFields.indexOf(const_cast<TField*>(this))) : -1; }

void TField::SetIndex(int index) {
    if (!FDataSet)
        return;
    const int from = Index();
    // The target is clamped: with 4 fields, index 10 moves the field to position 3.
    index = qBound(0, index, FDataSet->FieldCount() - 1);
    FDataSet->FFields.move(from, index);
    FDataSet->FieldsChanged(); // the first of two names differing in case may be another now
}

TDataSet* TField::LookupDataSet() const { return FLookupDataSet; }
void TField::SetLookupDataSet(TDataSet* dataSet) { FLookupDataSet = dataSet; }

// Only a data field that is not read-only, in a data set that allows changes, can be modified.
bool TField::CanModify() const {
    return !FReadOnly && FFieldKind == TFieldKind::fkData && FDataSet && FDataSet->CanModify();
}

QVariant TField::Value() const { return FDataSet ? FDataSet->GetFieldValue(this) : QVariant(); }
void TField::SetValue(const QVariant& value) {
    if (FDataSet)
        FDataSet->SetFieldValue(this, value);
}
QVariant TField::OldValue() const { return FDataSet ? FDataSet->GetOldValue(this) : QVariant(); }

QVariant TField::Coerce(const QVariant& value) const { return CoerceTo(FDataType, FSize, value, FFieldName); }

QString TField::AsString() const { return FieldValueText(FDataType, Value()); }
// Empty text clears a non-text field to null but stays an empty string in a string or memo field.
void TField::SetAsString(const QString& text) { SetValue(text.isEmpty() && !IsTextType(FDataType) ? QVariant() : QVariant(text)); }

// Null reads as 0, a string is parsed with StrToInt, and a double is rounded.
int TField::AsInteger() const {
    const QVariant v = Value();
    if (IsNullValue(v))
        return 0;
    if (v.metaType().id() == QMetaType::QString)
        return StrToInt(v.toString());
    if (v.metaType().id() == QMetaType::Double)
        return int(Round(v.toDouble()));
    return v.toInt();
}

double TField::AsFloat() const {
    const QVariant v = Value();
    if (IsNullValue(v))
        return 0;
    if (v.metaType().id() == QMetaType::QString)
        return StrToFloat(v.toString());
    return v.toDouble();
}

// Null reads as 0.0; other values are converted as in CoerceTo.
TDateTime TField::AsDateTime() const {
    const QVariant v = Value();
    return IsNullValue(v) ? 0.0 : ToDateTimeValue(v);
}

bool TField::AsBoolean() const {
    const QVariant v = Value();
    if (IsNullValue(v))
        return false;
    // A string value is parsed against True/False and throws when it matches neither.
    if (v.metaType().id() == QMetaType::QString) {
        bool b = false;
        if (!ParseBoolean(v.toString(), QStringLiteral("True;False"), b))
            throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(v.toString()));
        return b;
    }
    return v.toBool();
}

QString TField::GetText(bool /*displayText*/) const { return AsString(); }
void TField::SetTextValue(const QString& text) { SetAsString(text); }

// A set OnGetText handler replaces GetText entirely; it starts from an empty text and gets true
// for display.
QString TField::DisplayText() const {
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField*>(this), text, true);
        return text;
    }
    return GetText(true);
}

QString TField::Text() const {
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField*>(this), text, false);
        return text;
    }
    return GetText(false);
}

// A set OnSetText handler replaces SetTextValue, so the handler itself must store any value.
void TField::SetText(const QString& text) {
    if (OnSetText)
        OnSetText(this, text);
    else
        SetTextValue(text);
}

QString TFloatField::GetText(bool displayText) const {
    if (IsNull())
        return QString();
    // Edit text uses EditFormat and display text uses DisplayFormat; an empty format falls back to
    // FloatToStr.
    const QString& format = displayText ? DisplayFormat : (EditFormat.isEmpty() ? QString() : EditFormat);
    return format.isEmpty() ? FloatToStr(AsFloat()) : FormatFloat(format, AsFloat());
}

QString TBooleanField::GetText(bool /*displayText*/) const {
    if (IsNull())
        return QString();
    // DisplayValues has the form "yes;no". A missing second part gives an empty text for false.
    const QStringList parts = DisplayValues.split(';');
    return AsBoolean() ? parts.value(0) : parts.value(1);
}

void TBooleanField::SetTextValue(const QString& text) {
    // Empty text clears the field; other text is matched against DisplayValues as well as
    // True/False.
    if (text.isEmpty()) {
        Clear();
        return;
    }
    bool b = false;
    if (!ParseBoolean(text, DisplayValues, b))
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
    SetAsBoolean(b);
}

QString TDateTimeField::GetText(bool displayText) const {
    if (IsNull())
        return QString();
    // Edit text always uses DateTimeToStr; display text uses DisplayFormat only when one is set.
    if (displayText && !DisplayFormat.isEmpty())
        return FormatDateTime(DisplayFormat, AsDateTime());
    return DateTimeToStr(AsDateTime());
}

void TDateTimeField::SetTextValue(const QString& text) {
    if (text.trimmed().isEmpty()) {
        Clear();
        return;
    }
    // Blank text has cleared the field above; other text must parse with StrToDate.
    SetAsDateTime(StrToDate(text));
}

// Each definition type maps to its field class; any other type becomes a string field of the
// definition's size, or 255 when that size is not positive.
TField* CreateFieldOfType(TDataSet* dataSet, const TFieldDef& def, TFieldKind kind) {
    TField* field = nullptr;
    switch (def.DataType) {
    case TFieldType::ftSmallint: field = new TSmallintField(dataSet, def.Name, kind); break;
    case TFieldType::ftInteger: field = new TIntegerField(dataSet, def.Name, kind); break;
    case TFieldType::ftAutoInc:
        field = new TAutoIncField(dataSet, def.Name);
        // Assigned by the store; a caller that must set it (a table kept in
        // memory only) clears ReadOnly first.
        field->SetReadOnly(true);
        break;
    case TFieldType::ftFloat: field = new TFloatField(dataSet, def.Name, kind); break;
    case TFieldType::ftBoolean: field = new TBooleanField(dataSet, def.Name, kind); break;
    case TFieldType::ftDateTime: field = new TDateTimeField(dataSet, def.Name, kind); break;
    case TFieldType::ftMemo: field = new TMemoField(dataSet, def.Name, kind); break;
    default: field = new TStringField(dataSet, def.Name, def.Size > 0 ? def.Size : 255, kind); break;
    }
    // Required is copied from the definition for every kind of field, including the read-only
    // auto-increment field.
    field->SetRequired(def.Required);
    return field;
}
