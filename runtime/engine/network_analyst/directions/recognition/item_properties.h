#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst::Item_property {

// The property keys of recognized items that the recognizers write.
inline constexpr std::int32_t toward_element = 2;
inline constexpr std::int32_t sequence_end = 3;
inline constexpr std::int32_t road_element = 4;
// The element where the item's maneuver ends (a turning arc's last element,
// an elevation run's).
inline constexpr std::int32_t destination_element = 10;
inline constexpr std::int32_t stop_index = 15;
inline constexpr std::int32_t stop_info = 16;
inline constexpr std::int32_t stop_side = 17;
inline constexpr std::int32_t category = 25;
inline constexpr std::int32_t department = 26;

} // namespace Vexa_runtimecore::Network_analyst::Item_property
