#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// One vertex of a path being offset, or one point of its offset ring.
struct Offset_vertex
{
    // The loop remover looks at this point: it closes an inner corner.
    static constexpr std::uint32_t inner_corner = 0x100;
    // An end of an open path, capped by a half turn.
    static constexpr std::uint32_t path_end = 0x200;
    // The return side of an open path's there-and-back ring.
    static constexpr std::uint32_t return_side = 0x400;

    double x = 0.0;
    double y = 0.0;
    int next = -1;
    int previous = -1;
    double carried = 0.0;
    std::uint32_t flags = 0;
    std::uint32_t word = 0;
};

} // namespace Vexa_runtimecore::Geometry
