#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/geodetic/area/edge_bisection.h"
#include "geometry/geodetic/geodesic_computations/curve_solvers.h"
#include "geometry/math/Compensated_sum.h"
#include "geometry/model/Shared_callback_ref.h"
#include "projection/projecting/pe_projcs_points.h"

#include <array>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Multi_path;
class Spatial_reference;

// The sliver between each edge's curve and its chord in an equal-area
// projection, found by inserting midpoints of the curve (direct problem)
// while the triangle a midpoint adds is above the tolerance, and a given
// number of halvings further (the level) while it is not zero. One or two
// consecutive levels are measured in one walk over the edges.
class Equal_area_edge_refinement
{
public:
    static constexpr int max_levels = 2;

    // planar_area: the area of the projected polygon in the engine's ring
    // convention (clockwise positive). level_count: 1 or 2, the levels
    // first_level and first_level + 1.
    Equal_area_edge_refinement(std::shared_ptr<Spatial_reference> equal_area, Ellipsoid ellipsoid, int curve_type,
        int first_level, int level_count, double planar_area, Progress_tracker* progress_tracker);

    // |planar area + slivers| over the rings of geographic (radians) and of
    // projected, the same polygon before and after projecting, at each
    // level in turn.
    std::array<double, max_levels> areas(const Multi_path& geographic, const Multi_path& projected);

    // The midpoints the levels visited, each level counting its own, and
    // those that had to be solved: a deeper level visits again every
    // midpoint of the shallower one.
    long long get_midpoint_count() const { return midpoints_; }
    long long get_solved_count() const { return solved_; }

private:
    // A midpoint of the shallower level's walk along the current edge, in
    // the order it was visited.
    struct Solved_midpoint
    {
        double t;
        Point_2D point;
    };

    void refine_edge(Point_2D g0, Point_2D g1, Point_2D p0, Point_2D p1);
    Point_2D project(double lon, double lat) const;

    std::shared_ptr<Spatial_reference> equal_area_;
    // Gathered once: every midpoint is projected on its own, as the next
    // one depends on its triangle.
    pe_projcs_forward_context projection_;
    Ellipsoid ellipsoid_;
    Inverse_solver inverse_;
    Direct_solver direct_;
    // Geodesic midpoints come from one direct line per edge (the same
    // positions as the direct problem, with the start's terms worked out
    // once); the other curve types solve each midpoint on its own.
    bool along_geodesic_;
    int first_level_;
    int level_count_;
    double planar_area_;
    double tolerance_;
    Progress_tracker* progress_tracker_;
    long long midpoints_ = 0;
    long long solved_ = 0;
    std::vector<Bisection_end> stack_;
    std::vector<Solved_midpoint> solved_midpoints_;
    // Compensated (Kahan) sums of the slivers, one per level: many tiny
    // triangles are added to a planar area many orders of magnitude larger.
    std::array<Compensated_sum, max_levels> sums_;
};

} // namespace Vexa_runtimecore::Geometry
