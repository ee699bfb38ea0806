/*
 * A value type for one layer's legend entry, with its data in an implementation object of its own.
 * JSON text is parsed to a variant map and then read, and writing goes the opposite way; read and
 * to_variant_map give direct access to the map step for callers that already hold one.
 */
#include "map/LayerLegendInfo.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "map/Layer_legend_info_impl.h"

namespace VexaRuntimeQt {

LayerLegendInfo::LayerLegendInfo()
    : m_impl(std::make_unique<Layer_legend_info_impl>())
{ }

LayerLegendInfo::LayerLegendInfo(const LayerLegendInfo& other)
    : m_impl(std::make_unique<Layer_legend_info_impl>(*other.m_impl))
{ }

// Assigns into the existing implementation, so m_impl keeps its address.
LayerLegendInfo& LayerLegendInfo::operator=(const LayerLegendInfo& other)
{
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

LayerLegendInfo::~LayerLegendInfo() = default;

void LayerLegendInfo::fromJson(const QString& json, const QString& serviceUrl)
{
    QVariantMap map;
    // A failed parse may leave entries behind; clearing them makes bad JSON read like an empty
    // object.
    if (!json_to_variant_map(map, json))
        map.clear();
    m_impl->read(map, serviceUrl);
}

QString LayerLegendInfo::toJson() const
{
    return variant_map_to_json(m_impl->to_variant_map());
}

bool LayerLegendInfo::isEmpty() const
{
    return m_impl->is_empty();
}

int LayerLegendInfo::layerId() const
{
    return m_impl->layer_id;
}

QString LayerLegendInfo::layerName() const
{
    return m_impl->layer_name;
}

QString LayerLegendInfo::layerType() const
{
    return m_impl->layer_type;
}

// Returns a list by value, so editing it does not change this entry.
QList<LegendItemInfo> LayerLegendInfo::legendItems() const
{
    return m_impl->legend_items;
}

double LayerLegendInfo::maxScale() const
{
    return m_impl->max_scale;
}

double LayerLegendInfo::minScale() const
{
    return m_impl->min_scale;
}

QString LayerLegendInfo::serviceUrl() const
{
    return m_impl->service_url;
}

void LayerLegendInfo::read(const QVariantMap& map, const QString& serviceUrl)
{
    m_impl->read(map, serviceUrl);
}

QVariantMap LayerLegendInfo::to_variant_map() const
{
    return m_impl->to_variant_map();
}

} // namespace VexaRuntimeQt
