#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// Tested restriction bits of a flag area: (byte index, mask) in byte order.
using Tested_bits = std::vector<std::pair<std::int32_t, std::uint8_t>>;

// Decodes one junction's adjacency record list: per edge end the edge, the
// junction at its other end, the direction and group flags, and whether the
// restriction attributes chosen by set_restrictions hold on the other
// junction or the edge in the direction of travel.
class Jtopo_rec_list_decoder
{
public:
    struct Record
    {
        std::int32_t edge;
        std::int32_t other_junction;
        bool direction; // the edge's along direction leaves the junction
        bool group_end;
        bool junction_restricted;
        bool edge_restricted;
    };

    void initialize(std::int32_t maximum_records, const std::vector<std::int32_t>& junction_attributes,
        const std::vector<std::int32_t>& edge_attributes);

    // Chooses the attributes tested through the bits; returns those the index
    // does not carry as bits (junction ones, edge ones), for the weights.
    std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>> set_restrictions(
        const std::vector<std::int32_t>& junction_attributes, const std::vector<std::int32_t>& edge_attributes);

    // Decodes the list at at, whose bytes end at end, into records (cleared
    // first) for a forward or backward search. Returns the position after it.
    const std::uint8_t* decode(
        const std::uint8_t* at, const std::uint8_t* end, bool forward, std::vector<Record>& records) const;

    std::int32_t maximum_records() const noexcept { return maximum_records_; }

private:
    std::int32_t maximum_records_ = 0;
    std::vector<std::int32_t> junction_attributes_;
    std::vector<std::int32_t> edge_attributes_;
    std::int32_t first_junction_bit_ = 5;
    std::int32_t first_along_bit_ = 5;
    std::int32_t first_against_bit_ = 5;
    std::int32_t short_length_ = 1;
    std::int32_t single_length_ = 1;
    std::int32_t full_length_ = 1;
    Tested_bits tested_junction_bits_;
    Tested_bits tested_along_bits_;
    Tested_bits tested_against_bits_;
};

// Whether any tested bit is set in a flag area. Inline: every adjacency and
// turn record asks it.
inline bool any_tested_bit(const Tested_bits& tested, const std::uint8_t* flags) noexcept
{
    for (const auto& [byte, mask] : tested)
        if (flags[byte] & mask)
            return true;
    return false;
}

// The tested bits of a mask over a flag area of a given length.
Tested_bits tested_bits_of(const std::vector<std::uint8_t>& mask);

} // namespace Vexa_runtimecore::Geodatabase
