/*
 * Presents one sub-layer description as a public object and leaves its storage, JSON and copying
 * to an adopted Layer_info_impl.
 */
#include "features/LayerInfo.h"

#include "features/Layer_info_impl.h"

namespace VexaRuntimeQt {

LayerInfo::LayerInfo(QObject* parent)
    : LayerInfo(new Layer_info_impl(), parent)
{ }

LayerInfo::LayerInfo(Layer_info_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    // Qt deletes the implementation with this object. It must not be null, and setParent takes it
    // away from any parent it had before.
    m_impl->setParent(this);
}

LayerInfo::~LayerInfo() = default;

LayerInfo* LayerInfo::clone(QObject* parent) const
{
    // The result is a plain LayerInfo even when called on a derived object, so a subclass that
    // should clone to its own type has to override this.
    return new LayerInfo(m_impl->clone(), parent);
}

void LayerInfo::fromJson(const QString& json)
{
    m_impl->from_json(json);
}

QString LayerInfo::toJson() const
{
    return m_impl->to_json();
}

int LayerInfo::layerId() const
{
    return m_impl->layer_id();
}

void LayerInfo::setLayerId(int layerId)
{
    m_impl->set_layer_id(layerId);
}

LayerSource* LayerInfo::layerSource() const
{
    return m_impl->layer_source();
}

void LayerInfo::setLayerSource(LayerSource* source)
{
    m_impl->set_layer_source(source);
}

QString LayerInfo::definitionExpression() const
{
    return m_impl->definition_expression();
}

void LayerInfo::setDefinitionExpression(const QString& expression)
{
    m_impl->set_definition_expression(expression);
}

} // namespace VexaRuntimeQt
