#pragma once

#include <cstdint>

namespace Vexa_runtimecore::HAL {

// What a texture is, copied into it by every initializer: twelve 32-bit
// words, the flip and render-target bytes sharing the seventh.
struct Texture_description
{
    // 0 one-dimensional (height 1), 1 two-dimensional, 3 cube map.
    std::int32_t dimension = 1;
    // A Pixel_format value.
    std::int32_t pixel_format = 3;
    std::int32_t usage = 3;
    // 0 clamp to edge, 1 repeat, 2 mirrored repeat, 3 the API's default.
    std::int32_t wrap = 0;
    // 1 mipmapped, anything else not.
    std::int32_t mipmap_mode = 0;
    // 0 nearest, otherwise linear.
    std::int32_t filter = 1;
    // Non-zero: rows are uploaded last row first.
    std::uint8_t flip = 1;
    // Non-zero: Direct3D may also draw into the texture.
    std::uint8_t render_target = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Mip levels handed to init_compressed.
    std::int32_t levels = 0;
    // Carried with the description; no texture reads it.
    std::int32_t last_word = 1;
};

} // namespace Vexa_runtimecore::HAL
