#pragma once

#include <cstddef>

// Byte order of grid files (big-endian) and small searches.
void pe_swap32_array(void* words, int count);
void pe_swap64_array(void* values, int count);
int pe_is_infinite(double value);
// Binary search when sorted is not 0, else the first item comparing equal.
void* pe_array_search(const void* key, const void* items, int count, std::size_t size, int sorted,
    int (*compare)(const void* key, const void* item));
