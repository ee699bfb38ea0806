#pragma once

#include "network_analyst/directions/config/Directions_enumerations.h"
#include "network_analyst/directions/evaluation/Evaluator_base.h"
#include "network_analyst/directions/evaluation/Recognized_item.h"

#include <cstdint>
#include <ctime>
#include <locale>
#include <string>
#include <string_view>

// What the tokens share to print clock times, distances and sums over
// route elements. Nothing here reads the process locale: clock times follow
// the locale they are given, numbers the classic one.
namespace Vexa_runtimecore::Network_analyst {

// A UTC time of day in the locale's own form ("%x %X" with the date, "%X"
// without), its seconds left out. The empty text for a time less than a
// second from 0, for the time-window sentinels INT64_MIN and INT64_MAX and
// for a time the calendar cannot hold.
std::string format_time_of_day(std::int64_t ms, const std::locale& locale, bool with_date);

// The pattern rendered through the locale's time facet, with the seconds
// and the colon before them removed wherever the locale puts them; a
// locale whose seconds follow no colon keeps them.
std::string format_time_without_seconds(const std::tm& time, const std::locale& locale, std::string_view pattern);

// One decimal where the value rounds to a fraction of a tenth, none where
// it rounds to a whole number: 2.94 "2.9", 2.96 "3", 0.04 "0", 0.15 "0.1"
// (the value itself is printed, and lies just below 0.15). A point, never
// a comma, and no grouping.
std::string format_distance_number(double value);

// The directions unit of a requested length unit: 0 Foot, 1 Mile, 2 Meter,
// 3 Kilometer; Yard, which no conversion takes, for any other code.
Directions_unit directions_unit_of_length_units(std::int32_t length_unit);

// The named evaluator's double_value at first_element and at every element
// after it before trunc(end.element + end.offset); the first element always
// counts. A name the table lacks is a Common::Out_of_range_exception.
double sum_element_values(
    const std::string& evaluator_name, Recognition_data& data, std::int32_t first_element, const Route_position& end);
double sum_all_element_values(const std::string& evaluator_name, Recognition_data& data, std::int32_t element_count);

} // namespace Vexa_runtimecore::Network_analyst
