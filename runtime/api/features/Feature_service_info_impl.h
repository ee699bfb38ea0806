#pragma once

#include "features/EditorTrackingInfo.h"
#include "features/SyncCapabilities.h"
#include "geometry/Envelope.h"
#include "geometry/SpatialReference.h"
#include "map/MapServiceTable.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace VexaRuntimeQt {

class FeatureLayerInfo;

// The record of a FeatureServiceInfo. The layer infos without a Qt parent
// belong to it; one given a parent elsewhere is left to that parent, and one
// deleted there drops out of the list.
class Feature_service_info_impl
{
public:
    Feature_service_info_impl();
    Feature_service_info_impl(const Feature_service_info_impl&) = delete;
    Feature_service_info_impl& operator=(const Feature_service_info_impl&) = delete;
    ~Feature_service_info_impl();

    // Every member copied, the layer infos cloned without parent.
    Feature_service_info_impl* clone() const;

    // Deletes the owned layer infos and takes the given ones.
    void replace_layers(const QList<FeatureLayerInfo*>& layers);
    QList<FeatureLayerInfo*> layers() const;

    void read_json(const QString& json, const QString& url);

    QString service_description;
    QString description;
    QString copyright_text;
    QList<MapServiceTable> tables;
    SpatialReference spatial_reference;
    Envelope initial_extent;
    Envelope full_extent;
    QString units;
    QString url;
    QString capabilities;
    int max_record_count = 0;
    bool has_versioned_data = false;
    QString version;
    bool supports_disconnected_editing = false;
    bool has_static_data = false;
    QString supported_query_formats;
    bool allow_geometry_updates = false;
    bool sync_enabled = false;
    double z_default;
    bool enable_z_defaults = false;
    SyncCapabilities sync_capabilities;
    EditorTrackingInfo editor_tracking_info;

private:
    void delete_owned_layers();

    QList<QPointer<FeatureLayerInfo>> layers_;
};

} // namespace VexaRuntimeQt
