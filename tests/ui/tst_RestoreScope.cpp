#include "Exceptions.h"
#include "RestoreScope.h"
#include "TestMain.h"

#include <QTest>

// What a step changed comes back on every way out of it; which failure the
// caller hears depends on whether the step itself went through.
class TestRestoreScope : public QObject {
    Q_OBJECT
private slots:
    void restoresOnEveryWayOut_data() {
        QTest::addColumn<bool>("stepFails");
        QTest::addColumn<bool>("firstPartFails");
        QTest::addColumn<QString>("reported"); // the message the caller hears, empty: none
        QTest::addColumn<QStringList>("ran");  // the parts that ran, in order
        QTest::newRow("step and restore go through") << false << false << QString() << QStringList{"first", "second"};
        QTest::newRow("a failing restore reaches the caller at once")
            << false << true << QStringLiteral("restore failed") << QStringList{"first"};
        QTest::newRow("after a failed step every part is put back")
            << true << false << QStringLiteral("step failed") << QStringList{"first", "second"};
        QTest::newRow("the step's failure is the one told, the other parts still run")
            << true << true << QStringLiteral("step failed") << QStringList{"first", "second"};
    }
    void restoresOnEveryWayOut() {
        QFETCH(bool, stepFails);
        QFETCH(bool, firstPartFails);
        QFETCH(QString, reported);
        QFETCH(QStringList, ran);
        QStringList parts;
        QString heard;
        try {
            TRestoreScope restore{[&] {
                                      parts << QStringLiteral("first");
                                      if (firstPartFails)
                                          throw Exception(QStringLiteral("restore failed"));
                                  },
                                  [&] { parts << QStringLiteral("second"); }};
            if (stepFails)
                throw Exception(QStringLiteral("step failed"));
            restore.Restore();
        } catch (const Exception& e) {
            heard = e.Message();
        }
        QCOMPARE(heard, reported);
        QCOMPARE(parts, ran);
    }

    // A scope left by an early return puts back as well, and only once.
    void restoresOnceWhenLeftWithoutRestore() {
        int restored = 0;
        {
            TRestoreScope restore{[&] { ++restored; }};
        }
        QCOMPARE(restored, 1);
        {
            TRestoreScope restore{[&] { ++restored; }};
            restore.Restore();
        }
        QCOMPARE(restored, 2);
    }
};

TAVLO_TEST(TestRestoreScope);
#include "tst_RestoreScope.moc"
