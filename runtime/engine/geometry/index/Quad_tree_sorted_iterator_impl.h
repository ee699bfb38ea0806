#pragma once

#include "geometry/index/Bucket_sort.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Quad_tree_iterator_impl;

// The entries of a quad tree query by ascending value: the whole query is
// collected and sorted on the first call, a large one through buckets of
// equal value ranges.
class Quad_tree_sorted_iterator_impl
{
public:
    explicit Quad_tree_sorted_iterator_impl(std::shared_ptr<Quad_tree_iterator_impl> query);

    // The next entry handle, −1 when done.
    int next();

private:
    Bucket_sort sorter_;
    std::vector<int> entries_;
    // The position of the last entry returned; −1 before the first call.
    int position_ = -1;
    std::shared_ptr<Quad_tree_iterator_impl> query_;
};

} // namespace Vexa_runtimecore::Geometry
