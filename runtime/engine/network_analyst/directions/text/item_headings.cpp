/*
 * Computes planar headings from the end vertices of a geometry or an item, and sorts a turn angle
 * into a maneuver type. shape_heading takes its start and end vertices from the item_elements
 * helpers. Both heading functions use 0 for missing input, which is also the valid heading of due
 * north.
 */
#include "network_analyst/directions/text/item_headings.h"

#include "network_analyst/directions/config/Directions_enumerations.h"
#include "network_analyst/directions/evaluation/shape_headings.h"
#include "network_analyst/directions/text/item_elements.h"

#include "geometry/multi_vertex/Multi_path.h"

namespace Vexa_runtimecore::Network_analyst {

double geometry_heading(const Geometry::Geometry& geometry)
{
    const auto* vertices = dynamic_cast<const Geometry::Multi_vertex_geometry*>(&geometry);
    if (!vertices || vertices->get_point_count() < 2)
        return 0.0;
    return heading(vertices->get_xy(0), vertices->get_xy(vertices->get_point_count() - 1));
}

double shape_heading(Recognition_data& data, const Recognized_item& item)
{
    if (route_position(item.end) == route_position(item.begin) || first_real_element(data, item.begin.element) < 0)
        return 0.0;
    const std::int32_t begin = item.begin.element;
    const auto shape = element_shape(data, begin);
    const auto to = last_vertex(data, begin, last_element_ending(item, begin));
    if (!shape || !to)
        return 0.0;
    return heading(shape->get_xy(0), *to);
}

std::int32_t maneuver_type_from_turn_angle(double x)
{
    Maneuver_type type = Maneuver_type::vexaDMTUnknown;
    // The tests run in order and each relies on the ones before: 110 is a right turn, 110.5 sharp
    // right, 250 a left turn. A negative angle would pass this first test as straight, and NaN
    // fails them all and stays unknown.
    if (x <= 15 || x >= 345)
        type = Maneuver_type::vexaDMTStraight;
    else if (x <= 45)
        type = Maneuver_type::vexaDMTBearRight;
    else if (x <= 110)
        type = Maneuver_type::vexaDMTTurnRight;
    else if (x < 180)
        type = Maneuver_type::vexaDMTSharpRight;
    else if (x == 180)
        type = Maneuver_type::vexaDMTUTurn;
    else if (x < 250)
        type = Maneuver_type::vexaDMTSharpLeft;
    else if (x < 315)
        type = Maneuver_type::vexaDMTTurnLeft;
    else if (x < 345)
        type = Maneuver_type::vexaDMTBearLeft;
    return static_cast<std::int32_t>(type);
}

} // namespace Vexa_runtimecore::Network_analyst
