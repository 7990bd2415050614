#pragma once
// The flex file: the exchange files' format. A plain text file of lines, one
// record a line, each record fixed-width and laid out by the scheme of its
// record type. The schemes come from the SCHEME rows of the exchange format
// (SchemeData) or from a list of lines (SchemeList). The file is a record
// cursor like a table: open, First/Next/Prior/Last, Append/Edit/Post, fields
// by name ("P.Birth date"), bookmarks as byte offsets.
//
// Files come from other installations and other people, so nothing in one is
// taken on trust: a scheme is checked before it is used, and a line that is
// not exactly a record of a known type (short, long, LF-only, a blank line
// inside the file, a byte the code page lacks, an unreadable number, an
// impossible date) raises EFlexFileError naming the record and the field,
// never reads as data. Writing refuses what the file cannot hold (a number
// wider than its field, a text longer than its field, a character outside
// the code page, a line break in a one-line field) instead of losing it.

#include "Component.h"
#include "DateTime.h"
#include "Exceptions.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <vector>

class TDataSet;
class TBvFlexFile;
class TFlexScheme;
class TFlexSchemes;

// Every error of the file: "Name: TBvFlexFile\r\n<message>\r\n<FileName>".
class EFlexFileError : public Exception {
public:
    using Exception::Exception;
};

class TFlexSchemeField {
public:
    TFlexSchemeField(TFlexScheme* scheme, int fieldNumber, const QString& name, QChar type, int position, int length,
                     int decimals);
    TFlexScheme* Scheme;
    int FieldNumber; // 0 when the scheme comes from a list
    QString Name;
    QChar Type;   // A, N, D or L
    int Position; // from 1
    int Length;
    int Decimals;
};

class TFlexScheme {
public:
    TFlexScheme(TFlexSchemes* owner, const QString& recordType) : Owner(owner), RecordType(recordType) {}
    TFlexSchemes* Owner;
    QString RecordType;
    std::vector<std::unique_ptr<TFlexSchemeField>> Fields;
    int TotalLength = 0;
    // Case matters.
    TFlexSchemeField* FieldByName(const QString& name) const;
    // Raises "Duplicate field name: T.Name".
    TFlexSchemeField* AddField(int fieldNumber, const QString& name, QChar type, int position, int length,
                               int decimals);
};

class TFlexSchemes {
public:
    explicit TFlexSchemes(TBvFlexFile* owner) : Owner(owner) {}
    TBvFlexFile* Owner;
    std::vector<std::unique_ptr<TFlexScheme>> Schemes; // in the order first met
    int MaxLength = 0;
    TFlexScheme* SchemeOf(const QString& recordType) const; // exact; nullptr when none
};

// One field of the open file, named "<record type>.<field name>".
class TFlexField {
public:
    TFlexField(TBvFlexFile* file, TFlexSchemeField* def, int index);
    QString FieldName() const { return FName; }
    int Index() const { return FIndex; }
    TFlexSchemeField* Def() const { return FDef; }

    // Reading: null when the field's scheme is not the current record's.
    bool IsNull() const;
    QString AsString() const; // the text, or the value as text
    double AsFloat() const;   // 0 when null
    TDateTime AsDateTime() const;
    bool AsBoolean() const;
    QVariant Value() const; // QString, double, TDateTime as double, bool; invalid when null

    void SetAsString(const QString& text);
    void SetAsFloat(double value);
    void SetAsDateTime(TDateTime value);
    void SetAsBoolean(bool value);
    void SetValue(const QVariant& value); // invalid or null clears
    void Clear();

private:
    QString Raw() const; // the field's text, trailing blanks removed; empty when it has no value
    void Store(const QString& text);
    TBvFlexFile* FFile;
    TFlexSchemeField* FDef;
    int FIndex;
    QString FName;
};

enum class TFlexState { Inactive, Browse, Edit, Append };

class TBvFlexFile : public TComponent {
    Q_OBJECT
public:
    explicit TBvFlexFile(QObject* owner = nullptr);
    ~TBvFlexFile() override;

    // Configuration, while closed.
    QString FileName;
    void SetSchemeData(TDataSet* data);
    TDataSet* SchemeData() const { return FSchemeData; }
    void SetSchemeList(const QStringList& list);
    const QStringList& SchemeList() const { return FSchemeList; }
    bool ReadOnly = false;
    bool OEM = false;
    QString DateFormat = QStringLiteral("yyyymmdd");
    QString EncryptionKey;

    void Open();
    void Close();
    bool Active() const { return FState != TFlexState::Inactive; }
    TFlexState State() const { return FState; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return FEof; }
    bool Bof() const { return FBof; }
    int RecNo() const { return FRecNo; }
    int RecordCount() const; // file size div record size: an estimate for progress
    qint64 GetBookmark() const { return FOffset; }
    void GotoBookmark(qint64 offset);

    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Insert(); // refused silently: records are only appended
    void Delete(); // leaves the file as it is

    const std::vector<std::unique_ptr<TFlexField>>& Fields() const { return FFields; }
    TFlexField* FieldByName(const QString& name) const; // raises "Field '%s' not found"
    TFlexField* FindField(const QString& name) const;   // without regard to case

    QString RecordTypeOf() const;
    void SetRecordType(const QString& type);
    TFlexField* FieldOf(const QString& name) const;
    TFlexField* FindFieldOf(const QString& name) const;
    void WriteLongText(const QString& type, const QString& name, const QString& text);
    QString ReadLongText(const QString& name);

    void CreateFile();

    TFlexSchemes* Schemes() const { return FSchemes.get(); }
    int RecordSize() const { return FRecordSize; }

    // The error of the file in its full form.
    [[noreturn]] void Fail(const QString& message) const;
    // A fault of the current record's content, naming the record number and field.
    [[noreturn]] void FailRecord(const QString& field, const QString& what) const;

private:
    friend class TFlexField;
    void CreateSchemes();
    void CheckSchemes();
    void BuildFields();
    void BuildCodePage();
    bool ReadRecord(qint64 offset, bool fromNext);
    void WriteRecord();
    QByteArray Encode(const QString& body, const QString& field) const;
    bool Holds(QChar c) const { return c.unicode() < 256 ? FEncode.value(c, -1) >= 0 : FEncode.contains(c); }
    qint64 NextLineStart(qint64 offset);
    qint64 PriorLineStart(qint64 offset);
    TFlexScheme* CurrentScheme() const;
    void ReleaseFile();

    TDataSet* FSchemeData = nullptr;
    QStringList FSchemeList;
    std::unique_ptr<TFlexSchemes> FSchemes;
    std::vector<std::unique_ptr<TFlexField>> FFields;
    QHash<QString, TFlexField*> FFieldsByName; // lower-cased names
    std::vector<int> FFieldSchemeIndex;
    std::unique_ptr<QFile> FFile;
    bool FLocked = false;
    TFlexState FState = TFlexState::Inactive;
    qint64 FOffset = -1;      // the current record's line
    qint64 FNextOffset = -1;  // the line after it, once known
    qint64 FSavedOffset = -1; // before an append
    int FRecNo = -1;
    int FRecordSize = 0;
    bool FEof = true, FBof = true;
    QString FBody;      // the current record's body, FRecordSize - 2 characters
    QString FSavedBody; // for Cancel
    TFlexField* FRecordTypeField = nullptr;
    // The file's code page both ways: byte -> character (a null character marks
    // a byte the code page lacks) and character -> byte.
    std::array<QChar, 256> FDecode{};
    QHash<QChar, int> FEncode;
    QByteArray FKey;
};

// The registered classes of exchange-file components (the EXCHANGE rows' Class).
TBvFlexFile* CreateExchangeFileComponent(const QString& className, QObject* owner); // nullptr when unknown
