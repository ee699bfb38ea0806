#include "NetworkFormData.h"

#include "NetworkFilePart.h"
#include "base/VelkitLogging.h"

#include <QBuffer>
#include <QFile>

#include <sys/file.h>

namespace {

// A lock over the whole file, held until the file is closed: a writer that
// holds or takes the exclusive lock keeps the file and its upload apart. The
// lock is shared so that one file can be sent twice, in two parts or by two
// requests, at once.
bool lockWholeFile(QFile& file)
{
    return ::flock(file.handle(), LOCK_SH | LOCK_NB) == 0;
}

} // namespace

NetworkFormData::NetworkFormData(QObject* parent)
    : QIODevice(parent)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

NetworkFormData::~NetworkFormData()
{
    clear();
}

void NetworkFormData::appendData(const QByteArray& bytes)
{
    auto* buffer = new QBuffer(this);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    m_parts.append(buffer);
    emit readyRead();
}

bool NetworkFormData::appendPath(const QString& path, qint64 offset, qint64 size)
{
    auto* file = new QFile(path, this);
    if (!file->open(QIODevice::ReadOnly)) {
        qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << "Cannot open:" << path;
        delete file;
        return false;
    }
    if (!lockWholeFile(*file)) {
        qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << "Cannot lock:" << path;
        delete file;
        return false;
    }
    m_files.append(file);
    if (offset != 0 || size != -1)
        m_parts.append(new NetworkFilePart(file, offset, size));
    else
        m_parts.append(file);
    emit readyRead();
    return true;
}

void NetworkFormData::clear()
{
    for (QIODevice* part : qAsConst(m_parts)) {
        if (qobject_cast<QBuffer*>(part))
            delete part;
    }
    // Closing a file ends its lock; a file range is the file's child.
    for (QFile* file : qAsConst(m_files)) {
        file->close();
        file->deleteLater();
    }
    m_parts.clear();
    m_files.clear();
    m_index = 0;
    m_readPosition = 0;
}

qint64 NetworkFormData::size() const
{
    qint64 total = 0;
    for (const QIODevice* part : m_parts)
        total += part->size();
    return total;
}

bool NetworkFormData::seek(qint64 pos)
{
    if (pos < 0 || pos > size() || !QIODevice::seek(pos))
        return false;
    // The network stack rewinds the body to send it again (after an
    // authentication challenge or a redirect that keeps the body).
    qint64 start = 0;
    m_index = 0;
    while (m_index < m_parts.size() && start + m_parts.at(m_index)->size() <= pos) {
        start += m_parts.at(m_index)->size();
        ++m_index;
    }
    if (m_index < m_parts.size())
        m_parts.at(m_index)->seek(pos - start);
    m_readPosition = pos;
    return true;
}

double NetworkFormData::ratio(qint64 total) const
{
    return total > 0 ? double(m_readPosition) / double(total) : 0.0;
}

qint64 NetworkFormData::readData(char* data, qint64 maxSize)
{
    if (m_aborted || m_index >= m_parts.size()) {
        emit readProgress(1.0);
        return 0;
    }

    const qint64 total = size();
    qint64 delivered = 0;
    while (delivered < maxSize && m_index < m_parts.size()) {
        QIODevice* part = m_parts.at(m_index);
        const qint64 count = part->read(data + delivered, maxSize - delivered);
        if (count < 0)
            return delivered > 0 ? delivered : -1;
        delivered += count;
        m_readPosition += count;
        emit readProgress(ratio(total));
        if (part->atEnd() || count == 0) {
            if (++m_index < m_parts.size())
                m_parts.at(m_index)->seek(0);
        }
    }
    emit readProgress(ratio(total));
    return delivered;
}
