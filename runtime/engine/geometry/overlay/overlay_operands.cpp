/*
 * Converts geometries on their way into and out of an overlay. Going in, single-part types become
 * their multi-vertex counterparts, so the code behind has fewer types to handle. Coming out, the
 * result's type is adjusted by the operation and by the type of the first operand. Each conversion
 * builds a new geometry from the source's vertex description, and an empty source gives an empty
 * counterpart; types that need no conversion pass through as the same shared object.
 */
#include "geometry/overlay/overlay_operands.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"

namespace Vexa_runtimecore::Geometry {

namespace {

std::shared_ptr<Geometry> polygon_of(const Envelope& envelope)
{
    auto polygon = std::make_shared<Polygon>(envelope.get_description());
    if (!envelope.is_empty())
        polygon->add_envelope(envelope, false);
    return polygon;
}

std::shared_ptr<Geometry> polyline_of(const Line& line)
{
    auto polyline = std::make_shared<Polyline>(line.get_description());
    if (!line.is_empty())
        static_cast<Multi_path_impl*>(polyline->get_impl())->add_segment(line, true);
    return polyline;
}

std::shared_ptr<Geometry> multi_point_of(const Point& point)
{
    auto multi_point = std::make_shared<Multi_point>(point.get_description());
    if (!point.is_empty())
        multi_point->add(point);
    return multi_point;
}

} // namespace

std::shared_ptr<Geometry> normalize_operand(const std::shared_ptr<Geometry>& geometry)
{
    switch (geometry->get_type()) {
    case Geometry_type::Envelope:
        return polygon_of(static_cast<const Envelope&>(*geometry));
    case Geometry_type::Point:
        return multi_point_of(static_cast<const Point&>(*geometry));
    case Geometry_type::Line:
        return polyline_of(static_cast<const Line&>(*geometry));
    // The caller's own object, not a copy: changing a normalized operand in place would change the
    // input too.
    default:
        return geometry;
    }
}

// `result` must not be null. `a` is read for its type alone, and only when a multipoint comes out
// of an operation other than '^'.
std::shared_ptr<Geometry> restore_result_type(
    const std::shared_ptr<Geometry>& result, const std::shared_ptr<Geometry>& a, char operation)
{
    switch (result->get_type()) {
    case Geometry_type::Envelope:
        return polygon_of(static_cast<const Envelope&>(*result));
    case Geometry_type::Line:
        return polyline_of(static_cast<const Line&>(*result));
    case Geometry_type::Multi_point: {
        if (operation == '^' || a->get_type() != Geometry_type::Point)
            return result;
        // A point as first operand gets a point back: point 0 of the result, or an empty point
        // when the result has none.
        const auto& multi_point = static_cast<const Multi_point&>(*result);
        auto point = std::make_shared<Point>(multi_point.get_description());
        if (multi_point.get_point_count() > 0)
            multi_point.get_point(0, *point);
        return point;
    }
    case Geometry_type::Point:
        // Under '^' the result is a multipoint whether one point or several remain, so a lone
        // point is wrapped here and the case above leaves multipoints alone.
        if (operation != '^')
            return result;
        return multi_point_of(static_cast<const Point&>(*result));
    default:
        return result;
    }
}

} // namespace Vexa_runtimecore::Geometry
