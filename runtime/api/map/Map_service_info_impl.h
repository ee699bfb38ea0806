#pragma once

#include "core/Object_impl.h"
#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"
#include "map/MapServiceTable.h"
#include "map/TileInfo.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <limits>

namespace VexaRuntimeQt {

class MapServiceLayerInfo;
class TimeInfo;

// The description of a map service. The layers without a Qt parent and the
// time info belong to it; a layer given a parent elsewhere is left to that
// parent, and one deleted there drops out of the list.
class Map_service_info_impl : public Object_impl
{
    Q_OBJECT

public:
    Map_service_info_impl();
    ~Map_service_info_impl() override;

    // Every member copied: the layers cloned without parent, the time info
    // cloned as a child of the copy.
    Map_service_info_impl* clone() const;

    // Deletes the owned layers and takes the given ones.
    void replace_layers(const QList<MapServiceLayerInfo*>& layers);
    QList<MapServiceLayerInfo*> layers() const;
    // Deletes the time info held and takes info (made a child).
    void replace_time_info(TimeInfo* info);

    QString url;
    QString service_description;
    QString map_name;
    QString description;
    QString copyright_text;
    QString units;
    QString supported_image_format_types;
    QString capabilities;
    bool single_fused_map_cache = false;
    bool supports_dynamic_layers = false;
    int max_record_count = 0;
    double min_scale = std::numeric_limits<double>::quiet_NaN();
    double max_scale = std::numeric_limits<double>::quiet_NaN();
    bool export_tiles_allowed = false;
    qint64 max_export_tiles_count = 0;
    QList<MapServiceTable> tables;
    SpatialReference spatial_reference;
    TileInfo tile_info;
    TimeInfo* time_info = nullptr;
    Envelope full_extent;
    Envelope initial_extent;

private:
    void delete_owned_layers();

    QList<QPointer<MapServiceLayerInfo>> layers_;
};

} // namespace VexaRuntimeQt
