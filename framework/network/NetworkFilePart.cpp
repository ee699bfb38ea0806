/*
 * Maps positions of the range onto the underlying file by adding m_offset, and cuts reads at
 * rangeEnd(). The file's own position serves as the read position.
 */
#include "NetworkFilePart.h"

#include <QFileDevice>

NetworkFilePart::NetworkFilePart(QFileDevice* file, qint64 offset, qint64 size)
    : QIODevice(file)
    , m_file(file)
    , m_offset(offset)
    , m_size(size)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    seek(0);
}

// Exclusive end, cut to the file's present size: offset 10 and size 20 in a 25-byte file end at
// 25, so size() gives 15.
qint64 NetworkFilePart::rangeEnd() const
{
    const qint64 fileSize = m_file->size();
    if (m_size < 0)
        return fileSize;
    return qMin(fileSize, m_offset + m_size);
}

qint64 NetworkFilePart::size() const
{
    return qMax<qint64>(0, rangeEnd() - m_offset);
}

bool NetworkFilePart::seek(qint64 pos)
{
    if (pos < 0 || !QIODevice::seek(pos))
        return false;
    // Past the end of a short file the range is empty: nothing to position.
    return m_offset + pos >= m_file->size() || m_file->seek(m_offset + pos);
}

qint64 NetworkFilePart::readData(char* data, qint64 maxSize)
{
    const qint64 available = rangeEnd() - m_file->pos();
    if (available <= 0 || m_offset >= m_file->size())
        return 0;
    return m_file->read(data, qMin(maxSize, available));
}
