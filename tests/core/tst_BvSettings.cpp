/*
 * Tests TBvSettings, which keeps settings values under key paths in text files with one file per
 * root: the user root when the last argument is true, the machine root when it is false. Qt's test
 * mode redirects these files. Each test writes and reads through the class, then checks the file
 * bytes directly through fixture helpers. The tests cover value kinds, defaults, names that ignore
 * case, key existence and deletion, parse errors that name file and line, rewrites that keep every
 * other line, a system machine file read beneath the user's, reading the file once until it
 * changes, and permissions. FSettings is configured once and shared, and init clears the roots so
 * tests can assume no files exist.
 */
#include "BvSettings.h"
#include "SettingsFixture.h"
#include "TestErrors.h"
#include "TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>

// FSettings is the instance most tests share; tests that change product fields or need a second
// reader build their own TBvSettings and configure it the same way.
class TestBvSettings : public QObject {
    Q_OBJECT
    TBvSettings FSettings;
private slots:
    // Runs once before all tests: it configures the shared instance and creates the folder of the
    // user root file.
    void initTestCase() {
        ConfigureTavlo(FSettings);
        QDir().mkpath(QFileInfo(TBvSettings::RootFileName(true)).path());
    }
    // Runs before every test function and every data row, so no test sees files left by an earlier
    // one; rootsAreSeparate, for example, relies on the user file not existing.
    void init() { ClearSettingsRoots(); }

    void rootsAreRedirectedInTests() {
        // The redirection depends on Qt's test mode being on; without it these tests would touch
        // the real settings files.
        QVERIFY(QStandardPaths::isTestModeEnabled());
        QVERIFY(TBvSettings::RootFileName(true).contains("qttest"));
        // The user root and the machine root must resolve to different files, or rootsAreSeparate
        // could not tell them apart.
        QVERIFY(TBvSettings::RootFileName(true) != TBvSettings::RootFileName(false));
    }

    // KeyPath joins the product path, the version, the optional sub-name and the sub-key with
    // backslashes, and skips empty parts; for example sub-name Demo, version 4.0 and sub-key Print
    // end in 4.0\Demo\Print.
    void productPath_data() {
        QTest::addColumn<QString>("subName");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("subKey");
        QTest::addColumn<QString>("path");
        QTest::newRow("product") << "" << "4.0" << "" << "Software\\Brovik\\Tavlo\\4.0";
        QTest::newRow("sub-key") << "" << "4.0" << "Forms\\Work" << "Software\\Brovik\\Tavlo\\4.0\\Forms\\Work";
        QTest::newRow("sub-name") << "Demo" << "4.0" << "Print" << "Software\\Brovik\\Tavlo\\4.0\\Demo\\Print";
        QTest::newRow("empty version skipped") << "" << "" << "Settings" << "Software\\Brovik\\Tavlo\\Settings";
    }
    void productPath() {
        QFETCH(QString, subName);
        QFETCH(QString, version);
        QFETCH(QString, subKey);
        QFETCH(QString, path);
        // A fresh object is used so that changing ProductSubName and ProductVersion cannot leak
        // into the shared FSettings used by later tests.
        TBvSettings settings;
        ConfigureTavlo(settings);
        settings.ProductSubName = subName;
        settings.ProductVersion = version;
        QCOMPARE(settings.KeyPath(subKey), path);
    }

    // Each row writes with one kind code and reads with another, both passed as plain ints. The
    // same kind round-trips. Logical and integer read as each other (true reads as 1, 0 reads as
    // false). Any other pairing reports the value as missing instead of converting it.
    void kindsRoundTripAndOtherKindsReadAsMissing_data() {
        QTest::addColumn<int>("writeKind");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("readKind");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QVariant>("read");
        // The length argument keeps the embedded zero byte; building from the C string alone would
        // stop before it and store only one byte.
        const QVariant bytes = QByteArray("\xBE\x00", 2);
        QTest::newRow("integer") << 3 << QVariant(-7) << 3 << true << QVariant(-7);
        QTest::newRow("logical") << 11 << QVariant(true) << 11 << true << QVariant(true);
        QTest::newRow("logical is an integer") << 11 << QVariant(true) << 3 << true << QVariant(1);
        QTest::newRow("integer as logical") << 3 << QVariant(0) << 11 << true << QVariant(false);
        // The text holds a non-ASCII letter, double quotes, a backslash and a newline, so the
        // write must escape them and the read must undo the escapes exactly.
        QTest::newRow("text") << 256 << QVariant(QString::fromUtf8("Sø \"x\" \\ \n")) << 256 << true
                              << QVariant(QString::fromUtf8("Sø \"x\" \\ \n"));
        QTest::newRow("bytes") << 8192 << bytes << 8192 << true << bytes;
        QTest::newRow("text as integer") << 256 << QVariant("3") << 3 << false << QVariant();
        QTest::newRow("integer as text") << 3 << QVariant(3) << 256 << false << QVariant();
        QTest::newRow("bytes as integer") << 8192 << bytes << 3 << false << QVariant();
        QTest::newRow("logical as text") << 11 << QVariant(false) << 256 << false << QVariant();
    }
    void kindsRoundTripAndOtherKindsReadAsMissing() {
        QFETCH(int, writeKind);
        QFETCH(QVariant, value);
        QFETCH(int, readKind);
        QFETCH(bool, found);
        QFETCH(QVariant, read);
        // The same fifth argument goes to the write and the read, and both use the user root.
        QVERIFY(FSettings.WriteValue("Settings", "Value", value, writeKind, 2, true));
        QVariant data;
        // The returned flag is checked on every row, but data is compared only when the value was
        // found.
        QCOMPARE(FSettings.ReadValue("Settings", "Value", data, readKind, 2, true), found);
        if (found)
            QCOMPARE(data, read);
        // Each read opens the file anew: a second object sees the same.
        TBvSettings other;
        ConfigureTavlo(other);
        // Only the found flag is compared for the second reader; data still holds the first
        // reader's result at this point.
        QCOMPARE(other.ReadValue("Settings", "Value", data, readKind, 2, true), found);
    }

    void bytesHaveTheirSize() {
        // The size argument 1 keeps only the first of the two bytes given, so the read returns one
        // byte.
        QVERIFY(FSettings.WriteBytes("Print", "Include", QByteArray("\xBE\xEF", 2), 1, true));
        QCOMPARE(FSettings.ReadBytes("Print", "Include", 1, {}, true), QByteArray("\xBE"));
        // One byte written with size 3 is stored as three bytes padded with zeros, which the read
        // returns as 0xFE 0x00 0x00.
        QVERIFY(FSettings.WriteBytes("Print", "Use", QByteArray("\xFE"), 3, true));
        QCOMPARE(FSettings.ReadBytes("Print", "Use", 3, {}, true), QByteArray("\xFE\x00\x00", 3));
        // A value larger than the buffer does not read.
        QCOMPARE(FSettings.ReadBytes("Print", "Use", 1, "default", true), QByteArray("default"));
    }

    // A value that is absent, whether its name or its whole key path is missing, returns the
    // caller's default; ReadValue reports false instead.
    void missingReadsTheDefault() {
        QCOMPARE(FSettings.ReadInteger("Settings", "Last active page", 2, true), 2);
        // The machine root with a key path that was never written also gives the default rather
        // than failing.
        QCOMPARE(FSettings.ReadString("Nothing\\Here", "Name", "x", false), QString("x"));
        QVERIFY(FSettings.ReadBool("Settings", "Debug", true, true));
        QVariant data;
        QVERIFY(!FSettings.ReadValue("Settings", "Debug", data, skBool, 4, true));
        // An unrecognised kind code makes WriteValue return false.
        QVERIFY(!FSettings.WriteValue("Settings", "Debug", true, 12345, 4, true));
    }

    void rootsAreSeparate() {
        // Writes to the machine root only; the user root must stay untouched.
        QVERIFY(FSettings.WriteString("Settings", "Default language", "da/dk", false));
        QCOMPARE(FSettings.ReadString("Settings", "Default language", "en/gb", false), QString("da/dk"));
        QCOMPARE(FSettings.ReadString("Settings", "Default language", "en/gb", true), QString("en/gb"));
        // The stored form is the key path in brackets on its own line, followed by the quoted
        // name, "=", and the quoted value.
        QVERIFY(RootFileText(false).contains("[Software\\Brovik\\Tavlo\\4.0\\Settings]\n\"Default language\"=\"da/dk\""));
        QVERIFY(!QFile::exists(TBvSettings::RootFileName(true)));
    }

    void namesCompareWithoutCase() {
        // Key paths and value names are matched without regard to case.
        QVERIFY(FSettings.WriteInteger("Forms\\Work", "Left", 10, true));
        QCOMPARE(FSettings.ReadInteger("forms\\WORK", "left", 0, true), 10);
        QVERIFY(FSettings.WriteInteger("FORMS\\work", "LEFT", 20, true));
        QCOMPARE(FSettings.ReadInteger("Forms\\Work", "Left", 0, true), 20);
        // The second write, with names in other cases, replaced the existing line rather than
        // adding one, so exactly one dword line remains.
        QCOMPARE(RootFileText(true).count("=dword:"), 1);
    }

    void fileEditedByHandIsRead() {
        // The file has a ";" comment line, a value on the product key itself (read with an empty
        // key path), text with escaped quotes, and comma-separated hex bytes.
        WriteRootFile(false, "; written by the installer\n"
                             "[Software\\Brovik\\Tavlo\\4.0]\n"
                             "\"Edition\"=dword:00000001\n"
                             "\"CustomVersion\"=\"Practice \\\"North\\\"\"\n"
                             "[Software\\Brovik\\Tavlo\\4.0\\Print]\n"
                             "\"Use\"=hex:fe,01\n");
        QCOMPARE(FSettings.ReadInteger("", "Edition", 3, false), 1);
        QCOMPARE(FSettings.ReadString("", "CustomVersion", "", false), QString("Practice \"North\""));
        QCOMPARE(FSettings.ReadBytes("Print", "Use", 2, {}, false), QByteArray("\xFE\x01"));
    }

    void keyExists() {
        // Writing a value under Print\Patient is enough for Print to count as an existing key,
        // though no value was ever written directly under Print.
        QVERIFY(FSettings.WriteInteger("Print\\Patient", "ITEM_0", 1, true));
        // KeyExists asks whether the second argument is a direct sub-key of the key path in the
        // first argument, matched without case.
        QVERIFY(FSettings.KeyExists("", "Print", true));
        QVERIFY(FSettings.KeyExists("", "print", true));
        QVERIFY(FSettings.KeyExists("Print", "Patient", true));
        QVERIFY(!FSettings.KeyExists("", "Patient", true)); // not a direct sub-key
        QVERIFY(!FSettings.KeyExists("Print\\Patient", "ITEM_0", true)); // a value, not a key
        // The machine root has no such key, because the write above went to the user root.
        QVERIFY(!FSettings.KeyExists("", "Print", false));
        QVERIFY(FSettings.ValueExists("Print\\Patient", "item_0", true));
    }

    // DeleteKey removes a key together with all its sub-keys, leaves Printer alone though it
    // starts with the same letters, and leaves the same key in the other root alone.
    void deleteKeyRemovesSubKeysAndOnlyThem() {
        QVERIFY(FSettings.WriteBytes("Print", "Include", "\xBE", 1, true));
        QVERIFY(FSettings.WriteInteger("Print\\Patient", "ITEM_0", 1, true));
        QVERIFY(FSettings.WriteInteger("Print\\Patient\\Deeper", "ITEM_0", 2, true));
        QVERIFY(FSettings.WriteInteger("Printer", "PaperSource", 4, true));
        QVERIFY(FSettings.WriteBytes("Print", "Include", "\xBE", 1, false));
        QVERIFY(FSettings.DeleteKey("Print", true));
        QVERIFY(!FSettings.KeyExists("", "Print", true));
        QCOMPARE(FSettings.ReadInteger("Print\\Patient", "ITEM_0", -1, true), -1);
        QCOMPARE(FSettings.ReadInteger("Printer", "PaperSource", 0, true), 4);
        QVERIFY(FSettings.KeyExists("", "Print", false));
        // Nothing named Print is left to delete, so a second delete returns false.
        QVERIFY(!FSettings.DeleteKey("Print", true));
    }

    // The forms a person types by hand where their meaning is clear.
    void handTypedFormsAreRead_data() {
        // Each row puts one line under the product key, in a form a person might type, and expects
        // it to read as the given value.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("short dword") << "\"Edition\"=dword:1" << QVariant(1);
        QTest::newRow("name without quotes") << "Edition=dword:00000001" << QVariant(1);
        QTest::newRow("blanks around =") << "  \"Edition\" = dword: 1  " << QVariant(1);
        QTest::newRow("capital kind and digits") << "Edition=DWORD:0000000A" << QVariant(10);
        // The eight hex digits fill all 32 bits, so the value reads back as the signed integer -1.
        QTest::newRow("all bits") << "Edition=dword:ffffffff" << QVariant(-1);
        QTest::newRow("bytes with blanks and capitals") << "\"Edition\"=hex: FE, 1" << QVariant(QByteArray("\xFE\x01"));
        QTest::newRow("text, name without quotes") << "Edition=\"da/dk\"" << QVariant(QString("da/dk"));
    }
    void handTypedFormsAreRead() {
        QFETCH(QString, line);
        QFETCH(QVariant, expected);
        // Uses blanks inside the brackets and CRLF line ends, which the parser must accept as
        // well.
        WriteRootFile(false, "[ Software\\Brovik\\Tavlo\\4.0 ]\r\n" + line + "\r\n");
        QVariant value;
        // Picks the read kind from the expected value's type, so one test function covers integer,
        // text and byte rows.
        const int kind = expected.typeId() == QMetaType::Int ? skInteger
                         : expected.typeId() == QMetaType::QString ? skString : skBytes;
        // Reads the name in lower case against "Edition" in the file, so each row also checks
        // case-free matching.
        QVERIFY(FSettings.ReadValue("", "edition", value, kind, 4, false));
        QCOMPARE(value, expected);
    }

    // A line that cannot be read refuses its file, naming file and line, for
    // reads and writes alike, and the file stays as it was.
    void unreadableLineIsRefused_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no value") << QByteArray("this line is damaged") << QString("a value is written \"Name\"=dword:00000001");
        QTest::newRow("integer without kind") << QByteArray("\"Edition\"=1") << QString("a value is written");
        QTest::newRow("text without quotes") << QByteArray("\"Default language\"=da/dk") << QString("a value is written");
        QTest::newRow("nine dword digits") << QByteArray("\"Edition\"=dword:000000001") << QString("1 to 8 hexadecimal digits");
        QTest::newRow("empty dword") << QByteArray("\"Edition\"=dword:") << QString("1 to 8 hexadecimal digits");
        QTest::newRow("decimal point in dword") << QByteArray("\"Edition\"=dword:1.5") << QString("1 to 8 hexadecimal digits");
        // Three digits in one byte item go beyond the two hexadecimal digits allowed for each
        // byte.
        QTest::newRow("byte too large") << QByteArray("\"Use\"=hex:fe,100") << QString("two hexadecimal digits each");
        QTest::newRow("open text") << QByteArray("\"Default language\"=\"da/dk") << QString("a value is written");
        QTest::newRow("open name") << QByteArray("\"Edition=dword:1") << QString("no closing double quote");
        QTest::newRow("open key") << QByteArray("[Software\\Brovik") << QString("a key line ends with \"]\"");
        QTest::newRow("empty key") << QByteArray("[ ]") << QString("names no key");
        QTest::newRow("value given twice") << QByteArray("edition=dword:3") << QString("given in line 3 already");
        QTest::newRow("not UTF-8") << QByteArray("\"CustomVersion\"=\"Pr\xE6ksis\"") << QString("not UTF-8");
    }
    void unreadableLineIsRefused() {
        QFETCH(QByteArray, line);
        QFETCH(QString, reason);
        const QByteArray bytes = "; the practice's settings\n"
                                 "[Software\\Brovik\\Tavlo\\4.0]\n"
                                 "\"Edition\"=dword:00000001\n"
                                 + line + "\n";
        const QString file = TBvSettings::RootFileName(false);
        WriteSettingsFile(file, bytes);
        const QString expected = QString("The settings file %1 cannot be read: line 4: ").arg(file);
        // Reads, writes, deletes and key checks all parse the file first, so each call must fail
        // with the same kind of message; ErrorOf gives the message text the call reports.
        for (const auto& call : std::initializer_list<std::function<void()>>{
                 [&] { FSettings.ReadInteger("", "Edition", 3, false); },
                 [&] { FSettings.WriteInteger("", "Edition", 0, false); },
                 [&] { FSettings.DeleteKey("", false); },
                 [&] { FSettings.KeyExists("", "Print", false); }}) {
            const QString message = ErrorOf(call);
            QVERIFY2(message.startsWith(expected) && message.contains(reason), qPrintable(message));
        }
        // Even the write and the delete left the file byte for byte as it was.
        QCOMPARE(SettingsFileBytes(file), bytes);
    }

    // The program changes its own line only: comments, blank lines, other
    // keys and hand-typed forms stay byte for byte.
    void writeKeepsEveryOtherLine() {
        // Uses CRLF, a blank line, ";" and "#" comments, a trailing blank, an unquoted name and
        // blanks around "=", all of which a rewrite must keep as they are.
        const QByteArray before = "; set up by the practice\r\n"
                                  "\r\n"
                                  "[Software\\Brovik\\Tavlo\\4.0]\r\n"
                                  "Edition=dword:1   \r\n"
                                  "# the logo of the practice\r\n"
                                  "\"Custom logo\"=\"C:\\\\Logo.bmp\"\r\n"
                                  "[Software\\Brovik\\Tavlo\\4.0\\Settings]\r\n"
                                  "\"Default language\" = \"da/dk\"\r\n"
                                  "[Software\\Brovik\\Tavlo\\4.0\\Print]\r\n"
                                  "\"Use\"=hex:FE\r\n";
        const QString file = TBvSettings::RootFileName(false);
        WriteSettingsFile(file, before);
        // Writing what the file holds already leaves it alone.
        QVERIFY(FSettings.WriteInteger("", "Edition", 1, false));
        QVERIFY(FSettings.WriteString("Settings", "Default language", "da/dk", false));
        QCOMPARE(SettingsFileBytes(file), before);
        // Changing the value rewrites only its line, in the program's own form with the name
        // quoted and no blanks, even though the name was given in another case.
        QVERIFY(FSettings.WriteString("settings", "DEFAULT LANGUAGE", "en/gb", false));
        // A new value goes right after the last line of its existing key.
        QVERIFY(FSettings.WriteInteger("Settings", "ReadOldData", 0, false));
        // A key not yet in the file is appended at the end after a blank line, using the file's
        // CRLF line ends.
        QVERIFY(FSettings.WriteString("Exchange", "FileName", "a.vtq", false));
        QByteArray after = before;
        after.replace("\"Default language\" = \"da/dk\"\r\n",
                      "\"Default language\"=\"en/gb\"\r\n\"ReadOldData\"=dword:00000000\r\n");
        after += "\r\n[Software\\Brovik\\Tavlo\\4.0\\Exchange]\r\n\"FileName\"=\"a.vtq\"\r\n";
        QCOMPARE(SettingsFileBytes(file), after);
        // Deleting a key removes its bracket line and its values and nothing else.
        QVERIFY(FSettings.DeleteKey("Print", false));
        after.replace("[Software\\Brovik\\Tavlo\\4.0\\Print]\r\n\"Use\"=hex:FE\r\n", "");
        QCOMPARE(SettingsFileBytes(file), after);
        // The hand-typed "Edition=dword:1" line, never rewritten, still reads.
        QCOMPARE(FSettings.ReadInteger("", "Edition", 3, false), 1);
    }

    void writeReplacesTheFileWhole() {
        const QString file = TBvSettings::RootFileName(true);
        QVERIFY(FSettings.WriteInteger("Settings", "Last active page", 1, true));
        // Narrows the file to owner read and write, so the check after the rewrite can see whether
        // those permissions carried over.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(FSettings.WriteInteger("Settings", "Last active page", 4, true));
        // Written beside and moved into place: no temporary is left over.
        const QStringList left = QFileInfo(file).dir().entryList(QDir::Files);
        // The user root file is the only file left in its folder.
        QCOMPARE(left, QStringList{"User.ini"});
        // and the file keeps the permissions it had.
        QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QCOMPARE(FSettings.ReadInteger("Settings", "Last active page", 2, true), 4);
    }

    // An administrator's Machine.ini in the system folder holds for every
    // user; the user's own Machine.ini, which the program writes, comes first.
    void systemMachineFileIsReadBeneath() {
        // The system file is the first directory listed in XDG_CONFIG_DIRS with a fixed relative
        // path appended.
        const QString system = TBvSettings::SystemMachineFileName();
        QCOMPARE(system, qEnvironmentVariable("XDG_CONFIG_DIRS").split(':').first()
                             + "/Brovik/TavloTest/Machine.ini");
        const QByteArray text = "[Software\\Brovik\\Tavlo\\4.0]\n"
                                "\"Edition\"=dword:00000001\n"
                                "\"CustomVersion\"=\"North practice\"\n"
                                "[Software\\Brovik\\Tavlo\\4.0\\Settings]\n"
                                "\"Custom logo\"=\"/srv/logo.png\"\n";
        WriteSettingsFile(system, text);
        // The user's own machine file does not exist yet, so machine-root reads and key checks
        // fall through to the system file.
        QCOMPARE(FSettings.ReadInteger("", "Edition", 3, false), 1);
        QCOMPARE(FSettings.ReadString("", "CustomVersion", "", false), QString("North practice"));
        QVERIFY(FSettings.KeyExists("", "Settings", false));
        QVERIFY(FSettings.ValueExists("Settings", "custom logo", false));
        // ValueFileName tells which file supplied the value.
        QCOMPARE(FSettings.ValueFileName("", "Edition", false), system);
        QCOMPARE(FSettings.ReadInteger("", "Edition", 3, true), 3); // not the user's root
        // The write goes to the user's own machine file, which is read before the system file and
        // so hides its value.
        QVERIFY(FSettings.WriteString("Settings", "Custom logo", "/home/logo.png", false));
        QCOMPARE(FSettings.ReadString("Settings", "Custom logo", "", false), QString("/home/logo.png"));
        QCOMPARE(FSettings.ValueFileName("Settings", "Custom logo", false), TBvSettings::RootFileName(false));
        // Deleting the key in the user's file makes the system value visible again.
        QVERIFY(FSettings.DeleteKey("Settings", false));
        QCOMPARE(FSettings.ReadString("Settings", "Custom logo", "", false), QString("/srv/logo.png"));
        // The system file is only ever read, never written.
        QCOMPARE(SettingsFileBytes(system), text);
        // A faulty administrator's file is refused like the user's own.
        WriteSettingsFile(system, "[Software\\Brovik\\Tavlo\\4.0]\nEdition=1\n");
        QVERIFY(ErrorOf([&] { FSettings.ReadInteger("", "Edition", 3, false); })
                    .startsWith(QString("The settings file %1 cannot be read: line 2: ").arg(system)));
    }

    // A file of twenty thousand lines is read once however many values are
    // asked for, and again only once it changed on disk: by the program,
    // or by a person between two reads (the same size, at once). A line
    // given twice is still found, by the line it repeats.
    void fileIsReadOnceAndAgainWhenChanged() {
        // Builds 400 keys, each with its key line and 49 values, which gives 50 lines per key and
        // 20000 lines in all. Each value is section*100+value written as eight hex digits.
        QString text;
        for (int section = 0; section < 400; ++section) {
            text += QStringLiteral("[Software\\Brovik\\Tavlo\\4.0\\Forms\\Form%1]\n").arg(section);
            for (int value = 0; value < 49; ++value)
                text += QStringLiteral("\"Value %1\"=dword:%2\n").arg(value).arg(section * 100 + value, 8, 16, QChar('0'));
        }
        WriteRootFile(true, text);
        // RootFileReads counts file parses, so the differences below show how often the file was
        // read.
        const int before = TBvSettings::RootFileReads();
        // Reads keys 0, 7, 14 up to 364, each at value i%49. For i=10 that is key 70, value 10,
        // expected 7010. Names are given in lower case.
        for (int i = 0; i < 53; ++i)
            QCOMPARE(FSettings.ReadInteger(QStringLiteral("Forms\\Form%1").arg(i * 7), QStringLiteral("value %1").arg(i % 49), -1, true),
                     i * 7 * 100 + i % 49);
        QVERIFY(FSettings.KeyExists("Forms", "Form399", true));
        QVERIFY(!FSettings.KeyExists("Forms", "Form400", true));
        // Fifty-three reads and two key checks cost a single parse.
        QCOMPARE(TBvSettings::RootFileReads() - before, 1);

        // The program knows its own write, so the next read uses the written value without parsing
        // the file again.
        QVERIFY(FSettings.WriteInteger("Forms\\Form3", "Value 0", 7, true));
        QCOMPARE(FSettings.ReadInteger("Forms\\Form3", "Value 0", -1, true), 7);
        QCOMPARE(TBvSettings::RootFileReads() - before, 1); // its own write is known

        // Edited by hand: the same length, at once.
        text.replace("\"Value 1\"=dword:00000065", "\"Value 1\"=dword:00000066");
        // Keeps the text in step with the program's earlier write of 7 to key 3, value 0, which
        // was 300 or 0x12c.
        text.replace("\"Value 0\"=dword:0000012c", "\"Value 0\"=dword:00000007");
        WriteRootFile(true, text);
        QCOMPARE(FSettings.ReadInteger("Forms\\Form1", "Value 1", -1, true), 0x66);
        QCOMPARE(TBvSettings::RootFileReads() - before, 2);

        // Appends key 7 a second time with "value 3", so the file is parsed again and the repeat
        // is found.
        WriteRootFile(true, text + "[Software\\Brovik\\Tavlo\\4.0\\Forms\\Form7]\n\"value 3\"=dword:1\n");
        QVERIFY(ErrorOf([&] { FSettings.ReadInteger("Forms\\Form1", "Value 1", -1, true); })
                    .contains(QString(": line %1: the value \"value 3\" of this key is given in line %2 already")
                                  .arg(20002)
                                  .arg(7 * 50 + 1 + 3 + 1)));
    }

    // The program's folder is the user's alone and so is each file it
    // writes, whatever the umask says; a file others could read is
    // tightened by the next write.
    void filesAreTheUsersAlone_data() {
        // Umask 000 would leave new files open to everyone and 022 readable by others; the writes
        // must restrict permissions either way.
        QTest::addColumn<int>("mask");
        QTest::newRow("umask 000") << 0;
        QTest::newRow("umask 022") << 022;
    }
    void filesAreTheUsersAlone() {
        QFETCH(int, mask);
        const QString file = TBvSettings::RootFileName(true);
        const QString folder = QFileInfo(file).absolutePath();
        // Removing the folder makes the writes create it, so its permissions are the class's own.
        QDir(folder).removeRecursively();
        // The umask applies only around the two writes, and the saved umask is restored before any
        // check that could end the test.
        const mode_t saved = umask(mode_t(mask));
        const bool written = FSettings.WriteInteger("Settings", "Last active page", 1, true);
        const bool machine = FSettings.WriteInteger("Settings", "Edition", 3, false);
        umask(saved);
        QVERIFY(written && machine);
        const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
        QCOMPARE(QFileInfo(folder).permissions() & others, QFileDevice::Permissions());
        // The folder keeps owner execute so the owner can still enter it.
        QVERIFY(QFileInfo(folder).permissions() & QFileDevice::ExeOwner);
        for (bool user : {true, false}) {
            const QFileInfo info(TBvSettings::RootFileName(user));
            // Neither root file has any group or other bits, nor owner execute.
            QCOMPARE(info.permissions() & (others | QFileDevice::ExeOwner), QFileDevice::Permissions());
        }
        // Grants others read on purpose; the next write must remove it again.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        QVERIFY(FSettings.WriteInteger("Settings", "Last active page", 2, true));
        QCOMPARE(QFileInfo(file).permissions() & others, QFileDevice::Permissions());
    }

    void unwritableRootFailsWithoutReporting() {
        const QString file = TBvSettings::RootFileName(true);
        // A folder stands where the user root file belongs, so the write cannot replace it.
        QDir().mkpath(file); // a folder where the file should be
        // The write only returns false, and the following read returns the default, with no error
        // raised in either case.
        QVERIFY(!FSettings.WriteInteger("Settings", "Last active page", 1, true));
        QCOMPARE(FSettings.ReadInteger("Settings", "Last active page", 2, true), 2);
        // Removes the folder again so it cannot affect later tests.
        QDir().rmdir(file);
    }
};
TAVLO_TEST(TestBvSettings);

#include "tst_BvSettings.moc"
