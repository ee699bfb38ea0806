/*
 * Wraps a frame buffer object as a texture, so that what is drawn into the buffer can be sampled
 * by the scene graph without a copy. Id, size and binding are all read from that one buffer; the
 * context is borrowed and serves only bind().
 */
#include "map/Render_target.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>

namespace VexaRuntimeQt {

// Creating the frame buffer needs a current OpenGL context on the calling thread.
Render_target::Render_target(const QSize& size, QOpenGLContext* context)
    : m_frame_buffer(std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::NoAttachment))
    , m_context(context)
{ }

Render_target::~Render_target() = default;

int Render_target::textureId() const
{
    return static_cast<int>(m_frame_buffer->texture());
}

QSize Render_target::textureSize() const
{
    return m_frame_buffer->size();
}

bool Render_target::hasAlphaChannel() const
{
    return true;
}

bool Render_target::hasMipmaps() const
{
    return true;
}

void Render_target::bind()
{
    if (m_context == nullptr || m_context->functions() == nullptr)
        return;
    m_context->functions()->glBindTexture(GL_TEXTURE_2D, m_frame_buffer->texture());
}

} // namespace VexaRuntimeQt
