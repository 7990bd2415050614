// The installation's data folder is found from the executable: beside it in
// the build tree, in ../share/tavlo in an installed or unpacked tree, so the
// same program works wherever its tree lies.

#include "InstallationFolder.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each data row builds a small tree of empty files in a fresh temporary folder and checks which
// folder InstallationDataFolderOf picks for the given executable folder.
class TestInstallationFolder : public QObject {
    Q_OBJECT
private slots:
    void dataFolder_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("executableFolder");
        QTest::addColumn<QString>("expected");
        // Expected folders end with '/', and root.filePath keeps that slash, so the comparison
        // also checks the trailing separator of the result.
        QTest::newRow("build tree") << QStringList{"build/bin/tavlo", "build/bin/Tavlo.mld"} << "build/bin"
                                    << "build/bin/";
        QTest::newRow("installed") << QStringList{"usr/bin/tavlo", "usr/share/tavlo/Tavlo.mld"} << "usr/bin"
                                   << "usr/share/tavlo/";
        QTest::newRow("unpacked in a folder with blanks")
            << QStringList{"Ny mappe/usr/bin/tavlo", "Ny mappe/usr/share/tavlo/Tavlo.mld"} << "Ny mappe/usr/bin"
            << "Ny mappe/usr/share/tavlo/";
        QTest::newRow("files beside win over an installed tree")
            << QStringList{"usr/bin/Tavlo.mld", "usr/share/tavlo/Tavlo.mld"} << "usr/bin" << "usr/bin/";
        // Only Tavlo.mld makes the share folder count; another file there leaves the result at the
        // executable's folder.
        QTest::newRow("share folder without the dictionary")
            << QStringList{"usr/bin/tavlo", "usr/share/tavlo/TavloCalc.sql"} << "usr/bin" << "usr/bin/";
        // The path ending in /x makes usr/bin/Tavlo.mld a folder, which does not count as the
        // dictionary beside the executable.
        QTest::newRow("a folder named like the dictionary is no installation")
            << QStringList{"usr/bin/Tavlo.mld/x", "usr/share/tavlo/Tavlo.mld"} << "usr/bin" << "usr/share/tavlo/";
        QTest::newRow("nothing anywhere") << QStringList{"opt/bin/tavlo"} << "opt/bin" << "opt/bin/";
    }
    void dataFolder() {
        QFETCH(QStringList, files);
        QFETCH(QString, executableFolder);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // Each entry gets its parent folders and an empty file; the executable's folder exists
        // only because some entry lies in it.
        for (const QString& name : files) {
            const QString path = root.filePath(name);
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(InstallationDataFolderOf(root.filePath(executableFolder)), root.filePath(expected));
    }

    // The tests run in the build tree, where the files are copied beside the
    // executables.
    void runningProgramFindsTheBuildTree() {
        // ApplicationDirectory carries a trailing slash, so file names are appended to it
        // directly.
        QCOMPARE(ApplicationDirectory(), QCoreApplication::applicationDirPath() + '/');
        QVERIFY(QFile::exists(ApplicationDirectory() + "Tavlo.mld"));
    }
};

TAVLO_TEST(TestInstallationFolder);
#include "tst_InstallationFolder.moc"
