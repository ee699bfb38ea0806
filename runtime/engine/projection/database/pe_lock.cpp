#include "projection/database/pe_lock.h"

#include "projection/core/pe_memory.h"

#include <mutex>
#include <new>

struct pe_lock
{
    std::recursive_mutex mutex;
    int entries = 0;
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
    for (; lock->entries > 0; --lock->entries)
        lock->mutex.unlock();
    lock->~pe_lock();
    pe_deallocate(lock);
}

void pe_lock_enter(pe_lock* lock)
{
    if (lock == nullptr)
        return;
    lock->mutex.lock();
    ++lock->entries;
}

void pe_lock_leave(pe_lock* lock)
{
    if (lock == nullptr)
        return;
    --lock->entries;
    lock->mutex.unlock();
}
