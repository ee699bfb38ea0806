#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// What one extraction of a whole archive may write. Archives come from
// outside: a zip bomb writes far more than its own size, either through one
// huge entry or through many entries that point at the same compressed
// stream. Deflate cannot shrink data by much more than 1032 to 1, so output
// beyond maximumRatio times the archive's size (and beyond a small floor)
// can only come from overlapping entries; output beyond maximumTotalSize is
// refused whatever the archive. The files written are remembered so a
// stopped extraction can take them back.
class ZipExtractionBudget
{
public:
    static constexpr qint64 defaultMaximumTotalSize = Q_INT64_C(8) * 1024 * 1024 * 1024;
    static constexpr qint64 maximumRatio = 1100;
    static constexpr qint64 ratioFloor = Q_INT64_C(1) * 1024 * 1024;

    ZipExtractionBudget(qint64 archiveSize, qint64 maximumTotalSize);

    // The most that may still be written.
    qint64 remaining() const { return m_limit - m_written; }
    // Counts bytes about to be written; false (and nothing counted) when they
    // would pass the limit, which marks the budget exceeded.
    bool take(qint64 bytes);
    // Marks the budget exceeded, for an entry refused before it was read.
    void markExceeded() { m_exceeded = true; }
    bool exceeded() const { return m_exceeded; }
    qint64 limit() const { return m_limit; }

    void addWrittenFile(const QString& path);
    // Removes every file written through this budget.
    void removeWrittenFiles();

private:
    qint64 m_limit;
    qint64 m_written = 0;
    bool m_exceeded = false;
    QStringList m_files;
};
