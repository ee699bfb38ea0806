/*
 * Turns polylines into textured triangles, one segment at a time. add_paths picks each segment's
 * points and neighbours, add_map_segment moves them into coordinates local to the origin and cuts
 * at the world edge, and add_segment writes the bends and then the body between them. One Stroke
 * goes through all three by reference: its running distance keeps the pattern continuous along a
 * path, across bends and cuts. Paths added with joins are also kept, so that extrude_joined_again
 * can rebuild them at another resolution.
 */
#include "map_renderer/sequences/Line_sequence.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "map_renderer/textures/Texture_glyph.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

using Geometry::Point_2D;

// An alpha of exactly 1 would read as "no colour" to the line shaders'
// discard rule: 2 keeps the line as faint as asked and drawable.
std::uint32_t drawable_line_colour(std::uint32_t argb)
{
    // 0x01FF0000 becomes 0x02FF0000; every other alpha, 0 included, passes unchanged.
    return (argb >> 24) == 1 ? (argb & 0x00FFFFFFu) | 0x02000000u : argb;
}

Point_2D operator*(double k, const Point_2D& a)
{
    return { k * a.x, k * a.y };
}
double dot(const Point_2D& a, const Point_2D& b)
{
    return a.x * b.x + a.y * b.y;
}
double length_of(const Point_2D& a)
{
    return std::hypot(a.x, a.y);
}
Point_2D unit(const Point_2D& a)
{
    const double l = length_of(a);
    return { a.x / l, a.y / l };
}

// A bend's half angle and its extension along the segment: atan2(y, x) / 2
// and |E × tan|, E the edge on the outer side; none for a straight
// continuation.
struct Bend
{
    double half = 0;
    double extension = 0;
};

// y and x are the sine and cosine of the turn between two unit directions, and sin / (1 + cos) is
// the tangent of half the angle. A right-angle turn (y = 1, x = 0) gives a half angle of 45
// degrees, a tangent of 1 and so an extension of |e2|.
Bend bend_of(double y, double x, double e1, double e2)
{
    Bend bend;
    bend.half = std::atan2(y, x) / 2;
    if (bend.half == 0)
        return bend;
    // A U-turn (x = -1) would divide by zero.
    const double tan = y / (std::max(x, -0.999) + 1);
    bend.extension = std::fabs((bend.half > 0 ? e2 : e1) * tan);
    return bend;
}

} // namespace

Line_sequence::Line_sequence(std::shared_ptr<Texture_mosaic> texture_source, double origin_x, double origin_y,
    const Sort_key& key, std::uint32_t argb, int pick_id, int reserve_vertices, double world_width)
    : Sequence(std::move(texture_source), origin_x, origin_y, key, drawable_line_colour(argb), pick_id,
        reserve_vertices, world_width)
{
    set_flag(flag_pixel_aligned, false);
}

std::shared_ptr<Line_sequence> Line_sequence::create(std::shared_ptr<Texture_mosaic> texture_source, double origin_x,
    double origin_y, const Sort_key& key, std::uint32_t argb, int pick_id, int reserve_vertices, double world_width)
{
    return std::shared_ptr<Line_sequence>(new Line_sequence(
        std::move(texture_source), origin_x, origin_y, key, argb, pick_id, reserve_vertices, world_width));
}

void Line_sequence::add_path_with_joins(const Geometry::Multi_path& geometry,
    const std::shared_ptr<Texture_glyph>& glyph, std::uint32_t argb, double resolution)
{
    if (!glyph)
        return;
    // Extruded before it is kept: if this throws, the geometry is not remembered for later
    // rebuilds.
    add_paths(geometry, *glyph, argb, resolution, true);
    // The geometry is cloned, so later changes to the caller's object do not reach a rebuild;
    // release passes ownership of the clone to the shared pointer. The glyph is shared, not
    // copied.
    std::shared_ptr<const Geometry::Multi_path> kept(static_cast<Geometry::Multi_path*>(geometry.clone().release()));
    joined_paths_.push_back({ std::move(kept), glyph, argb });
}

void Line_sequence::extrude_joined_again(double resolution)
{
    if (joined_paths_.empty())
        return;
    const auto& store = vertex_store();
    // Built aside on the same origin, since vertices are stored relative to it. If a path throws,
    // the present geometry is still in place, because replace_geometry comes last.
    std::shared_ptr<Line_sequence> fresh(new Line_sequence(texture_source(), store.origin.x, store.origin.y, sort_key(),
        joined_paths_.front().argb, pick_id(), store.vertex_count(), world_width()));
    // Must come before the first vertex: set_indexed throws on a sequence that has some.
    fresh->set_indexed(store.indexed);
    fresh->set_flag2(flag2());
    fresh->pattern_start_ = pattern_start_;
    fresh->fit_pattern_ = fit_pattern_;
    for (const auto& paths : joined_paths_)
        fresh->add_paths(*paths.geometry, *paths.glyph, paths.argb, resolution, true);
    replace_geometry(*fresh);
}

void Line_sequence::add_path_segments(const Geometry::Multi_path& geometry, const std::shared_ptr<Texture_glyph>& glyph,
    std::uint32_t argb, double resolution)
{
    if (glyph)
        add_paths(geometry, *glyph, argb, resolution, false);
}

void Line_sequence::add_paths(
    const Geometry::Multi_path& geometry, const Texture_glyph& glyph, std::uint32_t argb, double resolution, bool joins)
{
    // The pattern length and the distance (the last 0) are set anew for each path below.
    Stroke stroke { glyph.bottom, glyph.top, glyph.t_bottom, glyph.t_top, glyph.width, glyph.image_height,
        drawable_line_colour(argb), resolution, 0 };
    for (int p = 0; p < geometry.get_path_count(); ++p) {
        const int start = geometry.get_path_start(p);
        const int count = geometry.get_path_end(p) - start;
        if (count < 2)
            continue;
        const bool closed = geometry.has_closed_flag(p);
        // Indices wrap around the path: with 4 points, -1 is point 3, 4 is point 0 and 5 is point
        // 1. This serves the closing segment and the neighbours at both ends.
        const auto point = [&](int i) { return geometry.get_xy(start + (i + count) % count); };
        const int segments = closed ? count : count - 1;
        stroke.pattern_length = glyph.width;
        if (fit_pattern_ && glyph.width > 0 && resolution > 0) {
            double length = 0;
            for (int i = 0; i < segments; ++i) {
                const Point_2D a = point(i);
                const Point_2D b = point(i + 1);
                length += std::hypot(b.x - a.x, b.y - a.y);
            }
            const double pixels = length / resolution;
            // Rounds to the nearest whole count. A path of 96 pixels with a 10 pixel pattern gets
            // floor(10.1) = 10 periods of 9.6 pixels; one of 3 pixels still gets one period, 3
            // pixels long.
            const double periods = std::max(1.0, std::floor(pixels / glyph.width + 0.5));
            if (pixels > 0 && std::isfinite(pixels))
                stroke.pattern_length = pixels / periods;
        }
        // The start offset is scaled with the fitted pattern and turned into map units, the unit
        // of distance. An offset of 5 in a 10 pixel pattern fitted to 9.6, at resolution 2, gives
        // 0.5 * 9.6 * 2 = 9.6.
        stroke.distance = glyph.width > 0 ? pattern_start_ / glyph.width * stroke.pattern_length * resolution : 0;
        for (int i = 0; i < segments; ++i) {
            std::optional<Point_2D> before;
            std::optional<Point_2D> after;
            // The first point of an open path has no bend, so it gets no neighbour.
            if (joins && (closed || i > 0))
                before = point(i - 1);
            if (joins && (closed || i + 1 < segments))
                after = point(i + 2);
            add_map_segment(stroke, point(i), point(i + 1), before, after);
        }
    }
}

double Line_sequence::frame_of(double x) const
{
    // With a world 360 wide, 190 lies in copy 1 and -190 in copy -1. The edge at 180 itself
    // already belongs to copy 1.
    const double w = world_width();
    return (flags() & flag_world_wrapping) && w > 0 ? std::floor((x + w / 2) / w) : 0;
}

Point_2D Line_sequence::local_in_frame(const Point_2D& map, double frame) const
{
    const auto& origin = vertex_store().origin;
    // Takes off the copy's shift first: 190 in copy 1 of a world 360 wide becomes -170, less the
    // origin.
    return { map.x - (frame * world_width() + origin.x), map.y - origin.y };
}

void Line_sequence::add_map_segment(Stroke& stroke, const Point_2D& a_map, const Point_2D& b_map,
    const std::optional<Point_2D>& before, const std::optional<Point_2D>& after)
{
    // A point that is not a number has nowhere to be drawn.
    if (!std::isfinite(a_map.x) || !std::isfinite(a_map.y) || !std::isfinite(b_map.x) || !std::isfinite(b_map.y))
        return;
    const double ka = frame_of(a_map.x);
    const double kb = frame_of(b_map.x);
    const double d = kb - ka;
    const auto a = local_in_frame(a_map, ka);
    const auto b = local_in_frame(b_map, kb);
    // Neighbours are taken in the frame of the point they join.
    std::optional<Point_2D> before_local;
    std::optional<Point_2D> after_local;
    if (before)
        before_local = local_in_frame(*before, ka);
    if (after)
        after_local = local_in_frame(*after, kb);
    if (d == 0) {
        add_segment(stroke, a, b, before_local, after_local);
        return;
    }
    if (d != 1 && d != -1)
        throw Common::Internal_error_exception(
            "Line sequences that span more than two frames are not supported", Common::facility_map_rendering);
    const double w = world_width();
    const double origin_x = vertex_store().origin.x;
    // The same world edge, seen from each side's copy. From 170 to 190 in a world 360 wide with
    // origin 0, d is 1, edge_a is 180 and edge_b is -180, so the pieces run from 170 to 180 and
    // from -180 to -170. y is interpolated at the crossing; the x difference cannot be 0, as the
    // copies differ.
    const double edge_a = d * w / 2 - origin_x;
    const double edge_b = -d * w / 2 - origin_x;
    const double y = (b.y - a.y) * (edge_a - a.x) / (b_map.x - a_map.x) + a.y;
    // The cut is no bend, so neither piece gets a neighbour there. A piece of no length, when a
    // point lies on the edge, is dropped by add_segment.
    add_segment(stroke, a, { edge_a, y }, before_local, std::nullopt);
    add_segment(stroke, { edge_b, y }, b, std::nullopt, after_local);
}

int Line_sequence::add_join(const Stroke& stroke, const Point_2D& at, const Point_2D& n, const Point_2D& c, double half,
    const Point_2D& extension, double s_edge, double s_body)
{
    const double e1 = stroke.e1;
    const double e2 = stroke.e2;
    // Where the path itself lies between the two edges, as a share of the width: e1 = -2 and e2 =
    // 6 give 0.25, so t_centre is a quarter of the way from t1 to t2. The edges must differ.
    const double lambda = -e1 / (e2 - e1);
    const double t_centre = (1 - lambda) * stroke.t1 + lambda * stroke.t2;
    const std::uint32_t argb = stroke.argb;
    // A positive half angle builds the fan on edge e1, a negative one is
    // its mirror on e2.
    const bool on_e1 = half > 0;
    const double fan_edge = on_e1 ? e1 : e2;
    const double other_edge = on_e1 ? e2 : e1;
    const double t_fan = on_e1 ? stroke.t1 : stroke.t2;
    const double t_other = on_e1 ? stroke.t2 : stroke.t1;
    const double share = on_e1 ? lambda : e2 / (e2 - e1);
    const double s_share = (1 - share) * s_edge + share * s_body;

    // (A, B, C), (B, C, D1), (B, F, D2).
    add_vertex(at, on_e1 ? -e1 * c : e2 * c, { s_edge, t_fan }, argb);
    // B and C belong to more than one triangle, so their numbers are kept for repeat_vertex.
    const int nb = add_vertex(at, fan_edge * n, { s_share, t_fan }, argb);
    const int nc = add_vertex(at, { 0, 0 }, { s_edge, t_centre }, argb);
    repeat_vertex(nb);
    repeat_vertex(nc);
    add_vertex(at, other_edge * n + extension, { (s_share + s_edge) / 2, t_other }, argb);
    repeat_vertex(nb);
    // Has the offset and texture position of the body's corner on this edge, which is why
    // add_segment can reuse it. The vertex after it repeats the place of D1 but has another s, so
    // it cannot be shared.
    const int nf = add_vertex(at, fan_edge * n + extension, { s_body, t_fan }, argb);
    add_vertex(at, other_edge * n + extension, { (s_share + s_body) / 2, t_other }, argb);
    return nf;
}

void Line_sequence::add_segment(Stroke& stroke, const Point_2D& p, const Point_2D& q,
    const std::optional<Point_2D>& before, const std::optional<Point_2D>& after)
{
    const double len = length_of(q - p);
    // A repeated point has no direction to draw along.
    if (!(len > 0))
        return;
    const Point_2D u = (1 / len) * (q - p);
    const Point_2D n { -u.y, u.x };
    const double e1 = stroke.e1;
    const double e2 = stroke.e2;

    Bend start;
    Point_2D v;
    // A neighbour on the same point has no direction; unit would divide by zero.
    if (before && length_of(p - *before) > 0) {
        v = unit(p - *before);
        // Previous direction cross this one; the end below takes this one cross the next. The same
        // bend thus has the same sign in both segments that meet there, and each fills its own
        // half.
        start = bend_of(v.x * u.y - v.y * u.x, dot(v, u), e1, e2);
    }
    Bend end;
    Point_2D w;
    if (after && length_of(*after - q) > 0) {
        w = unit(*after - q);
        end = bend_of(w.y * u.x - w.x * u.y, dot(w, u), e1, e2);
    }
    double h = std::min(start.extension, stroke.limit / 2);
    double l = std::min(end.extension, stroke.limit / 2);
    // Short segments never fold over.
    const double screen_len = len / stroke.resolution;
    // With h = l = 6 on a segment 8 screen units long, both shrink to 4 and the body has no length
    // left.
    if (h + l > screen_len) {
        const double k = screen_len / (h + l);
        h *= k;
        l *= k;
    }

    const double s0 = stroke.distance / stroke.pattern_length;
    const double s1 = (stroke.distance + len) / stroke.pattern_length;
    stroke.distance += len;
    // The body starts h screen units along, so s moves by as much: with resolution 2, a pattern of
    // 10 and h = 4, by 0.8.
    const double s_b = start.half != 0 ? s0 + h * stroke.resolution / stroke.pattern_length : s0;
    const double s_e = end.half != 0 ? s1 - l * stroke.resolution / stroke.pattern_length : s1;

    int shared_start = -1;
    bool start_fan_on_e1 = false;
    if (start.half != 0) {
        // Joins go first, so that the body can repeat their corners. A half angle other than 0
        // means v and u differ, so unit has a length to divide by.
        shared_start = add_join(stroke, p, n, unit(v - u), start.half, h * u, s0, s_b);
        start_fan_on_e1 = start.half > 0;
    }
    int shared_end = -1;
    bool end_fan_on_e1 = false;
    if (end.half != 0) {
        shared_end = add_join(stroke, q, n, unit(u - w), end.half, -l * u, s1, s_e);
        end_fan_on_e1 = end.half > 0;
    }

    // The body: (P2, P1, Q2) and (Q2, P1, Q1); corners a join already wrote
    // are repeated.
    const std::uint32_t argb = stroke.argb;
    // At each end the join shares the corner on its fan edge; the other one is written new. An
    // indexed body therefore adds four vertices without joins and two with both.
    const auto corner = [&](const Point_2D& at, double e, const Point_2D& along, double s, double t, int shared,
                            bool shared_is_here) {
        if (shared >= 0 && shared_is_here) {
            repeat_vertex(shared);
            return shared;
        }
        return add_vertex(at, e * n + along, { s, t }, argb);
    };
    corner(p, e2, h * u, s_b, stroke.t2, shared_start, !start_fan_on_e1);
    const int p1 = corner(p, e1, h * u, s_b, stroke.t1, shared_start, start_fan_on_e1);
    const int q2 = corner(q, e2, -l * u, s_e, stroke.t2, shared_end, !end_fan_on_e1);
    repeat_vertex(q2);
    repeat_vertex(p1);
    corner(q, e1, -l * u, s_e, stroke.t1, shared_end, end_fan_on_e1);
}

} // namespace Vexa_runtimecore::Map_renderer
