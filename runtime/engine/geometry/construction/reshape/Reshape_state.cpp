/*
 * Finds where a reshaper first and last crosses a polyline or polygon, trims it to the piece
 * between those cuts, and builds a new geometry around that piece. find_cut_points must return
 * true first: it fills the cut fields that extract_reshaper_piece and apply read without checking.
 * The piece given to apply must run from the first cut to the last. A polyline is rewritten as
 * head, piece and tail; a polygon ring is built both ways round and the larger one kept. A second
 * search needs reset, as each search loop runs only while its path field is -1.
 */
#include "geometry/construction/reshape/Reshape_state.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/simplify/Operator_simplify.h"

#include <cmath>
#include <limits>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// The cast is unchecked, so g must be a polyline or polygon.
const Multi_path_impl& paths_of(const Geometry& g)
{
    return static_cast<const Multi_path_impl&>(*g.get_impl());
}

Multi_path_impl& paths_of(Geometry& g)
{
    return static_cast<Multi_path_impl&>(*g.get_impl());
}

// Wraps within the path: with vertices 4 to 7 the path end is 8, so v = 7 gives 4, the end of a
// ring's closing segment.
int segment_end(const Multi_path_impl& paths, int path, int v)
{
    return v + 1 == paths.get_path_end(path) ? paths.get_path_start(path) : v + 1;
}

// Built from the two end points alone, which bounds a straight segment exactly.
Envelope_2D segment_envelope(const Multi_path_impl& paths, int path, int v)
{
    Envelope_2D e;
    e.set_empty();
    e.merge(paths.get_xy(v));
    e.merge(paths.get_xy(segment_end(paths, path, v)));
    return e;
}

// Cuts are computed line against line, so a segment of another type is refused rather than
// replaced by its chord.
Line line_of(const Multi_path_impl& paths, int path, int v)
{
    if (paths.segment_type(v) != Multi_path_impl::line_segment)
        throw_internal_error();
    const Point_2D a = paths.get_xy(v);
    const Point_2D b = paths.get_xy(segment_end(paths, path, v));
    return Line(a.x, a.y, b.x, b.y);
}

// Appends a point to the path being built, starting it with the first.
void append(Multi_path_impl& out, const Point& point, bool& started)
{
    if (started) {
        out.line_to(point);
    } else {
        out.start_path(point);
        started = true;
    }
}

} // namespace

Reshape_state::Reshape_state(Progress_tracker* progress)
    : progress_(progress)
{
    reset();
}

void Reshape_state::reset()
{
    // A path of -1 stands for "no cut yet" and is what the search and has_first_cut test; the NaN
    // parameters are never a valid position on a segment.
    first_path_ = last_path_ = first_segment_ = last_segment_ = -1;
    first_reshaper_segment_ = last_reshaper_segment_ = -1;
    first_t_ = last_t_ = first_reshaper_t_ = last_reshaper_t_ = std::numeric_limits<double>::quiet_NaN();
}

void Reshape_state::point_at(const Multi_path_impl& paths, int v, double t, Point& point)
{
    Segment_buffer buffer;
    paths.get_segment_with_attributes(v, buffer);
    buffer.get()->query_coord(t, point);
}

bool Reshape_state::find_cut_points(const Multi_path& geometry, const Polyline& reshaper, double tolerance)
{
    Envelope_2D extent;
    geometry.query_envelope_2D(extent);
    Envelope_2D reshaper_extent;
    reshaper.query_envelope_2D(reshaper_extent);
    if (extent.is_empty() || reshaper_extent.is_empty())
        return false;
    // Widening one extent is enough for geometries that only come within the tolerance of each
    // other to pass this early test.
    extent.inflate(tolerance, tolerance);
    if (!extent.intersects(reshaper_extent))
        return false;
    const Multi_path_impl& paths = paths_of(geometry);
    const Multi_path_impl& cutter = paths_of(reshaper);
    const int reshaper_segments = cutter.get_path_segment_count(0);
    const bool polygon = geometry.get_type() == Geometry_type::Polygon;
    Point_2D points[2];
    double ta[2];
    double tb[2];
    // Every crossing of reshaper segment r with the geometry's paths in
    // [path_from, path_to), handed to take (path, segment, t, reshaper t)
    // until it answers true.
    const auto crossings = [&](int r, int path_from, int path_to, bool last, auto&& take) {
        Envelope_2D reach = segment_envelope(cutter, 0, r);
        reach.inflate(tolerance, tolerance);
        for (int p = path_from; p < path_to; ++p) {
            const int start = paths.get_path_start(p);
            for (int k = 0, n = paths.get_path_segment_count(p); k < n; ++k) {
                if (!reach.intersects(segment_envelope(paths, p, start + k)))
                    continue;
                const Line a = line_of(cutter, 0, r);
                const Line b = line_of(paths, p, start + k);
                // ta holds parameters on the reshaper's segment and tb on the geometry's. When
                // there are several results, the forward search takes the first and the backward
                // search the last, which relies on their being ordered along the reshaper.
                const int count = Line::intersect_lines(a, b, points, ta, tb, tolerance);
                if (count == 0)
                    continue;
                const int i = last ? count - 1 : 0;
                if (take(p, start + k, tb[i], ta[i]))
                    return;
            }
        }
    };
    // Ends after the first reshaper segment that meets the geometry. Within it the smallest
    // reshaper parameter wins over all paths: hits at 0.7 on path 0 and 0.2 on path 1 leave the
    // cut on path 1.
    for (int r = 0; r < reshaper_segments && first_path_ == -1; ++r) {
        crossings(r, 0, paths.get_path_count(), false, [&](int p, int s, double t, double rt) {
            if (first_path_ == -1 || rt < first_reshaper_t_) {
                first_path_ = p;
                first_segment_ = s;
                first_reshaper_segment_ = r;
                first_t_ = t;
                first_reshaper_t_ = rt;
            }
            // No hit can come before parameter 0, so the remaining segments need no look.
            return rt == 0.0;
        });
    }
    if (first_path_ == -1)
        return false;
    // A polygon's two cuts must lie on the same ring, as only one ring is rebuilt. A polyline's
    // cuts may lie on different paths, which are then joined.
    const int from = polygon ? first_path_ : 0;
    const int to = polygon ? first_path_ + 1 : paths.get_path_count();
    for (int r = reshaper_segments - 1; r >= 0 && last_path_ == -1; --r) {
        crossings(r, from, to, true, [&](int p, int s, double t, double rt) {
            // The first cut must not serve as the last one too. With a single crossing last_path_
            // therefore stays -1 and the search fails, while the first cut remains recorded for
            // has_first_cut.
            if (r == first_reshaper_segment_ && rt == first_reshaper_t_)
                return false;
            if (last_path_ == -1 || rt > last_reshaper_t_) {
                last_path_ = p;
                last_segment_ = s;
                last_reshaper_segment_ = r;
                last_t_ = t;
                last_reshaper_t_ = rt;
            }
            return rt == 1.0;
        });
    }
    return last_path_ != -1;
}

std::shared_ptr<Polyline> Reshape_state::extract_reshaper_piece(const Multi_path& geometry, const Polyline& reshaper) const
{
    const Multi_path_impl& cutter = paths_of(reshaper);
    auto piece = std::make_shared<Polyline>(reshaper.get_description());
    Multi_path_impl& out = paths_of(*piece);
    bool started = false;
    Point point;
    // The segment number doubles as a vertex index, which holds because the reshaper has one path
    // and it starts at vertex 0.
    const auto reshaper_point = [&](int r, double t) {
        point_at(cutter, r, t, point);
        append(out, point, started);
    };
    if (first_reshaper_segment_ == last_reshaper_segment_) {
        reshaper_point(first_reshaper_segment_, first_reshaper_t_);
        reshaper_point(first_reshaper_segment_, last_reshaper_t_);
    } else {
        // A cut at 1.0 is the start of the next segment, which the loop below writes. Cuts at
        // segment 1, t 0.5 and segment 3, t 0.25 give four points: the first cut, vertices 2 and
        // 3, the last cut.
        if (first_reshaper_t_ != 1.0)
            reshaper_point(first_reshaper_segment_, first_reshaper_t_);
        for (int r = first_reshaper_segment_ + 1; r <= last_reshaper_segment_; ++r)
            reshaper_point(r, 0.0);
        if (last_reshaper_t_ != 0.0)
            reshaper_point(last_reshaper_segment_, last_reshaper_t_);
    }
    const Multi_path_impl& paths = paths_of(geometry);
    if (out.get_point_count() > 0 && geometry.get_description()->get_attribute_count() > 1) {
        // The ends take the geometry's values at the cuts, the vertices
        // between values interpolated along the piece.
        point_at(paths, first_segment_, first_t_, point);
        // point_at also set the geometry's position, which may differ from the piece's within the
        // tolerance; the piece keeps its own.
        point.set_xy(out.get_xy(0));
        out.set_point(0, point);
        const int last = out.get_point_count() - 1;
        point_at(paths, last_segment_, last_t_, point);
        point.set_xy(out.get_xy(last));
        out.set_point(last, point);
        out.interpolate_attributes(0, 0, last);
    }
    return piece;
}

std::shared_ptr<Multi_path> Reshape_state::apply(
    const Multi_path& geometry, const Polyline& piece, const std::shared_ptr<Spatial_reference>& sr) const
{
    if (geometry.get_type() == Geometry_type::Polygon)
        return reshape_polygon(geometry, piece, sr);
    return reshape_polyline(geometry, piece);
}

std::shared_ptr<Multi_path> Reshape_state::reshape_polyline(const Multi_path& geometry, const Polyline& piece) const
{
    const Multi_path_impl& paths = paths_of(geometry);
    const Multi_path_impl& cut = paths_of(piece);
    // True when the reshaper meets the cuts against the geometry's vertex order. A first cut on
    // segment 5 and a last cut on segment 2 of one path make segment 2 the early cut and 5 the
    // late one.
    const bool reversed = last_path_ < first_path_
        || (last_path_ == first_path_
            && (last_segment_ < first_segment_ || (last_segment_ == first_segment_ && first_t_ > last_t_)));
    const int early_path = reversed ? last_path_ : first_path_;
    const int early_segment = reversed ? last_segment_ : first_segment_;
    const double early_t = reversed ? last_t_ : first_t_;
    const int late_path = reversed ? first_path_ : last_path_;
    const int late_segment = reversed ? first_segment_ : last_segment_;
    const double late_t = reversed ? first_t_ : last_t_;

    std::shared_ptr<Multi_path> result = std::static_pointer_cast<Multi_path>(
        std::shared_ptr<Geometry>(geometry.create_instance()));
    Multi_path_impl& out = paths_of(*result);
    Point point;
    const auto write_joined = [&]() {
        bool started = false;
        for (int v = paths.get_path_start(early_path); v <= early_segment; ++v) {
            paths.get_point(v, point);
            append(out, point, started);
        }
        // At 0.0 the cut is the vertex early_segment, which the loop has just written.
        if (early_t != 0.0) {
            point_at(paths, early_segment, early_t, point);
            append(out, point, started);
        }
        const int n = cut.get_point_count();
        // Starts at 1 because the piece's leading point is the early cut, already written.
        // Reversed with four points, this writes indices 2, 1, 0.
        for (int i = 1; i < n; ++i) {
            cut.get_point(reversed ? n - 1 - i : i, point);
            append(out, point, started);
        }
        // At 1.0 the late cut is itself the vertex after late_segment, and the piece has ended
        // there. For segment 4 the tail resumes at vertex 6 then, otherwise at 5.
        for (int v = late_segment + (late_t == 1.0 ? 2 : 1); v < paths.get_path_end(late_path); ++v) {
            paths.get_point(v, point);
            append(out, point, started);
        }
    };
    // The joined path takes the place of the lower-numbered one; the other is dropped, and
    // untouched paths keep their order.
    const int joined_at = std::min(early_path, late_path);
    for (int p = 0; p < paths.get_path_count(); ++p) {
        if (p == joined_at)
            write_joined();
        else if (p != early_path && p != late_path)
            out.add_path(paths, p, true);
    }
    return result;
}

std::shared_ptr<Multi_path> Reshape_state::reshape_polygon(
    const Multi_path& geometry, const Polyline& piece, const std::shared_ptr<Spatial_reference>& sr) const
{
    const Multi_path_impl& paths = paths_of(geometry);
    const Multi_path_impl& cut = paths_of(piece);
    const int ring = first_path_;
    const int start = paths.get_path_start(ring);
    const int size = paths.get_path_size(ring);
    // Steps around the ring: with start 10 and size 4, vertex 13 is followed by 10.
    const auto next = [&](int v) { return start + (v - start + 1) % size; };
    Point point;
    // The piece one way, then the ring from the cut where the piece ends
    // forward to the cut where it starts.
    const auto candidate = [&](bool forward_piece) {
        auto ring_polygon = std::make_shared<Polygon>(geometry.get_description());
        Multi_path_impl& out = paths_of(*ring_polygon);
        bool started = false;
        const int n = cut.get_point_count();
        for (int i = 0; i < n; ++i) {
            cut.get_point(forward_piece ? i : n - 1 - i, point);
            append(out, point, started);
        }
        const int from_segment = forward_piece ? last_segment_ : first_segment_;
        const double from_t = forward_piece ? last_t_ : first_t_;
        const int to_segment = forward_piece ? first_segment_ : last_segment_;
        const double to_t = forward_piece ? first_t_ : last_t_;
        // True when the way between the cuts stays inside one segment and passes no ring vertex.
        // Going from 0.2 to 0.6 is single, while 0.6 to 0.2 goes round the whole ring. Equal
        // parameters count as single in one direction only, so the candidates still differ.
        const bool single = from_segment == to_segment && (forward_piece ? to_t >= from_t : to_t > from_t);
        if (!single) {
            // At 1.0 the piece already ends on this vertex.
            if (from_t != 1.0) {
                paths.get_point(next(from_segment), point);
                append(out, point, started);
            }
            // Writes the end vertex of each segment passed. From segment 0 to segment 3 of a
            // four-vertex ring, vertex 1 is written above and 2 and 3 here.
            for (int k = next(from_segment); k != to_segment; k = next(k)) {
                paths.get_point(next(k), point);
                append(out, point, started);
            }
        }
        if (single || to_t != 0.0) {
            point_at(paths, to_segment, to_t, point);
            append(out, point, started);
        }
        return ring_polygon;
    };
    // The candidates use opposite arcs of the ring, and the piece may reverse the winding, so
    // areas are compared by absolute value.
    const auto a = candidate(true);
    const auto b = candidate(false);
    // Equal areas keep A.
    const auto& chosen = std::fabs(b->calculate_area_2D()) > std::fabs(a->calculate_area_2D()) ? b : a;
    std::shared_ptr<Geometry> result(geometry.create_instance());
    Multi_path_impl& out = paths_of(*result);
    for (int p = 0; p < paths.get_path_count(); ++p) {
        if (p == ring)
            out.add_path(paths_of(*chosen), 0, true);
        else
            out.add_path(paths, p, true);
    }
    // The new ring can cross itself or the rings copied unchanged, so the polygon is simplified
    // before it is returned.
    return std::static_pointer_cast<Multi_path>(Operator_simplify::local()->execute(result, sr, false, progress_));
}

} // namespace Vexa_runtimecore::Geometry
