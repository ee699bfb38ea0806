/*
 * Turns one source picture into the icon files of a platform. The picture is loaded, made square
 * if it is not, and handed with the resolved target path to the step chosen by the platform name.
 * The windows and macos steps write a single file through QSaveFile, so nothing appears at the
 * target until commit succeeds; the other three fill a folder with PNG files from the size tables
 * below. The ios and winrt images share one scaling routine, which also applies the background
 * colour. Errors are logged where they happen and come back as false.
 */
#include "AppIconMaker.h"

#include "AssetCatalog.h"
#include "IcoFile.h"
#include "ImageCanvas.h"
#include "ImageFiles.h"
#include "LoomcraftLogging.h"
#include "files/FileUtility.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QVector>

namespace TerrixLoomcraft {

namespace {

// Used in two ways: the colour for squaring falls back to black without this key, while
// createSizedImage fills behind the picture only if the key is present.
const QString kBackgroundColor = QStringLiteral("backgroundColor");

const int kWindowsSizes[] = { 16, 32, 64, 96 };

struct AndroidDensity
{
    const char* density;
    int size;
};
// The density is the ending of the folder name and the size is the side in pixels, so the xhdpi
// entry gives drawable-xhdpi/icon.png at 96 x 96.
const AndroidDensity kAndroidIcons[]
    = { { "ldpi", 36 }, { "mdpi", 48 }, { "hdpi", 72 }, { "xhdpi", 96 }, { "xxhdpi", 144 } };

// The side in pixels is points times scale: 60 points at scale 3 make 180 pixels. Different
// entries can give the same pixel size, as 29 at scale 2 does for both idioms; they then share the
// file AppIcon-58.png but keep a catalogue entry each.
struct IosIcon
{
    int points;
    int scale;
    const char* idiom;
};
const IosIcon kIosIcons[] = { { 29, 1, "iphone" }, { 29, 2, "iphone" }, { 40, 2, "iphone" }, { 57, 1, "iphone" },
    { 57, 2, "iphone" }, { 60, 2, "iphone" }, { 60, 3, "iphone" }, { 29, 1, "ipad" }, { 29, 2, "ipad" },
    { 40, 1, "ipad" }, { 40, 2, "ipad" }, { 50, 1, "ipad" }, { 50, 2, "ipad" }, { 72, 1, "ipad" }, { 72, 2, "ipad" },
    { 76, 1, "ipad" }, { 76, 2, "ipad" } };

struct WinRTLogo
{
    int width;
    int height;
    Qt::AspectRatioMode aspectRatioMode;
};
// The one oblong logo ignores the aspect ratio, so the square picture is stretched to fill it.
// Keeping the ratio would scale the picture to 150 x 150 for a file named 310 x 150.
const WinRTLogo kWinRTLogos[] = { { 30, 30, Qt::KeepAspectRatio }, { 44, 44, Qt::KeepAspectRatio },
    { 50, 50, Qt::KeepAspectRatio }, { 70, 70, Qt::KeepAspectRatio }, { 71, 71, Qt::KeepAspectRatio },
    { 150, 150, Qt::KeepAspectRatio }, { 310, 310, Qt::KeepAspectRatio }, { 310, 150, Qt::IgnoreAspectRatio } };

QColor backgroundColor(const QVariantMap& options)
{
    return QColor(options.value(kBackgroundColor, QStringLiteral("black")).toString());
}

} // namespace

bool AppIconMaker::createAppIcon(
    const QString& os, const QString& sourcePath, const QString& targetPath, const QVariantMap& options)
{
    QImage picture = ImageFiles::load(FileUtility::resolvedPath(sourcePath, true));
    if (picture.isNull()) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error loading image" << sourcePath;
        return false;
    }

    // The longer side sets the square, so the picture is never enlarged: 200 x 100 goes onto a 200
    // x 200 canvas with bands 50 pixels high above and below it. A picture that is already square
    // skips this step, and its transparent parts are not filled here.
    if (picture.width() != picture.height()) {
        const int side = qMax(picture.width(), picture.height());
        const QImage scaled = picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage canvas = scaled.isNull() ? QImage() : ImageCanvas::filled(QSize(side, side), backgroundColor(options));
        if (canvas.isNull()) {
            qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error transforming image" << sourcePath << side;
            return false;
        }
        ImageCanvas::drawCentred(canvas, scaled);
        picture = canvas;
    }

    const QString target = FileUtility::resolvedPath(targetPath, true);
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << os << sourcePath << target << options;

    const QString platform = os.toLower();
    bool created = false;
    if (platform == QLatin1String("windows")) {
        created = createWindowsIcon(picture, target, options);
    } else if (platform == QLatin1String("android")) {
        created = createAndroidIcon(picture, target, options);
    } else if (platform == QLatin1String("macos")) {
        created = createMacOSIcon(picture, target, options);
    } else if (platform == QLatin1String("ios")) {
        created = createiOSIcon(picture, target, options);
    } else if (platform == QLatin1String("winrt")) {
        created = createWinRTIcon(picture, target, options);
    } else {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Unknown format" << os;
        return false;
    }
    // A false result does not mean that nothing was written: the steps that write several files
    // keep those that succeeded.
    if (!created)
        qCWarning(loomcraftCoreCategory) << Q_FUNC_INFO << "Error converting to format" << os;
    return created;
}

// Leaves the file open for the caller, who has to commit it. A QSaveFile destroyed without a
// commit drops its temporary file and leaves an existing icon as it was.
bool AppIconMaker::openIconFile(QSaveFile& file)
{
    const QString folder = QFileInfo(file.fileName()).path();
    if (!makeHomeRelativeFolder(folder)) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error creating path" << folder;
        return false;
    }
    if (!file.open(QIODevice::WriteOnly)) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error opening" << file.fileName();
        return false;
    }
    return true;
}

bool AppIconMaker::createWindowsIcon(const QImage& picture, const QString& targetPath, const QVariantMap& options)
{
    Q_UNUSED(options)
    QSaveFile file(targetPath);
    if (!openIconFile(file))
        return false;

    QVector<QImage> images;
    // A size that cannot be scaled is logged and left out, and the icon is made from the remaining
    // ones.
    for (int size : kWindowsSizes) {
        const QImage image = createWindowsImage(picture, size);
        if (image.isNull())
            qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error scaling image" << size;
        else
            images.append(image);
    }
    const QByteArray bytes = IcoFile::encode(images);
    // The order matters: commit is reached only after all the bytes were accepted, so an empty
    // encoding or a short write leaves the target untouched.
    return !bytes.isEmpty() && file.write(bytes) == bytes.size() && file.commit();
}

// The picture is square by now, so keeping the aspect ratio still gives exactly size x size.
QImage AppIconMaker::createWindowsImage(const QImage& picture, int size)
{
    return picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

bool AppIconMaker::createAndroidIcon(const QImage& picture, const QString& targetPath, const QVariantMap& options)
{
    Q_UNUSED(options)
    bool allCreated = true;
    // A failed density does not stop the loop; the others are still written, and the result is
    // true only if all of them succeeded.
    for (const AndroidDensity& density : kAndroidIcons) {
        if (!createAndroidImage(picture, targetPath, QLatin1String(density.density), density.size))
            allCreated = false;
    }
    return allCreated;
}

bool AppIconMaker::createAndroidImage(
    const QImage& picture, const QString& targetPath, const QString& density, int size)
{
    const QString folder = QDir(targetPath).filePath(QStringLiteral("drawable-") + density);
    if (!QDir().mkpath(folder)) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error creating" << folder;
        return false;
    }
    const QImage image = picture.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.isNull()) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error scaling image" << size;
        return false;
    }
    const QString file = QDir(folder).filePath(QStringLiteral("icon.png"));
    if (!ImageFiles::save(image, file, "PNG")) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error saving image" << file;
        return false;
    }
    return true;
}

bool AppIconMaker::createMacOSIcon(const QImage& picture, const QString& targetPath, const QVariantMap& options)
{
    Q_UNUSED(options)
    QSaveFile file(targetPath);
    if (!openIconFile(file))
        return false;
    QImageWriter writer(&file, "icns");
    // The picture goes to the writer at its own size, without scaling. Writing ICNS depends on a
    // Qt image plugin; if there is none, write returns false and the file is not committed.
    return writer.write(picture) && file.commit();
}

// The target is a folder that receives AppIcon.appiconset. The result is that of writing the
// catalogue: an image that fails is logged and missing from the catalogue, but does not by itself
// turn the result to false.
bool AppIconMaker::createiOSIcon(const QImage& picture, const QString& targetPath, const QVariantMap& options)
{
    const QString folder = QDir(targetPath).filePath(QStringLiteral("AppIcon.appiconset"));
    if (!QDir().mkpath(folder))
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error creating" << folder;

    AssetCatalog catalog;
    for (const IosIcon& icon : kIosIcons)
        createiOSImage(picture, folder, icon.points, icon.scale, QLatin1String(icon.idiom), options, catalog);
    return catalog.write(folder);
}

bool AppIconMaker::createiOSImage(const QImage& picture, const QString& folder, int points, int scale,
    const QString& idiom, const QVariantMap& options, AssetCatalog& catalog)
{
    const int pixels = points * scale;
    const QString fileName = QStringLiteral("AppIcon-%1.png").arg(pixels);
    if (!createSizedImage(
            picture, QDir(folder).filePath(fileName), QSize(pixels, pixels), Qt::KeepAspectRatio, options))
        return false;
    // Added only after the PNG was saved, so the catalogue lists no file whose saving failed. The
    // size is in points, not pixels: 57 points at scale 2 give AppIcon-114.png, scale 2x and size
    // 57x57. One arg call fills both %1 marks.
    catalog.addImage({ { QStringLiteral("filename"), fileName }, { QStringLiteral("idiom"), idiom },
        { QStringLiteral("scale"), QStringLiteral("%1x").arg(scale) },
        { QStringLiteral("size"), QStringLiteral("%1x%1").arg(points) } });
    return true;
}

bool AppIconMaker::createWinRTIcon(const QImage& picture, const QString& targetPath, const QVariantMap& options)
{
    if (!makeHomeRelativeFolder(targetPath)) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error creating path:" << targetPath;
        return false;
    }
    bool allCreated = true;
    // As for android, each logo is tried even after another has failed.
    for (const WinRTLogo& logo : kWinRTLogos) {
        if (!createWinRTImage(picture, targetPath, QSize(logo.width, logo.height), logo.aspectRatioMode, options))
            allCreated = false;
    }
    return allCreated;
}

bool AppIconMaker::createWinRTImage(const QImage& picture, const QString& targetPath, const QSize& size,
    Qt::AspectRatioMode aspectRatioMode, const QVariantMap& options)
{
    const QString fileName = QStringLiteral("logo_%1x%2.png").arg(size.width()).arg(size.height());
    return createSizedImage(picture, QDir(targetPath).filePath(fileName), size, aspectRatioMode, options);
}

// With a background colour the result is a canvas of exactly the asked size, with the scaled
// picture in its centre. Without one it is the scaled picture itself, so transparency is kept and
// the size can be smaller than asked if the ratio is kept and the shapes differ.
bool AppIconMaker::createSizedImage(const QImage& picture, const QString& filePath, const QSize& size,
    Qt::AspectRatioMode aspectRatioMode, const QVariantMap& options)
{
    QImage image;
    if (options.contains(kBackgroundColor)) {
        // Transparent parts of the picture take the fill colour.
        const QImage scaled = picture.scaled(size, aspectRatioMode, Qt::SmoothTransformation);
        if (scaled.isNull()) {
            qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error scaling draw image" << size;
            return false;
        }
        image = ImageCanvas::filled(size, QColor(options.value(kBackgroundColor).toString()));
        // A canvas that could not be made falls through to the null check below, which reports it
        // for both branches.
        if (!image.isNull())
            ImageCanvas::drawCentred(image, scaled);
    } else {
        image = picture.scaled(size, aspectRatioMode, Qt::SmoothTransformation);
    }
    if (image.isNull()) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error scaling image" << size;
        return false;
    }
    if (!ImageFiles::save(image, filePath, "PNG")) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error saving image" << filePath;
        return false;
    }
    return true;
}

bool AppIconMaker::makeHomeRelativeFolder(const QString& folder)
{
    // An absolute path is used as it stands, whatever the home folder, and a folder that already
    // exists counts as success.
    return QDir::home().mkpath(folder);
}

} // namespace TerrixLoomcraft
