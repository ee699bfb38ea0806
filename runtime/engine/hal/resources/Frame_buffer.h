#pragma once

#include "hal/resources/Graphics_hardware_resource.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Vexa_runtimecore::HAL {

class Device;
class Texture;

// An offscreen render target: while it is bound, what the device draws lands
// in its colour attachment (and its depth-stencil attachment when it has
// one). The Bind_helper binds it; the API classes live in hal/targets, which
// also defines create.
class Frame_buffer : public Graphics_hardware_resource, public std::enable_shared_from_this<Frame_buffer>
{
public:
    enum class Usage : std::int32_t {
        // A read-back resource and a CPU copy of the whole frame.
        read_pixel_data = 0,
        // A read-back resource; pixels go to the caller's memory.
        read_back = 1,
        // No read-back: the colour attachment is drawn with.
        render_to_texture = 2
    };

    // The class of the current graphics API, with no depth-stencil texture of
    // its own and nothing on the GPU until the first bind.
    static std::shared_ptr<Frame_buffer> create(Usage usage);

    int id() const noexcept { return m_id; }
    int width() const noexcept { return m_width; }
    int height() const noexcept { return m_height; }
    bool is_bound() const noexcept { return m_bound; }
    Usage usage() const noexcept { return m_usage; }

    // "Frame_buffer ", the id, a line end, then each attachment's own print.
    void print(std::ostream& stream) const override;

    // Draws into what was current before bind again.
    virtual bool unbind(const std::shared_ptr<Device>& device) = 0;
    // The region of the bound frame buffer, top row first, 4 bytes a pixel
    // (red, green, blue, alpha on OpenGL); false without a destination or
    // for a region outside the frame buffer.
    virtual bool read_pixels(
        const std::shared_ptr<Device>& device, int x, int y, int width, int height, std::uint8_t* destination)
        = 0;
    // The whole frame into pixel_data; only for Usage::read_pixel_data.
    virtual bool read_frame(const std::shared_ptr<Device>& device) = 0;
    // Copies the display's (0, 0, width, height) into the colour attachment.
    virtual bool read_from_display_buffer(const std::shared_ptr<Device>& device, int width, int height) = 0;
    virtual bool copy_to_texture(const std::shared_ptr<Device>& device, int source_x, int source_y, int width,
        int height, int target_x, int target_y, const std::shared_ptr<Texture>& target)
        = 0;
    virtual void set_color_attachment(const std::shared_ptr<Device>& device, const std::shared_ptr<Texture>& texture)
        = 0;
    virtual void set_depth_stencil_attachment(
        const std::shared_ptr<Device>& device, const std::shared_ptr<Texture>& texture)
        = 0;
    virtual const std::shared_ptr<Texture>& color_attachment() const { return m_color_attachment; }
    virtual const std::shared_ptr<Texture>& depth_stencil_attachment() const { return m_depth_stencil_attachment; }
    // The CPU copy read_frame fills: width × height × 4 bytes, bottom row
    // last.
    virtual const std::vector<std::uint8_t>& pixel_data() const { return m_pixel_data; }
    // Records what is current, then make_current.
    virtual bool bind(const std::shared_ptr<Device>& device, int width, int height) = 0;
    // (Re)creates the GPU side when the size changed and draws into it.
    virtual bool make_current(const std::shared_ptr<Device>& device, int width, int height) = 0;
    virtual bool release() = 0;

    // Held by whoever shares the frame buffer between threads; the frame
    // buffer's own operations do not take it.
    std::timed_mutex& mutex() noexcept { return m_mutex; }

protected:
    Frame_buffer(Usage usage, bool rgba_output, bool no_depth_stencil);

    int m_width = 0;
    int m_height = 0;
    bool m_bound = false;
    std::vector<std::uint8_t> m_pixel_data;
    Usage m_usage;
    bool m_rgba_output;
    bool m_no_depth_stencil;
    std::shared_ptr<Texture> m_color_attachment;
    std::shared_ptr<Texture> m_depth_stencil_attachment;

private:
    std::timed_mutex m_mutex;
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
