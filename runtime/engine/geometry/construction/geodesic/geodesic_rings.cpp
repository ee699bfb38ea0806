/*
 * Builds the outline of a geodesic buffer, either a circle round a point or a corridor round one
 * densified segment. Vertices go through append_ring_point, with one offset shared by the whole
 * ring so that longitudes run on across the seam. The finished ring then passes
 * expand_pole_vertices and fix_wrapped_ring, in that order, which make it a plain planar polygon
 * where it meets or encloses a pole. Rings are walked clockwise, and those fixes take the interior
 * side from that.
 */
#include "geometry/construction/geodesic/geodesic_rings.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/clipping/clip_to_envelope.h"
#include "geometry/construction/geodesic/Geodesic_bufferer.h"
#include "geometry/construction/geodesic/Geodetic_curve_type.h"
#include "geometry/construction/geodesic/geodetic_pole_rules.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "projection/curves/geodesic.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

// Appends to the last path, starting one on an empty ring; the vertex is
// there at once (a pending path start would hide it from the next query).
void add_vertex(Multi_path& ring, double x, double y)
{
    auto& paths = static_cast<Multi_path_impl&>(*ring.get_impl());
    const Point_2D xy(x, y);
    if (paths.get_path_count() == 0)
        paths.insert_path(-1, &xy, 0, 1, true);
    else
        paths.append_points(paths.get_path_count() - 1, &xy, 1);
}

// The ring's 2D envelope widened (or narrowed) symmetrically in x to exactly
// one turn.
void one_turn_wide(Envelope_2D& envelope, double full_turn)
{
    // Only x changes, about its own middle: 10 to 50 with a turn of 360 becomes -150 to 210.
    const double middle = 0.5 * (envelope.xmin + envelope.xmax);
    envelope.xmin = middle - 0.5 * full_turn;
    envelope.xmax = middle + 0.5 * full_turn;
}

} // namespace

// One correction is enough as long as neighbours lie less than half a turn apart. After a vertex
// at 179° with offset 0, a longitude of -179° is 358° behind, so offset grows by a turn and the
// vertex is written at 181°.
void append_ring_point(Multi_path& ring, double& offset, double lon, double lat, double reference_lon, double f)
{
    const int count = ring.get_point_count();
    if (count > 0) {
        const double p = ring.get_xy(count - 1).x * f;
        if (offset + lon - p > pi)
            offset -= two_pi;
        else if (p - (offset + lon) > pi)
            offset += two_pi;
    } else if (std::isfinite(lon) && std::isfinite(reference_lon)) {
        // Rounding takes all whole turns at once; the loops only settle what is left at the
        // half-turn limit. An infinite value would keep them running, hence the finite test above.
        offset += two_pi * std::nearbyint((reference_lon - (offset + lon)) / two_pi);
        while (offset + lon - reference_lon > pi)
            offset -= two_pi;
        while (reference_lon - (offset + lon) > pi)
            offset += two_pi;
    }
    add_vertex(ring, (offset + lon) / f, lat / f);
}

// Writes only the inside of the arc, as add_offset_points supplies the vertices at both ends. When
// both extras are given, extra1 must not exceed extra2.
void add_geodesic_arc(const Point_2D& centre, double& offset, double a, Multi_path& ring, double e2, double f,
    double radius, double from, double to, double step, double extra1, double extra2)
{
    if (!(step <= to - from))
        return;
    // Both extras move by the same turns, which keeps their order. From 360°, extras of -60° and
    // 240° give floor -2 and become 660° and 960°, beyond an arc ending at 540°.
    if (!std::isnan(extra1)) {
        const double turns = std::floor((extra1 - from) / two_pi);
        extra1 -= turns * two_pi;
        extra2 -= turns * two_pi;
    }
    // The first multiple past from, also for negative values: from -10° with step 15° gives k = 0
    // and grid 0°. Computing grid from k each time keeps rounding from building up.
    double k = std::floor(from / step) + 1.0;
    double grid = k * step;
    double last = from;
    while (grid < to) {
        double azimuth = grid;
        // An extra leaves k alone, so the grid point still follows on the next pass. Since last
        // moves up to it, the extra is not taken twice, and both can fall within one step.
        if (extra1 > last && extra1 < grid) {
            azimuth = extra1;
        } else if (extra2 > last && extra2 < grid) {
            azimuth = extra2;
        } else {
            k += 1.0;
            grid = k * step;
        }
        last = azimuth;
        double lon = 0.0;
        double lat = 0.0;
        geodesic_direct(a, e2, centre.x, centre.y, radius, azimuth, &lon, &lat);
        append_ring_point(ring, offset, lon, lat, centre.x, f);
    }
}

// The list must not be empty. The last point cannot be aimed at itself, so its azimuth has to come
// from the caller.
void add_offset_points(int curve_type, const Geodetic_point_list& points, double& offset, Multi_path& ring, double a,
    double e2, double f, double radius, double first_azimuth, double last_azimuth)
{
    const Geodetic_inverse inverse = geodetic_solvers(curve_type).inverse;
    const int n = points.size();
    const Point_2D& end = points[n - 1];
    for (int i = 0; i < n; ++i) {
        double azimuth = first_azimuth;
        if (i == n - 1) {
            azimuth = last_azimuth;
        } else if (i > 0) {
            double toward_end = 0.0;
            // Solved from the end to the point, so the azimuth wanted is the one at the point
            // looking towards the end. A quarter turn less is its left: heading east at 90° gives
            // 0°, north.
            inverse(a, e2, end.x, end.y, points[i].x, points[i].y, nullptr, nullptr, &toward_end);
            azimuth = toward_end - pi / 2;
        }
        double lon = 0.0;
        double lat = 0.0;
        geodesic_direct(a, e2, points[i].x, points[i].y, radius, azimuth, &lon, &lat);
        append_ring_point(ring, offset, lon, lat, points[i].x, f);
    }
}

bool add_geodesic_circle(const Geodesic_bufferer& bufferer, const Point_2D& centre, Multi_path& polygon)
{
    polygon.set_empty();
    double offset = 0.0;
    const double f = bufferer.unit_to_radians;
    // On the integer count of steps: a product k × step compared with 2π can
    // round below it and put one point too many next to the first.
    const long count = std::lround(two_pi / bufferer.azimuth_step);
    for (long k = 0; k < count; ++k) {
        double lon = 0.0;
        double lat = 0.0;
        geodesic_direct(bufferer.semi_major_axis, bufferer.e2, centre.x, centre.y, bufferer.abs_distance,
            double(k) * bufferer.azimuth_step, &lon, &lat);
        append_ring_point(polygon, offset, lon, lat, centre.x, f);
    }
    // Pole runs go first because they can add the first or last vertex, which the wrap test reads.
    // The separate locals let the wrap fix run even after a pole run.
    const bool poles = expand_pole_vertices(bufferer, f, polygon);
    const bool wrapped = fix_wrapped_ring(bufferer, f, polygon);
    return poles || wrapped;
}

// Goes out along the left side, round the last point, back along the other side and round the
// first point. end_azimuth looks back along the segment, so a quarter turn is added there but
// subtracted at the start: eastward on the equator, 90° and 270° give e = 0° and x = 360°, both
// north.
bool build_segment_polygon(const Geodesic_bufferer& bufferer, double start_azimuth, const Geodetic_point_list& points,
    Multi_path& polygon, double end_azimuth)
{
    const double a = bufferer.semi_major_axis;
    const double e2 = bufferer.e2;
    const double f = bufferer.unit_to_radians;
    const double d = bufferer.abs_distance;
    const double step = bufferer.azimuth_step;
    const int curve = bufferer.curve_type;
    const double e = start_azimuth - pi / 2;
    const double x = end_azimuth + pi / 2;
    double offset = 0.0;
    polygon.set_empty();
    const int n = points.size();
    Geodetic_point_list reversed;
    reversed.reserve(n);
    for (int i = n - 1; i >= 0; --i)
        reversed.push_back(points[i]);
    const Point_2D& first = points[0];
    const Point_2D& last = points[n - 1];

    add_offset_points(curve, points, offset, polygon, a, e2, f, d, e, x);

    // The two corridor corners at the first point, seen from the last one, become extra vertices
    // of the cap if their azimuths fall inside it.
    Point_2D pa;
    Point_2D pb;
    geodesic_direct(a, e2, first.x, first.y, d, e, &pa.x, &pa.y);
    geodesic_direct(a, e2, first.x, first.y, d, e - pi, &pb.x, &pb.y);
    double j = 0.0;
    double i_azimuth = 0.0;
    geodesic_inverse(a, e2, last.x, last.y, pa.x, pa.y, nullptr, &j, nullptr);
    geodesic_inverse(a, e2, last.x, last.y, pb.x, pb.y, nullptr, &i_azimuth, nullptr);
    // Puts j at or below i_azimuth by less than a turn, the order add_geodesic_arc needs: 300°
    // against 240° gives ceil 1 and j = -60°.
    j -= two_pi * std::ceil((j - i_azimuth) / two_pi);
    add_geodesic_arc(last, offset, a, polygon, e2, f, d, x, x + pi, step, j, i_azimuth);

    add_offset_points(curve, reversed, offset, polygon, a, e2, f, d, x + pi, e + pi);

    Point_2D qb;
    Point_2D qa;
    geodesic_direct(a, e2, last.x, last.y, d, x + pi, &qb.x, &qb.y);
    geodesic_direct(a, e2, last.x, last.y, d, x, &qa.x, &qa.y);
    double k = 0.0;
    double i_prime = 0.0;
    geodesic_inverse(a, e2, first.x, first.y, qb.x, qb.y, nullptr, &k, nullptr);
    geodesic_inverse(a, e2, first.x, first.y, qa.x, qa.y, nullptr, &i_prime, nullptr);
    k -= two_pi * std::ceil((k - i_prime) / two_pi);
    // e - pi is the direction in which the side above ended, one turn lower, so this arc leads up
    // to e, where the ring began.
    add_geodesic_arc(first, offset, a, polygon, e2, f, d, e - pi, e, step, k, i_prime);

    const bool poles = expand_pole_vertices(bufferer, f, polygon);
    const bool wrapped = fix_wrapped_ring(bufferer, f, polygon);
    return poles || wrapped;
}

bool expand_pole_vertices(const Geodesic_bufferer& bufferer, double f, Multi_path& polygon)
{
    bool expanded = false;
    // Runs backwards because the insertions land at i and i + 1: lower indexes stay valid and no
    // inserted vertex is visited.
    for (int i = polygon.get_point_count() - 1; i >= 0; --i) {
        const Point_2D v = polygon.get_xy(i);
        const double lat = v.y * f;
        if (!is_pole_latitude(lat))
            continue;
        insert_pole_run(bufferer, is_north_pole_latitude(lat), i, polygon, v.x, v.y);
        expanded = true;
    }
    return expanded;
}

void insert_pole_run(const Geodesic_bufferer& bufferer, bool north, int vertex, Multi_path& polygon, double x, double y)
{
    const int n = polygon.get_point_count();
    if (vertex < 0 || vertex >= n)
        throw_out_of_range();
    const int previous = vertex == 0 ? n - 1 : vertex - 1;
    const int next = vertex == n - 1 ? 0 : vertex + 1;
    const double q = bufferer.quarter_turn;
    // A clockwise ring follows the north pole line eastward and the south one westward. With a
    // quarter turn of 90°, a north vertex at 10° gets -80° before it and 100° after it.
    const double after = north ? x + q : x - q;
    const double before = north ? x - q : x + q;
    // A neighbour at exactly this y already continues the pole line. Both sides are tested before
    // inserting, as insertions shift the indexes.
    const bool next_off = polygon.get_xy(next).y != y;
    const bool previous_off = polygon.get_xy(previous).y != y;
    if (next_off)
        polygon.insert_point(0, vertex + 1, Point(after, y));
    if (previous_off)
        polygon.insert_point(0, vertex, Point(before, y));
}

bool fix_wrapped_ring(const Geodesic_bufferer& bufferer, double f, Multi_path& polygon)
{
    const int n = polygon.get_point_count();
    if (n == 0)
        throw_out_of_range();
    const double first = polygon.get_xy(0).x;
    const double last = polygon.get_xy(n - 1).x;
    // With continuous longitudes, ends more than half a turn apart, such as 0° and 350°, mean that
    // the ring has gone round a pole.
    if (std::fabs(first - last) * f > pi) {
        close_ring_around_pole(bufferer, polygon);
        return true;
    }
    if (polygon.calculate_area_2D() < 0.0) {
        add_world_frame(bufferer, polygon);
        return true;
    }
    return false;
}

void close_ring_around_pole(const Geodesic_bufferer& bufferer, Multi_path& polygon)
{
    const int n = polygon.get_point_count();
    const double x_first = polygon.get_xy(0).x;
    const double x_last = polygon.get_xy(n - 1).x;
    const double q = bufferer.quarter_turn;
    // The interior lies to the right of travel, so a westward ring encloses the north pole and an
    // eastward one the south pole.
    const bool westward = x_first > x_last;
    const double pole = westward ? q : -q;
    const double shift = westward ? -bufferer.full_turn : bufferer.full_turn;

    // Three copies end to end give the middle one a neighbour on each side, so the band clipped
    // below has no gap at its edges. A ring from 0° to -350° is repeated from -360° and -720°, and
    // its band runs from -715° to -355°.
    auto strip = std::make_shared<Polygon>();
    strip->reserve(3 * n + 3);
    Envelope_2D middle;
    middle.set_empty();
    for (int copy = 0; copy < 3; ++copy)
        for (int i = 0; i < n; ++i) {
            const Point_2D v = polygon.get_xy(i);
            const double x = v.x + copy * shift;
            add_vertex(*strip, x, v.y);
            if (copy == 1)
                middle.merge(Point_2D(x, v.y));
        }
    const double x_end = x_last + 2.0 * shift;
    strip->line_to(x_end, pole);
    strip->line_to(0.5 * (x_first + x_end), pole);
    strip->line_to(x_first, pole);

    Envelope_2D band = middle;
    one_turn_wide(band, bufferer.full_turn);
    band.ymin = -q;
    band.ymax = q;
    const std::shared_ptr<Geometry> cap = clip_to_envelope(strip, band, nan);
    polygon.set_empty();
    if (!cap->is_empty())
        polygon.add(static_cast<const Multi_path&>(*cap), false);
}

void add_world_frame(const Geodesic_bufferer& bufferer, Multi_path& polygon)
{
    Envelope_2D envelope;
    // Must be read before the new path starts, since the frame is centred on the ring alone.
    polygon.query_envelope_2D(envelope);
    one_turn_wide(envelope, bufferer.full_turn);
    const double q = bufferer.quarter_turn;
    const double middle = 0.5 * (envelope.xmin + envelope.xmax);
    polygon.start_path(envelope.xmin, -q);
    polygon.line_to(envelope.xmin, q);
    // The middle vertices limit the top and bottom edges to half a turn each.
    polygon.line_to(middle, q);
    polygon.line_to(envelope.xmax, q);
    polygon.line_to(envelope.xmax, -q);
    polygon.line_to(middle, -q);
}

} // namespace Vexa_runtimecore::Geometry
