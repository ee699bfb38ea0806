/*
 * Answers the whole query at reset: the tree's collect fills found_ there, and next only walks
 * that list by position.
 */
#include "geometry/index/Interval_tree_iterator_impl.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Interval_tree_impl.h"

namespace Vexa_runtimecore::Geometry {

Interval_tree_iterator_impl::Interval_tree_iterator_impl(const Interval_tree_impl& tree)
    : tree_(tree)
{ }

void Interval_tree_iterator_impl::reset_iterator(double low, double high)
{
    found_.clear();
    position_ = 0;
    if (tree_.built_ && tree_.root_ != -1)
        tree_.collect(low, high, found_, subtrees_);
}

int Interval_tree_iterator_impl::next()
{
    if (!tree_.built_)
        throw_invalid_call();
    // The position stops at the end, so further calls keep giving −1.
    return position_ < found_.size() ? found_[position_++] : -1;
}

} // namespace Vexa_runtimecore::Geometry
