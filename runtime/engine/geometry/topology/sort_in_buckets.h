#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// Sorts records by less, which must order them by key first: the records go
// into as many buckets as there are records over the range of their keys,
// each bucket sorted on its own, so that evenly spread keys land a few to a
// bucket. The order of ties is that of no particular sort; a range without a
// finite width is left to one comparison sort.
template <class T, class Key, class Less>
void sort_in_buckets(std::vector<T>& records, const Key& key, const Less& less)
{
    const std::size_t n = records.size();
    if (n <= 32) {
        std::sort(records.begin(), records.end(), less);
        return;
    }
    double low = key(records[0]);
    double high = low;
    for (const T& record : records) {
        low = std::min(low, key(record));
        high = std::max(high, key(record));
    }
    const double width = (high - low) / double(n);
    if (!(width > 0.0) || !std::isfinite(width)) {
        std::sort(records.begin(), records.end(), less);
        return;
    }
    std::vector<std::uint32_t> bucket(n);
    std::vector<std::uint32_t> ends(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        bucket[i] = std::uint32_t(std::min(std::size_t((key(records[i]) - low) / width), n - 1));
        ++ends[bucket[i] + 1];
    }
    for (std::size_t b = 0; b < n; ++b)
        ends[b + 1] += ends[b];
    std::vector<T> sorted(n);
    std::vector<std::uint32_t> fill(ends.begin(), ends.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
        sorted[fill[bucket[i]]++] = records[i];
    for (std::size_t b = 0; b < n; ++b)
        if (ends[b + 1] - ends[b] > 1)
            std::sort(sorted.begin() + std::ptrdiff_t(ends[b]), sorted.begin() + std::ptrdiff_t(ends[b + 1]), less);
    records.swap(sorted);
}

} // namespace Vexa_runtimecore::Geometry
