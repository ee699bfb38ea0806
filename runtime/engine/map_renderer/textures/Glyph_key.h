#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// The identity of one image in the texture atlases: bytes 0-1 the producer's
// 16-bit kind code, the rest its appearance. Equal when all 16 bytes are.
using Glyph_key = std::array<std::uint8_t, 16>;

// The atlases' hash of a key: the XOR of the 32-bit FNV-1a hashes of bytes
// 8-15 and of bytes 0-7.
struct Glyph_key_hash
{
    std::size_t operator()(const Glyph_key& key) const noexcept;
};

} // namespace Vexa_runtimecore::Map_renderer
