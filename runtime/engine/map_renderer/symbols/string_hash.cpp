/*
 * Folds a text into a 32-bit number, one byte at a time.
 */
#include "map_renderer/symbols/string_hash.h"

namespace Vexa_runtimecore::Map_renderer {

std::uint32_t string_hash(std::string_view text)
{
    constexpr std::uint32_t offset_basis = 2166136261u;
    constexpr std::uint32_t prime = 16777619u;
    std::uint32_t hash = offset_basis;
    for (const char c : text) {
        // Without the cast a negative char would sign-extend and change the upper 24 bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= prime;
    }
    return hash;
}

} // namespace Vexa_runtimecore::Map_renderer
