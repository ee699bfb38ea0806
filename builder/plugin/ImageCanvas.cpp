/*
 * Makes filled canvases and paints pictures into their middle: a picture 100 wide on a canvas 40
 * wide is drawn from x = -30 and loses 30 columns on each side.
 */
#include "ImageCanvas.h"

#include <QPainter>

namespace TerrixLoomcraft {

QImage ImageCanvas::filled(const QSize& size, const QColor& color)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    if (!canvas.isNull())
        canvas.fill(color);
    return canvas;
}

void ImageCanvas::drawCentred(QImage& canvas, const QImage& picture)
{
    QPainter painter(&canvas);
    painter.drawImage((canvas.width() - picture.width()) / 2, (canvas.height() - picture.height()) / 2, picture);
}

} // namespace TerrixLoomcraft
