#pragma once

#include "geometry/model/Geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

// Each multipoint, polyline and polygon of the input turned about the centre
// of its envelope, as a copy; a point is passed on as it is (the same
// object), empty geometries, envelopes and every other kind are dropped.
class Operator_rotate_cursor final : public Geometry::Geometry_cursor
{
public:
    // Property index of the effect's angle.
    static constexpr int angle_property = 0;

    // Degrees, counter-clockwise.
    Operator_rotate_cursor(std::shared_ptr<Geometry::Geometry_cursor> input, double angle);

    std::shared_ptr<Geometry::Geometry> next() override;
    // The input's id of the geometry taken last.
    int get_geometry_id() override { return geometry_id_; }

private:
    std::shared_ptr<Geometry::Geometry> rotated(const Geometry::Geometry& geometry) const;

    std::shared_ptr<Geometry::Geometry_cursor> input_;
    int geometry_id_ = -1;
    double angle_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
