#include "map_renderer/textures/Glyph_key.h"

#include <gtest/gtest.h>

namespace Glyph_key_test {

using namespace Vexa_runtimecore::Map_renderer;

// FNV-1a (offset 2166136261, prime 16777619) of each half, XORed: bytes 1..16
// hash to 0x1e0008f0, and so does the key with its halves swapped.
TEST(Glyph_key_hash, is_the_xor_of_the_halves_fnv1a)
{
    Glyph_key key {};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(i + 1);
    Glyph_key swapped {};
    for (std::size_t i = 0; i < key.size(); ++i)
        swapped[i] = key[(i + 8) % 16];
    EXPECT_EQ(Glyph_key_hash {}(key), 0x1e0008f0u);
    EXPECT_EQ(Glyph_key_hash {}(swapped), 0x1e0008f0u);
    EXPECT_NE(key, swapped);
    EXPECT_EQ(Glyph_key_hash {}(Glyph_key {}), Glyph_key_hash {}(Glyph_key {}));
}

} // namespace Glyph_key_test
