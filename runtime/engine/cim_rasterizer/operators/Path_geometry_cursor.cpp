/*
 * Feeds accepted input geometries path by path to process_path() and hands each non-null result
 * straight to the caller. next() keeps its place in paths_ between calls, so a call resumes on the
 * same path when repeat_path is set and on the next one otherwise. New input is pulled once paths_
 * has released the last geometry.
 */
#include "cim_rasterizer/operators/Path_geometry_cursor.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Polygon.h"

#include <utility>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace Gt = Geometry::Geometry_type;

Path_geometry_cursor::Path_geometry_cursor(
    std::shared_ptr<Geometry::Geometry_cursor> input, bool accept_areas, bool accept_polylines)
    : input_(std::move(input))
    , accept_areas_(accept_areas)
    , accept_polylines_(accept_polylines)
{ }

std::shared_ptr<Geometry::Multi_path> Path_geometry_cursor::to_multipath(const Geometry::Envelope& envelope)
{
    Geometry::Envelope_2D bounds;
    envelope.query_envelope_2D(bounds);
    auto ring = std::make_shared<Geometry::Polygon>();
    ring->start_path(bounds.xmin, bounds.ymin);
    ring->line_to(bounds.xmin, bounds.ymax);
    ring->line_to(bounds.xmax, bounds.ymax);
    ring->line_to(bounds.xmax, bounds.ymin);
    ring->close_path_with_line();
    return ring;
}

std::shared_ptr<Geometry::Multi_path> Path_geometry_cursor::accepted(
    const std::shared_ptr<Geometry::Geometry>& geometry) const
{
    // Tested first, so that an envelope reaching to_multipath() has bounds to build a ring from.
    if (geometry->is_empty())
        return nullptr;
    switch (geometry->get_type()) {
    case Gt::Envelope:
        return accept_areas_ ? to_multipath(static_cast<const Geometry::Envelope&>(*geometry)) : nullptr;
    case Gt::Polygon:
        return accept_areas_ ? std::static_pointer_cast<Geometry::Multi_path>(geometry) : nullptr;
    case Gt::Polyline:
        return accept_polylines_ ? std::static_pointer_cast<Geometry::Multi_path>(geometry) : nullptr;
    default:
        return nullptr;
    }
}

std::shared_ptr<Geometry::Geometry> Path_geometry_cursor::next()
{
    for (;;) {
        if (!paths_.geometry()) {
            const auto geometry = input_->next();
            if (!geometry)
                return nullptr;
            auto walkable = accepted(geometry);
            if (!walkable)
                continue;
            paths_.start(std::move(walkable));
        }
        // A null result moves on to the next path, provided the effect has cleared repeat_path;
        // left set, it would bring the same path back for ever. After the last path the geometry
        // is released and the outer loop pulls the next one.
        while (paths_.advance(repeat_path))
            if (auto result = process_path(paths_.geometry(), paths_.path_index()))
                return result;
    }
}

} // namespace Vexa_runtimecore::Cim_rasterizer
