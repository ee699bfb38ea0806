#pragma once

#include "map/LegendItemInfo.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace VexaRuntimeQt {

struct Layer_legend_info_impl;

// The legend of one sub-layer of a map service. Copies are deep.
class LayerLegendInfo
{
public:
    LayerLegendInfo();
    LayerLegendInfo(const LayerLegendInfo& other);
    LayerLegendInfo& operator=(const LayerLegendInfo& other);
    ~LayerLegendInfo();

    // Replaces the legend by the JSON object text read for that service.
    void fromJson(const QString& json, const QString& serviceUrl);
    // Keys in ascending order, "legend" as an array of the items.
    QString toJson() const;
    bool isEmpty() const;

    int layerId() const;
    QString layerName() const;
    QString layerType() const;
    QList<LegendItemInfo> legendItems() const;
    // NaN while not set.
    double maxScale() const;
    double minScale() const;
    QString serviceUrl() const;

    // The readers and writers of the legend documents work on parsed maps.
    void read(const QVariantMap& map, const QString& serviceUrl);
    QVariantMap to_variant_map() const;

private:
    std::unique_ptr<Layer_legend_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
