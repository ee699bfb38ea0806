// The layers a map makes for itself once the map renderer is initialised.

#include "map_renderer/setup/initialize_map_renderer.h"

#include "labeling/engine/Label_engine_2D_.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "map_renderer/label_layer/Label_layer.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

namespace initialize_map_renderer_test {

namespace Mr = Vexa_runtimecore::Map_renderer;

// The layer is fetched through the map and cast, so a layer of another type gives null and stops
// at the assertion before it is dereferenced. The map is created after initialize_map_renderer
// with null for its pointer arguments.
TEST(initialize_map_renderer, the_location_layer_is_one_bound_graphics_layer)
{
    Mr::initialize_map_renderer();
    const auto map = Mr::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    const auto layer = std::dynamic_pointer_cast<Mr::Graphics_layer>(map->location_layer());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->buffer_kind(), 1);
    EXPECT_TRUE(layer->initialized());
    EXPECT_EQ(layer->spatial_reference(), nullptr);
    EXPECT_EQ(layer->get_map(), map);
    // Asking again must give the same object, not a second layer.
    EXPECT_EQ(map->location_layer(), layer);
    // The map's location display draws its three graphics there.
    EXPECT_NE(map->location_display(), nullptr);
    EXPECT_EQ(layer->graphic_count(), 3u);
}

// Ties three objects together: the layer points back at its map, the map keeps returning that one
// layer, and the engine the map reports is the very one the layer holds, compared by pointer.
TEST(initialize_map_renderer, the_label_layer_is_bound_once_and_its_engine_is_the_maps)
{
    Mr::initialize_map_renderer();
    const auto map = Mr::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    const auto layer = std::dynamic_pointer_cast<Mr::Label_layer>(map->label_layer());
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->initialized());
    EXPECT_EQ(layer->get_map(), map);
    EXPECT_EQ(map->label_layer(), layer);
    EXPECT_EQ(map->label_engine(), layer->engine());
}

} // namespace initialize_map_renderer_test
