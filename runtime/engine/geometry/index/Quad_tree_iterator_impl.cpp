/*
 * Walks the tree lazily, one entry per call of next. Both resets end in start, which fixes the
 * grown query box and puts the root on a stack; next then tests the entries of the top node,
 * replaces that node by its children that may hold answers, and goes on until the stack is empty.
 * Between calls, resume_ belongs to the list of the top node, so the two must change together.
 */
#include "geometry/index/Quad_tree_iterator_impl.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/model/Geometry.h"
#include "geometry/segments/Segment.h"

namespace Vexa_runtimecore::Geometry {

Quad_tree_iterator_impl::Quad_tree_iterator_impl(const Quad_tree_impl& tree)
    : tree_(tree)
{ }

void Quad_tree_iterator_impl::reset_iterator(const Envelope_2D& query, double tolerance)
{
    segment_ = false;
    tolerance_ = tolerance;
    start(query);
}

void Quad_tree_iterator_impl::reset_iterator(const Geometry& query, double tolerance)
{
    segment_ = (query.get_type() & Geometry_kind::segment) != 0;
    if (segment_) {
        const auto& segment = static_cast<const Segment&>(query);
        // The end points are copied, so the query geometry is not needed after the reset.
        segment_start_ = segment.get_start_xy();
        segment_end_ = segment.get_end_xy();
    }
    tolerance_ = tolerance;
    Envelope_2D envelope;
    query.query_loose_envelope_2D(envelope);
    start(envelope);
}

void Quad_tree_iterator_impl::start(Envelope_2D query)
{
    nodes_.resize(0);
    resume_ = -1;
    // Most queries come without a tolerance; growing by nothing is skipped.
    if (tolerance_ != 0.0 && !query.is_empty())
        query.inflate(tolerance_, tolerance_);
    query_ = query;
    // Returning here leaves the stack empty, so next gives −1 at once.
    if (query_.is_empty() || !Quad_tree_impl::meet(query_, tree_.extent_))
        return;
    nodes_.push_back(tree_.root_);
    resume_ = tree_.first_entry(tree_.root_);
}

bool Quad_tree_iterator_impl::line_passes(const Envelope_2D& box) const
{
    // The clipping works on copies, so the stored end points serve unchanged for every box tested.
    Point_2D a = segment_start_;
    Point_2D b = segment_end_;
    return box.get_inflated(tolerance_, tolerance_).clip_line(a, b) > 0;
}

int Quad_tree_iterator_impl::next()
{
    while (nodes_.size() > 0) {
        for (int e = resume_; e != -1; e = tree_.next_entry(e)) {
            const Envelope_2D& box = tree_.get_element_extent(e);
            if (Quad_tree_impl::meet(box, query_) && (!segment_ || line_passes(box))) {
                // Moved on before returning, or the next call would yield the same entry again.
                resume_ = tree_.next_entry(e);
                return e;
            }
        }
        const int top = nodes_.size() - 1;
        const int node = nodes_[top];
        // The node goes before its children come, so they take its place on the stack; pushed in
        // the order 0 to 3, quadrant 3 is walked first.
        nodes_.resize(top);
        push_children(node);
        if (nodes_.size() == 0)
            break;
        resume_ = tree_.first_entry(nodes_[nodes_.size() - 1]);
    }
    resume_ = -1;
    return -1;
}

void Quad_tree_iterator_impl::push_children(int node)
{
    for (int q = 0; q < 4; ++q) {
        const int child = tree_.child(node, q);
        if (child == -1 || tree_.subtree_count(child) <= 0)
            continue;
        const Envelope_2D& data = tree_.node_data(child);
        if (Quad_tree_impl::meet(data, query_) && (!segment_ || line_passes(data)))
            nodes_.push_back(child);
    }
}

} // namespace Vexa_runtimecore::Geometry
