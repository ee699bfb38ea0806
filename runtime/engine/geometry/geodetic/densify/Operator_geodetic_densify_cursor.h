#pragma once

#include "geometry/construction/geodesic/Geodetic_input_cursor.h"

namespace Vexa_runtimecore::Geometry {

// Densifies the input's geometries along a geodetic curve one per next():
// 0 geodesic, 1 loxodrome, 2 great elliptic arc, 3 normal section, 4 shape
// preserving (the only one that takes a maximum deviation). Shared by the
// geodetic and the shape-preserving densify operators. Points, multipoints
// and empty geometries come back themselves, envelopes as polygons.
class Operator_geodetic_densify_cursor final : public Geodetic_input_cursor
{
public:
    // Checks, in this order, before any input is read: a positive max_angle,
    // then a positive max_deviation with a curve other than shape preserving,
    // throw Not_implemented; a missing or local spatial reference, then
    // neither a positive max_segment_length nor a positive max_deviation (NaN
    // counts as not positive), throw Invalid_argument. The tracker is copied.
    Operator_geodetic_densify_cursor(std::shared_ptr<Geometry_cursor> input,
        std::shared_ptr<Spatial_reference> spatial_reference, int curve_type, Progress_tracker* progress_tracker,
        double max_segment_length, double max_deviation, double max_angle);

private:
    std::shared_ptr<Geometry> process(const std::shared_ptr<Geometry>& geometry) override;

    double max_segment_length_;
    double max_deviation_;
};

} // namespace Vexa_runtimecore::Geometry
