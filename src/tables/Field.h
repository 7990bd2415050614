#pragma once
// The fields of a dataset: the kinds and definitions of columns, the field
// family with its text forms, and the factory a dataset creates its
// fields by. The dataset is in DataSet.h, which includes this header.

#include "Component.h"
#include "DateTime.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class TDataSet;
class TField;

enum class TFieldType { ftUnknown, ftString, ftSmallint, ftInteger, ftAutoInc, ftFloat, ftBoolean, ftDateTime, ftMemo };
enum class TFieldKind { fkData, fkCalculated, fkLookup };

QString FieldTypeName(TFieldType type);
bool IsNumericType(TFieldType type);
bool IsTextType(TFieldType type);
// The plain text of a stored value of that kind (what AsString gives, no display format).
QString FieldValueText(TFieldType type, const QVariant& value);

// A column of a stored table or a result.
struct TFieldDef {
    QString Name;
    TFieldType DataType = TFieldType::ftString;
    int Size = 0; // text n: at most n characters; 0 elsewhere
    bool Required = false;
};
using TFieldDefs = QVector<TFieldDef>;
int IndexOfFieldDef(const TFieldDefs& defs, const QString& name); // -1 when absent

using TFieldNotifyEvent = std::function<void(TField* Sender)>;
using TFieldGetTextEvent = std::function<void(TField* Sender, QString& Text, bool DisplayText)>;
using TFieldSetTextEvent = std::function<void(TField* Sender, const QString& Text)>;

// A field of a dataset. Created by the dataset from its columns (through the
// virtual CreateField factory) or by the owner before opening ("persistent"
// fields: then only those fields exist). Subclasses refine the text forms by
// overriding GetText/SetText.
class TField : public TComponent {
    Q_OBJECT
public:
    TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, int size = 0,
           TFieldKind kind = TFieldKind::fkData);
    ~TField() override;

    TDataSet* DataSet() const { return FDataSet; }
    const QString& FieldName() const { return FFieldName; }
    TFieldType DataType() const { return FDataType; }
    TFieldKind FieldKind() const { return FFieldKind; }
    void SetFieldKind(TFieldKind kind) { FFieldKind = kind; }
    int Size() const { return FSize; }
    void SetSize(int size) { FSize = size; }
    int Index() const; // position among the dataset's fields
    void SetIndex(int index);
    bool Calculated() const { return FFieldKind == TFieldKind::fkCalculated; }
    bool Lookup() const { return FFieldKind == TFieldKind::fkLookup; }

    QString DisplayLabel() const { return FDisplayLabel.isEmpty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const QString& label) { FDisplayLabel = label; }
    int DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : (FSize > 0 ? FSize : 10); }
    void SetDisplayWidth(int width) { FDisplayWidth = width; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible) { FVisible = visible; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    bool Required() const { return FRequired; }
    void SetRequired(bool required) { FRequired = required; }
    const QString& EditMask() const { return FEditMask; }
    void SetEditMask(const QString& mask) { FEditMask = mask; }
    virtual bool CanModify() const;

    // Lookup fields: the LookupResultField of the LookupDataSet row whose
    // LookupKeyFields equal this row's KeyFields.
    // Out of line: TDataSet is only declared here, so the header stands alone.
    TDataSet* LookupDataSet() const;
    void SetLookupDataSet(TDataSet* dataSet);
    QString KeyFields, LookupKeyFields, LookupResultField;

    // Values. Null is an invalid QVariant.
    QVariant Value() const;
    void SetValue(const QVariant& value);
    bool IsNull() const {
        const QVariant v = Value();
        return !v.isValid() || v.isNull();
    }
    void Clear() { SetValue(QVariant()); }
    QString AsString() const;
    void SetAsString(const QString& text);
    int AsInteger() const;
    void SetAsInteger(int value) { SetValue(value); }
    double AsFloat() const;
    void SetAsFloat(double value) { SetValue(value); }
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value) { SetValue(value); }
    bool AsBoolean() const;
    void SetAsBoolean(bool value) { SetValue(value); }
    QVariant OldValue() const; // the value before the current edit

    // Text forms: OnGetText/OnSetText when assigned, else the virtual forms.
    QString DisplayText() const;
    QString Text() const;
    void SetText(const QString& text);

    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;
    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;

    // Converts a value to this field's kind (EConvertError when it cannot).
    QVariant Coerce(const QVariant& value) const;

protected:
    virtual QString GetText(bool displayText) const;
    virtual void SetTextValue(const QString& text);

private:
    friend class TDataSet;
    TDataSet* FDataSet;
    QString FFieldName;
    TFieldType FDataType;
    TFieldKind FFieldKind;
    int FSize;
    int FFieldNo = -1; // slot in the record's Data (data fields) or Calc
    QString FDisplayLabel;
    int FDisplayWidth = 0;
    bool FVisible = true;
    bool FReadOnly = false;
    bool FRequired = false;
    QString FEditMask;
    QPointer<TDataSet> FLookupDataSet;
};

class TStringField : public TField {
    Q_OBJECT
public:
    TStringField(TDataSet* dataSet, const QString& name, int size = 20, TFieldKind kind = TFieldKind::fkData)
        : TField(dataSet, name, TFieldType::ftString, size, kind) {}
};
class TMemoField : public TField {
    Q_OBJECT
public:
    TMemoField(TDataSet* dataSet, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(dataSet, name, TFieldType::ftMemo, 0, kind) {}
};
class TIntegerField : public TField {
    Q_OBJECT
public:
    TIntegerField(TDataSet* dataSet, const QString& name, TFieldKind kind = TFieldKind::fkData,
                  TFieldType type = TFieldType::ftInteger)
        : TField(dataSet, name, type, 0, kind) {}
};
class TSmallintField : public TIntegerField {
    Q_OBJECT
public:
    TSmallintField(TDataSet* dataSet, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TIntegerField(dataSet, name, kind, TFieldType::ftSmallint) {}
};
// Assigned by the store on insert; read-only for the user.
class TAutoIncField : public TIntegerField {
    Q_OBJECT
public:
    TAutoIncField(TDataSet* dataSet, const QString& name)
        : TIntegerField(dataSet, name, TFieldKind::fkData, TFieldType::ftAutoInc) {}
};
class TFloatField : public TField {
    Q_OBJECT
public:
    TFloatField(TDataSet* dataSet, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(dataSet, name, TFieldType::ftFloat, 0, kind) {}
    QString DisplayFormat; // FormatFloat pattern for the display text; empty = general form
    QString EditFormat;

protected:
    QString GetText(bool displayText) const override;
};
class TBooleanField : public TField {
    Q_OBJECT
public:
    TBooleanField(TDataSet* dataSet, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(dataSet, name, TFieldType::ftBoolean, 0, kind) {}
    QString DisplayValues = QStringLiteral("True;False");

protected:
    QString GetText(bool displayText) const override;
    void SetTextValue(const QString& text) override;
};
class TDateTimeField : public TField {
    Q_OBJECT
public:
    TDateTimeField(TDataSet* dataSet, const QString& name, TFieldKind kind = TFieldKind::fkData)
        : TField(dataSet, name, TFieldType::ftDateTime, 0, kind) {}
    QString DisplayFormat; // FormatDateTime pattern; empty = short date (and time when set)

protected:
    QString GetText(bool displayText) const override;
    void SetTextValue(const QString& text) override;
};

// Creates the field class of a kind (the default factory of datasets).
TField* CreateFieldOfType(TDataSet* dataSet, const TFieldDef& def, TFieldKind kind = TFieldKind::fkData);
