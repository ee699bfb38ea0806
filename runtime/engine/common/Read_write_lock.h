#pragma once

#include <mutex>
#include <thread>
#include <unordered_set>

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

private:
    std::mutex mutex_;
    std::unordered_multiset<std::thread::id> readers_;
    bool writer_ = false;
};

} // namespace Vexa_runtimecore::Common
