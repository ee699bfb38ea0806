/*
 * Paints the splash in layers on an image of the requested size, then converts it to a pixmap. The
 * picture names come from the "resources" map, and colour, background and overlay are drawn in
 * that order, each over the last. A picture that does not load is a null image and its layer is
 * skipped, whereas a failed scaling gives up the whole result: main() takes the null pixmap as no
 * splash.
 */
#include "LaunchImage.h"

#include <QColor>
#include <QDebug>
#include <QImage>
#include <QPainter>

namespace {

QString& launchImageFolder()
{
    static QString folder = QStringLiteral(":/qml/");
    return folder;
}

QImage loadPicture(const QVariantMap& resources, const char* key, const char* defaultName)
{
    const QString name = resources.value(QLatin1String(key), QLatin1String(defaultName)).toString();
    // Folder and name are joined as they stand, so the folder has to end with a slash.
    return QImage(launchImageFolder() + name);
}

// Draws the picture scaled into the canvas, centred; an over-size picture is
// cropped equally on both sides. False when scaling failed.
bool drawCentred(
    QPainter& painter, const QImage& picture, const QSize& target, Qt::AspectRatioMode mode, const QSize& canvas)
{
    const QImage scaled = picture.scaled(target, mode, Qt::SmoothTransformation);
    if (scaled.isNull())
        return false;
    // On a 620 by 300 canvas, a 1000 by 500 picture expands to 620 by 310 and is drawn at y = -5,
    // losing 5 rows at the top and bottom; fitted inside, it becomes 600 by 300 and starts at x =
    // 10.
    painter.drawImage((canvas.width() - scaled.width()) / 2, (canvas.height() - scaled.height()) / 2, scaled);
    return true;
}

} // namespace

void LaunchImage::setResourceFolder(const QString& folder)
{
    launchImageFolder() = folder;
}

QPixmap LaunchImage::create(const QVariantMap& appInfo, int width, int height)
{
    const QVariantMap resources = appInfo.value(QStringLiteral("resources")).toMap();
    const QImage background = loadPicture(resources, "launchImageBackground", "launchimage-background.png");
    const QImage overlay = loadPicture(resources, "launchImageOverlay", "launchimage-overlay.png");
    const QImage icon = loadPicture(resources, "appIcon", "appicon.png");

    const QSize canvas(width, height);
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so the fill comes before any painting.
    image.fill(
        QColor(resources.value(QStringLiteral("launchImageBackgroundColor"), QStringLiteral("white")).toString()));

    // Declared after the image, so an early return destroys the painter first, while the image it
    // paints on still exists.
    QPainter painter(&image);
    if (!background.isNull() && !drawCentred(painter, background, canvas, Qt::KeepAspectRatioByExpanding, canvas)) {
        qDebug() << Q_FUNC_INFO << "Error transforming background" << background << canvas;
        return {};
    }
    if (!overlay.isNull() && !drawCentred(painter, overlay, canvas, Qt::KeepAspectRatio, canvas)) {
        qDebug() << Q_FUNC_INFO << "Error transforming overlay" << overlay << canvas;
        return {};
    }
    if (background.isNull() && overlay.isNull() && !icon.isNull()) {
        // A third of the shorter side: 100 on a 620 by 300 canvas.
        const int side = qMin(width, height) / 3;
        if (!drawCentred(painter, icon, QSize(side, side), Qt::KeepAspectRatio, canvas)) {
            qDebug() << Q_FUNC_INFO << "Error transforming icon" << icon << side;
            return {};
        }
    }
    painter.end();
    return QPixmap::fromImage(image);
}
