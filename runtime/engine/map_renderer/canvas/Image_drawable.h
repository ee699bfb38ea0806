#pragma once

#include "geometry/base/Envelope_2D.h"
#include "hal/targets/Image_modifiers.h"
#include "map_renderer/map/Drawable.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Vexa_runtimecore::HAL {
class Tex_quad_shader_program;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {

class Graphics_resource_disposer;
class Image_container;

// Shows one georeferenced raster image on the map: the image is kept in
// 256 × 256 chunks, uploaded when first drawn in view, faded in, and after a
// zoom drawn above the image of the former resolution until it is complete.
// Derived drawables decide when images arrive and draw them with draw_image.
// Producers call set_image, update_regions and prepare_extent from any
// thread; drawing and the device resources belong to the drawing thread.
class Image_drawable : public Drawable
{
public:
    Image_drawable() = default;
    Image_drawable(const Image_drawable&) = delete;
    Image_drawable& operator=(const Image_drawable&) = delete;
    virtual ~Image_drawable() = default;

    void release_graphics_hardware_resources() override;
    // Makes the image renderer on first use; false when it cannot be set up.
    bool init_graphics_hardware_resources(const std::shared_ptr<HAL::Device>& device) override;
    // One more attachment.
    bool begin_use() override;
    // One attachment less; the last hands the image renderer to the map for
    // disposal, forgets the map and calls on_detached.
    void end_use() override;
    // Throws Internal_error_exception "Drawable is bound to another map."
    // when attached to a map that still exists, changing nothing.
    void attach(const std::shared_ptr<Map>& map) override;

    // Brightness, contrast and gamma of the image; a new value calls
    // image_changed.
    void set_brightness(float brightness);
    void set_contrast(float contrast);
    void set_gamma(float gamma);
    float brightness() const;
    float contrast() const;
    float gamma() const;

    // Replaces the whole image (row 0 at the top of `extent`); false for a
    // resolution not above 2^-52 or when no chunk could be made.
    bool set_image(const Kit::Bitmap& bitmap, const Geometry::Envelope_2D& extent, double resolution);
    // Replaces the chunks under the regions when the shown image has this
    // resolution and the drawable is attached; `generation` is the number of
    // renderings still to come (0 for a final image).
    void update_regions(const Kit::Bitmap& bitmap, const Geometry::Envelope_2D& extent,
        const std::vector<Geometry::Envelope_2D>& regions, std::int32_t generation, double resolution);
    // The current image's chunks under the area are out of date (see
    // Image_container::invalidate).
    void invalidate_image_area(const Geometry::Envelope_2D& area);
    // A new image for the extent and resolution: chunks centred in the new
    // extent move over; after a resolution change the shown image stays
    // underneath until the new one is complete.
    void prepare_extent(const Geometry::Envelope_2D& extent, double resolution);
    // Hands every chunk texture to the map and drops both images; false
    // without a map.
    bool release_images(const std::shared_ptr<Map>& map);
    // Drops both images, their textures to the map, and calls image_changed
    // when anything went; nothing without a map.
    void clear_image();
    // How a view differs from the current image: -1 without one, else bit 0
    // for another resolution and bit 1 for another extent, values that agree
    // within 2^-52 of the new one counting as equal; 0 is the same view.
    std::int32_t compare_view(double resolution, const Geometry::Envelope_2D& extent) const;

    // Draws the former image, then the current one; below opacity 1 through
    // the map's offscreen buffer. Asks for another frame while chunks fade.
    void draw_image(
        const std::shared_ptr<HAL::Device>& device, const Display_properties& display_properties, float opacity);

    std::int32_t attach_count() const;
    std::shared_ptr<Map> map() const;
    std::shared_ptr<HAL::Tex_quad_shader_program> image_renderer() const;
    std::shared_ptr<Image_container> current_image() const;
    std::shared_ptr<Image_container> previous_image() const;

protected:
    // The image or a modifier changed; called under the drawable's mutex.
    virtual void image_changed() = 0;
    // The last attachment ended; `map` is null when it no longer exists.
    virtual void on_detached(const std::shared_ptr<Map>& /*map*/) { }

private:
    // Under the mutex.
    void release_images_locked(Graphics_resource_disposer& disposer);
    void set_modifier(
        float (HAL::Image_modifiers::*get)() const, void (HAL::Image_modifiers::*set)(float), float value);

    mutable std::mutex m_mutex;
    std::weak_ptr<Map> m_map;
    std::int32_t m_attach_count = 0;
    HAL::Image_modifiers m_modifiers;
    std::shared_ptr<Image_container> m_sp_current;
    std::shared_ptr<Image_container> m_sp_previous;
    std::shared_ptr<HAL::Tex_quad_shader_program> m_sp_image_renderer;
};

} // namespace Vexa_runtimecore::Map_renderer
