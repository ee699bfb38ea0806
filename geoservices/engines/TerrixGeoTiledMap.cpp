/*
 * Links a map on screen to the registry of map sources. When the map type changes, the source
 * found by its map id sets the zoom range, which goes out as a signal for the engine and is
 * applied to this map directly. When visible tiles change, the same lookup finds the attribution
 * to announce.
 */
#include "engines/TerrixGeoTiledMap.h"

#include "sources/MapSourceRegistry.h"

#include <QDebug>
#include <QtLocation/private/qgeocameracapabilities_p.h>
#include <QtLocation/private/qgeotiledmappingmanagerengine_p.h>
#include <QtLocation/private/qgeotilespec_p.h>

TerrixGeoTiledMap::TerrixGeoTiledMap(
    QGeoTiledMappingManagerEngine* engine, const MapSourceRegistry& sources, bool copyrightVisible, QObject* parent)
    : QGeoTiledMap(engine, parent)
    , m_engine(engine)
    , m_sources(sources)
    , m_copyrightVisible(copyrightVisible)
{
    if (m_sources.debug())
        qDebug() << Q_FUNC_INFO << parent;
    connect(this, &QGeoMap::activeMapTypeChanged, this, &TerrixGeoTiledMap::onActiveMapTypeChanged);
}

// Every map of the engine takes the range of the map type activated last;
// this map also shows it at once.
void TerrixGeoTiledMap::onActiveMapTypeChanged()
{
    const MapSource* source = m_sources.mapSource(activeMapType().mapId());
    if (!source) {
        // The map keeps the zoom range it had.
        qWarning() << Q_FUNC_INFO << "No mapSource:" << activeMapType().mapId();
        return;
    }
    // Copying the engine's capabilities first carries over everything except the two zoom levels.
    QGeoCameraCapabilities capabilities = m_engine->cameraCapabilities();
    capabilities.setMinimumZoomLevel(source->minimumZoomLevel());
    capabilities.setMaximumZoomLevel(source->maximumZoomLevel());
    if (m_sources.debug()) {
        qDebug() << Q_FUNC_INFO << "mapId:" << source->mapId() << "isLocal:" << source->isLocal()
                 << "name:" << source->name() << "minimumZoomLevel:" << capabilities.minimumZoomLevel()
                 << "maximumZoomLevel:" << capabilities.maximumZoomLevel();
    }
    // The engine changes its own range through the connection made in createMap(); without that
    // connection, just this map would change.
    emit zoomRangeChanged(capabilities.minimumZoomLevel(), capabilities.maximumZoomLevel());
    setCameraCapabilities(capabilities);
}

void TerrixGeoTiledMap::evaluateCopyrights(const QSet<QGeoTileSpec>& visibleTiles)
{
    if (!m_copyrightVisible || visibleTiles.isEmpty())
        return;
    // One tile stands for the whole set. Tiles with ids 3, 3, 5 in successive calls lead to two
    // announcements, and a later return to 3 is announced again.
    const int mapId = visibleTiles.begin()->mapId();
    if (mapId == m_attributionMapId)
        return;
    // Remembered even if the lookup fails, so an unknown id is not looked up on each call.
    m_attributionMapId = mapId;
    MapSource* source = m_sources.mapSource(mapId);
    if (!source)
        return;
    const QImage image = source->copyrightImage();
    if (image.isNull())
        emit copyrightsChanged(source->copyrightText());
    else
        emit copyrightsChanged(image);
}
