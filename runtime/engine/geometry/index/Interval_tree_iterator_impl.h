#pragma once

#include <vector>

namespace Vexa_runtimecore::Geometry {

class Interval_tree_impl;

// The intervals in a tree that overlap a closed query interval, each once.
// The tree must outlive the iterator and not change between a reset and the
// last next.
class Interval_tree_iterator_impl
{
public:
    explicit Interval_tree_iterator_impl(const Interval_tree_impl& tree);

    // The query, already grown by any tolerance.
    void reset_iterator(double low, double high);
    // The next interval number, −1 when done; Invalid_call on a tree that is
    // not built.
    int next();

private:
    const Interval_tree_impl& tree_;
    // The answers of the query, found at reset; the storage is kept for the
    // next query.
    std::vector<int> found_;
    std::vector<int> subtrees_;
    std::size_t position_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
