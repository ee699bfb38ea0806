#pragma once

#include "support/Street_data_generator.h"
#include "support/reference_locator_writer.h"

// Street records as reference records, one for each side of a segment (the
// left side's first, then the right's, on the segment's shape): Prefix,
// Street (coded, with its words), Type (coded, with its spellings
// standardised), the side's range From and To, Side ("L" or "R"), City
// (coded, with its words) and Postal (a number); the level-2 dictionary of
// street and city. Positions are those of `Street_field`.
enum Street_field : std::uint32_t {
    street_prefix,
    street_name,
    street_type,
    street_from,
    street_to,
    street_side,
    street_city,
    street_postal,
};

// The reference record of each side of a street record: record r's left
// side is row 2r, its right side row 2r + 1.
constexpr std::uint32_t street_row(std::uint32_t record, bool right)
{
    return 2 * record + (right ? 1 : 0);
}
constexpr std::size_t street_record_of(std::int32_t row)
{
    return static_cast<std::size_t>(row) / 2;
}

Reference_table street_reference_table(const std::vector<Street_record>& records);

// Grid units of a ten-thousandth of a degree, 64 shapes to a block.
Reference_locator_options street_locator_options();

// A generated street locator of `count` records in the test's temporary
// folder (or, with `folder`, in that folder); its path.
std::string write_street_locator(
    std::uint32_t count, std::uint32_t seed, const std::string& file_name, const std::string& folder = {});
