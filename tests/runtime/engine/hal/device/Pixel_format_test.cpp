/*
 * Checks the mappings from a Pixel_format to bytes per pixel and to the format codes of Direct3D
 * 9, Direct3D 11 and OpenGL, for the values 0 to 22. The outputs are filled with known values
 * before each call, which shows whether a mapping wrote an output or left it alone. The Direct3D
 * tables share expect_rows; OpenGL has its own loop, since that mapping has more outputs and also
 * returns a result.
 */
#include "hal/device/Pixel_format.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <vector>

namespace Pixel_format_test {

using namespace Vexa_runtimecore::HAL;

// No table expects a mapping to produce these two values itself, so finding one after a call means
// that the output was not written.
constexpr int untouched_bytes = -7;
constexpr unsigned untouched_format = 0xDEAD;

Pixel_format format(int value)
{
    return static_cast<Pixel_format>(value);
}

// The first character lands in the lowest byte: "DXT1" gives 0x31545844. The parameter type admits
// just four characters and the terminator, so a code of another length does not compile.
unsigned fourcc(const char (&code)[5])
{
    return static_cast<unsigned>(code[0]) | static_cast<unsigned>(code[1]) << 8 | static_cast<unsigned>(code[2]) << 16
        | static_cast<unsigned>(code[3]) << 24;
}

// An untouched marker in a column means that the mapping has to leave that output as it was.
struct Direct3D_row
{
    int value;
    int bytes;
    unsigned format;
};

// N follows from the array, so a row added to a table is checked without further change. The
// outputs are reset for each row, so no result carries over from the row before.
template <std::size_t N>
void expect_rows(void (*mapping)(Pixel_format, int&, unsigned&) noexcept, const Direct3D_row (&rows)[N])
{
    for (const Direct3D_row& row : rows) {
        int bytes = untouched_bytes;
        unsigned api_format = untouched_format;
        mapping(format(row.value), bytes, api_format);
        EXPECT_EQ(bytes, row.bytes) << "format " << row.value;
        EXPECT_EQ(api_format, row.format) << "format " << row.value;
    }
}

// Other resources take their bytes per pixel from these tables: every row.
TEST(Pixel_format, direct3d_9_table)
{
    const Direct3D_row rows[] = {
        { 1, 16, 116 },
        { 2, 8, 113 },
        { 3, 4, 21 },
        { 4, 4, 22 },
        { 5, untouched_bytes, untouched_format },
        { 6, 4, 114 },
        { 7, 4, 75 },
        { 8, 2, 25 },
        { 9, 2, 23 },
        { 10, 2, 111 },
        { 11, untouched_bytes, untouched_format },
        { 12, 1, 28 },
        { 13, 4, fourcc("DXT1") },
        { 14, 4, fourcc("DXT3") },
        { 15, 4, fourcc("DXT5") },
        { 16, 2, 80 },
        { 17, 3, 77 },
        { 18, 4, 71 },
        { 19, 8, 36 },
        { 20, untouched_bytes, untouched_format },
        { 21, untouched_bytes, untouched_format },
        { 0, untouched_bytes, untouched_format },
        { 22, untouched_bytes, untouched_format },
    };
    expect_rows(pixel_format_d3d9, rows);
}

TEST(Pixel_format, direct3d_11_table)
{
    // Here 0 and 22 leave the bytes alone but still receive format 87, unlike in the Direct3D 9
    // table, where both outputs stay untouched. Several other values share 87 and differ only in
    // their bytes.
    const Direct3D_row rows[] = {
        { 1, 16, 2 },
        { 2, 8, 10 },
        { 3, 4, 87 },
        { 4, 4, 88 },
        { 5, 4, 28 },
        { 6, 4, 41 },
        { 7, 4, 44 },
        { 8, 2, 86 },
        { 9, 2, 85 },
        { 10, 2, 54 },
        { 11, 2, 58 },
        { 12, 1, 65 },
        { 13, 4, 71 },
        { 14, 4, 74 },
        { 15, 4, 77 },
        { 16, 2, 55 },
        { 17, 3, 87 },
        { 18, 4, 40 },
        { 19, 8, 87 },
        { 20, 4, 87 },
        { 21, 2, 87 },
        { 0, untouched_bytes, 87 },
        { 22, untouched_bytes, 87 },
    };
    expect_rows(pixel_format_d3d11, rows);
}

TEST(Pixel_format, opengl_table)
{
    struct Row
    {
        int value;
        bool supported;
        int bytes;
        unsigned internal_format;
        unsigned gl_format;
        unsigned type;
    };
    // The caller's values going in, which the compressed formats keep.
    constexpr int caller_bytes = 8;
    constexpr unsigned caller_internal = 0x1111;
    constexpr unsigned caller_format = 0x2222;
    // What a value without an OpenGL format of its own gets: the answer is false, yet all four
    // outputs are still written.
    const Row rgba8 { 0, false, 4, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE };
    std::vector<Row> rows;
    // Filled in order from 0, so that an index into rows equals the format value; the replacements
    // below rely on it.
    for (int value = 0; value <= 22; ++value) {
        Row row = rgba8;
        row.value = value;
        rows.push_back(row);
    }
    // Value 3 has the same outputs as the fallback, so only the returned true tells them apart.
    rows[3].supported = true;
    rows[7] = { 7, true, 4, GL_DEPTH24_STENCIL8_OES, GL_DEPTH_STENCIL_OES, GL_UNSIGNED_INT_24_8_OES };
    rows[11] = { 11, true, 2, GL_ALPHA, GL_ALPHA, GL_SHORT };
    // The bytes are derived from the caller's: 8 going in comes out as 4 for value 13, while 14
    // and 15 keep 8.
    rows[13] = { 13, true, caller_bytes / 2, caller_internal, caller_format, GL_UNSIGNED_BYTE };
    rows[14] = { 14, true, caller_bytes, caller_internal, caller_format, GL_UNSIGNED_BYTE };
    rows[15] = { 15, true, caller_bytes, caller_internal, caller_format, GL_UNSIGNED_BYTE };
    for (const Row& row : rows) {
        int bytes = caller_bytes;
        unsigned internal_format = caller_internal;
        unsigned gl_format = caller_format;
        // Every row expects a type other than 0, so this start value shows that the type is
        // written even for the unsupported formats.
        unsigned type = 0;
        EXPECT_EQ(pixel_format_ogl(format(row.value), bytes, internal_format, gl_format, type), row.supported)
            << "format " << row.value;
        EXPECT_EQ(bytes, row.bytes) << "format " << row.value;
        EXPECT_EQ(internal_format, row.internal_format) << "format " << row.value;
        EXPECT_EQ(gl_format, row.gl_format) << "format " << row.value;
        EXPECT_EQ(type, row.type) << "format " << row.value;
    }
}

} // namespace Pixel_format_test
