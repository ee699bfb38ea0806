#pragma once

#include "core/QmlImageSource.h"
#include "symbology/QmlMarkerSymbol.h"

#include "symbology/PictureMarkerSymbol.h"

#include <QUrl>

// PictureMarkerSymbol: a picture drawn at a point. Its picture is served to
// QML as the image "picture" of its own image source, at the picture's size.
class QmlPictureMarkerSymbol : public QmlMarkerSymbol, public QmlImageSource
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(QUrl image READ image WRITE setImage NOTIFY imageChanged)

public:
    explicit QmlPictureMarkerSymbol(QObject* parent = nullptr);
    QmlPictureMarkerSymbol(const VexaRuntimeQt::PictureMarkerSymbol& symbol, QObject* parent);
    ~QmlPictureMarkerSymbol() override;

    VexaRuntimeQt::MarkerSymbol& rtMarkerSymbol() override { return m_symbol; }
    const VexaRuntimeQt::MarkerSymbol& rtMarkerSymbol() const override { return m_symbol; }
    void emitAllChanged() override;
    void setJson(const QVariantMap& json) override;

    // In steps of 1/255, as the symbol keeps it.
    double opacity() const { return m_symbol.opacity(); }
    void setOpacity(double opacity);
    // The URL written from QML, or this object's own picture URL.
    QUrl image();
    // An empty URL keeps the picture; a web URL is fetched.
    void setImage(const QUrl& url);

    QImage requestImage(const QString& imageId, QSize* size, const QSize& requestedSize) override;

signals:
    // Emitted only by emitAllChanged: the marker's width and height notify
    // through the marker's own signals.
    void widthChanged();
    void heightChanged();
    void opacityChanged();
    void imageChanged();

private:
    // A web picture that arrives is announced as a change of the image.
    void downloadPicture();

    VexaRuntimeQt::PictureMarkerSymbol m_symbol;
    QUrl m_image;
};
