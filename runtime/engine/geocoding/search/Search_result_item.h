#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

// One hit of a search: a key or record id, whether it needed no edit, and
// its similarity (1.0 best).
struct Search_result_item
{
    std::uint32_t id = 0;
    bool exact = false;
    double score = 0.0;
};

} // namespace Vexa_runtimecore::Geocoding
