#include "projection/database/pe_lock.h"

#include "common/errors/report_internal_error.h"
#include "projection/core/pe_memory.h"

#include <atomic>
#include <mutex>
#include <new>

struct pe_lock
{
    std::recursive_mutex mutex;
    std::atomic<int> entries { 0 };
};

pe_lock* pe_lock_new()
{
    void* memory = pe_allocate(sizeof(pe_lock));
    return memory != nullptr ? new (memory) pe_lock : nullptr;
}

void pe_lock_free(pe_lock* lock)
{
    if (lock == nullptr)
        return;
    if (lock->entries.load(std::memory_order_relaxed) != 0)
        Vexa_runtimecore::Common::report_internal_error("pe_lock_free: the lock is still held");
    lock->~pe_lock();
    pe_deallocate(lock);
}

void pe_lock_enter(pe_lock* lock)
{
    if (lock == nullptr)
        return;
    lock->mutex.lock();
    lock->entries.fetch_add(1, std::memory_order_relaxed);
}

void pe_lock_leave(pe_lock* lock)
{
    if (lock == nullptr)
        return;
    lock->entries.fetch_sub(1, std::memory_order_relaxed);
    lock->mutex.unlock();
}

int pe_lock_entries(const pe_lock* lock)
{
    return lock != nullptr ? lock->entries.load(std::memory_order_relaxed) : 0;
}
