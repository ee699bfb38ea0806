/*
 * Reads one texel back by attaching the texture to a temporary framebuffer, since OpenGL ES 2 has
 * no call that reads a texture directly.
 */
#include "texture_texel.h"

#include "hal/resources/Texture_ogl.h"

#include <GLES2/gl2.h>

std::array<std::uint8_t, 4> texture_texel(const Vexa_runtimecore::HAL::Texture& texture, int x, int y)
{
    // Kept so that the caller's framebuffer is bound again afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
        dynamic_cast<const Vexa_runtimecore::HAL::Texture_ogl&>(texture).texture_name(), 0);
    std::array<std::uint8_t, 4> rgba {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return rgba;
}
