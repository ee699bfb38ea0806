#pragma once

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

// The key fonts are asked for by: family, pixel size and style flags, with
// the family's hash and a packed size/style word that the font cache hashes.
struct Font_description
{
    enum Flag : std::int32_t { bold = 1, italic = 2, underline = 4, strikethrough = 8, anti_aliased = 16 };

    std::string family; // UTF-8
    float size = 0; // pixels per em
    std::int32_t flags = 0;
    std::int32_t name_hash = 0;
    std::int32_t packed_key = 0;

    // Fills the hash (32-bit FNV-1a of the family's bytes) and the packed
    // key: ((flags × 512) in 17 bits | trunc(size × 2) in 9 bits) << 18.
    static Font_description make(std::string family, float size, std::int32_t flags);
};

} // namespace Vexa_runtimecore::Map_renderer
