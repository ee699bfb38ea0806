#pragma once

#include "projection/grids/pe_lock.h"

// Holds a grid's lock (when it has one) for one group of seeks and reads and
// releases it on every way out.
class Pe_lock_guard
{
public:
    explicit Pe_lock_guard(pe_lock* lock)
        : lock_(lock)
    {
        if (lock_ != nullptr) {
            lock_->section.lock();
            lock_->counter.fetch_add(1, std::memory_order_relaxed);
        }
    }

    ~Pe_lock_guard()
    {
        if (lock_ != nullptr) {
            lock_->counter.fetch_sub(1, std::memory_order_relaxed);
            lock_->section.unlock();
        }
    }

    Pe_lock_guard(const Pe_lock_guard&) = delete;
    Pe_lock_guard& operator=(const Pe_lock_guard&) = delete;

private:
    pe_lock* lock_;
};
