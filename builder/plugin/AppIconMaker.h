#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QVariantMap>

class QSaveFile;

namespace TerrixLoomcraft {

class AssetCatalog;

// The icon files of each target platform, made from one picture: an ICO for
// windows, drawable folders for android, an ICNS for macos, an asset
// catalogue for ios and logo files for winrt.
class AppIconMaker
{
public:
    // os is one of the five names in any case. The picture is squared first
    // on the colour of options["backgroundColor"] (black by default).
    static bool createAppIcon(
        const QString& os, const QString& sourcePath, const QString& targetPath, const QVariantMap& options);

private:
    static bool createWindowsIcon(const QImage& picture, const QString& targetPath, const QVariantMap& options);
    static QImage createWindowsImage(const QImage& picture, int size);
    static bool createAndroidIcon(const QImage& picture, const QString& targetPath, const QVariantMap& options);
    static bool createAndroidImage(const QImage& picture, const QString& targetPath, const QString& density, int size);
    static bool createMacOSIcon(const QImage& picture, const QString& targetPath, const QVariantMap& options);
    static bool createiOSIcon(const QImage& picture, const QString& targetPath, const QVariantMap& options);
    static bool createiOSImage(const QImage& picture, const QString& folder, int points, int scale,
        const QString& idiom, const QVariantMap& options, AssetCatalog& catalog);
    static bool createWinRTIcon(const QImage& picture, const QString& targetPath, const QVariantMap& options);
    static bool createWinRTImage(const QImage& picture, const QString& targetPath, const QSize& size,
        Qt::AspectRatioMode aspectRatioMode, const QVariantMap& options);

    // One image of the ios and winrt sets, saved as PNG.
    static bool createSizedImage(const QImage& picture, const QString& filePath, const QSize& size,
        Qt::AspectRatioMode aspectRatioMode, const QVariantMap& options);
    // The folder of a file for the windows and macos steps, or the folder
    // for winrt: a relative one is made below the user's home folder.
    static bool makeHomeRelativeFolder(const QString& folder);
    // Opens the single-file icon of the windows and macos steps for writing,
    // its folder made first.
    static bool openIconFile(QSaveFile& file);
};

} // namespace TerrixLoomcraft
