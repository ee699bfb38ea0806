/*
 * Stores a bitmap as a PNG file and loads one back, both through the kit's image codecs. Failures
 * are reported by the return value, false or null, and a file over the size limit counts as one.
 */
#include "png_files.h"

#include "hal/kit/Bitmap.h"
#include "hal/kit/image_codecs.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace Render_cases {

using namespace Vexa_runtimecore;

namespace {

// An expected image of 512 × 512 pixels compresses far below this.
constexpr std::size_t max_png_bytes = 8 << 20;

} // namespace

bool write_png(const Kit::Bitmap& bitmap, const std::string& file)
{
    const auto bytes = Kit::encode_png(bitmap);
    if (bytes.empty())
        return false;
    const std::string partial = file + ".partial";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Flushing here brings out errors on bytes still in the buffer, while the partial file can
        // still be dropped.
        if (!out.flush()) {
            std::remove(partial.c_str());
            return false;
        }
    }
    return std::rename(partial.c_str(), file.c_str()) == 0;
}

std::shared_ptr<Kit::Bitmap> read_png(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    // One byte over the limit tells a file of exactly 8388608 bytes, which is accepted, from a
    // longer one.
    std::vector<std::uint8_t> bytes(max_png_bytes + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto count = static_cast<std::size_t>(in.gcount());
    if (count > max_png_bytes)
        return nullptr;
    Kit::Encoded_format format = Kit::Encoded_format::none;
    auto bitmap = Kit::decode_image(bytes.data(), count, &format);
    // A file that decodes as another format also gives null.
    return format == Kit::Encoded_format::png ? bitmap : nullptr;
}

} // namespace Render_cases
