#include "SharedData.h"

#include "LoomcraftLogging.h"
#include "base/JsonUtility.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace TerrixLoomcraft {

namespace {

constexpr int kCounterOffset = 0;
constexpr int kSizeOffset = 4;

qint32 readInt32(const void* segment, int offset)
{
    qint32 value = 0;
    std::memcpy(&value, static_cast<const char*>(segment) + offset, sizeof value);
    return value;
}

void writeInt32(void* segment, int offset, qint32 value)
{
    std::memcpy(static_cast<char*>(segment) + offset, &value, sizeof value);
}

// How many processes are attached to the System V segment behind the
// shared-memory object (Qt derives the segment's key from a file named by the
// native key, with the project id 'Q'); -1 when that cannot be told.
int attachedProcesses(const QSharedMemory& memory)
{
    const key_t key = ::ftok(QFile::encodeName(memory.nativeKey()).constData(), 'Q');
    if (key == -1)
        return -1;
    const int id = ::shmget(key, 0, 0);
    shmid_ds status {};
    if (id == -1 || ::shmctl(id, IPC_STAT, &status) == -1)
        return -1;
    return int(status.shm_nattch);
}

} // namespace

SharedData::SharedData(const QString& key, int size, int interval, QObject* parent)
    : QObject(parent)
    , m_memory(key)
{
    attachOrCreate(size);
    if (interval > 0 && isAttached()) {
        connect(&m_updateTimer, &QTimer::timeout, this, &SharedData::onUpdateTimer);
        m_updateTimer.setInterval(interval);
        m_updateTimer.start();
    }
}

void SharedData::attachOrCreate(int size)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_memory.attach(QSharedMemory::ReadWrite)) {
            qCDebug(loomcraftCoreCategory)
                << Q_FUNC_INFO << "Attached:" << m_memory.key() << m_memory.size() << m_memory.nativeKey();
            if (m_memory.size() < headerSize) {
                qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Segment too small:" << m_memory.size();
                m_memory.detach();
                return;
            }
            clearIfAlone();
            return;
        }
        if (m_memory.create(size, QSharedMemory::ReadWrite)) {
            qCDebug(loomcraftCoreCategory)
                << Q_FUNC_INFO << "Created:" << m_memory.key() << size << m_memory.nativeKey();
            if (m_memory.lock()) {
                std::memset(m_memory.data(), 0, size_t(m_memory.size()));
                m_memory.unlock();
            }
            return;
        }
        // Another process made the segment between the two calls: attach
        // to it once more.
        if (m_memory.error() != QSharedMemory::AlreadyExists)
            break;
    }
    qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Unable to create:" << m_memory.errorString() << m_memory.key()
                                      << size;
}

void SharedData::clearIfAlone()
{
    // A System V segment outlives a process that ended without detaching (a
    // crash, a kill): the first process to attach again is alone with it,
    // and starts from a zeroed record like the process that creates one, so
    // nothing of the old record (a refresh token among it) comes back.
    if (!m_memory.lock()) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << m_memory.errorString();
        return;
    }
    const int attached = attachedProcesses(m_memory);
    if (attached == 1)
        std::memset(m_memory.data(), 0, size_t(m_memory.size()));
    m_memory.unlock();
    if (attached == 1)
        qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << "Cleared the record left without a process";
    else if (attached < 0)
        qCWarning(loomcraftCoreCategory) << Q_FUNC_INFO << "Cannot count the attached processes";
}

bool SharedData::isAttached() const
{
    return m_memory.isAttached();
}

int SharedData::capacity() const
{
    return isAttached() ? m_memory.size() - headerSize : 0;
}

QString SharedData::nativeKey() const
{
    return m_memory.nativeKey();
}

QVariantMap SharedData::object() const
{
    return JsonUtility::textToVariantMap(stringData());
}

void SharedData::setObject(const QVariantMap& object)
{
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(object)).toJson(QJsonDocument::Compact);
    setStringData(QString::fromUtf8(json));
}

bool SharedData::setStringData(const QString& text)
{
    if (!isAttached()) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "No shared memory segment:" << m_memory.key();
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > capacity()) {
        qCCritical(loomcraftCoreCategory)
            << Q_FUNC_INFO << "Object data too large" << bytes.size() << ">" << capacity();
        return false;
    }
    if (!m_memory.lock()) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << m_memory.errorString();
        return false;
    }
    const bool polling = m_updateTimer.isActive();
    m_updateTimer.stop();
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << "size:" << bytes.size() << "string" << text.size();

    void* segment = m_memory.data();
    writeInt32(segment, kSizeOffset, bytes.size());
    std::memcpy(static_cast<char*>(segment) + headerSize, bytes.constData(), size_t(bytes.size()));
    // The counter wraps around instead of overflowing.
    const qint32 counter = qint32(quint32(readInt32(segment, kCounterOffset)) + 1u);
    writeInt32(segment, kCounterOffset, counter);
    m_lastCounter = counter;
    m_memory.unlock();

    emit dataChanged();
    if (polling)
        m_updateTimer.start();
    return true;
}

QString SharedData::stringData() const
{
    if (!isAttached())
        return QString();
    if (!m_memory.lock()) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << m_memory.errorString();
        return QString();
    }
    const char* segment = static_cast<const char*>(m_memory.constData());
    const qint32 dataSize = readInt32(segment, kSizeOffset);
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << "dataSize:" << dataSize;
    // The writer never stores a size outside the capacity; another program
    // with access to the segment might, and nothing beyond it is read.
    const bool valid = dataSize >= 0 && dataSize <= capacity();
    const QString text = valid ? QString::fromUtf8(segment + headerSize, dataSize) : QString();
    m_memory.unlock();
    if (!valid)
        qCCritical(loomcraftCoreCategory)
            << Q_FUNC_INFO << "Data size out of range:" << dataSize << "capacity" << capacity();
    return text;
}

void SharedData::onUpdateTimer()
{
    // Without a segment the lock may still succeed: there is nothing to read.
    if (!isAttached())
        return;
    if (!m_memory.lock()) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << m_memory.errorString();
        return;
    }
    const qint32 counter = readInt32(m_memory.constData(), kCounterOffset);
    m_memory.unlock();
    if (counter == m_lastCounter)
        return;
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << counter << "!=" << m_lastCounter;
    m_lastCounter = counter;
    emit dataChanged();
}

} // namespace TerrixLoomcraft
