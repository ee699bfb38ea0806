#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// A packed colour whose bytes in memory are red, green, blue, alpha: as a
// number alpha × 2^24 + blue × 2^16 + green × 2^8 + red, the order the
// rasterizer takes.
struct Color
{
    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t packed)
        : value(packed)
    { }
    // Each component truncated to 8 bits.
    constexpr Color(int red, int green, int blue, int alpha)
        : value(static_cast<std::uint32_t>(red & 0xff) | static_cast<std::uint32_t>(green & 0xff) << 8
            | static_cast<std::uint32_t>(blue & 0xff) << 16 | static_cast<std::uint32_t>(alpha & 0xff) << 24)
    { }

    constexpr int red() const { return static_cast<int>(value & 0xff); }
    constexpr int green() const { return static_cast<int>(value >> 8 & 0xff); }
    constexpr int blue() const { return static_cast<int>(value >> 16 & 0xff); }
    constexpr int alpha() const { return static_cast<int>(value >> 24); }
    constexpr Color with_alpha(int alpha_) const { return Color(red(), green(), blue(), alpha_); }

    friend constexpr bool operator==(Color a, Color b) { return a.value == b.value; }
    friend constexpr bool operator!=(Color a, Color b) { return a.value != b.value; }

    std::uint32_t value = 0;
};

inline constexpr Color opaque_black { 0xff000000u };
inline constexpr Color opaque_white { 0xffffffffu };
inline constexpr Color opaque_red { 0xff0000ffu };

} // namespace Vexa_runtimecore::Map_renderer
