#pragma once

#include "hal/resources/Frame_buffer.h"

namespace Vexa_runtimecore::HAL {

class Texture_ogl;

// A frame buffer as an OpenGL ES framebuffer object. Its textures are
// Texture_ogl attachments, which own their texture names alone: release
// deletes the framebuffer object and the read-back arrays and keeps the
// attachments, so every name is deleted once, by its Texture.
class Frame_buffer_OGL : public Frame_buffer
{
public:
    Frame_buffer_OGL(Usage usage, bool rgba_output, bool no_depth_stencil);
    Frame_buffer_OGL(const Frame_buffer_OGL&) = delete;
    Frame_buffer_OGL& operator=(const Frame_buffer_OGL&) = delete;
    ~Frame_buffer_OGL() override;

    // The framebuffer object, 0 before the first bind and after release.
    unsigned framebuffer_name() const noexcept { return m_framebuffer; }

    bool unbind(const std::shared_ptr<Device>& device) override;
    bool read_pixels(
        const std::shared_ptr<Device>& device, int x, int y, int width, int height, std::uint8_t* destination) override;
    bool read_frame(const std::shared_ptr<Device>& device) override;
    bool read_from_display_buffer(const std::shared_ptr<Device>& device, int width, int height) override;
    bool copy_to_texture(const std::shared_ptr<Device>& device, int source_x, int source_y, int width, int height,
        int target_x, int target_y, const std::shared_ptr<Texture>& target) override;
    void set_color_attachment(const std::shared_ptr<Device>& device, const std::shared_ptr<Texture>& texture) override;
    void set_depth_stencil_attachment(
        const std::shared_ptr<Device>& device, const std::shared_ptr<Texture>& texture) override;
    bool bind(const std::shared_ptr<Device>& device, int width, int height) override;
    bool make_current(const std::shared_ptr<Device>& device, int width, int height) override;
    bool release() override;

private:
    // Own textures of the size, made in the attachments (new ones when there
    // are none yet).
    bool init_own(const std::shared_ptr<Device>& device, int width, int height);
    // The attachments handed in before the first bind, at the size.
    bool init_from_attachments(int width, int height);
    // The read-back array (usages 0 and 1) and the CPU copy (usage 0).
    bool allocate_arrays(int width, int height);
    bool attach_color(const Texture_ogl& texture);
    bool attach_depth_stencil(const Texture_ogl& texture);
    void activate_unit_0(const std::shared_ptr<Device>& device);

    unsigned m_framebuffer = 0;
    int m_previous_framebuffer = 0;
    std::vector<std::uint8_t> m_read_back;
};

} // namespace Vexa_runtimecore::HAL
