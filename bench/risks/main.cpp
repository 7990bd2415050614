// The practice's patients scored from the command line: `tavlo-cli risks`
// over the 100 000-patient practice (each patient's latest examination
// through the work window's journal and calculation), against a target of
// 30 seconds in all. The target is on the command's processor time: the
// machine's two cores are shared, and the time on the clock (shown beside)
// grows with whatever else runs. Beside it, in the same run, a bare read of
// the same rows (every patient with its examinations, base values and
// examination values, in one pass of plain queries) shows what the scoring
// costs over reading. Exit 1 on a missed target or a run that fails.

#include "PracticeDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr double SecondsTarget = 30;
using Clock = std::chrono::steady_clock;

// Processor time (user and system) of this process or of its ended children.
double CpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Every row the scoring reads, read as plainly as SQLite allows.
struct TBareRead {
    double Seconds = 0;
    double Cpu = 0;
    int Patients = 0; // with an examination
    qint64 Values = 0;
};

TBareRead BareRead(const QString& file) {
    TBareRead read;
    const auto start = Clock::now();
    const double cpu = CpuSeconds(RUSAGE_SELF);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bare");
        db.setDatabaseName(file);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery patients(db), journals(db), base(db), exam(db);
            patients.setForwardOnly(true);
            patients.exec("SELECT \"Patient id\", \"Birth date\", \"Sequence id\", \"Last name\", \"First name\", Test "
                          "FROM Patient ORDER BY \"Patient id\"");
            journals.prepare("SELECT \"Journal id\", Date FROM Journal WHERE \"Patient id\" = ? ORDER BY Date, \"Journal id\"");
            base.prepare("SELECT \"Risk id\", Examination FROM Base WHERE \"Patient id\" = ?");
            exam.prepare("SELECT \"Risk id\", Examination, Treatment FROM Exam WHERE \"Journal id\" = ?");
            double sum = 0;
            while (patients.next()) {
                if (patients.value(5).toBool())
                    continue;
                const int id = patients.value(0).toInt();
                journals.bindValue(0, id);
                journals.exec();
                int last = 0;
                while (journals.next())
                    last = journals.value(0).toInt();
                if (!last)
                    continue;
                ++read.Patients;
                base.bindValue(0, id);
                base.exec();
                while (base.next()) {
                    sum += base.value(1).toDouble();
                    ++read.Values;
                }
                exam.bindValue(0, last);
                exam.exec();
                while (exam.next()) {
                    sum += exam.value(1).toDouble() + exam.value(2).toDouble();
                    ++read.Values;
                }
            }
            if (sum < 0)
                std::printf("risks: (negative sum)\n");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("bare");
    read.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    read.Cpu = CpuSeconds(RUSAGE_SELF) - cpu;
    return read;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString exe = QDir(QCoreApplication::applicationDirPath()).filePath("tavlo-cli");
    if (!QFileInfo::exists(exe)) {
        std::printf("risks: %s is not built\n", qPrintable(exe));
        return 1;
    }
    TPracticeDatabase practice;
    try {
        practice = PracticeDatabase();
    } catch (const std::exception& e) {
        std::printf("risks: %s\n", e.what());
        return 1;
    }
    // An installation of its own: the practice's databases where the
    // program keeps them.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        QDir(home.path()).mkpath(name);
        environment.insert(name, home.filePath(name));
    }
    const QString data = home.filePath("XDG_DATA_HOME/Brovik/Tavlo");
    try {
        CopyPracticeDatabase(practice, data + "/TavloPatients.db", data + "/TavloCalc.db");
    } catch (const std::exception& e) {
        std::printf("risks: %s\n", e.what());
        return 1;
    }
    QFile::setPermissions(data, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const TBareRead bare = BareRead(data + "/TavloPatients.db");

    QProcess process;
    process.setProcessEnvironment(environment);
    const auto start = Clock::now();
    const double childCpu = CpuSeconds(RUSAGE_CHILDREN);
    process.start(exe, {"risks"});
    if (!process.waitForStarted()) {
        std::printf("risks: %s\n", qPrintable(process.errorString()));
        return 1;
    }
    process.closeWriteChannel();
    QByteArray output;
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(1000);
        output += process.readAllStandardOutput();
    }
    process.waitForFinished(-1);
    output += process.readAllStandardOutput();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds(RUSAGE_CHILDREN) - childCpu;
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;

    // One row per patient with an examination; a row not calculated (an
    // age outside the model) is still a row, and makes the status 1.
    const int rows = int(output.count('\n')) - 1;
    const bool ran = (status == 0 || status == 1) && rows == bare.Patients;
    if (!ran)
        std::printf("risks: the run failed (status %d, %d rows for %d patients): %s\n", status, rows, bare.Patients,
                    qPrintable(errors.left(2000)));
    const bool fast = cpu <= SecondsTarget;
    std::printf("risks: %d patients scored in %.2f s of processor time (target <= %.0f s) %s\n", rows, cpu,
                SecondsTarget, fast ? "ok" : "MISSED");
    std::printf("risks: %.2f s on the clock, %.0f patients/s (the machine's load: %.1f)\n", seconds,
                rows / std::max(seconds, 1e-9), seconds / std::max(cpu, 1e-9));
    std::printf("risks: the bare read of the same rows (%lld values) %.2f s of processor time, %.2f s on the clock; "
                "the command takes %.1fx its time (information)\n",
                bare.Values, bare.Cpu, bare.Seconds, cpu / std::max(bare.Cpu, 1e-9));
    if (!errors.trimmed().isEmpty())
        std::printf("risks: %s\n", qPrintable(errors.trimmed().left(300)));
    return ran && fast ? 0 : 1;
}
