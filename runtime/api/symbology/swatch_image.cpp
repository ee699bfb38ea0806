#include "symbology/swatch_image.h"

#include "symbology/packed_color.h"

#include "geometry/Geometry.h"
#include "geometry/Geometry_impl.h"

#include "geometry/model/Geometry.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/image_codecs.h"
#include "map_renderer/symbols/Symbol_2D.h"

#include <cstddef>
#include <exception>

namespace VexaRuntimeQt {

namespace {

// The engine bitmap's pixels (bytes red, green, blue, alpha) into the image
// of the same size (bytes blue, green, red, alpha).
void copy_bitmap(const Vexa_runtimecore::Kit::Bitmap& bitmap, QImage& image)
{
    for (int y = 0; y < bitmap.height(); ++y) {
        const std::uint8_t* from = bitmap.pixels() + std::size_t(y) * bitmap.row_bytes();
        std::uint8_t* to = image.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x, from += 4, to += 4) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            to[3] = from[3];
        }
    }
}

} // namespace

QImage swatch_image(Vexa_runtimecore::Map_renderer::Symbol* symbol, const Geometry& geometry, int width, int height,
    const QColor& background)
{
    if (!Vexa_runtimecore::Kit::fits_decoding_limits(width, height))
        return QImage();
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    // Never the allocation's old contents: whatever is not drawn below shows
    // the background.
    const QColor fill = background.isValid() ? background : QColor(Qt::transparent);
    image.fill(fill);

    auto* symbol_2d = dynamic_cast<Vexa_runtimecore::Map_renderer::Symbol_2D*>(symbol);
    const Geometry_impl* geometry_impl = geometry.get_impl();
    if (!symbol_2d || !geometry_impl || geometry.isEmpty() || !geometry_impl->get_geometry())
        return image;
    try {
        const auto bitmap = symbol_2d->draw_swatch(geometry_impl->get_geometry()->get_type(), width, height,
            Vexa_runtimecore::Map_renderer::Color(packed_color(fill)), 0.0f);
        if (bitmap && bitmap->width() == width && bitmap->height() == height
            && bitmap->format() == Vexa_runtimecore::Kit::Pixel_format::argb_32)
            copy_bitmap(*bitmap, image);
    } catch (const std::exception&) {
        // Drawn nothing: the background stays.
    }
    return image;
}

} // namespace VexaRuntimeQt
