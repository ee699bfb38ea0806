#pragma once

#include <QPixmap>
#include <QVariantMap>

// The splash picture built from the program's application information: the
// background colour, a background picture covering the canvas, an overlay
// fitted inside it, or the icon when neither picture exists.
class LaunchImage
{
public:
    static QPixmap create(const QVariantMap& appInfo, int width, int height);

    // Where the pictures are read from; ":/qml/" in the program.
    static void setResourceFolder(const QString& folder);
};
