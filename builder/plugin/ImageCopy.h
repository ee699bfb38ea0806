#pragma once

#include <QColor>
#include <QString>

namespace TerrixLoomcraft {

// Copies a picture to another file, at a wanted size and in a wanted format.
class ImageCopy
{
public:
    // The picture is resized when width and height are both above 0 and
    // either differs from its own: scaled with the modes, then centred on a
    // canvas of that size filled with fillColor. An empty format is taken
    // from the target's suffix: JPEG for jpg and jpeg in any case, PNG for
    // anything else.
    static bool copy(const QString& sourcePath, const QString& targetPath, int width, int height,
        const QColor& fillColor, const QString& format, int quality, Qt::AspectRatioMode aspectRatioMode,
        Qt::TransformationMode transformationMode);

    static QByteArray formatForSuffix(const QString& path);
};

} // namespace TerrixLoomcraft
