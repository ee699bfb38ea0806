#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Vexa_runtimecore::Geocoding {

class Candidate;
class Database_record;

// Translates one field of a candidate's source record into the candidate's
// numeric (rank) value.
class Field_value_table
{
public:
    std::int32_t field_index = -1; // -1: no field
    std::uint8_t option_a = 1; // the parser's rank direction
    std::uint8_t option_b = 0;
    std::unordered_map<std::u16string, std::u16string> replacements;

    // The field's text, replaced when the table lists it, read as a number:
    // 0.0 without a record or field, for an empty text, and for a text that
    // does not read as a number (one bad reference value must not fail a
    // whole request).
    void apply(const std::shared_ptr<Database_record>& record, Candidate& candidate) const;
};

} // namespace Vexa_runtimecore::Geocoding
