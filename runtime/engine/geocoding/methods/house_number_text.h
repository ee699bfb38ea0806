#pragma once

#include "geocoding/methods/House_number.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geocoding {

// A digit run of more digits fails the parse, so every value fits 32 bits.
inline constexpr std::size_t max_house_digits = 9;

// Parses a house number text (12, 12A, 12-14, 4.5, 12 1/2, ½). The text is
// changed as the number is shown afterwards: letters of the groups upper
// case, trailing white space removed, a leading '-' made '0'.
bool parse_house_number(std::u16string& text, House_number& number);
// The fraction (a digit run, '/', a digit run, or a vulgar fraction) and the
// suffix letter that may close the text.
bool parse_house_fraction(std::u16string_view text, House_number& number);
// A digit group's leading number, else the code of the group's first character.
std::uint32_t group_value(const House_number_group& group);

// How far the two ends of a range agree: the matched group count k and a
// score multiplier m (penalty per missing group, or -1 for the ratio rule).
bool compare_range_ends(const House_number& from, const House_number& to, std::int32_t parity, double penalty,
    std::int32_t& matched, double& multiplier);

// Whether the two ends carry no number: neither has a group, or each is the
// single digit group 0.
bool range_carries_no_number(const House_number& from, const House_number& to);

// A range as a common prefix, the varying values and a common suffix; kind 1
// when a letter varies, 2 when digits do.
bool split_house_range(std::u16string from_text, std::u16string to_text, std::uint32_t& from_value,
    std::uint32_t& to_value, std::u16string& prefix, std::u16string& suffix, std::int32_t& kind);

} // namespace Vexa_runtimecore::Geocoding
