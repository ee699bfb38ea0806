#include "map/Layer_legend_info_collection_impl.h"

#include "core/json_to_variant.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

void Layer_legend_info_collection_impl::read(const QString& json, const QString& service_url)
{
    // Text that is not one whole JSON object reads as an empty one, not as
    // the members before a cut.
    QVariantMap map;
    if (!json_to_variant_map(map, json))
        map.clear();
    const QVariantList layers = map.value(QStringLiteral("layers")).toList();
    infos.clear();
    infos.reserve(layers.size());
    for (const QVariant& element : layers) {
        LayerLegendInfo info;
        info.read(element.toMap(), service_url);
        if (!info.isEmpty())
            infos.append(info);
    }
}

} // namespace VexaRuntimeQt
