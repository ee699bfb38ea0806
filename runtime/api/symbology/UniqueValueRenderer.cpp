/*
 * Exposes the unique value renderer as a QObject and passes each call on to its
 * Unique_value_renderer_impl, which converts the types and edits the engine renderer. Nothing is
 * cached here, so getters reflect the implementation's present state.
 */
#include "symbology/UniqueValueRenderer.h"

#include "symbology/Unique_value_renderer_impl.h"

namespace VexaRuntimeQt {

UniqueValueRenderer::UniqueValueRenderer(QObject* parent)
    : Renderer(new Unique_value_renderer_impl(), parent)
{ }

UniqueValueRenderer::UniqueValueRenderer(Unique_value_renderer_impl* impl, QObject* parent)
    : Renderer(impl, parent)
{ }

UniqueValueRenderer::~UniqueValueRenderer() = default;

// The base class stores the implementation under a more general type. Both constructors accept
// only a Unique_value_renderer_impl, which makes this unchecked cast valid; a new constructor must
// keep to that.
Unique_value_renderer_impl* UniqueValueRenderer::impl() const
{
    return static_cast<Unique_value_renderer_impl*>(m_impl);
}

Renderer* UniqueValueRenderer::clone(QObject* parent) const
{
    // The implementation's clone() returns a Renderer_impl pointer although it creates a
    // Unique_value_renderer_impl, hence the cast. The new renderer takes that implementation, and
    // its lifetime follows the given parent; with a null parent the caller must delete it.
    return new UniqueValueRenderer(static_cast<Unique_value_renderer_impl*>(impl()->clone()), parent);
}

int UniqueValueRenderer::rendererType() const
{
    return RendererTypeUniqueValue;
}

QStringList UniqueValueRenderer::attributeNames() const
{
    return impl()->attribute_names();
}

void UniqueValueRenderer::setAttributeNames(const QStringList& names)
{
    impl()->set_attribute_names(names);
}

QString UniqueValueRenderer::fieldDelimiter() const
{
    return impl()->field_delimiter();
}

QString UniqueValueRenderer::defaultLabel() const
{
    return impl()->default_label();
}

void UniqueValueRenderer::setDefaultLabel(const QString& label)
{
    impl()->set_default_label(label);
}

Symbol UniqueValueRenderer::defaultSymbol() const
{
    return impl()->default_symbol();
}

void UniqueValueRenderer::setDefaultSymbol(const Symbol& symbol)
{
    impl()->set_default_symbol(symbol);
}

QList<UniqueValueInfo> UniqueValueRenderer::uniqueValues() const
{
    return impl()->unique_values();
}

void UniqueValueRenderer::addValue(const UniqueValueInfo& info)
{
    impl()->add_value(info);
}

void UniqueValueRenderer::removeValue(const UniqueValueInfo& info)
{
    impl()->remove_value(info);
}

void UniqueValueRenderer::removeAll()
{
    impl()->remove_all();
}

} // namespace VexaRuntimeQt
