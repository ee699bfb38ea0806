#pragma once

#include "geometry/model/Geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

// A copy of each non-empty polyline of the input, its paths reversed when
// asked (curves with them); everything else is dropped.
class Operator_reverse_cursor final : public Geometry::Geometry_cursor
{
public:
    // Property index of the effect's flag.
    static constexpr int reverse_property = 0;

    Operator_reverse_cursor(std::shared_ptr<Geometry::Geometry_cursor> input, bool reverse);

    std::shared_ptr<Geometry::Geometry> next() override;
    // The input's id of the geometry taken last.
    int get_geometry_id() override { return geometry_id_; }

private:
    std::shared_ptr<Geometry::Geometry_cursor> input_;
    int geometry_id_ = -1;
    bool reverse_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
