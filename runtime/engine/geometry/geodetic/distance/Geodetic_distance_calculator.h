#pragma once

#include "geometry/geodetic/geodesic_computations/curve_solvers.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_point;
class Projection_transformation;
class Spatial_reference;

// The nearest pair of two point sets for one call of the geodetic distance
// operator: both sets are taken to longitude and latitude of the
// reference's geographic system, then every point of the larger set is
// measured against every point of the smaller, skipping the rows that the
// smaller set's box proves too far.
class Geodetic_distance_calculator
{
public:
    Geodetic_distance_calculator(const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type);

    // NaN unless both geometries are non-empty point sets after the move
    // into geographic coordinates.
    double calculate(const Geometry& geometry1, const Geometry& geometry2);

    // Rows of the last calculation skipped by the box bound.
    std::int64_t get_skipped_rows() const { return skipped_rows_; }

private:
    std::shared_ptr<Geometry> to_geographic(const Geometry& geometry);
    double curve_distance(double lon1, double lat1, double lon2, double lat2) const;
    double nearest_pair(const Multi_point& outer, const Multi_point& inner);

    double a_ = 1.0;
    double e2_ = 0.0;
    double factor_ = 1.0;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    std::shared_ptr<Spatial_reference> gcs_;
    std::shared_ptr<Projection_transformation> to_gcs_;
    Inverse_solver inverse_;
    std::int64_t skipped_rows_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
