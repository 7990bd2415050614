// Qt's own texts follow the program's language: the buttons of its dialogs
// read as the translation file Qt ships says, and English again after it.

#include "QtTranslations.h"
#include "TestMain.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

namespace {
QString CancelText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}
} // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { InstallQtTranslations(QStringLiteral("en/gb")); }

    void buttonsFollowTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("dictionary code") << "da/dk";
        QTest::newRow("bare language") << "DA";
    }
    void buttonsFollowTheLanguage() {
        QFETCH(QString, code);
        const QString file = QtTranslationsFile(code);
        if (file.isEmpty())
            QSKIP("Qt's Danish translation (qt6-translations-l10n) is not installed");
        // What the file itself says Cancel is.
        QTranslator reference;
        QVERIFY(reference.load(file));
        const QString danish = reference.translate("QPlatformTheme", "Cancel");
        QVERIFY(!danish.isEmpty() && danish != QLatin1String("Cancel"));

        QCOMPARE(CancelText(), QString("Cancel"));
        QVERIFY(InstallQtTranslations(code));
        QCOMPARE(CancelText(), danish);
        // Installing again replaces, it does not stack.
        QVERIFY(InstallQtTranslations(code));
        QVERIFY(InstallQtTranslations(QStringLiteral("en/gb")) == false);
        QCOMPARE(CancelText(), QString("Cancel"));
    }

    void languagesWithoutQtTranslation_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("english") << "en/us";
        QTest::newRow("unknown") << "xx/yy";
        QTest::newRow("empty") << "";
    }
    void languagesWithoutQtTranslation() {
        QFETCH(QString, code);
        if (!QtTranslationsFile(QStringLiteral("da")).isEmpty())
            QVERIFY(InstallQtTranslations(QStringLiteral("da")));
        QVERIFY(QtTranslationsFile(code).isEmpty());
        QVERIFY(!InstallQtTranslations(code));
        // The Danish one is gone: Qt's English.
        QCOMPARE(CancelText(), QString("Cancel"));
    }
};
TAVLO_TEST(TestQtTranslations);

#include "tst_QtTranslations.moc"
