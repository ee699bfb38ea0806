/*
 * Chooses the image renderer for the current graphics API and sets up its program in an order
 * common to the API classes. initialize calls the derived class's create_program, then its
 * init_uniforms, and stores the result only when both succeed.
 */
#include "hal/targets/Image_renderer.h"

#include "hal/device/graphics_api.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/backend_choice.h"
#include "hal/resources/resource_numbers.h"
#include "hal/targets/Image_renderer_ogl.h"

#include <ostream>

namespace Vexa_runtimecore::HAL {

std::shared_ptr<Image_renderer> Image_renderer::create()
{
    if (!is_opengl_es_api(graphics_api()))
        return nullptr;
    return std::make_shared<Image_renderer_ogl>();
}

Image_renderer::Image_renderer()
    : m_id(next_resource_number<Image_renderer>())
{ }

void Image_renderer::print(std::ostream& stream) const
{
    stream << "Image_renderer " << m_id << '\n';
    if (m_program) {
        stream << ' ';
        m_program->print(stream);
    }
}

bool Image_renderer::initialize(const std::shared_ptr<Device>& device)
{
    // The program is passed on as an argument because m_program is not set until the uniform
    // locations are known to be good.
    const auto program = create_program(device);
    if (!program || !init_uniforms(device, program))
        return false;
    m_program = program;
    m_initialised = true;
    return true;
}

} // namespace Vexa_runtimecore::HAL
