// Layer_impl::query_legend, defined here rather than beside the rest of
// Layer_impl: the legend cache belongs to the map package, the dynamic layer
// infos whose JSON the query sends to the features package above it.

#include "features/DynamicLayerInfo.h"

#include "map/Layer_impl.h"

namespace VexaRuntimeQt {

LayerLegendInfoCollection Layer_impl::query_legend(
    const QString& service_url, const QList<DynamicLayerInfo*>& dynamic_layers)
{
    QStringList texts;
    for (const DynamicLayerInfo* info : dynamic_layers)
        if (info)
            texts.append(info->toJson());
    return fetch_legend(service_url, texts, !dynamic_layers.isEmpty());
}

} // namespace VexaRuntimeQt
