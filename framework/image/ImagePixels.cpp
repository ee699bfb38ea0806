/*
 * Creates blank images and writes colours so that direct-colour and indexed formats behave alike.
 * Filling and setting a pixel first drop the colour's alpha, then either hand the colour to Qt or,
 * for an indexed image, write the index that colorIndex finds. That search may add an entry to the
 * image's own colour table, so an index belongs only to the image it was asked for.
 */
#include "ImagePixels.h"

#include <QVector>

namespace {

bool isIndexed(QImage::Format format)
{
    return format == QImage::Format_Mono || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
}

int colorTableLimit(QImage::Format format)
{
    return format == QImage::Format_Indexed8 ? 256 : 2;
}

int distance(QRgb a, QRgb b)
{
    const int red = qRed(a) - qRed(b);
    const int green = qGreen(a) - qGreen(b);
    const int blue = qBlue(a) - qBlue(b);
    const int alpha = qAlpha(a) - qAlpha(b);
    return red * red + green * green + blue * blue + alpha * alpha;
}

} // namespace

bool ImagePixels::isFormat(int format)
{
    return format >= QImage::Format_Invalid && format < QImage::NImageFormats;
}

QImage ImagePixels::blank(int width, int height, QImage::Format format)
{
    // Format_Invalid passes isFormat, so it is tested on its own.
    if (width <= 0 || height <= 0 || format == QImage::Format_Invalid || !isFormat(format))
        return QImage();
    QImage image(width, height, format);
    if (image.isNull())
        return image;
    if (isIndexed(format)) {
        image.setColorTable({ qRgba(0, 0, 0, 0) });
        image.fill(0u);
    } else {
        image.fill(image.hasAlphaChannel() ? QColor(Qt::transparent) : QColor(Qt::black));
    }
    return image;
}

void ImagePixels::fill(QImage& image, const QColor& color)
{
    if (image.isNull())
        return;
    // rgb() reports alpha 255, so a half-transparent red is written as full red.
    const QRgb opaque = color.rgb();
    if (isIndexed(image.format()))
        image.fill(colorIndex(image, opaque));
    else
        image.fill(QColor(opaque));
}

void ImagePixels::setPixel(QImage& image, int x, int y, const QColor& color)
{
    if (!image.valid(x, y))
        return;
    const QRgb opaque = color.rgb();
    if (isIndexed(image.format()))
        image.setPixel(x, y, colorIndex(image, opaque));
    else
        image.setPixelColor(x, y, QColor(opaque));
}

uint ImagePixels::colorIndex(QImage& image, QRgb color)
{
    QVector<QRgb> table = image.colorTable();
    const int equal = table.indexOf(color);
    if (equal >= 0)
        return uint(equal);
    // An empty table gets its first entry here, so the search below has at least one to start
    // from.
    if (table.size() < colorTableLimit(image.format())) {
        table.append(color);
        image.setColorTable(table);
        return uint(table.size() - 1);
    }
    // The strict comparison keeps the lowest index on a tie. In a full mono table of transparent
    // and opaque red, opaque yellow is 195075 from the first and 65025 from the second, giving
    // index 1.
    int nearest = 0;
    for (int i = 1; i < table.size(); ++i) {
        if (distance(table.at(i), color) < distance(table.at(nearest), color))
            nearest = i;
    }
    return uint(nearest);
}
