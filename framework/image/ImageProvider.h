#pragma once

#include <QQuickImageProvider>

class QQmlEngine;

// Serves the image of a live ImageObject for "image://imageobject/<id>:<key>":
// a copy of the object's image at its own size, or a null image for an
// identifier that is not a number or names no live object. Qt Quick may call
// it on its image-loading thread.
class ImageProvider : public QQuickImageProvider
{
public:
    ImageProvider();

    // Adds a new provider to the engine under "imageobject"; the engine owns it.
    static void initialize(QQmlEngine* engine);

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
