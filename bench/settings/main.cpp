// The settings a window reads at start, from a User.ini of twenty thousand
// lines (a user whose forms and prints have left many keys): the 53 reads
// of a start against a single read of the same file just changed on disk,
// which is what reading the file costs. The start must cost little more
// than that: the file is read once and kept, and each look-up is cheap
// (reading it for every value, with a check of every line against every
// other, kept the window from appearing). For information the bare reading
// of the file's bytes into lines, and the same with a file of fifty lines.
// Times are the process's processor time, the best of three runs counts.

#include "BvSettings.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int Runs = 3;
constexpr int Reads = 53;
constexpr double Target = 1.5; // 53 reads / one read, 20 000 lines

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

QByteArray FileText(int sections) {
    QByteArray text;
    for (int section = 0; section < sections; ++section) {
        text += QStringLiteral("[Software\\Brovik\\Tavlo\\4.0\\Forms\\Form%1]\n").arg(section).toUtf8();
        for (int value = 0; value < 49; ++value)
            text += QStringLiteral("\"Value %1\"=dword:%2\n").arg(value).arg(value, 8, 16, QChar('0')).toUtf8();
    }
    return text;
}

void Write(const QString& fileName, const QByteArray& text) {
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

volatile qsizetype Sink = 0;

struct TResult {
    double Bare = 1e300, One = 1e300, Reads = 1e300;
};

int ReadAt(TBvSettings& settings, int i, int sections) {
    return settings.ReadInteger(QStringLiteral("Forms\\Form%1").arg((i * 7) % sections),
                                QStringLiteral("Value %1").arg(i % 49), -1, true);
}

TResult Measure(const QByteArray& text, int sections) {
    TBvSettings settings;
    settings.ProducerName = QStringLiteral("Brovik");
    settings.ProductName = QStringLiteral("Tavlo");
    settings.ProductVersion = QStringLiteral("4.0");
    const QString fileName = TBvSettings::RootFileName(true);
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    TResult result;
    for (int run = 0; run < Runs; ++run) {
        Write(fileName, text);
        double start = CpuMs();
        {
            QFile file(fileName);
            file.open(QIODevice::ReadOnly);
            const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
            Sink = Sink + lines.size();
        }
        result.Bare = std::min(result.Bare, CpuMs() - start);
        // Each measure starts from the file changed on disk (another size),
        // written a while before, as at a start.
        QThread::msleep(300);
        start = CpuMs();
        Sink = Sink + ReadAt(settings, 0, sections);
        result.One = std::min(result.One, CpuMs() - start);
        Write(fileName, run % 2 ? text : text + "\n");
        QThread::msleep(300);
        start = CpuMs();
        for (int i = 0; i < Reads; ++i)
            Sink = Sink + ReadAt(settings, i, sections);
        result.Reads = std::min(result.Reads, CpuMs() - start);
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    PointUserFoldersInto(home.path());
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brovik"));
    QCoreApplication::setApplicationName(QStringLiteral("Tavlo"));
    bool ok = true;
    for (const int sections : {400, 1}) {
        const TResult r = Measure(FileText(sections), sections);
        const double ratio = r.Reads / std::max(r.One, 0.001);
        const int lines = sections * 50;
        std::printf("User.ini %5d lines: bare reading of the bytes %7.2f ms, one read %7.2f ms, %d reads %7.2f ms cpu",
                    lines, r.Bare, r.One, Reads, r.Reads);
        if (sections > 1) {
            const bool met = ratio <= Target;
            ok = ok && met;
            std::printf("  ratio %.2f  target <= %.1f  %s\n", ratio, Target, met ? "met" : "MISSED");
        } else {
            std::printf("  ratio %.2f  (for information)\n", ratio);
        }
    }
    return ok ? 0 : 1;
}
