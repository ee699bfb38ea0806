#include "geometry/projecting/project/close_rings_round_poles.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polygon.h"

#include <cmath>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// d brought into (-half, half] by whole turns.
double wrapped(double d, double turn)
{
    return d - std::floor(d / turn + 0.5) * turn;
}

} // namespace

std::shared_ptr<Geometry> close_rings_round_poles(
    const std::shared_ptr<Geometry>& polygon, int pole_bits, double units_per_degree)
{
    const auto& rings = static_cast<const Polygon&>(*polygon);
    const double turn = 360.0 * units_per_degree;
    auto result = std::make_shared<Polygon>(rings.get_description());
    Point vertex(rings.get_description());
    std::vector<Point> path;
    bool wound = false;
    for (int p = 0, paths = rings.get_path_count(); p < paths; ++p) {
        const int start = rings.get_path_start(p);
        const int end = rings.get_path_end(p);
        if (start == end)
            continue;
        path.clear();
        double shift = 0.0;
        double previous = 0.0;
        double latitude_sum = 0.0;
        for (int i = start; i < end; ++i) {
            rings.get_point(i, vertex);
            const double x = vertex.get_x();
            if (i > start)
                shift += wrapped(x - previous, turn) - (x - previous);
            previous = x;
            latitude_sum += vertex.get_y();
            vertex.set_x(x + shift);
            path.push_back(vertex);
        }
        const Point& first = path.front();
        const Point& last = path.back();
        const double winding = last.get_x() + wrapped(first.get_x() - last.get_x(), turn) - first.get_x();
        result->start_path(first);
        for (std::size_t i = 1; i < path.size(); ++i)
            result->line_to(path[i]);
        if (std::fabs(winding) < turn * 0.5)
            continue;
        wound = true;
        // Which pole: the one the polygon covers, the nearer one when it
        // covers both.
        const bool north = (pole_bits & 1) != 0 && ((pole_bits & 2) == 0 || latitude_sum >= 0.0);
        const double pole = (north ? 90.0 : -90.0) * units_per_degree;
        Point corner(first);
        corner.set_x(first.get_x() + winding);
        result->line_to(corner);
        corner.set_y(pole);
        result->line_to(corner);
        corner.set_x(first.get_x());
        result->line_to(corner);
    }
    if (result->calculate_area_2D() < 0.0) {
        if (wound) {
            result->reverse_all_paths();
        } else {
            // The polygon covers a pole, yet no ring winds round one: every
            // ring is a loop that leaves the poles outside, and the loops run
            // the way holes do. What the projection showed is the world less
            // these loops (a disk reaching nearly to the antipode comes back
            // as a small loop round it): a frame round all longitudes and
            // latitudes keeps them as holes instead of turning them into
            // their own small insides.
            Envelope_2D extent;
            result->query_envelope_2D(extent);
            const double middle = (extent.xmin + extent.xmax) * 0.5;
            const double pole = 90.0 * units_per_degree;
            Point corner(rings.get_description());
            corner.set_xy(middle - turn * 0.5, -pole);
            result->start_path(corner);
            corner.set_y(pole);
            result->line_to(corner);
            corner.set_x(middle + turn * 0.5);
            result->line_to(corner);
            corner.set_y(-pole);
            result->line_to(corner);
        }
    }
    return result;
}

} // namespace Vexa_runtimecore::Geometry
