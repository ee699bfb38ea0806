/*
 * Draws a map into a 64 × 48 GL frame and judges it by the pixels read back or by the draws noted
 * in a shared log. After graphics_ready, pulse prepares a frame and asks the owner for a draw, and
 * draw then paints it on the device. Recording_layer serves as the drawable, and its on_draw lets
 * a test run code in the middle of a frame.
 */
#include "map_renderer/map/Map.h"

#include "map_renderer/grid_layer/Grid_layer.h"

#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/Shader_program.h"

#include "fixture_drawables.h"
#include "gl_fixture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Map_draw_gl_test {

using namespace Map_fixtures;

using Pixel = std::array<std::uint8_t, 4>;

// Every pixel of the frame is the colour.
::testing::AssertionResult frame_is(const Gl_fixture& gl, Pixel colour)
{
    const auto frame = gl.read_frame();
    for (std::size_t i = 0; i < frame.size(); i += 4)
        if (Pixel { frame[i], frame[i + 1], frame[i + 2], frame[i + 3] } != colour)
            return ::testing::AssertionFailure()
                << "pixel " << i / 4 << " is " << int(frame[i]) << "," << int(frame[i + 1]) << "," << int(frame[i + 2])
                << "," << int(frame[i + 3]);
    return ::testing::AssertionSuccess();
}

class Map_draw_gl : public testing::Test
{
protected:
    void SetUp() override
    {
        base->carry(3857, { -1000, -750, 1000, 750 });
        map->add_layer(base);
        map->set_size(64, 48);
        map->set_background({ 200, 100, 50, 255 }, { 0, 0, 0, 0 }, 0, 1, true);
    }
    // Clears the frame to black so that a draw that paints nothing shows.
    void clear_frame() { device->clear_color(0, 0, 0, 1, 1); }

    // The GL fixture is declared first, so it exists before the device and the map and is
    // destroyed after these members.
    Gl_fixture gl { 64, 48 };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<Owner_callbacks> owner = std::make_shared<Owner_callbacks>();
    std::shared_ptr<Map> map = owned_map(owner);
    std::shared_ptr<Call_log> log = std::make_shared<Call_log>();
    std::shared_ptr<Recording_layer> base = std::make_shared<Recording_layer>("base", log);
};

TEST_F(Map_draw_gl, an_empty_map_draws_its_background_end_to_end)
{
    clear_frame();
    EXPECT_FALSE(map->pulse());
    map->draw(device);
    // Still black: without graphics_ready, pulse prepares nothing and draw leaves the frame alone.
    EXPECT_TRUE(frame_is(gl, { 0, 0, 0, 255 }));

    map->graphics_ready();
    EXPECT_TRUE(map->pulse());
    EXPECT_EQ(owner->initialized, 1);
    EXPECT_EQ(owner->draw_requests, 1);
    map->draw(device);
    EXPECT_TRUE(frame_is(gl, { 200, 100, 50, 255 }));
    EXPECT_EQ(log->back(), "draw base");
    EXPECT_TRUE(base->drawn_with_properties);

    // Nothing changed since the last pulse, so no new draw is asked for; the zoom is what makes
    // the next one due.
    EXPECT_FALSE(map->pulse());
    EXPECT_EQ(owner->draw_requests, 1);
    map->zoom(2);
    EXPECT_TRUE(map->pulse());
    EXPECT_EQ(owner->draw_requests, 2);

    map->release_graphics(true);
    clear_frame();
    EXPECT_FALSE(map->pulse());
    map->draw(device);
    EXPECT_TRUE(frame_is(gl, { 0, 0, 0, 255 }));
}

TEST_F(Map_draw_gl, drawables_that_refuse_the_reference_or_failed_are_not_drawn)
{
    const auto refused = std::make_shared<Recording_layer>("refused", log);
    refused->accepts = false;
    const auto failing = std::make_shared<Recording_layer>("failing", log);
    failing->throws = true;
    const auto top = std::make_shared<Recording_layer>("top", log);
    map->add_layer(refused);
    map->add_layer(failing);
    map->add_layer(top);
    map->graphics_ready();
    ASSERT_TRUE(map->pulse());
    log->clear();
    map->draw(device);
    // Drawing follows the order of adding, and the failing drawable does not keep top, added after
    // it, from being drawn.
    EXPECT_EQ(*log, (Call_log { "draw base", "draw top" }));
}

TEST_F(Map_draw_gl, a_drawable_may_change_the_view_while_it_draws)
{
    bool lock_free = false;
    base->on_draw = [&](const std::shared_ptr<HAL::Device>&) {
        lock_free = map->display_mutex().try_lock();
        if (lock_free)
            map->display_mutex().unlock();
        map->zoom(2);
    };
    map->graphics_ready();
    ASSERT_TRUE(map->pulse());
    const double resolution = map->resolution();
    map->draw(device);
    // lock_free starts as false, so this also fails if on_draw never ran.
    EXPECT_TRUE(lock_free);
    EXPECT_DOUBLE_EQ(map->resolution(), resolution / 2);
    // The zoom made during the draw must not be lost when that frame ends: the next pulse has to
    // see it as a change.
    EXPECT_TRUE(map->pulse());
}

// A grid regenerates its lines once for a view. When the next pulse replaces
// that frame before it is drawn (a slow render thread), the lines must still
// reach the screen, not wait for the view to change.
TEST_F(Map_draw_gl, a_grid_draws_what_a_frame_never_drawn_regenerated)
{
    map->graphics_ready();
    for (const int pulses : { 1, 2 }) {
        SCOPED_TRACE(pulses);
        // Each round needs a new grid, since one already drawn would not show whether its first
        // lines were lost.
        map->set_grid_layer(Grid_layer::create(7, {}, -1));
        ASSERT_TRUE(map->pulse());
        // The redraw request makes the second pulse build another frame although the view is the
        // same, so the first is replaced undrawn.
        if (pulses == 2) {
            map->request_full_redraw();
            ASSERT_TRUE(map->pulse());
        }
        map->draw(device);
        // base paints no pixels, as the first test shows, so a pixel off the background colour
        // comes from the grid.
        EXPECT_FALSE(frame_is(gl, { 200, 100, 50, 255 })) << "the grid's lines are drawn";
    }
}

// The host (Qt Quick) uses the context between frames and leaves no program
// in use: a frame must not end with the device believing its program is
// still current, or the next frame draws with none.
TEST_F(Map_draw_gl, each_frame_binds_its_program_again)
{
    const auto program = HAL::Shader_program::create(device,
        "attribute vec2 a_position; void main() { gl_Position = vec4(a_position, 0.0, 1.0); }",
        "precision mediump float; void main() { gl_FragColor = vec4(1.0); }", "plain");
    ASSERT_NE(program, nullptr);
    std::vector<GLint> in_use;
    base->on_draw = [&](const std::shared_ptr<HAL::Device>& drawing) {
        drawing->bind_helper()->bind_program(program);
        GLint current = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &current);
        in_use.push_back(current);
    };
    map->graphics_ready();
    ASSERT_TRUE(map->pulse());
    map->draw(device);
    EXPECT_EQ(device->bind_helper()->current_program(), nullptr);
    // Plays the host by changing GL state behind the device's back. If the device still took its
    // program as current, bind_program would skip the bind and the second entry in in_use would be
    // 0.
    glUseProgram(0);
    map->draw(device);
    ASSERT_EQ(in_use.size(), 2u);
    EXPECT_NE(in_use[0], 0);
    EXPECT_EQ(in_use[1], in_use[0]);
}

} // namespace Map_draw_gl_test
