#pragma once

#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/evaluation/Recognized_item.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

// The headings reported for maneuvers and the maneuver type a turn angle
// stands for. Headings are degrees clockwise from north in [0, 360) over
// planar coordinates.
namespace Vexa_runtimecore::Network_analyst {

// From the first to the last vertex; 0 for a point, an empty geometry or
// coinciding ends.
double geometry_heading(const Geometry::Geometry& geometry);

// From the first vertex of the item's begin element to the last vertex of
// the last element it covers; 0 for an item of no extent, one on no edge or
// a begin element without a shape.
double shape_heading(Recognition_data& data, const Recognized_item& item);

// Straight within 15 degrees of ahead, bear, turn and sharp to either side,
// a U-turn at exactly 180; 0 for an angle that is no number.
std::int32_t maneuver_type_from_turn_angle(double degrees);

} // namespace Vexa_runtimecore::Network_analyst
