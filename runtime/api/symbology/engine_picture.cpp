#include "symbology/engine_picture.h"

#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/Bitmap.h"
#include "hal/kit/image_codecs.h"

#include <cstdint>
#include <cstring>

namespace VexaRuntimeQt {

using Vexa_runtimecore::HAL::Image_ARGB_32;

namespace {

// Copies one row of `width` pixels, exchanging bytes 0 and 2 of each.
void copy_swapped_row(const std::uint8_t* from, std::uint8_t* to, int width)
{
    for (int x = 0; x < width; ++x, from += 4, to += 4) {
        to[0] = from[2];
        to[1] = from[1];
        to[2] = from[0];
        to[3] = from[3];
    }
}

} // namespace

std::shared_ptr<Image_ARGB_32> engine_picture(const QImage& image)
{
    if (image.isNull() || !Vexa_runtimecore::Kit::fits_decoding_limits(image.width(), image.height()))
        return Image_ARGB_32::create();
    // Converting a 32-bit RGB image leaves its bytes as they are (its alpha
    // byte is already 0xff).
    const QImage source = image.format() == QImage::Format_ARGB32_Premultiplied
        ? image
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto bitmap = std::make_shared<Vexa_runtimecore::Kit::Bitmap>();
    if (source.isNull() || !bitmap->allocate(source.width(), source.height()))
        return Image_ARGB_32::create();
    const int width = source.width();
    for (int y = 0; y < source.height(); ++y)
        copy_swapped_row(source.constScanLine(y), bitmap->pixels() + std::size_t(y) * bitmap->row_bytes(), width);
    return Image_ARGB_32::create(std::move(bitmap));
}

QImage image_from_engine_picture(const Image_ARGB_32* picture)
{
    if (!picture || !picture->is_valid())
        return QImage();
    const Vexa_runtimecore::Kit::Bitmap& bitmap = *picture->bitmap();
    if (bitmap.format() != Vexa_runtimecore::Kit::Pixel_format::argb_32)
        return QImage();
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QImage();
    for (int y = 0; y < bitmap.height(); ++y)
        copy_swapped_row(bitmap.pixels() + std::size_t(y) * bitmap.row_bytes(), image.scanLine(y), bitmap.width());
    return image;
}

} // namespace VexaRuntimeQt
