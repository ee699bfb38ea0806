/*
 * Builds the point, line and area shader families on a real OpenGL ES context and follows their
 * programs through creation, reuse, release and failure. Passes are numbered from 1 to 3 for
 * normal, halo and pick, and a table of cases lets one test walk through the families alike. A
 * subclass with a broken halo program shows how one failed pass affects the rest. The halo colour
 * is checked apart from these, as it belongs to the process and needs no device.
 */
#include "map_renderer/shaders/Seq_shaders_area.h"
#include "map_renderer/shaders/Seq_shaders_area_ogl.h"
#include "map_renderer/shaders/Seq_shaders_line.h"
#include "map_renderer/shaders/Seq_shaders_line_ogl.h"
#include "map_renderer/shaders/Seq_shaders_point.h"
#include "map_renderer/shaders/Seq_shaders_point_ogl.h"

#include "hal/resources/Device.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Vertex_attributes.h"

#include "gl_fixture.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

#include <string>

namespace Sequence_shaders_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// One row of the table: how to make a family, its program names and the functions giving its
// shader texts. Names are indexed from 0 but passes from 1, so pass 2 is names[1].
struct Family_case
{
    // A plain function pointer, which the lambdas below convert to because they capture nothing.
    std::shared_ptr<Sequence_shaders> (*make)();
    std::string names[3];
    const char* (*vertex_text)(int);
    const char* (*fragment_text)(int);
};

std::vector<Family_case> family_cases()
{
    // The area family gives the same name for passes 1 and 2, so a program name alone does not
    // tell its passes apart.
    return {
        { [] { return std::shared_ptr<Sequence_shaders>(Seq_shaders_point::create()); },
            { "seq_render_point", "seq_render_point_halo", "seq_render_point_pick" },
            &Seq_shaders_point_ogl::vertex_text, &Seq_shaders_point_ogl::fragment_text },
        { [] { return std::shared_ptr<Sequence_shaders>(Seq_shaders_line::create()); },
            { "seq_render_line", "seq_render_line_halo", "seq_render_line_pick" }, &Seq_shaders_line_ogl::vertex_text,
            &Seq_shaders_line_ogl::fragment_text },
        { [] { return std::shared_ptr<Sequence_shaders>(Seq_shaders_area::create()); },
            { "seq_render_area", "seq_render_area", "seq_render_area_pick" }, &Seq_shaders_area_ogl::vertex_text,
            &Seq_shaders_area_ogl::fragment_text },
    };
}

bool starts_with(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares unequal, so it gives false without reading past the
    // end.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The line family whose halo program does not compile.
class Broken_halo_line : public Seq_shaders_line_ogl
{
public:
    // Only the vertex text is broken; the fragment text is the family's own for pass 2, so the
    // failure comes from the vertex shader.
    std::shared_ptr<HAL::Shader_program> make_halo_program(
        const std::shared_ptr<HAL::Device>& device, const std::string& name) override
    {
        return HAL::Shader_program::create(device, "precision highp float; not glsl", fragment_text(2), name);
    }
};

TEST(Sequence_shaders_gl, every_program_compiles_and_links_on_the_device)
{
    Gl_fixture gl;
    auto device = HAL::Device::create(1, nullptr);
    for (const auto& c : family_cases()) {
        const auto family = c.make();
        ASSERT_TRUE(family);
        SCOPED_TRACE(c.names[0]);
        for (int pass = 1; pass <= 3; ++pass) {
            EXPECT_EQ(family->program_name(pass), c.names[pass - 1]);
            EXPECT_TRUE(starts_with(c.vertex_text(pass), "precision highp float;")) << pass;
            // GLSL ES wants an #extension line ahead of any other statement, so it must come
            // before the precision line.
            EXPECT_TRUE(starts_with(
                c.fragment_text(pass), "#extension GL_OES_standard_derivatives : enable\nprecision highp float;"))
                << pass;
        }
        EXPECT_FALSE(family->initialised());
        EXPECT_TRUE(family->init_graphics_hardware_resources(device));
        EXPECT_TRUE(family->initialised());
        for (int pass = 1; pass <= 3; ++pass) {
            EXPECT_TRUE(family->program(pass)) << pass;
            EXPECT_TRUE(family->attributes(pass)) << pass;
        }
        // Once: a second call keeps the programs.
        const auto first = family->program(1);
        // Success is also what a repeated call reports, though it makes nothing.
        EXPECT_TRUE(family->init_graphics_hardware_resources(device));
        EXPECT_EQ(family->program(1), first);
        // After a release they are made anew.
        family->release_graphics_hardware_resources();
        EXPECT_FALSE(family->initialised());
        EXPECT_FALSE(family->program(1));
        EXPECT_TRUE(family->init_graphics_hardware_resources(device));
        // The local pointer still holds the old program, so its address cannot be reused and a
        // different pointer proves a new program.
        EXPECT_NE(family->program(1), first);
    }
}

TEST(Sequence_shaders_gl, a_failed_halo_pass_leaves_the_others_made)
{
    Gl_fixture gl;
    auto device = HAL::Device::create(1, nullptr);
    Broken_halo_line family;
    // The result reports the failed pass, while initialised() becomes true all the same: it says
    // that making was attempted, not that each program exists. Callers therefore have to test
    // program(pass) too.
    EXPECT_FALSE(family.init_graphics_hardware_resources(device));
    EXPECT_TRUE(family.initialised());
    EXPECT_TRUE(family.program(1));
    EXPECT_FALSE(family.program(2));
    EXPECT_TRUE(family.program(3));
    // Not tried again until released.
    EXPECT_TRUE(family.init_graphics_hardware_resources(device));
}

TEST(Sequence_shaders_gl, the_empty_family_has_no_programs)
{
    Gl_fixture gl;
    auto device = HAL::Device::create(1, nullptr);
    const auto empty = Sequence_shaders::create_empty();
    for (int pass = 1; pass <= 3; ++pass)
        EXPECT_EQ(empty->program_name(pass), "");
    // Having no programs counts as success, unlike a family whose program fails to compile.
    EXPECT_TRUE(empty->init_graphics_hardware_resources(device));
    EXPECT_FALSE(empty->program(1));
    // Nothing to apply or finish.
    empty->finish(device, 1);
}

// The colour is the process's, and the draw cases set their own.
TEST(Sequence_shaders, the_halo_colour_starts_opaque_cyan)
{
    if (run_in_fresh_process())
        return;
    EXPECT_EQ(halo_color(), (std::array<std::uint8_t, 4> { 0, 255, 255, 255 }));
    // An alpha other than 255 shows that the fourth byte is stored as given too.
    set_halo_color({ 255, 0, 0, 128 });
    EXPECT_EQ(halo_color(), (std::array<std::uint8_t, 4> { 255, 0, 0, 128 }));
}

} // namespace Sequence_shaders_gl_test
