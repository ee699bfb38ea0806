#pragma once

#include "cim_rasterizer/operators/Path_geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

class Geometric_effect;

// Each path of a polyline as the straight line from its first to its last
// vertex with a slanted step of the jog's length part-way along. The slant
// is measured from the map's axes, and its side flips with every path.
class Operator_jog_cursor final : public Path_geometry_cursor
{
public:
    // Property indexes of the effect.
    static constexpr int length_property = 0;
    static constexpr int angle_property = 1;
    static constexpr int position_property = 2;

    // The part of the way the jog may sit at, in percent.
    static constexpr double min_position = 20;
    static constexpr double max_position = 80;

    Operator_jog_cursor(std::shared_ptr<Geometry::Geometry_cursor> input, const Geometric_effect& effect, double scale);

private:
    std::shared_ptr<Geometry::Geometry> process_path(
        const std::shared_ptr<Geometry::Multi_path>& geometry, int path_index) override;

    double length_;
    double angle_;
    double position_;
    bool flip_ = false;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
