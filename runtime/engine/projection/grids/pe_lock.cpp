#include "projection/grids/pe_lock.h"

#include "common/errors/report_internal_error.h"
#include "projection/core/pe_memory.h"

#include <new>

pe_lock* pe_lock_new()
{
    void* memory = pe_allocate(sizeof(pe_lock));
    if (memory == nullptr)
        return nullptr;
    pe_lock* lock = new (memory) pe_lock;
    lock->counter.store(0, std::memory_order_relaxed);
    return lock;
}

void pe_lock_free(pe_lock* lock)
{
    if (lock == nullptr)
        return;
    // Leaving the section here would release it for a thread that still
    // reads through it.
    if (lock->counter.load(std::memory_order_relaxed) != 0)
        Vexa_runtimecore::Common::report_internal_error("pe_lock_free: the lock is still held");
    lock->~pe_lock();
    pe_deallocate(lock);
}
