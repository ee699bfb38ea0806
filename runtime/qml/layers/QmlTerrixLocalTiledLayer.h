#pragma once

#include "layers/QmlLayer.h"

#include <QPointer>

namespace VexaRuntimeQt {
class TerrixLocalTiledLayer;
} // namespace VexaRuntimeQt

// Tiles from a tile package file or an exploded cache folder on the device.
// Setting path resolves it ("~" and path variables) and starts the
// initialisation again while the layer is not initialised.
class QmlTerrixLocalTiledLayer : public QmlLayer
{
    Q_OBJECT
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(float brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged)
    Q_PROPERTY(float contrast READ contrast WRITE setContrast NOTIFY contrastChanged)
    Q_PROPERTY(float gamma READ gamma WRITE setGamma NOTIFY gammaChanged)

public:
    // Declared in QML: a new public layer of its own.
    explicit QmlTerrixLocalTiledLayer(QObject* parent = nullptr);
    // For a public layer (not owned).
    QmlTerrixLocalTiledLayer(QObject* rtObject, QObject* parent);
    ~QmlTerrixLocalTiledLayer() override;

    QObject* rtLayerObject() const override;
    VexaRuntimeQt::Layer* rtLayer() const override;

    QString path() const;
    void setPath(const QString& path);
    // The public layer's dynamic property "serviceUrl"; written without
    // comparing.
    QString url() const override;
    void setUrl(const QString& url);
    float brightness() const;
    void setBrightness(float brightness);
    float contrast() const;
    void setContrast(float contrast);
    float gamma() const;
    void setGamma(float gamma);

signals:
    void pathChanged();
    void brightnessChanged();
    void contrastChanged();
    void gammaChanged();

private:
    QPointer<VexaRuntimeQt::TerrixLocalTiledLayer> m_layer;
};
