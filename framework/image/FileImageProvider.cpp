/*
 * Turns the id back into a file path, tries the reader named by the suffix, and falls back on
 * detection by content.
 */
#include "FileImageProvider.h"

#include <QFileInfo>
#include <QImageReader>
#include <QQmlEngine>
#include <QUrl>

namespace {

QString filePath(const QString& id)
{
    const QUrl url(id);
    // Qt opens resources by a colon path: "qrc:/a/b.png" becomes ":/a/b.png".
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path();
    return url.toLocalFile();
}

} // namespace

FileImageProvider::FileImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{ }

void FileImageProvider::initialize(QQmlEngine* engine)
{
    engine->addImageProvider(QStringLiteral("imagefile"), new FileImageProvider);
}

QImage FileImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    Q_UNUSED(requestedSize)
    const QString path = filePath(id);
    QImage image;
    // An id that is neither a qrc nor a file URL gives an empty path, and so a null image.
    if (!path.isEmpty()) {
        QImageReader named(path, QFileInfo(path).suffix().toLower().toLatin1());
        named.setAutoDetectImageFormat(false);
        if (!named.read(&image))
            image = QImageReader(path).read();
    }
    if (size)
        *size = image.size();
    return image;
}
