#pragma once

#include <QImage>
#include <QString>
#include <QVariantMap>

namespace TerrixLoomcraft {

// The launch images of each platform and the two installer pictures,
// composed from a background colour and up to three pictures named by the
// options "backgroundColor", "backgroundImage", "overlayImage" and
// "iconImage".
class LaunchImageMaker
{
public:
    // os is "android", "ios", "winrt" or "installer" in any case; "windows"
    // and "macos" have no launch images and fail.
    static bool createLaunchImage(const QString& os, const QString& targetPath, const QVariantMap& options);

private:
    // The options' pictures, read once for all images of a set. A path that
    // is empty or names no readable picture counts as no picture.
    struct Pictures
    {
        explicit Pictures(const QVariantMap& options);
        QColor backgroundColor;
        QString backgroundPath;
        QImage background;
        QString overlayPath;
        QImage overlay;
        QString iconPath;
        QImage icon;
    };

    static bool createAndroidLaunchImage(const QString& targetPath, const QVariantMap& options);
    static bool createiOSLaunchImage(const QString& targetPath, const QVariantMap& options);
    static bool createWinRTLaunchImage(const QString& targetPath, const QVariantMap& options);
    static bool createInstallerImage(const QString& targetPath, const QVariantMap& options);
    // Composes one image of width x height and saves it as PNG.
    static bool createLaunchImage(const QString& path, const Pictures& pictures, int width, int height);
};

} // namespace TerrixLoomcraft
