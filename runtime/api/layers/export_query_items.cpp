/*
 * Turns an export request into URL query items, leaving out those whose value is unset, and builds
 * the comma-separated id list that the hide form of the layers item takes.
 */
#include "layers/export_query_items.h"

#include "map/MapServiceLayerInfo.h"

namespace VexaRuntimeQt {

QHash<QString, QString> export_query_items(const Export_request& request)
{
    QHash<QString, QString> items;
    // Fixed notation keeps large projected coordinates free of an exponent: -20037508.34 becomes
    // -20037508.340000.
    items.insert(QStringLiteral("bbox"),
        QStringLiteral("%1,%2,%3,%4")
            .arg(request.xmin, 0, 'f', -1)
            .arg(request.ymin, 0, 'f', -1)
            .arg(request.xmax, 0, 'f', -1)
            .arg(request.ymax, 0, 'f', -1));
    if (!request.extent_empty && !request.spatial_reference.isEmpty())
        items.insert(QStringLiteral("bboxSR"), request.spatial_reference);
    if (request.width > 0 && request.height > 0)
        items.insert(QStringLiteral("size"),
            QString::number(request.width) + QLatin1Char(',') + QString::number(request.height));
    items.insert(QStringLiteral("format"), request.format);
    items.insert(QStringLiteral("transparent"), QStringLiteral("true"));
    if (request.dpi > 0)
        items.insert(QStringLiteral("dpi"), QString::number(request.dpi, 'g', 6));
    items.insert(QStringLiteral("f"), QStringLiteral("image"));
    // Depends on the reference alone, so it is sent for an empty extent too, when bboxSR is not.
    if (!request.spatial_reference.isEmpty())
        items.insert(QStringLiteral("imageSR"), request.spatial_reference);
    if (!request.dynamic_layers.isEmpty())
        items.insert(QStringLiteral("dynamicLayers"), request.dynamic_layers);
    if (!request.layer_time_options.isEmpty())
        items.insert(QStringLiteral("layerTimeOptions"), request.layer_time_options);
    if (!request.time.isEmpty())
        items.insert(QStringLiteral("time"), request.time);
    if (request.has_service_layers) {
        // Ids 3,5 give hide:3,5 and a blank list gives hide:-1. A service without sub-layers gets
        // no layers item at all.
        const QString hidden = request.hidden_layer_ids.trimmed();
        items.insert(
            QStringLiteral("layers"), QStringLiteral("hide:") + (hidden.isEmpty() ? QStringLiteral("-1") : hidden));
    }
    return items;
}

QString hidden_layer_ids(const QList<MapServiceLayerInfo*>& service_layers)
{
    QStringList ids;
    for (const MapServiceLayerInfo* layer : service_layers) {
        if (!layer || layer->isVisible())
            continue;
        ids.append(QString::number(layer->layerId()));
        // Sub-layers are added whatever their own visibility, and duplicates stay: hidden layer 2
        // with sub-layers 3 and 4, followed by hidden layer 3 without any, gives 2,3,4,3.
        for (const int id : layer->subLayerIds())
            ids.append(QString::number(id));
    }
    return ids.join(QLatin1Char(','));
}

} // namespace VexaRuntimeQt
