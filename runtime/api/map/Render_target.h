#pragma once

#include <QSGTexture>

#include <memory>

class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace VexaRuntimeQt {

// The map's frame as a scene-graph texture: a frame buffer object of the
// frame size with a colour texture only (no depth or stencil).
class Render_target : public QSGTexture
{
    Q_OBJECT

public:
    Render_target(const QSize& size, QOpenGLContext* context);
    ~Render_target() override;

    QOpenGLFramebufferObject* frame_buffer() const { return m_frame_buffer.get(); }

    int textureId() const override;
    QSize textureSize() const override;
    bool hasAlphaChannel() const override;
    bool hasMipmaps() const override;
    void bind() override;

private:
    std::unique_ptr<QOpenGLFramebufferObject> m_frame_buffer;
    QOpenGLContext* m_context;
};

} // namespace VexaRuntimeQt
