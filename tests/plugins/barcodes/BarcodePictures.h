#pragma once

#include <QImage>
#include <QString>

// Pictures of codes for the decoder's tests.
namespace BarcodePictures {

// A linear code ("EAN-13", "Code128") of the given text, drawn black on white
// with a quiet zone, in a picture of the given size.
QImage linear(const char* format, const QString& text, int width = 400, int height = 160);

// The picture placed in the centre of a larger grey-white page, like a photo
// of a label.
QImage onPage(const QImage& code, int width, int height);

// The committed QR fixture, holding kQrText.
QImage qrFixture();
inline const QString kQrText = QStringLiteral("TALLYFORM-QR-0042");

} // namespace BarcodePictures
