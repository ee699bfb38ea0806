#include "data/Sync_job_lock.h"

#include "data/job_recovery_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QThread>
#include <QWaitCondition>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VexaRuntimeQt {

namespace {

// How often a waiting sync looks again, and asks whether to stop.
constexpr unsigned long retry_ms = 20;
// How many times the job folder is made before its failure counts.
constexpr int max_unmade = 10;

// The geodatabases this process syncs now, by canonical path.
struct Running_syncs
{
    QMutex mutex;
    QWaitCondition released;
    QSet<QString> geodatabases;
};

Running_syncs& running_syncs()
{
    static Running_syncs running;
    return running;
}

QString geodatabase_key(const QString& geodatabase)
{
    const QFileInfo file(geodatabase);
    const QString canonical = file.canonicalFilePath();
    return canonical.isEmpty() ? file.absoluteFilePath() : canonical;
}

void let_go(const QString& key)
{
    Running_syncs& running = running_syncs();
    QMutexLocker lock(&running.mutex);
    running.geodatabases.remove(key);
    running.released.wakeAll();
}

// Whether the open folder is still the one at the path: the holder before
// removes it before it lets go, and a new one may stand there since.
bool still_there(int folder, const QString& path)
{
    struct stat open_one = {};
    struct stat named = {};
    return ::fstat(folder, &open_one) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0
        && open_one.st_dev == named.st_dev && open_one.st_ino == named.st_ino;
}

} // namespace

Sync_job_lock::Outcome Sync_job_lock::take(const QString& geodatabase, const QString& job_folder,
    const std::function<void()>& waiting, const std::function<bool()>& stop, std::unique_ptr<Sync_job_lock>& lock,
    QString& error)
{
    bool told = false;
    const auto wait_once = [&] {
        if (!told)
            waiting();
        told = true;
    };
    const QString key = geodatabase_key(geodatabase);
    Running_syncs& running = running_syncs();
    for (;;) {
        {
            QMutexLocker held(&running.mutex);
            if (!running.geodatabases.contains(key)) {
                running.geodatabases.insert(key);
                break;
            }
            running.released.wait(&running.mutex, retry_ms);
            if (!running.geodatabases.contains(key))
                continue;
        }
        if (stop())
            return Outcome::stopped;
        wait_once();
    }

    const QString path = QFileInfo(job_folder).absoluteFilePath();
    // A holder in another process that lets go removes the folder and its
    // parent, maybe while they are made here: that is tried again.
    int unmade = 0;
    for (;;) {
        QString why;
        if (!make_recovery_folder(path, &why)) {
            if (++unmade < max_unmade) {
                QThread::msleep(retry_ms);
                continue;
            }
            error = QStringLiteral("Unable to make the sync job's folder %1: %2.").arg(path, why);
            let_go(key);
            return Outcome::failed;
        }
        const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (folder < 0) {
            if (errno == ENOENT)
                continue; // removed by the holder that let go meanwhile
            error = QStringLiteral("Unable to open the sync job's folder %1: %2.")
                        .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
            let_go(key);
            return Outcome::failed;
        }
        if (::flock(folder, LOCK_EX | LOCK_NB) == 0) {
            if (still_there(folder, path)) {
                lock.reset(new Sync_job_lock(key, path, folder));
                return Outcome::taken;
            }
            ::close(folder);
            continue;
        }
        const int failure = errno;
        ::close(folder);
        if (failure != EWOULDBLOCK && failure != EINTR) {
            error = QStringLiteral("Unable to lock the sync job's folder %1: %2.")
                        .arg(path, QString::fromLocal8Bit(std::strerror(failure)));
            let_go(key);
            return Outcome::failed;
        }
        if (stop()) {
            let_go(key);
            return Outcome::stopped;
        }
        wait_once();
        QThread::msleep(retry_ms);
    }
}

Sync_job_lock::Sync_job_lock(QString geodatabase, QString job_folder, int folder)
    : geodatabase_(std::move(geodatabase))
    , job_folder_(std::move(job_folder))
    , folder_(folder)
{ }

Sync_job_lock::~Sync_job_lock()
{
    // Only an empty folder goes: a job kept for a resume stays.
    if (QDir().rmdir(job_folder_))
        QDir().rmdir(QFileInfo(job_folder_).absolutePath());
    ::close(folder_);
    let_go(geodatabase_);
}

} // namespace VexaRuntimeQt
