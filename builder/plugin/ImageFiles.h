#pragma once

#include <QImage>
#include <QString>

namespace TerrixLoomcraft {

// Pictures read from and written to files for the icon and image services.
class ImageFiles
{
public:
    // Pictures whose decoded pixels would take more than this are refused
    // before they are decoded: a small file can announce a huge picture.
    static constexpr qint64 maximumDecodedBytes = Q_INT64_C(1) << 30;

    // A null image when the file is missing, is no picture Qt can read or is
    // larger than maximumDecodedBytes.
    static QImage load(const QString& path);

    // Writes through a temporary file renamed into place, so a failure
    // leaves no half-written file behind.
    static bool save(const QImage& image, const QString& path, const QByteArray& format, int quality = -1);
};

} // namespace TerrixLoomcraft
