#pragma once

#include "geocoding/search/Tree_cursor.h"

namespace Vexa_runtimecore::Geocoding {

// One entry of a dictionary search's beam.
struct Search_state
{
    Tree_cursor cursor;
    std::uint32_t depth = 0; // dictionary characters consumed
    std::uint32_t pending = 0; // steps to wait after a multi-character substitution
    std::uint32_t errors = 0;
    double cost = 0.0;
};

} // namespace Vexa_runtimecore::Geocoding
