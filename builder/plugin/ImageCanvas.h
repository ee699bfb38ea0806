#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

namespace TerrixLoomcraft {

// Pictures placed on canvases of a wanted size, as the icon and launch
// image services compose them.
class ImageCanvas
{
public:
    // A canvas of the size filled with the colour; null when the size cannot
    // be allocated.
    static QImage filled(const QSize& size, const QColor& color);

    // Draws the picture with its top left at ((canvas − picture) / 2), whole
    // numbers rounded towards zero: centred, and a picture larger than the
    // canvas is cropped evenly on both sides.
    static void drawCentred(QImage& canvas, const QImage& picture);
};

} // namespace TerrixLoomcraft
