/*
 * Picks an image file from the application's resources to suit the screen's density. The effective
 * DPI gives a size class, the class becomes part of the resource path, and the loaded image is
 * then prepared for drawing. The screen is looked up only in the outer functions, so
 * load_resource_image_for can be called with any DPI and ratio.
 */
#include "map/load_resource_image.h"

#include <QGuiApplication>
#include <QScreen>

namespace VexaRuntimeQt {

QString resource_size_class(int effective_dpi, bool large_symbols)
{
    // Each threshold belongs to the class above it: 155 is already medium and 330 large. An
    // effective DPI of 192 gives medium for normal symbols but small for large ones, as 192 is
    // below 310.
    const int low = large_symbols ? 310 : 155;
    const int high = large_symbols ? 660 : 330;
    if (effective_dpi < low)
        return QStringLiteral("small");
    if (effective_dpi < high)
        return QStringLiteral("medium");
    return QStringLiteral("large");
}

int effective_screen_dpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 96;
    // Truncation matters at a threshold: 103 DPI at ratio 1.5 is 154.5, which becomes 154 and
    // stays small.
    return static_cast<int>(
        static_cast<float>(screen->logicalDotsPerInch()) * static_cast<float>(screen->devicePixelRatio()));
}

namespace {

// For example, name "flag", extension "png", subfolder "pins" and size "medium" give
// ":/images/res/pins/flag-medium.png".
QString resource_path(const QString& name, const QString& extension, const QString& subfolder, const QString& size)
{
    QString path = QStringLiteral(":/images/res/");
    if (!subfolder.isEmpty())
        path += subfolder + QLatin1Char('/');
    return path + name + QLatin1Char('-') + size + QLatin1Char('.') + extension;
}

} // namespace

QImage load_resource_image_for(const QString& name, const QString& extension, const QString& subfolder,
    bool large_symbols, int effective_dpi, qreal device_pixel_ratio)
{
    const QString size = resource_size_class(effective_dpi, large_symbols);
    QImage image(resource_path(name, extension, subfolder, size));
    // Only the large class has a fallback; a missing small or medium file yields a null image.
    if (image.isNull() && size == QLatin1String("large"))
        image = QImage(resource_path(name, extension, subfolder, QStringLiteral("medium")));
    if (image.isNull())
        return image;
    if (image.hasAlphaChannel() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The ratio changes the drawn size, not the pixels: 100 pixels at ratio 2 cover 50 logical
    // units.
    image.setDevicePixelRatio(device_pixel_ratio);
    return image;
}

QImage load_resource_image(const QString& name, const QString& extension, const QString& subfolder, bool large_symbols)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return load_resource_image_for(name, extension, subfolder, large_symbols, effective_screen_dpi(),
        screen != nullptr ? screen->devicePixelRatio() : 1.0);
}

} // namespace VexaRuntimeQt
