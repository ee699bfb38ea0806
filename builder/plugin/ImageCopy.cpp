/*
 * Loads a picture, fits it to the requested size if there is one, and saves it; a failure at any
 * of these stages is logged and returns false.
 */
#include "ImageCopy.h"

#include "ImageCanvas.h"
#include "ImageFiles.h"
#include "LoomcraftLogging.h"
#include "files/FileUtility.h"

#include <QFileInfo>

namespace TerrixLoomcraft {

bool ImageCopy::copy(const QString& sourcePath, const QString& targetPath, int width, int height,
    const QColor& fillColor, const QString& format, int quality, Qt::AspectRatioMode aspectRatioMode,
    Qt::TransformationMode transformationMode)
{
    QImage image = ImageFiles::load(FileUtility::resolvedPath(sourcePath, true));
    if (image.isNull()) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error loading image" << sourcePath;
        return false;
    }

    // A width or height of 0 skips this step, so the picture keeps its own size and fillColor has
    // no effect.
    if (width > 0 && height > 0 && (width != image.width() || height != image.height())) {
        const QImage scaled = image.scaled(width, height, aspectRatioMode, transformationMode);
        // With Qt::KeepAspectRatio, a 200x100 picture wanted at 100x100 is scaled to 100x50 and
        // drawn from y = 25, leaving fillColor above and below it.
        QImage canvas = scaled.isNull() ? QImage() : ImageCanvas::filled(QSize(width, height), fillColor);
        if (canvas.isNull()) {
            qCCritical(loomcraftCoreCategory)
                << Q_FUNC_INFO << "Error transforming image" << sourcePath << width << height;
            return false;
        }
        ImageCanvas::drawCentred(canvas, scaled);
        image = canvas;
    }

    // A given format wins over the suffix: "PNG" with a target named a.jpg puts PNG data into
    // a.jpg.
    const QByteArray imageFormat = format.isEmpty() ? formatForSuffix(targetPath) : format.toLatin1();
    if (!ImageFiles::save(image, targetPath, imageFormat, quality)) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error saving image" << targetPath << imageFormat;
        return false;
    }
    return true;
}

QByteArray ImageCopy::formatForSuffix(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toUpper();
    if (suffix == QLatin1String("JPG") || suffix == QLatin1String("JPEG"))
        return QByteArrayLiteral("JPEG");
    return QByteArrayLiteral("PNG");
}

} // namespace TerrixLoomcraft
