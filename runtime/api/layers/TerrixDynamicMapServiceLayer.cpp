/*
 * Passes each public call on to the implementation that the constructors give the base class; this
 * class holds no state of its own. Sub-layer infos, time objects and collections are handed out as
 * the pointers or references the implementation returns, so changes made through them are not made
 * on copies.
 */
#include "layers/TerrixDynamicMapServiceLayer.h"

#include "layers/Terrix_dynamic_map_service_impl.h"

namespace VexaRuntimeQt {

TerrixDynamicMapServiceLayer::TerrixDynamicMapServiceLayer(QObject* parent)
    : DynamicLayer(new Terrix_dynamic_map_service_impl(), parent)
{ }

// Lets a derived layer supply its own implementation; the parameter's type is what keeps the cast
// in service_impl valid.
TerrixDynamicMapServiceLayer::TerrixDynamicMapServiceLayer(Terrix_dynamic_map_service_impl* impl, QObject* parent)
    : DynamicLayer(impl, parent)
{ }

TerrixDynamicMapServiceLayer::~TerrixDynamicMapServiceLayer() = default;

void TerrixDynamicMapServiceLayer::setUrl(const QString& url)
{
    service_impl()->set_service_url(url);
}

QList<MapServiceLayerInfo*> TerrixDynamicMapServiceLayer::layers() const
{
    return service_impl()->service_layers();
}

MapServiceLayerInfo* TerrixDynamicMapServiceLayer::subLayerById(int id) const
{
    return service_impl()->sub_layer_by_id(id);
}

MapServiceLayerInfo* TerrixDynamicMapServiceLayer::subLayerByName(const QString& name) const
{
    return service_impl()->sub_layer_by_name(name);
}

bool TerrixDynamicMapServiceLayer::isDynamicLayersSupported() const
{
    return service_impl()->is_dynamic_layers_supported();
}

bool TerrixDynamicMapServiceLayer::isTimeAware() const
{
    return service_impl()->is_time_aware();
}

TimeInfo* TerrixDynamicMapServiceLayer::timeInfo() const
{
    return service_impl()->time_info();
}

TimeExtent* TerrixDynamicMapServiceLayer::serviceTimeExtent() const
{
    return service_impl()->service_time_extent();
}

void TerrixDynamicMapServiceLayer::setTimeExtent(TimeExtent* timeExtent)
{
    service_impl()->set_time_extent(timeExtent);
}

TimeExtent* TerrixDynamicMapServiceLayer::timeExtent() const
{
    return service_impl()->time_extent();
}

DynamicLayerInfoCollection& TerrixDynamicMapServiceLayer::dynamicLayerInfos()
{
    // A reference, so it must not be used after the layer is gone.
    return service_impl()->dynamic_layer_infos();
}

LayerTimeOptionsCollection& TerrixDynamicMapServiceLayer::layerTimeOptions()
{
    return service_impl()->layer_time_options();
}

Terrix_dynamic_map_service_impl* TerrixDynamicMapServiceLayer::service_impl() const
{
    // Both constructors store this type, so the cast needs no check.
    return static_cast<Terrix_dynamic_map_service_impl*>(implementation());
}

} // namespace VexaRuntimeQt
