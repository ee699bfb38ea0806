/*
 * Decodes pictures after a check of their announced size, and saves them so that the target
 * changes only on success.
 */
#include "ImageFiles.h"

#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace TerrixLoomcraft {

QImage ImageFiles::load(const QString& path)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    const QSize size = reader.size();
    // Counts 4 bytes per pixel, in 64 bits because the product can exceed an int; 16384x16384 is
    // exactly the limit and passes.
    if (size.isValid() && qint64(size.width()) * size.height() * 4 > maximumDecodedBytes)
        return QImage();
    return reader.read();
}

bool ImageFiles::save(const QImage& image, const QString& path, const QByteArray& format, int quality)
{
    QSaveFile file(path);
    if (image.isNull() || !file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    writer.setQuality(quality);
    // Without commit() the temporary file is discarded, so a failed write leaves an earlier target
    // as it was.
    return writer.write(image) && file.commit();
}

} // namespace TerrixLoomcraft
