/*
 * Fills the function slots through which other packages create or reach the map renderer's layers,
 * location display, renderers, canvas drawables and tessellator. The small functions above the
 * installer adapt class members to plain functions that a slot can hold. They keep no state, so
 * installing them again sets the same functions.
 */
#include "map_renderer/setup/initialize_map_renderer.h"

#include "labeling/engine/Label_engine_2D_.h"
#include "map_renderer/canvas/Canvas_drawable.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/graphics_layers/Location_display.h"
#include "map_renderer/label_layer/Label_layer.h"
#include "map_renderer/map/map_owned_creators.h"
#include "map_renderer/renderers/Dictionary_renderer.h"
#include "map_renderer/sequences/Simple_2Dtessellator.h"
#include "map_renderer/temporal/Temporal_renderer.h"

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

std::shared_ptr<Layer_2D> create_label_layer()
{
    return Label_layer::create();
}

std::shared_ptr<Label_engine> label_engine_of(const std::shared_ptr<Layer_2D>& layer)
{
    // A null layer or one that is not a label layer fails the cast and gives a null engine.
    const auto label_layer = std::dynamic_pointer_cast<Label_layer>(layer);
    return label_layer ? label_layer->engine() : nullptr;
}

void pulse_location_display(Location_display& display)
{
    display.pulse();
}

} // namespace

void initialize_map_renderer()
{
    // Starts from the set that map_owned_creators returns, so slots not assigned below keep the
    // values they have there.
    Map_owned_creators creators = map_owned_creators();
    creators.location_layer = &create_location_layer;
    creators.label_layer = &create_label_layer;
    creators.label_engine = &label_engine_of;
    creators.location_display = &Location_display::create;
    creators.pulse_location_display = &pulse_location_display;
    // The changes were made to a local copy and take effect only with this call, so every slot
    // must be assigned before it.
    install_map_owned_creators(creators);
    install_dictionary_renderer();
    install_temporal_renderer();
    Map::Layer_manager::install_canvas_layer_joiner(&Canvas_drawable::add_canvas_layer);
    // The label points of polygons get their triangles through this function, which spares the
    // labeling code from including the GLU tessellator.
    Labeling::set_polygon_tessellation(&Simple_2Dtessellator::triangles_of);
}

} // namespace Vexa_runtimecore::Map_renderer
