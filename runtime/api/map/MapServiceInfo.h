#pragma once

#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"
#include "map/MapServiceTable.h"
#include "map/TileInfo.h"

#include <QList>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

class Map_service_info_impl;
class MapServiceLayerInfo;
class TimeInfo;

// The description of a map service as its root resource reports it. Copies
// are deep: layers, tables, tile info and time info are the copy's own.
class MapServiceInfo
{
public:
    MapServiceInfo();
    MapServiceInfo(const MapServiceInfo& other);
    // The source is left as a new, empty information.
    MapServiceInfo(MapServiceInfo&& other);
    MapServiceInfo& operator=(const MapServiceInfo& other);
    MapServiceInfo& operator=(MapServiceInfo&& other);
    ~MapServiceInfo();

    // A new information read from the service's root JSON; url is the
    // service's URL, which the layer URLs extend.
    static MapServiceInfo fromJson(const QString& json, const QString& url);
    // Reads the root JSON into this information: texts and numbers are
    // replaced, the layer, table and level lists rebuilt, while an empty
    // "initialExtent" and a missing "exportTilesAllowed" keep what was read
    // before. Invalid JSON reads as an empty object.
    void readJson(const QString& json, const QString& url);

    QString url() const;
    QString serviceDescription() const;
    QString mapName() const;
    QString description() const;
    QString copyrightText() const;
    QString units() const;
    QString supportedImageFormatTypes() const;
    QString capabilities() const;
    bool isSingleFusedMapCache() const;
    bool isDynamicLayersSupported() const;
    bool exportTilesAllowed() const;
    int maximumRecordCount() const;
    double minScale() const;
    double maxScale() const;
    qint64 maxExportTilesCount() const;
    SpatialReference spatialReference() const;
    TileInfo tileInfo() const;
    // Owned by this information; null until read.
    TimeInfo* timeInfo() const;
    // Owned by this information unless given a parent elsewhere.
    QList<MapServiceLayerInfo*> layers() const;
    QList<MapServiceLayerInfo*> mapServiceLayerInfos() const;
    QList<MapServiceTable> tables() const;
    Envelope fullExtent() const;
    // The stored initial extent in the service's spatial reference (or, when
    // the service has none, the full extent's).
    Envelope initialExtent() const;

    bool isEmpty() const;
    // Prints the stored initial extent, not the projected one.
    QString toString() const;

private:
    std::shared_ptr<Map_service_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
