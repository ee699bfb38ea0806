#include "tasks/GPRasterDataLayer.h"

#include "tasks/GP_raster_data_layer_impl.h"

namespace VexaRuntimeQt {

GPRasterDataLayer::GPRasterDataLayer(const QString& paramName, QObject* parent)
    : GPRasterDataLayer(new GP_raster_data_layer_impl, parent)
{
    setParamName(paramName);
}

GPRasterDataLayer::GPRasterDataLayer(GP_raster_data_layer_impl* impl, QObject* parent)
    : GPParameter(impl, parent)
{ }

GPRasterDataLayer::~GPRasterDataLayer() = default;

GP_raster_data_layer_impl* GPRasterDataLayer::kind_impl() const
{
    return static_cast<GP_raster_data_layer_impl*>(get_impl());
}

GPMapImage* GPRasterDataLayer::mapImage() const
{
    return kind_impl()->map_image();
}

GPRasterData* GPRasterDataLayer::rasterData() const
{
    return kind_impl()->raster_data();
}

} // namespace VexaRuntimeQt
