#include "symbology/swatch_image.h"

#include "core/guarded_call.h"
#include "symbology/packed_color.h"

#include "geometry/Geometry.h"
#include "geometry/Geometry_impl.h"

#include "geometry/model/Geometry.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/image_codecs.h"
#include "map_renderer/symbols/Symbol_2D.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>

namespace VexaRuntimeQt {

namespace {

using Bitmap_handle = std::shared_ptr<Vexa_runtimecore::Kit::Bitmap>;

// Bytes red, green, blue, alpha become blue, green, red, alpha, in place, a
// word at a time (the kit's pixels are whole aligned words), which the
// compiler vectorises.
void swap_red_and_blue(std::uint8_t* pixels, std::size_t count)
{
    auto* words = reinterpret_cast<std::uint32_t*>(pixels);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t word = words[i];
        words[i] = (word & 0xff00ff00u) | (word >> 16 & 0xffu) | (word & 0xffu) << 16;
    }
}

void release_bitmap(void* handle)
{
    delete static_cast<Bitmap_handle*>(handle);
}

// The engine's swatch, or null when it draws none.
Bitmap_handle drawn_swatch(Vexa_runtimecore::Map_renderer::Symbol* symbol, const Geometry& geometry, int width,
    int height, std::uint32_t background)
{
    auto* symbol_2d = dynamic_cast<Vexa_runtimecore::Map_renderer::Symbol_2D*>(symbol);
    const Geometry_impl* geometry_impl = geometry.get_impl();
    if (!symbol_2d || !geometry_impl || geometry.isEmpty() || !geometry_impl->get_geometry())
        return nullptr;
    // Nothing drawn: the caller shows the background.
    return guarded(
        [&]() -> Bitmap_handle {
            Bitmap_handle bitmap = symbol_2d->draw_swatch(geometry_impl->get_geometry()->get_type(), width, height,
                Vexa_runtimecore::Map_renderer::Color(background), 0.0f);
            if (bitmap && bitmap->width() == width && bitmap->height() == height
                && bitmap->format() == Vexa_runtimecore::Kit::Pixel_format::argb_32)
                return bitmap;
            return nullptr;
        },
        report_nothing);
}

} // namespace

QImage swatch_image(Vexa_runtimecore::Map_renderer::Symbol* symbol, const Geometry& geometry, int width, int height,
    const QColor& background)
{
    if (!Vexa_runtimecore::Kit::fits_decoding_limits(width, height))
        return QImage();
    const QColor fill = background.isValid() ? background : QColor(Qt::transparent);
    // The engine erases its new bitmap to the background before it draws;
    // the image takes that bitmap's pixels over rather than a copy of them.
    if (Bitmap_handle bitmap = drawn_swatch(symbol, geometry, width, height, packed_color(fill))) {
        swap_red_and_blue(bitmap->pixels(), std::size_t(width) * std::size_t(height));
        std::uint8_t* pixels = bitmap->pixels();
        const int row_bytes = bitmap->row_bytes();
        return QImage(pixels, width, height, row_bytes, QImage::Format_ARGB32_Premultiplied, release_bitmap,
            new Bitmap_handle(std::move(bitmap)));
    }
    // Never the allocation's old contents: nothing drawn shows the background.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    image.fill(fill);
    return image;
}

} // namespace VexaRuntimeQt
