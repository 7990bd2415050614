/*
 * Reads the VmHWM line of /proc/self/status and returns its first number, in KiB. Returns -1 when
 * the file or the line is absent.
 */
#include "PeakMemory.h"

#include <QByteArray>
#include <QFile>

long PeakMemoryKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}
