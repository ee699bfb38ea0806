#pragma once

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

// The buckets of Edit_shape::sort_vertices_by_y over the y range of the
// keys it sorts. They are written once, here, because the order of keys
// that tie is the sort's own and depends on them: every bucket receives its
// keys in the order it was given them and orders up to
// largest_ordered_bucket of them by an insertion sort, which keeps tied keys
// in that order, while std::sort orders larger buckets, and the whole list
// where buckets are not used, with an order of ties of its own. Whoever
// reproduces the sort's result without running it (the crack sweep reading
// its queue) has to know which keys share a bucket.
class Vertex_sort_buckets
{
public:
    // Up to this many keys are left to std::sort whole.
    static constexpr int largest_whole_sort = 31;
    // Buckets of up to this many keys keep their tied keys in input order.
    static constexpr int largest_ordered_bucket = 16;

    Vertex_sort_buckets(double min_y, double max_y, int count)
        : min_y_(min_y)
        , width_((max_y - min_y) / count)
        , count_(count)
    { }

    // False where the sort runs std::sort over the whole list: few keys,
    // or all at one height.
    bool used() const { return count_ > largest_whole_sort && width_ > 0.0; }

    // The bucket of a key at height y, for y within the range.
    int of(double y) const { return std::min(int((y - min_y_) / width_), count_ - 1); }

private:
    double min_y_;
    double width_;
    int count_;
};

} // namespace Vexa_runtimecore::Geometry
