/*
 * Fills the four family slots and hands device set-up, release and reset on to them. initialize
 * has to come first: until then the slots are null, shaders answers null and device set-up reports
 * a failure for each slot. A reset request only raises an atomic flag, and apply_pending_reset
 * does the work later, when a device is at hand.
 */
#include "map_renderer/shaders/Shaders_manager.h"

#include "hal/resources/Shader_program.h"
#include "map_renderer/shaders/Seq_shaders_area.h"
#include "map_renderer/shaders/Seq_shaders_line.h"
#include "map_renderer/shaders/Seq_shaders_point.h"
#include "map_renderer/shaders/Sequence_shaders.h"

#include <cstdio>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

Shaders_manager::Shaders_manager(Sets sets)
    : given(std::move(sets))
{ }

std::shared_ptr<Shaders_manager> Shaders_manager::create()
{
    return create(Sets {});
}

std::shared_ptr<Shaders_manager> Shaders_manager::create(Sets sets)
{
    return std::shared_ptr<Shaders_manager>(new Shaders_manager(std::move(sets)));
}

bool Shaders_manager::initialize()
{
    if (initialised)
        return true;
    // The families' factories build the OpenGL ES variants, the one back end
    // on Linux; an unset graphics API is chosen as OpenGL ES by them.
    m_shaders = given;
    // Slots are filled one by one, so a caller may bring a single family, say only index 2, and
    // get the standard ones for the rest.
    if (!m_shaders[0])
        m_shaders[0] = Sequence_shaders::create_empty();
    if (!m_shaders[1])
        m_shaders[1] = Seq_shaders_point::create();
    if (!m_shaders[2])
        m_shaders[2] = Seq_shaders_line::create();
    if (!m_shaders[3])
        m_shaders[3] = Seq_shaders_area::create();
    initialised = true;
    return true;
}

bool Shaders_manager::init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device)
{
    bool all = true;
    for (std::size_t i = 0; i < m_shaders.size(); ++i) {
        // A null slot counts as a failure too. The loop carries on, so one broken family does not
        // keep the others from being set up.
        if (m_shaders[i] && m_shaders[i]->init_graphics_hardware_resources(device))
            continue;
        std::fprintf(stderr, "m_shaders[%d]->init_graphics_hardware_resources() FAILED\n", static_cast<int>(i));
        all = false;
    }
    return all;
}

bool Shaders_manager::release_graphics_hardware_resources()
{
    for (const auto& set : m_shaders)
        if (set && set->initialised())
            set->release_graphics_hardware_resources();
    return true;
}

bool Shaders_manager::apply_pending_reset(const std::shared_ptr<HAL::Device>& device)
{
    if (!reset_pending.load())
        return false;
    for (const auto& set : m_shaders) {
        if (!set)
            continue;
        // Passes without a program, such as those of the empty family, are skipped.
        for (int pass = Sequence_shaders::normal_pass; pass <= Sequence_shaders::pick_pass; ++pass)
            if (const auto& program = set->program(pass))
                program->deactivate(device);
    }
    reset_pending.store(false);
    return true;
}

std::shared_ptr<Sequence_shaders> Shaders_manager::shaders(int family) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (!initialised || family < 0 || family >= static_cast<int>(m_shaders.size()))
        return nullptr;
    return m_shaders[static_cast<std::size_t>(family)];
}

} // namespace Vexa_runtimecore::Map_renderer
