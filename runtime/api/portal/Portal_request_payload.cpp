/*
 * Presents a list of parts as one continuous random-access body: each add call places its part at
 * the current total size, and readData() copies from the parts that cover the read position.
 * Positions are absolute in the body, so seek() only moves m_position and the next read finds its
 * part again. Reading leaves the announced size as it is, even when a device gives less than it
 * promised.
 */
#include "portal/Portal_request_payload.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace VexaRuntimeQt {

Portal_request_payload::Portal_request_payload(QObject* parent)
    : QIODevice(parent)
{
    // Unbuffered, so QIODevice holds no bytes read ahead and m_position stays in step with what
    // was handed out.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

Portal_request_payload::~Portal_request_payload() = default;

void Portal_request_payload::add_bytes(const QByteArray& bytes)
{
    // An empty part would send read_part() looking for a device, since it knows a memory part by
    // its bytes not being empty.
    if (bytes.isEmpty())
        return;
    Part part;
    part.bytes = bytes;
    part.start = m_size;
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
    part.start = m_size;
    part.device_start = device->isSequential() ? 0 : device->pos();
    // The size is fixed now: a sequential device counts only for the bytes it has ready at this
    // moment.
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
    part.start = m_size;
    part.size = file->size();
    m_size += part.size;
    m_parts.append(part);
    return true;
}

void Portal_request_payload::clear()
{
    m_parts.clear();
    m_size = 0;
    m_position = 0;
    m_read = 0;
    close();
}

bool Portal_request_payload::seek(qint64 pos)
{
    if (pos < 0 || pos > m_size || !QIODevice::seek(pos))
        return false;
    m_position = pos;
    return true;
}

qint64 Portal_request_payload::read_part(Part& part, qint64 offset, char* data, qint64 size)
{
    if (!part.bytes.isEmpty()) {
        std::memcpy(data, part.bytes.constData() + offset, size_t(size));
        return size;
    }
    QIODevice* device = part.file ? static_cast<QIODevice*>(part.file.get()) : part.device.data();
    if (!device)
        return 0;
    // The device may have been moved since the last read, or the body rewound to be sent again.
    if (!device->isSequential() && device->pos() != part.device_start + offset)
        device->seek(part.device_start + offset);
    return device->read(data, size);
}

qint64 Portal_request_payload::readData(char* data, qint64 maxSize)
{
    qint64 total = 0;
    for (Part& part : m_parts) {
        if (total >= maxSize)
            break;
        const qint64 end = part.start + part.size;
        if (m_position >= end || m_position < part.start)
            continue;
        // With parts of 10 and 20 bytes, position 8 and maxSize 12, the first part gives 2 bytes
        // from offset 8 and the second 10 from offset 0, leaving the position at 18.
        const qint64 offset = m_position - part.start;
        const qint64 wanted = std::min(maxSize - total, part.size - offset);
        qint64 got = read_part(part, offset, data + total, wanted);
        if (got < wanted) {
            // A device that ends early or fails: its promised bytes are
            // given as zeros so the body keeps its announced length.
            std::memset(data + total + std::max<qint64>(got, 0), 0, size_t(wanted - std::max<qint64>(got, 0)));
            got = wanted;
        }
        total += got;
        m_position += got;
    }
    m_read = std::max(m_read, m_position);
    if (total > 0)
        emit on_read_data();
    return total;
}

qint64 Portal_request_payload::writeData(const char*, qint64)
{
    return -1;
}

} // namespace VexaRuntimeQt
