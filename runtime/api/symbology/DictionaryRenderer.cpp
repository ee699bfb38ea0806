/*
 * Wraps a Dictionary_renderer_impl as a public renderer, adding only construction, cloning and the
 * type code to what Renderer provides.
 */
#include "symbology/DictionaryRenderer.h"

#include "symbology/Dictionary_renderer_impl.h"

namespace VexaRuntimeQt {

DictionaryRenderer::DictionaryRenderer(QObject* parent)
    : Renderer(new Dictionary_renderer_impl(), parent)
{ }

DictionaryRenderer::DictionaryRenderer(Dictionary_renderer_impl* impl, QObject* parent)
    : Renderer(impl, parent)
{ }

DictionaryRenderer::~DictionaryRenderer() = default;

Renderer* DictionaryRenderer::clone(QObject* parent) const
{
    // The implementation's clone creates a Dictionary_renderer_impl, which is what makes this
    // downcast valid.
    return new DictionaryRenderer(static_cast<Dictionary_renderer_impl*>(m_impl->clone()), parent);
}

int DictionaryRenderer::rendererType() const
{
    return RendererTypeDictionary;
}

} // namespace VexaRuntimeQt
