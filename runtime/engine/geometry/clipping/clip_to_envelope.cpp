/*
 * Returns the part of a geometry inside a rectangle, trying cheap answers before real cutting.
 * clip_to_envelope settles empty inputs, then points and envelopes, then compares a loose bounding
 * box with the rectangle, then asks the raster if there is one. Only what is still undecided is
 * cut, multipoints by runs of kept points and multipaths by an Envelope_clipper. Where the input
 * comes back uncut it is the same object, not a copy, so changing the result changes the input
 * too.
 */
#include "geometry/clipping/clip_to_envelope.h"

#include "geometry/accelerators/Rasterized_geometry_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/clipping/Envelope_clipper.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"

namespace Vexa_runtimecore::Geometry {

namespace {

std::shared_ptr<Geometry> empty_like(const Geometry& geometry)
{
    return std::shared_ptr<Geometry>(geometry.create_instance());
}

// A point on a side counts as inside; a NaN coordinate fails its comparisons and counts as
// outside.
bool contains_closed(const Envelope_2D& e, const Point_2D& xy)
{
    return e.xmin <= xy.x && xy.x <= e.xmax && e.ymin <= xy.y && xy.y <= e.ymax;
}

std::shared_ptr<Geometry> clip_envelope(const std::shared_ptr<Geometry>& geometry, const Envelope_2D& envelope)
{
    Envelope_2D bounds;
    geometry->query_envelope_2D(bounds);
    // intersect narrows bounds in place: an x range of 0 to 10 against a rectangle from 5 to 20
    // leaves 5 to 10, which is used as the result below.
    if (!bounds.intersect(envelope) || bounds.is_empty())
        return empty_like(*geometry);
    // Only the clone's coordinates are overwritten, so the caller's envelope stays as it was.
    std::shared_ptr<Geometry> clipped(geometry->clone());
    static_cast<Envelope&>(*clipped).set_coords(bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax);
    return clipped;
}

// Copies the kept points in half-open runs, and allocates nothing until a point is dropped. With
// five points and only index 2 outside, the loop adds [0, 2) and the tail after it adds [3, 5).
std::shared_ptr<Geometry> clip_multi_point(const std::shared_ptr<Geometry>& geometry, const Envelope_2D& envelope)
{
    const auto& points = static_cast<const Multi_point&>(*geometry);
    std::shared_ptr<Geometry> clipped;
    int run_start = 0;
    const int n = points.get_point_count();
    for (int i = 0; i < n; ++i) {
        if (contains_closed(envelope, points.get_xy(i)))
            continue;
        if (!clipped)
            clipped = empty_like(points);
        if (run_start < i)
            static_cast<Multi_point&>(*clipped).add_points(points, run_start, i);
        run_start = i + 1;
    }
    // Still null means no point was dropped. If all were dropped, clipped exists but holds no
    // points.
    if (!clipped)
        return geometry;
    if (run_start < n)
        static_cast<Multi_point&>(*clipped).add_points(points, run_start, n);
    return clipped;
}

// The raster's verdict on the rectangle: 1 inside, 0 outside, 2 undecided
// (also when the geometry has no raster).
int raster_verdict(const Geometry& geometry, const Envelope_2D& envelope)
{
    const Multi_vertex_geometry_impl* impl = geometry.get_impl();
    const std::shared_ptr<Geometry_accelerators> accelerators = impl ? impl->get_accelerators() : nullptr;
    if (!accelerators || !accelerators->get_raster())
        return Rasterized_geometry_2D::border;
    return accelerators->get_raster()->query_envelope_in_geometry(envelope);
}

} // namespace

std::shared_ptr<Geometry> clip_to_envelope(
    const std::shared_ptr<Geometry>& geometry, const Envelope_2D& envelope, double densify_distance)
{
    if (geometry->is_empty())
        return geometry;
    if (envelope.is_empty())
        return empty_like(*geometry);
    const int type = geometry->get_type();
    if (type == Geometry_type::Point) {
        if (contains_closed(envelope, static_cast<const Point&>(*geometry).get_xy()))
            return geometry;
        return empty_like(*geometry);
    }
    if (type == Geometry_type::Envelope)
        return clip_envelope(geometry, envelope);

    // The loose box may be larger than the geometry but still encloses it, so both tests below are
    // conclusive when they succeed; when they fail, the work merely goes on.
    Envelope_2D bounds;
    geometry->query_loose_envelope_2D(bounds);
    if (bounds.xmin >= envelope.xmin && envelope.xmax >= bounds.xmax && bounds.ymin >= envelope.ymin
        && envelope.ymax >= bounds.ymax)
        return geometry;
    if (!bounds.intersects(envelope))
        return empty_like(*geometry);
    switch (raster_verdict(*geometry, envelope)) {
    case Rasterized_geometry_2D::inside: {
        // Only an area can hold the rectangle inside it.
        if (type != Geometry_type::Polygon)
            throw_internal_error();
        // The polygon covers the whole rectangle, so the intersection is the rectangle itself and
        // none of the polygon's vertices are needed.
        std::shared_ptr<Geometry> rectangle = empty_like(*geometry);
        static_cast<Multi_path_impl&>(*rectangle->get_impl()).add_envelope(envelope, false);
        return rectangle;
    }
    case Rasterized_geometry_2D::outside:
        return empty_like(*geometry);
    default:
        break;
    }
    if (type == Geometry_type::Multi_point)
        return clip_multi_point(geometry, envelope);
    if (type == Geometry_type::Polyline || type == Geometry_type::Polygon)
        return clip_multi_path_to_envelope(geometry, envelope, densify_distance);
    throw_internal_error();
}

std::shared_ptr<Geometry> clip_multi_path_to_envelope(
    const std::shared_ptr<Geometry>& multipath, const Envelope_2D& envelope, double densify_distance)
{
    Envelope_clipper clipper(envelope);
    return clipper.clip(multipath, densify_distance);
}

} // namespace Vexa_runtimecore::Geometry
