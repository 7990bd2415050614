#include "Exceptions.h"
#include "ScopeExit.h"
#include "TestMain.h"

#include <QTest>

class TestScopeExit : public QObject {
    Q_OBJECT
private slots:
    // What a scope changed comes back on every way out of it.
    void runsOnEveryWayOut_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("normal end") << false;
        QTest::newRow("failure") << true;
    }
    void runsOnEveryWayOut() {
        QFETCH(bool, fails);
        bool filtered = true;
        try {
            filtered = false;
            const TScopeExit restore([&] { filtered = true; });
            if (fails)
                throw Exception(QStringLiteral("the deletion failed"));
        } catch (const Exception&) {
        }
        QVERIFY(filtered);
    }

    // A restore that fails after another failure must not hide the cause.
    void theFirstFailureIsReported() {
        QString reported;
        bool restoreTried = false;
        try {
            const TScopeExit restore([&] {
                restoreTried = true;
                throw Exception(QStringLiteral("the bookmark is gone"));
            });
            throw Exception(QStringLiteral("the patient cannot be read"));
        } catch (const Exception& e) {
            reported = e.Message();
        }
        QVERIFY(restoreTried);
        QCOMPARE(reported, QStringLiteral("the patient cannot be read"));
    }

    // On the normal way out a failing restore is reported, not lost.
    void aFailingRestoreIsReported() {
        QString reported;
        try {
            const TScopeExit restore([] { throw Exception(QStringLiteral("the filter cannot be set again")); });
        } catch (const Exception& e) {
            reported = e.Message();
        }
        QCOMPARE(reported, QStringLiteral("the filter cannot be set again"));
    }

    // A scope left while a failure unwinds another (a restore inside a
    // destructor) still reports its own failure to its own caller.
    void aRestoreInsideUnwindingReportsItsOwnFailure() {
        struct TCleanup {
            QString& Seen;
            ~TCleanup() {
                try {
                    const TScopeExit restore([] { throw Exception(QStringLiteral("inner restore")); });
                } catch (const Exception& e) {
                    Seen = e.Message();
                }
            }
        };
        QString seen;
        try {
            TCleanup cleanup{seen};
            throw Exception(QStringLiteral("outer failure"));
        } catch (const Exception&) {
        }
        QCOMPARE(seen, QStringLiteral("inner restore"));
    }
};

TAVLO_TEST(TestScopeExit);
#include "tst_ScopeExit.moc"
