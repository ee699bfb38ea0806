// Fuzz entry: any bytes go through the kit's decoders; a picture that comes
// back is within the size limits and has its pixels.

#include "hal/kit/image_codecs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace Kit = Vexa_runtimecore::Kit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bitmap = Kit::decode_image(data, size);
    if (bitmap && (!bitmap->has_pixels() || !Kit::fits_decoding_limits(bitmap->width(), bitmap->height())))
        std::abort();
    return 0;
}
