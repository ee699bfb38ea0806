/*
 * Drains the wrapped iterator on the first call of next, sorts the entry handles by their
 * elements' values, then hands them out one per call.
 */
#include "geometry/index/Quad_tree_sorted_iterator_impl.h"

#include "geometry/index/Quad_tree_impl.h"
#include "geometry/index/Quad_tree_iterator_impl.h"

namespace Vexa_runtimecore::Geometry {

Quad_tree_sorted_iterator_impl::Quad_tree_sorted_iterator_impl(std::shared_ptr<Quad_tree_iterator_impl> query)
    : query_(std::move(query))
{ }

int Quad_tree_sorted_iterator_impl::next()
{
    if (position_ == -1) {
        for (int e = query_->next(); e != -1; e = query_->next())
            entries_.push_back(e);
        const Quad_tree_impl& tree = query_->get_quad_tree();
        sorter_.sort(
            entries_.data(), int(entries_.size()), [&tree](int e) { return double(tree.get_element(e)); },
            [&tree](int a, int b) { return tree.get_element(a) < tree.get_element(b); });
    }
    // With three entries the position runs 0, 1, 2 and then rests at 3; it never returns to −1, so
    // the query is not drained twice.
    if (position_ + 1 >= int(entries_.size())) {
        position_ = int(entries_.size());
        return -1;
    }
    return entries_[std::size_t(++position_)];
}

} // namespace Vexa_runtimecore::Geometry
