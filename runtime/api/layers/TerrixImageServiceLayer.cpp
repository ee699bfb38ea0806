/*
 * Forwards an image service layer's URL and legend calls to its implementation, which the base
 * class holds.
 */
#include "layers/TerrixImageServiceLayer.h"

#include "layers/Terrix_image_service_layer_impl.h"

#include "map/LayerLegendInfoCollection.h"

namespace VexaRuntimeQt {

TerrixImageServiceLayer::TerrixImageServiceLayer(QObject* parent)
    : DynamicLayer(new Terrix_image_service_layer_impl(), parent)
{ }

TerrixImageServiceLayer::TerrixImageServiceLayer(Terrix_image_service_layer_impl* impl, QObject* parent)
    : DynamicLayer(impl, parent)
{ }

TerrixImageServiceLayer::~TerrixImageServiceLayer() = default;

Terrix_image_service_layer_impl* TerrixImageServiceLayer::image_impl() const
{
    // The cast is unchecked. It holds because both constructors accept nothing but this
    // implementation type; a new constructor must do the same.
    return static_cast<Terrix_image_service_layer_impl*>(dynamic_impl());
}

void TerrixImageServiceLayer::setUrl(const QString& url)
{
    image_impl()->set_service_url(url);
}

LayerLegendInfoCollection TerrixImageServiceLayer::legend() const
{
    return image_impl()->legend_infos();
}

} // namespace VexaRuntimeQt
