#pragma once

#include <memory>

namespace Vexa_runtimecore::Labeling {
template <int Dimension>
class Label_engine;
} // namespace Vexa_runtimecore::Labeling

namespace Vexa_runtimecore::Map_renderer {

// The map's label engine: the labeling engine of 2D maps.
using Label_engine = Labeling::Label_engine<2>;
class Layer_2D;
class Location_display;
class Map;

// The map's own layers and its location display are built by packages above
// this one; initialize_map_renderer() installs their creators. Until then
// the map has none of them.
struct Map_owned_creators
{
    // The location layer, initialised and not yet bound.
    std::shared_ptr<Layer_2D> (*location_layer)() = nullptr;
    // The label layer, initialised and not yet bound, and its label engine.
    std::shared_ptr<Layer_2D> (*label_layer)() = nullptr;
    std::shared_ptr<Label_engine> (*label_engine)(const std::shared_ptr<Layer_2D>& label_layer) = nullptr;
    // Attached to the map; null when attaching fails.
    std::shared_ptr<Location_display> (*location_display)(const std::shared_ptr<Map>& map) = nullptr;
};

// Called before the first map is made; later maps see the new creators.
void install_map_owned_creators(const Map_owned_creators& creators);
Map_owned_creators map_owned_creators();

} // namespace Vexa_runtimecore::Map_renderer
