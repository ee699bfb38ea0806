#pragma once

#include "support/Street_data_generator.h"
#include "support/reference_locator_writer.h"

// Street records as reference records: Prefix, Street (coded, with its
// words), Type (coded, with its spellings standardised), the four house
// number fields, City (coded, with its words) and Postal (a number); the
// level-2 dictionary of street and city. Positions are those of
// `Street_field`.
enum Street_field : std::uint32_t {
    street_prefix,
    street_name,
    street_type,
    street_left_from,
    street_left_to,
    street_right_from,
    street_right_to,
    street_city,
    street_postal,
};

Reference_table street_reference_table(const std::vector<Street_record>& records);

// Grid units of a ten-thousandth of a degree, 64 shapes to a block.
Reference_locator_options street_locator_options();

// A generated street locator of `count` records in the test's temporary
// folder (or, with `folder`, in that folder); its path.
std::string write_street_locator(
    std::uint32_t count, std::uint32_t seed, const std::string& file_name, const std::string& folder = {});
