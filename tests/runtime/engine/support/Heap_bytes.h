#pragma once

#include <cstddef>

// The bytes a test binary that links Heap_bytes.cpp holds on the heap through
// the global operator new, which it replaces: such a test is a binary of its
// own. The peak is the most held since the last reset.
std::size_t heap_bytes_held();
std::size_t heap_bytes_peak();
void reset_heap_bytes_peak();
