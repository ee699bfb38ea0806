/*
 * Cuts a polyline or polygon against the four side lines of a rectangle in turn, each side working
 * on what the previous one left. Polylines are rebuilt segment by segment into a new geometry per
 * side. Polygons go through flat rings where those can hold them, otherwise through shape_ and
 * geometry_, which must be loaded before the ring, repair and densify steps use them. In both
 * cutting routines a crossing segment is split, its new ends are set exactly on the side line, and
 * each piece is then classified afresh. Repair comes before densifying, so only edges that remain
 * in the result are divided.
 */
#include "geometry/clipping/Envelope_clipper.h"

#include "geometry/clipping/Boundary_repair.h"
#include "geometry/clipping/Envelope_side.h"
#include "geometry/clipping/Flat_ring_clipper.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/topology/Edit_shape.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

using Envelope_side::classify;
using Envelope_side::crossing;
using Envelope_side::inside;
using Envelope_side::max_crossings;
using Envelope_side::ordinate_of;
using Envelope_side::outside;

// Pieces one boundary edge is densified into at most.
constexpr double max_densify_pieces = 2048.0;

} // namespace

Envelope_clipper::Envelope_clipper(const Envelope_2D& envelope)
{
    envelope_.assign_normalized(envelope);
}

Envelope_clipper::~Envelope_clipper() = default;

std::shared_ptr<Geometry> Envelope_clipper::clip(const std::shared_ptr<Geometry>& geometry, double densify_distance)
{
    if (geometry->get_type() == Geometry_type::Polygon)
        return clip_polygon(geometry, densify_distance);
    if (geometry->get_type() != Geometry_type::Polyline)
        throw_internal_error();
    // The densify distance has no effect on a polyline, since no edges are added along the sides.
    return clip_polyline(geometry);
}

std::shared_ptr<Geometry> Envelope_clipper::clip_polyline(const std::shared_ptr<Geometry>& polyline)
{
    Envelope_2D bounds;
    polyline->query_loose_envelope_2D(bounds);
    std::shared_ptr<Geometry> current = polyline;
    Segment_buffer piece_buffer;
    double others[max_crossings];
    double ts[max_crossings];
    for (int side = 0; side < 4; ++side) {
        const double w = Envelope_side::value(envelope_, side);
        if (Envelope_side::skipped(bounds, side, w))
            continue;
        std::shared_ptr<Geometry> result(current->create_instance());
        auto& out = static_cast<Multi_path_impl&>(*result->get_impl());
        const auto iterator = static_cast<const Multi_path&>(*current).query_segment_iterator();
        while (iterator->next_path()) {
            // True whenever the piece before was not kept, so the next kept piece opens a path of
            // its own instead of being connected across the gap.
            bool new_path = true;
            while (const Segment* segment = iterator->next_segment()) {
                const int whole = classify(*segment, side, w);
                if (whole != crossing) {
                    if (whole == inside)
                        out.add_segment(*segment, new_path);
                    new_path = whole != inside;
                    continue;
                }
                const int n = Envelope_side::crossings(*segment, side, w, others, ts);
                Point_2D previous_end = segment->get_start_xy();
                // n crossings give n + 1 pieces: parameters 0.25 and 0.75 give 0 to 0.25, 0.25 to
                // 0.75 and 0.75 to 1.
                for (int i = 0; i <= n; ++i) {
                    const double t0 = i == 0 ? 0.0 : ts[i - 1];
                    const double t1 = i == n ? 1.0 : ts[i];
                    // Drops empty pieces, which arise when a crossing falls on an end of the
                    // segment or two crossings coincide.
                    if (!(t1 > t0))
                        continue;
                    segment->cut(t0, t1, piece_buffer);
                    Segment& piece = *piece_buffer.get();
                    // The cut computes its own end points, which may differ by rounding; starting
                    // at the previous piece's stored end keeps the pieces connected exactly.
                    piece.set_start_xy(previous_end.x, previous_end.y);
                    if (i < n) {
                        const Point_2D end = Envelope_side::point_on(side, w, others[i]);
                        piece.set_end_xy(end.x, end.y);
                    }
                    int c = classify(piece, side, w);
                    // A piece between crossings can still count as crossing when rounding leaves
                    // an end slightly beyond the line. One end is moved onto the line and the
                    // piece classified again.
                    if (c == crossing) {
                        const Point_2D a = piece.get_start_xy();
                        const Point_2D b = piece.get_end_xy();
                        if (Envelope_side::start_is_nearer(a, b, side, w)) {
                            const Point_2D p = Envelope_side::onto(a, side, w);
                            piece.set_start_xy(p.x, p.y);
                        } else {
                            const Point_2D p = Envelope_side::onto(b, side, w);
                            piece.set_end_xy(p.x, p.y);
                        }
                        c = classify(piece, side, w);
                    }
                    // Read after any adjustment, so the next piece starts from the moved point.
                    previous_end = piece.get_end_xy();
                    if (c == inside)
                        out.add_segment(piece, new_path);
                    new_path = c != inside;
                }
            }
        }
        current = std::move(result);
    }
    return current;
}

std::shared_ptr<Geometry> Envelope_clipper::clip_polygon(
    const std::shared_ptr<Geometry>& polygon, double densify_distance)
{
    const auto& source = static_cast<const Multi_path_impl&>(*polygon->get_impl());
    if (!Flat_ring_clipper::takes(source))
        return clip_polygon_in_shape(polygon, densify_distance);
    // A rectangle without area can hold no polygon, so the answer is an empty one.
    if (envelope_.get_width() == 0.0 || envelope_.get_height() == 0.0)
        return std::shared_ptr<Geometry>(polygon->create_instance());
    Envelope_2D bounds;
    polygon->query_loose_envelope_2D(bounds);
    Flat_ring_clipper flat(envelope_);
    if (!flat.clip_sides(*polygon, bounds))
        return std::shared_ptr<Geometry>(polygon->create_instance());
    // Written as a negation so that zero, negative and NaN distances all mean no densifying.
    if (!(densify_distance > 0.0)) {
        // The repair runs only when settle_boundary reports false.
        if (!flat.settle_boundary())
            flat.repair_boundary();
        return std::shared_ptr<Geometry>(flat.get_polygon(source.get_description()));
    }
    // Densified in the shape, given the rings as the side-by-side clip
    // leaves them there.
    shape_ = std::make_shared<Edit_shape>();
    geometry_ = flat.load_into(*shape_, source.get_description());
    fix_boundary();
    if (densify_distance > 0.0)
        densify_boundary(densify_distance);
    return std::shared_ptr<Geometry>(shape_->get_geometry(geometry_));
}

std::shared_ptr<Geometry> Envelope_clipper::clip_polygon_in_shape(
    const std::shared_ptr<Geometry>& polygon, double densify_distance)
{
    if (envelope_.get_width() == 0.0 || envelope_.get_height() == 0.0)
        return std::shared_ptr<Geometry>(polygon->create_instance());
    Envelope_2D bounds;
    polygon->query_loose_envelope_2D(bounds);
    shape_ = std::make_shared<Edit_shape>();
    geometry_ = load_polygon(*polygon);
    for (int side = 0; side < 4; ++side) {
        const double w = Envelope_side::value(envelope_, side);
        if (Envelope_side::skipped(bounds, side, w))
            continue;
        bool something_inside = false;
        for (int ring = shape_->get_first_path(geometry_); ring != -1;) {
            // Fetched first, because clip_ring may remove the ring and its handle could then no
            // longer lead to the next.
            const int next = shape_->get_next_path(ring);
            // The call stands on the left of the || on purpose: the other way round, rings after
            // the first one with an inside piece would not be clipped at all.
            something_inside = clip_ring(ring, side, w) || something_inside;
            ring = next;
        }
        // With nothing inside one side the remaining sides cannot bring anything back, so the
        // result is empty.
        if (!something_inside)
            return std::shared_ptr<Geometry>(polygon->create_instance());
    }
    fix_boundary();
    if (densify_distance > 0.0)
        densify_boundary(densify_distance);
    return std::shared_ptr<Geometry>(shape_->get_geometry(geometry_));
}

int Envelope_clipper::load_polygon(const Geometry& polygon)
{
    const auto& source = static_cast<const Multi_path_impl&>(*polygon.get_impl());
    const std::shared_ptr<Geometry_accelerators> accelerators = source.get_accelerators();
    // Curves rule out the shortcut below, since a curve between two vertices beyond a side can
    // still bulge into the rectangle.
    if ((accelerators && accelerators->get_quad_tree())
        || source.get_point_count() <= Flat_ring_clipper::whole_load_vertex_limit || source.get_curve_count() > 0)
        return shape_->add_geometry_clipped(polygon, envelope_);
    // Without a tree to find what meets the rectangle, a run of vertices
    // all beyond one side is loaded as its first and last vertex: the edges
    // between them lie beyond that side too, and the clip would remove their
    // inner vertices anyway. A ring left with fewer than 3 lies wholly beyond.
    const auto outcode = [this](const Point_2D& p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            throw_invalid_argument();
        // One bit per side the point lies strictly beyond; a point on a side line does not get
        // that side's bit. Two points whose codes share a bit are both beyond the same side.
        return (p.x < envelope_.xmin ? 1 : 0) | (p.y < envelope_.ymin ? 2 : 0) | (p.x > envelope_.xmax ? 4 : 0)
            | (p.y > envelope_.ymax ? 8 : 0);
    };
    const int geometry = shape_->create_geometry(Geometry_type::Polygon, source.get_description());
    Point point;
    for (int p = 0, paths = source.get_path_count(); p < paths; ++p) {
        const int path = shape_->add_path(geometry);
        const auto keep = [&](int i) {
            source.get_point(i, point);
            shape_->add_vertex(path, &point);
        };
        int run_start = -1;
        int run_last = -1;
        int run_code = 0;
        for (int i = source.get_path_start(p), end = source.get_path_end(p); i < end; ++i) {
            const int code = outcode(source.get_xy_unchecked(i));
            // run_code holds the sides that all vertices of the run lie beyond. Codes 1, 1, 9, 8
            // keep the shared bit 1 through the third vertex; the fourth breaks the run, so the
            // third and fourth are kept and the second is dropped.
            if (run_start != -1 && (run_code & code) != 0) {
                run_code &= code;
                run_last = i;
                continue;
            }
            // A run of one vertex was already added when it began, and adding it again would
            // duplicate it.
            if (run_start != -1 && run_last != run_start)
                keep(run_last);
            keep(i);
            // A vertex beyond no side starts no run, so neighbours inside the rectangle are all
            // kept.
            run_start = code != 0 ? i : -1;
            run_last = i;
            run_code = code;
        }
        // The run still open at the end of the path needs its last vertex too. Runs are not merged
        // across the ring's start, which costs at most a few extra vertices.
        if (run_start != -1 && run_last != run_start)
            keep(run_last);
        if (shape_->get_path_size(path) < 3)
            shape_->remove_path(path);
        else
            shape_->set_closed_path(path, true);
    }
    return geometry;
}

bool Envelope_clipper::clip_ring(int ring, int side, double w)
{
    Inline_array<int, 16> starts;
    Inline_array<int, 16> classes;
    const int first = shape_->get_first_vertex(ring);
    // Counted before cutting, as splits add vertices. cut_segment returns the original next
    // vertex, so n calls cover each original segment once.
    const int n = shape_->get_path_size(ring);
    int vertex = first;
    for (int i = 0; i < n; ++i)
        vertex = cut_segment(vertex, side, w, starts, classes);

    bool something_inside = false;
    Inline_array<int, 16> removed;
    const int m = classes.size();
    for (int i = 0; i < m; ++i) {
        something_inside = something_inside || classes[i] == inside;
        // Between two outside pieces the vertex goes: the run's neighbours,
        // which lie on the side line, are then joined along it.
        const int before = i == 0 ? m - 1 : i - 1;
        // For classes inside, outside, outside, outside, inside, the starts of the third and
        // fourth pieces go, and one edge replaces the three outside pieces. The first piece looks
        // back to the last because the ring is closed; m > 1 keeps a lone piece from being its own
        // neighbour.
        if (m > 1 && classes[i] == outside && classes[before] == outside)
            removed.push_back(starts[i]);
    }
    // Two vertices or fewer enclose no area. A ring wholly outside loses all its vertices and ends
    // here too.
    if (shape_->get_path_size(ring) - removed.size() <= 2) {
        shape_->remove_path(ring);
        return something_inside;
    }
    // Removed only after classification, since the decisions above depend on the complete list of
    // pieces.
    for (int i = 0; i < removed.size(); ++i)
        shape_->remove_vertex(removed[i], false);
    return something_inside;
}

int Envelope_clipper::cut_segment(
    int vertex, int side, double w, Inline_array<int, 16>& starts, Inline_array<int, 16>& classes)
{
    const int end = shape_->get_next_vertex(vertex);
    Line line;
    shape_->query_line(vertex, line);
    const int whole = classify(line, side, w);
    if (whole != crossing) {
        starts.push_back(vertex);
        classes.push_back(whole);
        return end;
    }
    double others[max_crossings];
    double ts[max_crossings];
    const int n = Envelope_side::crossings(line, side, w, others, ts);
    shape_->split_segment_at_parameters(vertex, ts, n);
    // The new vertices sit exactly on the line, each at its crossing.
    int added = shape_->get_next_vertex(vertex);
    for (int i = 0; i < n && added != end; ++i) {
        // A parameter at 0 or 1 is taken to have produced no vertex, so added stays where it is.
        // With parameters 0 and 0.4, the first new vertex belongs to the crossing at 0.4.
        if (!(ts[i] > 0.0 && ts[i] < 1.0))
            continue;
        shape_->set_xy(added, Envelope_side::point_on(side, w, others[i]));
        added = shape_->get_next_vertex(added);
    }
    for (int start = vertex; start != end;) {
        const int next = shape_->get_next_vertex(start);
        int c = classify(shape_->get_xy(start), shape_->get_xy(next), side, w);
        // Rounding can leave a piece crossing here as well. Moving next also moves the start of
        // the following piece, which reads its coordinates afterwards and so sees the change.
        if (c == crossing) {
            const Point_2D a = shape_->get_xy(start);
            const Point_2D b = shape_->get_xy(next);
            if (Envelope_side::start_is_nearer(a, b, side, w))
                shape_->set_xy(start, Envelope_side::onto(a, side, w));
            else
                shape_->set_xy(next, Envelope_side::onto(b, side, w));
            c = classify(shape_->get_xy(start), shape_->get_xy(next), side, w);
        }
        starts.push_back(start);
        classes.push_back(c);
        start = next;
    }
    return end;
}

void Envelope_clipper::densify_boundary(double d)
{
    std::vector<double> parameters;
    // Ordered as x, x, y, y so that l / 2 gives the axis, 0 or 1, unlike the side order used for
    // clipping.
    const double lines[4] = { envelope_.xmin, envelope_.xmax, envelope_.ymin, envelope_.ymax };
    for (int ring = shape_->get_first_path(geometry_); ring != -1; ring = shape_->get_next_path(ring)) {
        int vertex = shape_->get_first_vertex(ring);
        for (int i = 0, n = shape_->get_path_size(ring); i < n; ++i) {
            // Taken before the split, so the loop steps over the new vertices and n still counts
            // only the original edges.
            const int next = shape_->get_next_vertex(vertex);
            const Point_2D a = shape_->get_xy(vertex);
            const Point_2D b = shape_->get_xy(next);
            bool along = false;
            for (int l = 0; l < 4 && !along; ++l)
                along = ordinate_of(a, l / 2) == lines[l] && ordinate_of(b, l / 2) == lines[l];
            if (along) {
                const Point_2D delta = b - a;
                // An edge of length 10 with d = 3 gives 4 pieces of 2.5, at parameters 0.25, 0.5
                // and 0.75. The cap is applied while the value is still a double, because a tiny d
                // could give a quotient too large for int; once it applies, pieces may be longer
                // than d.
                const double pieces = std::min(std::ceil(std::hypot(delta.x, delta.y) / d), max_densify_pieces);
                const int count = int(pieces);
                if (count > 1) {
                    parameters.resize(std::size_t(count - 1));
                    for (int k = 1; k < count; ++k)
                        parameters[std::size_t(k - 1)] = double(k) / double(count);
                    shape_->split_segment_at_parameters(vertex, parameters.data(), count - 1);
                }
            }
            vertex = next;
        }
    }
}

// Works in place on the geometry that geometry_ names in shape_, so both must be set first.
void Envelope_clipper::fix_boundary()
{
    Boundary_repair<Edit_shape>(*shape_, geometry_, envelope_).fix_boundary();
}

} // namespace Vexa_runtimecore::Geometry
