/*
 * Builds a font description from family, size and flags, deriving both integer keys so that equal
 * inputs give equal keys.
 */
#include "labeling/text/Font_description.h"

#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The cast to an unsigned byte keeps bytes above 127 from being sign-extended into the hash's
// upper bits.
std::uint32_t fnv1a(const std::string& bytes)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// The integer part of a float in the low bits, without the undefined cast of
// a value beyond int64 (NaN gives 0).
std::uint32_t low_bits_of_integer_part(float value)
{
    const double truncated = std::trunc(static_cast<double>(value));
    if (!(std::fabs(truncated) < 9.0e18))
        return 0;
    // Going through int64 keeps negatives defined: -3 ends in the nine bits 509.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(truncated)));
}

} // namespace

Font_description Font_description::make(std::string family, float size, std::int32_t flags)
{
    Font_description description;
    // Hashed before the move below empties `family`.
    description.name_hash = static_cast<std::int32_t>(fnv1a(family));
    description.family = std::move(family);
    description.size = size;
    description.flags = flags;
    const std::uint32_t style = (static_cast<std::uint32_t>(flags) * 512u) & 0x1FFFFu;
    const std::uint32_t pixels = low_bits_of_integer_part(size * 2) & 0x1FFu;
    // Flags 3 at size 12.5 give (1536 | 25) << 18 = 409206784.
    description.packed_key = static_cast<std::int32_t>((style | pixels) << 18);
    return description;
}

} // namespace Vexa_runtimecore::Map_renderer
