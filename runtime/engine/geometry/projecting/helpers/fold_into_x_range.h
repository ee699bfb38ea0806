#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Spatial_reference;

// Every x of a geometry brought into [origin, origin + width): points move by
// whole widths; polylines and polygons are cut at the range's period
// boundaries and the pieces moved into the range, polygon pieces merged
// again. A geometry inside the range already comes back itself. in_place
// lets a point, multipoint or envelope be changed and returned; otherwise it
// is copied first. A multipath is never changed: its result is always new.
// The spatial reference gives the tolerance of the pieces and is passed to
// the union. A zero or non-finite width, or a geometry with an infinite x,
// throws Invalid_argument before anything changes. A positive
// densify_length splits the edges that the cuts add to a polygon into pieces
// no longer than it.
std::shared_ptr<Geometry> fold_into_x_range(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, bool in_place, double origin, double width,
    double clip_tolerance, double densify_length = 0.0);

// Into [central - 180 degrees, central + 180 degrees) of a geographic system
// (central longitude in its angular unit). An empty geometry is returned
// unchanged.
std::shared_ptr<Geometry> fold_into_longitude_range(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, bool in_place, double central_longitude,
    double clip_tolerance, double densify_length = 0.0);

// Into the pannable range: the pannable extent's x range for a projected
// system (the central longitude is not used), the longitude range for a
// geographic one. A reference that is not pannable throws Invalid_argument.
std::shared_ptr<Geometry> fold_into_pannable_range(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, bool in_place, double central_longitude,
    double clip_tolerance, double densify_length = 0.0);

// In place around a central longitude; NaN or an infinite one counts as 0.
std::shared_ptr<Geometry> fold_around_meridian(const std::shared_ptr<Geometry>& geometry, double central_longitude,
    const std::shared_ptr<Spatial_reference>& spatial_reference, double clip_tolerance);

} // namespace Vexa_runtimecore::Geometry
