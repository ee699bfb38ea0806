/*
 * Adds a vertex wherever a segment of a polyline, polygon or envelope crosses a given vertical
 * line x = meridian_x, at the height where the chosen geodetic curve meets that meridian. The walk
 * picks out segments whose ends lie on opposite sides of the line, turns their ends into radians,
 * finds the crossing latitude by bisection and brings it back to the system's coordinates. One
 * frame, computed before the walk, serves every segment. The curve work is done in radians, while
 * side tests and stored vertices stay in the units of the spatial reference.
 */
#include "geometry/projecting/helpers/meridian_crossings.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Geometry.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/topology/Edit_shape.h"
#include "projection/curves/geodesic.h"
#include "projection/curves/pe_great_elliptic.h"
#include "projection/curves/pe_loxodrome.h"
#include "projection/curves/pe_normal_section.h"
#include "projection/projecting/pe_projcs_points.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// Degrees into (-180, 180].
double normalize_degrees(double v)
{
    // fmod keeps the sign of its operand, so a negative remainder needs one more turn: -725 gives
    // -5, then 355, and the last step returns -5. Values nearer to the range need a single
    // addition or subtraction. -180 comes out as 180.
    if (v < -360.0 || v >= 720.0) {
        v = std::fmod(v, 360.0);
        if (v < 0.0)
            v += 360.0;
    } else if (v < 0.0) {
        v += 360.0;
    } else if (v >= 360.0) {
        v -= 360.0;
    }
    if (v > 180.0)
        v -= 360.0;
    return v;
}

using Inverse_solver = void (*)(double, double, double, double, double, double, double*, double*, double*);
using Direct_solver = void (*)(double, double, double, double, double, double, double*, double*);

// Both solvers must belong to the same kind of curve, because the distance and azimuth from the
// inverse one are fed into the direct one.
struct Curve_solvers
{
    Inverse_solver inverse;
    Direct_solver direct;
};

// Any code other than 1, 2 or 3 selects the geodesic.
Curve_solvers solvers_for(int curve_type)
{
    switch (curve_type) {
    case 1:
        return { pe_loxodrome_inverse, pe_loxodrome_direct };
    case 2:
        return { pe_great_elliptic_inverse, pe_great_elliptic_direct };
    case 3:
        return { pe_normal_section_inverse, pe_normal_section_direct };
    default:
        return { geodesic_inverse, geodesic_direct };
    }
}

// What the walk over the segments needs of the spatial reference.
struct Meridian_frame
{
    // Null for a geographic system, whose coordinates are angles already, so the projection steps
    // are skipped.
    pe_projcs* projcs = nullptr;
    Ellipsoid ellipsoid;
    double k = 1.0; // radians per angular unit
    double u = 0.0; // pannable extent in x: [u, t]
    double t = 0.0;
    double y_middle = 0.0;
    double meridian = 0.0; // radians
};

Meridian_frame frame_of(const Spatial_reference& spatial_reference, double meridian_x)
{
    Meridian_frame frame;
    const Envelope_2D extent = spatial_reference.get_pannable_extent();
    frame.u = extent.xmin;
    frame.t = extent.xmax;
    frame.y_middle = 0.5 * (extent.ymin + extent.ymax);
    const pe_geogcs* geogcs = geographic_system(spatial_reference);
    frame.ellipsoid = ellipsoid_of(geogcs);
    frame.k = radians_per_unit(geogcs);
    frame.projcs = projected_system(spatial_reference);
    double longitude = meridian_x;
    if (frame.projcs != nullptr) {
        // The longitude found at mid-height stands for the whole line x = meridian_x, which holds
        // where meridians are vertical lines. The x is wrapped first so that the point unprojected
        // lies within the extent.
        double point[2] = { wrap_x_into_range(frame.u, frame.t, meridian_x), frame.y_middle };
        pe_projcs_inverse_points(frame.projcs, 1, 0.0, point);
        longitude = point[0];
    }
    frame.meridian = longitude * frame.k;
    return frame;
}

// The segment's ends in radians, the second following the segment's
// direction without wrapping.
void segment_ends(const Meridian_frame& frame, Point_2D p1, Point_2D p2, double ends[4])
{
    ends[0] = p1.x;
    ends[1] = p1.y;
    ends[2] = p2.x;
    ends[3] = p2.y;
    if (frame.projcs != nullptr) {
        ends[0] = wrap_x_into_range(frame.u, frame.t, ends[0]);
        ends[2] = wrap_x_into_range(frame.u, frame.t, ends[2]);
        pe_projcs_inverse_points(frame.projcs, 2, 0.0, ends);
    }
    for (int i = 0; i < 4; ++i)
        ends[i] *= frame.k;
    // Replaces the second longitude by the first plus the x difference scaled to a full turn per
    // extent width. With ends at 170 and 190 degrees in a projected system, unprojecting the
    // wrapped x can give -170 for the second; this restores 190, so the ends stay 20 degrees
    // apart.
    ends[2] = ends[0] + (p2.x - p1.x) * 2.0 * pi / (frame.t - frame.u);
}

// Splits the segment from vertex when it crosses the meridian; the vertex
// that follows it is unchanged.
void split_at_meridian(
    Edit_shape& shape, int vertex, int next, const Meridian_frame& frame, int curve_type, double meridian_x)
{
    double ends[4];
    segment_ends(frame, shape.get_xy(vertex), shape.get_xy(next), ends);
    const double a = frame.ellipsoid.a;
    const double e2 = frame.ellipsoid.e2;
    const double lat
        = geodetic_curve_meridian_crossing(curve_type, a, e2, ends[0], ends[1], ends[2], ends[3], frame.meridian);
    // NaN means that no crossing was found, and the segment stays whole.
    if (!std::isfinite(lat))
        return;
    // The split fraction is measured on the geodesic whatever the curve: the
    // attributes are interpolated by it, not the position.
    double d12 = 0.0;
    double d1c = 0.0;
    geodesic_inverse(a, e2, ends[0], ends[1], ends[2], ends[3], &d12, nullptr, nullptr);
    geodesic_inverse(a, e2, ends[0], ends[1], frame.meridian, lat, &d1c, nullptr, nullptr);
    // Rounding could push the ratio slightly past 1, hence the clamp. Ends at zero distance have
    // no ratio, so the middle is taken.
    const double fraction = d12 > 0.0 ? std::clamp(d1c / d12, 0.0, 1.0) : 0.5;
    double y = lat / frame.k;
    if (frame.projcs != nullptr) {
        double point[2] = { frame.meridian / frame.k, lat / frame.k };
        pe_projcs_forward_points(frame.projcs, 1, point);
        y = point[1];
    }
    // The new vertex is looked up only when exactly one was inserted. Its x is set to meridian_x
    // itself, not to the projected x, so it lies exactly on the line and in the segment's own
    // turn.
    if (shape.split_segment_at_parameters(vertex, &fraction, 1) == 1)
        shape.set_xy(shape.get_next_vertex(vertex), meridian_x, y);
}

} // namespace

// Works on offsets from lon1 along the shorter way round, both ends included. For 170, -170 and
// 180 degrees, e is 20 and f is 10, so the result is true. The arguments are in radians.
bool longitude_between(double lon1, double lon2, double lon)
{
    const double degrees = 180.0 / pi;
    const double e = normalize_degrees(lon2 * degrees - lon1 * degrees);
    const double f = normalize_degrees(lon * degrees - lon1 * degrees);
    return f == 0.0 || (e > 0.0 && f > 0.0 && e >= f) || (e < 0.0 && f < 0.0 && e <= f);
}

double geodetic_curve_meridian_crossing(
    int curve_type, double a, double e2, double lon1, double lat1, double lon2, double lat2, double meridian)
{
    // Ends half a turn or more apart leave the direction ambiguous. The negated comparison rejects
    // NaN longitudes too.
    if (!(std::fabs(lon1 - lon2) < pi) || !longitude_between(lon1, lon2, meridian))
        return nan;
    // Always solving from the smaller longitude makes the result the same for a segment and its
    // reverse, so edges shared by two polygons get matching crossings.
    if (lon2 < lon1) {
        std::swap(lon1, lon2);
        std::swap(lat1, lat2);
    }
    const Curve_solvers curve = solvers_for(curve_type);
    double t = 0.0;
    double azimuth = 0.0;
    curve.inverse(a, e2, lon1, lat1, lon2, lat2, &t, &azimuth, nullptr);
    // In the unit of a: about 6.4e-6 for a = 6378137 metres. A curve 1000 km long then needs at
    // most 38 halvings.
    const double resolution = a * 1e-12;
    if (t <= resolution)
        return lat1;
    double lo = 0.0;
    double hi = 1.0;
    double lat = nan;
    do {
        const double mid = 0.5 * (lo + hi);
        double lon = nan;
        curve.direct(a, e2, lon1, lat1, mid * t, azimuth, &lon, &lat);
        if (lon == meridian)
            return lat;
        // lo and hi are fractions of the curve's length. The half that still holds the meridian is
        // kept; if neither does, the search ends with the latitude of the last midpoint.
        if (longitude_between(lon1, lon, meridian))
            hi = mid;
        else if (longitude_between(lon2, lon, meridian))
            lo = mid;
        else
            break;
    } while ((hi - lo) * t > resolution);
    return lat;
}

double wrap_x_into_range(double min, double max, double x)
{
    const double w = max - min;
    // Subtracts whole widths: in [-180, 180], 190 becomes -170, -190 becomes 170, and 180 itself
    // becomes -180. The clamp catches rounding just outside the range; max must be greater than
    // min.
    const double wrapped = x - std::floor((x - min) / w) * w;
    return std::clamp(wrapped, min, max);
}

std::shared_ptr<Geometry> insert_meridian_crossings(const std::shared_ptr<Geometry>& geometry,
    const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type, double, double meridian_x)
{
    if (spatial_reference == nullptr || !spatial_reference->is_pannable())
        throw_invalid_call();
    std::shared_ptr<Geometry> copy(geometry->clone());
    const int type = geometry->get_type();
    if (geometry->is_empty() || type == Geometry_type::Point || type == Geometry_type::Multi_point)
        return copy;

    Envelope_2D envelope;
    geometry->query_envelope_2D(envelope);
    const double epsilon = std::ldexp(1.0, -52) * 100.0;
    const double numeric = envelope.is_empty() ? epsilon
                                               : (std::fabs(envelope.xmin) + std::fabs(envelope.xmax)
                                                     + std::fabs(envelope.ymin) + std::fabs(envelope.ymax) + 1.0)
            * epsilon;
    // The larger of a rounding allowance that grows with the coordinates and the reference's
    // tolerance.
    const double margin = std::max(numeric, spatial_reference->get_tolerance(0));
    const Meridian_frame frame = frame_of(*spatial_reference, meridian_x);
    const double half_width = 0.5 * (frame.t - frame.u);

    Edit_shape shape;
    const int shape_geometry = shape.add_geometry(*geometry);
    std::vector<int> vertices;
    for (int path = shape.get_first_path(shape_geometry); path != -1; path = shape.get_next_path(path)) {
        // The original vertices first: the walk must not visit the new ones.
        vertices.clear();
        int vertex = shape.get_first_vertex(path);
        for (int i = 0, n = shape.get_path_size(path); i < n; ++i, vertex = shape.get_next_vertex(vertex))
            vertices.push_back(vertex);
        const int count = static_cast<int>(vertices.size());
        // A closed path has one more segment, from its last vertex back to the first; the modulo
        // below supplies that end.
        const int segments = shape.is_closed_path(path) ? count : count - 1;
        for (int i = 0; i < segments; ++i) {
            const int from = vertices[i];
            const int to = vertices[(i + 1) % count];
            const Point_2D p1 = shape.get_xy(from);
            const Point_2D p2 = shape.get_xy(to);
            // Both ends must be farther from the line than the margin, so a vertex already on it
            // gets no near-duplicate beside it.
            const bool opposite = (margin < meridian_x - p1.x && margin < p2.x - meridian_x)
                || (margin < meridian_x - p2.x && margin < p1.x - meridian_x);
            // Half the extent's width is half a turn, the same limit that the crossing search puts
            // on longitudes.
            if (opposite && std::fabs(p1.x - p2.x) < half_width)
                split_at_meridian(shape, from, to, frame, curve_type, meridian_x);
        }
    }
    return std::shared_ptr<Geometry>(shape.get_geometry(shape_geometry));
}

} // namespace Vexa_runtimecore::Geometry
