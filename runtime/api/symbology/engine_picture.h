#pragma once

#include <QImage>

#include <memory>

namespace Vexa_runtimecore::HAL {
class Image_ARGB_32;
} // namespace Vexa_runtimecore::HAL

namespace VexaRuntimeQt {

// Pictures between Qt and the engine. A Qt premultiplied ARGB32 pixel is the
// bytes blue, green, red, alpha in memory, an engine one red, green, blue,
// alpha: each way swaps the first and third byte.

// A new engine picture of the image's pixels, premultiplied. A null image,
// and one beyond the sizes the engine draws (a side over 16384 pixels or
// more than 2^26 pixels in all), give an empty (0 x 0) picture: the engine
// could not draw it, and the pixels are never copied.
std::shared_ptr<Vexa_runtimecore::HAL::Image_ARGB_32> engine_picture(const QImage& image);

// A premultiplied ARGB32 copy of the engine picture; null for none or an
// empty one.
QImage image_from_engine_picture(const Vexa_runtimecore::HAL::Image_ARGB_32* picture);

} // namespace VexaRuntimeQt
