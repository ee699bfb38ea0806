/*
 * Declares the operator that creates text cursors for areas. The geometry, placement and cursor
 * types are only forward declared, which is enough for the references and shared pointers used
 * here.
 */
#pragma once

#include "cim_rasterizer/operators/Carto_operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Cim_rasterizer {

class Text_placement;
class Text_transformation_cursor;

// Places text in or around areas.
class Operator_text_on_area final : public Carto_operator
{
public:
    static constexpr std::int32_t type = 202;

    std::int32_t get_type() const override { return type; }
    // Takes no reference box: the position follows from the area's envelope and the placement.
    std::shared_ptr<Text_transformation_cursor> create_cursor(
        const std::shared_ptr<Geometry::Geometry>& geometry, const Text_placement& placement) const;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
