#include "features/FeatureServiceInfo.h"

#include "features/FeatureLayerInfo.h"
#include "features/Feature_service_info_impl.h"
#include "geometry/GeometryEngine.h"

namespace VexaRuntimeQt {

FeatureServiceInfo::FeatureServiceInfo()
    : m_impl(std::make_unique<Feature_service_info_impl>())
{ }

FeatureServiceInfo::FeatureServiceInfo(const FeatureServiceInfo& other)
    : m_impl(other.m_impl->clone())
{ }

FeatureServiceInfo& FeatureServiceInfo::operator=(const FeatureServiceInfo& other)
{
    if (this != &other)
        m_impl.reset(other.m_impl->clone());
    return *this;
}

FeatureServiceInfo::~FeatureServiceInfo() = default;

void FeatureServiceInfo::fromJson(const QString& json, const QString& url)
{
    m_impl->read_json(json, url);
}

QString FeatureServiceInfo::serviceDescription() const
{
    return m_impl->service_description;
}

QString FeatureServiceInfo::description() const
{
    return m_impl->description;
}

QString FeatureServiceInfo::copyrightText() const
{
    return m_impl->copyright_text;
}

QList<FeatureLayerInfo*> FeatureServiceInfo::layers() const
{
    return m_impl->layers();
}

void FeatureServiceInfo::setLayerInfos(const QList<FeatureLayerInfo*>& layers)
{
    m_impl->replace_layers(layers);
}

QList<MapServiceTable> FeatureServiceInfo::tables() const
{
    return m_impl->tables;
}

SpatialReference FeatureServiceInfo::spatialReference() const
{
    return m_impl->spatial_reference;
}

Envelope FeatureServiceInfo::initialExtent() const
{
    Envelope extent = m_impl->initial_extent;
    if (extent.isEmpty())
        return extent;
    const SpatialReference target = !m_impl->spatial_reference.isEmpty()
        ? m_impl->spatial_reference
        : m_impl->full_extent.spatialReference();
    const SpatialReference own = extent.spatialReference();
    if (target.isEmpty() || own.isEmpty() || own == target)
        return extent;
    return GeometryEngine::project(extent, target).queryEnvelope();
}

Envelope FeatureServiceInfo::fullExtent() const
{
    return m_impl->full_extent;
}

QString FeatureServiceInfo::units() const
{
    return m_impl->units;
}

QString FeatureServiceInfo::url() const
{
    return m_impl->url;
}

QString FeatureServiceInfo::capabilities() const
{
    return m_impl->capabilities;
}

int FeatureServiceInfo::maximumRecordCount() const
{
    return m_impl->max_record_count;
}

bool FeatureServiceInfo::hasVersionedData() const
{
    return m_impl->has_versioned_data;
}

QString FeatureServiceInfo::version() const
{
    return m_impl->version;
}

bool FeatureServiceInfo::isDisconnectedEditingSupported() const
{
    return m_impl->supports_disconnected_editing;
}

bool FeatureServiceInfo::hasStaticData() const
{
    return m_impl->has_static_data;
}

QString FeatureServiceInfo::supportedQueryFormats() const
{
    return m_impl->supported_query_formats;
}

bool FeatureServiceInfo::allowGeometryUpdates() const
{
    return m_impl->allow_geometry_updates;
}

bool FeatureServiceInfo::isSyncEnabled() const
{
    return m_impl->sync_enabled;
}

double FeatureServiceInfo::defaultZ() const
{
    return m_impl->z_default;
}

bool FeatureServiceInfo::isDefaultZEnabled() const
{
    return m_impl->enable_z_defaults;
}

SyncCapabilities FeatureServiceInfo::syncCapabilities() const
{
    return m_impl->sync_capabilities;
}

EditorTrackingInfo FeatureServiceInfo::editorTrackingInfo() const
{
    return m_impl->editor_tracking_info;
}

bool FeatureServiceInfo::isEmpty() const
{
    return !m_impl || m_impl->url.isEmpty();
}

} // namespace VexaRuntimeQt
