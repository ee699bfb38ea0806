#include "network/Portal_request_payload.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>

namespace VexaRuntimeQt {

Portal_request_payload::Portal_request_payload()
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

Portal_request_payload::~Portal_request_payload()
{
    clear();
}

bool Portal_request_payload::add_bytes(const QByteArray& bytes)
{
    auto* copy = new QByteArray(bytes);
    auto* buffer = new QBuffer(copy);
    buffer->open(QIODevice::ReadOnly);
    m_owned_bytes.append(copy);
    m_owned_buffers.append(buffer);
    m_parts.append(buffer);
    emit readyRead();
    return true;
}

bool Portal_request_payload::add_device(QIODevice* device)
{
    m_parts.append(device);
    emit readyRead();
    return true;
}

bool Portal_request_payload::add_file(const QString& path)
{
    auto* file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return false;
    }
    m_owned_files.append(file);
    m_parts.append(file);
    emit readyRead();
    return true;
}

void Portal_request_payload::clear()
{
    qDeleteAll(m_owned_buffers);
    qDeleteAll(m_owned_bytes);
    qDeleteAll(m_owned_files);
    m_owned_buffers.clear();
    m_owned_bytes.clear();
    m_owned_files.clear();
    m_parts.clear();
    m_current_part = 0;
    m_position = 0;
    m_furthest = 0;
    QIODevice::seek(0);
}

bool Portal_request_payload::isSequential() const
{
    for (const QIODevice* part : m_parts)
        if (part->isSequential())
            return true;
    return false;
}

qint64 Portal_request_payload::size() const
{
    qint64 total = 0;
    for (const QIODevice* part : m_parts)
        total += part->size();
    return total;
}

qint64 Portal_request_payload::pos() const
{
    return m_position;
}

bool Portal_request_payload::atEnd() const
{
    return m_position >= size();
}

qint64 Portal_request_payload::bytesAvailable() const
{
    return (size() - m_position) + QIODevice::bytesAvailable();
}

bool Portal_request_payload::seek(qint64 position)
{
    if (position < 0 || position > size() || isSequential())
        return false;
    // Places every part: those before the position at their end, the one
    // holding it at its offset, those after at their start.
    qint64 start = 0;
    qint64 current = m_parts.size();
    for (int i = 0; i < m_parts.size(); ++i) {
        QIODevice* part = m_parts[i];
        const qint64 length = part->size();
        const qint64 within = qBound<qint64>(0, position - start, length);
        if (!part->seek(within))
            return false;
        if (current == m_parts.size() && position < start + length)
            current = i;
        start += length;
    }
    m_current_part = current;
    m_position = position;
    return QIODevice::seek(position);
}

bool Portal_request_payload::reset()
{
    return seek(0);
}

qint64 Portal_request_payload::readData(char* data, qint64 max_size)
{
    qint64 copied = 0;
    while (copied < max_size && m_current_part < m_parts.size()) {
        QIODevice* part = m_parts[int(m_current_part)];
        const qint64 got = part->read(data + copied, max_size - copied);
        if (got > 0) {
            copied += got;
            m_position += got;
        }
        if (part->atEnd() || got < 0)
            ++m_current_part;
        else if (got == 0)
            break; // a device whose data has not arrived yet
    }
    m_furthest = std::max(m_furthest, m_position);
    emit on_read_data();
    return copied;
}

qint64 Portal_request_payload::writeData(const char*, qint64)
{
    return 0;
}

} // namespace VexaRuntimeQt
