#pragma once

#include <cstdint>

namespace Vexa_runtimecore::HAL {

// The texel layouts of textures and frame-buffer attachments. The values are
// stored with the resources and passed between them: they keep their numbers.
enum class Pixel_format : std::int32_t {
    r32g32b32a32f = 1,
    r16g16b16a16f = 2,
    b8g8r8a8 = 3,
    b8g8r8x8 = 4,
    r8g8b8a8 = 5,
    r32f = 6,
    d24fs8 = 7,
    b5g5r5a1 = 8,
    b5g6r5 = 9,
    r16f = 10,
    r16s = 11,
    a8 = 12,
    dxt1 = 13,
    dxt3 = 14,
    dxt5 = 15,
    d16 = 16,
    d24x8 = 17,
    d32 = 18,
    r16g16b16a16 = 19,
    // Untyped texels of 4 and 2 bytes: only Direct3D 11 stages them, as
    // B8G8R8A8 rows of that width.
    raw32 = 20,
    raw16 = 21,
};

// Direct3D 9: the bytes of one pixel and the D3DFORMAT. Formats Direct3D 9
// has no counterpart for (r8g8b8a8, r16s, raw32, raw16, anything outside the
// enumeration) leave both outputs as they were.
void pixel_format_d3d9(Pixel_format format, int& bytes_per_pixel, unsigned& d3d_format) noexcept;

// Direct3D 11: the bytes of one pixel and the DXGI format. A value outside the
// enumeration leaves the bytes as they were and answers B8G8R8A8_UNORM (87).
void pixel_format_d3d11(Pixel_format format, int& bytes_per_pixel, unsigned& dxgi_format) noexcept;

// OpenGL ES 2: the internal format, format and type of glTexImage2D and the
// bytes of one pixel. False for a format OpenGL ES cannot hold; the outputs
// are then those of b8g8r8a8. The compressed formats only set the type: the
// caller's bytes (halved for dxt1) and formats stand.
bool pixel_format_ogl(
    Pixel_format format, int& bytes_per_pixel, unsigned& internal_format, unsigned& gl_format, unsigned& type) noexcept;

} // namespace Vexa_runtimecore::HAL
