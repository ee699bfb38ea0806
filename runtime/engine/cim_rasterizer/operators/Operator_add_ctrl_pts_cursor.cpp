/*
 * Copies a path and marks vertices on the copy by comparing the headings of neighbouring segments
 * with a threshold. The constructor turns the tolerance angle into that threshold once, and
 * process_path then makes one pass per path, carrying the last point and heading along. The scale
 * is ignored, since an angle does not depend on it.
 */
#include "cim_rasterizer/operators/Operator_add_ctrl_pts_cursor.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/operators/path_helpers.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// Half a turn in radians. A tolerance of 120 degrees gives a threshold of (1 - 120 / 180) * pi, or
// 60 degrees: a right-angled corner is marked, a bend of 45 degrees is not.
constexpr double pi = 3.141592653589793;

} // namespace

// A missing tolerance reads as 0, which marks nothing.
Operator_add_ctrl_pts_cursor::Operator_add_ctrl_pts_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double)
    : Path_geometry_cursor(std::move(input), true, true)
    , threshold_((1 - effect.get_double(angle_tolerance_property) / 180) * pi)
{ }

std::shared_ptr<Geometry::Geometry> Operator_add_ctrl_pts_cursor::process_path(
    const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index)
{
    const double length
        = static_cast<const Geometry::Multi_path_impl&>(*geometry->get_impl()).calculate_path_length_2D(path_index);
    // Written as a negation so that a NaN length is rejected too.
    if (!(length > 0) || geometry->get_path_size(path_index) < 2)
        return nullptr;
    std::shared_ptr<Geometry::Multi_path> result;
    const bool closed = geometry->get_type() == Geometry::Geometry_type::Polygon;
    if (closed)
        result = std::make_shared<Geometry::Polygon>();
    else if (geometry->get_type() == Geometry::Geometry_type::Polyline)
        result = std::make_shared<Geometry::Polyline>();
    else
        return nullptr;
    // The path goes into a new geometry, so its vertices count from 0 and the marks do not touch
    // the input.
    result->add_path(*geometry, path_index, true);
    const int count = result->get_point_count();
    Geometry::Point_2D previous = result->get_xy(0);
    double direction = 0;
    // A ring takes one more step, back to vertex 0, so that its last vertex can be tested. With 4
    // vertices a ring tests 1, 2 and 3, an open path 1 and 2.
    for (int k = 1; k <= (closed ? count : count - 1); ++k) {
        const Geometry::Point_2D current = result->get_xy(k == count ? 0 : k);
        double theta = std::atan2(current.y - previous.y, current.x - previous.x);
        if (k > 1) {
            if (theta > direction + pi)
                theta -= 2 * pi;
            if (theta < direction - pi)
                theta += 2 * pi;
            if (std::abs(theta - direction) > threshold_)
                mark_control_point(*result, k - 1);
        }
        direction = theta;
        previous = current;
    }
    return result;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
