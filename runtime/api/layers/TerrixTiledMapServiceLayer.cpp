/*
 * Supplies the implementation for a tiled map service; all other behaviour comes from the base
 * class.
 */
#include "layers/TerrixTiledMapServiceLayer.h"

#include "layers/Terrix_tiled_map_service_layer_impl.h"

namespace VexaRuntimeQt {

TerrixTiledMapServiceLayer::TerrixTiledMapServiceLayer(QObject* parent)
    : TiledMapServiceLayer(new Terrix_tiled_map_service_layer_impl, parent)
{ }

} // namespace VexaRuntimeQt
