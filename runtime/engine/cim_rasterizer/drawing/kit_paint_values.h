#pragma once

#include "hal/kit/Colour.h"
#include "hal/kit/Paint.h"

#include <cstdint>

namespace Vexa_runtimecore::Cim_rasterizer {

// An engine colour (red in the low byte) as the kit takes it, blue in the
// low byte: (alpha << 24) | (red << 16) | (green << 8) | blue.
constexpr Kit::Colour kit_colour(std::uint32_t colour)
{
    return (colour & 0xFF00FF00u) | (colour & 0xFFu) << 16 | (colour >> 16 & 0xFFu);
}

// A stroke's cap style: 1 round, 2 square; butt and the hollow caps (3, 4)
// are drawn butt.
constexpr Kit::Cap kit_cap(int cap_style)
{
    return cap_style == 1 ? Kit::Cap::round : cap_style == 2 ? Kit::Cap::square : Kit::Cap::butt;
}

// A stroke's join style: 1 round, 2 bevel; miter and the rest are mitred.
constexpr Kit::Join kit_join(int join_style)
{
    return join_style == 1 ? Kit::Join::round : join_style == 2 ? Kit::Join::bevel : Kit::Join::miter;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
