#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

// A stop as the tour search sees it: its rows/columns in the cost matrix
// (two for a no-U-turn stop, one per direction of travel) and the one in
// use.
struct Tsp_stop
{
    bool at_first = true;
    std::int32_t curb_approach = 0;
    std::int32_t first_entry = 0;
    // first_entry + 1 for curb approach 3, else first_entry.
    std::int32_t second_entry = 0;
    std::int32_t entry = 0;

    std::int32_t flipped_entry() const noexcept { return at_first ? second_entry : first_entry; }
    // To the other direction of travel; a one-entry stop stays as it is.
    void flip() noexcept
    {
        entry = flipped_entry();
        at_first = !at_first;
    }
};

} // namespace Vexa_runtimecore::Network_analyst
