#include "map/LayerLegendInfoCollection.h"

#include "map/Layer_legend_info_collection_impl.h"

namespace VexaRuntimeQt {

LayerLegendInfoCollection::LayerLegendInfoCollection()
    : m_impl(std::make_unique<Layer_legend_info_collection_impl>())
{ }

LayerLegendInfoCollection::LayerLegendInfoCollection(const LayerLegendInfoCollection& other)
    : m_impl(std::make_unique<Layer_legend_info_collection_impl>(*other.m_impl))
{ }

LayerLegendInfoCollection& LayerLegendInfoCollection::operator=(const LayerLegendInfoCollection& other)
{
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}

LayerLegendInfoCollection::LayerLegendInfoCollection(const Layer_legend_info_collection_impl& impl)
    : m_impl(std::make_unique<Layer_legend_info_collection_impl>(impl))
{ }

LayerLegendInfoCollection::~LayerLegendInfoCollection() = default;

void LayerLegendInfoCollection::fromJson(const QString& json, const QString& serviceUrl)
{
    m_impl->read(json, serviceUrl);
}

bool LayerLegendInfoCollection::isEmpty() const
{
    return m_impl->infos.isEmpty();
}

QList<LayerLegendInfo> LayerLegendInfoCollection::layerLegendInfos() const
{
    return m_impl->infos;
}

} // namespace VexaRuntimeQt
