#pragma once

#include "hal/resources/Graphics_hardware_resource.h"
#include "hal/targets/Image_modifiers.h"

#include <array>
#include <memory>
#include <string>

namespace Vexa_runtimecore::HAL {

class Device;
class Shader_program;
class Texture;
class Vertex_attributes;
class Vertex_buffer;

// Draws textures (map tiles, raster images) as axis-aligned map rectangles
// at an opacity, through image effects when the modifiers ask for them:
// setup once per device, begin once per layer, draw_quad once per texture.
class Tex_quad_shader_program : public Graphics_hardware_resource
{
public:
    // The four uniform locations of one program.
    struct Locations
    {
        int matrix = -1;
        int position_info = -1;
        int alpha = -1;
        int image_sampler = -1;
    };
    // Map points (min x, min y), (min x, max y), (max x, min y), (max x,
    // max y), relative to the matrix's origin.
    using Corners = std::array<std::array<double, 2>, 4>;

    // The class of the current graphics API, not set up; null for the
    // Direct3D APIs, which are not built here.
    static std::shared_ptr<Tex_quad_shader_program> create();

    Tex_quad_shader_program(const Tex_quad_shader_program&) = delete;
    Tex_quad_shader_program& operator=(const Tex_quad_shader_program&) = delete;

    int id() const noexcept { return m_id; }
    Image_modifiers& modifiers() noexcept { return m_modifiers; }
    // The basic program and alpha 1, whatever the modifiers and opacities.
    void set_plain(bool plain) noexcept { m_plain = plain; }
    // The effects program even with neutral modifiers.
    void set_effects_forced(bool forced) noexcept { m_effects_forced = forced; }
    const std::shared_ptr<Shader_program>& basic_program() const noexcept { return m_basic_program; }
    const std::shared_ptr<Shader_program>& advanced_program() const noexcept { return m_advanced_program; }
    const std::shared_ptr<Shader_program>& current_program() const noexcept { return m_current_program; }
    const std::shared_ptr<Texture>& lookup_texture() const noexcept { return m_lookup_texture; }

    // "Tex_quad_shader_program ", the id, a line end.
    void print(std::ostream& stream) const override;

    // Both programs, the quad and its layouts; nothing is kept unless all
    // of them are made.
    bool setup(const std::shared_ptr<Device>& device);
    // Chooses the program for the following quads and sets the 16-float
    // model-view-projection matrix.
    bool begin(const std::shared_ptr<Device>& device, const float* matrix, float opacity);
    bool draw_quad(const std::shared_ptr<Device>& device, const std::shared_ptr<Texture>& texture, int filter,
        const Corners* corners, float opacity_factor);
    // Uploads the modifiers' table into the 256 × 1 lookup texture when it
    // changed.
    void update_lookup_texture(const std::shared_ptr<Device>& device);

    // (centre x, centre y, width, height) of the rectangle of the corners.
    static std::array<float, 4> position_info(const Corners& corners);

protected:
    Tex_quad_shader_program();

    virtual std::shared_ptr<Shader_program> create_program(
        const std::shared_ptr<Device>& device, const std::string& name)
        = 0;
    virtual std::shared_ptr<Shader_program> create_advanced_program(
        const std::shared_ptr<Device>& device, const std::string& name)
        = 0;
    virtual bool get_program_uniforms(
        const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program)
        = 0;
    virtual bool get_advanced_uniforms(
        const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program)
        = 0;

    Locations m_basic_locations;
    Locations m_advanced_locations;
    int m_lookup_sampler_location = -1;

private:
    bool wants_effects() const;

    std::array<float, 16> m_quad;
    std::shared_ptr<Vertex_attributes> m_basic_layout;
    std::shared_ptr<Vertex_attributes> m_advanced_layout;
    std::shared_ptr<Vertex_attributes> m_current_layout;
    std::shared_ptr<Shader_program> m_basic_program;
    std::shared_ptr<Shader_program> m_advanced_program;
    std::shared_ptr<Shader_program> m_current_program;
    std::shared_ptr<Vertex_buffer> m_quad_buffer;
    Locations m_current_locations;
    std::shared_ptr<Texture> m_lookup_texture;
    Image_modifiers m_modifiers;
    float m_opacity = 1.0F;
    bool m_plain = false;
    bool m_effects_forced = false;
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
