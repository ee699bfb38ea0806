#pragma once

#include "geometry/base/Point_2D.h"

#include <vector>

namespace Vexa_runtimecore::Labeling {

class Label_part;

// A cursor on a part for laying glyphs along it: the point and unit tangent
// at a distance from the first point, beyond either end extrapolated along
// the first or last segment. Keeps its own copy of the cumulative lengths and
// finds segments by binary search. The part must outlive the walker.
class Path_walker
{
public:
    explicit Path_walker(const Label_part& part);

    void move_to(double distance);
    void advance(double delta) { move_to(distance_ + delta); }

    double distance() const { return distance_; }
    Geometry::Point_2D point() const { return point_; }
    // Unit length, but the raw difference of a zero-length segment; (0, 0)
    // on a part of fewer than two points.
    Geometry::Point_2D tangent() const { return tangent_; }

private:
    const Label_part* part_;
    std::vector<double> lengths_;
    double distance_ = 0;
    Geometry::Point_2D point_;
    Geometry::Point_2D tangent_;
};

} // namespace Vexa_runtimecore::Labeling
