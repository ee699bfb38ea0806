#pragma once

#include "map/LegendItemInfo.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <limits>

namespace VexaRuntimeQt {

// The legend of one sub-layer of a map service.
struct Layer_legend_info_impl
{
    int layer_id = -1;
    QString layer_name;
    QString layer_type;
    QList<LegendItemInfo> legend_items;
    double max_scale = std::numeric_limits<double>::quiet_NaN();
    double min_scale = std::numeric_limits<double>::quiet_NaN();
    // The URL the legend was read for.
    QString service_url;

    bool is_empty() const;
    // Replaces every member from a parsed sub-layer legend; absent numbers
    // read as 0 and entries that read as empty are dropped.
    void read(const QVariantMap& map, const QString& url);
    QVariantMap to_variant_map() const;
};

} // namespace VexaRuntimeQt
