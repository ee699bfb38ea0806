#include "ImageProvider.h"

#include "ImageObjectRegistry.h"
#include "base/VelkitLogging.h"

#include <QQmlEngine>

ImageProvider::ImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
    qCDebug(velkitImageCategory) << Q_FUNC_INFO;
}

void ImageProvider::initialize(QQmlEngine* engine)
{
    qCDebug(velkitImageCategory) << Q_FUNC_INFO << engine;
    engine->addImageProvider(QStringLiteral("imageobject"), new ImageProvider);
}

QImage ImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    Q_UNUSED(requestedSize)
    // The cache key after the colon only makes each change of content a new
    // URL; the identifier before it finds the object.
    bool isNumber = false;
    const quint64 identifier = id.section(QLatin1Char(':'), 0, 0).toULongLong(&isNumber);
    const QImage image = isNumber ? ImageObjectRegistry::image(identifier) : QImage();
    if (size)
        *size = image.size();
    return image;
}
