#pragma once

#include "geometry/model/Shared_callback_ref.h"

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

private:
    double compute_polygon_area(const Polygon& polygon);
    std::shared_ptr<Geometry> into_pannable_range(std::shared_ptr<Geometry> work) const;
    std::shared_ptr<Geometry> into_geographic(const std::shared_ptr<Geometry>& work) const;
    double geodesic_family_area(Geometry& work);

    double a_ = 1.0;
    double e2_ = 0.0;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    std::shared_ptr<Spatial_reference> gcs_;
    std::shared_ptr<Projection_transformation> transformation_;
    int curve_type_ = 0;
    Progress_tracker* progress_tracker_ = nullptr;
};

} // namespace Vexa_runtimecore::Geometry
