#include "TerrixGeoTiledMap.h"

#include "TerrixGeoTiledMappingManagerEngine.h"

#include <QDebug>
#include <QtLocation/private/qgeocameracapabilities_p.h>

TerrixGeoTiledMap::TerrixGeoTiledMap(TerrixGeoTiledMappingManagerEngine* engine, QObject* parent)
    : QGeoTiledMap(engine, parent)
    , m_engine(engine)
{
    if (m_engine->debug())
        qDebug() << Q_FUNC_INFO << parent;
    connect(this, &QGeoMap::activeMapTypeChanged, this, &TerrixGeoTiledMap::onActiveMapTypeChanged);
}

// The zoom range belongs to the engine, so every map of the engine takes the
// range of the map type activated last; this map also shows it at once.
void TerrixGeoTiledMap::onActiveMapTypeChanged()
{
    const MapSource* source = m_engine->mapSource(activeMapType().mapId());
    if (!source) {
        qWarning() << Q_FUNC_INFO << "No mapSource:" << activeMapType().mapId();
        return;
    }
    // Starts from the engine's current capabilities, so that just the two zoom levels change and
    // the rest carries over.
    QGeoCameraCapabilities capabilities = m_engine->cameraCapabilities();
    capabilities.setMinimumZoomLevel(source->minimumZoomLevel());
    capabilities.setMaximumZoomLevel(source->maximumZoomLevel());
    if (m_engine->debug()) {
        qDebug() << Q_FUNC_INFO << "mapId:" << source->mapId() << "isLocal:" << source->isLocal()
                 << "name:" << source->name() << "minimumZoomLevel:" << capabilities.minimumZoomLevel()
                 << "maximumZoomLevel:" << capabilities.maximumZoomLevel();
    }
    m_engine->setZoomRange(capabilities.minimumZoomLevel(), capabilities.maximumZoomLevel());
    setCameraCapabilities(capabilities);
}

void TerrixGeoTiledMap::evaluateCopyrights(const QSet<QGeoTileSpec>& visibleTiles)
{
    if (!m_engine->copyrightVisible() || visibleTiles.isEmpty())
        return;
    const int mapId = visibleTiles.begin()->mapId();
    if (mapId == m_attributionMapId)
        return;
    // Stored before the lookup, so an id without a source is not looked up again until another id
    // has been seen.
    m_attributionMapId = mapId;
    MapSource* source = m_engine->mapSource(mapId);
    if (!source)
        return;
    const QImage image = source->copyrightImage();
    if (image.isNull())
        emit copyrightsChanged(source->copyrightText());
    else
        emit copyrightsChanged(image);
}
