/*
 * Draws textured rectangles from one shared unit quad that the vertex program stretches, so each
 * quad costs uniforms instead of new vertices. setup makes a basic and an effects program with a
 * layout for each; begin copies one set into the m_current_ members, and draw_quad works from
 * those until the next begin. The effects path also keeps a lookup texture, refreshed in begin
 * when the modifiers are dirty. The derived class supplies the programs and fills in the uniform
 * locations.
 */
#include "hal/targets/Tex_quad_shader_program.h"

#include "hal/device/graphics_api.h"
#include "hal/kit/Bitmap.h"
#include "hal/resources/Device.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Texture.h"
#include "hal/resources/Vertex_attributes.h"
#include "hal/resources/Vertex_buffer.h"
#include "hal/resources/backend_choice.h"
#include "hal/resources/resource_numbers.h"
#include "hal/targets/Tex_quad_shader_program_ogl.h"
#include "hal/targets/quad_strip.h"

#include <cmath>
#include <cstring>
#include <ostream>

namespace Vexa_runtimecore::HAL {

namespace {

// Bytes per vertex: two floats of position and two of texture coordinate, 4 × 4 = 16.
constexpr int tex_quad_stride = 16;
constexpr int static_usage = 2;
// The image itself uses unit 0, so the lookup texture stays bound here while draw_quad changes
// images.
constexpr int lookup_unit = 1;

// The attribute names must match those in the vertex source, and the offsets the order in m_quad:
// tex_coord starts after two floats, at byte 8. Each program gets a layout of its own because the
// layout is bound to a program.
std::shared_ptr<Vertex_attributes> make_quad_layout(
    const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program)
{
    auto layout = Vertex_attributes::create(
        device, { { 0, 0, 2, "map_coord", 0 }, { 1, 0, 2, "tex_coord", 8 } }, { { 0, tex_quad_stride } });
    if (!layout || !layout->bind_to_program(device, program))
        return nullptr;
    return layout;
}

// Both 0.0 and -0.0 count as unset.
bool is_set(float value)
{
    // A NaN is not 0 either.
    return !(value == 0.0F);
}

} // namespace

std::shared_ptr<Tex_quad_shader_program> Tex_quad_shader_program::create()
{
    if (!is_opengl_es_api(graphics_api()))
        return nullptr;
    return std::make_shared<Tex_quad_shader_program_ogl>();
}

// Each row of four is x, y, u, v, in strip order: lower left, lower right, upper left, upper
// right. The positions span -0.5 to 0.5, so scaling by a size keeps the centre in place. v runs
// against y: the bottom edge has v = 1 and the top edge v = 0.
Tex_quad_shader_program::Tex_quad_shader_program()
    : m_quad { -0.5F, -0.5F, 0, 1, 0.5F, -0.5F, 1, 1, -0.5F, 0.5F, 0, 0, 0.5F, 0.5F, 1, 0 }
    , m_id(next_resource_number<Tex_quad_shader_program>())
{ }

void Tex_quad_shader_program::print(std::ostream& stream) const
{
    stream << "Tex_quad_shader_program " << m_id << '\n';
}

bool Tex_quad_shader_program::setup(const std::shared_ptr<Device>& device)
{
    const auto basic = create_program(device, "tex_quad_shader_program");
    const auto advanced = create_advanced_program(device, "tex_quad_shader_program_advanced");
    if (!basic || !advanced)
        return false;
    const auto buffer = Vertex_buffer::create(device, static_cast<int>(sizeof m_quad), static_usage);
    if (!buffer || !buffer->set_data(device, m_quad.data(), 0, static_cast<int>(sizeof m_quad), true, false))
        return false;
    const auto basic_layout = make_quad_layout(device, basic);
    const auto advanced_layout = make_quad_layout(device, advanced);
    if (!basic_layout || !advanced_layout || !get_program_uniforms(device, basic)
        || !get_advanced_uniforms(device, advanced))
        return false;
    // The resources are held in locals up to here, so an earlier return leaves these members as
    // they were.
    m_quad_buffer = buffer;
    m_basic_program = basic;
    m_advanced_program = advanced;
    m_basic_layout = basic_layout;
    m_advanced_layout = advanced_layout;
    return true;
}

bool Tex_quad_shader_program::wants_effects() const
{
    return m_effects_forced || is_set(m_modifiers.brightness()) || is_set(m_modifiers.contrast())
        || is_set(m_modifiers.gamma());
}

bool Tex_quad_shader_program::begin(const std::shared_ptr<Device>& device, const float* matrix, float opacity)
{
    m_opacity = opacity;
    // Before a successful setup m_current_program stays null, and draw_quad then returns false.
    if (!m_basic_program || !matrix)
        return true;
    const bool effects = wants_effects();
    const bool advanced = effects && !m_plain;
    // Program, layout and locations must change together, since a location is only meaningful in
    // the program it was asked from. A change to the modifiers or to m_plain picks another program
    // only at the next begin.
    m_current_program = advanced ? m_advanced_program : m_basic_program;
    m_current_layout = advanced ? m_advanced_layout : m_basic_layout;
    m_current_locations = advanced ? m_advanced_locations : m_basic_locations;
    m_current_program->use(device);
    m_current_program->set_uniform_matrix4(device, 0, m_current_locations.matrix, matrix);
    m_quad_buffer->use(device, tex_quad_stride);
    m_current_layout->enable_attributes(device, 0);
    if (effects) {
        update_lookup_texture(device);
        if (m_lookup_texture) {
            m_lookup_texture->bind(device, lookup_unit);
            m_advanced_program->set_texture(device, m_lookup_sampler_location, m_lookup_texture, lookup_unit);
        }
    }
    return true;
}

// Only the first and last corners are read, the minimum and the maximum. The size is subtracted in
// double before it is narrowed, which keeps small rectangles far from the origin accurate. Corners
// (8, 19) and (12, 21) give (10, 20, 4, 2).
std::array<float, 4> Tex_quad_shader_program::position_info(const Corners& corners)
{
    const auto width = static_cast<float>(corners[3][0] - corners[0][0]);
    const auto height = static_cast<float>(corners[3][1] - corners[0][1]);
    const float centre_x = static_cast<float>(corners[0][0]) + width * 0.5F;
    const float centre_y = static_cast<float>(corners[0][1]) + height * 0.5F;
    return { centre_x, centre_y, width, height };
}

bool Tex_quad_shader_program::draw_quad(const std::shared_ptr<Device>& device, const std::shared_ptr<Texture>& texture,
    int filter, const Corners* corners, float opacity_factor)
{
    if (!texture || !corners || !m_current_program)
        return false;
    // A layer opacity of 0.5 and a factor of 0.5 give alpha 0.25.
    const float alpha = m_plain ? 1.0F : m_opacity * opacity_factor;
    texture->set_filter(filter);
    texture->bind(device, 0);
    const std::array<float, 4> info = position_info(*corners);
    m_current_program->set_uniform_4fv(device, 0, m_current_locations.position_info, 1, info.data());
    m_current_program->set_uniform_1fv(device, 1, m_current_locations.alpha, 1, &alpha);
    m_current_program->set_texture(device, m_current_locations.image_sampler, texture, 0);
    draw_quad_strip(device);
    return true;
}

void Tex_quad_shader_program::update_lookup_texture(const std::shared_ptr<Device>& device)
{
    if (!m_modifiers.is_dirty())
        return;
    auto bitmap = std::make_shared<Kit::Bitmap>();
    // Returning here leaves the modifiers dirty, so the next begin with effects tries the upload
    // again.
    if (!bitmap->allocate(256, 1))
        return;
    // The table goes to the kit as stored; the effects programs read its
    // channels accordingly.
    const Image_modifiers::Table table = m_modifiers.lookup_table();
    std::memcpy(bitmap->pixels(), table.data(), table.size());
    // An existing texture is refilled in place, which works because its size is fixed at 256 × 1.
    if (m_lookup_texture) {
        m_lookup_texture->bind(device, lookup_unit);
        m_lookup_texture->update_region(device, bitmap, 0, 0, 256, 1);
    } else {
        Texture_description description;
        description.dimension = 0;
        description.pixel_format = 3;
        description.usage = 3;
        description.wrap = 0;
        description.mipmap_mode = 0;
        description.filter = 1;
        description.flip = 0;
        description.width = 256;
        description.height = 1;
        description.last_word = 1;
        m_lookup_texture = Texture::create(device, bitmap, description);
    }
    m_modifiers.clear_dirty();
}

} // namespace Vexa_runtimecore::HAL
