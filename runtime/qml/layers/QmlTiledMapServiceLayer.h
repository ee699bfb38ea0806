#pragma once

#include "layers/QmlLayer.h"

#include "layers/TiledMapServiceLayer.h"

#include <QPointer>
#include <QUrl>

class QmlTileInfo;

// A tiled layer whose tiles QML supplies: the public layer asks for each
// tile with requestTile (relayed here) and a script answers with setTile.
// Object setters take null as the empty value, with a warning, and always
// signal.
class QmlTiledMapServiceLayer : public QmlLayer
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(float brightness READ brightness WRITE setBrightness NOTIFY brightnessChanged)
    Q_PROPERTY(float contrast READ contrast WRITE setContrast NOTIFY contrastChanged)
    Q_PROPERTY(float gamma READ gamma WRITE setGamma NOTIFY gammaChanged)
    Q_PROPERTY(QmlTileInfo* tileInfo READ tileInfo WRITE setTileInfo NOTIFY tileInfoChanged)
    Q_PROPERTY(QmlEnvelope* fullExtent READ fullExtent WRITE setFullExtent NOTIFY fullExtentChanged)
    Q_PROPERTY(QmlEnvelope* initialExtent READ initialExtent WRITE setInitialExtent NOTIFY initialExtentChanged)
    Q_PROPERTY(QmlSpatialReference* defaultSpatialReference READ defaultSpatialReference WRITE
            setDefaultSpatialReference NOTIFY defaultSpatialReferenceChanged)

public:
    // Declared in QML: a new public layer of its own.
    explicit QmlTiledMapServiceLayer(QObject* parent = nullptr);
    // For a public layer (not owned).
    QmlTiledMapServiceLayer(QObject* rtObject, QObject* parent);
    ~QmlTiledMapServiceLayer() override;

    QObject* rtLayerObject() const override;
    VexaRuntimeQt::Layer* rtLayer() const override;
    VexaRuntimeQt::TiledMapServiceLayer* rtTiledLayer() const { return m_layer; }
    void connectSignals() override;
    void disconnectSignals() override;

    void setUrl(const QString& url);
    float brightness() const;
    void setBrightness(float brightness);
    float contrast() const;
    void setContrast(float contrast);
    float gamma() const;
    void setGamma(float gamma);
    // New wrappers per read.
    QmlTileInfo* tileInfo() const;
    void setTileInfo(QmlTileInfo* tileInfo);
    void setFullExtent(QmlEnvelope* extent);
    QmlEnvelope* initialExtent() const;
    void setInitialExtent(QmlEnvelope* extent);
    void setDefaultSpatialReference(QmlSpatialReference* spatialReference);

    // The image of a requested tile.
    Q_INVOKABLE void setTile(int level, int col, int row, const QUrl& url);
    // Drops the tiles drawn so far; they are asked for again.
    Q_INVOKABLE void clearTiles();

signals:
    void brightnessChanged();
    void contrastChanged();
    void gammaChanged();
    void tileInfoChanged();
    void fullExtentChanged();
    void initialExtentChanged();
    void defaultSpatialReferenceChanged();
    void requestTile(int level, int col, int row);
    void cancelTile(int level, int col, int row);

protected:
    // For the kinds declared in QML: takes the new public layer as a child.
    QmlTiledMapServiceLayer(VexaRuntimeQt::TiledMapServiceLayer* owned, QObject* parent);

private:
    QPointer<VexaRuntimeQt::TiledMapServiceLayer> m_layer;
};
