/*
 * Decides whether points lie inside, outside or on the boundary of a polygon or of single rings,
 * by counting how often a ray towards -x crosses the segments. A test first drops points beyond
 * the envelope grown by the tolerance, then feeds segments to a Point_in_polygon_helper, whose
 * count and boundary flag give 1, 0 or -1. The whole-polygon test can settle a point from a raster
 * or let a quad tree pick the segments near the ray; the ring tests walk their paths directly.
 */
#include "geometry/operators/point_in_polygon/point_in_polygon.h"

#include "geometry/accelerators/Rasterized_geometry_2D.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/index/Quad_tree_iterator_impl.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/point_in_polygon/Point_in_polygon_helper.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

namespace {

// The cast is unchecked and relies on the implementation being a Multi_path_impl.
const Multi_path_impl& impl_of(const Multi_path& multipath)
{
    return static_cast<const Multi_path_impl&>(*multipath.get_impl());
}

// Feeds the segments of paths [first, last) to the counter; true at the first
// boundary hit, which ends the walk. Without curves the segments are read
// straight from the positions, so nothing is loaded per segment.
bool walk_paths(const Multi_path_impl& multipath, int first, int last, Point_in_polygon_helper& counter)
{
    if (multipath.get_curve_count() > 0) {
        Multi_path_impl::Segment_iterator_impl segments(multipath);
        // The reset only places the iterator; next_path then enters path first, so the index must
        // be checked after the advance.
        segments.reset_to_path(first);
        while (segments.next_path() && segments.get_path_index() < last)
            while (const Segment* segment = segments.next_segment())
                if (counter.process_segment(*segment))
                    return true;
        return false;
    }
    // Positions are interleaved: vertex v has its x at 2v and its y at 2v + 1.
    const auto& xy = static_cast<const Attribute_stream_of_dbl&>(*multipath.get_attribute_stream(Semantics::position))
                         .get_block_array();
    for (int p = first; p < last; ++p) {
        // Checked before the first vertex is read, because a path without segments may have no
        // vertex at start.
        const int segment_count = multipath.get_path_segment_count(p);
        if (segment_count <= 0)
            continue;
        const int start = multipath.get_path_start(p);
        const int end = multipath.get_path_end(p);
        Point_2D a(xy[2 * start], xy[2 * start + 1]);
        for (int i = 0; i < segment_count; ++i) {
            // The closing segment wraps to the path's first vertex. A path over vertices 4 to 6
            // (end 7) with 3 segments gives 4-5, 5-6 and 6-4; with 2 segments the loop ends before
            // the wrap.
            const int v = start + i + 1 < end ? start + i + 1 : start;
            const Point_2D b(xy[2 * v], xy[2 * v + 1]);
            if (counter.process_line(a, b))
                return true;
            a = b;
        }
    }
    return false;
}

// Feeds the segments the quad tree finds near the ray (the band of the
// tolerance around it, from the grown envelope's left side to just right of
// the point); true at the first boundary hit.
bool walk_near_ray(const Multi_path_impl& multipath, const Quad_tree_impl& tree, const Envelope_2D& grown,
    const Point_2D& point, double tolerance, Point_in_polygon_helper& counter)
{
    Quad_tree_iterator_impl hits(tree);
    // For point (5, 3), tolerance 0.1 and a grown left side at -0.1, the box is x -0.1 to 5.1, y
    // 2.9 to 3.1. Segments wholly to its right can neither cross the ray nor be near the point.
    // The count relies on each segment being found once: a repeat would flip the parity back.
    hits.reset_iterator(
        Envelope_2D(grown.xmin, point.y - tolerance, point.x + tolerance, point.y + tolerance), tolerance);
    if (multipath.get_curve_count() > 0) {
        Multi_path_impl::Segment_iterator_impl segments(multipath);
        for (int entry = hits.next(); entry != -1; entry = hits.next()) {
            // An element is the index of the vertex its segment starts from.
            segments.reset_to_vertex(tree.get_element(entry));
            if (counter.process_segment(*segments.next_segment()))
                return true;
        }
        return false;
    }
    const auto& xy = static_cast<const Attribute_stream_of_dbl&>(*multipath.get_attribute_stream(Semantics::position))
                         .get_block_array();
    for (int entry = hits.next(); entry != -1; entry = hits.next()) {
        const int v = tree.get_element(entry);
        // The path is needed to tell whether v is its last vertex, whose segment closes back to
        // the path's start.
        const int path = multipath.find_path_index(v);
        const int end = v + 1 < multipath.get_path_end(path) ? v + 1 : multipath.get_path_start(path);
        if (counter.process_line(Point_2D(xy[2 * v], xy[2 * v + 1]), Point_2D(xy[2 * end], xy[2 * end + 1])))
            return true;
    }
    return false;
}

// The envelope is taken by value, so growing it leaves the caller's untouched.
bool outside_grown_envelope(Envelope_2D envelope, const Point_2D& point, double tolerance)
{
    envelope.inflate(tolerance, tolerance);
    return !envelope.contains(point);
}

} // namespace

int is_point_in_polygon(const Polygon& polygon, const Point_2D& point, double tolerance)
{
    int answer = 0;
    are_points_in_polygon(polygon, &point, 1, tolerance, &answer);
    return answer;
}

void are_points_in_polygon(const Polygon& polygon, const Point_2D* points, int count, double tolerance, int* answers)
{
    if (polygon.is_empty()) {
        std::fill(answers, answers + count, 0);
        return;
    }
    // What every point asks of the polygon, asked once for the run: its
    // envelope and its accelerators cost more to reach than a raster look-up.
    Envelope_2D envelope;
    polygon.query_envelope_2D(envelope);
    const Envelope_2D grown = envelope.get_inflated(tolerance, tolerance);
    const Multi_path_impl& impl = impl_of(polygon);
    const auto accelerators = impl.get_accelerators();
    const Rasterized_geometry_2D* raster = accelerators ? accelerators->get_raster().get() : nullptr;
    // A raster that does not decide at this tolerance is dropped for the whole run, leaving the
    // exact count.
    if (raster != nullptr && !raster->is_final_for(tolerance))
        raster = nullptr;
    const Quad_tree_impl* tree = accelerators ? accelerators->get_quad_tree().get() : nullptr;
    // The rules differ where rings overlap: inside two rings running the same way the parity is 0,
    // outside, but the winding number is 2 or -2, inside.
    const bool odd_even = impl.get_fill_rule() == 0;
    for (int i = 0; i < count; ++i) {
        const Point_2D& point = points[i];
        if (!grown.contains(point)) {
            answers[i] = 0;
            continue;
        }
        if (raster != nullptr) {
            const int answer = raster->query_point_in_geometry(point.x, point.y);
            // Only border cells need the exact count. Other codes are passed on unchanged, so they
            // must match the 0 and 1 of the counter's result.
            if (answer != Rasterized_geometry_2D::border) {
                answers[i] = answer;
                continue;
            }
        }
        // Made anew for each point, since nothing clears a counter's boundary flag.
        Point_in_polygon_helper counter(tolerance, odd_even);
        counter.set_point(point);
        // The walks' return values can be ignored here: a hit is also kept in the counter, and
        // result() puts it before the count.
        if (tree != nullptr)
            walk_near_ray(impl, *tree, grown, point, tolerance, counter);
        else
            walk_paths(impl, 0, impl.get_path_count(), counter);
        answers[i] = counter.result();
    }
}

int is_point_in_path(const Multi_path& multipath, int path_index, double tolerance, const Point_2D& point)
{
    const Multi_path_impl& impl = impl_of(multipath);
    Envelope_2D envelope;
    impl.query_path_envelope_2D(path_index, envelope);
    if (outside_grown_envelope(envelope, point, tolerance))
        return 0;
    // A single path is tested by parity, whatever the polygon's fill rule.
    Point_in_polygon_helper counter(tolerance, true);
    counter.set_point(point);
    walk_paths(impl, path_index, path_index + 1, counter);
    return counter.result();
}

int is_point_in_outer_rings(const Polygon& polygon, const Point_2D& point, double tolerance)
{
    if (polygon.is_empty())
        return 0;
    Envelope_2D envelope;
    polygon.query_envelope_2D(envelope);
    if (outside_grown_envelope(envelope, point, tolerance))
        return 0;
    const Multi_path_impl& impl = impl_of(polygon);
    Point_in_polygon_helper counter(tolerance, false);
    counter.set_point(point);
    for (int p = 0; p < impl.get_path_count(); ++p) {
        // Rings of negative area are passed over as holes, so a point in a hole still counts as
        // inside the ring around it. Rings of zero area are walked and can still give a boundary
        // hit.
        if (impl.calculate_ring_area_2D(p) < 0.0)
            continue;
        counter.reset_count();
        // The first ring that answers decides: a point inside ring 0 and on the boundary of ring 1
        // gives 1, but with the rings in the other order it gives -1.
        if (walk_paths(impl, p, p + 1, counter))
            return -1;
        if (counter.get_count() != 0)
            return 1;
    }
    return 0;
}

// The first midpoint of a path_a segment that is off path_b's boundary answers for the whole path,
// so the result holds only for paths that do not cross. Midpoints on the boundary, as on a shared
// edge, are passed over.
bool is_path_inside_path(const Multi_path& multipath, int path_a, double tolerance, int path_b)
{
    const Multi_path_impl& impl = impl_of(multipath);
    Multi_path_impl::Segment_iterator_impl segments(impl);
    segments.reset_to_path(path_a);
    if (!segments.next_path() || segments.get_segment_count() <= 0)
        throw_corrupted_geometry();
    while (const Segment* segment = segments.next_segment()) {
        const int answer = is_point_in_path(multipath, path_b, tolerance, segment->get_coord_2D(0.5));
        if (answer != -1)
            return answer == 1;
    }
    // Reached when every midpoint lies within the tolerance of path_b, as when the two paths
    // coincide; there is then no answer to give.
    throw_internal_error();
}

} // namespace Vexa_runtimecore::Geometry
