#pragma once

#include "hal/resources/Graphics_hardware_resource.h"

#include <array>
#include <memory>
#include <string>

namespace Vexa_runtimecore::HAL {

class Device;
class Image_ARGB_32;
class Shader_program;
class Texture;
class Vertex_attributes;
class Vertex_buffer;

// Draws a texture as an axis-aligned rectangle given in pixels of the
// viewport, at an opacity. Made without GPU resources; the first draw makes
// them, and a draw after a failed attempt tries again.
class Screen_image_renderer : public Graphics_hardware_resource
{
public:
    // The class of the current graphics API, drawing the image's texture
    // when draw gets none; null for the Direct3D APIs, which are not built
    // here.
    static std::shared_ptr<Screen_image_renderer> create(std::shared_ptr<Image_ARGB_32> source_image = nullptr);

    Screen_image_renderer(const Screen_image_renderer&) = delete;
    Screen_image_renderer& operator=(const Screen_image_renderer&) = delete;

    int id() const noexcept { return m_id; }
    bool is_initialised() const noexcept { return m_initialised; }
    // The texture made from the source image, once initialised.
    const std::shared_ptr<Texture>& texture() const noexcept { return m_texture; }

    // "Screen_image_renderer ", the id, a line end, then each resource's
    // print after a blank.
    void print(std::ostream& stream) const override;

    // (centre x, centre y, width, height) in clip units of the rectangle
    // whose lower-left corner is (x, y), in viewport pixels.
    static std::array<float, 4> position_info(
        float x, float y, float width, float height, float viewport_width, float viewport_height);

    // Draws the texture (the source image's without one) over the pixel
    // rectangle, blending with the engine's function; false when nothing
    // could be drawn.
    bool draw(const std::shared_ptr<Device>& device, const std::shared_ptr<Texture>& texture, float x, float y,
        float width, float height, float viewport_width, float viewport_height, float opacity);

protected:
    explicit Screen_image_renderer(std::shared_ptr<Image_ARGB_32> source_image);

    virtual std::shared_ptr<Shader_program> create_program(
        const std::shared_ptr<Device>& device, const std::string& name)
        = 0;
    virtual bool init_uniforms(const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program)
        = 0;

    int m_position_info_location = -1;
    int m_sampler_location = -1;
    int m_alpha_location = -1;

private:
    bool initialize(const std::shared_ptr<Device>& device);

    std::array<float, 16> m_quad;
    bool m_initialised = false;
    std::shared_ptr<Image_ARGB_32> m_source_image;
    std::shared_ptr<Texture> m_texture;
    std::shared_ptr<Vertex_buffer> m_vertex_buffer;
    std::shared_ptr<Shader_program> m_program;
    std::shared_ptr<Vertex_attributes> m_attributes;
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
