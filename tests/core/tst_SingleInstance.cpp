// One running copy per user: a later start hands over to the running copy
// and ends; a copy that was killed does not keep the next one out.

#include "SingleInstance.h"
#include "TestMain.h"

#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    // The first start runs; each later start asks it to the front and is
    // refused, however often; once the first has ended the next one runs.
    void laterStartsHandOver() {
        QTemporaryDir data;
        auto first = std::make_unique<TSingleInstance>(data.path());
        QVERIFY(first->Claim());
        // A request before the window exists is kept for it.
        TSingleInstance early(data.path());
        QVERIFY(!early.Claim(2000));
        int activated = 0;
        QTest::qWait(50);
        first->SetOnActivate([&] { ++activated; });
        QTRY_COMPARE(activated, 1);
        for (int start = 2; start <= 3; ++start) {
            TSingleInstance later(data.path());
            QVERIFY(!later.Claim(2000));
            QTRY_COMPARE(activated, start);
        }
        QCOMPARE(QFileInfo(first->LockFileName()).permissions() & 0x0077, 0); // the user's alone
        first.reset();
        TSingleInstance next(data.path());
        QVERIFY(next.Claim());
    }

    // A copy killed hard leaves its lock and its socket behind: the next
    // start sees that the process is gone, takes over and listens again.
    void killedCopyDoesNotBlock() {
        QTemporaryDir data;
        TSingleInstance probe(data.path());
        const QString lockName = probe.LockFileName();
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            QLockFile lock(lockName);
            if (!lock.tryLock(0))
                _exit(3);
            kill(getpid(), SIGKILL);
            _exit(4);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        QVERIFY(QFile::exists(lockName));

        TSingleInstance next(data.path());
        QVERIFY(next.Claim());
        int activated = 0;
        next.SetOnActivate([&] { ++activated; });
        TSingleInstance later(data.path());
        QVERIFY(!later.Claim(2000));
        QTRY_COMPARE(activated, 1);
    }
};

TAVLO_TEST(TestSingleInstance);

#include "tst_SingleInstance.moc"
