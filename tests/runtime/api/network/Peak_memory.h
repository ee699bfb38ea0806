#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

// The process's peak resident memory as Linux keeps it ("VmHWM" in
// /proc/self/status), which "5" written to /proc/self/clear_refs brings
// down to what is resident now: a test measures the peak of one step.
namespace Peak_memory {

inline bool reset()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Bytes; -1 when the kernel does not say.
inline qint64 peak_bytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (!line.startsWith("VmHWM:"))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        return fields.size() >= 2 ? fields[1].toLongLong() * 1024 : -1;
    }
    return -1;
}

} // namespace Peak_memory
