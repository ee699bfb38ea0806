#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

// The process's peak resident memory as Linux keeps it ("VmHWM" in
// /proc/self/status), which "5" written to /proc/self/clear_refs brings
// down to what is resident now: a test measures the peak of one step.
namespace Peak_memory {

// Under AddressSanitizer the resident peak also holds its quarantine of freed
// blocks, their red zones and its shadow memory, and under ThreadSanitizer
// its shadow and the memory it keeps of every access, whatever the step
// itself used: the peak checks hold only in builds without them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool says_what_a_step_used = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool says_what_a_step_used = false;
#else
inline constexpr bool says_what_a_step_used = true;
#endif
#else
inline constexpr bool says_what_a_step_used = true;
#endif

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
