// Fuzz entry: the input as base64 text of an image, and its bytes as raw
// encoded bytes; a valid image has the size its bytes say, and encodes.

#include "hal/image/Image_ARGB_32.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace HAL = Vexa_runtimecore::HAL;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto from_text = HAL::Image_ARGB_32::create(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto from_bytes = HAL::Image_ARGB_32::create(data, size);
    for (const auto& image : { from_text, from_bytes }) {
        if (!image->is_valid())
            continue;
        if (image->byte_size() != std::int64_t { 4 } * image->width() * image->height())
            std::abort();
        std::string text;
        if (!image->encode(1, text) || text.empty())
            std::abort();
    }
    return 0;
}
