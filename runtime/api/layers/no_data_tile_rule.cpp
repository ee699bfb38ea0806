/*
 * Judges a tile answer by its content: bytes that decode as an image are judged by the alpha of
 * their pixels, other bytes by their values.
 */
#include "layers/no_data_tile_rule.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>

namespace VexaRuntimeQt {

namespace {

// Blank tiles are tile-sized; a header that claims more is not decoded.
constexpr qint64 largest_blank_tile_pixels = 4096 * 4096;

constexpr int blank_alpha = 0x13;

bool decodes(const QByteArray& bytes, QImage& image)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    // The size in the header is tested before reading, so a small file that claims a huge picture
    // is not decoded. The product is taken in 64 bits, as two ints could overflow. Some formats
    // give no size in advance, hence the second test after reading.
    if (size.isValid() && qint64(size.width()) * size.height() > largest_blank_tile_pixels)
        return false;
    return reader.read(&image) && !image.isNull()
        && qint64(image.width()) * image.height() <= largest_blank_tile_pixels;
}

} // namespace

bool marks_no_data_etag(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    QImage image;
    if (decodes(bytes, image)) {
        // ARGB32 stores one QRgb per pixel, which the cast below relies on. Images without an
        // alpha channel become fully opaque, so they return true at the first pixel.
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < pixels.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                if (qAlpha(line[x]) != blank_alpha)
                    return true;
            }
        }
        return false;
    }
    // Pure ASCII text gives false. The cast is needed because char may be signed.
    return std::any_of(bytes.begin(), bytes.end(), [](char byte) { return (static_cast<unsigned char>(byte) & 0x80) != 0; });
}

} // namespace VexaRuntimeQt
