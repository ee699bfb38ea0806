#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <array>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_path;
class Polygon;
class Projection_transformation;
class Spatial_reference;

// Measures one polygon or envelope on the ellipsoid of its spatial
// reference's geographic system, along edges of one geodetic curve type
// (not shape preserving). Lives for one call.
class Geodetic_area_calculator
{
public:
    // A missing spatial reference or a local one throws Invalid_argument;
    // curve type 4 (shape preserving) is the caller's to dispatch and throws
    // Internal_error.
    Geodetic_area_calculator(
        std::shared_ptr<Spatial_reference> spatial_reference, int curve_type, Progress_tracker* progress_tracker);

    // 0 for empty geometries and those of dimension below 2. In square units
    // of the ellipsoid's axis: absolute for the geodesic family, signed by
    // ring orientation (holes negative) for loxodromes.
    double calculate(const Geometry& geometry);

    // The area of the polygon's rings in longitude and latitude (radians)
    // with its edges refined to the given depth past the tolerance: the area
    // of the polygon's image in an equal-area projection plus the sliver
    // between each projected curve and its chord.
    double area_at_level(const Multi_path& polygon, const std::shared_ptr<Spatial_reference>& radian_gcs, int level);

    // What the geodesic-family measures have cost so far: the refinement
    // levels evaluated, the curve midpoints they visited (each level all of
    // its own) and those of them that had to be solved (a level evaluated
    // together with the one before takes that one's midpoints again).
    int get_level_count() const { return level_count_; }
    long long get_midpoint_count() const { return midpoint_count_; }
    long long get_solved_midpoint_count() const { return solved_midpoint_count_; }

private:
    // A polygon's temporary equal-area system, its vertices projected into
    // it and their planar area.
    struct Equal_area_image
    {
        std::shared_ptr<Spatial_reference> equal_area;
        std::unique_ptr<Geometry> projected;
        double planar_area = 0.0;
    };

    double compute_polygon_area(const Polygon& polygon);
    std::shared_ptr<Geometry> into_pannable_range(std::shared_ptr<Geometry> work) const;
    std::shared_ptr<Geometry> into_geographic(const std::shared_ptr<Geometry>& work) const;
    double geodesic_family_area(Geometry& work);
    static Equal_area_image equal_area_image(
        const Multi_path& polygon, const std::shared_ptr<Spatial_reference>& radian_gcs);
    // The areas at first_level and, with level_count 2, at the level after.
    std::array<double, 2> refined_areas(
        const Multi_path& polygon, const Equal_area_image& image, int first_level, int level_count);

    double a_ = 1.0;
    double e2_ = 0.0;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    std::shared_ptr<Spatial_reference> gcs_;
    std::shared_ptr<Projection_transformation> transformation_;
    int curve_type_ = 0;
    Progress_tracker* progress_tracker_ = nullptr;
    int level_count_ = 0;
    long long midpoint_count_ = 0;
    long long solved_midpoint_count_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
