#pragma once

#include "network_analyst/index/Scaled_half_codec.h"
#include "network_analyst/index/Weight_def.h"
#include "network_analyst/index/little_endian.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// Where and how one weight's value lies in an element's weight record.
struct Weight_codec
{
    // What the record holds for a weight.
    enum Kind : std::int32_t {
        none = 0,
        constant_bool = 1,
        constant_int = 2,
        constant_float = 3,
        constant_double = 4,
        bit = 5,
        byte = 6,
        int32 = 7,
        float32 = 8,
        float64 = 9,
        int_index = 10,
        float_index = 11,
        double_index = 12,
        scaled_half = 13,
        linear = 14,
    };

    std::int32_t kind = none;
    bool constant_bool_value = false;
    std::int32_t constant_int_value = 0;
    float constant_float_value = 0;
    double constant_double_value = 0;
    std::int32_t position = -1;
    std::int32_t shift = -1;
    std::uint8_t low_mask = 0;
    std::uint8_t high_mask = 0;
    std::vector<std::int32_t> integer_table;
    std::vector<float> float_table;
    std::vector<double> double_table;
    double scaled_half_maximum = 0;
    Scaled_half_codec half;
    double linear_offset = 0;
    double linear_step = 0;

    // Builds the codecs and the record layout of one element type and returns
    // the record size. A definition missing listed values, or a table kind
    // with none, is corrupt (3068).
    static std::int32_t populate_weight_codecs(const std::vector<Weight_def>& defs, std::vector<Weight_codec>& codecs);

    // The value of a stored kind from the element's record. The plain kinds
    // are inline: a search reads one or two weights per edge it scans.
    bool decode_bool(const std::uint8_t* record) const { return (record[position] & low_mask) != 0; }
    std::int32_t decode_int(const std::uint8_t* record) const
    {
        if (kind == byte)
            return record[position];
        if (kind == int32)
            return little_endian::read_int32(record + position);
        return table_entry(integer_table, record);
    }
    float decode_float(const std::uint8_t* record) const
    {
        if (kind == float32)
            return little_endian::read_float(record + position);
        return table_entry(float_table, record);
    }
    double decode_double(const std::uint8_t* record) const
    {
        if (kind == float64)
            return little_endian::read_double(record + position);
        if (kind == linear)
            return little_endian::read_u16(record + position) * linear_step + linear_offset;
        if (kind == scaled_half)
            return half.decode(record[position], record[position + 1]);
        return table_entry(double_table, record);
    }

    // Index bits of a table kind with count values (1 for 2, 9 for 257-512).
    static std::int32_t index_width(std::int64_t count) noexcept;

private:
    std::int32_t table_index(const std::uint8_t* record) const;
    template <typename Value>
    Value table_entry(const std::vector<Value>& table, const std::uint8_t* record) const;
};

} // namespace Vexa_runtimecore::Geodatabase
