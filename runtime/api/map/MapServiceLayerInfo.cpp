#include "map/MapServiceLayerInfo.h"

#include "map/Map_service_layer_info_impl.h"

namespace VexaRuntimeQt {

MapServiceLayerInfo::MapServiceLayerInfo(QObject* parent)
    : MapServiceLayerInfo(new Map_service_layer_info_impl(), parent)
{ }

MapServiceLayerInfo::MapServiceLayerInfo(Map_service_layer_info_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl ? impl : new Map_service_layer_info_impl())
{
    m_impl->setParent(this);
    relay_signal(m_impl, &Map_service_layer_info_impl::property_changed, this, &MapServiceLayerInfo::propertyChanged);
}

MapServiceLayerInfo::~MapServiceLayerInfo() = default;

MapServiceLayerInfo* MapServiceLayerInfo::clone(QObject* parent) const
{
    return new MapServiceLayerInfo(m_impl->clone(), parent);
}

int MapServiceLayerInfo::layerId() const
{
    return m_impl->layer_id();
}
QString MapServiceLayerInfo::name() const
{
    return m_impl->name();
}
QString MapServiceLayerInfo::url() const
{
    return m_impl->url();
}
bool MapServiceLayerInfo::isVisible() const
{
    return m_impl->is_visible();
}
int MapServiceLayerInfo::geometryType() const
{
    return m_impl->geometry_type();
}
MapServiceLayerInfo* MapServiceLayerInfo::parentLayer() const
{
    return m_impl->parent_layer();
}
double MapServiceLayerInfo::minScale() const
{
    return m_impl->min_scale();
}
double MapServiceLayerInfo::maxScale() const
{
    return m_impl->max_scale();
}
QList<int> MapServiceLayerInfo::subLayerIds() const
{
    return m_impl->sub_layer_ids();
}
QList<MapServiceLayerInfo*> MapServiceLayerInfo::subLayerInfos() const
{
    return m_impl->sub_layers();
}
MapServiceLayerInfo* MapServiceLayerInfo::subLayerInfo(int index) const
{
    return m_impl->sub_layer(index);
}
QString MapServiceLayerInfo::toString() const
{
    return m_impl->to_string();
}

void MapServiceLayerInfo::setUrl(const QString& url)
{
    m_impl->set_url(url);
}
void MapServiceLayerInfo::setVisible(bool visible)
{
    m_impl->set_visible(visible);
}
void MapServiceLayerInfo::setParentLayer(MapServiceLayerInfo* layer)
{
    m_impl->set_parent_layer(layer);
}
void MapServiceLayerInfo::addSubLayerInfo(MapServiceLayerInfo* info)
{
    m_impl->add_sub_layer(info);
}

} // namespace VexaRuntimeQt
