// Windows and OS/2 bitmaps: 1, 4 and 8 bits through a palette, 16, 24 and 32
// bits direct (BI_RGB or BI_BITFIELDS masks), bottom-up or top-down.
// Compressed kinds (RLE, embedded JPEG or PNG) are refused. Every offset and
// count the header gives is checked against the bytes before it is used.

#include "hal/kit/decoders.h"
#include "hal/kit/image_codecs.h"

#include <array>

namespace Vexa_runtimecore::Kit {

namespace {

constexpr std::size_t file_header_size = 14;
constexpr std::uint32_t bi_rgb = 0;
constexpr std::uint32_t bi_bitfields = 3;

// Putting the value together from bytes works at any alignment and on any host byte order; 0x34
// 0x12 reads as 0x1234.
std::uint32_t u16(const std::uint8_t* p) { return p[0] | static_cast<std::uint32_t>(p[1]) << 8; }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | u16(p + 2) << 16; }
std::int32_t i32(const std::uint8_t* p) { return static_cast<std::int32_t>(u32(p)); }

// One channel of a BI_BITFIELDS pixel, widened or narrowed to 8 bits.
class Channel_mask
{
public:
    // Finds where the mask's lowest run of set bits starts and how long it is: 0x03e0 gives shift
    // 5 and 5 bits. A zero mask must return early, since the first loop would never meet a set
    // bit.
    explicit Channel_mask(std::uint32_t mask = 0)
        : mask_(mask)
    {
        if (mask == 0)
            return;
        while ((mask & 1) == 0) {
            mask >>= 1;
            ++shift_;
        }
        while ((mask & 1) != 0) {
            mask >>= 1;
            ++bits_;
        }
    }

    bool present() const { return mask_ != 0; }

    // Wide channels keep their top eight bits, so a 10-bit 1023 becomes 255. Narrow ones are
    // scaled with rounding so that their largest value reaches 255: a 5-bit 16 gives (16 * 255 +
    // 15) / 31 = 132.
    std::uint8_t value(std::uint32_t pixel) const
    {
        const std::uint32_t v = (pixel & mask_) >> shift_;
        if (bits_ >= 8)
            return static_cast<std::uint8_t>(v >> (bits_ - 8));
        const std::uint32_t max = (1u << bits_) - 1;
        return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
    }

private:
    std::uint32_t mask_ = 0;
    int shift_ = 0;
    int bits_ = 0;
};

struct Bmp_header
{
    // The sides are 64-bit so that negating the lowest 32-bit height and multiplying out the row
    // size do not overflow.
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool top_down = false;
    int bits = 0;
    std::uint32_t compression = bi_rgb;
    std::uint32_t palette_count = 0;
    std::size_t palette_offset = 0;
    std::size_t palette_entry = 4;
    std::size_t pixel_offset = 0;
    std::array<Channel_mask, 4> masks; // red, green, blue, alpha
};

// Fills the header and accepts it only if the fields and the palette lie within the bytes. The
// pixel data itself is checked by decode_bmp, once the row size is known.
bool read_header(const std::uint8_t* bytes, std::size_t length, Bmp_header& h)
{
    // The file header and the smallest info header take 26 bytes together, which covers the reads
    // made before the info size is known.
    if (length < file_header_size + 12)
        return false;
    h.pixel_offset = u32(bytes + 10);
    const std::uint32_t info_size = u32(bytes + 14);
    const std::uint8_t* info = bytes + file_header_size;
    if (info_size == 12) { // OS/2 core header: 16-bit sides, 3-byte palette entries
        h.width = u16(info + 4);
        h.height = u16(info + 6);
        h.bits = static_cast<int>(u16(info + 10));
        h.palette_entry = 3;
    } else if (info_size >= 40 && info_size <= 124 && length >= file_header_size + info_size) {
        h.width = i32(info + 4);
        h.height = i32(info + 8);
        h.bits = static_cast<int>(u16(info + 14));
        h.compression = u32(info + 16);
        h.palette_count = u32(info + 32);
    } else {
        return false;
    }
    // A negative height marks rows stored from the top. The 12-byte header reads its height
    // unsigned and so cannot say this.
    h.top_down = h.height < 0;
    if (h.top_down)
        h.height = -h.height;
    h.palette_offset = file_header_size + info_size;

    if (h.compression == bi_bitfields) {
        if (h.bits != 16 && h.bits != 32)
            return false;
        // Version 2 and later headers hold the masks; a 40-byte header is
        // followed by them.
        const std::size_t at = file_header_size + 40;
        if (length < at + 12)
            return false;
        // The fourth mask ends at byte 70, exactly where a 56-byte info header ends, so the
        // earlier length check already covers it.
        h.masks = { Channel_mask(u32(bytes + at)), Channel_mask(u32(bytes + at + 4)), Channel_mask(u32(bytes + at + 8)),
            Channel_mask(info_size >= 56 ? u32(bytes + at + 12) : 0) };
        if (info_size == 40)
            h.palette_offset += 12;
    } else if (h.compression == bi_rgb) {
        if (h.bits == 16)
            h.masks = { Channel_mask(0x7c00), Channel_mask(0x03e0), Channel_mask(0x001f), Channel_mask() };
        else if (h.bits == 32)
            // The fourth byte of BI_RGB pixels is not alpha: they are opaque.
            h.masks = { Channel_mask(0xff0000), Channel_mask(0xff00), Channel_mask(0xff), Channel_mask() };
        else if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24)
            return false;
    } else {
        return false;
    }
    if (h.bits <= 8) {
        const std::uint32_t full = 1u << h.bits;
        // A count of zero stands for the full palette, 16 entries at 4 bits for example.
        if (h.palette_count == 0)
            h.palette_count = full;
        // Refusing more entries than an index can reach also keeps the size computed next small.
        if (h.palette_count > full)
            return false;
        if (h.palette_offset + h.palette_count * h.palette_entry > length)
            return false;
    }
    return fits_decoding_limits(h.width, h.height);
}

} // namespace

std::shared_ptr<Bitmap> decode_bmp(const std::uint8_t* bytes, std::size_t length)
{
    Bmp_header h;
    if (!read_header(bytes, length, h))
        return nullptr;
    // Stored rows are padded to a multiple of four bytes: three pixels of 24 bits are 72 bits, and
    // (72 + 31) / 32 * 4 gives 12 bytes.
    const std::int64_t row_size = (h.bits * h.width + 31) / 32 * 4;
    // The offset is tested first so that the subtraction cannot wrap. Testing the whole pixel area
    // here, before anything is allocated, lets the loops below read rows without further checks.
    if (h.pixel_offset > length || row_size * h.height > static_cast<std::int64_t>(length - h.pixel_offset))
        return nullptr;

    auto bitmap = std::make_shared<Bitmap>();
    const int width = static_cast<int>(h.width);
    const int height = static_cast<int>(h.height);
    if (!bitmap->allocate(width, height))
        return nullptr;
    const std::uint8_t* palette = bytes + h.palette_offset;
    const bool has_alpha = h.masks[3].present();
    for (int y = 0; y < height; ++y) {
        // In a bottom-up file the last stored row is the top of the picture, so output row 0 reads
        // stored row height - 1.
        const std::uint8_t* row = bytes + h.pixel_offset + row_size * (h.top_down ? y : height - 1 - y);
        std::uint8_t* out = bitmap->pixels() + static_cast<std::size_t>(y) * bitmap->row_bytes();
        for (int x = 0; x < width; ++x, out += 4) {
            if (h.bits <= 8) {
                const int per_byte = 8 / h.bits;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x
                // = 1 by 0.
                const unsigned shift = static_cast<unsigned>(8 - h.bits * (x % per_byte + 1));
                const std::uint32_t index = (row[x / per_byte] >> shift) & ((1u << h.bits) - 1);
                // An index past the palette draws opaque black.
                if (index < h.palette_count) {
                    const std::uint8_t* entry = palette + index * h.palette_entry;
                    // Palette entries are stored blue, green, red, while the bitmap takes red
                    // first.
                    out[0] = entry[2];
                    out[1] = entry[1];
                    out[2] = entry[0];
                }
                out[3] = 255;
            } else if (h.bits == 24) {
                const std::uint8_t* p = row + 3 * static_cast<std::size_t>(x);
                out[0] = p[2];
                out[1] = p[1];
                out[2] = p[0];
                out[3] = 255;
            } else {
                // 16-bit and 32-bit pixels differ only in how many bytes are read; the masks then
                // pick out the channels in the same way.
                const std::uint32_t pixel = h.bits == 16 ? u16(row + 2 * static_cast<std::size_t>(x))
                                                         : u32(row + 4 * static_cast<std::size_t>(x));
                out[0] = h.masks[0].value(pixel);
                out[1] = h.masks[1].value(pixel);
                out[2] = h.masks[2].value(pixel);
                out[3] = has_alpha ? h.masks[3].value(pixel) : 255;
            }
        }
    }
    // The masks yield straight alpha, so the colours are multiplied once all pixels are in place.
    // Without an alpha mask each pixel is opaque and needs no such step.
    if (has_alpha)
        premultiply_pixels(*bitmap);
    return bitmap;
}

} // namespace Vexa_runtimecore::Kit
