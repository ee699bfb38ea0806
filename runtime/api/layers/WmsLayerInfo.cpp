/*
 * Reads the legend URL and nested layers from the implementation; the unchecked cast behind both
 * getters relies on the constructor taking no other implementation type.
 */
#include "layers/WmsLayerInfo.h"

#include "layers/Wms_layer_info_impl.h"

namespace VexaRuntimeQt {

WmsLayerInfo::WmsLayerInfo(Wms_layer_info_impl* impl, QObject* parent)
    : MapServiceLayerInfo(impl, parent)
{ }

WmsLayerInfo::~WmsLayerInfo() = default;

Wms_layer_info_impl* WmsLayerInfo::wms_impl() const
{
    return static_cast<Wms_layer_info_impl*>(get_impl());
}

QString WmsLayerInfo::legendUrl() const
{
    return wms_impl()->legend_url();
}

QList<WmsLayerInfo*> WmsLayerInfo::subLayers() const
{
    return wms_impl()->wms_sub_layers();
}

} // namespace VexaRuntimeQt
