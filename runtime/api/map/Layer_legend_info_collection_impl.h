#pragma once

#include "map/LayerLegendInfo.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

// What a map service's legend resource answers: one legend a sub-layer.
struct Layer_legend_info_collection_impl
{
    QList<LayerLegendInfo> infos;

    // Replaces the list by the sub-layer legends of the reply ("layers")
    // that do not read as empty; a reply that is not a JSON object empties it.
    void read(const QString& json, const QString& service_url);
};

} // namespace VexaRuntimeQt
