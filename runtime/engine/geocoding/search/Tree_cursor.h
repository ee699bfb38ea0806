#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

// A position in a Dictionary_tree, passed by value.
struct Tree_cursor
{
    std::uint32_t node = 0; // offset of the current node
    char16_t character = 0; // the arc character that led into `node`
    std::int32_t tail_position = -1; // -1 at the node; else the last tail character taken
};

} // namespace Vexa_runtimecore::Geocoding
