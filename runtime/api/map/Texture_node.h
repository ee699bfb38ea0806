#pragma once

#include <QSGSimpleTextureNode>

#include <memory>

class QOpenGLContext;

namespace VexaRuntimeQt {

class Render_target;

// The item's scene-graph node: shows its render target, nearest-neighbour.
class Texture_node : public QSGSimpleTextureNode
{
public:
    Texture_node(const QSize& size, QOpenGLContext* context);
    ~Texture_node() override;

    Render_target* render_target() const { return m_target.get(); }

private:
    std::unique_ptr<Render_target> m_target;
};

} // namespace VexaRuntimeQt
