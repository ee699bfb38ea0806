#pragma once

#include "hal/resources/Graphics_hardware_resource.h"

#include <memory>

namespace Vexa_runtimecore::HAL {

class Device;
class Shader_program;

// Draws a texture through a 4 × 4 model-view matrix, in map or scene
// coordinates. The API classes give its program and uniform locations; the
// shaders manager makes one and draws with them.
class Image_renderer : public Graphics_hardware_resource
{
public:
    // The class of the current graphics API; null for the Direct3D APIs,
    // which are not built here.
    static std::shared_ptr<Image_renderer> create();

    Image_renderer(const Image_renderer&) = delete;
    Image_renderer& operator=(const Image_renderer&) = delete;

    int id() const noexcept { return m_id; }
    bool is_initialised() const noexcept { return m_initialised; }
    const std::shared_ptr<Shader_program>& program() const noexcept { return m_program; }
    int matrix_location() const noexcept { return m_matrix_location; }
    int sampler_location() const noexcept { return m_sampler_location; }
    int alpha_location() const noexcept { return m_alpha_location; }

    // "Image_renderer ", the id, a line end, then the program's print after
    // a blank.
    void print(std::ostream& stream) const override;

    // The program and its uniforms; false, keeping nothing, when either
    // fails.
    bool initialize(const std::shared_ptr<Device>& device);

protected:
    Image_renderer();

    virtual std::shared_ptr<Shader_program> create_program(const std::shared_ptr<Device>& device) = 0;
    virtual bool init_uniforms(const std::shared_ptr<Device>& device, const std::shared_ptr<Shader_program>& program)
        = 0;

    int m_matrix_location = -1;
    int m_sampler_location = -1;
    int m_alpha_location = -1;

private:
    std::shared_ptr<Shader_program> m_program;
    bool m_initialised = false;
    int m_id;
};

} // namespace Vexa_runtimecore::HAL
