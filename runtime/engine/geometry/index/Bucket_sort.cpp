#include "geometry/index/Bucket_sort.h"

#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int comparison_sort_limit = 31;
constexpr int max_bucket_count = 65536;
constexpr int kept_bucket_limit = 100;

// Ascending, NaN after every number and equal to another NaN: a strict weak
// order even on NaN keys.
inline bool key_less(double a, double b)
{
    return a < b || (b != b && a == a);
}

// y first, ties by x.
class Y_then_x
{
public:
    explicit Y_then_x(const Block_array<double>& xy)
        : xy_(xy)
    { }

    bool operator()(int a, int b) const
    {
        const double ya = xy_[2 * a + 1];
        const double yb = xy_[2 * b + 1];
        if (key_less(ya, yb))
            return true;
        if (key_less(yb, ya))
            return false;
        return key_less(xy_[2 * a], xy_[2 * b]);
    }

private:
    const Block_array<double>& xy_;
};

} // namespace

void Bucket_sort::sort(int* indices, int count, const Attribute_stream_of_dbl& positions)
{
    const Block_array<double>& xy = positions.get_block_array();
    const Y_then_x less(xy);
    if (count <= comparison_sort_limit) {
        std::sort(indices, indices + count, less);
        return;
    }
    double lo = xy[2 * indices[0] + 1];
    double hi = lo;
    for (int i = 0; i < count; ++i) {
        const double y = xy[2 * indices[i] + 1];
        // A NaN key has no bucket: converting it to an integer is undefined.
        if (y != y) {
            std::sort(indices, indices + count, less);
            return;
        }
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    bool ready = false;
    try {
        ready = init_buckets(count, lo, hi);
    } catch (const std::bad_alloc&) {
        try {
            release_buffers();
        } catch (const std::bad_alloc&) {
            // Nothing more can be given back; the comparison sort needs no room.
        }
    }
    if (!ready) {
        std::sort(indices, indices + count, less);
        return;
    }
    sort_in_buckets(indices, count, positions);
    if (buckets_.size() > kept_bucket_limit)
        release_buffers();
}

bool Bucket_sort::init_buckets(int count, double min, double max)
{
    if (count < 2 || min == max)
        return false;
    const int n = std::min(count, max_bucket_count);
    // max lands in the last bucket.
    const double width = (max - min) / (n - 1);
    // An infinite or NaN bound, or a range too narrow to divide, gives no
    // usable width: each key's bucket would be undefined.
    if (!(width > 0.0) || !std::isfinite(width))
        return false;
    buckets_.resize(n);
    buckets_.fill(0, n, 0);
    temporary_.resize(count);
    min_ = min;
    max_ = max;
    width_ = width;
    return true;
}

int Bucket_sort::estimate_memory_size() const
{
    const int bucket_heap = buckets_.in_object_storage() ? 0 : buckets_.capacity() * int(sizeof(int));
    return int(sizeof(Bucket_sort)) + bucket_heap + temporary_.estimate_memory_size()
        - int(sizeof(Attribute_stream_of_int32));
}

int Bucket_sort::bucket_of(double key) const
{
    // Rounding may carry max a hair past the last bucket.
    return std::min(int((key - min_) / width_), buckets_.size() - 1);
}

// Counting sort by bucket, stable within a bucket, then a comparison sort of
// every bucket holding more than one index.
void Bucket_sort::sort_in_buckets(int* indices, int count, const Attribute_stream_of_dbl& positions)
{
    const Block_array<double>& xy = positions.get_block_array();
    const int n = buckets_.size();
    int* counters = buckets_.data();
    for (int i = 0; i < count; ++i) {
        const int v = indices[i];
        temporary_.write(i, v);
        ++counters[bucket_of(xy[2 * v + 1])];
    }
    int start = 0;
    for (int b = 0; b < n; ++b) {
        const int members = counters[b];
        counters[b] = start;
        start += members;
    }
    for (int i = 0; i < count; ++i) {
        const int v = temporary_.read(i);
        indices[counters[bucket_of(xy[2 * v + 1])]++] = v;
    }
    // Each counter now holds the end of its bucket.
    const Y_then_x less(xy);
    int begin = 0;
    for (int b = 0; b < n; ++b) {
        const int end = counters[b];
        if (end - begin > 1)
            std::sort(indices + begin, indices + end, less);
        begin = end;
    }
}

void Bucket_sort::release_buffers()
{
    buckets_.resize(0);
    buckets_.reserve(0);
    temporary_.resize(0);
}

} // namespace Vexa_runtimecore::Geometry
