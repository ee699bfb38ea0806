/*
 * Redirects a layer's drawing into a texture and then blends that texture over the current target.
 * The calls run in the order prepare, end_drawing, finish: prepare makes the resources on first
 * use, binds the frame buffer and leaves matching texture coordinates in m_quad, end_drawing gives
 * the target back, and finish uploads m_quad and draws it. end_drawing must come before finish,
 * because sampling a texture that is still the render target is undefined in OpenGL. The subclass
 * supplies the program, its uniform locations and the discard after use.
 */
#include "hal/targets/Offscreen_buffer.h"

#include "hal/device/Rendering_device.h"
#include "hal/device/graphics_api.h"
#include "hal/resources/Bind_helper.h"
#include "hal/resources/Device.h"
#include "hal/resources/Frame_buffer.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Texture.h"
#include "hal/resources/Vertex_attributes.h"
#include "hal/resources/Vertex_buffer.h"
#include "hal/resources/backend_choice.h"
#include "hal/resources/resource_numbers.h"
#include "hal/targets/Offscreen_buffer_ogl.h"
#include "hal/targets/quad_strip.h"

#include <ostream>

namespace Vexa_runtimecore::HAL {

namespace {

// Four floats of 4 bytes make a vertex: the position at offset 0 and the texture coordinate at
// offset 8.
constexpr int offscreen_quad_stride = 16;
constexpr int dynamic_usage = 4;

// The smallest power of two not below side, 0 for a side below 1 and for one
// whose power of two does not fit an int.
int power_of_two_at_least(int side)
{
    // 600 gives 1024, and 1024 stays 1024. Refusing larger sides first keeps the shift below from
    // overflowing, and prepare treats the 0 as a failure.
    if (side < 1 || side > (1 << 30))
        return 0;
    int power = 1;
    while (power < side)
        power <<= 1;
    return power;
}

} // namespace

std::shared_ptr<Offscreen_buffer> Offscreen_buffer::create(const Clear_colour& clear_colour)
{
    if (!is_opengl_es_api(graphics_api()))
        return nullptr;
    return std::make_shared<Offscreen_buffer_ogl>(clear_colour);
}

std::shared_ptr<Offscreen_buffer> create_offscreen_buffer()
{
    return Offscreen_buffer::create({ 0, 0, 0, 0 });
}

// The positions span the whole viewport and never change; the texture coordinates stay 0 until
// prepare fills them in.
Offscreen_buffer::Offscreen_buffer(const Clear_colour& clear_colour)
    : m_quad { -1, 1, 0, 0, -1, -1, 0, 0, 1, 1, 0, 0, 1, -1, 0, 0 }
    , m_clear_colour(clear_colour)
    , m_id(next_resource_number<Offscreen_buffer>())
{ }

void Offscreen_buffer::print(std::ostream& stream) const
{
    stream << "Offscreen_buffer " << m_id << '\n';
    const Graphics_hardware_resource* resources[]
        = { m_frame_buffer.get(), m_layout.get(), m_vertex_buffer.get(), m_program.get() };
    for (const auto* resource : resources)
        if (resource) {
            stream << ' ';
            resource->print(stream);
        }
}

bool Offscreen_buffer::build_resources(const std::shared_ptr<Device>& device)
{
    // Each part is made only while it is missing, so a prepare after a failure keeps what
    // succeeded and retries the rest. The program comes before the layout because the layout is
    // bound to it.
    if (!m_frame_buffer)
        m_frame_buffer = Frame_buffer::create(Frame_buffer::Usage::render_to_texture);
    if (!m_program)
        m_program = create_program(device);
    if (!m_vertex_buffer)
        m_vertex_buffer = Vertex_buffer::create(device, static_cast<int>(sizeof m_quad), dynamic_usage);
    if (!m_frame_buffer || !m_program || !m_vertex_buffer)
        return false;
    if (!m_layout) {
        auto layout = Vertex_attributes::create(
            device, { { 0, 0, 2, "a_coord", 0 }, { 1, 0, 2, "a_texCoord", 8 } }, { { 0, offscreen_quad_stride } });
        if (!layout || !layout->bind_to_program(device, m_program))
            return false;
        // Stored only once bound, so a non-null m_layout has always been bound to m_program.
        m_layout = std::move(layout);
    }
    return init_uniforms(device, m_program);
}

void Offscreen_buffer::set_texture_coordinates(int width, int height, int texture_width, int texture_height)
{
    // OpenGL addresses the texture bottom up: the right vertices reach the
    // used width, the top ones the used height.
    const float s = static_cast<float>(width) / static_cast<float>(texture_width);
    // A 640 × 480 layer in a 1024 × 512 texture gives s = 0.625 and t = 0.9375.
    const float t = static_cast<float>(height) / static_cast<float>(texture_height);
    m_quad[2] = 0;
    m_quad[3] = t;
    m_quad[6] = 0;
    m_quad[7] = 0;
    m_quad[10] = s;
    m_quad[11] = t;
    m_quad[14] = s;
    m_quad[15] = 0;
}

bool Offscreen_buffer::prepare(const std::shared_ptr<Device>& device, int width, int height)
{
    if (!m_initialised)
        m_initialised = build_resources(device);
    if (!m_initialised)
        return false;
    const int texture_width = power_of_two_at_least(width);
    const int texture_height = power_of_two_at_least(height);
    if (texture_width == 0 || texture_height == 0)
        return false;
    set_texture_coordinates(width, height, texture_width, texture_height);
    device->bind_helper()->bind_frame_buffer(m_frame_buffer, texture_width, texture_height);
    // The coordinates just set hold only for this texture size, so a target of another size is
    // refused as well as one that did not bind.
    if (!m_frame_buffer->is_bound() || m_frame_buffer->width() != texture_width
        || m_frame_buffer->height() != texture_height) {
        // Whatever was bound before stays the target.
        if (m_frame_buffer->is_bound())
            m_frame_buffer->unbind(device);
        else
            device->bind_helper()->unbind_frame_buffer(m_frame_buffer);
        return false;
    }
    // The viewport takes the layer's size, not the texture's, so the layer lands in the lower left
    // part that the texture coordinates address.
    device->rendering_device()->set_viewport(0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Bytes are scaled to 0 to 1, so 255 gives 1.0. Alpha is always 0, which leaves pixels the
    // layer does not touch transparent.
    device->clear_color(static_cast<float>(m_clear_colour[0]) / 255.0F, static_cast<float>(m_clear_colour[1]) / 255.0F,
        static_cast<float>(m_clear_colour[2]) / 255.0F, 0.0F, 1.0F);
    m_drawing = true;
    return true;
}

bool Offscreen_buffer::end_drawing(const std::shared_ptr<Device>& device)
{
    // Unbinds only after a successful prepare, so a repeated call changes nothing and still
    // returns true.
    if (m_drawing && m_frame_buffer && m_frame_buffer->is_bound())
        m_frame_buffer->unbind(device);
    m_drawing = false;
    return true;
}

void Offscreen_buffer::finish(const std::shared_ptr<Device>& device, float opacity)
{
    // The flag is set only when build_resources has made the frame buffer, program, vertex buffer
    // and layout, so they are used below without null checks.
    if (!m_initialised)
        return;
    const std::shared_ptr<Texture>& texture = m_frame_buffer->color_attachment();
    if (!texture)
        return;
    m_program->use(device);
    texture->set_filter(0);
    texture->bind(device, 0);
    m_vertex_buffer->use(device, offscreen_quad_stride);
    // Uploaded at each finish because prepare changes the texture coordinates with the layer's
    // size.
    m_vertex_buffer->set_data(device, m_quad.data(), 0, static_cast<int>(sizeof m_quad), true, false);
    m_layout->enable_attributes(device, 0);
    m_program->set_uniform_1f(device, 1, m_alpha_location, opacity);
    m_program->set_texture(device, m_texture_location, texture, 0);
    draw_quad_strip(device);
    // Has to follow the draw, which still samples the texture.
    discard_contents(device);
    m_layout->disable_attributes(device);
    m_vertex_buffer->unbind(device);
}

} // namespace Vexa_runtimecore::HAL
