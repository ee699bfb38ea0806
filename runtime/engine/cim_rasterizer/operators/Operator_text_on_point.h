#pragma once

#include "cim_rasterizer/operators/Carto_operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
struct Envelope_2D;
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Cim_rasterizer {

class Text_placement;
class Text_transformation_cursor;

// Places text beside or on points, around the reference box of its markers.
class Operator_text_on_point final : public Carto_operator
{
public:
    static constexpr std::int32_t type = 200;

    std::int32_t get_type() const override { return type; }
    std::shared_ptr<Text_transformation_cursor> create_cursor(const std::shared_ptr<Geometry::Geometry>& geometry,
        const Text_placement& placement, const Geometry::Envelope_2D& reference_box) const;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
