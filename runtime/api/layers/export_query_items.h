#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class MapServiceLayerInfo;

// What one "/export" request of a dynamic map service says, gathered by the
// layer on its thread; empty texts are items the request leaves out.
struct Export_request
{
    double xmin = 0;
    double ymin = 0;
    double xmax = 0;
    double ymax = 0;
    // The extent sent is empty: no "bboxSR".
    bool extent_empty = true;
    // "bboxSR" and "imageSR": a well-known id or a spatial-reference JSON.
    QString spatial_reference;
    int width = 0;
    int height = 0;
    QString format;
    // Above 0 to be sent.
    double dpi = 0;
    // Whether the service has sub-layers, and the hidden ones.
    bool has_service_layers = false;
    QString hidden_layer_ids;
    QString dynamic_layers;
    QString layer_time_options;
    QString time;
};

// The query items of the request: "bbox" (six decimals), "bboxSR", "size"
// for a positive size, "format", "transparent", "dpi" ('g' 6), "f",
// "imageSR", "dynamicLayers", "layerTimeOptions", "time" and "layers"
// ("hide:" and the hidden ids, "hide:-1" for none), each where it applies.
QHash<QString, QString> export_query_items(const Export_request& request);

// The ids of the hidden service layers, each followed by the ids of its
// direct sub-layers, joined by ","; null entries are skipped.
QString hidden_layer_ids(const QList<MapServiceLayerInfo*>& service_layers);

} // namespace VexaRuntimeQt
