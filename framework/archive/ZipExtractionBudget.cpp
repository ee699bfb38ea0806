/*
 * Counts one extraction's bytes against a limit fixed at construction and lists the files to
 * delete if it is stopped.
 */
#include "ZipExtractionBudget.h"

#include <QFile>

#include <algorithm>
#include <limits>

ZipExtractionBudget::ZipExtractionBudget(qint64 archiveSize, qint64 maximumTotalSize)
{
    // Dividing first avoids an overflow in the product. A 2 MiB archive gets 2200 MiB; a 500-byte
    // one gets the floor.
    const qint64 byRatio = archiveSize > (std::numeric_limits<qint64>::max() / maximumRatio)
        ? maximumTotalSize
        : archiveSize * maximumRatio;
    m_limit = std::min(maximumTotalSize, std::max(byRatio, ratioFloor));
}

bool ZipExtractionBudget::take(qint64 bytes)
{
    if (bytes > remaining()) {
        m_exceeded = true;
        return false;
    }
    m_written += bytes;
    return true;
}

void ZipExtractionBudget::addWrittenFile(const QString& path)
{
    m_files.append(path);
}

void ZipExtractionBudget::removeWrittenFiles()
{
    for (const QString& path : qAsConst(m_files))
        QFile::remove(path);
    m_files.clear();
}
