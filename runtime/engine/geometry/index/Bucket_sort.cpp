#include "geometry/index/Bucket_sort.h"

#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <cmath>
#include <new>

namespace Vexa_runtimecore::Geometry {

namespace {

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
    sort(
        indices, count, [&xy](int v) { return xy[2 * v + 1]; }, Y_then_x(xy));
}

bool Bucket_sort::init_buckets(int count, double min, double max, bool index_buffer)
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
    // Whole records are copied aside by the sort itself.
    if (index_buffer)
        temporary_.resize(count);
    min_ = min;
    max_ = max;
    width_ = width;
    return true;
}

bool Bucket_sort::try_init_buckets(int count, double min, double max, bool index_buffer)
{
    try {
        return init_buckets(count, min, max, index_buffer);
    } catch (const std::bad_alloc&) {
        try {
            release_buffers();
        } catch (const std::bad_alloc&) {
            // Nothing more can be given back; the comparison sort needs no room.
        }
        return false;
    }
}

int Bucket_sort::estimate_memory_size() const
{
    const int bucket_heap = buckets_.in_object_storage() ? 0 : buckets_.capacity() * int(sizeof(int));
    return int(sizeof(Bucket_sort)) + bucket_heap + temporary_.estimate_memory_size()
        - int(sizeof(Attribute_stream_of_int32));
}

void Bucket_sort::release_buffers()
{
    buckets_.resize(0);
    buckets_.reserve(0);
    temporary_.resize(0);
}

} // namespace Vexa_runtimecore::Geometry
