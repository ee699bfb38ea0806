/*
 * Gives a test a private TMPDIR, and with it private System V keys, then looks at and writes the
 * segments of those keys through the kernel's own calls. Each step goes from a key to Qt's key
 * file, from the file to a System V key, and from there to the segment. The constructor must run
 * before the processes under test start, since they inherit TMPDIR from this one.
 */
#include "SharedMemoryCase.h"

#include <QDir>
#include <QFile>
#include <QSharedMemory>

#include <cstring>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>

namespace {

key_t keyOfFile(const QString& path)
{
    // The same id 'Q' that Qt passes to ftok, so both arrive at one key. ftok needs an existing
    // file and gives -1 without it.
    return ::ftok(QFile::encodeName(path).constData(), 'Q');
}

} // namespace

SharedMemoryCase::SharedMemoryCase()
    : m_hadTmpDir(qEnvironmentVariableIsSet("TMPDIR"))
{
    // An unset variable and an empty one both read as empty here; m_hadTmpDir tells them apart
    // when the destructor restores the old state.
    m_previousTmpDir = qgetenv("TMPDIR");
    if (m_folder.isValid())
        qputenv("TMPDIR", QFile::encodeName(m_folder.path()));
}

SharedMemoryCase::~SharedMemoryCase()
{
    // Has to come before m_folder is destroyed: the keys can be derived only while the key files
    // exist.
    removeIpcObjects();
    if (m_hadTmpDir)
        qputenv("TMPDIR", m_previousTmpDir);
    else
        qunsetenv("TMPDIR");
}

QString SharedMemoryCase::nativeKeyFile(const QString& key) const
{
    // The native key Qt makes for the key, in the TMPDIR of the case.
    return QSharedMemory(key).nativeKey();
}

SharedMemoryCase::Segment SharedMemoryCase::segment(const QString& key) const
{
    Segment segment;
    const key_t systemKey = keyOfFile(nativeKeyFile(key));
    // Size 0 without IPC_CREAT only looks a segment up and never makes one.
    const int id = systemKey == -1 ? -1 : ::shmget(systemKey, 0, 0);
    shmid_ds status {};
    if (id == -1 || ::shmctl(id, IPC_STAT, &status) == -1)
        return segment;
    segment.exists = true;
    segment.size = int(status.shm_segsz);
    // Counted before the shmat below, so this reader's own attachment is not included.
    segment.attached = int(status.shm_nattch);
    segment.mode = int(status.shm_perm.mode & 0777);
    void* memory = ::shmat(id, nullptr, SHM_RDONLY);
    if (memory != reinterpret_cast<void*>(-1)) {
        segment.bytes = QByteArray(static_cast<const char*>(memory), segment.size);
        ::shmdt(memory);
    }
    return segment;
}

bool SharedMemoryCase::writeSegment(const QString& key, int size, int offset, const QByteArray& bytes) const
{
    const QString file = nativeKeyFile(key);
    if (!QFile::exists(file)) {
        QFile keyFile(file);
        if (!keyFile.open(QIODevice::WriteOnly))
            return false;
    }
    const key_t systemKey = keyOfFile(file);
    // An existing segment is reused whatever its mode, but shmget refuses it when it is smaller
    // than size.
    const int id = systemKey == -1 ? -1 : ::shmget(systemKey, size_t(size), IPC_CREAT | 0600);
    if (id == -1)
        return false;
    void* memory = ::shmat(id, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1))
        return false;
    const bool fits = offset >= 0 && offset + bytes.size() <= size;
    if (fits)
        std::memcpy(static_cast<char*>(memory) + offset, bytes.constData(), size_t(bytes.size()));
    ::shmdt(memory);
    return fits;
}

void SharedMemoryCase::removeIpcObjects() const
{
    if (!m_folder.isValid())
        return;
    const QDir folder(m_folder.path());
    for (const QString& name : folder.entryList({ QStringLiteral("qipc_*") }, QDir::Files)) {
        const key_t systemKey = keyOfFile(folder.filePath(name));
        if (systemKey == -1)
            continue;
        const int segment = ::shmget(systemKey, 0, 0);
        // The kernel frees a segment once its last process detaches; the semaphore set below goes
        // at once.
        if (segment != -1)
            ::shmctl(segment, IPC_RMID, nullptr);
        const int semaphore = ::semget(systemKey, 0, 0);
        if (semaphore != -1)
            ::semctl(semaphore, 0, IPC_RMID);
    }
}
