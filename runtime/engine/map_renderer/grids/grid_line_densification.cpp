/*
 * Projects lon/lat lines into the map, adding points where the projection bends them, and picks
 * label positions on two-point lines. Densifying projects both ends, then halves the segment
 * recursively, testing each projected midpoint against its chord. A point that cannot be projected
 * is carried as NaN and tested for before use.
 */
#include "map_renderer/grids/grid_line_densification.h"

#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Projection_cache.h"
#include "map_renderer/grids/grid_numbers.h"
#include "map_renderer/grids/zone_designations.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

using Geometry::Point_2D;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Subdivision
{
    Projection_cache& cache;
    std::vector<Point_2D>& out;
    double tolerance;

    // Each accepted piece adds only its end q1, because its start is already the end of the piece
    // before. The first half must therefore run before the second, and the caller must push the
    // very first point.
    void run(const Point_2D& p0, const Point_2D& p1, const Point_2D& q0, const Point_2D& q1, int depth)
    {
        const Point_2D m((p0.x + p1.x) / 2, (p0.y + p1.y) / 2);
        const Point_2D qm = project_lon_lat(cache, m);
        if (has_nan(qm))
            return;
        const double dx = q0.x - q1.x;
        const double dy = q0.y - q1.y;
        const double chord_squared = dx * dx + dy * dy;
        if (chord_squared > grid_epsilon) {
            // The cross product over the squared chord is the midpoint's distance from the chord
            // divided by the chord's length. For q0 = (0, 0), q1 = (10, 0) and qm = (5, 1) it is
            // 10 / 100 = 0.1, far above 0.001, so the piece is split.
            const double deviation = std::fabs((q0.x - qm.x) * dy - (q0.y - qm.y) * dx) / chord_squared;
            if (deviation > tolerance) {
                if (depth >= max_densification_depth)
                    return;
                run(p0, m, q0, qm, depth + 1);
                run(m, p1, qm, q1, depth + 1);
                return;
            }
        }
        out.push_back(q1);
    }
};

} // namespace

Point_2D project_lon_lat(Projection_cache& cache, const Point_2D& lon_lat)
{
    const Point_2D clamped(clamp_grid_longitude(lon_lat.x), lon_lat.y);
    // A conversion that throws leaves its output as it was; lon/lat would
    // then be taken for map units, so the point counts as lost.
    Point_2D out(nan, nan);
    if (!cache.wgs84_to_map(clamped, out))
        return { nan, nan };
    return out;
}

void densify_geodetic_segment(
    const Point_2D& p0, const Point_2D& p1, Projection_cache& cache, std::vector<Point_2D>& out, double tolerance)
{
    out.clear();
    const Point_2D q0 = project_lon_lat(cache, p0);
    const Point_2D q1 = project_lon_lat(cache, p1);
    if (has_nan(q0) || has_nan(q1))
        return;
    out.push_back(q0);
    if (cache.is_pannable()) {
        out.push_back(q1);
        return;
    }
    Subdivision { cache, out, tolerance }.run(p0, p1, q0, q1, 0);
    // Only the start is left when every piece was dropped, and one point makes no line.
    if (out.size() == 1)
        out.clear();
}

std::shared_ptr<Geometry::Polyline> make_densified_polyline(
    const Point_2D& p0, const Point_2D& p1, Projection_cache& cache, double tolerance)
{
    std::vector<Point_2D> points;
    densify_geodetic_segment(p0, p1, cache, points, tolerance);
    if (points.size() < 2)
        return nullptr;
    auto polyline = std::make_shared<Geometry::Polyline>();
    polyline->start_path(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i)
        polyline->line_to(points[i].x, points[i].y);
    return polyline;
}

void label_point_on_visible_line(const Display_properties& display, const std::vector<Point_2D>& line, Point_2D& out,
    const Geometry::Envelope_2D& visible_extent, double fraction)
{
    out = Point_2D(nan, nan);
    if (line.size() != 2)
        return;
    const Point_2D& p0 = line[0];
    const Point_2D& p1 = line[1];
    double f = fraction;
    if (display.rotation != 0) {
        double r = std::fmod(display.rotation, 360.0);
        if (r < 0)
            r += 360.0;
        // e is 0 at each quarter turn and 1 halfway between. A rotation of -30 becomes 330, then
        // 60, then 30 / 45 = 0.67, which moves a fraction of 0.1 to about 0.37.
        double e = std::fmod(r, 90.0);
        e = (e > 45.0 ? 90.0 - e : e) / 45.0;
        f = (1 - e) * fraction + e * 0.5;
    }
    if (display.wrap_around) {
        Point_2D screen(display.width * f, display.height * f);
        if (display.transform_valid)
            screen = display.screen_to_map.transform_xy(screen.x, screen.y);
        // The screen supplies the coordinate along the line and the line supplies the other: when
        // the ends differ in x, the label keeps p0's y.
        out = p0.x != p1.x ? Point_2D(screen.x, p0.y) : Point_2D(p0.x, screen.y);
        return;
    }
    Point_2D c0 = p0;
    Point_2D c1 = p1;
    // Clipping shortens the two copies in place, so the fraction below applies to the visible part
    // only.
    if (visible_extent.clip_line(c0, c1) == 0)
        return;
    out = Point_2D((1 - f) * c0.x + f * c1.x, (1 - f) * c0.y + f * c1.y);
}

} // namespace Vexa_runtimecore::Map_renderer
