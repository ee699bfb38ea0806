#include "hal/device/Pixel_format.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace Vexa_runtimecore::HAL {

namespace {

struct Direct3D_format
{
    int bytes_per_pixel;
    unsigned format;
};

constexpr unsigned four_character_code(char a, char b, char c, char d)
{
    return static_cast<unsigned>(static_cast<unsigned char>(a))
        | static_cast<unsigned>(static_cast<unsigned char>(b)) << 8
        | static_cast<unsigned>(static_cast<unsigned char>(c)) << 16
        | static_cast<unsigned>(static_cast<unsigned char>(d)) << 24;
}

constexpr int first_format = 1;
constexpr int last_format = 21;
// Rows without a Direct3D 9 format.
constexpr unsigned no_d3d9_format = 0;
constexpr unsigned dxgi_b8g8r8a8_unorm = 87;

// Indexed by the format's value less one.
constexpr Direct3D_format d3d9_formats[] = {
    { 16, 116 }, // r32g32b32a32f: A32B32G32R32F
    { 8, 113 }, // r16g16b16a16f: A16B16G16R16F
    { 4, 21 }, // b8g8r8a8: A8R8G8B8
    { 4, 22 }, // b8g8r8x8: X8R8G8B8
    { 4, no_d3d9_format }, // r8g8b8a8
    { 4, 114 }, // r32f: R32F
    { 4, 75 }, // d24fs8: D24S8
    { 2, 25 }, // b5g5r5a1: A1R5G5B5
    { 2, 23 }, // b5g6r5: R5G6B5
    { 2, 111 }, // r16f: R16F
    { 2, no_d3d9_format }, // r16s
    { 1, 28 }, // a8: A8
    { 4, four_character_code('D', 'X', 'T', '1') }, { 4, four_character_code('D', 'X', 'T', '3') },
    { 4, four_character_code('D', 'X', 'T', '5') }, { 2, 80 }, // d16: D16
    { 3, 77 }, // d24x8: D24X8
    { 4, 71 }, // d32: D32
    { 8, 36 }, // r16g16b16a16: A16B16G16R16
    { 4, no_d3d9_format }, // raw32
    { 2, no_d3d9_format }, // raw16
};

constexpr Direct3D_format dxgi_formats[] = {
    { 16, 2 }, // R32G32B32A32_FLOAT
    { 8, 10 }, // R16G16B16A16_FLOAT
    { 4, 87 }, // B8G8R8A8_UNORM
    { 4, 88 }, // B8G8R8X8_UNORM
    { 4, 28 }, // R8G8B8A8_UNORM
    { 4, 41 }, // R32_FLOAT
    { 4, 44 }, // R24G8_TYPELESS
    { 2, 86 }, // B5G5R5A1_UNORM
    { 2, 85 }, // B5G6R5_UNORM
    { 2, 54 }, // R16_FLOAT
    { 2, 58 }, // R16_SNORM
    { 1, 65 }, // A8_UNORM
    { 4, 71 }, // BC1_UNORM
    { 4, 74 }, // BC2_UNORM
    { 4, 77 }, // BC3_UNORM
    { 2, 55 }, // D16_UNORM
    { 3, 87 }, // d24x8 is staged as B8G8R8A8 rows of 3-byte texels
    { 4, 40 }, // D32_FLOAT
    { 8, 87 }, // r16g16b16a16 likewise, 8-byte texels
    { 4, 87 }, // raw32
    { 2, 87 }, // raw16
};

static_assert(sizeof(d3d9_formats) / sizeof(d3d9_formats[0]) == last_format);
static_assert(sizeof(dxgi_formats) / sizeof(dxgi_formats[0]) == last_format);

bool in_enumeration(Pixel_format format)
{
    const int value = static_cast<int>(format);
    return value >= first_format && value <= last_format;
}

// What glTexImage2D takes for a texel layout, and the bytes of one texel.
struct Gl_texel
{
    int bytes_per_pixel;
    unsigned internal_format;
    unsigned format;
    unsigned type;
};

// b8g8r8a8's, also what a format OpenGL ES cannot hold answers.
constexpr Gl_texel rgba8 { 4, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE };
constexpr Gl_texel depth24_stencil8 { 4, GL_DEPTH24_STENCIL8_OES, GL_DEPTH_STENCIL_OES, GL_UNSIGNED_INT_24_8_OES };
constexpr Gl_texel alpha16 { 2, GL_ALPHA, GL_ALPHA, GL_SHORT };

bool answer(const Gl_texel& texel, bool supported, int& bytes_per_pixel, unsigned& internal_format, unsigned& gl_format,
    unsigned& type)
{
    bytes_per_pixel = texel.bytes_per_pixel;
    internal_format = texel.internal_format;
    gl_format = texel.format;
    type = texel.type;
    return supported;
}

} // namespace

void pixel_format_d3d9(Pixel_format format, int& bytes_per_pixel, unsigned& d3d_format) noexcept
{
    if (!in_enumeration(format))
        return;
    const Direct3D_format& row = d3d9_formats[static_cast<int>(format) - first_format];
    if (row.format == no_d3d9_format)
        return;
    bytes_per_pixel = row.bytes_per_pixel;
    d3d_format = row.format;
}

void pixel_format_d3d11(Pixel_format format, int& bytes_per_pixel, unsigned& dxgi_format) noexcept
{
    if (!in_enumeration(format)) {
        dxgi_format = dxgi_b8g8r8a8_unorm;
        return;
    }
    const Direct3D_format& row = dxgi_formats[static_cast<int>(format) - first_format];
    bytes_per_pixel = row.bytes_per_pixel;
    dxgi_format = row.format;
}

bool pixel_format_ogl(
    Pixel_format format, int& bytes_per_pixel, unsigned& internal_format, unsigned& gl_format, unsigned& type) noexcept
{
    switch (format) {
    case Pixel_format::b8g8r8a8:
        return answer(rgba8, true, bytes_per_pixel, internal_format, gl_format, type);
    case Pixel_format::d24fs8:
        return answer(depth24_stencil8, true, bytes_per_pixel, internal_format, gl_format, type);
    case Pixel_format::r16s:
        return answer(alpha16, true, bytes_per_pixel, internal_format, gl_format, type);
    case Pixel_format::dxt1:
        // Half a byte per texel: the caller passes the bytes of the
        // uncompressed layout.
        bytes_per_pixel /= 2;
        type = GL_UNSIGNED_BYTE;
        return true;
    case Pixel_format::dxt3:
    case Pixel_format::dxt5:
        type = GL_UNSIGNED_BYTE;
        return true;
    default:
        return answer(rgba8, false, bytes_per_pixel, internal_format, gl_format, type);
    }
}

} // namespace Vexa_runtimecore::HAL
