#pragma once

#include <QMap>
#include <QQuickImageProvider>
#include <QReadWriteLock>
#include <QUuid>

class QmlImageSource;

// The runtime's image provider, one per engine under the id
// "TerrixRuntimeImageProvider": it serves the images that runtime QML objects
// draw themselves (thumbnails, swatches, symbol images) to URLs of the form
// "image://TerrixRuntimeImageProvider/<source id>/<image id>".
//
// Requests may arrive on Qt Quick's image thread while sources come and go
// on the GUI thread: the source map is guarded, and unregistering a source
// waits for the requests that are running. A source's requestImage must
// therefore never wait for the GUI thread.
class QmlImageProvider : public QQuickImageProvider
{
public:
    static const QString& providerId();
    // The application property that holds the first engine's provider.
    static const char* globalProperty();

    QmlImageProvider();
    ~QmlImageProvider() override;

    QUuid registerSource(QmlImageSource* source);
    int unregisterSource(const QUuid& id);
    QUrl imageUrl(const QUuid& id, const QString& imageId) const;

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // Whether provider is one that has not been destroyed.
    static bool isAlive(const QmlImageProvider* provider);
    // The provider the application property names, when it is alive.
    static QmlImageProvider* globalProvider();

private:
    QReadWriteLock m_lock { QReadWriteLock::Recursive };
    QMap<QUuid, QmlImageSource*> m_sources;
};
