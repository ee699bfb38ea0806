/*
 * Draws an image or a caller's texture as a rectangle given in viewport pixels. The first draw
 * runs initialize, which uploads the optional source image and a fixed unit quad; each draw then
 * passes only the rectangle's centre and size, the opacity and the texture to the program. The
 * subclass supplies the program and its uniform locations.
 */
#include "hal/targets/Screen_image_renderer.h"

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
#include "hal/targets/Screen_image_renderer_ogl.h"
#include "hal/targets/quad_strip.h"

#include <ostream>

namespace Vexa_runtimecore::HAL {

namespace {

// Two floats of position and two of texture coordinate, 4 × 4 = 16 bytes.
constexpr int screen_quad_stride = 16;
constexpr int screen_quad_usage = 2;

} // namespace

std::shared_ptr<Screen_image_renderer> Screen_image_renderer::create(std::shared_ptr<Image_ARGB_32> source_image)
{
    if (!is_opengl_es_api(graphics_api()))
        return nullptr;
    return std::make_shared<Screen_image_renderer_ogl>(std::move(source_image));
}

// A quad of side 1 around the origin, in strip order. The texture's t runs against y: it is 1 at
// the lower vertices and 0 at the upper ones.
Screen_image_renderer::Screen_image_renderer(std::shared_ptr<Image_ARGB_32> source_image)
    : m_quad { -0.5F, -0.5F, 0, 1, 0.5F, -0.5F, 1, 1, -0.5F, 0.5F, 0, 0, 0.5F, 0.5F, 1, 0 }
    , m_source_image(std::move(source_image))
    , m_id(next_resource_number<Screen_image_renderer>())
{ }

void Screen_image_renderer::print(std::ostream& stream) const
{
    stream << "Screen_image_renderer " << m_id << '\n';
    const Graphics_hardware_resource* resources[]
        = { m_texture.get(), m_vertex_buffer.get(), m_program.get(), m_attributes.get() };
    for (const auto* resource : resources)
        if (resource) {
            stream << ' ';
            resource->print(stream);
        }
}

std::array<float, 4> Screen_image_renderer::position_info(
    float x, float y, float width, float height, float viewport_width, float viewport_height)
{
    // Returns the centre, then the size, in clip space, where the viewport is 2 wide. For x 0 and
    // width 200 in a viewport of 800, the centre is -0.75 and the size 0.5, so the quad's ±0.5
    // spans -1 to -0.5. y is not flipped, so it counts from the bottom in OpenGL. Both viewport
    // sides must be non-zero.
    return { (x + width * 0.5F) / viewport_width * 2.0F - 1.0F, (y + height * 0.5F) / viewport_height * 2.0F - 1.0F,
        width / viewport_width * 2.0F, height / viewport_height * 2.0F };
}

bool Screen_image_renderer::initialize(const std::shared_ptr<Device>& device)
{
    std::shared_ptr<Texture> texture;
    // Without a source image the texture stays null and initialisation can still succeed; draw
    // then needs a texture from its caller. An image that is present but invalid is a failure.
    if (m_source_image) {
        if (!m_source_image->is_valid())
            return false;
        Texture_description description;
        description.pixel_format = 3;
        description.width = m_source_image->width();
        description.height = m_source_image->height();
        description.filter = 1;
        description.wrap = 0;
        description.mipmap_mode = 0;
        description.flip = 0;
        texture = Texture::create(device, m_source_image->bitmap(), description);
        if (!texture)
            return false;
    }
    const auto program = create_program(device, "screen_image_renderer");
    if (!program)
        return false;
    const auto buffer = Vertex_buffer::create(device, static_cast<int>(sizeof m_quad), screen_quad_usage);
    // The quad never changes, so it is uploaded once here and not at each draw.
    if (!buffer || !buffer->set_data(device, m_quad.data(), 0, static_cast<int>(sizeof m_quad), true, false))
        return false;
    const auto attributes = Vertex_attributes::create(
        device, { { 0, 0, 2, "screen_coord", 0 }, { 1, 0, 2, "tex_coord", 8 } }, { { 0, screen_quad_stride } });
    if (!attributes || !attributes->bind_to_program(device, program) || !init_uniforms(device, program))
        return false;
    // The parts are held in locals until every step has succeeded, so a failed attempt stores none
    // of them and the next draw starts afresh.
    m_texture = texture;
    m_vertex_buffer = buffer;
    m_program = program;
    m_attributes = attributes;
    return true;
}

bool Screen_image_renderer::draw(const std::shared_ptr<Device>& device, const std::shared_ptr<Texture>& texture,
    float x, float y, float width, float height, float viewport_width, float viewport_height, float opacity)
{
    // A failed initialisation is tried again at the next draw.
    if (!m_initialised)
        m_initialised = initialize(device);
    // The caller's texture takes precedence over the source image's, and binding a reference
    // avoids copying the shared pointer.
    const std::shared_ptr<Texture>& drawn = texture ? texture : m_texture;
    // The negated comparisons reject NaN as well as 0 and negative sides, which keeps the
    // divisions in position_info valid.
    if (!m_initialised || !drawn || !(viewport_width > 0) || !(viewport_height > 0))
        return false;
    const std::array<float, 4> info = position_info(x, y, width, height, viewport_width, viewport_height);
    drawn->bind(device, 0);
    m_program->use(device);
    m_program->set_uniform_4fv(device, 0, m_position_info_location, 1, info.data());
    m_program->set_uniform_1fv(device, 1, m_alpha_location, 1, &opacity);
    // The last argument names texture unit 0, the unit to which the texture was bound above; the
    // two must agree.
    m_program->set_texture(device, m_sampler_location, drawn, 0);
    m_vertex_buffer->use(device, screen_quad_stride);
    m_attributes->enable_attributes(device, 0);
    device->device_state()->set_blend_function(4, 5, 1, 5);
    draw_quad_strip(device);
    m_attributes->disable_attributes(device);
    return true;
}

} // namespace Vexa_runtimecore::HAL
