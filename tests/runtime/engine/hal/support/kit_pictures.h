#pragma once

// Pictures for the kit's tests: generated pixels, files written and converted
// with ImageMagick's convert, and PNM/PAM files read back (the oracles'
// output), all without the kit's codecs.

#include "hal/kit/Bitmap.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kit_test {

// Straight (not premultiplied) RGBA bytes, row after row.
struct Rgba_picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t* at(int x, int y) { return &rgba[4 * (static_cast<std::size_t>(y) * width + x)]; }
    const std::uint8_t* at(int x, int y) const { return &rgba[4 * (static_cast<std::size_t>(y) * width + x)]; }
};

// Gradients, stripes and a soft disc: every channel takes many values, and
// alpha too when `with_alpha`.
Rgba_picture generated_picture(int width, int height, bool with_alpha);

// A fresh folder under TMPDIR.
std::filesystem::path scratch_folder();

// Writes a PAM (RGB_ALPHA) file.
void write_pam(const Rgba_picture& picture, const std::filesystem::path& path);

// Reads a PNM or PAM file (P5, P6 or P7, maxval up to 65535, scaled to 8
// bits with rounding); grey becomes RGB, a missing alpha 255.
Rgba_picture read_pnm(const std::filesystem::path& path);

// Runs a shell command; false when it fails.
bool run(const std::string& command);

std::vector<std::uint8_t> read_file(const std::filesystem::path& path);

// The largest channel difference between the bitmap's premultiplied pixels
// and the straight picture premultiplied as the kit does ((c × a + 127) / 255);
// 256 when the sizes differ.
int largest_difference(const Vexa_runtimecore::Kit::Bitmap& bitmap, const Rgba_picture& straight);

// The picture as pngtopnm gives it (colour and, with -alpha, alpha).
Rgba_picture pngtopnm(const std::filesystem::path& png);
// The picture as ImageMagick gives it (the first frame).
Rgba_picture convert_to_pam(const std::filesystem::path& file);

} // namespace kit_test
