/*
 * Checks the running number that resources print, and which factories answer null under another
 * graphics API. Numbers and the chosen API outlast a single test, so each case first calls
 * run_in_fresh_process() and returns when that answers true; the checks below it then start from
 * an untouched state.
 */
#include "hal/device/graphics_api.h"
#include "hal/resources/Index_buffer.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Texture.h"
#include "hal/resources/Uniform_buffer.h"
#include "hal/resources/Vertex_attributes.h"
#include "hal/resources/Vertex_buffer.h"

#include "gl_resources.h"
#include "support/Fresh_process.h"

#include <sstream>
#include <string>

namespace resource_numbers_test {

using namespace Vexa_runtimecore::HAL;

// Makes both resources before printing either and holds them to the end, so the second number is
// given out while the first is still in use.
template <typename Make>
std::string print_two(Make make)
{
    std::ostringstream text;
    const auto first = make();
    const auto second = make();
    first->print(text);
    second->print(text);
    return text.str();
}

// Every case runs again in a process of its own, with the graphics API not
// yet chosen (read as OpenGL ES): each kind numbers from 0 there.
using Resource_numbers_test = Gl_resources_test;

TEST_F(Resource_numbers_test, textures_number_from_0)
{
    if (run_in_fresh_process())
        return;
    EXPECT_EQ(print_two([] { return Texture::create(); }), "Texture 0\nTexture 1\n");
}

TEST_F(Resource_numbers_test, shader_programs_number_from_0)
{
    if (run_in_fresh_process())
        return;
    // The fixture's device already exists, but it takes no number from the programs: the first one
    // must still print 0.
    EXPECT_EQ(print_two([&] { return make_colour_program(device); }), "Shader_program 0\nShader_program 1\n");
}

TEST_F(Resource_numbers_test, vertex_buffers_number_from_0)
{
    if (run_in_fresh_process())
        return;
    EXPECT_EQ(print_two([&] { return Vertex_buffer::create(device, 16, 4); }), "Vertex_buffer 0\nVertex_buffer 1\n");
}

TEST_F(Resource_numbers_test, vertex_layouts_number_from_0)
{
    if (run_in_fresh_process())
        return;
    // The layout is the smallest that makes sense: one position of two floats, hence the stride of
    // 8 bytes.
    EXPECT_EQ(print_two([&] {
        return Vertex_attributes::create(device, { { 0, 0, 2, "a_position", 0 } }, { { 0, 8 } });
    }),
        "Vertex_attributes 0\nVertex_attributes 1\n");
}

// The Direct3D back ends are not built: their factories answer null, and
// uniform buffers exist on Direct3D 11 only.
TEST_F(Resource_numbers_test, direct3d_9_has_no_resources_here)
{
    if (run_in_fresh_process())
        return;
    // Asked before the switch as well, to show that uniform buffers are missing under the default
    // API too.
    EXPECT_EQ(Uniform_buffer::create(device, "alpha", 16, 4), nullptr);
    // The fixture made its device under the default API, and the choice must change only after
    // that. From here on each factory follows the new value, and the change ends with the process.
    set_graphics_api(2);
    EXPECT_EQ(Texture::create(), nullptr);
    EXPECT_EQ(Shader_program::create(device, "", "", "test"), nullptr);
    EXPECT_EQ(Vertex_buffer::create(device, 16, 4), nullptr);
    EXPECT_EQ(Index_buffer::create(device, 16, false, 4), nullptr);
    EXPECT_EQ(Vertex_attributes::create(device, { { 0, 0, 2, "a_position", 0 } }, { { 0, 8 } }), nullptr);
    EXPECT_EQ(Uniform_buffer::create(device, "alpha", 16, 4), nullptr);
}

} // namespace resource_numbers_test
