/*
 * Prepares geometry for sequences: one function brings it into multi-path form, the other picks
 * the point its vertices are stored relative to.
 */
#include "map_renderer/sequences/sequence_geometry.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Polygon.h"
#include "map_renderer/display/wrap_around_helpers.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Geometry::Multi_path> to_multi_path(const std::shared_ptr<Geometry::Geometry>& geometry)
{
    if (!geometry)
        return nullptr;
    const int type = geometry->get_type();
    // The kind is a bit mask, so this covers every multi-path type. The result shares the caller's
    // object and is not a copy.
    if (type & Geometry::Geometry_kind::multi_path)
        return std::static_pointer_cast<Geometry::Multi_path>(geometry);
    if (type != Geometry::Geometry_type::Envelope)
        return nullptr;
    Geometry::Envelope_2D box;
    geometry->query_envelope_2D(box);
    auto polygon = std::make_shared<Geometry::Polygon>();
    // An empty envelope gives a polygon without paths, not null, so callers can tell it from an
    // unsupported type.
    if (box.is_empty())
        return polygon;
    polygon->start_path(box.xmin, box.ymin);
    polygon->line_to(box.xmax, box.ymin);
    polygon->line_to(box.xmax, box.ymax);
    polygon->line_to(box.xmin, box.ymax);
    return polygon;
}

Geometry::Point_2D sequence_origin_for(const Geometry::Geometry* geometry, double world_width)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    if (!geometry)
        return { nan, nan };
    Geometry::Envelope_2D box;
    geometry->query_envelope_2D(box);
    // A box from (10, 0) to (30, 8) gives (20, 4).
    Geometry::Point_2D centre { (box.xmin + box.xmax) / 2, (box.ymin + box.ymax) / 2 };
    // Only x repeats around the world; a width of 0 or less turns wrapping off.
    if (world_width > 0)
        centre.x = wrap_into_world(centre.x, world_width);
    return centre;
}

} // namespace Vexa_runtimecore::Map_renderer
