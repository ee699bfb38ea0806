#pragma once

#include "layers/DynamicLayer.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class DynamicLayerInfoCollection;
class LayerTimeOptionsCollection;
class MapServiceLayerInfo;
class Terrix_dynamic_map_service_impl;
class TimeExtent;
class TimeInfo;

// A map service drawn by the server for every settled view ("/export"),
// with sub-layers shown or hidden through their infos, dynamic layers that
// redraw sub-layers differently, time filters and the service legend.
class TerrixDynamicMapServiceLayer : public DynamicLayer
{
    Q_OBJECT

public:
    explicit TerrixDynamicMapServiceLayer(QObject* parent = nullptr);
    // Adopts the implementation.
    TerrixDynamicMapServiceLayer(Terrix_dynamic_map_service_impl* impl, QObject* parent);
    ~TerrixDynamicMapServiceLayer() override;

    // Only before initialisation.
    virtual void setUrl(const QString& url);

    // The service's sub-layers, owned by the layer.
    QList<MapServiceLayerInfo*> layers() const;
    // The first with that id or name (case-sensitive); null for none.
    MapServiceLayerInfo* subLayerById(int id) const;
    MapServiceLayerInfo* subLayerByName(const QString& name) const;
    // False, or null, before the layer is initialised.
    bool isDynamicLayersSupported() const;
    bool isTimeAware() const;
    TimeInfo* timeInfo() const;
    TimeExtent* serviceTimeExtent() const;
    // Not owned; null clears the filter. Refreshes the picture.
    void setTimeExtent(TimeExtent* timeExtent);
    TimeExtent* timeExtent() const;
    // The layer's own collections: changes reach the next request.
    DynamicLayerInfoCollection& dynamicLayerInfos();
    LayerTimeOptionsCollection& layerTimeOptions();

private:
    Terrix_dynamic_map_service_impl* service_impl() const;
};

} // namespace VexaRuntimeQt
