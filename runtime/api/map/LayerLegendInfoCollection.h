#pragma once

#include "map/LayerLegendInfo.h"

#include <QList>
#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Layer_legend_info_collection_impl;

// A map service's legend: one LayerLegendInfo a sub-layer. Copies are deep.
class LayerLegendInfoCollection
{
public:
    LayerLegendInfoCollection();
    LayerLegendInfoCollection(const LayerLegendInfoCollection& other);
    LayerLegendInfoCollection& operator=(const LayerLegendInfoCollection& other);
    // A copy of the implementation's contents.
    explicit LayerLegendInfoCollection(const Layer_legend_info_collection_impl& impl);
    ~LayerLegendInfoCollection();

    // Replaces the list by the reply's "layers" read for that service.
    void fromJson(const QString& json, const QString& serviceUrl);
    bool isEmpty() const;
    QList<LayerLegendInfo> layerLegendInfos() const;

private:
    std::unique_ptr<Layer_legend_info_collection_impl> m_impl;
};

} // namespace VexaRuntimeQt
