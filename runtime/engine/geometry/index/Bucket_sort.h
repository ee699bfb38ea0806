#pragma once

#include "geometry/containers/Inline_array.h"
#include "geometry/storage/Attribute_stream_of_int32.h"

#include <limits>

namespace Vexa_runtimecore::Geometry {

class Attribute_stream_of_dbl;

// Orders vertex indices by the y of each vertex, ties by x, spreading large
// inputs over buckets of equal key width so that grouping coincident vertices
// is linear in practice. One sorter may serve many sorts: its buffers stay
// for reuse unless a sort needed more than 100 buckets.
class Bucket_sort
{
public:
    Bucket_sort() = default;
    Bucket_sort(const Bucket_sort&) = delete;
    Bucket_sort& operator=(const Bucket_sort&) = delete;

    // positions holds x, y interleaved, as a geometry's position stream.
    // A NaN key (in y) sorts after every number; with any NaN key the whole
    // array is comparison sorted.
    void sort(int* indices, int count, const Attribute_stream_of_dbl& positions);

    // Sizes the buckets for count keys in [min, max]; false (nothing sized)
    // when count < 2, min = max, or the range gives no finite positive width.
    bool init_buckets(int count, double min, double max);

    // Bytes held by the sorter, its reusable buffers included.
    int estimate_memory_size() const;

private:
    int bucket_of(double key) const;
    void sort_in_buckets(int* indices, int count, const Attribute_stream_of_dbl& positions);
    void release_buffers();

    Inline_array<int, 10> buckets_;
    Attribute_stream_of_int32 temporary_;
    double min_ = 1.0;
    double max_ = -1.0;
    double width_ = std::numeric_limits<double>::quiet_NaN();
};

} // namespace Vexa_runtimecore::Geometry
