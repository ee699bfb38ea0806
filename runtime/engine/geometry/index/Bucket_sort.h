#pragma once

#include "geometry/containers/Inline_array.h"
#include "geometry/storage/Attribute_stream_of_int32.h"

#include <algorithm>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Attribute_stream_of_dbl;

// Orders indices by a key each, spreading large inputs over buckets of equal
// key width so that sorting is linear in practice: vertices by y (ties by x)
// to group coincident ones, a quad tree's hits by entry value, interval end
// points by value. One sorter may serve many sorts: its buffers stay for
// reuse unless a sort needed more than 100 buckets.
class Bucket_sort
{
public:
    // Up to this many indices a comparison sort is cheaper than buckets.
    static constexpr int comparison_sort_limit = 31;
    static constexpr int max_bucket_count = 65536;
    static constexpr int kept_bucket_limit = 100;

    Bucket_sort() = default;
    Bucket_sort(const Bucket_sort&) = delete;
    Bucket_sort& operator=(const Bucket_sort&) = delete;

    // positions holds x, y interleaved, as a geometry's position stream.
    // A NaN key (in y) sorts after every number; with any NaN key the whole
    // array is comparison sorted.
    void sort(int* indices, int count, const Attribute_stream_of_dbl& positions);

    // By key(item), a double, with less ordering items of equal keys and
    // the members of each bucket; less must agree with the keys' order. A
    // NaN key, or a range without a finite bucket width, leaves everything
    // to less. Items are indices (sorted through the kept buffer) or whole
    // records, which are sorted where they lie, without an index between.
    template <class T, class Key, class Less>
    void sort(T* items, int count, const Key& key, const Less& less);

    // Sizes the buckets for count keys in [min, max], and the buffer that
    // indices pass through when asked; false (nothing sized) when count < 2,
    // min = max, or the range gives no finite positive width.
    bool init_buckets(int count, double min, double max, bool index_buffer = true);

    // Bytes held by the sorter, its reusable buffers included.
    int estimate_memory_size() const;

private:
    // init_buckets, giving the buffers back and answering false when there
    // is no room for them: the comparison sort needs none.
    bool try_init_buckets(int count, double min, double max, bool index_buffer);
    int bucket_of(double key) const
    {
        // Rounding may carry max a hair past the last bucket.
        return std::min(int((key - min_) / width_), buckets_.size() - 1);
    }
    void release_buffers();

    Inline_array<int, 10> buckets_;
    Attribute_stream_of_int32 temporary_;
    double min_ = 1.0;
    double max_ = -1.0;
    double width_ = std::numeric_limits<double>::quiet_NaN();
};

// Counting sort by bucket, stable within a bucket, then a comparison sort of
// every bucket holding more than one item.
template <class T, class Key, class Less>
void Bucket_sort::sort(T* items, int count, const Key& key, const Less& less)
{
    if (count <= comparison_sort_limit) {
        std::sort(items, items + count, less);
        return;
    }
    double lo = key(items[0]);
    double hi = lo;
    for (int i = 0; i < count; ++i) {
        const double k = key(items[i]);
        // A NaN key has no bucket: converting it to an integer is undefined.
        if (k != k) {
            std::sort(items, items + count, less);
            return;
        }
        lo = std::min(lo, k);
        hi = std::max(hi, k);
    }
    constexpr bool indices = std::is_same_v<T, int>;
    if (!try_init_buckets(count, lo, hi, indices)) {
        std::sort(items, items + count, less);
        return;
    }
    // Records are copied aside whole; indices go through the kept buffer.
    std::vector<T> records;
    if constexpr (!indices)
        records.assign(items, items + count);
    const int n = buckets_.size();
    int* counters = buckets_.data();
    for (int i = 0; i < count; ++i) {
        if constexpr (indices)
            temporary_.write(i, items[i]);
        ++counters[bucket_of(key(items[i]))];
    }
    int start = 0;
    for (int b = 0; b < n; ++b) {
        const int members = counters[b];
        counters[b] = start;
        start += members;
    }
    for (int i = 0; i < count; ++i) {
        if constexpr (indices) {
            const int v = temporary_.read(i);
            items[counters[bucket_of(key(v))]++] = v;
        } else {
            const T& v = records[std::size_t(i)];
            items[counters[bucket_of(key(v))]++] = v;
        }
    }
    // Each counter now holds the end of its bucket.
    int begin = 0;
    for (int b = 0; b < n; ++b) {
        const int end = counters[b];
        // Most buckets hold one item or two: two are ordered by the one
        // comparison std::sort would make, as it would order them.
        if (end - begin == 2) {
            if (less(items[begin + 1], items[begin]))
                std::swap(items[begin], items[begin + 1]);
        } else if (end - begin > 2) {
            std::sort(items + begin, items + end, less);
        }
        begin = end;
    }
    if (n > kept_bucket_limit)
        release_buffers();
}

} // namespace Vexa_runtimecore::Geometry
