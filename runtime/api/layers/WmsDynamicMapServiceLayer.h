#pragma once

#include "layers/DynamicLayer.h"

namespace VexaRuntimeQt {

class Wms_dynamic_map_service_layer_impl;

// An OGC Web Map Service (1.1.x or 1.3.0) drawn through GetMap in the map's
// coordinate system, with the legend images its capabilities name.
class WmsDynamicMapServiceLayer : public DynamicLayer
{
    Q_OBJECT

public:
    explicit WmsDynamicMapServiceLayer(QObject* parent = nullptr);
    // Adopts the implementation.
    WmsDynamicMapServiceLayer(Wms_dynamic_map_service_layer_impl* impl, QObject* parent);
    ~WmsDynamicMapServiceLayer() override;

    // Only before initialisation; the URL may carry query items of its own.
    void setUrl(const QString& url);
    LayerLegendInfoCollection legend() const override;

private:
    Wms_dynamic_map_service_layer_impl* wms_impl() const;
};

} // namespace VexaRuntimeQt
