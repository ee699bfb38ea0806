#pragma once

#include <atomic>
#include <mutex>

// The lock of a grid kept on disk: a mutex and the number of threads inside
// it. Node reads take it through Pe_lock_guard, which leaves on every way
// out, so the count is 0 whenever no read is running.
struct pe_lock
{
    std::mutex section;
    std::atomic<int> counter;
};

// A new lock with the count 0, or null when memory is short (the grid then
// runs without one).
pe_lock* pe_lock_new();
// Frees a lock no thread holds (a held one is a caller's fault: it is
// reported and freed all the same, never unlocked on another thread's
// behalf). Null is ignored.
void pe_lock_free(pe_lock* lock);
