/*
 * Turns one segment between two points in radians into a chain of points along a chosen curve on
 * the ellipsoid. The inverse solution gives length and azimuth, and inner points are then computed
 * from the segment's start, spaced by length, refined by deviation, or both. Segments that touch
 * or cross a pole get extra vertices on the pole instead of refinement. Longitudes are computed
 * relative to a running offset, which is added on output so that a line crossing the antimeridian
 * does not jump. Points are appended in order, so whatever lies between two points must be added
 * before the second.
 */
#include "geometry/construction/geodesic/densify_geodetic_segment.h"

#include "geometry/construction/geodesic/Geodetic_curve_type.h"
#include "geometry/construction/geodesic/geodetic_pole_rules.h"
#include "geometry/math/math_constants.h"
#include "projection/curves/Geodesic_direct_line.h"
#include "projection/curves/pe_great_elliptic.h"
#include "projection/math/pe_ellipsoid.h"

#include <cmath>
#include <limits>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// How far from zero an azimuth may lie and still count as due north.
constexpr double two_pow_minus_48 = 3.552713678800501e-15;
// Below this parameter width a stretch is accepted whatever its deviation:
// the refinement ends even for a deviation no double can meet.
constexpr double min_parameter_width = 1e-12;

// Keeps the two lists in step: when parameters are wanted, each point gets exactly one.
void append(Geodetic_point_list& points, Geodetic_parameter_list* parameters, const Point_2D& point, double t)
{
    points.push_back(point);
    if (parameters != nullptr)
        parameters->push_back(t);
}

// The fractions of the curve at which it passes the north and the south pole
// (only needed where attributes are interpolated).
void pole_fractions(const Geodetic_parameter_list* parameters, double a, double e2, double lat1, double length,
    double& north_fraction, double& south_fraction)
{
    north_fraction = nan;
    south_fraction = nan;
    if (parameters == nullptr)
        return;
    const double quarter = quarter_meridian(a, e2);
    const double arc = pe_meridian_arc(a, e2, lat1);
    // Both values assume a curve along a meridian, with arc counted from the equator and negative
    // in the south. From the equator arc is 0, so a length of 1.25 quarters puts either pole at
    // 0.8.
    north_fraction = (quarter - arc) / length;
    south_fraction = (quarter + arc) / length;
}

// Brings a negative azimuth into the range from 0 to 2π: -π/2 becomes 3π/2.
double positive_azimuth(double azimuth)
{
    return azimuth < 0.0 ? azimuth + two_pi : azimuth;
}

// The point of the line through a and b nearest to c (not clamped); the
// midpoint of a degenerate chord.
Point_2D nearest_on_line(const Point_2D& a, const Point_2D& b, const Point_2D& c)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double square = dx * dx + dy * dy;
    // Written as a negation so that a NaN also takes the midpoint and never reaches the division.
    if (!(square > 0.0))
        return Point_2D(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
    // The projection is planar, in longitude and latitude. For a = (0, 0), b = (4, 0) and c = (1,
    // 2), t is 4 / 16 = 0.25 and the result is (1, 0).
    const double t = ((c.x - a.x) * dx + (c.y - a.y) * dy) / square;
    return Point_2D(a.x + t * dx, a.y + t * dy);
}

// One turn towards reference when the two lie π or more apart.
double toward(double x, double reference)
{
    // With x = 3 and reference = -3 the gap is 6, more than π, so x becomes about -3.28.
    if (x - reference >= pi)
        return x - two_pi;
    if (reference - x >= pi)
        return x + two_pi;
    return x;
}

// The end of a stretch still to be tested; its longitude is relative, without the offset, and t is
// the fraction of the whole curve.
struct Pending_end
{
    Point_2D point;
    double t;
};

// The vertex on end's pole at the neighbour's longitude, at parameter t;
// none when the end or its neighbour already stands there.
void add_pole_vertex(const Point_2D& end, const Point_2D& neighbour, double t, Geodetic_parameter_list* parameters,
    Geodetic_point_list& points)
{
    // A pole has any longitude. For an end at (1, π/2) with neighbour (0.5, 1), the vertex (0.5,
    // π/2) lets the line climb its meridian to the pole and then run along the pole to longitude
    // 1.
    const Point_2D v(neighbour.x, end.y > 0.0 ? half_pi : -half_pi);
    if ((end.x == v.x && end.y == v.y) || (!std::isnan(neighbour.x) && neighbour.y == v.y))
        return;
    append(points, parameters, v, t);
}

} // namespace

// Call it after the start has been appended; the vertex shares parameter 0 because it is the same
// place on the ellipsoid.
void add_start_pole_vertex(
    const Point_2D& start, const Point_2D& next, Geodetic_parameter_list* parameters, Geodetic_point_list& points)
{
    add_pole_vertex(start, next, 0.0, parameters, points);
}

// Call it before the end is appended; the vertex shares parameter 1 with it.
void add_end_pole_vertex(
    const Point_2D& previous, const Point_2D& end, Geodetic_parameter_list* parameters, Geodetic_point_list& points)
{
    add_pole_vertex(end, previous, 1.0, parameters, points);
}

// Adds up to two vertices on the pole, at the longitude of first and then of second, so the line
// goes up one meridian, along the pole and down the other. Both carry the same fraction; a point
// already on that pole adds none.
void add_pole_crossing_vertices(const Point_2D& first, const Point_2D& second, double azimuth, double north_fraction,
    double south_fraction, Geodetic_parameter_list* parameters, Geodetic_point_list& points)
{
    // Needs the azimuth as the inverse solver gives it. A tiny negative value passed through
    // positive_azimuth() would come out near 2π and be taken for south.
    const bool north = azimuth == 0.0 || std::fabs(azimuth) <= two_pow_minus_48;
    const double pole = north ? half_pi : -half_pi;
    for (const Point_2D* p : { &first, &second })
        if (north ? p->y < half_pi : p->y > -half_pi)
            append(points, parameters, Point_2D(p->x, pole), north ? north_fraction : south_fraction);
}

// Adds only the points strictly between from and to; the caller appends both ends. Stretches are
// halted or split by the same kind of stack of pending ends, nearest on top. The offset is a copy,
// so wraps made here do not reach the caller.
void refine_geodetic_segment(int curve_type, const Point_2D& p1, const Point_2D& from, const Point_2D& to,
    Geodetic_parameter_list* parameters, Geodetic_point_list& points, double offset, double a, double e2, double length,
    double azimuth_12, double t_from, double t_to, double max_deviation)
{
    const Geodetic_direct direct = geodetic_solvers(curve_type).direct;
    double fractions[4];
    sample_fractions(4, fractions);

    Inline_array<Pending_end, 10> stack;
    stack.push_back(Pending_end { to, t_to });
    Point_2D start = from;
    double t_a = t_from;
    double previous_output = offset + from.x;
    while (stack.size() > 0) {
        const Pending_end end = stack[stack.size() - 1];
        bool split = false;
        if (end.t - t_a >= min_parameter_width) {
            Pending_end middle { Point_2D(), 0.0 };
            for (int i = 0; i < 3 && !split; ++i) {
                const double u = (1.0 - fractions[i]) * t_a + fractions[i] * end.t;
                Point_2D c;
                // Each sample is computed from p1, not from the previous vertex, so errors do not
                // add up along the chain.
                direct(a, e2, p1.x, p1.y, u * length, azimuth_12, &c.x, &c.y);
                if (i == 0)
                    middle = Pending_end { c, u };
                Point_2D chord_a = start;
                Point_2D chord_b = end.point;
                // Moves the chord to the sample's side of the antimeridian. With start 3.1, end
                // -3.0 and sample -3.1 the ends are swapped, and 3.1 then becomes about -3.18, so
                // the chord from -3.0 to -3.18 surrounds the sample.
                if (!(std::fabs(c.x - start.x) < pi))
                    std::swap(chord_a, chord_b);
                chord_b.x = toward(chord_b.x, chord_a.x);
                const Point_2D nearest = nearest_on_line(chord_a, chord_b, c);
                double deviation = 0.0;
                // The deviation is a great elliptic distance on the ellipsoid, whatever the curve
                // type.
                pe_great_elliptic_inverse(a, e2, c.x, c.y, nearest.x, nearest.y, &deviation, nullptr, nullptr);
                if (deviation > max_deviation) {
                    stack.push_back(middle);
                    split = true;
                }
            }
        }
        if (split)
            continue;
        stack.resize(stack.size() - 1);
        // An empty stack means that to itself was reached, which is left to the caller.
        if (stack.size() == 0)
            break;
        wrap_longitude_offset(offset, end.point.x, previous_output);
        previous_output = offset + end.point.x;
        append(points, parameters, Point_2D(previous_output, end.point.y), end.t);
        start = end.point;
        t_a = end.t;
    }
}

// Appends p1, the points between and p2 without clearing the lists, and carries offset on to the
// next segment. A segment within the length limit stays one piece; a longer one is cut into equal
// pieces. In both cases pole handling comes before refinement, so a segment with pole vertices is
// never refined.
void densify_geodetic_segment(int curve_type, const Point_2D& p1, const Point_2D& p2, double* azimuth_12,
    double* azimuth_21, Geodetic_parameter_list* parameters, Geodetic_point_list& points, double& offset, double a,
    double e2, double max_segment_length, double max_deviation, double tolerance)
{
    const Geodetic_solvers solvers = geodetic_solvers(curve_type);
    double length = 0.0;
    double az12 = 0.0;
    double az21 = 0.0;
    solvers.inverse(a, e2, p1.x, p1.y, p2.x, p2.y, &length, &az12, &az21);
    // Only the reported azimuths are made positive; az12 keeps its sign for the calls below.
    if (azimuth_12 != nullptr)
        *azimuth_12 = positive_azimuth(az12);
    if (azimuth_21 != nullptr)
        *azimuth_21 = positive_azimuth(az21);
    double north_fraction = nan;
    double south_fraction = nan;
    pole_fractions(parameters, a, e2, p1.y, length, north_fraction, south_fraction);

    const bool start_pole = starts_at_pole(p1, p2);
    const bool end_pole = ends_at_pole(p1, p2);
    const bool over_pole = passes_over_pole(p1, p2, tolerance);
    wrap_longitude_offset(offset, p1.x, nan);

    // A NaN length (or limit) takes this road too: one piece, no division.
    if (!(length > max_segment_length)) {
        // The next wrap moves offset to p2, while refinement still needs the one that belongs to
        // p1.
        const double offset_1 = offset;
        append(points, parameters, p1, 0.0);
        wrap_longitude_offset(offset, p2.x, nan);
        if (start_pole || end_pole) {
            if (start_pole)
                add_start_pole_vertex(p1, p2, parameters, points);
            if (end_pole)
                add_end_pole_vertex(p1, p2, parameters, points);
        } else if (over_pole) {
            add_pole_crossing_vertices(p1, p2, az12, north_fraction, south_fraction, parameters, points);
        } else if (max_deviation > 0.0) {
            refine_geodetic_segment(curve_type, p1, Point_2D(p1.x - offset_1, p1.y), Point_2D(p2.x - offset, p2.y),
                parameters, points, offset_1, a, e2, length, az12, 0.0, 1.0, max_deviation);
        }
        append(points, parameters, p2, 1.0);
        return;
    }

    // A length of 1000 with a limit of 300 gives 4 pieces of 250, not three of 300 and a rest.
    const double pieces = std::ceil(length / max_segment_length);
    // Compared as a double before the conversion, because converting a value too large for int is
    // undefined. The margin lets the loop counter pass n without overflow.
    const int n
        = pieces < double(std::numeric_limits<int>::max() - 2) ? int(pieces) : std::numeric_limits<int>::max() - 2;
    const double step = length / n;
    points.reserve(points.size() + n + 1);
    if (parameters != nullptr)
        parameters->reserve(parameters->size() + n + 1);
    append(points, parameters, p1, 0.0);
    // The geodesic's points come from one direct line (the same positions as
    // geodesic_direct, bit for bit, without redoing the start's terms).
    const bool along_geodesic = curve_type != loxodrome && curve_type != great_elliptic && curve_type != normal_section;
    const Geodesic_direct_line line(a, e2, p1.x, p1.y, along_geodesic ? az12 : 0.0);
    Point_2D previous = p1;
    // The same point without its offset, the form in which refinement takes its ends.
    Point_2D previous_relative(p1.x - offset, p1.y);
    double previous_t = 0.0;
    for (int k = 1; k <= n; ++k) {
        // Refinement of this piece starts from the offset in force at its first point, before the
        // wrap below.
        const double offset_previous = offset;
        Point_2D current;
        Point_2D current_relative;
        double t = 1.0;
        if (k < n) {
            double x = 0.0;
            double y = 0.0;
            if (along_geodesic)
                line.position(k * step, &x, &y);
            else
                solvers.direct(a, e2, p1.x, p1.y, k * step, az12, &x, &y);
            wrap_longitude_offset(offset, x, previous.x);
            current = Point_2D(offset + x, y);
            current_relative = Point_2D(x, y);
            t = double(k) / n;
        } else {
            wrap_longitude_offset(offset, p2.x, nan);
            // The last point is p2 itself, not a computed position, so neighbouring segments meet
            // exactly.
            current = p2;
            current_relative = Point_2D(p2.x - offset, p2.y);
        }
        if (start_pole || end_pole) {
            if (k == 1 && start_pole)
                add_start_pole_vertex(p1, current, parameters, points);
            if (k == n && end_pole)
                add_end_pole_vertex(previous, p2, parameters, points);
        } else if (over_pole) {
            // Along a meridian the longitude changes by half a turn only in the piece that crosses
            // the pole; the other pieces get no extra vertices.
            if (std::fabs(std::fabs(previous.x - current.x) - pi) <= tolerance) {
                // Makes the jump go the same way as from p1 to p2. With p1.x = 0, p2.x = -π and a
                // computed π, the offset drops by a full turn and current.x becomes -π. Later
                // points keep that offset.
                if (p2.x <= p1.x && current.x > previous.x)
                    offset -= two_pi;
                else if (p2.x > p1.x && current.x < previous.x)
                    offset += two_pi;
                current.x = offset + current_relative.x;
                add_pole_crossing_vertices(previous, current, az12, north_fraction, south_fraction, parameters, points);
            }
        } else if (max_deviation > 0.0) {
            refine_geodetic_segment(curve_type, p1, previous_relative, current_relative, parameters, points,
                offset_previous, a, e2, length, az12, previous_t, t, max_deviation);
        }
        append(points, parameters, current, t);
        previous = current;
        previous_relative = current_relative;
        previous_t = t;
    }
}

// Computes from the lower end, or the left one at equal latitude, so both directions of a segment
// give the same points, then turns the result round. The whole list is reversed, so points must be
// empty on entry.
void densify_geodetic_segment_ordered(int curve_type, const Point_2D& p1, const Point_2D& p2, double* azimuth_12,
    double* azimuth_21, Geodetic_point_list& points, double& offset, double a, double e2, double max_segment_length,
    double max_deviation, double tolerance)
{
    const bool in_order = p1.y < p2.y || (p1.y == p2.y && p1.x <= p2.x);
    if (in_order) {
        densify_geodetic_segment(curve_type, p1, p2, azimuth_12, azimuth_21, nullptr, points, offset, a, e2,
            max_segment_length, max_deviation, tolerance);
        return;
    }
    double forward = nan;
    double backward = nan;
    densify_geodetic_segment(curve_type, p2, p1, azimuth_12 != nullptr ? &forward : nullptr,
        azimuth_21 != nullptr ? &backward : nullptr, nullptr, points, offset, a, e2, max_segment_length, max_deviation,
        tolerance);
    const int count = points.size();
    for (int i = 0, j = count - 1; i < j; ++i, --j)
        std::swap(points[i], points[j]);
    // Each present output takes the other's value (NaN when that one was not asked for).
    if (azimuth_12 != nullptr)
        *azimuth_12 = backward;
    if (azimuth_21 != nullptr)
        *azimuth_21 = forward;
}

// The variant without a length limit: the whole segment is one piece, split only where it strays
// from its chord.
void densify_geodetic_segment_by_deviation(int curve_type, const Point_2D& p1, const Point_2D& p2,
    Geodetic_parameter_list* parameters, Geodetic_point_list& points, double& offset, double a, double e2,
    double max_deviation, double tolerance)
{
    double length = 0.0;
    double az12 = 0.0;
    geodetic_solvers(curve_type).inverse(a, e2, p1.x, p1.y, p2.x, p2.y, &length, &az12, nullptr);
    double north_fraction = nan;
    double south_fraction = nan;
    pole_fractions(parameters, a, e2, p1.y, length, north_fraction, south_fraction);
    const bool start_pole = starts_at_pole(p1, p2);
    const bool end_pole = ends_at_pole(p1, p2);
    const bool over_pole = passes_over_pole(p1, p2, tolerance);
    // With both ends on the same pole there is no curve to refine.
    const bool same_pole = is_pole_segment(p1, p2);

    wrap_longitude_offset(offset, p1.x, nan);
    append(points, parameters, p1, 0.0);
    if (start_pole || end_pole) {
        if (start_pole)
            add_start_pole_vertex(p1, p2, parameters, points);
        if (end_pole)
            add_end_pole_vertex(p1, p2, parameters, points);
    } else if (over_pole) {
        add_pole_crossing_vertices(p1, p2, az12, north_fraction, south_fraction, parameters, points);
    } else if (!same_pole && length > max_deviation) {
        // The offset still belongs to p1, so the end's relative longitude is brought back between
        // -π and π by hand: 4 becomes about -2.28.
        double end_x = p2.x - offset;
        if (end_x > pi)
            end_x -= two_pi;
        else if (end_x < -pi)
            end_x += two_pi;
        refine_geodetic_segment(curve_type, p1, Point_2D(p1.x - offset, p1.y), Point_2D(end_x, p2.y), parameters,
            points, offset, a, e2, length, az12, 0.0, 1.0, max_deviation);
    }
    // Only now does the offset move on to p2, after the refinement has used p1's.
    wrap_longitude_offset(offset, p2.x, nan);
    append(points, parameters, p2, 1.0);
}

} // namespace Vexa_runtimecore::Geometry
