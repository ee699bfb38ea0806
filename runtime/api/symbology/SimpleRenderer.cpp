#include "symbology/SimpleRenderer.h"

#include "symbology/Simple_renderer_impl.h"

namespace VexaRuntimeQt {

SimpleRenderer::SimpleRenderer(QObject* parent)
    : Renderer(new Simple_renderer_impl(), parent)
{ }

SimpleRenderer::SimpleRenderer(const Symbol& symbol, QObject* parent)
    : Renderer(new Simple_renderer_impl(symbol), parent)
{ }

SimpleRenderer::SimpleRenderer(Simple_renderer_impl* impl, QObject* parent)
    : Renderer(impl, parent)
{ }

SimpleRenderer::~SimpleRenderer() = default;

Renderer* SimpleRenderer::clone(QObject* parent) const
{
    return new SimpleRenderer(static_cast<Simple_renderer_impl*>(m_impl->clone()), parent);
}

int SimpleRenderer::rendererType() const
{
    return RendererTypeSimple;
}

} // namespace VexaRuntimeQt
