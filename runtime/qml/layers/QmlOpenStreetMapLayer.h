#pragma once

#include "layers/QmlTiledMapServiceLayer.h"

#include <QStringList>

namespace VexaRuntimeQt {
class OpenStreetMapLayer;
} // namespace VexaRuntimeQt

// OpenStreetMap tiles from the tile servers given. The four tile server
// settings go to the public layer together and only before it initialises:
// written later they change nothing and signal nothing.
class QmlOpenStreetMapLayer : public QmlTiledMapServiceLayer
{
    Q_OBJECT
    Q_PROPERTY(QmlTileInfo* tileInfo READ tileInfo CONSTANT)
    Q_PROPERTY(QmlEnvelope* fullExtent READ fullExtent CONSTANT)
    Q_PROPERTY(QmlSpatialReference* defaultSpatialReference READ defaultSpatialReference CONSTANT)
    Q_PROPERTY(QStringList tileServerUrls READ tileServerUrls WRITE setTileServerUrls NOTIFY tileServerUrlsChanged)
    Q_PROPERTY(QString attributionText READ attributionText WRITE setAttributionText NOTIFY attributionTextChanged)
    Q_PROPERTY(int minZoomLevel READ minZoomLevel WRITE setMinZoomLevel NOTIFY minZoomLevelChanged)
    Q_PROPERTY(int maxZoomLevel READ maxZoomLevel WRITE setMaxZoomLevel NOTIFY maxZoomLevelChanged)

public:
    // Declared in QML: a new public layer of its own.
    explicit QmlOpenStreetMapLayer(QObject* parent = nullptr);
    // For a public layer (not owned).
    QmlOpenStreetMapLayer(QObject* rtObject, QObject* parent);
    ~QmlOpenStreetMapLayer() override;

    QStringList tileServerUrls() const;
    void setTileServerUrls(const QStringList& urls);
    QString attributionText() const;
    void setAttributionText(const QString& text);
    int minZoomLevel() const;
    void setMinZoomLevel(int level);
    int maxZoomLevel() const;
    void setMaxZoomLevel(int level);

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void setKey(const QString& key);

signals:
    void tileServerUrlsChanged();
    void attributionTextChanged();
    void minZoomLevelChanged();
    void maxZoomLevelChanged();

private:
    VexaRuntimeQt::OpenStreetMapLayer* osmLayer() const;
    // False, leaving everything as it was, once the layer initialises.
    bool settable() const;
};
