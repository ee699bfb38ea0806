/*
 * Registers a creator for the location layer, the dictionary renderer and the function that joins
 * canvas layers, in one start-up call.
 */
#include "map_renderer/graphics_layers/initialize_map_renderer.h"

#include "map_renderer/canvas/Canvas_drawable.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/map/map_owned_creators.h"
#include "map_renderer/renderers/Dictionary_renderer.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

// The location display's layer: no spatial-reference callback, the plain
// graphic buffer, initialised without references.
std::shared_ptr<Layer_2D> create_location_layer()
{
    auto layer = Graphics_layer::create(nullptr, 1);
    layer->initialize(nullptr, nullptr, nullptr);
    return layer;
}

} // namespace

void initialize_map_renderer()
{
    // The current set is copied, one entry replaced and the whole installed again, so that the
    // other creators already in it are kept.
    Map_owned_creators creators = map_owned_creators();
    creators.location_layer = &create_location_layer;
    install_map_owned_creators(creators);
    install_dictionary_renderer();
    Map::Layer_manager::install_canvas_layer_joiner(&Canvas_drawable::add_canvas_layer);
}

} // namespace Vexa_runtimecore::Map_renderer
