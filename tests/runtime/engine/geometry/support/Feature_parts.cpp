/*
 * Turns an engine geometry into plain vertex lists, choosing the kind by geometry type. Points are
 * copied directly, while polylines and polygons share add_paths, which decides where a new part
 * starts. It reads kind and has_z from the result, so both must be set before it is called.
 */
#include "geometry/support/Feature_parts.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <cmath>
#include <stdexcept>
#include <string>

using namespace Vexa_runtimecore::Geometry;

namespace {

Feature_parts::Vertex vertex_at(const Multi_vertex_geometry& g, int i, bool has_z)
{
    const Point_2D xy = g.get_xy(i);
    return { xy.x, xy.y, has_z ? g.get_attribute_as_dbl(Semantics::z, i, 0) : NAN };
}

Feature_parts::Vertex_list path_vertices(const Multi_path& g, int p, bool has_z)
{
    Feature_parts::Vertex_list path;
    for (int i = g.get_path_start(p); i < g.get_path_end(p); ++i)
        path.push_back(vertex_at(g, i, has_z));
    // A closed path does not store its closing vertex, so the first one is repeated: four stored
    // vertices give a list of five.
    if (g.has_closed_flag(p) && !path.empty())
        path.push_back(path.front());
    return path;
}

void add_paths(const Multi_path& g, Feature_parts& out)
{
    // Curves would pass as the chords between their ends.
    if (static_cast<const Multi_path_impl*>(g.get_impl())->get_curve_count() != 0)
        throw std::invalid_argument("curve segments have no WKT form");
    for (int p = 0; p < g.get_path_count(); ++p) {
        Feature_parts::Vertex_list path = path_vertices(g, p, out.has_z);
        // Each line is a part of its own. In a polygon a ring of positive area opens a part and
        // any other ring joins the last one: areas 100, -1 and 4 give a part of two rings and a
        // part of one. The first ring opens a part whatever its area, so back() has something to
        // refer to.
        if (out.kind == Feature_parts::Kind::lines || out.parts.empty() || g.calculate_ring_area_2D(p) > 0)
            out.parts.emplace_back();
        out.parts.back().push_back(std::move(path));
    }
}

} // namespace

Feature_parts Feature_parts::of(const Geometry& g)
{
    Feature_parts out;
    out.has_z = g.has_attribute(Semantics::z);
    switch (g.get_type()) {
    case Geometry_type::Point: {
        const auto& point = dynamic_cast<const Point&>(g);
        out.kind = Kind::point;
        if (!point.is_empty())
            out.parts.push_back({ { { point.get_x(), point.get_y(), out.has_z ? point.get_z() : NAN } } });
        return out;
    }
    case Geometry_type::Multi_point: {
        const auto& points = dynamic_cast<const Multi_point&>(g);
        out.kind = Kind::multi_point;
        for (int i = 0; i < points.get_point_count(); ++i)
            out.parts.push_back({ { vertex_at(points, i, out.has_z) } });
        return out;
    }
    case Geometry_type::Polyline:
        out.kind = Kind::lines;
        add_paths(dynamic_cast<const Polyline&>(g), out);
        return out;
    case Geometry_type::Polygon:
        out.kind = Kind::areas;
        add_paths(dynamic_cast<const Polygon&>(g), out);
        return out;
    default:
        throw std::invalid_argument("geometry type " + std::to_string(g.get_type()) + " has no WKT form");
    }
}
