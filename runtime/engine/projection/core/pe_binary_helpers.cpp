/*
 * Reverses the bytes of 4-byte and 8-byte elements in place, tests for infinity and searches
 * untyped arrays through a caller's comparison. Both swaps share one loop, and swapping twice
 * restores the data.
 */
#include "projection/core/pe_binary_helpers.h"

#include <algorithm>
#include <cmath>

namespace {

void reverse_each(void* data, int count, std::size_t width)
{
    auto* bytes = static_cast<unsigned char*>(data);
    for (int i = 0; data != nullptr && i < count; ++i)
        std::reverse(bytes + static_cast<std::size_t>(i) * width, bytes + static_cast<std::size_t>(i + 1) * width);
}

} // namespace

void pe_swap32_array(void* words, int count)
{
    reverse_each(words, count, 4);
}

void pe_swap64_array(void* values, int count)
{
    reverse_each(values, count, 8);
}

int pe_is_infinite(double value)
{
    return std::isinf(value) ? 1 : 0;
}

// compare receives the key first and must give a negative value when the key sorts before the
// item. The result points into items, or is null when nothing matches. Among equal items, the
// sorted search returns whichever one the halving meets first.
void* pe_array_search(const void* key, const void* items, int count, std::size_t size, int sorted,
    int (*compare)(const void* key, const void* item))
{
    if (items == nullptr || compare == nullptr || count <= 0)
        return nullptr;
    const auto* base = static_cast<const unsigned char*>(items);
    const auto at = [&](int i) { return const_cast<unsigned char*>(base + static_cast<std::size_t>(i) * size); };
    if (sorted == 0) {
        for (int i = 0; i < count; ++i)
            if (compare(key, at(i)) == 0)
                return at(i);
        return nullptr;
    }
    int low = 0;
    int high = count - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        const int order = compare(key, at(middle));
        if (order == 0)
            return at(middle);
        if (order < 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return nullptr;
}
