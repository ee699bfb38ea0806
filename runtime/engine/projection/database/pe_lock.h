#pragma once

// A recursive lock that counts its entries, so that whoever frees it can
// first leave it as often as it is still held.
struct pe_lock;

// Null when memory is short.
pe_lock* pe_lock_new();
// Leaves the lock once for every entry still counted, then frees it; null
// is ignored.
void pe_lock_free(pe_lock* lock);
void pe_lock_enter(pe_lock* lock);
void pe_lock_leave(pe_lock* lock);
