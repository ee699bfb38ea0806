/*
 * Turns one set of options into the launch pictures of a platform. The public createLaunchImage()
 * picks the set by name; the set's method loads the option pictures once into a Pictures object
 * and calls the private createLaunchImage() for each picture, which paints on a coloured canvas
 * and saves a PNG. A picture that fails does not stop the rest of its set. The Android, WinRT and
 * installer sets then return false, while the iOS set leaves the picture out of its catalogue and
 * returns whether the catalogue was written.
 */
#include "LaunchImageMaker.h"

#include "AssetCatalog.h"
#include "ImageCanvas.h"
#include "ImageFiles.h"
#include "LoomcraftLogging.h"
#include "files/FileUtility.h"

#include <QDir>

namespace TerrixLoomcraft {

namespace {

// One portrait splash per density; the density completes the folder name, so "hdpi" is saved as
// drawable-hdpi/splash.png.
struct AndroidSplash
{
    const char* density;
    int width;
    int height;
};
const AndroidSplash kAndroidSplashes[] = { { "ldpi", 240, 320 }, { "mdpi", 320, 480 }, { "hdpi", 480, 800 },
    { "xhdpi", 640, 960 }, { "xxhdpi", 960, 1440 } };

struct IosLaunchImage
{
    int width;
    int height;
    const char* idiom;
    // Null when the catalogue entry is to have no "subtype" key at all.
    const char* subtype;
    int scale;
    // True adds "minimum-system-version" to the entry; it has no effect on the picture itself.
    bool minimumVersion;
};
// 640x960 and 640x1136 are listed twice. File names hold only the size, so the second pass saves
// the same picture to the same file and adds another entry that points to it.
const IosLaunchImage kIosLaunchImages[] = { { 640, 960, "iphone", nullptr, 2, true },
    { 640, 1136, "iphone", "retina4", 2, false }, { 320, 480, "iphone", nullptr, 1, false },
    { 640, 960, "iphone", nullptr, 2, false }, { 768, 1024, "ipad", nullptr, 1, true },
    { 1024, 768, "ipad", nullptr, 1, true }, { 1536, 2048, "ipad", nullptr, 2, true },
    { 2048, 1536, "ipad", nullptr, 2, true }, { 640, 1136, "iphone", "retina4", 2, true } };

constexpr int kInstallerWidth = 164;
constexpr int kInstallerHeight = 314;

// An option that is not set reads as an empty string, so it is handled just like one set to "".
QString picturePath(const QVariantMap& options, const char* key)
{
    return FileUtility::resolvedPath(options.value(QLatin1String(key)).toString(), true);
}

} // namespace

// Members are initialised in the order of their declaration, so each path must stay declared
// before the image that is loaded from it. White applies only when the colour's key is absent.
LaunchImageMaker::Pictures::Pictures(const QVariantMap& options)
    : backgroundColor(options.value(QStringLiteral("backgroundColor"), QStringLiteral("white")).toString())
    , backgroundPath(picturePath(options, "backgroundImage"))
    , background(ImageFiles::load(backgroundPath))
    , overlayPath(picturePath(options, "overlayImage"))
    , overlay(ImageFiles::load(overlayPath))
    , iconPath(picturePath(options, "iconImage"))
    , icon(ImageFiles::load(iconPath))
{ }

bool LaunchImageMaker::createLaunchImage(const QString& os, const QString& targetPath, const QVariantMap& options)
{
    const QString target = FileUtility::resolvedPath(targetPath, true);
    const QString platform = os.toLower();
    // Stays false for "windows" and "macos", which have no set to create and so end in the warning
    // below; a name not known at all logs an error and returns earlier.
    bool created = false;
    if (platform == QLatin1String("android")) {
        created = createAndroidLaunchImage(target, options);
    } else if (platform == QLatin1String("ios")) {
        created = createiOSLaunchImage(target, options);
    } else if (platform == QLatin1String("winrt")) {
        created = createWinRTLaunchImage(target, options);
    } else if (platform == QLatin1String("installer")) {
        created = createInstallerImage(target, options);
    } else if (platform != QLatin1String("windows") && platform != QLatin1String("macos")) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Unknown OS" << os;
        return false;
    }
    if (!created)
        qCWarning(loomcraftCoreCategory) << Q_FUNC_INFO << "Error creaating for" << os;
    return created;
}

bool LaunchImageMaker::createAndroidLaunchImage(const QString& targetPath, const QVariantMap& options)
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << targetPath << options;
    const Pictures pictures(options);
    bool allCreated = true;
    for (const AndroidSplash& splash : kAndroidSplashes) {
        const QString folder = QDir(targetPath).filePath(QStringLiteral("drawable-") + QLatin1String(splash.density));
        // mkpath() also succeeds for a folder that already exists, so a repeated run writes into
        // the same folders. A failure costs only this density.
        if (!QDir().mkpath(folder)) {
            qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error creating" << folder;
            allCreated = false;
            continue;
        }
        if (!createLaunchImage(
                QDir(folder).filePath(QStringLiteral("splash.png")), pictures, splash.width, splash.height))
            allCreated = false;
    }
    return allCreated;
}

bool LaunchImageMaker::createiOSLaunchImage(const QString& targetPath, const QVariantMap& options)
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << targetPath << options;
    const Pictures pictures(options);
    const QString folder = QDir(targetPath).filePath(QStringLiteral("LaunchImage.launchimage"));
    // Only logged, as the saves into a missing folder fail one by one below.
    if (!QDir().mkpath(folder))
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error creating" << folder;

    AssetCatalog catalog;
    for (const IosLaunchImage& launch : kIosLaunchImages) {
        const QString fileName = QStringLiteral("LaunchImage-%1x%2.png").arg(launch.width).arg(launch.height);
        // An entry is added only after its picture was saved.
        if (!createLaunchImage(QDir(folder).filePath(fileName), pictures, launch.width, launch.height))
            continue;
        // Orientation follows from the size: 1024x768 gives "landscape", 768x1024 "portrait". A
        // scale of 2 is written as "2x".
        QVariantMap entry { { QStringLiteral("extent"), QStringLiteral("full-screen") },
            { QStringLiteral("filename"), fileName }, { QStringLiteral("idiom"), QLatin1String(launch.idiom) },
            { QStringLiteral("orientation"),
                launch.height < launch.width ? QStringLiteral("landscape") : QStringLiteral("portrait") },
            { QStringLiteral("scale"), QStringLiteral("%1x").arg(launch.scale) } };
        if (launch.minimumVersion)
            entry.insert(QStringLiteral("minimum-system-version"), QStringLiteral("7.0"));
        if (launch.subtype)
            entry.insert(QStringLiteral("subtype"), QLatin1String(launch.subtype));
        catalog.addImage(entry);
    }
    return catalog.write(folder);
}

// Saves logo_480x800.png and logo_620x300.png directly in targetPath, which must already exist:
// unlike the Android and iOS sets, this one creates no folder.
bool LaunchImageMaker::createWinRTLaunchImage(const QString& targetPath, const QVariantMap& options)
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << targetPath << options;
    const Pictures pictures(options);
    bool allCreated = true;
    for (const QSize& size : { QSize(480, 800), QSize(620, 300) }) {
        const QString path
            = QDir(targetPath).filePath(QStringLiteral("logo_%1x%2.png").arg(size.width()).arg(size.height()));
        if (!createLaunchImage(path, pictures, size.width(), size.height())) {
            qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error creating launch image" << path;
            allCreated = false;
        }
    }
    return allCreated;
}

// Both files get the same composition at the same size. As with WinRT, targetPath must already
// exist.
bool LaunchImageMaker::createInstallerImage(const QString& targetPath, const QVariantMap& options)
{
    qCDebug(loomcraftCoreCategory) << Q_FUNC_INFO << targetPath << options;
    const Pictures pictures(options);
    bool allCreated = true;
    for (const char* name : { "background.png", "watermark.png" }) {
        const QString path = QDir(targetPath).filePath(QLatin1String(name));
        if (!createLaunchImage(path, pictures, kInstallerWidth, kInstallerHeight)) {
            qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error creating installer image" << path;
            allCreated = false;
        }
    }
    return allCreated;
}

bool LaunchImageMaker::createLaunchImage(const QString& path, const Pictures& pictures, int width, int height)
{
    // Layers are painted from back to front, colour first, then background, then overlay, so their
    // order decides what stays visible.
    QImage canvas = ImageCanvas::filled(QSize(width, height), pictures.backgroundColor);

    // For a 480x800 canvas, a 1000x1000 background is scaled to 800x800 and drawn from x = -160,
    // losing 160 columns on each side.
    if (!pictures.background.isNull()) {
        // Covers the whole canvas; the overflow is cropped evenly.
        const QImage scaled
            = pictures.background.scaled(width, height, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        if (scaled.isNull()) {
            qCCritical(loomcraftCoreCategory)
                << Q_FUNC_INFO << "Error transforming background" << pictures.backgroundPath << width << height;
            return false;
        }
        ImageCanvas::drawCentred(canvas, scaled);
    }

    // The overlay is fitted inside the canvas instead: 1000x1000 on 480x800 becomes 480x480, drawn
    // from y = 160, and the layers beneath show above and below it.
    if (!pictures.overlay.isNull()) {
        const QImage scaled = pictures.overlay.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (scaled.isNull()) {
            qCCritical(loomcraftCoreCategory)
                << Q_FUNC_INFO << "Error transforming overlay" << pictures.overlayPath << width << height;
            return false;
        }
        ImageCanvas::drawCentred(canvas, scaled);
    }

    // The icon is drawn only when neither of the other two pictures was loaded. A background or
    // overlay option that names an unreadable file counts as unset here, so the icon appears then
    // too.
    if (pictures.background.isNull() && pictures.overlay.isNull() && !pictures.icon.isNull()) {
        // A third of the shorter side: 160 for 480x800, 256 for 1024x768. The icon keeps its own
        // proportions within that square.
        const int side = qMin(width, height) / 3;
        const QImage scaled = pictures.icon.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (scaled.isNull()) {
            qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error transforming icon" << pictures.iconPath << side;
            return false;
        }
        ImageCanvas::drawCentred(canvas, scaled);
    }

    if (!ImageFiles::save(canvas, path, "PNG")) {
        qCCritical(loomcraftCoreCategory) << Q_FUNC_INFO << "Error saving image" << path;
        return false;
    }
    return true;
}

} // namespace TerrixLoomcraft
