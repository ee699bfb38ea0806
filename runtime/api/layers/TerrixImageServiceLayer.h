#pragma once

#include "layers/DynamicLayer.h"

namespace VexaRuntimeQt {

class Terrix_image_service_layer_impl;

// An image service drawn through "/exportImage" for every settled view.
class TerrixImageServiceLayer : public DynamicLayer
{
    Q_OBJECT

public:
    explicit TerrixImageServiceLayer(QObject* parent = nullptr);
    // Adopts the implementation.
    TerrixImageServiceLayer(Terrix_image_service_layer_impl* impl, QObject* parent);
    ~TerrixImageServiceLayer() override;

    // Only before initialisation.
    void setUrl(const QString& url);
    // Always empty: image services have no legend to ask for.
    LayerLegendInfoCollection legend() const override;

private:
    Terrix_image_service_layer_impl* image_impl() const;
};

} // namespace VexaRuntimeQt
