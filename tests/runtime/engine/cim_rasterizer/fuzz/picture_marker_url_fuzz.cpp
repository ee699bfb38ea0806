// Fuzz entry: the input as a picture marker's URL. A decoded picture has
// pixels and sizes the envelope; anything else gives no picture and a
// square envelope.

#include "cim_rasterizer/model/Picture_marker.h"
#include "hal/image/Image_ARGB_32.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Cim = Vexa_runtimecore::Cim_rasterizer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Cim::Picture_marker marker;
    marker.url.assign(reinterpret_cast<const char*>(data), size);
    marker.colorSubstitutions = { { 0xff0000ffu, 0xff00ff00u } };
    marker.size = 10;
    const auto image = marker.get_image();
    if (image && !image->is_valid())
        std::abort();
    const auto box = marker.query_envelope();
    if (!image && (box.xmin != -5 || box.xmax != 5))
        std::abort();
    if (image && !(std::isfinite(box.xmin) && std::isfinite(box.xmax)))
        std::abort();
    if (marker.get_image() != image)
        std::abort();
    return 0;
}
