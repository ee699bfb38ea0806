/*
 * Wraps a Renderer_impl as a public Qt object and passes each call to it.
 */
#include "symbology/Renderer.h"

#include "symbology/Renderer_impl.h"

namespace VexaRuntimeQt {

Renderer::Renderer(Renderer_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    // Qt deletes children with their parent, so the destructor needs no code. The implementation
    // must not be null.
    m_impl->setParent(this);
}

Renderer::~Renderer() = default;

Renderer* Renderer::clone(QObject* parent) const
{
    return new Renderer(m_impl->clone(), parent);
}

// Goes through the virtual rendererType(), so an override there changes both answers.
int Renderer::type() const
{
    return rendererType();
}

int Renderer::rendererType() const
{
    return m_impl->renderer_type();
}

Symbol Renderer::symbol(const Renderable_feature* feature) const
{
    return m_impl->symbol(feature);
}

QString Renderer::toJson() const
{
    return m_impl->to_json();
}

void Renderer::fromJson(const QString& json)
{
    m_impl->from_json(json);
}

} // namespace VexaRuntimeQt
