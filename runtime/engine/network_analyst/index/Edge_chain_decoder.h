#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// Decodes an edge chain record: the edges of one line source object in slot
// order (regular edges, then hyperedges, gaps holding no edge), the junctions
// at its K positions and where the fractions of those positions start.
class Edge_chain_decoder
{
public:
    struct Slot
    {
        std::int32_t eid; // -1 for a gap
        bool opens;
        bool closes;
    };

    // Decodes the record at at, whose bytes end at end. Returns the position
    // of the K − 2 fractions, which are checked to lie before end. Anything
    // inconsistent or running past end fails (19).
    const std::uint8_t* decode(const std::uint8_t* at, const std::uint8_t* end, std::vector<Slot>& slots,
        std::vector<std::int32_t>& junctions) const;
};

} // namespace Vexa_runtimecore::Geodatabase
