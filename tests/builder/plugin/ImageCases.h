#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

// Pictures the image cases write into their temporary folder.
namespace ImageCases {

// A picture of one colour, or of vertical stripes of the colours from left
// to right, written as PNG; returns its path.
inline QString writePicture(
    const QTemporaryDir& folder, const QString& name, int width, int height, const QList<QColor>& stripes)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int x = 0; x < width; ++x) {
        const QColor color = stripes.at(x * stripes.size() / width);
        for (int y = 0; y < height; ++y)
            image.setPixelColor(x, y, color);
    }
    const QString path = QDir(folder.path()).filePath(name);
    image.save(path, "PNG");
    return path;
}

inline QColor pixel(const QString& path, int x, int y)
{
    return QImage(path).pixelColor(x, y);
}

} // namespace ImageCases
