/*
 * Forwards a local tile layer's calls along two routes. The path is kept by the implementation,
 * while brightness, contrast and gamma are read from and written to the engine layer through
 * shared helpers, with no copy held here.
 */
#include "layers/TerrixLocalTiledLayer.h"

#include "layers/Terrix_local_tiled_layer_impl.h"
#include "layers/tile_image_adjustments.h"

namespace VexaRuntimeQt {

TerrixLocalTiledLayer::TerrixLocalTiledLayer(QObject* parent)
    : Layer(new Terrix_local_tiled_layer_impl, parent)
{ }

Terrix_local_tiled_layer_impl* TerrixLocalTiledLayer::local_impl() const
{
    // Unchecked, and valid because the only constructor creates exactly this type.
    return static_cast<Terrix_local_tiled_layer_impl*>(implementation());
}

float TerrixLocalTiledLayer::brightness() const
{
    // The -1 given without an engine layer also lies within the settable range, so it does not
    // prove that the layer is absent.
    return tile_adjustment(local_impl()->get_layer(), Tile_adjustment::brightness);
}

void TerrixLocalTiledLayer::setBrightness(const float& brightness)
{
    set_tile_adjustment(local_impl()->get_layer(), Tile_adjustment::brightness, brightness);
}

float TerrixLocalTiledLayer::contrast() const
{
    return tile_adjustment(local_impl()->get_layer(), Tile_adjustment::contrast);
}

void TerrixLocalTiledLayer::setContrast(const float& contrast)
{
    set_tile_adjustment(local_impl()->get_layer(), Tile_adjustment::contrast, contrast);
}

float TerrixLocalTiledLayer::gamma() const
{
    return tile_adjustment(local_impl()->get_layer(), Tile_adjustment::gamma);
}

void TerrixLocalTiledLayer::setGamma(const float& gamma)
{
    set_tile_adjustment(local_impl()->get_layer(), Tile_adjustment::gamma, gamma);
}

QString TerrixLocalTiledLayer::path() const
{
    return local_impl()->path();
}

void TerrixLocalTiledLayer::setPath(const QString& path)
{
    local_impl()->set_path(path);
}

} // namespace VexaRuntimeQt
