#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// This process's memory as the kernel counts it, for the benchmarks' memory figures.
namespace ProcessMemory {

// Kilobytes of a field of /proc/self/status ("VmRSS", "VmHWM").
inline double statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble();
    }
    return 0;
}

// Starts a new peak: the kernel resets the high-water mark to the present resident size.
inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

} // namespace ProcessMemory
