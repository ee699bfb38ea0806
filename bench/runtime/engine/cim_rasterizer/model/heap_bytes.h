#pragma once

#include <atomic>
#include <cstdint>

// The bytes every operator new of the benchmark binary asked for, and the
// number of calls, counted by the replacement in heap_bytes.cpp (a unit of its
// own, so that no inlined pair of new and free meets the compiler's mismatch
// check).
extern std::atomic<std::int64_t> heap_bytes;
extern std::atomic<std::int64_t> heap_allocations;
