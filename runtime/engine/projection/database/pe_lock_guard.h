#pragma once

#include "projection/database/pe_lock.h"

// Holds a lock (when there is one) for one group of calls or of seeks and
// reads, and leaves it on every way out.
class Pe_lock_guard
{
public:
    explicit Pe_lock_guard(pe_lock* lock)
        : lock_(lock)
    {
        pe_lock_enter(lock_);
    }

    ~Pe_lock_guard() { pe_lock_leave(lock_); }

    Pe_lock_guard(const Pe_lock_guard&) = delete;
    Pe_lock_guard& operator=(const Pe_lock_guard&) = delete;

private:
    pe_lock* lock_;
};
