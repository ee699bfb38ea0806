#pragma once

#include "tasks/GPParameter.h"

namespace VexaRuntimeQt {

class GPMapImage;
class GPRasterData;
class GP_raster_data_layer_impl;

// A geoprocessing parameter holding a raster and perhaps the image a
// service drew of it; it owns both.
class GPRasterDataLayer : public GPParameter
{
    Q_OBJECT

public:
    explicit GPRasterDataLayer(const QString& paramName, QObject* parent = nullptr);
    // Adopts the implementation (made without Qt parent).
    GPRasterDataLayer(GP_raster_data_layer_impl* impl, QObject* parent);
    ~GPRasterDataLayer() override;

    GPMapImage* mapImage() const;
    GPRasterData* rasterData() const;

private:
    GP_raster_data_layer_impl* kind_impl() const;
};

} // namespace VexaRuntimeQt
