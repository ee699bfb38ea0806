#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Geocoding {

// Field values by record: column c of row r is the value of field
// field_position(c) for record r.
class Relationship_reverse
{
public:
    virtual ~Relationship_reverse() = default;

    // A text column gives its text, a number column its unsigned decimal
    // digits. False for a row or column out of range.
    virtual bool get_text(std::uint32_t row, std::uint32_t column, std::u16string& text) = 0;
    // True only for a 64-bit column (and a row in range); else `value` is untouched.
    virtual bool get_uint64(std::uint32_t row, std::uint32_t column, std::uint64_t& value) = 0;
    // True only for a 32-bit column (and a row in range); else `value` is untouched.
    virtual bool get_uint32(std::uint32_t row, std::uint32_t column, std::uint32_t& value) = 0;
    virtual std::uint32_t column_count() = 0;
    virtual std::uint32_t row_count() = 0;
    // Throws std::out_of_range "field index is out of range" at or past column_count().
    virtual std::uint32_t field_position(std::uint32_t column) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
