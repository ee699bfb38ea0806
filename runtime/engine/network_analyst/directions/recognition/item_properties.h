#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst::Item_property {

// The property keys of recognized items: the recognizers and the conflict
// rules write them, the instruction tokens read them. One key may serve
// items of different kinds, under a name for each.
// The side a fork's maneuver takes.
inline constexpr std::int32_t fork_side = 0;
inline constexpr std::int32_t toward_element = 2;
inline constexpr std::int32_t sequence_end = 3;
inline constexpr std::int32_t road_element = 4;
// The restriction a restriction item names.
inline constexpr std::int32_t restriction_name = 5;
// The element a fused item ends in, when its conflict rule names an origin;
// a double turn's second turn element.
inline constexpr std::int32_t fused_end = 6;
inline constexpr std::int32_t second_turn_element = 6;
// A door's transition and the last road element before it.
inline constexpr std::int32_t door_transition = 7;
inline constexpr std::int32_t last_road_element = 13;
// An elevation run's road class and course.
inline constexpr std::int32_t road_class = 8;
inline constexpr std::int32_t elevation_course = 12;
// The element where the item's maneuver ends (a turning arc's last element,
// an elevation run's).
inline constexpr std::int32_t destination_element = 10;
// The keyed second string of an item's instruction.
inline constexpr std::int32_t second_string = 14;
inline constexpr std::int32_t stop_index = 15;
inline constexpr std::int32_t stop_info = 16;
inline constexpr std::int32_t stop_side = 17;
// The item's heading.
inline constexpr std::int32_t azimuth = 18;
// Where a conflict rule restricted the item from.
inline constexpr std::int32_t restricted_from = 19;
// The turn angle of an item merged into this one (a double turn's second
// turn).
inline constexpr std::int32_t merged_turn = 20;
// A landmark event: its corner or side, the landmark's id, table and name.
inline constexpr std::int32_t landmark_place = 21;
inline constexpr std::int32_t landmark_id = 22;
inline constexpr std::int32_t landmark_table = 23;
inline constexpr std::int32_t landmark_name = 24;
inline constexpr std::int32_t category = 25;
inline constexpr std::int32_t department = 26;

} // namespace Vexa_runtimecore::Network_analyst::Item_property
