/*
 * Builds the outlines as lists of longitude and latitude points in radians and copies each list
 * into a new one-record array. The world shapes walk up the west meridian and down the east one.
 * The circle draws simple cases itself and otherwise takes its points from pe_horizon_cap,
 * trimming and ordering them into one ring. The conic outline is chosen by where the two parallels
 * lie, and its tests go from the special cases to the general one, so their order matters.
 */
#include "projection/projecting/pe_horizon_builders.h"

#include "projection/math/pe_closeness.h"
#include "projection/projecting/pe_horizon_generators.h"

#include <cmath>
#include <vector>

namespace {

// A quarter of a degree in radians; 1440 such steps make a full turn.
constexpr double quarter_degree = 0.004363323129985824;
// Just inside ±π, so that the outline does not sit on the seam.
constexpr double conic_edge = 3.141592651589793;
// About 2e-13 short of π, much closer to the seam than conic_edge, which stays 2e-9 short.
constexpr double conic_band_edge = 3.1415926535895933;

// Two doubles and nothing else, so that a vector of these can be read as a flat x, y array.
struct Point
{
    double x;
    double y;
};

pe_horizon* polygon(const std::vector<Point>& points)
{
    // Takes the address of the first point, so the list must not be empty.
    return pe_horizon_single(PE_HORIZON_POLYGON, 1, 0, &points[0].x, static_cast<int>(points.size()));
}

// A meridian at x from latitude `from` in `count` steps of `step` degrees
// (each computed from the start, not accumulated).
void meridian_run(std::vector<Point>& points, double x, double from, double step, int first, int last)
{
    for (int i = first; i <= last; ++i)
        points.push_back({ x, (from + i * step) * PE_DEGREE });
}

} // namespace

pe_horizon* pe_horizon_world_dense(double step_deg, double inset)
{
    // A step of 1 gives d = 178 and 397 points. The step should divide 178 evenly, or the long run
    // from -89 does not end on 89.
    const int d = static_cast<int>(178.0 / step_deg + 0.5);
    const double west = inset - PE_PI;
    const double east = PE_PI - inset;
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(2 * d + 41));
    points.push_back({ 0.0, -PE_PI2 });
    // The last degree before each pole is walked in tenths, here -89.9 to -89.1, and the pole
    // itself is a single point at longitude 0.
    meridian_run(points, west, -90.0, 0.1, 1, 9);
    meridian_run(points, west, -89.0, step_deg, 0, d);
    meridian_run(points, west, -89.0 + d * step_deg, 0.1, 1, 9);
    points.push_back({ 0.0, PE_PI2 });
    meridian_run(points, east, 90.0, -0.1, 1, 9);
    meridian_run(points, east, 89.0, -step_deg, 0, d);
    meridian_run(points, east, 89.0 - d * step_deg, -0.1, 1, 9);
    points.push_back({ 0.0, -PE_PI2 });
    return polygon(points);
}

pe_horizon* pe_horizon_world_banded(double step_deg, double fine_deg, double band_deg, double inset)
{
    // k counts the fine steps from a pole to the band edge and f the coarse ones from there to the
    // equator. Steps of 1 and 0.1 with a band of 80 give k = 100, f = 80 and 723 points.
    const int k = static_cast<int>((90.0 - band_deg) / fine_deg + 0.5);
    const int f = static_cast<int>(band_deg / step_deg + 0.5);
    const double west = inset - PE_PI;
    const double east = PE_PI - inset;
    const double low = -90.0 + k * fine_deg;
    const double high = 90.0 - k * fine_deg;
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(4 * (f + k) + 3));
    points.push_back({ west, -PE_PI2 });
    meridian_run(points, west, -90.0, fine_deg, 1, k);
    meridian_run(points, west, low, step_deg, 1, 2 * f);
    // Stops one step early because the pole follows as exactly π/2, free of the rounding in the
    // sum.
    meridian_run(points, west, low + 2 * f * step_deg, fine_deg, 1, k - 1);
    points.push_back({ west, PE_PI2 });
    points.push_back({ east, PE_PI2 });
    meridian_run(points, east, 90.0, -fine_deg, 1, k);
    meridian_run(points, east, high, -step_deg, 1, 2 * f);
    meridian_run(points, east, high - 2 * f * step_deg, -fine_deg, 1, k - 1);
    points.push_back({ east, -PE_PI2 });
    points.push_back({ west, -PE_PI2 });
    return polygon(points);
}

pe_horizon* pe_horizon_circle(double a, double lon0, double lat0, double radius, double step_deg)
{
    const int n = static_cast<int>(360.0 / step_deg + 0.5);
    const double step = step_deg * PE_DEGREE;
    std::vector<Point> points;
    if (pe_at_pole(lat0)) {
        // The parallel round the pole; its longitudes accumulate the step.
        const bool north = lat0 > 0.0;
        const double lat = north ? PE_PI2 - radius : radius - PE_PI2;
        double lon = north ? PE_PI : -PE_PI;
        for (int i = 0; i < n; ++i, lon += north ? -step : step)
            points.push_back({ lon, lat });
        points.push_back(points.front());
        return polygon(points);
    }
    // A hemisphere centred on the equator is bounded by the meridians 90 degrees either side of
    // lon0. They are drawn down the east and up the west, joined at the poles by points on lon0; a
    // step of 1 gives 361 points.
    if (pe_near_zero(lat0) && pe_near_equal(radius, PE_PI2)) {
        const int half = n / 2;
        points.push_back({ lon0, PE_PI2 });
        for (int i = 1; i < half; ++i)
            points.push_back({ lon0 + PE_PI2, PE_PI2 - i * step });
        points.push_back({ lon0, -PE_PI2 });
        for (int j = 1; half + j < n; ++j)
            points.push_back({ lon0 - PE_PI2, -PE_PI2 + j * step });
        points.push_back({ lon0, PE_PI2 });
        return polygon(points);
    }
    // An eccentricity of 0 makes the cap spherical. The cap must stay alive until the loop below
    // has copied its points.
    pe_horizon* cap = pe_horizon_cap(a, 0.0, lon0, lat0, radius, step_deg);
    if (cap == nullptr)
        return nullptr;
    const int count = cap->npoints;
    // A cap wider than a hemisphere comes back as the outside of its antipodal cap. Since polygon
    // marks every result inclusive, such a ring is walked backwards to turn its direction round.
    const bool inclusive = cap->inclusive > 0;
    const auto take = [&](int index) { points.push_back({ cap->points[2 * index], cap->points[2 * index + 1] }); };
    const double g = std::fabs(PE_PI2 - radius);
    bool close = true;
    int first = 0;
    int last = 0;
    // The cap touches a pole and holds two pole points plus a closing one. Only one pole point is
    // kept, the first going forwards or the second going backwards, and the ring is closed again
    // afterwards.
    if (pe_near_equal(std::fabs(lat0), g)) {
        first = inclusive ? 0 : count - 2;
        last = inclusive ? count - 3 : 1;
    } else if (std::fabs(lat0) < g) {
        first = inclusive ? 0 : count - 1;
        last = inclusive ? count - 1 : 0;
        close = false;
    } else {
        const int m = n - 3;
        first = inclusive ? 2 : m;
        last = inclusive ? m + 1 : 1;
    }
    for (int i = first; inclusive ? i <= last : i >= last; i += inclusive ? 1 : -1)
        take(i);
    if (close)
        points.push_back(points.front());
    pe_horizon_array_free(cap);
    return polygon(points);
}

pe_horizon* pe_horizon_conic(const double* values)
{
    const double p1 = values[3];
    const double p2 = values[4];
    std::vector<Point> points;
    // Both parallels at the same pole: the outline is just the opposite pole drawn as a line of
    // 1440 points and closed. This must come before the test for a single parallel at a pole,
    // which would match too.
    if (pe_near_equal(p1, p2) && pe_at_pole(p1)) {
        const double s = p1 > 0.0 ? 1.0 : -1.0;
        for (int k = 0; k < 1440; ++k)
            points.push_back({ (PE_PI - k * quarter_degree) * s, -s * PE_PI2 });
        points.push_back(points.front());
        return polygon(points);
    }
    // Parallels mirrored about the equator give a plain world envelope, or null when they are the
    // two poles.
    if (pe_near_equal(p1, -p2)) {
        if (pe_at_pole(p1) || pe_at_pole(p2))
            return nullptr;
        const double corners[] = { -conic_edge, -PE_PI2, conic_edge, PE_PI2 };
        return pe_horizon_single(PE_HORIZON_ENVELOPE, 1, 0, corners, 2);
    }
    // One parallel at a pole: the opposite pole is a line and the parallel's own pole a single
    // point at longitude 0, which makes a triangle in longitude and latitude.
    if (pe_at_pole(p1) || pe_at_pole(p2)) {
        const double at_pole = pe_at_pole(p1) ? p1 : p2;
        const double g = at_pole > 0.0 ? 1.0 : -1.0;
        const double h = -g * PE_PI2;
        points.push_back({ g * conic_edge, h });
        for (int k = 1; k <= 1439; ++k)
            points.push_back({ (PE_PI - k * quarter_degree) * g, h });
        points.push_back({ -g * conic_edge, h });
        points.push_back({ 0.0, g * PE_PI2 });
        points.push_back(points.front());
        return polygon(points);
    }
    // The parallel farther from the equator decides the side. For 30 and 60 degrees g is 1, so the
    // outline starts along the south pole and returns just below the north pole; for -60 and 30
    // all signs are flipped.
    const double larger = std::fabs(p1) > std::fabs(p2) ? p1 : p2;
    const double g = larger <= 0.0 ? -1.0 : 1.0;
    const double h = -g * PE_PI2;
    // 2e-6 radians short of the other pole.
    const double l = g * PE_PI2 - 2e-6 * g;
    points.push_back({ g * conic_band_edge, h });
    for (int i = 1; i <= 1439; ++i)
        points.push_back({ (PE_PI - i * quarter_degree) * g, h });
    points.push_back({ -g * conic_band_edge, h });
    points.push_back({ -g * conic_band_edge, l });
    for (int k = 1; k <= 1439; ++k)
        points.push_back({ (k * quarter_degree - PE_PI) * g, l });
    points.push_back({ g * conic_band_edge, l });
    points.push_back(points.front());
    return polygon(points);
}
