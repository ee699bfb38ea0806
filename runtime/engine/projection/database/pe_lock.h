#pragma once

// A recursive lock that counts its entries: a writable plug-in database and a
// grid kept on disk serialise their reads through one. The count lets the one
// who frees a lock see that a thread is still inside it.
struct pe_lock;

// A new lock with the count 0, or null when memory is short (the caller then
// runs without one).
pe_lock* pe_lock_new();
// Frees a lock no thread holds. A held one is a caller's fault: it is
// reported and freed all the same, never left on another thread's behalf
// (unlocking a mutex from a thread that does not own it is undefined). Null
// is ignored.
void pe_lock_free(pe_lock* lock);
// Enter and leave; null is ignored. Prefer Pe_lock_guard.
void pe_lock_enter(pe_lock* lock);
void pe_lock_leave(pe_lock* lock);
// The entries not yet left, by any thread.
int pe_lock_entries(const pe_lock* lock);
