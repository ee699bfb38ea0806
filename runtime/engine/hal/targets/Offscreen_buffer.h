#pragma once

#include "hal/resources/Graphics_hardware_resource.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::HAL {

class Device;
class Frame_buffer;
class Shader_program;
class Vertex_attributes;
class Vertex_buffer;

// A layer's offscreen render target: the layer draws into a power-of-two
// texture between prepare and end_drawing, and finish composites the texture
// onto the current target at an opacity. The API classes give the program,
// its uniforms and what to do with the texture afterwards.
class Offscreen_buffer : public Graphics_hardware_resource
{
public:
    // Red, green, blue bytes the target is cleared to (with alpha 0); the
    // fourth byte is kept with them.
    using Clear_colour = std::array<std::uint8_t, 4>;

    // The class of the current graphics API; null for the Direct3D APIs,
    // which are not built here.
    static std::shared_ptr<Offscreen_buffer> create(const Clear_colour& clear_colour);

    Offscreen_buffer(const Offscreen_buffer&) = delete;
    Offscreen_buffer& operator=(const Offscreen_buffer&) = delete;

    int id() const noexcept { return m_id; }
    bool is_initialised() const noexcept { return m_initialised; }
    bool is_drawing() const noexcept { return m_drawing; }
    const std::shared_ptr<Frame_buffer>& frame_buffer() const noexcept { return m_frame_buffer; }
    // The composite quad, four (x, y, s, t) vertices: top left, bottom left,
    // top right, bottom right.
    const std::array<float, 16>& quad() const noexcept { return m_quad; }

    // "Offscreen_buffer ", the id, a line end, then each resource's print
    // after a blank.
    void print(std::ostream& stream) const override;

    // Binds the target at the powers of two not below width and height,
    // sets the viewport to width × height and clears it. False, with the
    // caller's target still bound, when the resources cannot be made or the
    // size cannot be bound.
    bool prepare(const std::shared_ptr<Device>& device, int width, int height);
    // Returns drawing to the target that was bound before prepare.
    bool end_drawing(const std::shared_ptr<Device>& device);
    // Draws the used part of the texture over the whole current viewport with
    // its alpha scaled by the opacity, through the device's blend state.
    void finish(const std::shared_ptr<Device>& device, float opacity);

protected:
    explicit Offscreen_buffer(const Clear_colour& clear_colour);

    virtual std::shared_ptr<Shader_program> create_program(const std::shared_ptr<Device>& device) = 0;
    virtual bool init_uniforms(const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program)
        = 0;
    virtual void discard_contents(const std::shared_ptr<Device>& device) = 0;

    int m_alpha_location = -1;
    int m_texture_location = -1;
    std::shared_ptr<Frame_buffer> m_frame_buffer;

private:
    bool build_resources(const std::shared_ptr<Device>& device);
    void set_texture_coordinates(int width, int height, int texture_width, int texture_height);

    std::array<float, 16> m_quad;
    std::shared_ptr<Vertex_attributes> m_layout;
    std::shared_ptr<Vertex_buffer> m_vertex_buffer;
    std::shared_ptr<Shader_program> m_program;
    Clear_colour m_clear_colour;
    int m_id;
    bool m_initialised = false;
    bool m_drawing = false;
};

// The offscreen buffer of the current graphics API, cleared to transparent
// black.
std::shared_ptr<Offscreen_buffer> create_offscreen_buffer();

} // namespace Vexa_runtimecore::HAL
