#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace VexaRuntimeQt {

// One sync of a replica at a time. A running job is told from an
// interrupted one by this lock, held for the job's whole life: the
// geodatabase is taken in the process's list of running syncs (two tasks of
// one application meet there), and the job folder is locked with flock
// (two processes meet there; the kernel lets go of a process that died, so
// a killed job is taken up by the next sync as before). A sync that finds
// either held waits for it to be let go. Between two jobs of one sync the
// job folder is only emptied, so that it stays the locked one; it goes at
// the sync's end, or with the lock when it is left empty.
class Sync_job_lock
{
public:
    enum class Outcome {
        taken,
        // `stop` said so while waiting.
        stopped,
        // The job folder cannot be made or opened; `error` says why.
        failed
    };

    // Blocks until both are taken or `stop` answers true (asked every few
    // milliseconds while waiting); `waiting` is called once, before the
    // first wait. The job folder is made when it is missing.
    static Outcome take(const QString& geodatabase, const QString& job_folder, const std::function<void()>& waiting,
        const std::function<bool()>& stop, std::unique_ptr<Sync_job_lock>& lock, QString& error);

    Sync_job_lock(const Sync_job_lock&) = delete;
    Sync_job_lock& operator=(const Sync_job_lock&) = delete;
    // The folder when it is empty (and its parent when that is left empty
    // too), then the lock and the geodatabase.
    ~Sync_job_lock();

private:
    Sync_job_lock(QString geodatabase, QString job_folder, int folder);

    const QString geodatabase_;
    const QString job_folder_;
    const int folder_;
};

} // namespace VexaRuntimeQt
