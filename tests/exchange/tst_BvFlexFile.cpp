/*
 * Exercises the fixed-width record file class end to end: each slot writes records through Writer
 * or raw bytes through WriteAll, closes the file by leaving a scope, then checks the exact bytes
 * and reads them back through Reader. In the shared Schemes list each row is type;name;field
 * type;position;length;decimals, and every type's first field, Record type, spans positions 1 and
 * 2, so P's line is 2+8+10+1 = 21 characters. Error cases run the call through ErrorOf and check
 * that the text names the field or record and ends with the file's path. All files live in one
 * temporary folder kept for the whole object, which is why Writer calls CreateFile before Open.
 */
#include "BvFlexFile.h"
#include "CodePages.h"
#include "Conversions.h"
#include "DateTime.h"
#include "RecordCipher.h"
#include "TestErrors.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// Record types 0, B, P and E/EX; Record type at position 1, length 2.
const QStringList Schemes{
    "0;Record type;A;1;2;0",  "0;File id;A;3;3;0",       "0;Count;N;6;8;0",
    "P;Record type;A;1;2;0",  "P;Birth date;D;3;8;0",    "P;Name;A;11;10;0",  "P;Test;L;21;1;0",
    "B;Record type;A;1;2;0",  "B;Value;N;3;6;2",
    "E;Record type;A;1;2;0",  "E;Name;A;3;5;0",
    "EX;Record type;A;1;2;0", "EX;Extra;A;3;5;0",
    "M;Record type;A;1;2;0",  "M;Memo;A;3;30;0",
};

// Returns the file's raw bytes, so a slot can compare exactly what was written, CR LF included.
QByteArray ReadAll(const QString& name) {
    QFile file(name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Truncates first, so the file holds only the given bytes; slots use it to hand hand-made or
// damaged lines to a reader.
void WriteAll(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

} // namespace

// QTest runs every slot on one object, so FDir and the files in it last across slots; each slot
// that needs a clean file writes it anew.
class TestBvFlexFile : public QObject {
    Q_OBJECT

    QTemporaryDir FDir;
    QString Path(const QString& name = QStringLiteral("f.vtq")) const { return FDir.filePath(name); }

    // A fresh file with the test schemes, created and open for writing.
    std::unique_ptr<TBvFlexFile> Writer(const QString& name = QStringLiteral("f.vtq"), const QStringList& schemes = Schemes) {
        // The name given here becomes the start of every error text, "ExchangeFile: TBvFlexFile",
        // as refusedWrites checks.
        auto file = std::make_unique<TBvFlexFile>();
        file->SetName(QStringLiteral("ExchangeFile"));
        file->FileName = Path(name);
        file->SetSchemeList(schemes);
        // FileName and the schemes must be set before CreateFile and Open; the returned file is
        // open but holds no current record until Append.
        file->CreateFile();
        file->Open();
        return file;
    }
    std::unique_ptr<TBvFlexFile> Reader(const QString& name = QStringLiteral("f.vtq"), const QStringList& schemes = Schemes,
                                        bool oem = false) {
        // Opens the existing file read-only and moves to its first record, so a slot can read
        // fields at once; oem reads the bytes through the DOS code page.
        auto file = std::make_unique<TBvFlexFile>();
        file->SetName(QStringLiteral("ExchangeFile"));
        file->FileName = Path(name);
        file->SetSchemeList(schemes);
        // ReadOnly is set before Open, as Open is where the file is taken.
        file->ReadOnly = true;
        file->OEM = oem;
        file->Open();
        file->First();
        return file;
    }

private slots:
    // Numbers as written in a field of width 6 with 2 decimals, and read back.
    void numbers_data() {
        // Each row gives the value written to B.Value, the six characters expected between "B "
        // and CR LF, and the value read back.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("readBack");
        // 12.34 is scaled by 10^2 to 1234 and right-aligned in 6 characters, so two blanks lead;
        // no decimal point is written.
        QTest::newRow("12.34") << 12.34 << "  1234" << 12.34;
        // 0.125 scales to 12.5, an exact tie, which rounds to the even 12; it reads back 0.12, not
        // 0.13.
        QTest::newRow("0.125 halves to even") << 0.125 << "    12" << 0.12;
        // 0.375 scales to 37.5; the tie goes to the even 38.
        QTest::newRow("0.375 halves to even") << 0.375 << "    38" << 0.38;
        // The minus sign takes a place in the width: -50 fills 3 of the 6 characters.
        QTest::newRow("-0.5") << -0.5 << "   -50" << -0.5;
        QTest::newRow("-12.34") << -12.34 << " -1234" << -12.34;
        QTest::newRow("-0.07") << -0.07 << "    -7" << -0.07;
        QTest::newRow("-0.99") << -0.99 << "   -99" << -0.99;
        QTest::newRow("0") << 0.0 << "     0" << 0.0;
        // 9999.99 scales to 999999, the largest that fits all six places.
        QTest::newRow("9999.99 fills the field") << 9999.99 << "999999" << 9999.99;
    }
    void numbers() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(double, readBack);
        {
            // The writer lives only in this block; leaving it destroys the file object, so the
            // record is on disk before ReadAll.
            auto file = Writer();
            file->Append();
            // SetRecordType after Append picks scheme B, so FieldOf("Value") finds B's field by
            // its short name.
            file->SetRecordType("B");
            file->FieldOf("Value")->SetAsFloat(value);
            file->Post();
        }
        // The record type field is two wide, so "B" is padded with a blank; each record ends with
        // CR LF.
        QCOMPARE(ReadAll(Path()), ("B " + text + "\r\n").toLatin1());
        auto file = Reader();
        QCOMPARE(file->RecordTypeOf(), QString("B"));
        QVERIFY(!file->FieldOf("Value")->IsNull());
        QCOMPARE(file->FieldOf("Value")->AsFloat(), readBack);
    }

    // What a field cannot hold is refused, never cut or turned into "?".
    void refusedWrites_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("error");
        // 10000 scales to 1000000, seven digits, one more than the field holds.
        QTest::newRow("number too wide") << "B.Value" << QVariant(10000.0) << "wider than the 6 characters of field B.Value";
        // -1000 scales to -100000: six digits plus the sign make seven characters.
        QTest::newRow("negative too wide") << "B.Value" << QVariant(-1000.0) << "wider than the 6 characters of field B.Value";
        QTest::newRow("not a number") << "B.Value" << QVariant(std::nan("")) << "does not fit field B.Value";
        // Eleven letters against a field of 10.
        QTest::newRow("text too long") << "P.Name" << QVariant("Abcdefghijk") << "longer than the 10 characters of field P.Name";
        QTest::newRow("outside the code page") << "P.Name" << QVariant(QString::fromUtf8("Łukasz")) << "cannot be written in field P.Name";
        // A line break in a plain field would split the record, so it is refused like a letter
        // outside the code page.
        QTest::newRow("line break") << "P.Name" << QVariant("a\r\nb") << "cannot be written in field P.Name";
        QTest::newRow("LF") << "P.Name" << QVariant("a\nb") << "cannot be written in field P.Name";
    }
    void refusedWrites() {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, error);
        auto file = Writer();
        file->Append();
        // Every field in these rows belongs to B or P, so the first letter of "Type.Name" is the
        // record type.
        file->SetRecordType(field.left(1));
        // The failing write is run inside ErrorOf, which returns the error's text for the checks
        // below.
        const QString message = ErrorOf([&] { file->FieldByName(field)->SetValue(value); });
        QVERIFY2(message.contains(error), qPrintable(message));
        // The text opens with the name from SetName and the class name, and closes with the file's
        // path.
        QVERIFY(message.startsWith("ExchangeFile: TBvFlexFile\r\n"));
        QVERIFY(message.endsWith("\r\n" + Path()));
    }

    // Only the fields of the current record's scheme have values; E also
    // shows the fields of EX.
    void fieldsOfTheRecordType() {
        // Three lines of 23, 9 and 9 bytes with their CR LF: a P record, an E record and an EX
        // record.
        WriteAll(Path(), "P 19981224Jensen    T\r\nE Anna \r\nEXBob  \r\n");
        auto file = Reader();
        QCOMPARE(file->FieldByName("P.Birth date")->AsDateTime(), EncodeDate(1998, 12, 24));
        // Lower-case "p.name" still finds P.Name: lookup by name ignores case.
        QCOMPARE(file->FieldByName("p.name")->AsString(), QString("Jensen"));
        QVERIFY(file->FieldByName("P.Test")->AsBoolean());
        // Fields of other record types read as null, not as blanks or zero.
        QVERIFY(file->FieldByName("B.Value")->IsNull());
        QVERIFY(file->FieldByName("0.File id")->IsNull());
        QCOMPARE(file->RecNo(), 1);
        file->Next();
        QCOMPARE(file->FieldByName("E.Name")->AsString(), QString("Anna"));
        // On the E record, EX.Extra reads the same positions 3 to 7 and so shows E's name.
        QCOMPARE(file->FieldByName("EX.Extra")->AsString(), QString("Anna"));
        QVERIFY(file->FieldByName("P.Name")->IsNull());
        file->Next();
        QCOMPARE(file->RecordTypeOf(), QString("EX"));
        // On the EX record, E.Name is null: the sharing goes from E to EX only.
        QVERIFY(file->FieldByName("E.Name")->IsNull());
        QCOMPARE(file->RecNo(), 3);
        file->Next();
        // Next past the third record reaches Eof; Prior from there returns to the last record.
        QVERIFY(file->Eof());
        file->Prior();
        QCOMPARE(file->RecordTypeOf(), QString("EX"));
        file->Prior();
        QCOMPARE(file->RecordTypeOf(), QString("E"));
        QCOMPARE(file->RecNo(), 2);
        // The bookmark taken on the E record, record 2.
        const qint64 mark = file->GetBookmark();
        // Last followed by Prior lands on the EX record, just as Next past the end followed by
        // Prior did.
        file->Last();
        file->Prior();
        QCOMPARE(file->RecordTypeOf(), QString("EX"));
        file->GotoBookmark(mark);
        QCOMPARE(file->FieldOf("Name")->AsString(), QString("Anna"));
        // The bookmark is the byte offset of the line: the first line's 21 characters plus CR LF
        // make 23.
        QCOMPARE(mark, qint64(23));
    }

    void logicalsAndDates_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QVariant>("test");
        // A lower-case y reads as true and an upper-case N as false.
        QTest::newRow("y") << QByteArray("P 19981224Jensen    y\r\n") << QVariant(true);
        QTest::newRow("N") << QByteArray("P 19981224Jensen    N\r\n") << QVariant(false);
        // A blank logical is null, an invalid QVariant, not false.
        QTest::newRow("blank") << QByteArray("P 19981224Jensen     \r\n") << QVariant();
        // A last line without CR LF is still a whole record.
        QTest::newRow("last line without CR LF") << QByteArray("P 19981224Jensen    T") << QVariant(true);
    }
    void logicalsAndDates() {
        QFETCH(QByteArray, line);
        QFETCH(QVariant, test);
        WriteAll(Path(), line);
        auto file = Reader();
        QVERIFY(!file->Eof());
        QCOMPARE(file->FieldOf("Test")->Value(), test);
        QCOMPARE(file->FieldOf("Birth date")->AsDateTime(), EncodeDate(1998, 12, 24));
    }

    // ddmmyy: the same six digits read back in this century.
    void twoDigitYears() {
        // Record type is one character here, so the date occupies positions 2 to 7, six characters
        // in the ddmmyy form.
        const QStringList schemes{"D;Record type;A;1;1;0", "D;Date;D;2;6;0"};
        {
            auto file = std::make_unique<TBvFlexFile>();
            file->FileName = Path("d.vtq");
            file->SetSchemeList(schemes);
            // DateFormat is set before CreateFile and Open; the reader below sets the same form.
            file->DateFormat = "ddmmyy";
            file->CreateFile();
            file->Open();
            file->Append();
            file->SetRecordType("D");
            file->FieldOf("Date")->SetAsDateTime(EncodeDate(1998, 12, 24));
            file->Post();
            file->Append();
            file->SetRecordType("D");
            // A cleared date is written as six blanks.
            file->FieldOf("Date")->Clear();
            file->Post();
        }
        QCOMPARE(ReadAll(Path("d.vtq")), QByteArray("D241298\r\nD      \r\n"));
        auto file = std::make_unique<TBvFlexFile>();
        file->FileName = Path("d.vtq");
        file->SetSchemeList(schemes);
        file->DateFormat = "ddmmyy";
        file->Open();
        file->First();
        // The century of today's year: a two-digit year is read back as that century plus 98.
        const int century = QDate::currentDate().year() / 100 * 100;
        QCOMPARE(file->FieldOf("Date")->AsDateTime(), EncodeDate(century + 98, 12, 24));
        file->Next();
        // An empty date is none, not day zero.
        QVERIFY(file->FieldOf("Date")->IsNull());
        // Not only IsNull but also an invalid QVariant: nothing that could pass for a real date.
        QVERIFY(!file->FieldOf("Date")->Value().isValid());
    }

    // A damaged line is an error naming the record and, where one is at
    // fault, the field; never data, a zero or an early end.
    void damagedFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // A sound P line: 21 characters and CR LF, placed before the damage so the error names
        // record 2.
        const QByteArray good = "P 19981224Jensen    T\r\n";
        // The short line stops after three letters of the name: 13 characters where P needs 21.
        QTest::newRow("short line") << good + "P 19981224Jen\r\n" + good << "Record 2: the line has 13 characters; a record of type P has 21";
        // One character more than P's 21.
        QTest::newRow("long line") << good + "P 19981224Jensen    TT\r\n" << "Record 2: the line has 22 characters";
        QTest::newRow("blank line inside") << good + "\r\n" + good << "Record 2: a blank line stands inside the file";
        // Here the damage is in the first line, so the error names record 1.
        QTest::newRow("LF only") << QByteArray("P 19981224Jensen    T\n") + good << "Record 1: the line ends with LF alone";
        QTest::newRow("unknown type") << good + "Q 19981224Jensen    T\r\n" << "Record 2: 'Q' is no record type";
        // Eight digits that form no real day of that month.
        QTest::newRow("impossible date") << good + "P 19980229Jensen    T\r\n" << "Record 2, field P.Birth date: '19980229' is not a date";
        QTest::newRow("day zero") << good + "P 00000000Jensen    T\r\n" << "Record 2, field P.Birth date: '00000000' is not a date";
        QTest::newRow("letters in a date") << good + "P 1998122XJensen    T\r\n" << "field P.Birth date: '1998122X' is not a date";
        // Six characters holding a letter inside the digits.
        QTest::newRow("unreadable number") << good + "B  12x34\r\n" << "Record 2, field B.Value: ' 12x34' is not a number";
        // A minus sign with no digits is not read as zero.
        QTest::newRow("minus alone") << good + "B      -\r\n" << "field B.Value: '     -' is not a number";
        QTest::newRow("not a logical") << good + "P 19981224Jensen    X\r\n" << "field P.Test: 'X' is not a logical value";
        // The explicit length 23 keeps the NUL; without it the array would end at the NUL. P=1,
        // blank=2, date 3 to 10 and "Jen" 11 to 13 put the NUL at position 14.
        QTest::newRow("NUL") << good + QByteArray("P 19981224Jen\0en    T\r\n", 23) << "Record 2: the byte 0 at position 14";
        QTest::newRow("CR inside") << good + "P 19981224Jen\ren    T\r\n" << "Record 2: a CR stands inside the line";
    }
    void damagedFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        WriteAll(Path(), bytes);
        // Reader is built inside ErrorOf, so errors from Open and First are caught too, and the
        // loop reaches every record so damage after record 1 surfaces.
        const QString message = ErrorOf([&] {
            auto file = Reader();
            while (!file->Eof())
                file->Next();
        });
        QVERIFY2(message.contains(error), qPrintable(message));
        QVERIFY(message.endsWith("\r\n" + Path()));
    }

    // A scheme is checked before a record is read or written.
    void badSchemes_data() {
        QTest::addColumn<QStringList>("schemes");
        QTest::addColumn<QString>("error");
        QTest::newRow("no lines") << QStringList() << "No items in SchemeList";
        // The same field name twice within one record type.
        QTest::newRow("duplicate") << QStringList{"P;Record type;A;1;1;0", "P;Name;A;2;5;0", "P;Name;A;7;5;0"} << "Duplicate field name: P.Name";
        QTest::newRow("outside") << QStringList{"P;Record type;A;1;1;0", "P;Name;A;3;5;0"} << "Scheme row P.Name: positions 3 to 7 lie outside the record of 6 characters";
        // A spans 2 to 6 and B spans 5 to 9, so they share positions 5 and 6.
        QTest::newRow("overlap") << QStringList{"P;Record type;A;1;1;0", "P;A;A;2;5;0", "P;B;A;5;5;0", "P;C;A;10;2;0"} << "Scheme row P.B overlaps Scheme row P.A";
        QTest::newRow("zero length") << QStringList{"P;Record type;A;1;1;0", "P;Name;A;2;0;0"} << "Scheme row P.Name: the length 0 is not above 0";
        QTest::newRow("negative length") << QStringList{"P;Record type;A;1;1;0", "P;Name;A;2;-4;0"} << "Scheme row P.Name: the length -4 is not above 0";
        QTest::newRow("unknown type") << QStringList{"P;Record type;A;1;1;0", "P;Name;X;2;5;0"} << "Scheme row P.Name: 'X' is not a field type";
        QTest::newRow("position 0") << QStringList{"P;Record type;A;0;1;0", "P;Name;A;2;5;0"} << "Scheme row P.Record type: positions 0 to 0";
        // Without a DateFormat the form is yyyymmdd, which needs 8 characters, not 6.
        QTest::newRow("short date") << QStringList{"P;Record type;A;1;1;0", "P;Date;D;2;6;0"} << "Scheme row P.Date: a date of the form yyyymmdd needs 8 characters";
        // In scheme B the Record type field starts at position 6, not 1.
        QTest::newRow("record type elsewhere") << QStringList{"P;Record type;A;1;1;0", "P;Name;A;2;5;0", "B;Name;A;1;5;0", "B;Record type;A;6;1;0"} << "Record type B: its field Record type must stand at position 1";
        // A length far above what one record may hold.
        QTest::newRow("huge") << QStringList{"P;Record type;A;1;1;0", "P;Name;A;2;999999;0"} << "a record holds at most";
    }
    void badSchemes() {
        QFETCH(QStringList, schemes);
        QFETCH(QString, error);
        // A readable file exists, so Open can fail only because of the scheme.
        WriteAll(Path(), "P     \r\n");
        TBvFlexFile file;
        file.FileName = Path();
        file.SetSchemeList(schemes);
        const QString message = ErrorOf([&] { file.Open(); });
        QVERIFY2(message.contains(error), qPrintable(message));
        // A failed Open leaves the file inactive.
        QVERIFY(!file.Active());
    }

    // Long texts in chunks of the field's length - 1, each closed by "\".
    void longTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("records");
        // 34 + 2 + 33 + 1 = 70 characters; chunks of 30 - 1 = 29 give 29, 29 and 12, so 3 M
        // records.
        QTest::newRow("70 with a line break") << QString(34, 'a') + "\r\n" + QString(33, 'b') + " " << 3;
        // 29 characters fill one chunk exactly.
        QTest::newRow("exactly one chunk") << QString(28, 'x') + " " << 1;
        // 58 = 2 × 29 characters.
        QTest::newRow("exactly two chunks") << QString(57, 'y') + " " << 2;
        // 57 blanks, 29 and 28, which must come back rather than be trimmed.
        QTest::newRow("blanks at chunk ends") << QString(28, ' ') + QString(29, ' ') << 2;
        // 38 characters with a line break: two chunks.
        QTest::newRow("Danish") << QString::fromUtf8("Blodtryk målt to gange,\r\nøget; ÆØÅ æøå") << 2;
        // An empty text writes no M record at all.
        QTest::newRow("empty") << QString() << 0;
    }
    void longTexts() {
        QFETCH(QString, text);
        QFETCH(int, records);
        // Every text is written and read in the plain code page and again in the DOS one.
        for (const bool oem : {false, true}) {
            {
                auto file = Writer();
                // Writer already opened the file, so it is closed to change OEM and opened again.
                file->Close();
                file->OEM = oem;
                file->Open();
                file->WriteLongText("M", "Memo", text);
                file->Append();
                file->SetRecordType("B");
                file->FieldOf("Value")->SetAsFloat(1);
                file->Post();
                // The M records plus the one B record.
                QCOMPARE(file->RecNo(), records + 1);
            }
            const QByteArray bytes = ReadAll(Path());
            // CR LF counts only record ends, so the text's own line break is not written raw into
            // the file.
            QCOMPARE(bytes.count("\r\n"), records + 1);
            auto file = Reader("f.vtq", Schemes, oem);
            // With no M records the reader already stands on the B record.
            if (records)
                QCOMPARE(file->ReadLongText("Memo"), text);
            QCOMPARE(file->RecordTypeOf(), QString("B"));
        }
    }

    // æøåÆØÅ through the DOS code page: the bytes of code page 850.
    void oemLetters() {
        // Name is six characters, one per letter written.
        const QStringList schemes{"N;Record type;A;1;1;0", "N;Name;A;2;6;0"};
        {
            auto file = Writer("o.vtq", schemes);
            file->Close();
            // OEM is set while the file is closed, as in longTexts.
            file->OEM = true;
            file->Open();
            file->Append();
            file->SetRecordType("N");
            file->FieldOf("Name")->SetAsString(QString::fromUtf8("æøåÆØÅ"));
            file->Post();
        }
        // Each of the six letters becomes one byte, filling the field with no padding.
        QCOMPARE(ReadAll(Path("o.vtq")), QByteArray("N\x91\x9B\x86\x92\x9D\x8F\r\n"));
        auto file = std::make_unique<TBvFlexFile>();
        file->FileName = Path("o.vtq");
        file->SetSchemeList(schemes);
        file->OEM = true;
        file->Open();
        file->First();
        QCOMPARE(file->FieldOf("Name")->AsString(), QString::fromUtf8("æøåÆØÅ"));
    }

    // Enciphered: no CR or LF inside a line, and each line deciphers alone.
    void enciphered() {
        const QString key = "ab";
        QStringList names;
        // 200 names: one of 90 leading characters from '!', then æ and the index; at most 5
        // characters, within Name's 10.
        for (int i = 0; i < 200; ++i)
            names << QString::fromUtf8("%1æ%2").arg(QChar('!' + i % 90)).arg(i);
        {
            auto file = Writer();
            file->Close();
            file->EncryptionKey = key;
            file->OEM = true;
            file->Open();
            for (const QString& name : names) {
                file->Append();
                file->SetRecordType("P");
                file->FieldOf("Name")->SetAsString(name);
                file->FieldOf("Birth date")->SetAsDateTime(EncodeDate(2000, 1, 1));
                file->Post();
            }
        }
        // The file ends with LF, so splitting gives one more piece than there are lines.
        const QList<QByteArray> lines = ReadAll(Path()).split('\n');
        QCOMPARE(lines.size(), names.size() + 1);
        for (int i = 0; i < names.size(); ++i) {
            QByteArray line = lines.at(i);
            QVERIFY(line.endsWith('\r'));
            line.chop(1);
            // An enciphered line keeps the plain line's 21 bytes.
            QCOMPARE(line.size(), 21);
            QVERIFY(!line.contains('\r'));
            // Each line is deciphered on its own with the key's bytes, without the lines before
            // it.
            QByteArray plain = RecordCiphered(line, key.toLatin1(), "\r\n");
            // Name occupies positions 11 to 20, zero-based bytes 10 to 19, decoded from the DOS
            // code page.
            QCOMPARE(OemToStr(plain.mid(10, 10)).trimmed(), names.at(i).trimmed());
        }
        auto file = std::make_unique<TBvFlexFile>();
        file->FileName = Path();
        file->SetSchemeList(Schemes);
        file->ReadOnly = true;
        // The reader needs the same key and OEM setting as the writer.
        file->EncryptionKey = key;
        file->OEM = true;
        file->Open();
        file->First();
        for (const QString& name : names) {
            QCOMPARE(file->FieldOf("Name")->AsString(), name.trimmed());
            file->Next();
        }
        QVERIFY(file->Eof());
    }

    // The header's count is written over its own line; the record count is
    // the size divided by the longest record.
    void editAndCount() {
        {
            auto file = Writer();
            file->Append();
            file->SetRecordType("0");
            file->FieldOf("File id")->SetAsString("VTQ");
            // The header record: File id filled and Count left for later.
            file->Post();
            for (int i = 0; i < 3; ++i) {
                file->Append();
                file->SetRecordType("B");
                // Values 0, 1 and 2 are written as "     0", "   100" and "   200".
                file->FieldOf("Value")->SetAsFloat(i);
                file->Post();
            }
            // RecNo after the last Post is the number of records written: the header and three B
            // records.
            const int written = file->RecNo();
            QCOMPARE(written, 4);
            // First, Edit and Post rewrite the header line in place rather than appending a new
            // one.
            file->First();
            file->Edit();
            file->FieldOf("Count")->SetAsFloat(written);
            file->Post();
        }
        // Count is right-aligned in its 8 characters after "VTQ", so the header keeps its
        // 13-character length.
        QCOMPARE(ReadAll(Path()), QByteArray("0 VTQ       4\r\nB      0\r\nB    100\r\nB    200\r\n"));
        auto file = Reader();
        QCOMPARE(file->FieldOf("Count")->AsFloat(), 4.0);
        // M is the longest record at 32 characters, plus CR LF: 15 + 3 × 10 = 45 bytes give 45 /
        // 34 = 1, an estimate from the size, not the 4 lines.
        QCOMPARE(file->RecordCount(), int(ReadAll(Path()).size() / (32 + 2)));
    }

    // Other programs may read a file being written, not write it.
    void lockedWhileWriting() {
        // The writer holds the file open, and with it its lock, until Close.
        auto file = Writer();
        bool locked = false;
        // /proc/locks is the Linux kernel's list of file locks held on the system.
        QFile locks("/proc/locks");
        QVERIFY(locks.open(QIODevice::ReadOnly));
        // A match needs an advisory write lock held by this process; the pid is wrapped in blanks
        // so it cannot match inside a longer number.
        for (const QByteArray& line : locks.readAll().split('\n'))
            locked = locked || (line.contains("ADVISORY") && line.contains("WRITE")
                                && line.contains(" " + QByteArray::number(QCoreApplication::applicationPid()) + " "));
        QVERIFY(locked);
        file->Close();
    }
};

TAVLO_TEST(TestBvFlexFile);
#include "tst_BvFlexFile.moc"
