#pragma once

#include "support/geometry_storage_writer.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// One street segment between two crossings: a reference record as a street
// locator holds it. House numbers are texts: "12A", and "0" on a side
// without addresses.
struct Street_record
{
    std::u16string prefix; // "N", "SW" or empty
    std::u16string name;
    std::u16string type; // one of a street type's spellings, or empty
    std::u16string left_from, left_to, right_from, right_to;
    std::u16string city;
    std::u16string postal_code;
    std::vector<Grid_point> line;
};

// Street grids of cities, one after another, in the order of a grid walk as a
// locator stores them: each city a square of crossing streets, each street
// cut into segments at the crossings. Names mix plain English names with
// Unicode ones ("Straße", "Åkervägen", "Ōdōri", "улица Ленина", "Οδός
// Αθηνάς"); streets carry directional prefixes and type spellings (AVENUE,
// AVE, AV); house numbers run odd on the left and even on the right, some
// ranges reversed, some with letter suffixes (12A-12F), some zero. Each city
// has four postal codes, one per quarter. The same seed gives the same
// records.
class Street_data_generator
{
public:
    // Coordinates are grid units of a geometry storage: a segment is
    // `block_length` long, cities lie side by side on a square grid.
    static constexpr std::int32_t block_length = 200;
    static constexpr std::int32_t streets_per_direction = 20;

    explicit Street_data_generator(std::uint32_t seed);

    std::vector<Street_record> generate(std::uint32_t count);

    // Each street type's spellings, the full one first.
    static const std::vector<std::vector<std::u16string>>& street_types();
    static const std::vector<std::u16string>& unicode_names();

private:
    void add_city(std::uint32_t city, std::uint32_t count, std::vector<Street_record>& records);
    std::uint32_t pick(std::uint32_t n) { return static_cast<std::uint32_t>(random_() % n); }

    std::mt19937 random_;
};
