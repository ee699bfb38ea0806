#pragma once

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Common {

// Shared (read) and exclusive (write) holds; writers are preferred, and a thread
// that already reads may read again even while a writer waits, so nested reads
// never deadlock against that writer. Waiting yields in a loop; the mutex is
// held only for the bookkeeping.
class Read_write_lock
{
public:
    Read_write_lock() = default;
    Read_write_lock(const Read_write_lock&) = delete;
    Read_write_lock& operator=(const Read_write_lock&) = delete;
    // A lock still held is reported ("Lock is in-place during destruction!"),
    // never thrown.
    ~Read_write_lock();

    void lock_read();
    // Not re-entrant. Raises Internal_error_exception when the calling thread
    // holds a read hold (it would wait for itself), leaving the lock as it was.
    void lock_write();
    // Releases one read hold of the calling thread, or else the write hold.
    // Raises Internal_error_exception when the thread has no read hold while
    // others read, or when the lock is free.
    void unlock();

    // Whether a writer holds the lock or waits for its readers to leave.
    bool has_writer() const;

private:
    // The reader entry of the thread, or readers_.end().
    std::vector<std::pair<std::thread::id, int>>::iterator find_reader(std::thread::id thread);

    mutable std::mutex mutex_;
    // The read holds per thread: (thread, holds), holds >= 1. A short vector
    // rather than a node-based set: taking a hold allocates nothing once the
    // readers have been seen.
    std::vector<std::pair<std::thread::id, int>> readers_;
    bool writer_ = false;
};

} // namespace Vexa_runtimecore::Common
