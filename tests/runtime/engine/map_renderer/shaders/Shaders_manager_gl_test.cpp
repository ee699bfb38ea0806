/*
 * Checks how the manager owns the four shader families: it fills their slots at initialize, makes
 * and releases their programs together, reports a family that fails, and carries out a requested
 * reset. The slots are the empty family at 0, then point, line and area. Families exist after
 * initialize alone, but programs need a device and a current GL context, so the tests that make
 * programs set up both first.
 */
#include "map_renderer/shaders/Seq_shaders_area_ogl.h"
#include "map_renderer/shaders/Seq_shaders_line_ogl.h"
#include "map_renderer/shaders/Seq_shaders_point_ogl.h"
#include "map_renderer/shaders/Shaders_manager.h"

#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/Shader_program.h"

#include "gl_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Shaders_manager_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// The point family whose normal program does not compile.
class Broken_point : public Seq_shaders_point_ogl
{
public:
    // Fails pass 1 through its vertex text, keeping the family's real fragment text.
    std::shared_ptr<HAL::Shader_program> make_normal_program(
        const std::shared_ptr<HAL::Device>& device, const std::string& name) override
    {
        return HAL::Shader_program::create(device, "precision highp float; not glsl", fragment_text(1), name);
    }
};

TEST(Shaders_manager_gl, families_exist_from_initialize_in_their_opengl_es_variants)
{
    const auto manager = Shaders_manager::create();
    // Asking before initialize is allowed and gives null.
    for (int family = 0; family < 4; ++family)
        EXPECT_FALSE(manager->shaders(family)) << family;
    EXPECT_TRUE(manager->initialize());
    EXPECT_EQ(manager->shaders(0)->program_name(1), ""); // the empty family
    EXPECT_TRUE(std::dynamic_pointer_cast<Seq_shaders_point_ogl>(manager->shaders(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Seq_shaders_line_ogl>(manager->shaders(2)));
    EXPECT_TRUE(std::dynamic_pointer_cast<Seq_shaders_area_ogl>(manager->shaders(3)));
    // Made once.
    const auto point = manager->shaders(1);
    EXPECT_TRUE(manager->initialize());
    // A second initialize succeeds and keeps the families it has, so pointers taken earlier stay
    // current.
    EXPECT_EQ(manager->shaders(1), point);
    // An index past the last slot gives null as well.
    EXPECT_FALSE(manager->shaders(4));
}

TEST(Shaders_manager_gl, a_failing_family_is_named_and_the_others_still_initialise)
{
    Gl_fixture gl;
    auto device = HAL::Device::create(1, nullptr);
    // Only slot 1 is supplied. The null slots are filled by initialize, which is why families 2
    // and 3 have programs to check below.
    const auto manager = Shaders_manager::create({ nullptr, std::make_shared<Broken_point>(), nullptr, nullptr });
    manager->initialize();
    // Capturing starts after initialize, so the text holds only what making the programs writes.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(manager->init_graphics_hardware_resources(device));
    const auto written = testing::internal::GetCapturedStderr();
    // The program's own compile report comes first; the manager writes one
    // line naming the family.
    const std::string line = "m_shaders[1]->init_graphics_hardware_resources() FAILED\n";
    ASSERT_GE(written.size(), line.size());
    EXPECT_EQ(written.substr(written.size() - line.size()), line);
    // The first mention of a slot is also the start of the last line, so no other family was
    // reported.
    EXPECT_EQ(written.find("m_shaders["), written.size() - line.size());
    // The failure in slot 1 comes before these slots, so their programs show that the loop over
    // families goes on after an error.
    for (int family = 2; family <= 3; ++family)
        for (int pass = 1; pass <= 3; ++pass)
            EXPECT_TRUE(manager->shaders(family)->program(pass)) << family << " " << pass;
}

TEST(Shaders_manager_gl, a_pending_reset_runs_once_and_release_rebuilds_every_program)
{
    Gl_fixture gl;
    auto device = HAL::Device::create(1, nullptr);
    const auto manager = Shaders_manager::create();
    manager->initialize();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(manager->init_graphics_hardware_resources(device));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    const auto line_program = manager->shaders(2)->program(1);
    ASSERT_TRUE(line_program->use(device));
    EXPECT_EQ(device->bind_helper()->current_program(), line_program);
    // Without a request the call does nothing and returns false, leaving the bound program in
    // place.
    EXPECT_FALSE(manager->apply_pending_reset(device));
    EXPECT_EQ(device->bind_helper()->current_program(), line_program);
    manager->request_reset();
    // The request is used up here: the current program is unbound and true is returned, and the
    // next call finds nothing pending.
    EXPECT_TRUE(manager->apply_pending_reset(device));
    EXPECT_FALSE(device->bind_helper()->current_program());
    EXPECT_FALSE(manager->apply_pending_reset(device));

    // Holding the old programs keeps their addresses taken, so a rebuilt program cannot pass for
    // an old one by landing at the same address.
    std::vector<std::shared_ptr<HAL::Shader_program>> before;
    for (int family = 1; family <= 3; ++family)
        before.push_back(manager->shaders(family)->program(1));
    EXPECT_TRUE(manager->release_graphics_hardware_resources());
    for (int family = 1; family <= 3; ++family) {
        EXPECT_FALSE(manager->shaders(family)->initialised());
        EXPECT_FALSE(manager->shaders(family)->program(1));
    }
    EXPECT_TRUE(manager->init_graphics_hardware_resources(device));
    for (int family = 1; family <= 3; ++family) {
        EXPECT_TRUE(manager->shaders(family)->program(1));
        // The list starts with family 1, hence the shift by one.
        EXPECT_NE(manager->shaders(family)->program(1), before[static_cast<std::size_t>(family - 1)]);
    }
}

} // namespace Shaders_manager_gl_test
