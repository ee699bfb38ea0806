#pragma once

#include "network_analyst/directions/config/Directions_language_resources.h"
#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/evaluation/Recognized_item.h"
#include "network_analyst/directions/text/Directions_item.h"
#include "network_analyst/directions/text/Template_parser.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// What the text builder needs of the leg's item geometry: the polyline or
// point of a maneuver, the point of an event, the heading of a maneuver
// (of its polyline when it has one, else of the route shapes) and the
// maneuver type of a turn angle.
struct Item_geometry_access
{
    using Geometry_handle = std::shared_ptr<Geometry::Geometry>;

    std::function<Geometry_handle(const Recognized_item&)> item_polyline;
    std::function<Geometry_handle(const Recognized_item&)> event_point;
    std::function<double(const Recognized_item&, const Geometry_handle& polyline)> heading;
    std::function<std::int32_t(double turn_angle)> maneuver_type_from_turn_angle;
};

// The units a leg's texts are written in.
struct Directions_units
{
    // 0 feet, 1 miles, 2 meters, 3 kilometers.
    std::int32_t length_unit = 1;
    // Network attribute units of the time attribute (7 minutes, 8 hours;
    // 0 none) and of the lengths.
    std::int32_t time_units = 7;
    std::int32_t network_length_units = 2;
    bool use_time = true;
};

// Turns the recognized items of a leg into directions items with their
// numbers, geometry and strings, the events attached to their maneuvers.
class Directions_text_builder
{
public:
    // A length counts only above it (a millimetre in miles).
    static constexpr double length_epsilon = 6.215040397762585e-7;
    static constexpr double u_turn_angle = 180.0;

    // A new template parser and string maps for the pair; both outlive the
    // builder or the next reset.
    void reset(const Directions_style_config& style, const Directions_language_resources& language);

    // items in route order (element lists in order, each list in order).
    // An event before the leg's first maneuver goes with the next maneuver,
    // and is dropped when none follows. Template, token and unit failures
    // propagate.
    std::vector<Directions_item> build(Recognition_data& data, const std::vector<Recognized_item*>& items,
        const Directions_units& units, const Item_geometry_access& geometry);

    // Null before the first reset.
    const Template_parser* parser() const noexcept { return parser_.get(); }
    const std::map<std::int32_t, std::string>& maneuver_string_ids() const noexcept { return maneuver_ids_; }
    const std::map<std::int32_t, std::string>& stop_string_ids() const noexcept { return stop_ids_; }

private:
    struct Leg;

    Directions_item maneuver_item(Leg& leg, Recognized_item& item);
    Directions_event event(Leg& leg, Recognized_item& item);
    // Appends the text of the map's string when it is generated with text.
    void add_mapped(Leg& leg, Recognized_item& item, const std::map<std::int32_t, std::string>& ids, std::int32_t type,
        std::vector<Directions_string>& strings);

    std::unique_ptr<Template_parser> parser_;
    std::map<std::int32_t, std::string> maneuver_ids_;
    std::map<std::int32_t, std::string> stop_ids_;
};

} // namespace Vexa_runtimecore::Network_analyst
