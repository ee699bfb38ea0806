/*
 * Supplies the decoder tests with pictures: linear codes drawn through ZXing's writer, any code
 * centred on a page, and a QR code loaded from the test data.
 */
#include "BarcodePictures.h"

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>

namespace BarcodePictures {

QImage linear(const char* format, const QString& text, int width, int height)
{
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(ZXing::BarcodeFormatFromString(format))
                                      .setMargin(20)
                                      .encode(text.toStdString(), width, height);
    // The image takes its size from the matrix, not from the arguments, so each module read below
    // exists.
    QImage image(bits.width(), bits.height(), QImage::Format_RGB32);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            image.setPixel(x, y, bits.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

QImage onPage(const QImage& code, int width, int height)
{
    QImage page(width, height, QImage::Format_RGB32);
    page.fill(QColor(235, 235, 235));
    QPainter painter(&page);
    // A 400 by 160 code on a 900 by 700 page starts at (250, 270).
    painter.drawImage((width - code.width()) / 2, (height - code.height()) / 2, code);
    return page;
}

QImage qrFixture()
{
    // Made once with: qrencode -o qr-tallyform.png -s 4 -m 4 "TALLYFORM-QR-0042"
    return QImage(QStringLiteral(BARCODES_DATA_DIR "/qr-tallyform.png"));
}

} // namespace BarcodePictures
