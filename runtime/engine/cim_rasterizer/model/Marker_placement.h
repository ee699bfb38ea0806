#pragma once

#include "cim_rasterizer/model/Property_set.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

namespace Vexa_runtimecore::Cim_rasterizer {

class Transformation_cursor;

// Where a marker layer sets its markers along or inside the geometry. Codes
// 108 to 110 have no name and are carried as read.
class Marker_placement final : public Property_set
{
public:
    enum Kind : int {
        along_line_same_size = 100,
        at_extremities = 101,
        decorations = 102,
        inside_polygon = 103,
        on_line = 104,
        on_point = 105,
        on_vertices = 106,
        polygon_center = 107,
    };

    std::unique_ptr<Property_set> new_instance() const override { return std::make_unique<Marker_placement>(); }
    std::unique_ptr<Marker_placement> clone() const { return clone_as(*this); }

    // The marker positions on `geometry` from the kind's carto operator, its
    // lengths multiplied by `length_factor`; none for a kind without one.
    // Defined in operators/cursor_creation.cpp, beside the factory it asks.
    std::shared_ptr<Transformation_cursor> create_cursor(
        std::shared_ptr<Geometry::Geometry> geometry, double length_factor) const;
    // How far the placed markers can reach beyond the geometry, in points.
    double extent_growth() const;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
