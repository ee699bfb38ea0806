/*
 * Decides which geometries take markers and texts and walks the points these are drawn at. Callers
 * check draws_at_anchors first, because the other two functions cast whatever is neither a point
 * nor centred to a multi-vertex geometry without a test. anchor_count takes the same branches as
 * for_each_anchor_point, so a sequence sized by it matches the number of calls to add.
 */
#include "map_renderer/pipeline/anchor_points.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

// With centre placement only the points of points and multipoints stand
// for themselves.
bool at_centre(const Geometry::Geometry& geometry, bool centre)
{
    const int type = geometry.get_type();
    return centre && type != Geometry::Geometry_type::Point && type != Geometry::Geometry_type::Multi_point;
}

} // namespace

bool draws_at_anchors(const std::shared_ptr<Geometry::Geometry>& geometry)
{
    if (!geometry || geometry->is_empty())
        return false;
    // The multi-vertex kind is a bit within the type code, so one mask covers every type that
    // carries it.
    const int type = geometry->get_type();
    return type == Geometry::Geometry_type::Point || (type & Geometry::Geometry_kind::multi_vertex) != 0;
}

void for_each_anchor_point(
    const Geometry::Geometry& geometry, bool centre, const std::function<void(Geometry::Point_2D)>& add)
{
    if (geometry.get_type() == Geometry::Geometry_type::Point) {
        add(static_cast<const Geometry::Point&>(geometry).get_xy());
        return;
    }
    if (at_centre(geometry, centre)) {
        Geometry::Envelope_2D box;
        geometry.query_envelope_2D(box);
        add(box.get_center());
        return;
    }
    const auto& many = static_cast<const Geometry::Multi_vertex_geometry&>(geometry);
    const int count = many.get_point_count();
    for (int i = 0; i < count; ++i)
        add(many.get_xy(i));
}

int anchor_count(const Geometry::Geometry& geometry, bool centre)
{
    if (geometry.get_type() == Geometry::Geometry_type::Point || at_centre(geometry, centre))
        return 1;
    // Five stored vertices count as 5 here, but as 1 for a centred polygon.
    return static_cast<const Geometry::Multi_vertex_geometry&>(geometry).get_point_count();
}

} // namespace Vexa_runtimecore::Map_renderer
