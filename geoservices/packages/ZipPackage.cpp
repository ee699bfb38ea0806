/*
 * Gives access to the entries of a zip archive through minizip, with a shortcut for entries stored
 * without compression. A caller either takes an entry in one call with readFile, or opens it with
 * openFile and then seeks and reads in it. There is one current entry at a time, so locating
 * another ends the access to the previous one. For a stored entry, openFile notes where its bytes
 * lie in the archive, and reads and seeks then go straight to a second handle on the same file;
 * other entries are inflated by minizip.
 */
#include "packages/ZipPackage.h"

#include <QDebug>
#include <QFile>

#include <minizip/unzip.h>

namespace {
// minizip's flag for matching entry names without regard to case.
constexpr int CaseInsensitive = 2;
// Bytes inflated and thrown away per step when seeking forward in a compressed entry; also the
// size of a stack buffer.
constexpr int SeekChunk = 4096;
} // namespace

ZipPackage::ZipPackage(bool debug, QObject* parent)
    : QObject(parent)
    , m_debug(debug)
    , m_caseSensitivity(CaseInsensitive)
{ }

ZipPackage::~ZipPackage()
{
    close();
}

bool ZipPackage::open(const QString& path)
{
    close();
    m_archive = unzOpen64(QFile::encodeName(path).constData());
    if (m_archive) {
        m_archiveFile.setFileName(path);
        // A second, independent handle on the archive for stored entries. If it does not open,
        // openStoredEntry declines and minizip does the reading.
        m_archiveFile.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    return m_archive != nullptr;
}

// Does nothing when no archive is open, so open() and the destructor can call it unconditionally.
void ZipPackage::close()
{
    if (!m_archive)
        return;
    forgetStoredEntry();
    m_archiveFile.close();
    unzClose(m_archive);
    m_archive = nullptr;
}

void ZipPackage::forgetStoredEntry()
{
    // A negative start is the mark by which reads and seeks choose minizip, so this must run
    // whenever the current entry changes.
    m_storedStart = -1;
    m_storedSize = 0;
    m_storedPosition = 0;
}

// Sets up direct reading for the entry just opened. False is no failure: it means that the entry
// has to be read through minizip.
bool ZipPackage::openStoredEntry()
{
    forgetStoredEntry();
    unz_file_info64 info;
    if (!m_archiveFile.isOpen()
        || unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    // Method 0 means stored, and bit 0 of the flags marks encryption. Only plain stored bytes can
    // be taken from the file as they are.
    const bool stored = info.compression_method == 0 && !(info.flag & 1);
    if (!stored || info.compressed_size != info.uncompressed_size)
        return false;
    // Valid only while the entry is open and before minizip has read from it, as the position
    // moves on with its reads.
    m_storedStart = qint64(unzGetCurrentFileZStreamPos64(m_archive));
    m_storedSize = qint64(info.uncompressed_size);
    // The recorded size may not fit the real file; an entry reaching past its end is left to
    // minizip.
    if (m_storedStart <= 0 || m_storedStart + m_storedSize > m_archiveFile.size()) {
        forgetStoredEntry();
        return false;
    }
    return true;
}

int ZipPackage::readStoredEntry(void* data, int size)
{
    // Limits the read to what remains: at position 96 of a 100-byte entry, a request for 10 gives
    // 4, and the next one gives 0.
    const qint64 count = qBound<qint64>(0, qMin<qint64>(size, m_storedSize - m_storedPosition), size);
    if (count == 0)
        return 0;
    // Sought on each read, since m_storedPosition, not the file handle, is the authority on where
    // the entry stands.
    if (!m_archiveFile.seek(m_storedStart + m_storedPosition))
        return -1;
    const qint64 read = m_archiveFile.read(static_cast<char*>(data), count);
    if (read < 0)
        return -1;
    m_storedPosition += read;
    return int(read);
}

int ZipPackage::closeCurrentFile()
{
    if (!m_archive)
        return UNZ_PARAMERROR;
    forgetStoredEntry();
    return unzCloseCurrentFile(m_archive);
}

QString ZipPackage::currentFileName()
{
    if (!m_archive)
        return QString();
    char name[1024] = {};
    unz_file_info64 info;
    // One byte less than the buffer is offered, so the zeroed last byte ends even a longer name,
    // which is then cut to 1023 bytes.
    const int result = unzGetCurrentFileInfo64(m_archive, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0);
    if (result != UNZ_OK) {
        qDebug() << Q_FUNC_INFO << "Error unzGetCurrentFileInfo" << result;
        return QString();
    }
    return QString::fromUtf8(name);
}

// The size after decompression, taken from the archive's directory, or -1 when it cannot be had.
qint64 ZipPackage::currentFileSize()
{
    if (!m_archive)
        return -1;
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return -1;
    return qint64(info.uncompressed_size);
}

// Makes the named entry current without opening it. Whether it is found or not, the entry that was
// open before is closed.
bool ZipPackage::locateFile(const QString& name)
{
    if (!m_archive)
        return false;
    forgetStoredEntry();
    unzCloseCurrentFile(m_archive);
    if (unzLocateFile(m_archive, QFile::encodeName(name).constData(), m_caseSensitivity) == UNZ_OK)
        return true;
    if (m_debug)
        qDebug() << Q_FUNC_INFO << "File not found:" << name;
    return false;
}

bool ZipPackage::openFile(const QString& name)
{
    if (!m_archive) {
        qCritical() << Q_FUNC_INFO << "Archive not open";
        return false;
    }
    if (!locateFile(name)) {
        qCritical() << Q_FUNC_INFO << "File not found" << name;
        return false;
    }
    const int result = unzOpenCurrentFile(m_archive);
    if (result != UNZ_OK) {
        qCritical() << Q_FUNC_INFO << "Error unzOpenCurrentFile" << result;
        return false;
    }
    // The result is ignored because both routes work from here on; it only settles which one the
    // reads take.
    openStoredEntry();
    return true;
}

// May return fewer bytes than requested near the end of the entry. An empty array stands for an
// error as well as for the end; the overload below tells them apart.
QByteArray ZipPackage::readCurrentFile(int size)
{
    if (!m_archive || size <= 0)
        return QByteArray();
    if (size > MaximumEntrySize) {
        qCritical() << Q_FUNC_INFO << "Error reading" << currentFileName() << size << "Error"
                    << "too large";
        return QByteArray();
    }
    QByteArray data(size, Qt::Uninitialized);
    const int result = m_storedStart >= 0 ? readStoredEntry(data.data(), size)
                                          : unzReadCurrentFile(m_archive, data.data(), unsigned(size));
    if (result < 0) {
        qCritical() << Q_FUNC_INFO << "Error reading" << currentFileName() << size << "Error" << result;
        return QByteArray();
    }
    // The buffer was not initialised, so the part that was not filled must be cut off.
    data.truncate(result);
    return data;
}

// Returns the number of bytes delivered, 0 at the end of the entry, or -1 on an error.
int ZipPackage::readCurrentFile(void* data, int size)
{
    if (!m_archive || size < 0)
        return -1;
    const int result
        = m_storedStart >= 0 ? readStoredEntry(data, size) : unzReadCurrentFile(m_archive, data, unsigned(size));
    if (result < 0) {
        qCritical() << Q_FUNC_INFO << "Error reading" << size << "Error" << result;
        return -1;
    }
    return result;
}

QByteArray ZipPackage::readFile(const QString& name, int size)
{
    if (!m_archive) {
        qCritical() << Q_FUNC_INFO << "Archive not open";
        return QByteArray();
    }
    if (!locateFile(name)) {
        if (m_debug)
            qCritical() << Q_FUNC_INFO << "File not found" << name;
        return QByteArray();
    }
    int result = unzOpenCurrentFile(m_archive);
    if (result != UNZ_OK) {
        if (m_debug)
            qCritical() << Q_FUNC_INFO << "unzOpenCurrentFile" << result;
        return QByteArray();
    }

    unz_file_info64 info;
    result = unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    if (result != UNZ_OK) {
        qCritical() << Q_FUNC_INFO << "unzOpenCurrentFileInfo64" << result;
        unzCloseCurrentFile(m_archive);
        return QByteArray();
    }
    // The entry's recorded size bounds the allocation; a damaged or hostile
    // archive cannot make us allocate more than the cap.
    const qint64 entrySize = qint64(info.uncompressed_size);
    // The size is an upper limit, not a demand: asking for 81952 bytes of a 500-byte entry yields
    // 500, and a negative size yields all of it.
    const qint64 wanted = size < 0 ? entrySize : qMin<qint64>(size, entrySize);
    if (wanted > MaximumEntrySize) {
        qCritical() << Q_FUNC_INFO << "Entry too large:" << name << entrySize;
        unzCloseCurrentFile(m_archive);
        return QByteArray();
    }

    QByteArray data(int(wanted), Qt::Uninitialized);
    int total = 0;
    // One call may deliver less than requested, so it is repeated until the buffer is full, the
    // entry ends or an error occurs. What was read up to then is still returned.
    while (total < data.size()) {
        result = unzReadCurrentFile(m_archive, data.data() + total, unsigned(data.size() - total));
        if (result < 0)
            qDebug() << Q_FUNC_INFO << "unzReadCurrentFile" << result;
        if (result <= 0)
            break;
        total += result;
    }
    unzCloseCurrentFile(m_archive);
    data.truncate(total);
    return data;
}

// Moves the read position, counted in uncompressed bytes. A target past the end is not an error;
// reads there deliver nothing.
bool ZipPackage::seekCurrentFile(quint64 position)
{
    if (!m_archive)
        return false;
    if (m_storedStart >= 0) {
        // For a stored entry a seek is mere bookkeeping; the file is touched at the next read.
        m_storedPosition = qint64(qMin<quint64>(position, quint64(m_storedSize)));
        return true;
    }
    // From position 5000, a seek to 7000 inflates and drops 2000 bytes, while a seek to 1000
    // reopens the entry and drops 1000.
    const quint64 current = unztell64(m_archive);
    quint64 distance = 0;
    if (position >= current) {
        distance = position - current;
    } else {
        // minizip has no random access inside an entry: start it again.
        const QString name = currentFileName();
        if (!locateFile(name)) {
            qCritical() << Q_FUNC_INFO << "Error locateFile" << name;
            return false;
        }
        const int result = unzOpenCurrentFile(m_archive);
        if (result != UNZ_OK) {
            qCritical() << Q_FUNC_INFO << "Error unzOpenCurrentFile" << result;
            return false;
        }
        // The reopened entry stands at 0, so the whole way to the target has to be skipped.
        distance = position;
    }

    char scratch[SeekChunk];
    while (distance > 0) {
        const unsigned chunk = unsigned(qMin<quint64>(distance, SeekChunk));
        const int result = unzReadCurrentFile(m_archive, scratch, chunk);
        if (result < 0) {
            qCritical() << Q_FUNC_INFO << "Error unzReadCurrentFile" << currentFileName() << distance << "Error"
                        << result;
            return false;
        }
        if (result == 0)
            break; // the end of the entry: the next read delivers nothing
        distance -= quint64(result);
    }
    return true;
}
