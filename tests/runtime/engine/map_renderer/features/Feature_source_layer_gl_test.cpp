// A feature layer drawn on the map through a canvas drawable and read back
// from a Mesa frame: each square shows its class colour, an edit through
// the feature cache recolours its square, and a definition expression
// takes squares away; deleted rows vanish, and selected rows glow in the
// layer's selection colour and width unless a selection symbol draws them.

#include "Cache_fixture.h"
#include "gl_fixture.h"
#include "geometry/multi_vertex/Polygon.h"
#include "hal/device/Device_state.h"
#include "hal/resources/Device.h"
#include "hal/device/Rendering_device.h"
#include "map_renderer/canvas/Canvas_drawable.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/features/Transaction.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"

#include "support/eventually.h"

#include <GLES2/gl2.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace Feature_source_layer_gl_test {

using test_support::eventually;

using namespace feature_cache_test;
using Pixel = std::array<std::uint8_t, 4>;

std::atomic<std::int64_t> now_ms { 1000 };
std::int64_t test_ticks()
{
    return now_ms.load();
}

std::string fill(const char* rgb)
{
    return std::string(R"({"type":"vexaSFS","style":"vexaSFSSolid","color":[)") + rgb + R"(,255]})";
}

// Four 32-unit squares over a 64-unit view of 128 pixels, classes 1 to 4
// from the lower left, counter-clockwise.
std::string squares_layer_json()
{
    return R"({"id":0,"name":"Squares","type":"Feature Layer","geometryType":"vexaGeometryPolygon",)"
           R"("objectIdField":"OBJECTID","extent":{"xmin":0,"ymin":0,"xmax":64,"ymax":64,)"
           R"("spatialReference":{"wkid":4326}},"fields":[)"
        + field_json("OBJECTID", "vexaFieldTypeOID") + ","
        + field_json("CLASS", "vexaFieldTypeInteger", ",\"editable\":true,\"nullable\":true")
        + R"(],"drawingInfo":{"renderer":{"type":"uniqueValue","field1":"CLASS","uniqueValueInfos":[)"
          R"({"value":"1","symbol":)"
        + fill("255,0,0") + R"(},{"value":"2","symbol":)" + fill("0,255,0") + R"(},{"value":"3","symbol":)"
        + fill("0,0,255") + R"(},{"value":"4","symbol":)" + fill("255,255,0") + "}]}}}";
}

Gdb::Row_values square(double x, double y, std::int32_t klass)
{
    auto area = std::make_shared<Vexa_runtimecore::Geometry::Polygon>();
    area->start_path(x, y);
    area->line_to(x, y + 32);
    area->line_to(x + 32, y + 32);
    area->line_to(x + 32, y);
    return { { "SHAPE", Gdb::Row_value(std::move(area)) }, { "CLASS", Gdb::Row_value(klass) } };
}

struct Drawn_features : ::testing::Test
{
    void SetUp() override
    {
        Mr::Performance_counter::set_source(&test_ticks, 1000);
        source = cache->add_feature_source(parsed(squares_layer_json()), 0);
        {
            Cache::Transaction transaction(*cache);
            ids.push_back(source->add_row(square(0, 0, 1), true));
            ids.push_back(source->add_row(square(32, 0, 2), true));
            ids.push_back(source->add_row(square(32, 32, 3), true));
            ids.push_back(source->add_row(square(0, 32, 4), true));
            transaction.commit();
        }
        layer->initialize(source, nullptr);
        map->set_size(128, 128);
        {
            std::lock_guard lock(map->display_mutex());
            map->set_spatial_reference(source->spatial_reference());
        }
        map->set_extent({ 0, 0, 64, 64 });
        ASSERT_TRUE(layer->bind(map));
        drawable->attach(map);
        ASSERT_TRUE(layer->begin_use());
        drawable->add_layer(layer);
    }
    void TearDown() override
    {
        drawable->stop();
        drawable.reset();
        layer->unbind(true);
        Mr::Performance_counter::reset_source();
    }
    // Updates until the drawable's request is drawn, lets the fade run and
    // draws a cleared frame; the colours at the squares' centres.
    std::array<Pixel, 4> frame()
    {
        draw_frame();
        return { gl.read_pixel(32, 32), gl.read_pixel(96, 32), gl.read_pixel(96, 96), gl.read_pixel(32, 96) };
    }
    void draw_frame()
    {
        const auto display = map->display_properties();
        drawable->update(*display);
        EXPECT_TRUE(eventually([&] { return !drawable->has_active_request(); }));
        device->device_state()->set_blend_state_enabled(true);
        device->rendering_device()->set_viewport(0, 0, 128, 128);
        // New chunks fade in from their first draw on.
        for (int i = 0; i < 2; ++i) {
            device->clear_color(0, 0, 0, 0, 1.0f);
            drawable->draw(device, nullptr, display);
            now_ms += 1000;
        }
        glFinish();
    }
    // One transaction through the cache.
    template <typename Edit>
    void edit(Edit&& change)
    {
        Cache::Transaction transaction(*cache);
        change();
        transaction.commit();
    }
    Gl_fixture gl { 128, 128 };
    std::shared_ptr<Vexa_runtimecore::HAL::Device> device = Vexa_runtimecore::HAL::Device::create(1, nullptr);
    std::filesystem::path path = geodatabase_test::scratch_path("squares.geodatabase");
    std::shared_ptr<Cache> cache = Cache::create(path.string(), false);
    std::shared_ptr<Cache::Feature_source> source;
    std::shared_ptr<Mr::Feature_source_layer> layer = Mr::Feature_source_layer::create(nullptr);
    std::shared_ptr<Mr::Map> map = Mr::Map::create(nullptr, nullptr, 96, 72, false, nullptr, 0);
    std::shared_ptr<Mr::Canvas_drawable> drawable = std::make_shared<Mr::Canvas_drawable>();
    std::vector<std::int64_t> ids;
};

constexpr Pixel red { 255, 0, 0, 255 };
constexpr Pixel green { 0, 255, 0, 255 };
constexpr Pixel blue { 0, 0, 255, 255 };
constexpr Pixel yellow { 255, 255, 0, 255 };
constexpr Pixel none { 0, 0, 0, 0 };

TEST_F(Drawn_features, squares_show_their_class_then_an_edit_and_a_definition_expression)
{
    // The first update only notes the new resolution.
    drawable->update(*map->display_properties());
    EXPECT_EQ(frame(), (std::array<Pixel, 4> { red, green, blue, yellow }));

    {
        Cache::Transaction transaction(*cache);
        source->update_row(ids[1], { { "CLASS", Gdb::Row_value(std::int32_t(3)) } });
        transaction.commit();
    }
    EXPECT_EQ(frame(), (std::array<Pixel, 4> { red, blue, blue, yellow }));

    layer->set_definition_expression("CLASS <> 3");
    EXPECT_EQ(frame(), (std::array<Pixel, 4> { red, none, none, yellow }));
}

// The glow of a selected square reaches a few pixels over its neighbours,
// which hold no blue (red, green and yellow squares) or no red (the blue
// one); a rose glow (red with some blue) adds the missing channel. Pixels in GL order, y up:
// 2 pixels right of the red square, above the green one, left of the blue
// one.
constexpr std::array<std::uint8_t, 4> rose { 255, 0, 96, 255 };
bool glows_right_of_red(const Gl_fixture& gl, int offset = 2)
{
    return gl.read_pixel(63 + offset, 32)[2] > 0;
}
bool glows_above_green(const Gl_fixture& gl)
{
    return gl.read_pixel(96, 65)[0] > 0;
}
bool glows_left_of_blue(const Gl_fixture& gl)
{
    return gl.read_pixel(62, 96)[2] > 0;
}

TEST_F(Drawn_features, a_deleted_row_vanishes_and_one_added_again_in_the_same_edit_keeps_its_selection)
{
    layer->set_selection_color(rose);
    layer->select_features({ ids[0], ids[1] }, false);
    drawable->update(*map->display_properties());
    EXPECT_EQ(frame(), (std::array<Pixel, 4> { red, green, blue, yellow }));
    // The glow stays outside what is selected: none between the two.
    EXPECT_FALSE(glows_right_of_red(gl));
    EXPECT_TRUE(glows_above_green(gl));

    edit([&] { source->delete_rows({ ids[1] }, true); });
    EXPECT_EQ(frame(), (std::array<Pixel, 4> { red, none, blue, yellow }));
    EXPECT_FALSE(glows_above_green(gl));

    // Deleted and stored again under its id within one transaction.
    edit([&] {
        source->delete_rows({ ids[0] }, true);
        auto row = square(0, 0, 1);
        row.emplace("OBJECTID", Gdb::Row_value(ids[0]));
        EXPECT_EQ(source->add_row(row, true), ids[0]);
    });
    EXPECT_EQ(frame(), (std::array<Pixel, 4> { red, none, blue, yellow }));
    EXPECT_TRUE(glows_right_of_red(gl));
    EXPECT_EQ(layer->selected_ids(), (std::unordered_set<std::int64_t> { ids[0] }));

    // Added back in an edit of its own, the row deleted alone comes back
    // unselected.
    edit([&] {
        auto row = square(32, 0, 2);
        row.emplace("OBJECTID", Gdb::Row_value(ids[1]));
        source->add_row(row, true);
    });
    EXPECT_EQ(frame(), (std::array<Pixel, 4> { red, green, blue, yellow }));
    EXPECT_FALSE(glows_above_green(gl));
    EXPECT_TRUE(glows_right_of_red(gl));
}

TEST_F(Drawn_features, a_replacing_selection_glows_in_the_layers_colour_and_width)
{
    layer->set_selection_color(rose);
    drawable->update(*map->display_properties());
    EXPECT_EQ(frame(), (std::array<Pixel, 4> { red, green, blue, yellow }));
    EXPECT_FALSE(glows_right_of_red(gl));

    layer->select_features({ ids[0] }, false);
    EXPECT_EQ(frame(), (std::array<Pixel, 4> { red, green, blue, yellow }));
    const Pixel near = gl.read_pixel(65, 32);
    // Rose over green: red comes in, blue less, green goes down.
    EXPECT_GT(near[2], 0);
    EXPECT_GT(near[0], 2 * near[2]);
    EXPECT_LT(near[1], 255);
    // The default 3 points are 4 pixels at 96 dpi: 7 pixels out is clear.
    EXPECT_FALSE(glows_right_of_red(gl, 7));

    layer->select_features({ ids[2] }, false);
    EXPECT_EQ(frame(), (std::array<Pixel, 4> { red, green, blue, yellow }));
    EXPECT_FALSE(glows_right_of_red(gl));
    EXPECT_TRUE(glows_left_of_blue(gl));

    // A wider highlight of the layer's own reaches further.
    layer->set_highlight_width(8);
    layer->select_features({ ids[0] }, false);
    EXPECT_EQ(frame(), (std::array<Pixel, 4> { red, green, blue, yellow }));
    EXPECT_TRUE(glows_right_of_red(gl, 7));
    EXPECT_FALSE(glows_left_of_blue(gl));
}

TEST_F(Drawn_features, with_a_selection_symbol_selected_rows_take_it_and_do_not_glow)
{
    layer->set_selection_color(rose);
    auto white = std::make_shared<Mr::Simple_fill_symbol>();
    white->set_color(Mr::Color(255, 255, 255, 255));
    layer->set_selection_symbol(white);
    layer->select_features({ ids[0] }, false);
    drawable->update(*map->display_properties());
    EXPECT_EQ(frame(), (std::array<Pixel, 4> { Pixel { 255, 255, 255, 255 }, green, blue, yellow }));
    EXPECT_EQ(gl.read_pixel(65, 32), green);
    EXPECT_EQ(gl.read_pixel(32, 65), yellow);
}

} // namespace Feature_source_layer_gl_test
