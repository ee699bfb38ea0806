#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/containers/Inline_array.h"

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Quad_tree_impl;

// Lists the entries of a quad tree whose envelopes meet a query envelope,
// depth first: a node's own entries, then its children 3, 2, 1, 0. A segment
// query also drops entries (and whole nodes) whose envelope, grown by the
// tolerance, the segment's line does not pass through. Callers keep one
// iterator and reset it per query; the tree must outlive it and not grow
// while it runs.
class Quad_tree_iterator_impl
{
public:
    // Yields nothing until reset.
    explicit Quad_tree_iterator_impl(const Quad_tree_impl& tree);
    Quad_tree_iterator_impl(const Quad_tree_iterator_impl&) = delete;
    Quad_tree_iterator_impl& operator=(const Quad_tree_iterator_impl&) = delete;

    void reset_iterator(const Envelope_2D& query, double tolerance);
    // The geometry's loose envelope; a segment is also followed along its
    // line.
    void reset_iterator(const Geometry& query, double tolerance);
    // The next entry handle, −1 when done.
    int next();

    const Quad_tree_impl& get_quad_tree() const { return tree_; }

private:
    void start(Envelope_2D query);
    // For a segment query: its line passes through the box grown by the
    // tolerance.
    bool line_passes(const Envelope_2D& box) const;
    void push_children(int node);

    const Quad_tree_impl& tree_;
    bool segment_ = false;
    Point_2D segment_start_;
    Point_2D segment_end_;
    Envelope_2D query_;
    double tolerance_ = 0.0;
    // The entry the walk of the top node resumes at.
    int resume_ = -1;
    // The nodes still to walk: a depth-first walk keeps at most three
    // siblings waiting per level, so 8 levels fit inline and a query
    // allocates nothing.
    Inline_array<int, 32> nodes_;
};

} // namespace Vexa_runtimecore::Geometry
