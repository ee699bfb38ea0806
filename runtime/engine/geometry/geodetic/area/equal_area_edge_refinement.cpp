/*
 * Corrects the planar area of a projected polygon for the bend of its edges. The constructor
 * prepares the projection and the solvers, areas() walks the ring edges, and refine_edge() solves
 * the inverse problem once per edge, then feeds curve midpoints to bisect_edge, which adds slivers
 * to one sum per level. The sums live in the object and are not cleared by areas(), so one object
 * measures one polygon.
 */
#include "geometry/geodetic/area/equal_area_edge_refinement.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/projecting/helpers/coordinate_system_parts.h"

#include "projection/curves/Geodesic_direct_line.h"

#include <cmath>
#include <optional>

namespace Vexa_runtimecore::Geometry {

namespace {

// Projected edges shorter than this (metres) bend too little to matter.
constexpr double shortest_refined_edge = 50.0;
// Each halving shrinks the triangle about eightfold, so real data never
// nears this depth; at the bound an interval is accepted as it stands.
constexpr std::size_t max_intervals = 40;
constexpr long long progress_interval = 1000;
// The curve types whose midpoints go through the direct solver one by one; any other value takes
// the geodesic line.
constexpr int loxodrome = 1;
constexpr int great_elliptic = 2;
constexpr int normal_section = 3;

// Pulls a latitude beyond a pole back onto it, so that the solvers start from values within a
// quarter turn of the equator.
double clamp_latitude(double lat)
{
    return std::fmax(-half_pi, std::fmin(half_pi, lat));
}

} // namespace

// The tolerance is a share of the area plus a floor: 1e12 square metres allow a triangle of about
// 100, and a planar area of zero still leaves 1e-6.
Equal_area_edge_refinement::Equal_area_edge_refinement(std::shared_ptr<Spatial_reference> equal_area,
    Ellipsoid ellipsoid, int curve_type, int first_level, int level_count, double planar_area,
    Progress_tracker* progress_tracker)
    : equal_area_(std::move(equal_area))
    , ellipsoid_(ellipsoid)
    , inverse_(inverse_solver_for(curve_type))
    , direct_(direct_solver_for(curve_type))
    , along_geodesic_(curve_type != loxodrome && curve_type != great_elliptic && curve_type != normal_section)
    , first_level_(first_level)
    , level_count_(level_count)
    , planar_area_(planar_area)
    , tolerance_(std::fabs(planar_area) * 1e-10 + 1e-6)
    , progress_tracker_(progress_tracker)
{
    // The level count bounds the indexes into sums_ and the result, which have max_levels entries.
    if (level_count < 1 || level_count > max_levels)
        throw_internal_error("release assert");
    // Reads the member because the parameter has been moved from and is null by now.
    pe_projcs* projcs = projected_system(*equal_area_);
    if (projcs == nullptr || pe_projcs_forward_prepare(projcs, &projection_) <= 0)
        throw_invalid_argument();
    // bisect_edge pushes only while the stack holds fewer than max_intervals, so with this room no
    // push reallocates.
    stack_.reserve(max_intervals);
}

std::array<double, Equal_area_edge_refinement::max_levels> Equal_area_edge_refinement::areas(
    const Multi_path& geographic, const Multi_path& projected)
{
    // Vertex indexes come from the geographic polygon and are used on both, so the two must match
    // path by path and vertex by vertex.
    for (int path = 0; path < geographic.get_path_count(); ++path) {
        const int start = geographic.get_path_start(path);
        const int end = geographic.get_path_end(path);
        if (end <= start)
            continue;
        // Starting from the last vertex covers the closing edge: a ring of vertices 0 to 3 gives
        // 3-0, 0-1, 1-2, 2-3.
        int previous = end - 1;
        for (int i = start; i < end; ++i) {
            refine_edge(
                geographic.get_xy(previous), geographic.get_xy(i), projected.get_xy(previous), projected.get_xy(i));
            previous = i;
        }
    }
    // Slivers carry the same sign convention as the planar area, so they are added before the sign
    // is dropped. With one level the second entry stays 0.
    std::array<double, max_levels> result {};
    for (int k = 0; k < level_count_; ++k)
        result[std::size_t(k)] = std::fabs(planar_area_ + sums_[std::size_t(k)].get());
    return result;
}

void Equal_area_edge_refinement::refine_edge(Point_2D g0, Point_2D g1, Point_2D p0, Point_2D p1)
{
    g0.y = clamp_latitude(g0.y);
    g1.y = clamp_latitude(g1.y);
    // A skipped edge counts as its chord, which the planar area already includes.
    if (std::hypot(p1.x - p0.x, p1.y - p0.y) < shortest_refined_edge || (g0.y == 0.0 && g1.y == 0.0))
        return;
    double distance = 0.0;
    double azimuth = 0.0;
    // The length and starting azimuth turn parameter t into the curve point at t * distance from
    // g0.
    inverse_(ellipsoid_.a, ellipsoid_.e2, g0.x, g0.y, g1.x, g1.y, &distance, &azimuth, nullptr);
    std::optional<Geodesic_direct_line> line;
    if (along_geodesic_)
        line.emplace(ellipsoid_.a, ellipsoid_.e2, g0.x, g0.y, azimuth);

    const auto solve = [&](double t) {
        ++solved_;
        double lon = 0.0;
        double lat = 0.0;
        if (line)
            line->position(t * distance, &lon, &lat);
        else
            direct_(ellipsoid_.a, ellipsoid_.e2, g0.x, g0.y, t * distance, azimuth, &lon, &lat);
        return project(lon, lat);
    };
    // Counts reused midpoints as well as solved ones, across all edges, and reports at the first
    // and then at every thousandth after it.
    const auto evaluated = [&] {
        if (midpoints_++ % progress_interval == 0)
            report_progress(progress_tracker_);
    };
    // A level's walk visits every midpoint of the level before in the same
    // order (a deeper level halves wherever the shallower one did, and
    // more), so the deeper walk takes them from the shallower one's list
    // and solves only those in between.
    solved_midpoints_.clear();
    // Take first level 0, two levels and triangles below the tolerance but not zero. The first
    // walk visits 0.5; the second visits 0.5, 0.25 and 0.75 and solves just the last two, so four
    // midpoints are counted and three solved.
    for (int k = 0; k < level_count_; ++k) {
        const bool last = k + 1 == level_count_;
        std::size_t next = 0;
        bisect_edge(
            p0, p1, first_level_ + k, tolerance_, max_intervals, stack_, sums_[std::size_t(k)],
            [&](double t) {
                // Exact comparison works because both walks halve the same interval from 0 to 1
                // with the same arithmetic, giving identical parameters.
                if (k > 0 && next < solved_midpoints_.size() && solved_midpoints_[next].t == t)
                    return solved_midpoints_[next++].point;
                const Point_2D m = solve(t);
                // No walk follows the last level, so its midpoints are not kept; the list
                // therefore never grows while it is being read.
                if (!last)
                    solved_midpoints_.push_back({ t, m });
                return m;
            },
            evaluated);
    }
}

Point_2D Equal_area_edge_refinement::project(double lon, double lat) const
{
    // The prepared projection overwrites the pair in place: longitude and latitude in radians go
    // in, projected x and y come out.
    double point[2] = { lon, lat };
    pe_projcs_forward_prepared(projection_, 1, point);
    return { point[0], point[1] };
}

} // namespace Vexa_runtimecore::Geometry
