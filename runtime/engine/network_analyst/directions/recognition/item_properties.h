#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst::Item_property {

// The property keys of recognized items that the recognizers write.
inline constexpr std::int32_t toward_element = 2;
inline constexpr std::int32_t sequence_end = 3;
inline constexpr std::int32_t road_element = 4;
// The element a fused item ends in, when its conflict rule names an origin.
inline constexpr std::int32_t fused_end = 6;
// The element where the item's maneuver ends (a turning arc's last element,
// an elevation run's).
inline constexpr std::int32_t destination_element = 10;
// The keyed second string of an item's instruction.
inline constexpr std::int32_t second_string = 14;
inline constexpr std::int32_t stop_index = 15;
inline constexpr std::int32_t stop_info = 16;
inline constexpr std::int32_t stop_side = 17;
// Where a conflict rule restricted the item from.
inline constexpr std::int32_t restricted_from = 19;
// The turn angle of an item merged into this one.
inline constexpr std::int32_t merged_turn = 20;
// A landmark event: its corner or side, the landmark's id, table and name.
inline constexpr std::int32_t landmark_place = 21;
inline constexpr std::int32_t landmark_id = 22;
inline constexpr std::int32_t landmark_table = 23;
inline constexpr std::int32_t landmark_name = 24;
inline constexpr std::int32_t category = 25;
inline constexpr std::int32_t department = 26;

} // namespace Vexa_runtimecore::Network_analyst::Item_property
