#pragma once

#include "map/MapServiceLayerInfo.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Wms_layer_info_impl;

// One Layer of a WMS service's capabilities, with its legend image URL and
// its nested Layers.
class WmsLayerInfo : public MapServiceLayerInfo
{
    Q_OBJECT

public:
    // Adopts impl.
    WmsLayerInfo(Wms_layer_info_impl* impl, QObject* parent);
    ~WmsLayerInfo() override;

    QString legendUrl() const;
    QList<WmsLayerInfo*> subLayers() const;

private:
    Wms_layer_info_impl* wms_impl() const;
};

} // namespace VexaRuntimeQt
