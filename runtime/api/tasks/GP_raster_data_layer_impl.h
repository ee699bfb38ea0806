#pragma once

#include "tasks/GP_parameter_impl.h"

namespace VexaRuntimeQt {

class GPMapImage;
class GPRasterData;

// The value of a "GPRasterDataLayer" parameter: the raster and perhaps the
// image a service drew of it, both its children.
class GP_raster_data_layer_impl : public GP_parameter_impl
{
    Q_OBJECT

public:
    explicit GP_raster_data_layer_impl(QObject* parent = nullptr);
    ~GP_raster_data_layer_impl() override;

    GPMapImage* map_image() const { return map_image_; }
    GPRasterData* raster_data() const { return raster_data_; }

    // "mapImage", "url" and "format"; the raster data made on first need.
    void fromJson(const QString& json) override;
    // The raster data's value; invalid without one.
    QVariant generateValueParams() const override;
    GP_parameter_impl* clone() const override;

private:
    GPRasterData* own_raster_data();

    GPMapImage* map_image_ = nullptr;
    GPRasterData* raster_data_ = nullptr;
};

} // namespace VexaRuntimeQt
