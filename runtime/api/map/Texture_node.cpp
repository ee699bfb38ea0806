/*
 * Creates the render target and shows it as the node's texture, sized once at construction.
 */
#include "map/Texture_node.h"

#include "map/Render_target.h"

namespace VexaRuntimeQt {

Texture_node::Texture_node(const QSize& size, QOpenGLContext* context)
    : m_target(std::make_unique<Render_target>(size, context))
{
    // The base node does not own its texture by default; m_target frees it.
    setTexture(m_target.get());
    setFiltering(QSGTexture::Nearest);
}

Texture_node::~Texture_node() = default;

} // namespace VexaRuntimeQt
