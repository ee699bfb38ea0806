/*
 * Forwards the public WMS layer's calls to the implementation object that either constructor hands
 * to the base class.
 */
#include "layers/WmsDynamicMapServiceLayer.h"

#include "layers/Wms_dynamic_map_service_layer_impl.h"

#include "map/LayerLegendInfoCollection.h"

namespace VexaRuntimeQt {

WmsDynamicMapServiceLayer::WmsDynamicMapServiceLayer(QObject* parent)
    : DynamicLayer(new Wms_dynamic_map_service_layer_impl(), parent)
{ }

WmsDynamicMapServiceLayer::WmsDynamicMapServiceLayer(Wms_dynamic_map_service_layer_impl* impl, QObject* parent)
    : DynamicLayer(impl, parent)
{ }

WmsDynamicMapServiceLayer::~WmsDynamicMapServiceLayer() = default;

Wms_dynamic_map_service_layer_impl* WmsDynamicMapServiceLayer::wms_impl() const
{
    // The downcast is unchecked; it holds because both constructors give the base a
    // Wms_dynamic_map_service_layer_impl and accept no other type.
    return static_cast<Wms_dynamic_map_service_layer_impl*>(dynamic_impl());
}

void WmsDynamicMapServiceLayer::setUrl(const QString& url)
{
    wms_impl()->set_service_url(url);
}

LayerLegendInfoCollection WmsDynamicMapServiceLayer::legend() const
{
    return wms_impl()->legend_infos();
}

} // namespace VexaRuntimeQt
