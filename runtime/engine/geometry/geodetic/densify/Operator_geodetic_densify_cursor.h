#pragma once

#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// Densifies the input's geometries along a geodetic curve one per next():
// 0 geodesic, 1 loxodrome, 2 great elliptic arc, 3 normal section, 4 shape
// preserving (the only one that takes a maximum deviation). Shared by the
// geodetic and the shape-preserving densify operators.
class Operator_geodetic_densify_cursor final : public Geometry_cursor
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

    // The next input geometry densified (points, multipoints and empty
    // geometries come back themselves, envelopes as polygons); null at the
    // end of the input, which is asked again on every later call.
    std::shared_ptr<Geometry> next() override;
    // The input's id of the geometry last densified.
    int get_geometry_id() override { return geometry_id_; }

private:
    std::shared_ptr<Geometry_cursor> input_;
    std::shared_ptr<Spatial_reference> spatial_reference_;
    int curve_type_;
    double max_segment_length_;
    double max_deviation_;
    Progress_tracker progress_tracker_;
    int geometry_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
