/*
 * Chooses the program class for the current graphics API and queues resource bindings between
 * draws. set_texture and set_uniform_buffer only fill two ordered maps; Device::apply_states later
 * calls apply_bindings, which passes each entry to the API class's bind_texture or
 * bind_uniform_buffer and empties both maps.
 */
#include "hal/resources/Shader_program.h"

#include "hal/device/graphics_api.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/Shader_program_OGL.h"
#include "hal/resources/Texture.h"
#include "hal/resources/backend_choice.h"
#include "hal/resources/resource_numbers.h"

#include <ostream>
#include <tuple>

namespace Vexa_runtimecore::HAL {

namespace {

constexpr int fragment_stage = 1;

} // namespace

bool operator<(const Shader_program::Texture_binding_key& a, const Shader_program::Texture_binding_key& b) noexcept
{
    // Compares field by field, the first difference deciding: stage 1, location 2 sorts before
    // stage 1, location 5 whatever the texture ids and units.
    return std::tie(a.stage, a.location, a.texture_id, a.unit) < std::tie(b.stage, b.location, b.texture_id, b.unit);
}

bool operator<(
    const Shader_program::Uniform_buffer_binding_key& a, const Shader_program::Uniform_buffer_binding_key& b) noexcept
{
    // Entries equal in all three fields are one key, so a later buffer for the same place replaces
    // the earlier one.
    return std::tie(a.stage, a.location, a.slot) < std::tie(b.stage, b.location, b.slot);
}

Shader_program::Shader_program()
    : m_id(next_resource_number<Shader_program>())
{ }

std::shared_ptr<Shader_program> Shader_program::create(const std::shared_ptr<Device>& device,
    const std::string& vertex_source, const std::string& fragment_source, const std::string& name)
{
    if (!is_opengl_es_api(graphics_api()))
        return nullptr;
    auto program = std::make_shared<Shader_program_OGL>();
    program->initialize(device, vertex_source, fragment_source, name);
    return program;
}

void Shader_program::print(std::ostream& stream) const
{
    stream << "Shader_program " << m_id << '\n';
}

bool Shader_program::use(const std::shared_ptr<Device>& device)
{
    device->bind_helper()->bind_program(shared_from_this());
    return true;
}

bool Shader_program::set_texture(
    const std::shared_ptr<Device>& /*device*/, int location, const std::shared_ptr<Texture>& texture, int unit)
{
    // Checked first because the texture's id becomes part of the key.
    if (!texture)
        return false;
    // Direct3D would also record the texture's sampling for the unit here;
    // OpenGL ES textures carry theirs.
    m_pending_textures[{ fragment_stage, location, texture->id(), unit }] = texture;
    return true;
}

bool Shader_program::set_uniform_buffer(const std::shared_ptr<Device>& /*device*/, int stage, int location,
    const std::shared_ptr<Uniform_buffer>& uniform_buffer, int slot)
{
    // Unlike set_texture, this records a null pointer as well.
    m_pending_uniform_buffers[{ stage, location, slot }] = uniform_buffer;
    return true;
}

void Shader_program::apply_bindings(const std::shared_ptr<Device>& device)
{
    // The answers of the bind calls are not looked at, so an entry that fails to bind is dropped
    // with the rest.
    for (const auto& [key, texture] : m_pending_textures)
        bind_texture(device, key.stage, key.location, key.unit, texture);
    for (const auto& [key, uniform_buffer] : m_pending_uniform_buffers)
        bind_uniform_buffer(device, key.stage, key.location, uniform_buffer, key.slot);
    // The maps share ownership of what they hold; clearing them releases the resources kept alive
    // for this draw.
    m_pending_textures.clear();
    m_pending_uniform_buffers.clear();
}

} // namespace Vexa_runtimecore::HAL
