#pragma once

#include "hal/resources/Graphics_hardware_resource.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Vexa_runtimecore::HAL {

class Device;
class Texture;
class Uniform_buffer;

// A GPU program. Stage 0 is the vertex stage, 1 the fragment stage. Textures
// and uniform buffers given to set_texture and set_uniform_buffer are only
// recorded; Device::apply_states hands them to the API once per draw
// (apply_bindings). Numbered per process from 0 in the order of construction;
// the Bind_helper compares the numbers to skip making the current one current.
class Shader_program : public Graphics_hardware_resource, public std::enable_shared_from_this<Shader_program>
{
public:
    // The program of the current graphics API, initialised with the sources
    // whatever that answered; null for the Direct3D APIs, which are not built
    // here.
    static std::shared_ptr<Shader_program> create(const std::shared_ptr<Device>& device,
        const std::string& vertex_source, const std::string& fragment_source, const std::string& name);

    int id() const noexcept { return m_id; }

    void print(std::ostream& stream) const override;

    virtual bool initialize(const std::shared_ptr<Device>& device, const std::string& vertex_source,
        const std::string& fragment_source, const std::string& name)
        = 0;
    // No program in use afterwards; the Bind_helper forgets this one.
    virtual bool deactivate(const std::shared_ptr<Device>& device) = 0;
    // -1 for a name the program has not.
    virtual int get_uniform_location(int stage, const std::string& name) const = 0;
    // Each setter acts on the current program: use comes first.
    virtual bool set_uniform_1i(const std::shared_ptr<Device>& device, int stage, int location, int x) = 0;
    virtual bool set_uniform_2i(const std::shared_ptr<Device>& device, int stage, int location, int x, int y) = 0;
    virtual bool set_uniform_3i(const std::shared_ptr<Device>& device, int stage, int location, int x, int y, int z)
        = 0;
    virtual bool set_uniform_4i(
        const std::shared_ptr<Device>& device, int stage, int location, int x, int y, int z, int w)
        = 0;
    virtual bool set_uniform_1iv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const std::int32_t* values)
        = 0;
    virtual bool set_uniform_2iv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const std::int32_t* values)
        = 0;
    virtual bool set_uniform_3iv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const std::int32_t* values)
        = 0;
    virtual bool set_uniform_4iv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const std::int32_t* values)
        = 0;
    virtual bool set_uniform_1f(const std::shared_ptr<Device>& device, int stage, int location, float x) = 0;
    virtual bool set_uniform_2f(const std::shared_ptr<Device>& device, int stage, int location, float x, float y) = 0;
    virtual bool set_uniform_3f(
        const std::shared_ptr<Device>& device, int stage, int location, float x, float y, float z)
        = 0;
    virtual bool set_uniform_4f(
        const std::shared_ptr<Device>& device, int stage, int location, float x, float y, float z, float w)
        = 0;
    virtual bool set_uniform_1fv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const float* values)
        = 0;
    virtual bool set_uniform_2fv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const float* values)
        = 0;
    virtual bool set_uniform_3fv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const float* values)
        = 0;
    virtual bool set_uniform_4fv(
        const std::shared_ptr<Device>& device, int stage, int location, int count, const float* values)
        = 0;
    // 16 floats, column after column.
    virtual bool set_uniform_matrix4(
        const std::shared_ptr<Device>& device, int stage, int location, const float* values)
        = 0;
    // 16 floats, row after row.
    virtual bool set_uniform_matrix4_transposed(
        const std::shared_ptr<Device>& device, int stage, int location, const float* values)
        = 0;
    // Makes the program current in the graphics API.
    virtual void activate_(const std::shared_ptr<Device>& device) = 0;
    // Attaches the texture to the sampler at location; false without one.
    virtual bool bind_texture(const std::shared_ptr<Device>& device, int stage, int location, int unit,
        const std::shared_ptr<Texture>& texture)
        = 0;
    virtual bool bind_uniform_buffer(const std::shared_ptr<Device>& device, int stage, int location,
        const std::shared_ptr<Uniform_buffer>& uniform_buffer, int slot)
        = 0;

    // Makes the program the device's current one through its Bind_helper,
    // which calls activate_ only when another program is current.
    bool use(const std::shared_ptr<Device>& device);
    // Records the texture for the fragment-stage sampler at location on the
    // unit; false, recording nothing, without a texture.
    bool set_texture(
        const std::shared_ptr<Device>& device, int location, const std::shared_ptr<Texture>& texture, int unit);
    bool set_uniform_buffer(const std::shared_ptr<Device>& device, int stage, int location,
        const std::shared_ptr<Uniform_buffer>& uniform_buffer, int slot);
    // Binds what was recorded, textures first, each kind in key order, and
    // forgets it.
    void apply_bindings(const std::shared_ptr<Device>& device);

protected:
    Shader_program();

private:
    struct Texture_binding_key
    {
        int stage;
        int location;
        int texture_id;
        int unit;
    };
    struct Uniform_buffer_binding_key
    {
        int stage;
        int location;
        int slot;
    };
    friend bool operator<(const Texture_binding_key& a, const Texture_binding_key& b) noexcept;
    friend bool operator<(const Uniform_buffer_binding_key& a, const Uniform_buffer_binding_key& b) noexcept;

    std::map<Texture_binding_key, std::shared_ptr<Texture>> m_pending_textures;
    std::map<Uniform_buffer_binding_key, std::shared_ptr<Uniform_buffer>> m_pending_uniform_buffers;
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
