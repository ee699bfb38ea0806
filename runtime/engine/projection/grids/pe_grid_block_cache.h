#pragma once

#include "projection/database/pe_lock.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Reads of a grid kept on disk through a small cache of file blocks that each
// thread keeps for itself: neighbouring points share their nodes' blocks, so
// most node reads take neither the grid's lock nor a system call, and threads
// never wait on one another for a hit. The cache is bounded (a few hundred
// kilobytes a thread), so a grid on disk still costs little memory.

// A number for a newly opened grid file that no other grid ever gets, so a
// block cached for a grid since freed is never taken for another's.
std::uint64_t pe_grid_cache_id();

// Reads size bytes at the offset of the file known by the id, through the
// calling thread's cache; a block missing there is read under the lock.
// False when the file does not hold them all.
bool pe_grid_cached_read(
    std::FILE* file, std::uint64_t id, pe_lock* lock, std::int64_t offset, void* buffer, std::size_t size);
// The size bytes at the offset where the calling thread's cache holds them,
// valid until the thread's next read through the cache; null when they
// cross a block boundary or the file does not hold them (the copying read
// above then tells which).
const unsigned char* pe_grid_cached_bytes(
    std::FILE* file, std::uint64_t id, pe_lock* lock, std::int64_t offset, std::size_t size);
