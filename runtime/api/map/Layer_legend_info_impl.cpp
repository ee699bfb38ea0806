#include "map/Layer_legend_info_impl.h"

#include "core/variant_integers.h"
#include "map/Legend_item_info_impl.h"

#include <cmath>

namespace VexaRuntimeQt {

namespace {

// A scale as a number, 0 when absent. A number past the double range (7e308)
// reads as infinity, which JSON cannot carry: it reads as absent, and so
// does no number. A scale of -0 is 0, which is how it reads back.
double scale_of(const QVariant& value)
{
    const double scale = value.toDouble();
    return std::isfinite(scale) && scale != 0.0 ? scale : 0.0;
}

} // namespace

bool Layer_legend_info_impl::is_empty() const
{
    return layer_id == -1 && layer_name.isEmpty() && layer_type.isEmpty() && legend_items.isEmpty()
        && std::isnan(max_scale) && std::isnan(min_scale);
}

void Layer_legend_info_impl::read(const QVariantMap& map, const QString& url)
{
    service_url = url;
    layer_id = variant_to_int32(map.value(QStringLiteral("layerId")));
    layer_name = map.value(QStringLiteral("layerName")).toString();
    layer_type = map.value(QStringLiteral("layerType")).toString();
    min_scale = scale_of(map.value(QStringLiteral("minScale")));
    max_scale = scale_of(map.value(QStringLiteral("maxScale")));
    legend_items.clear();
    const QVariantList items = map.value(QStringLiteral("legend")).toList();
    for (const QVariant& element : items) {
        LegendItemInfo item;
        item.read(element.toMap());
        if (!item.isEmpty())
            legend_items.append(item);
    }
}

QVariantMap Layer_legend_info_impl::to_variant_map() const
{
    QVariantMap map;
    // A reader takes an absent id as 0: an info with anything in it writes
    // its id, -1 too, so that it reads back as itself. A fresh one writes {}.
    if (!is_empty())
        map.insert(QStringLiteral("layerId"), layer_id);
    if (!layer_name.isEmpty())
        map.insert(QStringLiteral("layerName"), layer_name);
    if (!layer_type.isEmpty())
        map.insert(QStringLiteral("layerType"), layer_type);
    if (!legend_items.isEmpty()) {
        // The array itself, so that the reader finds the items again.
        QVariantList items;
        items.reserve(legend_items.size());
        for (const LegendItemInfo& item : legend_items)
            items.append(item.to_variant_map());
        map.insert(QStringLiteral("legend"), items);
    }
    if (!std::isnan(max_scale))
        map.insert(QStringLiteral("maxScale"), max_scale);
    if (!std::isnan(min_scale))
        map.insert(QStringLiteral("minScale"), min_scale);
    return map;
}

} // namespace VexaRuntimeQt
