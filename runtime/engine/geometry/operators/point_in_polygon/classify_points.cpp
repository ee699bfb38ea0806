/*
 * Labels each point of an array as exterior, interior or boundary relative to an area or a line,
 * writing the codes into a caller's array that must have room for count results. Areas go by type
 * to the polygon crossing count or to a pair of nested rectangles; lines go to a walk over a
 * polyline's segments or to a single segment test. Calls share no state, and the dispatching
 * functions check the type before they cast.
 */
#include "geometry/operators/point_in_polygon/classify_points.h"

#include "geometry/accelerators/Rasterized_geometry_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/segments/Segment.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// These two equal the polygon test's own answers, so only its -1 has to be translated.
constexpr int exterior = 0;
constexpr int interior = 1;
constexpr int boundary = 2;
// A point of a polyline not yet found near any of its segments.
constexpr int candidate = -1;

} // namespace

int classify_points_in_envelope(
    const Envelope_2D& envelope, const Point_2D* points, int count, int* results, double tolerance)
{
    if (envelope.is_empty()) {
        for (int i = 0; i < count; ++i)
            results[i] = exterior;
        return count;
    }
    // A negative inflation empties the inner rectangle once it inverts.
    const Envelope_2D inner = envelope.get_inflated(-tolerance * 0.5, -tolerance * 0.5);
    const Envelope_2D outer = envelope.get_inflated(tolerance * 0.5, tolerance * 0.5);
    // With sides at 0 and 10 and tolerance 0.2, inner spans 0.1 to 9.9 and outer -0.1 to 10.1, so
    // 9.95 is boundary and 10.2 exterior. Inner goes first because its points lie in outer too.
    // The band reaches half the tolerance to each side, while the polygon test reaches a full
    // tolerance from a segment.
    for (int i = 0; i < count; ++i)
        results[i] = inner.contains(points[i]) ? interior : outer.contains(points[i]) ? boundary : exterior;
    return count;
}

void classify_points_in_area(const Geometry& area, const Point_2D* points, int count, int* results, double tolerance)
{
    switch (area.get_type()) {
    case Geometry_type::Polygon: {
        are_points_in_polygon(static_cast<const Polygon&>(area), points, count, tolerance, results);
        for (int i = 0; i < count; ++i)
            if (results[i] == -1)
                results[i] = boundary;
        return;
    }
    case Geometry_type::Envelope: {
        Envelope_2D rectangle;
        area.query_envelope_2D(rectangle);
        classify_points_in_envelope(rectangle, points, count, results, tolerance);
        return;
    }
    default:
        throw_invalid_call();
    }
}

void classify_points_on_segment(
    const Segment& segment, const Point_2D* points, int count, int* results, double tolerance)
{
    for (int i = 0; i < count; ++i)
        results[i] = segment.is_intersecting_point(points[i], tolerance, false) ? boundary : exterior;
}

void classify_points_on_polyline(
    const Polyline& polyline, const Point_2D* points, int count, int* results, double tolerance)
{
    const auto& impl = static_cast<const Multi_path_impl&>(*polyline.get_impl());
    for (int i = 0; i < count; ++i)
        results[i] = candidate;
    // Counts the results still at candidate; each change of a result must lower it, since both
    // walk loops stop at zero.
    int left = count;
    // Points on the raster's outside cells are near no segment.
    if (const auto accelerators = impl.get_accelerators()) {
        const Rasterized_geometry_2D* raster = accelerators->get_raster().get();
        if (raster && raster->is_final_for(tolerance)) {
            for (int i = 0; i < count; ++i) {
                // Any other answer leaves the point a candidate for the exact segment test.
                if (raster->query_point_in_geometry(points[i].x, points[i].y) == Rasterized_geometry_2D::outside) {
                    results[i] = exterior;
                    --left;
                }
            }
        }
    }
    Multi_path_impl::Segment_iterator_impl segments(impl);
    while (left > 0 && segments.next_path()) {
        while (left > 0) {
            const Segment* segment = segments.next_segment();
            if (!segment)
                break;
            // One walk over the segments serves the whole array; settled points are skipped, so
            // none is subtracted from left twice.
            for (int i = 0; i < count; ++i) {
                if (results[i] == candidate && segment->is_intersecting_point(points[i], tolerance, false)) {
                    results[i] = boundary;
                    --left;
                }
            }
        }
    }
    for (int i = 0; i < count; ++i)
        if (results[i] == candidate)
            results[i] = exterior;
}

void classify_points_on_line(const Geometry& line, const Point_2D* points, int count, int* results, double tolerance)
{
    // The segment kind is tested as a bit, so one branch takes straight segments and curves alike.
    const int type = line.get_type();
    if (type == Geometry_type::Polyline)
        classify_points_on_polyline(static_cast<const Polyline&>(line), points, count, results, tolerance);
    else if ((type & Geometry_kind::segment) != 0)
        classify_points_on_segment(static_cast<const Segment&>(line), points, count, results, tolerance);
    else
        throw_invalid_call();
}

} // namespace Vexa_runtimecore::Geometry
