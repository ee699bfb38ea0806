// The first frame of a GIF through giflib, on a transparent screen of the
// GIF's size. The transparent index of the frame's graphic control block
// becomes alpha 0; a frame reaching outside the screen is refused.

#include "hal/kit/decoders.h"
#include "hal/kit/image_codecs.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Vexa_runtimecore::Kit {

namespace {

// The read position that giflib carries in UserData. The offset never passes the length, because
// read_input advances it by no more than what remains.
struct Gif_input
{
    const std::uint8_t* bytes;
    std::size_t length;
    std::size_t offset;
};

// Near the end fewer bytes are handed over than asked for: with 10 left and 16 wanted it returns
// 10, and giflib sees the short read.
int read_input(GifFileType* gif, GifByteType* out, int count)
{
    auto* input = static_cast<Gif_input*>(gif->UserData);
    const std::size_t n = std::min(static_cast<std::size_t>(count), input->length - input->offset);
    std::memcpy(out, input->bytes + input->offset, n);
    input->offset += n;
    return static_cast<int>(n);
}

struct Gif_closer
{
    void operator()(GifFileType* gif) const
    {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};

// Consumes one whole extension and notes the transparent index if it is a graphic control block.
// The first byte of a block is its length and the data follows.
bool skip_extension(GifFileType* gif, int& transparent)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
        GraphicsControlBlock control;
        // A control block without transparency yields NO_TRANSPARENT_COLOR, which replaces an
        // index set by an earlier one.
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
    }
    // A null block marks the end of the extension; stopping sooner would leave the next record
    // read in the middle of its data.
    while (block != nullptr)
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    return true;
}

std::shared_ptr<Bitmap> read_frame(GifFileType* gif, int transparent)
{
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        return nullptr;
    const GifImageDesc& frame = gif->Image;
    // Comparing with the space that remains avoids a sum that could overflow: on a screen 10 wide,
    // a frame at 4 may be at most 6 wide.
    if (frame.Left < 0 || frame.Top < 0 || frame.Width <= 0 || frame.Height <= 0
        || frame.Width > gif->SWidth - frame.Left || frame.Height > gif->SHeight - frame.Top)
        return nullptr;
    // The frame's own colour map takes precedence over the screen's.
    const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (colours == nullptr)
        return nullptr;
    auto bitmap = std::make_shared<Bitmap>();
    if (!bitmap->allocate(gif->SWidth, gif->SHeight))
        return nullptr;
    std::vector<GifByteType> line(static_cast<std::size_t>(frame.Width));
    // Interlaced rows arrive in four passes.
    static constexpr int pass_start[] = { 0, 4, 2, 1 };
    // For a height of 10 the passes bring rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and
    // 9.
    static constexpr int pass_step[] = { 8, 8, 4, 2 };
    const int passes = frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = frame.Interlace ? pass_start[pass] : 0;
        const int step = frame.Interlace ? pass_step[pass] : 1;
        for (int y = start; y < frame.Height; y += step) {
            // Lines have to be taken in stored order, as each continues the same compressed
            // stream. A failed line discards the whole picture.
            if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR)
                return nullptr;
            std::uint8_t* out = bitmap->pixels() + static_cast<std::size_t>(frame.Top + y) * bitmap->row_bytes()
                + 4 * static_cast<std::size_t>(frame.Left);
            for (int x = 0; x < frame.Width; ++x, out += 4) {
                const int index = line[static_cast<std::size_t>(x)];
                // Skipped pixels keep what the fresh bitmap holds. Testing the index against the
                // map's count also keeps the lookup inside the map.
                if (index == transparent || index >= colours->ColorCount)
                    continue;
                const GifColorType& c = colours->Colors[index];
                out[0] = c.Red;
                out[1] = c.Green;
                out[2] = c.Blue;
                // Pixels written here are fully opaque, so their straight and premultiplied values
                // are the same.
                out[3] = 255;
            }
        }
    }
    return bitmap;
}

} // namespace

std::shared_ptr<Bitmap> decode_gif(const std::uint8_t* bytes, std::size_t length)
{
    // Declared before the GIF handle, which keeps a pointer to it, and so destroyed after it.
    Gif_input input { bytes, length, 0 };
    int error = 0;
    std::unique_ptr<GifFileType, Gif_closer> gif(DGifOpen(&input, read_input, &error));
    if (!gif || !fits_decoding_limits(gif->SWidth, gif->SHeight))
        return nullptr;
    // No pixel index can equal this value, so a frame without a control block has no transparent
    // pixels.
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR)
            return nullptr;
        // The first image ends the walk, so only control blocks ahead of it affect its
        // transparency.
        if (type == IMAGE_DESC_RECORD_TYPE)
            return read_frame(gif.get(), transparent);
        if (type == EXTENSION_RECORD_TYPE) {
            if (!skip_extension(gif.get(), transparent))
                return nullptr;
        } else {
            return nullptr; // the end, or a record giflib does not know
        }
    }
}

} // namespace Vexa_runtimecore::Kit
