// JPEG through libjpeg-turbo. Its error manager long-jumps back to the setjmp
// of read_jpeg or write_jpeg; the Jpeg_reading or Jpeg_writing of the calling
// frame frees whatever was made.

#include "hal/kit/decoders.h"
#include "hal/kit/image_codecs.h"

#include <cstdio> // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>

namespace Vexa_runtimecore::Kit {

namespace {

// libjpeg hands back only a pointer to the jpeg_error_mgr. The manager must stay the first member,
// so that fail can cast that pointer to the whole struct and reach the jump buffer.
struct Jpeg_error
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return. The value 1 makes the setjmp test true, and
// the reader or writer returns false.
[[noreturn]] void fail(j_common_ptr codec) { std::longjmp(reinterpret_cast<Jpeg_error*>(codec->err)->jump, 1); }

void on_message(j_common_ptr codec, int level)
{
    // Warnings are silent, except the end of the bytes before the end of the
    // picture: a truncated file is refused, not padded with grey.
    if (level < 0 && codec->err->msg_code == JWRN_JPEG_EOF)
        fail(codec);
}

void silent(j_common_ptr) { }

void use_error_manager(Jpeg_error& error)
{
    // This fills in every callback with its default, so the replacements below must come after it.
    // The default output_message would print to stderr.
    jpeg_std_error(&error.manager);
    error.manager.error_exit = fail;
    error.manager.emit_message = on_message;
    error.manager.output_message = silent;
}

// The codec starts zeroed, and jpeg_destroy_decompress does nothing for a codec without a memory
// manager.
struct Jpeg_reading
{
    jpeg_decompress_struct codec {};
    Jpeg_error error {};
    std::shared_ptr<Bitmap> bitmap;

    ~Jpeg_reading() { jpeg_destroy_decompress(&codec); }
};

// CMYK samples to RGB, in place. Adobe's files store the inks inverted.
void cmyk_to_rgb(Bitmap& bitmap, bool inverted)
{
    std::uint8_t* p = bitmap.pixels();
    const std::size_t count = bitmap.byte_size() / 4;
    for (std::size_t i = 0; i < count; ++i, p += 4) {
        unsigned c = p[0], m = p[1], y = p[2], k = p[3];
        // From here on each value is the light an ink lets through, 255 for no ink, whichever way
        // the file stored it.
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        // Scales the colour by the light black lets through, rounding to nearest. Plain inks 55
        // and 127 become 200 and 128 above, and (200 * 128 + 127) / 255 gives 100.
        p[0] = static_cast<std::uint8_t>((c * k + 127) / 255);
        p[1] = static_cast<std::uint8_t>((m * k + 127) / 255);
        p[2] = static_cast<std::uint8_t>((y * k + 127) / 255);
        p[3] = 255;
    }
}

bool read_jpeg(Jpeg_reading& reading, const std::uint8_t* bytes, std::size_t length)
{
    jpeg_decompress_struct& codec = reading.codec;
    // Must precede every libjpeg call below, since each of them may jump here. It yields 0 at
    // first and 1 after a jump.
    if (setjmp(reading.error.jump))
        return false;
    jpeg_create_decompress(&codec);
    jpeg_mem_src(&codec, bytes, static_cast<unsigned long>(length));
    if (jpeg_read_header(&codec, TRUE) != JPEG_HEADER_OK)
        return false;
    // Checked before jpeg_start_decompress and the bitmap allocation, whose memory use grows with
    // the size the header claims.
    if (!fits_decoding_limits(codec.image_width, codec.image_height))
        return false;
    // libjpeg converts YCCK to CMYK but neither of them to RGB, so both are read as CMYK and
    // converted once all rows are in. Other pictures come out as RGBA with alpha 255, which needs
    // no premultiplying.
    const bool cmyk = codec.jpeg_color_space == JCS_CMYK || codec.jpeg_color_space == JCS_YCCK;
    codec.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&codec);
    // Rows are written straight into the bitmap, so a pixel must have exactly 4 bytes.
    if (codec.output_components != 4)
        return false;
    reading.bitmap = std::make_shared<Bitmap>();
    if (!reading.bitmap->allocate(static_cast<int>(codec.output_width), static_cast<int>(codec.output_height)))
        return false;
    // jpeg_read_scanlines advances output_scanline, so the row address is derived anew from it
    // each time.
    while (codec.output_scanline < codec.output_height) {
        JSAMPROW row = reading.bitmap->pixels()
            + static_cast<std::size_t>(codec.output_scanline) * reading.bitmap->row_bytes();
        if (jpeg_read_scanlines(&codec, &row, 1) != 1)
            return false;
    }
    if (cmyk)
        cmyk_to_rgb(*reading.bitmap, codec.saw_Adobe_marker);
    return true;
}

struct Jpeg_writing
{
    jpeg_compress_struct codec {};
    Jpeg_error error {};
    unsigned char* output = nullptr;
    unsigned long size = 0;
    std::vector<std::uint8_t> row;

    ~Jpeg_writing()
    {
        jpeg_destroy_compress(&codec);
        std::free(output);
    }
};

bool write_jpeg(Jpeg_writing& writing, const Bitmap& bitmap, int quality)
{
    jpeg_compress_struct& codec = writing.codec;
    if (setjmp(writing.error.jump))
        return false;
    jpeg_create_compress(&codec);
    jpeg_mem_dest(&codec, &writing.output, &writing.size);
    codec.image_width = static_cast<JDIMENSION>(bitmap.width());
    codec.image_height = static_cast<JDIMENSION>(bitmap.height());
    codec.input_components = 4;
    // The X byte is ignored by the encoder, so rows of unpremultiplied RGBA can be passed without
    // repacking.
    codec.in_color_space = JCS_EXT_RGBX;
    // The defaults depend on in_color_space, which must be set before, and include quantisation
    // tables, so the quality must be set after.
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, std::clamp(quality, 0, 100), TRUE);
    jpeg_start_compress(&codec, TRUE);
    writing.row.resize(static_cast<std::size_t>(bitmap.row_bytes()));
    while (codec.next_scanline < codec.image_height) {
        // With alpha dropped, premultiplied colours would come out darkened: red at alpha 128 is
        // stored as 128 and has to be written as 255.
        unpremultiply_row(bitmap.pixels() + static_cast<std::size_t>(codec.next_scanline) * bitmap.row_bytes(),
            writing.row.data(), bitmap.width());
        JSAMPROW row = writing.row.data();
        jpeg_write_scanlines(&codec, &row, 1);
    }
    // Writes out what is still buffered and stores the final address and size in writing.output
    // and writing.size, which encode_jpeg reads.
    jpeg_finish_compress(&codec);
    return true;
}

} // namespace

std::shared_ptr<Bitmap> decode_jpeg(const std::uint8_t* bytes, std::size_t length)
{
    Jpeg_reading reading;
    // The error manager must be in place before read_jpeg creates the codec;
    // jpeg_create_decompress clears the struct but keeps err.
    reading.codec.err = &reading.error.manager;
    use_error_manager(reading.error);
    if (!read_jpeg(reading, bytes, length))
        return nullptr;
    return std::move(reading.bitmap);
}

std::vector<std::uint8_t> encode_jpeg(const Bitmap& bitmap, int quality)
{
    if (!bitmap.has_pixels() || bitmap.format() != Pixel_format::argb_32)
        return {};
    Jpeg_writing writing;
    writing.codec.err = &writing.error.manager;
    use_error_manager(writing.error);
    if (!write_jpeg(writing, bitmap, quality))
        return {};
    // Copied because the destructor of writing frees the C buffer on return.
    return std::vector<std::uint8_t>(writing.output, writing.output + writing.size);
}

} // namespace Vexa_runtimecore::Kit
