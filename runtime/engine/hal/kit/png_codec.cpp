// PNG through libpng. Its errors long-jump back to the setjmp of read_png or
// write_png; everything that must be freed after such a jump lives in the
// Png_reading or Png_writing of the calling frame, whose destructor frees it.

#include "hal/kit/decoders.h"
#include "hal/kit/image_codecs.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace Vexa_runtimecore::Kit {

namespace {

// A read position over the caller's bytes, which are not copied. offset never exceeds length.
struct Png_input
{
    const std::uint8_t* bytes;
    std::size_t length;
    std::size_t offset;
};

void read_input(png_structp png, png_bytep out, png_size_t count)
{
    auto* input = static_cast<Png_input*>(png_get_io_ptr(png));
    // Comparing with what is left cannot overflow, as offset + count could. png_error does not
    // return, so a short read never reaches the copy.
    if (count > input->length - input->offset)
        png_error(png, "truncated");
    std::memcpy(out, input->bytes + input->offset, count);
    input->offset += count;
}

void write_output(png_structp png, png_bytep bytes, png_size_t count)
{
    auto* output = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    output->insert(output->end(), bytes, bytes + count);
}

// write_output has already appended everything to the vector, so there is nothing to flush.
void flush_output(png_structp) { }

// libpng prints its errors and warnings by default; a decoding failure is
// silent, and the result says it.
void fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignore(png_structp, png_const_charp) { }

// The destructor also runs when creating png or info failed; libpng's destroy function accepts
// pointers that are still null.
struct Png_reading
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::shared_ptr<Bitmap> bitmap;
    std::vector<png_bytep> rows;

    ~Png_reading() { png_destroy_read_struct(&png, &info, nullptr); }
};

bool read_png(Png_reading& reading, Png_input& input)
{
    png_structp png = reading.png;
    png_infop info = reading.info;
    // Must come before the calls below, since an error in any of them jumps here. png and info are
    // not changed afterwards, so their values hold after a jump.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &input, read_input);
    // Makes libpng itself refuse an oversized side while it reads the header. The limit on total
    // pixels is left to fits_decoding_limits.
    png_set_user_limits(png, max_decoded_side, max_decoded_side);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!fits_decoding_limits(width, height))
        return false;
    // Every kind becomes 8-bit RGBA: palettes and low-depth grey expand,
    // tRNS becomes alpha, 16-bit samples are scaled with rounding.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    // Added only where a picture has no alpha of its own, making it opaque.
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Needed before png_read_update_info so that png_read_image merges the passes of an interlaced
    // picture.
    png_set_interlace_handling(png);
    // Applies the conversions requested above to info; before this call png_get_rowbytes would
    // describe the rows as stored in the file.
    png_read_update_info(png, info);
    // libpng writes straight into the bitmap, so a row must have the expected size: 40 bytes for
    // 10 pixels.
    if (png_get_rowbytes(png, info) != 4 * static_cast<std::size_t>(width))
        return false;
    reading.bitmap = std::make_shared<Bitmap>();
    if (!reading.bitmap->allocate(static_cast<int>(width), static_cast<int>(height)))
        return false;
    // png_read_image takes the addresses of all rows at once, because interlaced passes return to
    // the same rows.
    reading.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        reading.rows[y] = reading.bitmap->pixels() + static_cast<std::size_t>(y) * reading.bitmap->row_bytes();
    // Reading stops with the picture data; chunks after it are not looked at.
    png_read_image(png, reading.rows.data());
    return true;
}

struct Png_writing
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<std::uint8_t> output;
    std::vector<std::uint8_t> row;

    ~Png_writing() { png_destroy_write_struct(&png, &info); }
};

bool write_png(Png_writing& writing, const Bitmap& bitmap)
{
    png_structp png = writing.png;
    png_infop info = writing.info;
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Also hands over writing.output, which write_output gets back through png_get_io_ptr.
    png_set_write_fn(png, &writing.output, write_output, flush_output);
    // 8-bit RGBA matches what unpremultiply_row produces, so its rows go to libpng without further
    // conversion. The header must be set before png_write_info.
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()), static_cast<png_uint_32>(bitmap.height()), 8,
        PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    writing.row.resize(static_cast<std::size_t>(bitmap.row_bytes()));
    for (int y = 0; y < bitmap.height(); ++y) {
        // PNG stores straight alpha, and the bitmap is const, so each row is converted into one
        // reused buffer.
        unpremultiply_row(bitmap.pixels() + static_cast<std::size_t>(y) * bitmap.row_bytes(), writing.row.data(),
            bitmap.width());
        png_write_row(png, writing.row.data());
    }
    // Writes the closing chunk; the output is a complete PNG only after this.
    png_write_end(png, info);
    return true;
}

} // namespace

std::shared_ptr<Bitmap> decode_png(const std::uint8_t* bytes, std::size_t length)
{
    Png_reading reading;
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
    if (reading.png == nullptr)
        return nullptr;
    reading.info = png_create_info_struct(reading.png);
    if (reading.info == nullptr)
        return nullptr;
    Png_input input { bytes, length, 0 };
    if (!read_png(reading, input))
        return nullptr;
    // PNG colours are not multiplied by alpha, while bitmaps are premultiplied. This waits until
    // every row is final. JPEG needs no such step, being opaque.
    premultiply_pixels(*reading.bitmap);
    return std::move(reading.bitmap);
}

std::vector<std::uint8_t> encode_png(const Bitmap& bitmap)
{
    if (!bitmap.has_pixels() || bitmap.format() != Pixel_format::argb_32)
        return {};
    Png_writing writing;
    writing.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
    if (writing.png == nullptr)
        return {};
    writing.info = png_create_info_struct(writing.png);
    // write_png needs both structs, so info is tested first.
    if (writing.info == nullptr || !write_png(writing, bitmap))
        return {};
    // A member is not moved implicitly on return; without std::move the whole file would be
    // copied.
    return std::move(writing.output);
}

} // namespace Vexa_runtimecore::Kit
