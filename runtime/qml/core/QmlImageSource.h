#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QUuid>

class QObject;
class QmlImageProvider;

// A mix-in for runtime QML types that draw images of their own: the source
// registers with the image provider of its owner's engine (or the global one)
// on its first URL, and hands out "image://" URLs that lead back to it.
//
// A class with an image source calls unregisterImageSource() first in its
// destructor, so that no request reaches it while it is half destroyed.
class QmlImageSource
{
public:
    explicit QmlImageSource(QObject* owner);
    virtual ~QmlImageSource();
    QmlImageSource(const QmlImageSource&) = delete;
    QmlImageSource& operator=(const QmlImageSource&) = delete;

    // May run on Qt Quick's image thread.
    virtual QImage requestImage(const QString& imageId, QSize* size, const QSize& requestedSize) = 0;
    virtual QImage defaultImage(const QString& imageId, QSize* size, const QSize& requestedSize);

    QmlImageProvider* imageProvider();
    static QmlImageProvider* imageProvider(QObject* owner);
    bool registerImageSource();
    void unregisterImageSource();
    QUrl requestImageUrl(const QString& imageId);

    QObject* owner() const { return m_owner; }
    QUuid sourceId() const { return m_sourceId; }

private:
    QObject* const m_owner;
    QUuid m_sourceId;
    QmlImageProvider* m_provider = nullptr;
};
