/*
 * Hashes a glyph key as two independent eight-byte halves joined by XOR.
 */
#include "map_renderer/textures/Glyph_key.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

std::uint32_t fnv1a_of_eight_bytes(const std::uint8_t* bytes)
{
    std::uint32_t hash = 2166136261u;
    for (int i = 0; i < 8; ++i) {
        hash ^= bytes[i];
        // The product wraps modulo 2^32, which unsigned arithmetic guarantees and the hash relies
        // on.
        hash *= 16777619u;
    }
    return hash;
}

} // namespace

std::size_t Glyph_key_hash::operator()(const Glyph_key& key) const noexcept
{
    return fnv1a_of_eight_bytes(key.data() + 8) ^ fnv1a_of_eight_bytes(key.data());
}

} // namespace Vexa_runtimecore::Map_renderer
