#include "layers/TiledMapServiceLayer.h"

#include "layers/Tiled_map_service_layer_impl.h"
#include "layers/tile_image_adjustments.h"

namespace VexaRuntimeQt {

TiledMapServiceLayer::TiledMapServiceLayer(QObject* parent)
    : TiledMapServiceLayer(new Tiled_map_service_layer_impl, parent)
{ }

TiledMapServiceLayer::TiledMapServiceLayer(Tiled_map_service_layer_impl* impl, QObject* parent)
    : Layer(impl, parent)
{
    if (impl == nullptr)
        return;
    disconnect(impl, &Tiled_map_service_layer_impl::request_tile_async, this, &TiledMapServiceLayer::requestTile);
    disconnect(impl, &Tiled_map_service_layer_impl::cancel_tile_async, this, &TiledMapServiceLayer::cancelTile);
    connect(impl, &Tiled_map_service_layer_impl::request_tile_async, this, &TiledMapServiceLayer::requestTile);
    connect(impl, &Tiled_map_service_layer_impl::cancel_tile_async, this, &TiledMapServiceLayer::cancelTile);
}

void TiledMapServiceLayer::clearTiles()
{
    tiled_impl()->refresh_tiles();
}

Tiled_map_service_layer_impl* TiledMapServiceLayer::tiled_impl() const
{
    return static_cast<Tiled_map_service_layer_impl*>(implementation());
}

void TiledMapServiceLayer::setUrl(const QString& url)
{
    if (tiled_impl() != nullptr)
        tiled_impl()->set_service_url(url);
}

float TiledMapServiceLayer::brightness() const
{
    return tile_adjustment(tiled_impl() ? tiled_impl()->get_layer() : nullptr, Tile_adjustment::brightness);
}

void TiledMapServiceLayer::setBrightness(const float& brightness)
{
    if (tiled_impl() != nullptr)
        set_tile_adjustment(tiled_impl()->get_layer(), Tile_adjustment::brightness, brightness);
}

float TiledMapServiceLayer::contrast() const
{
    return tile_adjustment(tiled_impl() ? tiled_impl()->get_layer() : nullptr, Tile_adjustment::contrast);
}

void TiledMapServiceLayer::setContrast(const float& contrast)
{
    if (tiled_impl() != nullptr)
        set_tile_adjustment(tiled_impl()->get_layer(), Tile_adjustment::contrast, contrast);
}

float TiledMapServiceLayer::gamma() const
{
    return tile_adjustment(tiled_impl() ? tiled_impl()->get_layer() : nullptr, Tile_adjustment::gamma);
}

void TiledMapServiceLayer::setGamma(const float& gamma)
{
    if (tiled_impl() != nullptr)
        set_tile_adjustment(tiled_impl()->get_layer(), Tile_adjustment::gamma, gamma);
}

void TiledMapServiceLayer::setTile(int level, int col, int row, const QUrl& url)
{
    if (tiled_impl() != nullptr)
        tiled_impl()->set_tile_from_url(level, col, row, url);
}

void TiledMapServiceLayer::setTileInfo(const TileInfo& tileInfo)
{
    if (tiled_impl() != nullptr)
        tiled_impl()->set_tile_info(tileInfo);
}

TileInfo TiledMapServiceLayer::tileInfo() const
{
    return tiled_impl() != nullptr ? tiled_impl()->tile_info() : TileInfo();
}

} // namespace VexaRuntimeQt
