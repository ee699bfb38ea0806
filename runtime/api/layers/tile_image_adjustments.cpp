/*
 * Reads and writes the image adjustments of an engine layer passed in by its base type. Both
 * functions first look for a tile layer behind the pointer and fall back to a default value or to
 * doing nothing, so callers need not check the kind of layer.
 */
#include "layers/tile_image_adjustments.h"

#include "map_renderer/tiles/Tile_layer.h"

namespace VexaRuntimeQt {

namespace {

using Vexa_runtimecore::Map_renderer::Tile_layer;

constexpr float adjustment_limit = 100.0F;

Tile_layer* tile_layer_of(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer>& layer)
{
    // Null for an empty pointer and for a layer of another kind. The result is borrowed and valid
    // only while the caller's shared pointer keeps the layer alive.
    return dynamic_cast<Tile_layer*>(layer.get());
}

} // namespace

float tile_adjustment(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer>& layer, Tile_adjustment which)
{
    const Tile_layer* tiles = tile_layer_of(layer);
    switch (which) {
    case Tile_adjustment::brightness:
        return tiles != nullptr ? tiles->brightness() : -1.0F;
    case Tile_adjustment::contrast:
        return tiles != nullptr ? tiles->contrast() : 0.0F;
    case Tile_adjustment::gamma:
        return tiles != nullptr ? tiles->gamma() : 0.0F;
    }
    return 0.0F;
}

void set_tile_adjustment(
    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Layer>& layer, Tile_adjustment which, float value)
{
    Tile_layer* tiles = tile_layer_of(layer);
    // Written as a range test so that NaN fails it too.
    if (tiles == nullptr || !(value >= -adjustment_limit && value <= adjustment_limit))
        return;
    // Values out of range were dropped above, not clamped: 120 leaves the old setting, while 100
    // is accepted.
    switch (which) {
    case Tile_adjustment::brightness:
        tiles->set_brightness(value);
        break;
    case Tile_adjustment::contrast:
        tiles->set_contrast(value);
        break;
    case Tile_adjustment::gamma:
        tiles->set_gamma(value);
        break;
    }
}

} // namespace VexaRuntimeQt
