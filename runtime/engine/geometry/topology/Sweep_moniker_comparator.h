#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/index/Treap.h"
#include "geometry/segments/Line.h"

#include <limits>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;

// Places a point among the sweep's segments and remembers the segment that
// passes nearest to it within the tolerance.
class Sweep_moniker_comparator : public Treap::Moniker_comparator
{
public:
    Sweep_moniker_comparator(const Edit_shape& shape, const Point_2D& point, double tolerance);

    // -1 when the point lies left of the node's segment, 1 right, 0 on it.
    // Not_implemented for a curve.
    int compare(const Treap& treap, int node) override;

    // A new search point; forgets what was found.
    void set_point(const Point_2D& point);
    bool is_found() const { return found_; }
    int get_found_node() const { return found_node_; }

protected:
    // Compares the point with the segment starting at the vertex, the
    // segment of the node.
    int compare_segment(int vertex, int node);

private:
    const Edit_shape& shape_;
    Point_2D point_;
    Line line_;
    int found_node_ = -1;
    double min_distance_ = std::numeric_limits<double>::max();
    double tolerance_;
    bool found_ = false;
};

} // namespace Vexa_runtimecore::Geometry
