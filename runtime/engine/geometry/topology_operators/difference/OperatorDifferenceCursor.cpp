/*
 * Subtracts the geometry given by second() from one input geometry at a time. meet() first looks
 * for cases where nothing can be removed and returns the input object itself. It then chooses by
 * type: lines minus areas go to line_minus_area, points and some multipoints to the point-set
 * routines, and the rest to topological_difference. line_minus_area tries a clip first and falls
 * back on that same general routine.
 */
#include "geometry/topology_operators/difference/OperatorDifferenceCursor.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/overlay/topological_overlay.h"
#include "geometry/segments/Segment.h"
#include "geometry/topology/calculate_tolerance.h"
#include "geometry/topology_operators/difference/point_set_difference.h"
#include "geometry/topology_operators/intersection/clip_polyline_by_polygon.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// A lone segment as a polyline of one path holding it.
std::shared_ptr<Geometry> as_polyline(const Segment& segment)
{
    auto polyline = std::make_shared<Polyline>(segment.get_description());
    static_cast<Multi_path_impl*>(polyline->get_impl())->add_segment(segment, true);
    return polyline;
}

} // namespace

OperatorDifferenceCursor::OperatorDifferenceCursor(std::shared_ptr<Geometry_cursor> input,
    const std::shared_ptr<Geometry_cursor>& subtractor, std::shared_ptr<Spatial_reference> spatial_reference,
    Progress_tracker* progress_tracker)
    : Second_geometry_cursor(std::move(input), subtractor, std::move(spatial_reference), progress_tracker)
{ }

std::shared_ptr<Geometry> OperatorDifferenceCursor::meet(const std::shared_ptr<Geometry>& g) const
{
    const std::shared_ptr<Geometry>& subtractor = second();
    // A subtractor cursor without geometries removes nothing.
    if (!subtractor || g->is_empty() || subtractor->is_empty())
        return g;
    const Geometry& s = *subtractor;
    // A subtractor of lower dimension takes nothing away: a point leaves a line whole, and a line
    // leaves a polygon whole.
    if (s.get_dimension() < g->get_dimension())
        return g;
    Envelope_2D extent;
    extent.assign_normalized(envelope_2D_of(*g));
    extent.merge(envelope_2D_of(s));
    const double tolerance = calculate_tolerance(spatial_reference(), extent, true);
    // About 2.83 tolerances. With a tolerance of 0.001, an input ending at x = 10 is still
    // processed against a subtractor starting at 10.002, but is returned unchanged against one
    // starting at 10.004.
    const double reach = 2.0 * std::sqrt(2.0) * tolerance;
    Envelope_2D g_envelope;
    g_envelope.assign_normalized(envelope_2D_of(*g));
    if (!g_envelope.get_inflated(reach, reach).intersects(envelope_2D_of(s)))
        return g;
    if (g->get_dimension() == 1 && s.get_dimension() == 2)
        return line_minus_area(g);
    if (g->get_type() == Geometry_type::Point) {
        const auto point = std::static_pointer_cast<Point>(g);
        // A lone segment is wrapped as a polyline first, so subtract_from_point is not handed a
        // bare segment.
        if (s.get_type() & Geometry_kind::segment)
            return subtract_from_point(point, *as_polyline(static_cast<const Segment&>(s)), tolerance);
        return subtract_from_point(point, s, tolerance);
    }
    // Multipoints minus a polyline, a segment or another multipoint are not taken here and fall to
    // the topological difference.
    const int ts = s.get_type();
    if (g->get_type() == Geometry_type::Multi_point
        && (ts == Geometry_type::Point || ts == Geometry_type::Envelope || ts == Geometry_type::Polygon))
        return subtract_from_multi_point(std::static_pointer_cast<Multi_point>(g), s, tolerance);
    return topological_difference(g, subtractor, spatial_reference(), progress_tracker());
}

// Turns the subtraction into a clip: a frame around both geometries gets the area's rings as
// holes, and the part of g inside that polygon is the part outside the area.
std::shared_ptr<Geometry> OperatorDifferenceCursor::line_minus_area(const std::shared_ptr<Geometry>& g) const
{
    Envelope frame;
    g->query_envelope(frame);
    Envelope_2D bounds = envelope_2D_of(frame);
    bounds.merge(envelope_2D_of(*second()));
    // The margin keeps the frame's own edges off g and the area. Bounds 100 wide and 40 high are
    // inflated by 10 and 4, so g does not run along the frame.
    bounds.inflate(0.1 * bounds.get_width(), 0.1 * bounds.get_height());
    frame.set_envelope_2D(bounds);

    auto holed = std::make_shared<Polygon>();
    auto& rings = *static_cast<Multi_path_impl*>(holed->get_impl());
    rings.add_envelope(frame, false);
    if (second()->get_type() == Geometry_type::Polygon) {
        const auto& area = *static_cast<const Multi_path_impl*>(second()->get_impl());
        // Each ring is appended after those already there, which keeps the frame as path 0.
        for (int path = 0, count = area.get_path_count(); path < count; ++path)
            rings.insert_path(rings.get_path_count(), area, path, true);
    } else {
        // The caller sends only subtractors of dimension 2 here, and one that is not a polygon is
        // cast to an envelope unchecked.
        rings.add_envelope(static_cast<const Envelope&>(*second()), true);
    }
    // The frame's holes are closed like any ring, so intersecting with the
    // frame would keep the pieces of g that run along the area's boundary,
    // which belongs to the area. The clip gives up at such a piece, and the
    // topology engine's difference answers.
    if (g->get_type() == Geometry_type::Polyline) {
        // Only polylines are clipped. A lone segment goes straight to the topological difference,
        // as does a polyline whose clip returns null.
        if (auto inside_frame = clip_polyline_by_polygon(g, holed, spatial_reference()))
            return inside_frame;
    }
    return topological_difference(g, second(), spatial_reference(), progress_tracker());
}

} // namespace Vexa_runtimecore::Geometry
