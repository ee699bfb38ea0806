/*
 * Holds a picture marker symbol and serves its picture to QML. Writing JSON or a non-empty URL
 * changes the symbol and then starts downloadPicture, whose callback emits imageChanged when the
 * picture was set. Image requests for "picture" read the symbol under symbolLock(), other names go
 * to defaultImage.
 */
#include "symbology/QmlPictureMarkerSymbol.h"

#include "symbology/picture_download.h"

#include <QPointer>

QmlPictureMarkerSymbol::QmlPictureMarkerSymbol(QObject* parent)
    : QmlMarkerSymbol(parent)
    , QmlImageSource(this)
{ }

QmlPictureMarkerSymbol::QmlPictureMarkerSymbol(const VexaRuntimeQt::PictureMarkerSymbol& symbol, QObject* parent)
    : QmlMarkerSymbol(parent)
    , QmlImageSource(this)
    , m_symbol(symbol)
{ }

// Out of the provider before the symbol goes: a request under way finishes
// first, and none starts afterwards.
QmlPictureMarkerSymbol::~QmlPictureMarkerSymbol()
{
    unregisterImageSource();
}

void QmlPictureMarkerSymbol::emitAllChanged()
{
    QmlMarkerSymbol::emitAllChanged();
    // This class's own signals, which hide the marker's pair already sent by the base call.
    emit widthChanged();
    emit heightChanged();
    emit opacityChanged();
    emit imageChanged();
}

void QmlPictureMarkerSymbol::setJson(const QVariantMap& json)
{
    // First, as downloadPicture works on the symbol as it stands.
    QmlMarkerSymbol::setJson(json);
    downloadPicture();
}

// Compared with the stepped value the symbol keeps, so writing a value
// between two steps twice writes twice.
void QmlPictureMarkerSymbol::setOpacity(double opacity)
{
    if (writeChanged(opacity, this->opacity(), [&] { m_symbol.setOpacity(opacity); }))
        emit opacityChanged();
}

QUrl QmlPictureMarkerSymbol::image()
{
    return m_image.isEmpty() ? requestImageUrl(QStringLiteral("picture")) : m_image;
}

void QmlPictureMarkerSymbol::setImage(const QUrl& url)
{
    // Stored even when empty: image() then falls back to this object's own picture URL.
    m_image = url;
    if (!url.isEmpty()) {
        editSymbol([&] { m_symbol.setUrl(url); });
        downloadPicture();
    }
    emit imageChanged();
}

QImage QmlPictureMarkerSymbol::requestImage(const QString& imageId, QSize* size, const QSize& requestedSize)
{
    if (imageId != QLatin1String("picture"))
        return defaultImage(imageId, size, requestedSize);
    QImage picture;
    {
        // Held only while the symbol is read; the size is taken from the local picture.
        QMutexLocker locker(&symbolLock());
        picture = m_symbol.image();
    }
    if (size)
        *size = picture.size();
    return picture;
}

void QmlPictureMarkerSymbol::downloadPicture()
{
    // The callback may run after this object is gone; the QPointer is then null and nothing is
    // emitted.
    QPointer<QmlPictureMarkerSymbol> self(this);
    VexaRuntimeQt::download_picture(m_symbol, this, [self](bool set) {
        if (self && set)
            emit self->imageChanged();
    });
}
