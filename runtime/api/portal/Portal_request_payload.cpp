#include "portal/Portal_request_payload.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace VexaRuntimeQt {

Portal_request_payload::Portal_request_payload(QObject* parent)
    : QIODevice(parent)
{
    open(QIODevice::ReadOnly);
}

Portal_request_payload::~Portal_request_payload() = default;

void Portal_request_payload::add_bytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    Part part;
    part.bytes = bytes;
    part.size = bytes.size();
    m_size += part.size;
    m_parts.append(part);
}

void Portal_request_payload::add_device(QIODevice* device)
{
    if (!device || !device->isReadable())
        return;
    Part part;
    part.device = device;
    part.size = device->isSequential() ? device->bytesAvailable() : std::max<qint64>(0, device->size() - device->pos());
    m_size += part.size;
    m_parts.append(part);
}

bool Portal_request_payload::add_file(const QString& path)
{
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return false;
    Part part;
    part.file = file;
    part.size = file->size();
    m_size += part.size;
    m_parts.append(part);
    return true;
}

void Portal_request_payload::clear()
{
    m_parts.clear();
    m_current = 0;
    m_size = 0;
    m_read = 0;
    close();
}

qint64 Portal_request_payload::bytesAvailable() const
{
    return m_size - m_read + QIODevice::bytesAvailable();
}

bool Portal_request_payload::atEnd() const
{
    return m_read >= m_size && QIODevice::bytesAvailable() == 0;
}

qint64 Portal_request_payload::readData(char* data, qint64 maxSize)
{
    qint64 total = 0;
    while (total < maxSize && m_current < m_parts.size()) {
        Part& part = m_parts[m_current];
        const qint64 wanted = std::min(maxSize - total, part.size - part.offset);
        qint64 got = 0;
        if (wanted > 0) {
            if (part.file)
                got = part.file->read(data + total, wanted);
            else if (part.device)
                got = part.device->read(data + total, wanted);
            else if (!part.bytes.isEmpty()) {
                std::memcpy(data + total, part.bytes.constData() + part.offset, size_t(wanted));
                got = wanted;
            }
        }
        if (got <= 0) {
            // A device that ends early or fails: its promised bytes are
            // given as zeros so the body keeps its announced length.
            if (wanted > 0) {
                std::memset(data + total, 0, size_t(wanted));
                got = wanted;
            }
        }
        part.offset += got;
        total += got;
        if (part.offset >= part.size)
            ++m_current;
    }
    m_read += total;
    if (total > 0)
        emit on_read_data();
    return total;
}

qint64 Portal_request_payload::writeData(const char*, qint64)
{
    return -1;
}

} // namespace VexaRuntimeQt
