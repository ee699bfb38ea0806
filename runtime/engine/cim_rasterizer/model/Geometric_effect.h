#pragma once

#include "cim_rasterizer/model/Property_set.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry_cursor;
}

namespace Vexa_runtimecore::Cim_rasterizer {

// Reshapes the geometry before a symbol or a layer draws it. Codes 17, 21 to
// 23 and 26 to 29 have no name and are carried as read.
class Geometric_effect final : public Property_set
{
public:
    enum Kind : int {
        add_control_points = 10,
        arrow = 11,
        buffer = 12,
        cut_curve = 13,
        dashes = 14,
        donut = 15,
        enclosing_polygon = 16,
        jog = 18,
        move = 19,
        offset = 20,
        reverse = 24,
        rotate = 25,
        tapered_polygon = 30,
        wave = 31,
    };

    static std::shared_ptr<Geometric_effect> create() { return std::make_shared<Geometric_effect>(); }

    std::unique_ptr<Property_set> new_instance() const override { return std::make_unique<Geometric_effect>(); }
    std::unique_ptr<Geometric_effect> clone() const { return clone_as(*this); }

    // The cursor of the kind's carto operator over `input`, its distances
    // multiplied by `length_factor` (geometry units per point); `input`
    // itself for a kind without operator, which leaves the geometry as it is.
    // Defined in operators/cursor_creation.cpp, beside the factory it asks.
    std::shared_ptr<Geometry::Geometry_cursor> apply(
        std::shared_ptr<Geometry::Geometry_cursor> input, double length_factor) const;
    // How far the effect can move drawing beyond the geometry, in points.
    double extent_growth() const;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
