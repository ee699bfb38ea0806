#pragma once

#include "hal/resources/Graphics_hardware_resource.h"

#include <array>
#include <memory>
#include <mutex>
#include <string>

namespace Vexa_runtimecore::HAL {

class Device;
class Image_ARGB_32;
class Shader_program;
class Texture;
class Vertex_attributes;
class Vertex_buffer;

// Where the loupe captures and where it draws, bottom-up in viewport pixels.
struct Magnifier_geometry
{
    // The clamped centre of the capture.
    float x = 0;
    float v = 0;
    // The captured rectangle, clipped to the view.
    int capture_x = 0;
    int capture_y = 0;
    int capture_width = 0;
    int capture_height = 0;
    // The quad's edges in clip space: left, right, bottom, top.
    std::array<float, 4> clip {};
};

// The loupe shown while the user presses and holds: the map under the press
// enlarged in a circle above it, framed by an overlay picture. Setters come
// from the GUI thread while draw runs on the render thread; the mutex
// serialises them.
class Magnifier : public Graphics_hardware_resource
{
public:
    // The class of the current graphics API; null for the Direct3D APIs,
    // which are not built here.
    static std::shared_ptr<Magnifier> create();

    // The placement for a press at (x, y), y growing downwards, on a view
    // of width × height.
    static Magnifier_geometry geometry(float x, float y, int width, int height, int overlay_width, int overlay_height,
        float zoom, float vertical_offset);

    Magnifier(const Magnifier&) = delete;
    Magnifier& operator=(const Magnifier&) = delete;

    int id() const noexcept { return m_id; }
    bool is_dirty() const;
    bool is_visible() const;
    bool is_initialised() const;

    // "Magnifier ", the id, a line end, then each resource's print after a
    // blank.
    void print(std::ostream& stream) const override;

    // False, changing nothing, for a zoom of 0 or a missing image; the
    // resources are made again at the next draw.
    bool set_images(float zoom, std::shared_ptr<Image_ARGB_32> mask, std::shared_ptr<Image_ARGB_32> overlay);
    void set_visible(bool visible);
    void set_position(float x, float y);
    void set_vertical_offset(float offset);
    // Draws the loupe over the current target of width × height when it is
    // visible and zoomed; always clears dirty.
    void draw(const std::shared_ptr<Device>& device, int width, int height);
    void release_resources();

protected:
    Magnifier();

    virtual bool create_capture_texture(const std::shared_ptr<Device>& device, int width, int height) = 0;
    virtual std::shared_ptr<Shader_program> create_program(
        const std::shared_ptr<Device>& device, const std::string& name)
        = 0;
    virtual bool find_uniforms(const std::shared_ptr<Shader_program>& program) = 0;
    virtual void copy_from_frame_buffer(const std::shared_ptr<Device>& device, int x, int y, int width, int height,
        const std::shared_ptr<Texture>& texture)
        = 0;

    std::shared_ptr<Texture> m_captured_texture;
    int m_texture_location = -1;
    int m_mask_location = -1;
    int m_overlay_location = -1;

private:
    bool init_resources(const std::shared_ptr<Device>& device);

    mutable std::mutex m_mutex;
    std::array<float, 24> m_quad {};
    bool m_visible = false;
    bool m_dirty = false;
    float m_zoom = 0;
    float m_x = 0;
    float m_y = 0;
    int m_overlay_width = -1;
    int m_overlay_height = -1;
    float m_vertical_offset = 0;
    bool m_initialised = false;
    std::shared_ptr<Texture> m_mask_texture;
    std::shared_ptr<Texture> m_overlay_texture;
    std::shared_ptr<Vertex_attributes> m_layout;
    std::shared_ptr<Vertex_buffer> m_vertex_buffer;
    std::shared_ptr<Shader_program> m_program;
    std::shared_ptr<Image_ARGB_32> m_mask_image;
    std::shared_ptr<Image_ARGB_32> m_overlay_image;
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
