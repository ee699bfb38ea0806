#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Kit {

// A colour handed to the kit: 0xAARRGGBB, not premultiplied.
using Colour = std::uint32_t;

constexpr Colour argb(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return static_cast<Colour>(a) << 24 | static_cast<Colour>(r) << 16 | static_cast<Colour>(g) << 8 | b;
}

constexpr std::uint8_t alpha_of(Colour colour) { return static_cast<std::uint8_t>(colour >> 24); }
constexpr std::uint8_t red_of(Colour colour) { return static_cast<std::uint8_t>(colour >> 16); }
constexpr std::uint8_t green_of(Colour colour) { return static_cast<std::uint8_t>(colour >> 8); }
constexpr std::uint8_t blue_of(Colour colour) { return static_cast<std::uint8_t>(colour); }

// One channel scaled by alpha, rounded to nearest.
constexpr std::uint8_t premultiply_channel(unsigned channel, unsigned alpha)
{
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

// The inverse, rounded to nearest; a transparent pixel has no colour left.
constexpr std::uint8_t unpremultiply_channel(unsigned channel, unsigned alpha)
{
    if (alpha == 0)
        return 0;
    const unsigned value = (channel * 255 + alpha / 2) / alpha;
    return static_cast<std::uint8_t>(value > 255 ? 255 : value);
}

// The pixel word of a bitmap for a colour: alpha in bits 24-31, then blue,
// green and red, premultiplied, so its bytes in memory are R, G, B, A.
constexpr std::uint32_t premultiplied_pixel(Colour colour)
{
    const unsigned a = alpha_of(colour);
    return static_cast<std::uint32_t>(a) << 24
        | static_cast<std::uint32_t>(premultiply_channel(blue_of(colour), a)) << 16
        | static_cast<std::uint32_t>(premultiply_channel(green_of(colour), a)) << 8
        | premultiply_channel(red_of(colour), a);
}

} // namespace Vexa_runtimecore::Kit
