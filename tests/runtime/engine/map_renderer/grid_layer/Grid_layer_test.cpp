#include "map_renderer/grid_layer/Grid_layer.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/spatial_reference/Spatial_reference.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/grids/Grid_renderer.h"
#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Grid_layer_test {

using namespace Vexa_runtimecore;
using Map_renderer::Grid_layer;

std::shared_ptr<Map_renderer::Map> world_map(int wkid, const Geometry::Envelope_2D& extent)
{
    auto map = Map_renderer::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    {
        std::lock_guard lock(map->display_mutex());
        map->set_spatial_reference(Geometry::Spatial_reference::create(wkid));
    }
    map->set_size(512, 256);
    map->set_extent(extent);
    return map;
}

TEST(Grid_layer, create_builds_the_levels_of_the_type)
{
    EXPECT_EQ(Grid_layer::create(0, {}, -1), nullptr);
    EXPECT_EQ(Grid_layer::create(3, {}, 0), nullptr);
    const auto layer = Grid_layer::create(7, {}, -1);
    ASSERT_NE(layer, nullptr);
    std::vector<std::string> names;
    for (const auto& renderer : layer->renderers())
        names.push_back(renderer->name());
    EXPECT_EQ(names, (std::vector<std::string> { "Circles", "Grid" }));
}

// The map's grid layer regenerates on its first prepare, hands the
// sequences of every level to the frame, and regenerates nothing while the
// view stays or the map animates; the end of an animation asks for a frame,
// so that levels hidden during it show again, and so does hiding the grid.
TEST(Grid_layer, prepare_regenerates_once_for_a_view)
{
    const auto map = world_map(4326, Geometry::Envelope_2D(-180, -90, 180, 90));
    const auto layer = Grid_layer::create(7, {}, 2);
    map->set_grid_layer(layer);
    const auto display = map->display_properties();
    ASSERT_NE(display, nullptr);

    std::shared_ptr<Map_renderer::Drawable::Render_properties> frame;
    ASSERT_TRUE(layer->prepare(frame, display));
    const auto* levels = dynamic_cast<const Grid_layer::Grid_render_properties*>(frame.get());
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->levels.count("Grid"), 1u);
    ASSERT_EQ(levels->levels.count("Circles"), 1u);
    // The graticule in one solid style; the circles dashed and solid.
    EXPECT_EQ(levels->levels.at("Grid").lines.size(), 1u);
    EXPECT_EQ(levels->levels.at("Circles").lines.size(), 2u);
    EXPECT_EQ(levels->levels.at("Circles").labels.size(), 6u);

    EXPECT_FALSE(layer->prepare(frame, display));
    display->animation_count = 1;
    EXPECT_FALSE(layer->prepare(frame, display));
    display->animation_count = 0;
    EXPECT_TRUE(layer->prepare(frame, display));
    EXPECT_FALSE(layer->prepare(frame, display));

    // Hiding asks for one frame, the one that leaves the grid out; a
    // hidden grid asks for no more. Showing it again asks for one too.
    layer->set_visible(false);
    EXPECT_FALSE(layer->is_visible());
    EXPECT_TRUE(layer->prepare(frame, display));
    EXPECT_FALSE(layer->prepare(frame, display));
    layer->set_visible(true);
    EXPECT_TRUE(layer->prepare(frame, display));
}

TEST(Grid_layer, an_mgrs_layer_prepares_its_square_levels)
{
    // 135 km around 9.3 E, 50.3 N at about 1:2,000,000.
    const double x = 1035264;
    const double y = 6501458;
    const double half = 135000;
    const auto map = world_map(3857, Geometry::Envelope_2D(x - 2 * half, y - half, x + 2 * half, y + half));
    const auto layer = Grid_layer::create(3, {}, 3);
    map->set_grid_layer(layer);
    const auto display = map->display_properties();
    ASSERT_NE(display, nullptr);
    std::shared_ptr<Map_renderer::Drawable::Render_properties> frame;
    layer->prepare(frame, display);
    const auto* levels = dynamic_cast<const Grid_layer::Grid_render_properties*>(frame.get());
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->levels.count("100KM"), 1u) << display->scale;
    EXPECT_FALSE(levels->levels.at("100KM").lines.empty());
    EXPECT_FALSE(levels->levels.at("100KM").labels.empty());
}

} // namespace Grid_layer_test
