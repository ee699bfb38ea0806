// A label of the map's own label layer drawn through Map::draw on llvmpipe
// and read back: the text darkens the white map about its anchor only, and
// half-way through its fade it is lighter than once shown.

#include "label_layer_fixture.h"

#include "hal/resources/Device.h"
#include "labeling/engine/Render_position_2D_.h"
#include "map_renderer/label_layer/initialize_map_renderer.h"
#include "map_renderer/map/Map.h"

#include "draw_when_built.h"
#include "gl_fixture.h"
#include "local_view_map.h"

namespace Label_layer_gl_test {

using namespace label_layer_fixture;
namespace HAL = Vexa_runtimecore::HAL;

constexpr int side = 128;

struct Label_layer_gl : ::testing::Test
{
    Label_layer_gl()
    {
        Mr::initialize_map_renderer();
        map->set_background({ 255, 255, 255, 255 }, { 0, 0, 0, 0 }, 0, 1, true);
        map->graphics_ready();
        layer = std::dynamic_pointer_cast<Mr::Label_layer>(map->label_layer());
    }

    void frame() { Graphics_layers_test_support::draw_when_built(*map, *layer, device); }
    void step()
    {
        clock.advance_ms(20);
        layer->start_step_animation().wait();
    }
    // The darkest red byte over a box of the frame.
    int darkest(int xmin, int ymin, int xmax, int ymax) const
    {
        int least = 255;
        for (int y = ymin; y < ymax; ++y)
            for (int x = xmin; x < xmax; ++x)
                least = std::min<int>(least, gl.read_pixel(x, y)[0]);
        return least;
    }

    Test_clock clock;
    Gl_fixture gl { side, side };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<Mr::Map> map = Graphics_layers_test_support::local_view_map(side);
    std::shared_ptr<Mr::Label_layer> layer;
};

TEST_F(Label_layer_gl, a_point_label_darkens_its_anchor_and_fades_in)
{
    ASSERT_NE(layer, nullptr);
    layer->start_step_animation().wait();
    const auto label_class = carrier_class();
    Lb::Render_position_2D_ position;
    position.set_point({ 64, 64 });
    const std::int32_t id = layer->add_label("Label", *label_class, position);
    ASSERT_NE(id, -1);
    for (int k = 0; k < 9; ++k)
        step();
    frame();
    const int half_way = darkest(44, 56, 84, 72);
    for (int k = 0; k < 12; ++k)
        step();
    frame();
    const int shown = darkest(44, 56, 84, 72);
    EXPECT_LT(shown, 64);
    EXPECT_GT(half_way, shown + 64);
    EXPECT_EQ(darkest(0, 0, side, 40), 255);
    EXPECT_EQ(darkest(0, 90, side, side), 255);
}

} // namespace Label_layer_gl_test
