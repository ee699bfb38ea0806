#pragma once

#include "network_analyst/index/Jtopo_rec_list_decoder.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// Decodes the turn records that follow a junction's adjacency list.
class Turn_rec_decoder
{
public:
    struct Record
    {
        std::int32_t turn;
        std::int32_t p; // indexed form: record position; edge form: the arriving edge
        std::int32_t q; // record position
        bool indexed;
        bool direction_selector; // edge form: false forward, true backward searches
        bool edge_direction;
        bool restricted;
    };

    void initialize(const std::vector<std::int32_t>& turn_attributes);
    // Chooses the attributes tested through the bits; returns the others.
    std::vector<std::int32_t> set_restrictions(const std::vector<std::int32_t>& turn_attributes);
    // Decodes the record at at, whose bytes end at end; returns the position
    // after it.
    const std::uint8_t* decode(const std::uint8_t* at, const std::uint8_t* end, Record& record) const;

private:
    std::vector<std::int32_t> turn_attributes_;
    std::int32_t flag_length_ = 1;
    Tested_bits tested_bits_;
};

} // namespace Vexa_runtimecore::Geodatabase
