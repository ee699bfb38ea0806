#pragma once

#include <atomic>

// Every heap allocation and free of a test binary that links Heap_counts.cpp,
// which replaces the global operator new and delete: such a test is a binary
// of its own.
extern std::atomic<int> heap_allocations;
extern std::atomic<int> heap_frees;
// When not zero, counts allocations down: the one that brings it to zero throws
// std::bad_alloc instead, as an exhausted heap would.
extern std::atomic<int> heap_failing_allocation;
