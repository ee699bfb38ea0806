/*
 * Declares the concrete geodesic buffer operator, whose single-geometry execute goes through its
 * cursor execute, so that both share one choice between separate and merged buffers.
 */
#pragma once

#include "geometry/topology_operators/buffer/Operator_geodesic_buffer.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's geodesic buffer operator over the geodesic buffer body of
// construction.
class Operator_geodesic_buffer_local final : public Operator_geodesic_buffer
{
public:
    explicit Operator_geodesic_buffer_local(Operator_factory* factory);

    Operator_type get_type() const override;
    // A null geometry throws before a cursor is made; otherwise the first result of a one-geometry
    // cursor is returned.
    std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type, double distance,
        double max_deviation, bool merge, Progress_tracker* progress_tracker) const override;
    // A null input throws. The cursor is moved from, and distances pair with geometries in order.
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> input,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
        const std::vector<double>& distances, double max_deviation, bool flag, bool merge,
        Progress_tracker* progress_tracker) const override;
};

} // namespace Vexa_runtimecore::Geometry
