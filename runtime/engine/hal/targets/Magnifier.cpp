/*
 * Copies the part of the rendered map around a press and draws it back enlarged on a quad. The
 * setters only store state under the mutex and flag it; draw makes missing resources, computes the
 * placement, copies the framebuffer rectangle into the capture texture and then draws the quad
 * with capture, mask and overlay bound. Steps that depend on the graphics API are virtual calls
 * into the subclass. Those calls run while draw holds the non-recursive mutex, so an override must
 * not call a public method that locks it.
 */
#include "hal/targets/Magnifier.h"

#include "hal/device/Device_state.h"
#include "hal/device/graphics_api.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/resources/Device.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Texture.h"
#include "hal/resources/Vertex_attributes.h"
#include "hal/resources/Vertex_buffer.h"
#include "hal/resources/backend_choice.h"
#include "hal/resources/resource_numbers.h"
#include "hal/targets/Magnifier_ogl.h"
#include "hal/targets/quad_strip.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <tuple>

namespace Vexa_runtimecore::HAL {

namespace {

// One vertex is six floats, 6 × 4 = 24 bytes: position, capture coordinate, overlay coordinate.
// The attribute offsets 0, 8 and 16 in init_resources and the index step of 6 in draw depend on
// this layout.
constexpr int magnifier_stride = 24;
constexpr int magnifier_buffer_usage = 4;

int power_of_two_not_below(float side)
{
    // A side of 100.5 gives 128, 128 stays 128, and 0 or less gives 1. The bound of 1 << 30 ends
    // the loop before the shift could overflow an int.
    int power = 1;
    while (static_cast<float>(power) < side && power < (1 << 30))
        power <<= 1;
    return power;
}

// The centre limited to [half, limit - half - 1] as the loupe always did,
// and never below 0 when the view is narrower than the capture.
float clamp_centre(float centre, float half, int limit)
{
    if (centre < half)
        centre = half;
    // With a limit of 100 and a half of 20, a centre of 95 becomes 79. This test comes second, so
    // the upper limit wins in a narrow view: with a limit of 30, a centre of 5 is first raised to
    // 20 and then set to 9.
    if (centre >= static_cast<float>(limit) - half)
        centre = static_cast<float>(limit) - half - 1.0F;
    return std::max(centre, 0.0F);
}

// The captured span [centre - half, + size) clipped to [0, limit).
std::pair<int, int> clipped_span(float centre, float half, float size, int limit)
{
    const int start = std::max(0, static_cast<int>(centre - half));
    // Centre 79, half 20, size 40 and limit 100 give start 59 and length 40. Centre 9 with limit
    // 30 gives start 0 and a length cut to 30, so the copy stays inside the view.
    const int length = std::min(static_cast<int>(std::ceil(size)), limit - start);
    return { start, std::max(length, 0) };
}

std::shared_ptr<Texture> picture_texture(const std::shared_ptr<Device>& device, const Image_ARGB_32& image)
{
    Texture_description description;
    description.dimension = 1;
    description.pixel_format = 3;
    description.usage = 1;
    description.wrap = 0;
    description.mipmap_mode = 0;
    description.filter = 1;
    description.flip = 1;
    description.width = image.width();
    description.height = image.height();
    return Texture::create(device, image.bitmap(), description);
}

} // namespace

std::shared_ptr<Magnifier> Magnifier::create()
{
    if (!is_opengl_es_api(graphics_api()))
        return nullptr;
    return std::make_shared<Magnifier_ogl>();
}

Magnifier::Magnifier()
    : m_id(next_resource_number<Magnifier>())
{ }

Magnifier_geometry Magnifier::geometry(
    float x, float y, int width, int height, int overlay_width, int overlay_height, float zoom, float vertical_offset)
{
    // The overlay's size is the loupe's size on screen, and dividing by the zoom gives the map
    // area that fills it: 200 pixels at zoom 2 capture 100. The zoom must not be 0.
    const float capture_width = static_cast<float>(overlay_width) / zoom;
    const float capture_height = static_cast<float>(overlay_height) / zoom;
    Magnifier_geometry geometry;
    geometry.x = clamp_centre(x, capture_width / 2, width);
    // The press counts y from the top but the framebuffer counts rows from the bottom, so y is
    // flipped before it is clamped.
    geometry.v = clamp_centre(static_cast<float>(height) - y, capture_height / 2, height);
    std::tie(geometry.capture_x, geometry.capture_width)
        = clipped_span(geometry.x, capture_width / 2, capture_width, width);
    std::tie(geometry.capture_y, geometry.capture_height)
        = clipped_span(geometry.v, capture_height / 2, capture_height, height);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const float half_width = static_cast<float>(overlay_width) / 2;
    const float half_height = static_cast<float>(overlay_height) / 2;
    // The offset moves only the quad, while the capture stays at the press. Since v grows upwards,
    // a negative offset raises the loupe.
    const float centre_v = geometry.v - vertical_offset;
    // Pixels 0 to w map to -1 to 1. A centre of 400 and an overlay of 200 in a view of 800 span
    // 300 to 500, giving -0.25 to 0.25. The edges are not clamped, so the quad may reach past the
    // viewport.
    geometry.clip = { (geometry.x - half_width) / w * 2 - 1, (geometry.x + half_width) / w * 2 - 1,
        (centre_v - half_height) / h * 2 - 1, (centre_v + half_height) / h * 2 - 1 };
    return geometry;
}

bool Magnifier::is_dirty() const
{
    const std::lock_guard lock(m_mutex);
    return m_dirty;
}

bool Magnifier::is_visible() const
{
    const std::lock_guard lock(m_mutex);
    return m_visible;
}

bool Magnifier::is_initialised() const
{
    const std::lock_guard lock(m_mutex);
    return m_initialised;
}

void Magnifier::print(std::ostream& stream) const
{
    const std::lock_guard lock(m_mutex);
    stream << "Magnifier " << m_id << '\n';
    const Graphics_hardware_resource* resources[] = { m_captured_texture.get(), m_mask_texture.get(),
        m_overlay_texture.get(), m_layout.get(), m_vertex_buffer.get(), m_program.get() };
    for (const auto* resource : resources)
        if (resource) {
            stream << ' ';
            resource->print(stream);
        }
}

bool Magnifier::set_images(float zoom, std::shared_ptr<Image_ARGB_32> mask, std::shared_ptr<Image_ARGB_32> overlay)
{
    if (zoom == 0 || !mask || !overlay)
        return false;
    const std::lock_guard lock(m_mutex);
    m_zoom = zoom;
    m_overlay_width = overlay->width();
    m_overlay_height = overlay->height();
    m_mask_image = std::move(mask);
    m_overlay_image = std::move(overlay);
    // Clearing the flag makes the next visible draw rebuild the textures from the new images;
    // until then the old ones stay allocated.
    m_initialised = false;
    return true;
}

void Magnifier::set_visible(bool visible)
{
    const std::lock_guard lock(m_mutex);
    // The comparison needs the old value, so it comes before the assignment. Setting the same
    // value again does not mark the loupe dirty.
    if (m_visible != visible)
        m_dirty = true;
    m_visible = visible;
}

void Magnifier::set_position(float x, float y)
{
    const std::lock_guard lock(m_mutex);
    if (m_x != x || m_y != y)
        m_dirty = true;
    m_x = x;
    m_y = y;
}

void Magnifier::set_vertical_offset(float offset)
{
    const std::lock_guard lock(m_mutex);
    if (m_vertical_offset != offset)
        m_dirty = true;
    m_vertical_offset = offset;
}

void Magnifier::release_resources()
{
    const std::lock_guard lock(m_mutex);
    // Images, zoom and position are kept, so a later visible draw can make everything again.
    m_captured_texture.reset();
    m_mask_texture.reset();
    m_overlay_texture.reset();
    m_layout.reset();
    m_vertex_buffer.reset();
    m_program.reset();
    m_initialised = false;
}

bool Magnifier::init_resources(const std::shared_ptr<Device>& device)
{
    if (!m_mask_image || !m_overlay_image || !m_mask_image->is_valid() || !m_overlay_image->is_valid())
        return false;
    m_mask_texture = picture_texture(device, *m_mask_image);
    m_overlay_texture = picture_texture(device, *m_overlay_image);
    const auto program = create_program(device, "magnifier");
    if (!m_mask_texture || !m_overlay_texture || !program)
        return false;
    const auto buffer = Vertex_buffer::create(device, static_cast<int>(sizeof m_quad), magnifier_buffer_usage);
    const auto layout = Vertex_attributes::create(device,
        { { 0, 0, 2, "a_coord", 0 }, { 1, 0, 2, "a_texCoord", 8 }, { 2, 0, 2, "a_overley_texCoord", 16 } },
        { { 0, magnifier_stride } });
    if (!buffer || !layout || !layout->bind_to_program(device, program))
        return false;
    buffer->unbind(device);
    // The vertices run top left, bottom left, top right, bottom right, as a strip needs. draw
    // overwrites the positions each time, but the texture coordinates are written only here.
    m_quad = { -1, 1, 0, 1, 0, 1, -1, -1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, -1, 1, 0, 1, 0 };
    if (!find_uniforms(program))
        return false;
    m_program = program;
    m_vertex_buffer = buffer;
    m_layout = layout;
    return true;
}

void Magnifier::draw(const std::shared_ptr<Device>& device, int width, int height)
{
    const std::lock_guard lock(m_mutex);
    // Cleared ahead of the early returns, so a hidden loupe does not stay dirty.
    m_dirty = false;
    // Written as a negated comparison, the zoom test also rejects NaN. Positive width and height
    // keep zero out of the divisions in geometry.
    if (!(m_zoom > 0) || !m_visible || width <= 0 || height <= 0)
        return;
    if (!m_initialised) {
        const float capture_width = static_cast<float>(m_overlay_width) / m_zoom;
        const float capture_height = static_cast<float>(m_overlay_height) / m_zoom;
        // A failed capture texture skips init_resources. Any failure leaves the flag false, so the
        // next visible draw tries again.
        m_initialised = create_capture_texture(
                            device, power_of_two_not_below(capture_width), power_of_two_not_below(capture_height))
            && init_resources(device);
        if (!m_initialised)
            return;
    }
    const Magnifier_geometry placed
        = geometry(m_x, m_y, width, height, m_overlay_width, m_overlay_height, m_zoom, m_vertical_offset);
    // The copy must precede the quad, or the loupe would capture its own picture.
    copy_from_frame_buffer(
        device, placed.capture_x, placed.capture_y, placed.capture_width, placed.capture_height, m_captured_texture);
    const auto [left, right, bottom, top] = placed.clip;
    for (const auto& [vertex, x, y] : { std::tuple { 0, left, top }, std::tuple { 1, left, bottom },
             std::tuple { 2, right, top }, std::tuple { 3, right, bottom } }) {
        // Vertex 2 writes entries 12 and 13, and the four texture coordinates after them stay
        // untouched.
        m_quad[static_cast<std::size_t>(vertex * 6)] = x;
        m_quad[static_cast<std::size_t>(vertex * 6 + 1)] = y;
    }
    device->device_state()->set_blend_function(4, 5, 1, 5);
    m_program->use(device);
    m_vertex_buffer->use(device, magnifier_stride);
    m_vertex_buffer->set_data(device, m_quad.data(), 0, static_cast<int>(sizeof m_quad), true, false);
    m_layout->enable_attributes(device, 0);
    m_captured_texture->bind(device, 0);
    m_mask_texture->bind(device, 1);
    m_overlay_texture->bind(device, 2);
    m_program->set_texture(device, m_texture_location, m_captured_texture, 0);
    m_program->set_texture(device, m_mask_location, m_mask_texture, 1);
    m_program->set_texture(device, m_overlay_location, m_overlay_texture, 2);
    draw_quad_strip(device);
    m_layout->disable_attributes(device);
    m_vertex_buffer->unbind(device);
}

} // namespace Vexa_runtimecore::HAL
