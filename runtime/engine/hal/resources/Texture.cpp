/*
 * Picks the back end for a texture and numbers it. The two-argument-free create makes an
 * uninitialised Texture_ogl when the current API is OpenGL ES, and the other create builds on it
 * and runs init_from_image.
 */
#include "hal/resources/Texture.h"

#include "hal/device/graphics_api.h"
#include "hal/resources/Texture_ogl.h"
#include "hal/resources/backend_choice.h"
#include "hal/resources/resource_numbers.h"

#include <ostream>

namespace Vexa_runtimecore::HAL {

Texture::Texture()
    : m_id(next_resource_number<Texture>())
{ }

std::shared_ptr<Texture> Texture::create()
{
    if (!is_opengl_es_api(graphics_api()))
        return nullptr;
    return std::make_shared<Texture_ogl>();
}

std::shared_ptr<Texture> Texture::create(const std::shared_ptr<Device>& device,
    const std::shared_ptr<Kit::Bitmap>& bitmap, const Texture_description& description)
{
    std::shared_ptr<Texture> texture = create();
    // On failure the local pointer is the last owner, so returning null also destroys the texture.
    if (!texture || !texture->init_from_image(device, bitmap, description))
        return nullptr;
    return texture;
}

void Texture::print(std::ostream& stream) const
{
    stream << "Texture " << m_id << '\n';
}

} // namespace Vexa_runtimecore::HAL
