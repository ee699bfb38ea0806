#include "ZipOutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tries to make a file of a fresh name beside path; mode is given through
// the umask, as for any new file.
int createBeside(const QString& path, QString* created)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate
            = path + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            if (fd >= 0)
                *created = candidate;
            return fd;
        }
    }
    return -1;
}

// A hard link of path's new name for an unused name beside it.
bool linkBeside(const QByteArray& source, const QString& path, QString* linked)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString candidate
            = path + QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        if (::linkat(
                AT_FDCWD, source.constData(), AT_FDCWD, QFile::encodeName(candidate).constData(), AT_SYMLINK_FOLLOW)
            == 0) {
            *linked = candidate;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// An unnamed file gets its name through its /proc/self/fd entry (linking by
// descriptor alone needs a privilege); without /proc the extraction writes
// named temporary files instead of failing at the first commit.
bool unnamedFilesLinkable()
{
    static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
    return linkable;
}

} // namespace

ZipOutputFile::ZipOutputFile(const QString& path)
    : m_path(path)
{ }

ZipOutputFile::~ZipOutputFile()
{
    drop();
}

bool ZipOutputFile::open()
{
    const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
    if (unnamedFilesLinkable())
        m_fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (m_fd < 0)
        m_fd = createBeside(m_path, &m_temporaryPath);
    if (m_fd < 0)
        return false;
    // A file that is replaced keeps its permissions.
    struct stat target;
    if (::stat(QFile::encodeName(m_path).constData(), &target) == 0 && S_ISREG(target.st_mode))
        ::fchmod(m_fd, target.st_mode & 07777);
    return true;
}

bool ZipOutputFile::write(const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t count = ::write(m_fd, data, size_t(size));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += count;
        size -= count;
    }
    return true;
}

bool ZipOutputFile::commit(const QDateTime& time)
{
    if (m_fd < 0)
        return false;
    if (time.isValid()) {
        const qint64 msecs = time.toMSecsSinceEpoch();
        timespec times[2];
        times[0].tv_sec = time_t(msecs / 1000);
        times[0].tv_nsec = long(msecs % 1000) * 1000000;
        if (times[0].tv_nsec < 0) {
            times[0].tv_sec -= 1;
            times[0].tv_nsec += 1000000000;
        }
        times[1] = times[0];
        ::futimens(m_fd, times);
    }
    if (m_temporaryPath.isEmpty())
        return linkUnnamed();

    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!closed
        || ::rename(QFile::encodeName(m_temporaryPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
        drop();
        return false;
    }
    m_temporaryPath.clear();
    return true;
}

// The unnamed file gets the target's name in one step when the name is free
// (a fresh extraction); else it is linked beside it and renamed over it.
bool ZipOutputFile::linkUnnamed()
{
    const QByteArray source = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(m_fd);
    const QByteArray target = QFile::encodeName(m_path);
    bool placed = ::linkat(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0;
    if (!placed && errno == EEXIST) {
        QString linked;
        if (linkBeside(source, m_path, &linked)) {
            placed = ::rename(QFile::encodeName(linked).constData(), target.constData()) == 0;
            if (!placed)
                ::unlink(QFile::encodeName(linked).constData());
        }
    }
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return placed && closed;
}

void ZipOutputFile::drop()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporaryPath.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporaryPath).constData());
        m_temporaryPath.clear();
    }
}

bool ZipOutputFile::syncFileSystem(const QString& folder)
{
    // syncfs writes out every file and folder of that file system at once;
    // one fsync per file and folder would cost one journal commit each.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
}
