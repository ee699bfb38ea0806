/*
 * Keeps a map image in up to two containers, current and previous, and draws both with one
 * textured-quad program. prepare_extent readies the current container for a view, set_image or
 * update_regions supplies pixels, and draw_image paints the previous image underneath until the
 * current one is complete and fully faded in. A mutex guards the containers, the program, the map
 * binding and the use count. Uses begun by attach or begin_use are ended by end_use, and the last
 * one hands the program to the map for disposal.
 */
#include "map_renderer/canvas/Image_drawable.h"

#include "common/errors/Common_exceptions.h"
#include "hal/device/Device_state.h"
#include "hal/device/Rendering_device.h"
#include "hal/resources/Device.h"
#include "hal/targets/Offscreen_buffer.h"
#include "hal/targets/Tex_quad_shader_program.h"
#include "map_renderer/canvas/Image_container.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Map.h"

#include <cmath>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Source alpha over one minus source alpha for the colour; the last factor
// adds the alpha into the offscreen buffer and blends it onto the target.
constexpr HAL::Render_state::Blend_factor source_alpha = 4;
constexpr HAL::Render_state::Blend_factor one_minus_source_alpha = 5;
constexpr HAL::Render_state::Blend_factor one = 1;

void set_blend_function(HAL::Device& device, HAL::Render_state::Blend_factor destination_alpha)
{
    // The last factor matters where quads overlap: alpha 0.5 drawn over 0.5 gives 1.0 with one,
    // but 0.75 with one minus source alpha.
    device.device_state()->set_blend_function(source_alpha, one_minus_source_alpha, one, destination_alpha);
}

// Relative to the new value a, so that views far from the origin compare
// as finely as views near it; an exact match is the same even at 0.
bool view_value_differs(double a, double b)
{
    // At 1,000,000 the tolerance is about 2.2e-10; at 0 it is zero, so any other value differs.
    return std::fabs(a - b) > std::fabs(a * 0x1p-52);
}

bool right_angled(double rotation)
{
    // Negative and repeated turns count too: -90 and 450 both leave a remainder of zero, while 45
    // does not.
    return std::fmod(rotation, 90.0) == 0.0;
}

Geometry::Point_2D lower_left(const Geometry::Envelope_2D& extent)
{
    return { extent.xmin, extent.ymin };
}

} // namespace

// Drops the references directly, without the map's disposer. The map binding and use count stay,
// and the next draw_image sets the program up again, but the images have to be supplied anew.
void Image_drawable::release_graphics_hardware_resources()
{
    std::lock_guard lock(m_mutex);
    m_sp_current.reset();
    m_sp_previous.reset();
    m_sp_image_renderer.reset();
}

bool Image_drawable::init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device)
{
    std::lock_guard lock(m_mutex);
    if (m_sp_image_renderer)
        return true;
    auto renderer = HAL::Tex_quad_shader_program::create();
    if (!renderer || !device || !renderer->setup(device))
        return false;
    // The program is stored only after its setup succeeded, so a failed attempt is repeated at the
    // next draw.
    m_sp_image_renderer = std::move(renderer);
    return true;
}

// Counts a use without binding a map, unlike attach.
bool Image_drawable::begin_use()
{
    std::lock_guard lock(m_mutex);
    ++m_attach_count;
    return true;
}

void Image_drawable::end_use()
{
    std::shared_ptr<Map> map;
    {
        std::lock_guard lock(m_mutex);
        if (--m_attach_count != 0)
            return;
        map = m_map.lock();
        if (map) {
            if (m_sp_image_renderer)
                map->dispose(std::move(m_sp_image_renderer));
            m_sp_image_renderer.reset();
            m_map.reset();
        }
    }
    // The hook runs after the lock is released, so it does not hold up other threads. It receives
    // null when the map no longer exists.
    on_detached(map);
}

void Image_drawable::attach(const std::shared_ptr<Map>& map)
{
    std::lock_guard lock(m_mutex);
    // A binding to a map that has since been destroyed counts as none, so the drawable can then
    // join another. The exception leaves before the count rises, so a failed attach needs no
    // end_use.
    const auto bound = m_map.lock();
    if (!bound)
        m_map = map;
    else if (bound != map)
        throw Common::Internal_error_exception("Drawable is bound to another map.", Common::facility_map_rendering);
    ++m_attach_count;
}

// The setters share this path through member pointers; setting the value already held returns
// before image_changed.
void Image_drawable::set_modifier(
    float (HAL::Image_modifiers::*get)() const, void (HAL::Image_modifiers::*set)(float), float value)
{
    std::lock_guard lock(m_mutex);
    if ((m_modifiers.*get)() == value)
        return;
    (m_modifiers.*set)(value);
    image_changed();
}

void Image_drawable::set_brightness(float brightness)
{
    set_modifier(&HAL::Image_modifiers::brightness, &HAL::Image_modifiers::set_brightness, brightness);
}

void Image_drawable::set_contrast(float contrast)
{
    set_modifier(&HAL::Image_modifiers::contrast, &HAL::Image_modifiers::set_contrast, contrast);
}

void Image_drawable::set_gamma(float gamma)
{
    set_modifier(&HAL::Image_modifiers::gamma, &HAL::Image_modifiers::set_gamma, gamma);
}

float Image_drawable::brightness() const
{
    return m_modifiers.brightness();
}

float Image_drawable::contrast() const
{
    return m_modifiers.contrast();
}

float Image_drawable::gamma() const
{
    return m_modifiers.gamma();
}

bool Image_drawable::set_image(const Kit::Bitmap& bitmap, const Geometry::Envelope_2D& extent, double resolution)
{
    // Without a source and with a fade start of 1, the new image takes over no old chunks and
    // appears at once.
    const auto container = Image_container::create(extent, 1.0f, nullptr, resolution);
    if (!container)
        return false;
    // The pixels are split before the lock: drawing goes on meanwhile.
    const bool made = container->set_image(bitmap, lower_left(extent));
    std::lock_guard lock(m_mutex);
    if (const auto map = m_map.lock())
        release_images_locked(*map);
    m_sp_previous.reset();
    m_sp_current = container;
    image_changed();
    return made;
}

void Image_drawable::update_regions(const Kit::Bitmap& bitmap, const Geometry::Envelope_2D& extent,
    const std::vector<Geometry::Envelope_2D>& regions, std::int32_t generation, double resolution)
{
    std::lock_guard lock(m_mutex);
    const auto map = m_map.lock();
    // An update rendered for another resolution, such as one that arrives after a zoom, belongs to
    // a different chunk grid and is dropped.
    if (!map || !m_sp_current || !m_sp_current->has_resolution(resolution))
        return;
    m_sp_current->update(*map, bitmap, lower_left(extent), regions, generation);
    image_changed();
}

void Image_drawable::invalidate_image_area(const Geometry::Envelope_2D& area)
{
    std::lock_guard lock(m_mutex);
    // No image_changed here: the stale chunks stay on screen, so the picture is the same until an
    // update replaces them.
    if (m_sp_current)
        m_sp_current->invalidate(area);
}

void Image_drawable::prepare_extent(const Geometry::Envelope_2D& extent, double resolution)
{
    std::lock_guard lock(m_mutex);
    const auto map = m_map.lock();
    // At an unchanged resolution new chunks fade in from nothing. After a zoom they start opaque,
    // since the previous image already fills the view beneath them.
    float fade = 0.0f;
    if (m_sp_current && !m_sp_current->has_resolution(resolution)) {
        // A zoom: the old image stays underneath until the new one is shown.
        fade = 1.0f;
        // An empty current container is not kept as previous, so quick successive zooms leave the
        // last image that has chunks underneath.
        if (!m_sp_current->chunks().empty()) {
            if (m_sp_previous && map)
                m_sp_previous->release_chunks(*map, {});
            m_sp_previous = std::move(m_sp_current);
        }
    }
    // On a pan, chunks whose centre lies in the new extent move across and the rest are released
    // below. After a zoom that kept the old image, the source is null because the pointer was
    // moved away, so no chunk crosses between grids.
    auto next = Image_container::create(extent, fade, m_sp_current.get(), resolution);
    if (m_sp_current && map)
        m_sp_current->release_chunks(*map, {});
    m_sp_current = std::move(next);
}

bool Image_drawable::release_images(const std::shared_ptr<Map>& map)
{
    if (!map)
        return false;
    std::lock_guard lock(m_mutex);
    release_images_locked(*map);
    return true;
}

void Image_drawable::clear_image()
{
    std::lock_guard lock(m_mutex);
    const auto map = m_map.lock();
    if (!map || (!m_sp_current && !m_sp_previous))
        return;
    release_images_locked(*map);
    image_changed();
}

std::int32_t Image_drawable::compare_view(double resolution, const Geometry::Envelope_2D& extent) const
{
    std::lock_guard lock(m_mutex);
    if (!m_sp_current)
        return -1;
    const Geometry::Envelope_2D& shown = m_sp_current->extent();
    // The result is a bit set: 1 for another resolution, 2 for another extent, 3 for both, and -1
    // above when there is no image to compare.
    std::int32_t difference = view_value_differs(resolution, m_sp_current->resolution()) ? 1 : 0;
    if (view_value_differs(extent.xmin, shown.xmin) || view_value_differs(extent.ymin, shown.ymin)
        || view_value_differs(extent.xmax, shown.xmax) || view_value_differs(extent.ymax, shown.ymax))
        difference |= 2;
    return difference;
}

// The caller holds m_mutex. No centre lies in the empty envelope, so the textures of both images
// reach the disposer before the containers are let go.
void Image_drawable::release_images_locked(Graphics_resource_disposer& disposer)
{
    for (auto* image : { &m_sp_previous, &m_sp_current }) {
        if (*image)
            (*image)->release_chunks(disposer, {});
        image->reset();
    }
}

void Image_drawable::draw_image(
    const std::shared_ptr<HAL::Device>& device, const Display_properties& display, float opacity)
{
    // This call takes m_mutex itself, so it has to come before the lock below.
    if (!init_graphics_hardware_resources(device))
        return;
    std::lock_guard lock(m_mutex);
    // Both tests are needed: a snapshot's chunks can be opaque while parts are still undrawn, and
    // a complete rendering can still be fading in.
    if (m_sp_previous && m_sp_current && m_sp_current->generation() == 0 && m_sp_current->all_shown())
        m_sp_previous.reset();
    if (!m_sp_previous && !m_sp_current)
        return;

    // The image lies in the primary world: shown in the world copy under the
    // view's centre, its chunks are placed and culled one world over.
    const auto [low, high] = display.visible_bounds();
    Geometry::Envelope_2D visible { low.x, low.y, high.x, high.y };
    Geometry::Point_2D origin = display.drawing_origin;
    const double world = display.world_width;
    if (display.wrap_around && world > 0) {
        // With a world 360 wide and a view centred on 400, floor(580 / 360) gives a shift of 360,
        // so culling happens around 40. Moving the origin by the same amount puts the quads back
        // under the view.
        const double shift = std::floor((world / 2 + (low.x + high.x) / 2) / world) * world;
        visible.xmin -= shift;
        visible.xmax -= shift;
        origin.x -= shift;
    }
    const Matrix_4x4 matrix = display.world_view_matrix();

    std::shared_ptr<HAL::Offscreen_buffer> offscreen;
    const auto map = m_map.lock();
    // A translucent image is first composed at full strength in a buffer, so that the previous
    // image does not show through the current one. Without a map there is no buffer, and the
    // opacity applies to each quad.
    if (opacity < 1.0f && map) {
        offscreen = map->offscreen_buffer();
        if (!offscreen || !offscreen->prepare(device, display.width, display.height))
            return;
    }
    set_blend_function(*device, offscreen ? one : one_minus_source_alpha);

    auto& renderer = *m_sp_image_renderer;
    if (renderer.advanced_program()) {
        renderer.modifiers().set_brightness(m_modifiers.brightness());
        renderer.modifiers().set_contrast(m_modifiers.contrast());
        renderer.modifiers().set_gamma(m_modifiers.gamma());
    }
    // With a buffer the opacity is left to finish(); passing it here too would apply it twice.
    renderer.begin(device, matrix.data(), offscreen ? 1.0f : opacity);
    bool incomplete = false;
    if (m_sp_previous) {
        // Smoothing is always on here, because the previous image comes from another resolution
        // and is drawn scaled.
        m_sp_previous->draw_chunks(device, renderer, visible, origin, true);
        incomplete = !m_sp_previous->all_shown();
    }
    if (m_sp_current) {
        // At its own resolution and a right-angled rotation every texel
        // lands on a pixel: nearest keeps the image crisp.
        const bool smooth
            = !m_sp_current->has_resolution(display.resolution) || !right_angled(display.rotation);
        m_sp_current->draw_chunks(device, renderer, visible, origin, smooth);
        incomplete = incomplete || !m_sp_current->all_shown();
    }
    if (offscreen) {
        offscreen->end_drawing(device);
        // The display's viewport and the normal blending are set before the buffer is put onto the
        // target.
        device->rendering_device()->set_viewport(display.viewport_x, display.viewport_y,
            static_cast<unsigned>(display.width), static_cast<unsigned>(display.height));
        set_blend_function(*device, one_minus_source_alpha);
        offscreen->finish(device, opacity);
    }
    // Fades move on with the clock, so further frames are needed while a chunk is below full
    // opacity; a finished image clears the request.
    redraw_requested = incomplete;
}

std::int32_t Image_drawable::attach_count() const
{
    std::lock_guard lock(m_mutex);
    return m_attach_count;
}

std::shared_ptr<Map> Image_drawable::map() const
{
    std::lock_guard lock(m_mutex);
    return m_map.lock();
}

std::shared_ptr<HAL::Tex_quad_shader_program> Image_drawable::image_renderer() const
{
    std::lock_guard lock(m_mutex);
    return m_sp_image_renderer;
}

std::shared_ptr<Image_container> Image_drawable::current_image() const
{
    // The lock covers only the copy of the pointer. The caller's reference keeps the container
    // alive even after the drawable has replaced it.
    std::lock_guard lock(m_mutex);
    return m_sp_current;
}

std::shared_ptr<Image_container> Image_drawable::previous_image() const
{
    std::lock_guard lock(m_mutex);
    return m_sp_previous;
}

} // namespace Vexa_runtimecore::Map_renderer
