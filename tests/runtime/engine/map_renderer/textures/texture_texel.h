#pragma once

#include <array>
#include <cstdint>

namespace Vexa_runtimecore::HAL {
class Texture;
}

// RGBA of one texel of an OpenGL texture's level 0, read through a
// framebuffer it is attached to; row 0 is the texture's first row (t 0).
// The current context must own the texture.
std::array<std::uint8_t, 4> texture_texel(const Vexa_runtimecore::HAL::Texture& texture, int x, int y);
